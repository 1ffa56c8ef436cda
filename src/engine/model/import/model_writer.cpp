// The chunks in the order TEXT, BONE, ANIM, MESH, FANM, each only when the kind has it. The mesh groups go with the
// mesh; the loader reads them under a bit of their own, which every kind with a mesh has too.
#include "engine/model/import/model_writer.h"

#include "base/byte_reader.h"
#include "base/encoding.h"
#include "base/text.h"
#include "engine/model/file/model_records.h"
#include "engine/model/file/skeleton.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/message_box.h"

#include <algorithm>

namespace {

/// A face's texture number is one byte.
constexpr size_t kMaxTextureItems = 256;
// WriteMesh compares the number of parts with this, so 255 parts still pass and 256 fail. It is
// one lower than the limit for textures, because that one bounds numbers that start at 0.
constexpr size_t kMaxPartGroups = UINT8_MAX;
// WriteMesh narrows a part's frame index to a byte, and 255 is the last one that survives this.
// Index 256 would turn into 0 and name another bone.
constexpr int kMaxPartBone = UINT8_MAX;
// Looked for as the first character of a texture's name. CollectTextures writes the first such
// texture even if no face shows it.
constexpr char kHighlightMark = '!';

// The length counts the payload alone, without the tag or the length itself: a payload of 12 bytes
// is stored with the length 12.
void WriteChunk(ByteWriter& out, const ModelChunk& chunk, const ByteWriter& payload)
{
    out.WriteBytes(AsBytes(chunk.tag));
    out.WriteU32(static_cast<uint32_t>(payload.Size()));
    out.WriteBytes(payload.Data());
}

VBoneRecords BoneRecordsOf(ModelKind kind)
{
    // Whole and Part are listed without a default, so a compiler that checks enum switches can
    // point out a kind added later.
    switch (kind) {
    case ModelKind::Animation: return VBoneRecords::Animation;
    case ModelKind::Bounds: return VBoneRecords::Bounds;
    case ModelKind::Whole:
    case ModelKind::Part: break;
    }
    return VBoneRecords::Full;
}

// The record gets at least one influence, and WriteMesh relies on that when it takes the first
// influence's bone. The indices come from the frames, so WriteBone must have numbered them before.
ModelVertexRecord VertexRecordOf(const VExportVertex& vertex, bool withSeam)
{
    ModelVertexRecord record;
    record.position = vertex.position;
    if (withSeam)
        record.seamValue = vertex.seamValue;
    // A vertex without a list of influences moves with its own frame alone.
    if (vertex.influences.empty()) {
        record.influences.push_back({vertex.frame->index, vertex.weight});
        return record;
    }
    // The list ends with the bone that brings the weights to a whole.
    int sum = 0;
    // Takes influences up to and including the one that reaches the full weight. With weights of a
    // half, a half and a quarter of kFullWeight, the first two are kept and the third is dropped.
    // If the sum never gets there, all of them are kept.
    for (const VLoadInfluence& influence : vertex.influences) {
        record.influences.push_back({influence.frame->index, influence.weight});
        sum += influence.weight;
        if (sum >= ModelInfluence::kFullWeight)
            break;
    }
    return record;
}

/// The skeleton that the loader makes of the bone chunk, to find the spaces in which it takes the normals to be.
Skeleton SkeletonOf(const ByteWriter& bones, ModelKind kind)
{
    ByteReader in(bones.Data());
    std::vector<ModelBoneRecord> records(ModelBoneRecord::ReadCount(in));
    for (ModelBoneRecord& record : records)
        record = ModelBoneRecord::Read(in, kind);
    return Skeleton::Build(records);
}

} // namespace

// The part name is dropped for the other kinds, so the methods below need only test whether it is
// empty. The model is held by reference and must outlive the writer, and writing renumbers its
// frames.
VModelWriter::VModelWriter(VImportedModel& model, ModelKind kind, std::string_view partName)
    : m_model(model), m_kind(kind), m_partName(kind == ModelKind::Part ? partName : std::string_view())
{
}

bool VModelWriter::Write(ByteWriter& out)
{
    // This must come before CollectTextures, which uses the slot of a face's first corner as an
    // index into the textures. It looks at all faces of the model, whichever part or kind is
    // written.
    const std::span<const VExportFace> faces = m_model.ExportFaces();
    if (std::any_of(faces.begin(), faces.end(),
                    [](const VExportFace& face) { return face.corners[0].textureSlot < 0; })) {
        ShowMessageBox("텍스쳐 정보에 문제가 있어 저장할 수 없습니다."_ko, "경고"_ko);
        m_failure = "a face has no texture";
        return false;
    }
    // WriteBone, WriteAnim, WriteMesh and WriteFanm use the root frame without a test of their
    // own.
    if (!m_model.RootFrame()) {
        m_failure = "the model has no frames";
        return false;
    }
    if (!CollectTextures())
        return false;

    // Gathered apart from the output, since WriteMesh can still fail after the bones have been
    // written. The caller's writer then stays as it was.
    ByteWriter chunks;
    if (Has(Chunk::kTextures))
        WriteText(chunks);
    // Comes before the mesh, because it numbers the frames that the vertices refer to and fills
    // m_bones, from which WriteMesh works out the normals.
    WriteBone(chunks);
    if (Has(Chunk::kKeys))
        WriteAnim(chunks);
    if (Has(Chunk::kMesh)) {
        if (!WriteMesh(chunks))
            return false;
        WriteFanm(chunks);
    }
    out.WriteBytes(chunks.Data());
    return true;
}

bool VModelWriter::WriteFile(std::string_view path)
{
    ByteWriter out;
    // When Write fails, the file is not touched. Each failing path of Write sets m_failure, so an
    // empty one means that saving failed.
    if (!Write(out) || !WriteWholeFile(path, out.Data())) {
        Log("%s: the model cannot be written: %s", path, m_failure.empty() ? "the file cannot be saved" : m_failure);
        return false;
    }
    return true;
}

std::span<const VExportPart> VModelWriter::WrittenParts() const
{
    // Valid only after CollectTextures, which sets m_part. An empty m_part stands for all parts.
    const std::span<const VExportPart> parts = m_model.ExportParts();
    return m_part ? parts.subspan(*m_part, 1) : parts;
}

bool VModelWriter::CollectTextures()
{
    const std::span<const VExportPart> parts = m_model.ExportParts();
    // A part found by an earlier Write must not carry over.
    m_part.reset();
    if (!m_partName.empty()) {
        const auto named = std::find_if(parts.begin(), parts.end(),
                                        [&](const VExportPart& part) { return EqualsNoCase(part.name, m_partName); });
        if (named != parts.end())
            m_part = static_cast<size_t>(named - parts.begin());
    }

    std::span<const VExportFace> faces = m_model.ExportFaces();
    if (m_part)
        faces = faces.subspan(parts[*m_part].firstFace, parts[*m_part].faceCount);
    const std::span<const VImportTexture> textures = m_model.Textures();
    m_items.clear();
    for (const VExportFace& face : faces) {
        // The first corner's slot stands for the whole face, here and in WriteMesh.
        const int key = face.corners[0].textureSlot;
        if (std::none_of(m_items.begin(), m_items.end(), [&](const TextureItem& item) { return item.key == key; }))
            m_items.push_back({key, &textures[key]});
    }
    // A face's texture number is its item's position in this list, so the order must be final
    // before WriteText and WriteMesh run. Faces with the slots 7, 2 and 7 give the items 2 and 7,
    // and so the numbers 1, 0 and 1.
    std::sort(m_items.begin(), m_items.end(), CompareTextureKeys);

    const auto highlight = std::find_if(textures.begin(), textures.end(), [](const VImportTexture& texture) {
        return texture.name.starts_with(kHighlightMark);
    });
    // Appended after sorting, so it is the last item whatever its slot, and the numbers of the
    // others do not shift.
    if (highlight != textures.end())
        m_items.push_back({static_cast<int>(highlight - textures.begin()), &*highlight});
    // Checked with the highlight texture counted in. With 256 items the last number is 255, which
    // still fits a byte.
    if (m_items.size() > kMaxTextureItems) {
        m_failure = "the model has more textures than a file holds";
        return false;
    }
    return true;
}

// Writes the records in the order of m_items, since the faces refer to them by position.
void VModelWriter::WriteText(ByteWriter& out) const
{
    ByteWriter payload;
    payload.WriteU32(static_cast<uint32_t>(m_items.size()));
    for (const TextureItem& item : m_items) {
        const VImportTexture& texture = *item.texture;
        ModelTextureRecord record;
        record.name = texture.name;
        record.neverPacked = texture.atlasExclusion != 0;
        record.groupId = texture.groupId;
        record.colour = texture.colour;
        record.handle = texture.texture;
        record.Write(payload);
    }
    WriteChunk(out, Chunk::kTextures, payload);
}

void VModelWriter::WriteBone(ByteWriter& out)
{
    VFrame& root = *m_model.RootFrame();
    // Numbers left from an earlier file would make frames that this one leaves out seem to be in it.
    root.ForEachDepthFirst([](VFrame& frame) { frame.index = VFrame::kNoIndex; });
    // Numbers from 0 the frames that the file holds. The rest keep kNoIndex, by which WriteMesh
    // recognises a vertex that depends on a frame left out.
    const int count = root.AssignIndices(0, Has(Chunk::kMesh), m_partName);

    // Kept as a member because WriteMesh reads these bytes back, and cleared so that a second
    // Write does not append to the first.
    m_bones.Clear();
    ModelBoneRecord::WriteCount(m_bones, static_cast<size_t>(count));
    root.WriteBones(&m_bones, BoneRecordsOf(m_kind), m_partName);
    WriteChunk(out, Chunk::kBones, m_bones);
}

void VModelWriter::WriteAnim(ByteWriter& out)
{
    ByteWriter payload;
    m_model.RootFrame()->WriteKeys(&payload);
    // The index that stands for no frame closes the list of keys.
    VWritePackedIndex(VFrame::kNoIndex, &payload);
    WriteChunk(out, Chunk::kKeys, payload);
}

bool VModelWriter::WriteMesh(ByteWriter& out)
{
    const std::span<const VExportPart> parts = WrittenParts();
    const std::span<const VExportVertex> allVertices = m_model.ExportVertices();
    const std::span<const VExportFace> allFaces = m_model.ExportFaces();
    // With a chosen part, parts holds just that one, so parts[0] is the right range.
    const std::span<const VExportVertex> vertices =
        m_part ? allVertices.subspan(parts[0].firstVertex, parts[0].vertexCount) : allVertices;

    ModelMeshRecord mesh;
    if (IsPartLayout()) {
        if (parts.size() > kMaxPartGroups) {
            m_failure = "the model has more parts than a file holds";
            return false;
        }
        for (const VExportPart& part : parts) {
            const VFrame* frame = m_model.RootFrame()->FindByName(part.name);
            if (!frame || frame->index < 0 || frame->index > kMaxPartBone) {
                m_failure = "a part's frame cannot be numbered in a file";
                return false;
            }
            // A part written alone starts the file's lists, so its ranges begin at 0. A part whose
            // first vertex is 120 is stored with 0 when alone, and with 120 among all parts.
            const auto first = [&](int value) { return static_cast<uint32_t>(m_part ? 0 : value); };
            mesh.parts.push_back({static_cast<uint8_t>(frame->index), first(part.firstVertex),
                                  static_cast<uint32_t>(part.vertexCount), first(part.firstFace),
                                  static_cast<uint32_t>(part.faceCount)});
        }
    }

    for (const VExportVertex& vertex : vertices) {
        ModelVertexRecord& record = mesh.vertices.emplace_back(VertexRecordOf(vertex, IsPartLayout()));
        const auto isLeftOut = [](const ModelInfluence& influence) { return influence.bone == VFrame::kNoIndex; };
        if (std::any_of(record.influences.begin(), record.influences.end(), isLeftOut)) {
            m_failure = "a vertex moves with a frame that the file leaves out";
            return false;
        }
    }

    // A part's normals stay in model space, as the loader keeps them. A whole model's are in the space that the loader
    // turns them from, which is that of the vertex's first bone or of the object that was skinned.
    std::vector<Matrix43> fromModelSpace;
    if (!IsPartLayout()) {
        const Skeleton skeleton = SkeletonOf(m_bones, m_kind);
        if (!skeleton.root) {
            m_failure = "the bones cannot be read back";
            return false;
        }
        // One matrix for each entry, so that a bone number can serve as the index below. A bone
        // without a space gets a default matrix to keep the places aligned.
        for (const VFrame* space : skeleton.NormalSpaces(mesh.vertices))
            fromModelSpace.push_back(space ? space->world.Inverse() : Matrix43());
    }

    const auto addFaces = [&](std::span<const VExportFace> faces, int firstVertex) {
        for (const VExportFace& face : faces) {
            ModelFaceRecord& record = mesh.faces.emplace_back();
            for (size_t c = 0; c < 3; ++c) {
                const VExportCorner& corner = face.corners[c];
                // Counted from the start of the part: vertex 125 of a part that begins at 120
                // becomes 5. For a whole model firstVertex is 0 and the number stays.
                const uint32_t vertex = static_cast<uint32_t>(corner.vertex - firstVertex);
                Vec3 normal = corner.normal;
                // Only whole models fill fromModelSpace, so the vertex number is here a valid
                // index into all of mesh.vertices. Normals near zero have no direction to turn and
                // are stored as they are.
                if (!fromModelSpace.empty() && !normal.IsNearZero())
                    normal = fromModelSpace[mesh.vertices[vertex].influences.front().bone].TransformVector(normal);
                record.corners[c] = {vertex, normal, {corner.u, corner.v}};
            }
            const auto item = std::find_if(m_items.begin(), m_items.end(), [&](const TextureItem& it) {
                return it.key == face.corners[0].textureSlot;
            });
            // The search finds an item for every face, since CollectTextures went through these
            // same faces.
            record.texture = static_cast<uint8_t>(item - m_items.begin());
        }
    };
    if (IsPartLayout()) {
        for (const VExportPart& part : parts)
            addFaces(allFaces.subspan(part.firstFace, part.faceCount), part.firstVertex);
    } else {
        addFaces(allFaces, 0);
    }

    ByteWriter payload;
    // A kind other than Part that has a mesh is stored in the layout of a whole model.
    mesh.Write(payload, IsPartLayout() ? ModelKind::Part : ModelKind::Whole);
    WriteChunk(out, Chunk::kMesh, payload);
    return true;
}

void VModelWriter::WriteFanm(ByteWriter& out)
{
    std::vector<ModelGroupRecord> records;
    for (const VMeshGroup& group : m_model.MeshGroups()) {
        // Skips the default group, groups with the id 0 and groups whose id no mesh of the model
        // has.
        if (group.isDefault || group.groupId == 0 || m_model.RootFrame()->CollectMeshesByGroup(group.groupId).empty())
            continue;
        // A group is of use only with its texture in the same file. When one part is written, this
        // drops the groups whose materials belong to other parts alone.
        const bool written = std::any_of(m_items.begin(), m_items.end(), [&](const TextureItem& item) {
            return EqualsNoCase(item.texture->name, group.materialName);
        });
        if (written)
            records.push_back({static_cast<uint8_t>(group.groupId), group.name, group.materialName});
    }

    ByteWriter payload;
    // The count precedes the records, which is why they are collected first. Without any group the
    // chunk is still written, with a count of 0.
    payload.WriteU32(static_cast<uint32_t>(records.size()));
    for (const ModelGroupRecord& record : records)
        record.Write(payload);
    WriteChunk(out, Chunk::kMeshGroups, payload);
}
