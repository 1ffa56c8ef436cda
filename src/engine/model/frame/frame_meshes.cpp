/*
 * Builds the meshes of frames from loaded faces, and copies, moves and rebinds meshes between
 * frames. Building gives each face to one frame, splits that frame's faces by material and has
 * BuildMesh make a mesh of each list. A mesh points into other frames twice, through its bones and
 * through its colour references. The bones therefore have to be exchanged before the colours are
 * linked, because LinkSharedColours searches the vertices of the bones that RebindBones has set.
 */
#include "engine/model/frame/frame.h"

#include "engine/core/devices/primitive_flags.h"
#include "engine/model/frame/mesh_builder.h"
#include "engine/model/frame/point_index.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <unordered_map>

namespace {

using FaceList = std::vector<const VLoadFace*>;

/// Decides which frame a face belongs to: of its corners' frames, the one whose tree holds the others.
class FaceOwners {
public:
    // With corners on Hand, Forearm and Hand, where Hand is a child of Forearm, the owner starts
    // as Hand and becomes Forearm. A tree includes later siblings, so of two siblings the earlier
    // one wins. If neither tree holds the other's frame, the owner found so far stays.
    const VFrame* Of(const VLoadFace& face)
    {
        VFrame* owner = face.corners[0].frame;
        for (const VLoadCorner& corner : face.corners)
            if (corner.frame != owner && TreeHolds(*corner.frame, *owner))
                owner = corner.frame;
        return owner;
    }

private:
    // The search goes by name and walks the tree, so each answer is kept for the faces that
    // follow. The pair is ordered: A holding B says nothing about B holding A.
    bool TreeHolds(VFrame& tree, const VFrame& frame)
    {
        const auto [answer, isNew] = m_answers.try_emplace({&tree, &frame});
        if (isNew)
            answer->second = tree.FindByName(frame.Name()) != nullptr;
        return answer->second;
    }

    std::map<std::pair<const VFrame*, const VFrame*>, bool> m_answers;
};

/// The faces of each texture and group, in the order in which those first appear.
std::vector<FaceList> SplitByMaterial(std::span<const VLoadFace* const> faces)
{
    std::vector<FaceList> lists;
    for (const VLoadFace* face : faces) {
        // A new list gets its first face at once, so front() always has one to read.
        const auto list = std::find_if(lists.begin(), lists.end(), [face](const FaceList& other) {
            const VMaterial& material = *other.front()->material;
            return material.texture == face->material->texture && material.groupId == face->material->groupId;
        });
        (list == lists.end() ? lists.emplace_back() : *list).push_back(face);
    }
    return lists;
}

/// Exchanges the bones of one frame's meshes for those of another skeleton.
class BoneRebinder {
public:
    BoneRebinder(const VFrame& owner, VFrame& skeleton) : m_owner(owner), m_skeleton(skeleton) {}

    void Rebind(VMesh& mesh)
    {
        for (auto* bones : {&mesh.boundFrames, &mesh.influenceFrames}) {
            for (VFrame*& bone : *bones) {
                // FindCounterpart never returns null, so a null entry means that this bone has not
                // been looked up yet. A null bone ends up as the skeleton's top frame.
                VFrame*& counterpart = m_counterparts[bone];
                if (!counterpart)
                    counterpart = FindCounterpart(bone);
                bone = counterpart;
            }
        }
    }

private:
    // Climbs the old skeleton through Parent(), so the old bones must still exist while a mesh is
    // being rebound.
    VFrame* FindCounterpart(const VFrame* bone) const
    {
        for (; bone; bone = bone->Parent()) {
            // Another part is no bone to hang on: it may be taken off at any time.
            VFrame* namesake = m_skeleton.Find([&](const VFrame& frame) {
                // The owner is let through because it may be an attached part itself, with
                // vertices bound to its own frame.
                return frame.Name() == bone->Name() && (&frame == &m_owner || !frame.IsAttachedPart());
            });
            if (namesake)
                return namesake;
        }
        return &m_skeleton;
    }

    const VFrame& m_owner;
    VFrame& m_skeleton;
    std::unordered_map<const VFrame*, VFrame*> m_counterparts;
};

/// The own vertices of a frame's meshes, to be found by position and normal.
class OwnVertices {
public:
    explicit OwnVertices(const VFrame& frame) : m_vertices(List(frame)), m_index(m_vertices.size())
    {
        // Points are added in list order, so a number found in the index is also a place in
        // m_vertices.
        for (const Vertex& vertex : m_vertices)
            m_index.Add(vertex.mesh->positions[vertex.number]);
    }

    // The normal has to agree too, so that vertices which share a corner but face different ways
    // keep separate colours. The result points into the mesh's litColours and is good only until
    // that array is reallocated or freed.
    const uint32_t* FindOwnVertexColour(const Vec3& position, const Vec3& normal) const
    {
        const auto found = m_index.FindFirst(position, 0, [&](uint32_t i) {
            return Vec3::NearlyEqual(m_vertices[i].mesh->normals[m_vertices[i].number], normal);
        });
        return found ? &m_vertices[*found].mesh->litColours[m_vertices[*found].number] : nullptr;
    }

private:
    struct Vertex {
        const VMesh* mesh;
        size_t number;
    };

    static std::vector<Vertex> List(const VFrame& frame)
    {
        std::vector<Vertex> vertices;
        for (const auto& mesh : frame.meshes)
            for (size_t i = mesh->boundCount; i < mesh->VertexCount(); ++i)
                vertices.push_back({mesh.get(), i});
        return vertices;
    }

    // Must stay declared before m_index, whose constructor takes its size.
    std::vector<Vertex> m_vertices;
    PointIndex m_index;
};

/// Bound vertices stay in their bones' spaces, and copies of the mesh go on using the old arrays.
void MoveOwnVertices(VMesh& mesh, const Matrix43& move)
{
    mesh.positions = mesh.positions.Unshared();
    mesh.normals = mesh.normals.Unshared();
    for (size_t i = mesh.boundCount; i < mesh.positions.size(); ++i)
        mesh.positions[i] = move.TransformPoint(mesh.positions[i]);
    // Normalized again because the matrix may carry a scale. The normals have a loop of their own,
    // bounded by their own count.
    for (size_t i = mesh.boundCount; i < mesh.normals.size(); ++i)
        mesh.normals[i] = move.TransformVector(mesh.normals[i]).Normalized();
    mesh.ComputeCentre();
}

template <typename Matches>
std::vector<VMesh*> MeshesWhere(VFrame& tree, Matches matches)
{
    std::vector<VMesh*> found;
    tree.ForEach([&](VFrame& frame) {
        for (const auto& mesh : frame.meshes)
            if (matches(*mesh))
                found.push_back(mesh.get());
    });
    return found;
}

} // namespace

bool VFrame::BuildMeshes(std::span<const VLoadVertex> vertices, std::span<const VLoadFace> faces)
{
    FaceOwners owners;
    std::unordered_map<const VFrame*, FaceList> facesOf;
    for (const VLoadFace& face : faces)
        facesOf[owners.Of(face)].push_back(&face);

    bool built = true;
    // Frames that own no face get an empty list here, which clears their old meshes. A failure in
    // one frame does not keep the others from being built.
    ForEach([&](VFrame& frame) { built &= frame.BuildOwnMeshes(vertices, facesOf[&frame]); });
    return built;
}

bool VFrame::BuildPartMeshes(std::span<const VLoadVertex> vertices, std::span<const VLoadFace> faces)
{
    FaceList all;
    for (const VLoadFace& face : faces)
        all.push_back(&face);
    SetFlag(FrameFlag::kPart, true);
    return BuildOwnMeshes(vertices, all);
}

bool VFrame::BuildOwnMeshes(std::span<const VLoadVertex> vertices, std::span<const VLoadFace* const> faces)
{
    meshes.clear();
    // Each mesh is put in front, so lists first seen with textures 3, 5 and 8 become meshes 8, 5
    // and 3. On failure the frame is left with the meshes finished before it.
    for (const FaceList& list : SplitByMaterial(faces)) {
        std::unique_ptr<VMesh> mesh = BuildMesh(*this, vertices, list);
        if (!mesh)
            return false;
        if (mesh->IsSkinned())
            SetFlag(FrameFlag::kSkinned, true);
        // The last material comes first. Hole files store their colours in this order.
        meshes.insert(meshes.begin(), std::move(mesh));
    }
    return true;
}

// The copy is still bound to the source's bones until RebindBones is called.
VMesh& VFrame::CloneMesh(const VMesh& source)
{
    VMesh& copy = *meshes.emplace_back(std::make_unique<VMesh>(source));
    // Drops a texture that was set later and goes back to the one in textureWord.
    copy.flagsWord = Prim::WithTexture(copy.flagsWord, 0) | copy.textureWord;
    copy.preparedBuffers.reset();
    // The colour references point into litColours, so they are set only after the array has been
    // refilled. This also cuts those copied from the source.
    copy.litColours.assign(copy.VertexCount(), copy.materialColour);
    copy.UseOwnColours();
    // Meshes in a group get texture coordinates of their own, so that changing them leaves the
    // source as it is; the others go on sharing.
    if (copy.groupId != 0) {
        copy.uv = copy.uv.Unshared();
        copy.uv2 = copy.uv2.Unshared();
    }
    if (HasFlag(FrameFlag::kPart)) {
        // Part files are made to be worn, and what is worn is solid whatever alpha its material's colour has.
        copy.opacity = 1.0f;
        copy.ResetSeamNormals();
    }
    if (copy.IsSkinned())
        SetFlag(FrameFlag::kSkinned, true);
    return copy;
}

void VFrame::MergeMeshes(VFrame& source, VFrame& skeleton)
{
    // Goes from source space to world space and then into this frame's, so both world matrices
    // must be current. With the source at x = 5 and this frame at x = 2, an own vertex at x = 1
    // lies at 6 in the world and ends up at 4.
    const Matrix43 toThis = source.world * world.Inverse();
    BoneRebinder rebinder(*this, skeleton);
    for (auto& mesh : source.meshes) {
        MoveOwnVertices(*mesh, toThis);
        rebinder.Rebind(*mesh);
        if (mesh->IsSkinned())
            SetFlag(FrameFlag::kSkinned, true);
        // Only the pointer moves, so references to this mesh's colours stay good. The loop appends
        // to `meshes`, so `source` must be another frame.
        meshes.push_back(std::move(mesh));
    }
    // The moves leave null pointers behind, which later loops over the meshes would dereference.
    source.meshes.clear();
}

void VFrame::RebindBones(VFrame& target, bool recursive)
{
    const auto rebind = [&](VFrame& frame) {
        BoneRebinder rebinder(frame, target);
        for (const auto& mesh : frame.meshes) {
            rebinder.Rebind(*mesh);
            // The old references may lead to colours of the former bones' meshes, so they are
            // dropped until LinkSharedColours makes new ones.
            mesh->UseOwnColours();
        }
    };
    ForEach(rebind, recursive);
}

void VFrame::LinkSharedColours(bool recursive)
{
    // Each bone's vertices are listed and indexed once, however many meshes hang on it.
    std::unordered_map<const VFrame*, OwnVertices> verticesOf;
    const auto link = [&](VFrame& frame) {
        for (const auto& mesh : frame.meshes) {
            mesh->UseOwnColours();
            // With weightedCount 4 and boundCount 10, vertices 4 to 9 are linked; those before and
            // after keep their own colours. A rigid vertex is stored in its bone's space, so it
            // compares directly with the bone's own vertices. Without a match it keeps its own
            // colour as well.
            for (size_t i = mesh->weightedCount; i < mesh->boundCount; ++i) {
                const VFrame* bone = mesh->boundFrames[i];
                const OwnVertices& candidates = verticesOf.try_emplace(bone, *bone).first->second;
                if (const uint32_t* shared = candidates.FindOwnVertexColour(mesh->positions[i], mesh->normals[i]))
                    mesh->colourRefs[i] = shared;
            }
        }
    };
    ForEach(link, recursive);
}

void VFrame::MarkSkinned()
{
    ForEach([](VFrame& frame) {
        for (const auto& mesh : frame.meshes)
            if (mesh->IsSkinned())
                frame.SetFlag(FrameFlag::kSkinned, true);
    });
}

std::vector<VMesh*> VFrame::CollectMeshesByGroup(int groupId)
{
    return MeshesWhere(*this, [&](const VMesh& mesh) { return mesh.groupId == groupId; });
}

std::vector<VMesh*> VFrame::CollectMeshesByTexture(int texture)
{
    // The first number handed out is 2. Being atomic, the counter never gives two threads the same
    // new number.
    static std::atomic<int> lastGroupId = 1;

    const std::vector<VMesh*> found =
        MeshesWhere(*this, [&](const VMesh& mesh) { return texture == 0 || mesh.materialTexture == texture; });
    if (texture == 0 || found.empty())
        return found;

    const int groupId = found.front()->groupId == 0 ? ++lastGroupId : lastGroupId.load();
    // Meshes that have a group keep it, so a second call for the same texture changes nothing.
    for (VMesh* mesh : found)
        if (mesh->groupId == 0)
            mesh->groupId = groupId;
    return found;
}
