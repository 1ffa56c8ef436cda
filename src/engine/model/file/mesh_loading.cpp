// The mesh chunk: checks its numbers, takes its vertices and normals into model space, and has the meshes built.
#include "engine/model/file/model_file.h"
#include "engine/model/frame/mesh_builder.h"

#include <algorithm>

namespace {

/// What is wrong with the numbers in a mesh, or null.
const char* FindFault(const ModelMeshRecord& mesh, const Skeleton& skeleton, size_t materialCount)
{
    // These checks must pass before a MeshConverter is made, because it dereferences bones and
    // indexes frames and materials without looking again.
    for (const ModelVertexRecord& vertex : mesh.vertices)
        for (const ModelInfluence& influence : vertex.influences)
            if (!skeleton.Bone(influence.bone))
                return "a vertex hangs on a bone that it lacks";

    // Only a part file has entries here; the single part that stands for a whole mesh is added
    // after this check.
    for (const ModelPartRecord& part : mesh.parts) {
        if (!skeleton.Bone(part.bone))
            return "a part belongs to a bone that it lacks";
        // firstVertex may equal the vertex count: such a part has no vertices, and ConvertFaces
        // then refuses any corner. Widening firstFace to size_t keeps a large 32-bit sum from
        // wrapping round to a small one where size_t is 64 bits.
        if (part.firstVertex > mesh.vertices.size() || size_t{part.firstFace} + part.faceCount > mesh.faces.size())
            return "a part lies outside the mesh";
    }

    const auto lacksTexture = [&](const ModelFaceRecord& face) { return face.texture >= materialCount; };
    return std::any_of(mesh.faces.begin(), mesh.faces.end(), lacksTexture) ? "a face has no texture record" : nullptr;
}

/// For each bone, its namesake in `target`, or else that of its parent, or else `target`.
std::vector<VFrame*> CounterpartsIn(VFrame& target, const Skeleton& skeleton)
{
    std::vector<VFrame*> frames;
    // Parents must come before their children, since a missing bone takes the answer already
    // stored for its parent. If the target has Arm but neither Hand nor its child Finger, Hand
    // gets Arm's frame, and Finger gets the same one through Hand.
    for (const VFrame* bone : skeleton.bones) {
        VFrame* frame = target.FindByName(bone->Name());
        if (!frame && bone->Parent())
            frame = frames[bone->Parent()->index];
        frames.push_back(frame ? frame : &target);
    }
    return frames;
}

/// Turns a sound mesh record into what the mesh builder takes.
class MeshConverter {
public:
    // The record and the skeleton are kept by reference and the materials as a span, so all three
    // must outlive the converter.
    MeshConverter(const ModelMeshRecord& mesh, const Skeleton& skeleton, std::span<const VMaterial> materials,
                  VFrame& target, ModelKind kind)
        : m_mesh(mesh), m_skeleton(skeleton), m_materials(materials), m_frames(CounterpartsIn(target, skeleton))
    {
        // The bones' normal spaces are needed only where normals are stored relative to bones;
        // NormalOf takes an empty list to mean model space.
        if (kind != ModelKind::Part)
            m_normalSpaces = skeleton.NormalSpaces(mesh.vertices);
        m_vertices.reserve(mesh.vertices.size());
        for (const ModelVertexRecord& vertex : mesh.vertices)
            m_vertices.push_back(ConvertVertex(vertex));
    }

    std::span<const VLoadVertex> Vertices() const { return m_vertices; }

    /// Nothing when a corner names no vertex.
    std::optional<std::vector<VLoadFace>> ConvertFaces(const ModelPartRecord& part) const
    {
        // Corners count from the part's first vertex, and the bound is what remains of the whole
        // list. With 100 vertices and a firstVertex of 60, corner 5 becomes 65 and corner 40 is
        // refused. FindFault has made sure that the subtraction cannot wrap.
        const size_t vertexCount = m_vertices.size() - part.firstVertex;
        std::vector<VLoadFace> faces;
        faces.reserve(part.faceCount);
        // The face is a copy, so adding firstVertex leaves the record untouched and parts can be
        // converted independently.
        for (ModelFaceRecord face : std::span(m_mesh.faces).subspan(part.firstFace, part.faceCount)) {
            for (ModelCorner& corner : face.corners) {
                if (corner.vertex >= vertexCount)
                    return std::nullopt;
                // This must come before ConvertFace, whose helpers use corner.vertex as an index
                // into the whole vertex list.
                corner.vertex += part.firstVertex;
            }
            faces.push_back(ConvertFace(face));
        }
        return faces;
    }

private:
    // Indexing is by the whole mesh, so the corner must have been shifted by its part's
    // firstVertex already.
    int FirstBoneOf(const ModelCorner& corner) const { return m_mesh.vertices[corner.vertex].influences.front().bone; }

    VLoadVertex ConvertVertex(const ModelVertexRecord& record) const
    {
        // The stored position is relative to the first influence's bone, however many influences
        // follow. Its world matrix must therefore be up to date before the converter is made.
        const VFrame& firstBone = *m_skeleton.Bone(record.influences.front().bone);
        VLoadVertex vertex = {firstBone.world.TransformPoint(record.position), record.seamValue, {}};
        // A vertex on a single bone gets no influence list; its frame reaches the builder through
        // the face corner instead.
        if (record.influences.size() > 1) {
            vertex.influences.reserve(record.influences.size());
            for (const ModelInfluence& influence : record.influences)
                vertex.influences.push_back({influence.weight, m_frames[influence.bone]});
        }
        return vertex;
    }

    VLoadFace ConvertFace(const ModelFaceRecord& record) const
    {
        // The face points into the caller's materials, which must stay in place until the meshes
        // are built.
        VLoadFace face = {{}, &m_materials[record.texture]};
        for (size_t i = 0; i < face.corners.size(); ++i) {
            const ModelCorner& corner = record.corners[i];
            face.corners[i] = {corner.vertex, NormalOf(corner, record), corner.uv, m_frames[FirstBoneOf(corner)]};
        }
        return face;
    }

    Vec3 NormalOf(const ModelCorner& corner, const ModelFaceRecord& face) const
    {
        // A corner stored without a usable normal is shaded flat, with the normal of its whole
        // face.
        if (corner.normal.IsNearZero())
            return FaceNormal(face);
        if (m_normalSpaces.empty())
            return corner.normal;
        // The bone is that of the corner's first influence, the same choice as for the position.
        return m_normalSpaces[FirstBoneOf(corner)]->world.TransformVector(corner.normal).Normalized();
    }

    /// The positions are in model space already, and yet go through the first corner's bone once more. Corners merge by
    /// their normals, so the vertex order that hole files rely on depends on this.
    Vec3 FaceNormal(const ModelFaceRecord& face) const
    {
        const Matrix43& bone = m_skeleton.Bone(FirstBoneOf(face.corners[0]))->world;
        const auto point = [&](size_t i) { return bone.TransformPoint(m_vertices[face.corners[i].vertex].position); };
        // The corner order decides which way the normal points: under an identity bone, (1,0,0),
        // (0,0,0), (0,1,0) give (0,0,1).
        return Vec3::Cross(point(0) - point(1), point(2) - point(1)).Normalized();
    }

    const ModelMeshRecord& m_mesh;
    const Skeleton& m_skeleton;
    std::span<const VMaterial> m_materials;
    std::vector<VFrame*> m_frames;             ///< by bone
    std::vector<const VFrame*> m_normalSpaces; ///< by bone; empty for a part, whose normals are in model space
    std::vector<VLoadVertex> m_vertices;
};

} // namespace

void ModelFile::ReadMeshChunk(const Skeleton& skeleton, std::span<const VMaterial> materials, VFrame& target)
{
    ModelMeshRecord mesh;
    // An absent mesh chunk is no failure: the function returns without building, and the file
    // stays good.
    if (!ReadChunk(Chunk::kMesh, [&](ByteReader& in) { mesh = ModelMeshRecord::Read(in, m_kind); }))
        return;
    if (const char* fault = FindFault(mesh, skeleton, materials.size()))
        return Fail(fault);

    const bool isPart = m_kind == ModelKind::Part;
    // Any other kind becomes one part with all faces and a firstVertex of 0, so its corner numbers
    // pass through unchanged.
    if (!isPart)
        mesh.parts = {{.faceCount = static_cast<uint32_t>(mesh.faces.size())}};

    const MeshConverter converter(mesh, skeleton, materials, target, m_kind);
    // Meshes of earlier parts are already on their frames when a later part fails, so a caller
    // must look at Failed() before using the result.
    for (const ModelPartRecord& part : mesh.parts) {
        const std::optional<std::vector<VLoadFace>> faces = converter.ConvertFaces(part);
        if (!faces)
            return Fail("a face names a vertex that it lacks");
        // A part goes onto the bone that its record names, while the other kinds hand all their
        // faces to the target at once.
        const bool built = isPart ? skeleton.Bone(part.bone)->BuildPartMeshes(converter.Vertices(), *faces)
                                  : target.BuildMeshes(converter.Vertices(), *faces);
        if (!built)
            return Fail("a mesh has too many vertices");
    }
}
