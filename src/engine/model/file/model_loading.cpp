// Filling a model from its files.
#include "engine/model/model.h"

#include "engine/model/file/model_file.h"
#include "engine/model/file/model_textures.h"

#include <algorithm>
#include <cassert>

namespace {

/// The seconds of timeline before each animation set.
constexpr float kAnimSetGap = 1.0f;
/// Ends the name of a file that is one motion, whatever motions it lists.
constexpr std::string_view kMotionFileEnding = "mtn";

} // namespace

bool VModel::Load(std::string_view path, bool cutOutMasks, ModelKind kind)
{
    // A model is loaded once. After a failed load the root may already be set, so such a model
    // cannot be loaded again.
    assert(!m_root);
    m_name = GetFileName(path);
    m_kind = kind;

    ModelFile file(*Owner(), path, kind);
    ReadChunks(file, cutOutMasks);
    if (file.Failed())
        return false;

    // These steps dereference m_root, which is certain to exist only once the file is known to
    // have succeeded.
    FinishMeshes();
    EnsureCenterBox();
    if (IsPlaceable(kind))
        BuildBoneTables();
    return true;
}

void VModel::ReadChunks(ModelFile& file, bool cutOutMasks)
{
    // Materials come first because mesh faces and mesh groups refer to them. They are local to
    // this call, so groups copy the texture and rectangle that they need.
    const std::vector<VMaterial> materials = ReadTextChunk(file, cutOutMasks);
    Skeleton skeleton = file.ReadBoneChunk();
    // Without this return, a file that has no usable bones would have its null root dereferenced
    // below.
    if (file.Failed())
        return;

    m_timelineLength = file.ReadAnimChunk(skeleton);
    file.ReadMeshChunk(skeleton, materials, *skeleton.root);
    // The move leaves skeleton.root null, so the mesh chunk must be read before it. Motions and
    // boxes come after it, as they work on m_root.
    m_root = std::move(skeleton.root);
    ReadFanmChunk(file, materials);
    m_shared->notes = file.ReadFramChunk();
    m_shared->motions = file.ReadMotiChunk(*m_root);
    ReadCollChunk(file);
    // This may change m_renderMode, which FinishMeshes applies afterwards.
    EnableHighlight(materials);
}

std::vector<VMaterial> VModel::ReadTextChunk(ModelFile& file, bool cutOutMasks)
{
    // Each file adds a texture set of its own, so a mesh file that is added later does not replace
    // the earlier textures.
    ModelTextures& textures = *m_shared->textures.emplace_back(std::make_unique<ModelTextures>(*Owner()));
    return textures.LoadMaterials(file.ReadList<ModelTextureRecord>(Chunk::kTextures), cutOutMasks);
}

void VModel::ReadFanmChunk(ModelFile& file, std::span<const VMaterial> materials)
{
    std::vector<VMeshGroup> groups;
    for (const ModelGroupRecord& record : file.ReadList<ModelGroupRecord>(Chunk::kMeshGroups)) {
        // The first material with the name wins, whatever its case.
        const auto material = std::find_if(materials.begin(), materials.end(), [&](const VMaterial& candidate) {
            return EqualsNoCase(candidate.name, record.textureName);
        });
        // Returning here discards the local list, and m_meshGroups keeps what it had.
        if (material == materials.end())
            return file.Fail("a mesh group has no texture record");
        groups.push_back({record.name, record.textureName, record.groupId, material->texture, material->rect});
    }
    // A file without groups leaves the present ones alone, while a file with groups replaces them
    // all. This matters when AddMeshFile runs on a model that has some.
    if (!groups.empty())
        m_meshGroups = std::move(groups);
}

void VModel::ReadCollChunk(ModelFile& file)
{
    for (const ModelBoxRecord& record : file.ReadList<ModelBoxRecord>(Chunk::kBoxes)) {
        VCollisionItem& item = AddCollisionBox(record.name, record.box, record.frameName);
        if (!item.frame)
            return file.Fail("a box rides on a frame that it lacks");
        // A text of one character or none counts as empty. "ab" and "" give "ab " with the joining
        // space, while "a" and "" leave extraText unset.
        if (record.firstText.size() > 1 || record.secondText.size() > 1)
            item.box.extraText = record.firstText + ' ' + record.secondText;
        // A box that is named after a frame is there for culling.
        if (FindFrame(record.name))
            item.frame->SetBounds(record.box, false);
    }
    SelectCollisionItem();
}

void VModel::EnableHighlight(std::span<const VMaterial> materials)
{
    // Only the first highlight material is used, and the mode changes only if the root accepts its
    // texture.
    const auto highlight = std::find_if(materials.begin(), materials.end(), [](const VMaterial& material) {
        return material.kind == VMaterialKind::Highlight;
    });
    if (highlight != materials.end() && m_root->EnableHighlight(highlight->texture))
        m_renderMode = VRenderMode::Highlighted;
}

void VModel::FinishMeshes()
{
    m_root->LinkSharedColours(true);
    // The stored mode is passed in again, because meshes may have been built since it was last
    // set.
    SetRenderMode(m_renderMode);
    CreateDefaultGroup();
}

bool VModel::AddMeshFile(std::string_view path)
{
    // The file is read as a whole model whatever its extension, but only its textures, bones,
    // meshes and groups are used.
    ModelFile file(*Owner(), path, ModelKind::Whole);
    const std::vector<VMaterial> materials = ReadTextChunk(file, false);
    const Skeleton skeleton = file.ReadBoneChunk();
    if (!m_root || file.Failed())
        return false;

    // Vertex positions are computed from the bones' world matrices, so the file's skeleton is
    // first put where this model stands. The meshes themselves go onto this model's frames,
    // matched by name.
    skeleton.root->UpdateTransforms(m_world, nullptr, 1.0f, 0);
    file.ReadMeshChunk(skeleton, materials, *m_root);
    ReadFanmChunk(file, materials);
    FinishMeshes();
    OnMeshesChanged();
    // A late failure gives false, though meshes built before it stay on the model.
    return !file.Failed();
}

bool VModel::AddAnimSet(std::string_view path, std::string_view name)
{
    ModelFile file(*Owner(), path, ModelKind::Animation);
    Skeleton skeleton = file.ReadBoneChunk();
    if (!m_root || file.Failed())
        return false;

    VAnimSet set;
    set.name = name.empty() ? WithoutFirstFolder(path) : name;
    set.length = file.ReadAnimChunk(skeleton);
    // Sets lie one after another on a single timeline. If it ends at 10 s, a set of 4 s runs from
    // 11 to 15, and the next one starts at 16.
    set.start = m_timelineLength + kAnimSetGap;
    set.end = set.start + set.length;
    set.root = std::move(skeleton.root);
    // The difference in root height at time 0: a set that starts at 3 on a model that starts at 2
    // gives 1.
    set.heightOffset = set.root->SamplePosition(0.0f).y - m_root->SamplePosition(0.0f).y;
    if (!EndsWithNoCase(path, kMotionFileEnding))
        set.motions = file.ReadMotiChunk(*set.root);
    // Up to here only the local set has been filled, so a damaged file leaves the model's timeline
    // and sets unchanged.
    if (file.Failed())
        return false;

    // A set without motions gets one that lasts its full length. It is added before the shift
    // below, so that it moves along with the others.
    if (set.motions.empty())
        set.motions.push_back({.name = set.name, .end = set.length, .blendEnd = set.length});
    // Motion times count from the set's own beginning; a motion that ends at 4 s in a set starting
    // at 11 ends at 15 on the model's timeline.
    for (VMotion& motion : set.motions)
        motion.Shift(set.start);
    m_timelineLength = set.end;
    m_animSets.push_back(std::move(set));
    return true;
}
