/*
 * Builds one mesh from the corners of loaded or imported faces. MergeCorners makes corners that
 * agree share a vertex, SortByClass arranges the vertices in the three runs of a mesh, and
 * WriteVertices and WriteInfluences store them in the space of the frames that move them.
 * TakeMaterial comes last, as it sizes the colours by the finished vertices. The steps pass their
 * state through m_vertices and the mesh, so BuildMesh has to call them in this order.
 */
#include "engine/model/frame/mesh_builder.h"

#include "base/color.h"
#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/render/clip_mode.h"
#include "engine/model/frame/frame.h"
#include "engine/model/frame/point_index.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace {

/// Corners whose normals differ by no more than this in any component can share a vertex.
constexpr float kNormalTolerance = 0.001f;
/// For imported corners: the distance between their normals.
constexpr float kImportedNormalDistance = 0.01f;
constexpr float kFullByte = 255.0f;

/// In the order of a mesh's three runs.
enum class VertexClass { Weighted, Rigid, Own };

/// A vertex of the mesh, and the first corner that used it.
struct UniqueVertex {
    // These point into the caller's vertices, faces and materials, which must stay in place until
    // the mesh is built.
    const VLoadVertex* source;
    const VLoadCorner* corner;
    const VMaterial* material;
    VertexClass kind;

    bool HasAttributesOf(const UniqueVertex& other, VCornerMerge merge) const
    {
        // The position isn't compared here, because the lookup in MergeCorners receives it
        // separately.
        if (corner->uv != other.corner->uv || corner->frame != other.corner->frame)
            return false;
        // Imported corners ignore the seam value and compare normals by distance. Squaring both
        // sides saves the root.
        if (merge == VCornerMerge::Imported)
            return (corner->normal - other.corner->normal).LengthSquared() <=
                   kImportedNormalDistance * kImportedNormalDistance;
        return source->seamValue == other.source->seamValue &&
               LargestDifference(corner->normal, other.corner->normal) <= kNormalTolerance;
    }

    /// Of the attributes that must be equal. Adding 0 gives both zeros the same bits.
    uint64_t Hash(VCornerMerge merge) const
    {
        uint64_t hash = std::hash<const VFrame*>()(corner->frame);
        // Imported corners may merge across different seam values, so a constant takes the value's
        // place; otherwise equal corners would get different hashes and never meet. The normal is
        // left out for a like reason: two normals within the tolerance can still differ in their
        // bits.
        const float seam = merge == VCornerMerge::Loaded ? source->seamValue : kNoSeam;
        for (const float value : {seam, corner->uv.u, corner->uv.v})
            hash = MixHash(hash, std::bit_cast<uint32_t>(value + 0.0f));
        return hash;
    }
};

// Holds the state of a single build. It fills a mesh that it doesn't own, and is meant for one
// pass, since the steps append to vectors without clearing them.
class MeshBuilder {
public:
    MeshBuilder(const VFrame& owner, VMesh& mesh) : m_owner(owner), m_mesh(mesh) {}

    bool MergeCorners(std::span<const VLoadVertex> vertices, std::span<const VLoadFace* const> faces,
                      VCornerMerge merge);
    void SortByClass();
    void TakeMaterial(const VMaterial& material);
    void WriteVertices();
    void WriteInfluences();

private:
    VertexClass Classify(const VLoadVertex& vertex, const VLoadCorner& corner) const;
    const Matrix43& ToSpaceOf(const VFrame& frame);

    const VFrame& m_owner;
    VMesh& m_mesh;
    std::vector<UniqueVertex> m_vertices;
    // Each frame's world matrix is inverted once, however many vertices refer to it. The map
    // doesn't move its elements as it grows, so references returned by ToSpaceOf remain valid.
    std::unordered_map<const VFrame*, Matrix43> m_inverseWorlds;
};

VertexClass MeshBuilder::Classify(const VLoadVertex& vertex, const VLoadCorner& corner) const
{
    // Influences decide first: a vertex that has them is weighted even if its corner names the
    // owner as its frame.
    if (!vertex.influences.empty())
        return VertexClass::Weighted;
    return corner.frame == &m_owner ? VertexClass::Own : VertexClass::Rigid;
}

const Matrix43& MeshBuilder::ToSpaceOf(const VFrame& frame)
{
    const auto [entry, isNew] = m_inverseWorlds.try_emplace(&frame);
    // try_emplace has put in a placeholder matrix, which must be filled before anyone reads it.
    // The inverse leads from the space of the loaded vertices into the frame's, so `world` has to
    // match the pose they were given in.
    if (isNew)
        entry->second = frame.world.Inverse();
    return entry->second;
}

bool MeshBuilder::MergeCorners(std::span<const VLoadVertex> vertices, std::span<const VLoadFace* const> faces,
                               VCornerMerge merge)
{
    m_mesh.indices = SharedArray<uint16_t>(faces.size() * 3);
    uint16_t* index = m_mesh.indices.begin();
    // There can't be more vertices than corners, nor more than the limit, so the smaller of the
    // two is enough room.
    PointIndex known(std::min(m_mesh.indices.size(), kMaxMeshVertices));

    for (const VLoadFace* face : faces) {
        for (const VLoadCorner& corner : face->corners) {
            const VLoadVertex& source = vertices[corner.vertex];
            const UniqueVertex candidate = {&source, &corner, face->material, Classify(source, corner)};
            const uint64_t hash = candidate.Hash(merge);
            // `known` and m_vertices grow together, one entry each per new vertex, so a number
            // found in the one is an index into the other. Without a match, the corner gets the
            // number that the new vertex is about to take.
            const auto match = known.FindFirst(
                source.position, hash, [&](uint32_t i) { return m_vertices[i].HasAttributesOf(candidate, merge); });
            *index++ = static_cast<uint16_t>(match.value_or(m_vertices.size()));
            if (match)
                continue;
            // A full mesh still accepts corners that match a known vertex and fails only on one
            // more new vertex. By then an index without a vertex has been written, so after false
            // the mesh must be thrown away.
            if (m_vertices.size() == kMaxMeshVertices)
                return false;
            known.Add(source.position, hash);
            m_vertices.push_back(candidate);
        }
    }
    return true;
}

void MeshBuilder::SortByClass()
{
    std::vector<UniqueVertex> sorted;
    sorted.reserve(m_vertices.size());
    std::vector<uint16_t> newNumbers(m_vertices.size());
    // Keeps the order within a class and returns the running total, which is why the second call
    // yields boundCount rather than the number of rigid vertices. For the classes own, weighted,
    // rigid, weighted, the new numbers are 3, 0, 2, 1, with a weightedCount of 2 and a boundCount
    // of 3.
    const auto appendAll = [&](VertexClass kind) {
        for (size_t i = 0; i < m_vertices.size(); ++i) {
            if (m_vertices[i].kind == kind) {
                newNumbers[i] = static_cast<uint16_t>(sorted.size());
                sorted.push_back(m_vertices[i]);
            }
        }
        return sorted.size();
    };
    m_mesh.weightedCount = appendAll(VertexClass::Weighted);
    m_mesh.boundCount = appendAll(VertexClass::Rigid);
    appendAll(VertexClass::Own);

    m_vertices = std::move(sorted);
    // The triangles still carry the numbers from before the sort.
    for (uint16_t& index : m_mesh.indices)
        index = newNumbers[index];
}

void MeshBuilder::WriteVertices()
{
    const size_t count = m_vertices.size();
    m_mesh.positions = SharedArray<Vec3>(count);
    m_mesh.normals = SharedArray<Vec3>(count);
    m_mesh.uv = SharedArray<VTexCoord>(count);
    // For a frame that isn't a part the array stays empty, which the seam code reads as a mesh
    // without seams.
    m_mesh.seamValues = SharedArray<float>(m_owner.HasFlag(FrameFlag::kPart) ? count : 0);

    for (size_t i = 0; i < count; ++i) {
        const UniqueVertex& vertex = m_vertices[i];
        const Matrix43& toFrame = ToSpaceOf(*vertex.corner->frame);
        m_mesh.positions[i] = toFrame.TransformPoint(vertex.source->position);
        m_mesh.normals[i] = toFrame.TransformVector(vertex.corner->normal).Normalized();
        // Moves the coordinates into the material's part of the texture: u = 0.5 with a scale of
        // 0.25 and an offset of 0.5 becomes 0.625.
        m_mesh.uv[i] = vertex.material->rect.Map(vertex.corner->uv);
        if (!m_mesh.seamValues.empty())
            m_mesh.seamValues[i] = vertex.source->seamValue;
        // Bound vertices come first after the sort, so boundFrames ends up with one entry for
        // each, under the vertex's own number.
        if (i < m_mesh.boundCount)
            m_mesh.boundFrames.push_back(vertex.corner->frame);
    }
    m_mesh.ComputeCentre();
}

void MeshBuilder::WriteInfluences()
{
    SharedArray<uint32_t> starts(m_mesh.weightedCount + 1);
    // Running totals: two vertices with 2 and 3 influences give 0, 2, 5. The extra last element
    // closes the range of the last vertex and is the number of entries.
    for (size_t i = 0; i < m_mesh.weightedCount; ++i)
        starts[i + 1] = starts[i] + static_cast<uint32_t>(m_vertices[i].source->influences.size());

    const size_t count = starts[m_mesh.weightedCount];
    m_mesh.influenceStarts = starts;
    m_mesh.weights = SharedArray<float>(count);
    m_mesh.influencePositions = SharedArray<Vec3>(count);
    m_mesh.influenceNormals = SharedArray<Vec3>(count);

    for (const UniqueVertex& vertex : std::span(m_vertices).first(m_mesh.weightedCount)) {
        for (const VLoadInfluence& influence : vertex.source->influences) {
            // The frames collected so far number the entries. The vertices are visited in the same
            // order as for `starts`, so the entries fall into the ranges laid out there.
            const size_t entry = m_mesh.influenceFrames.size();
            const Matrix43& toBone = ToSpaceOf(*influence.frame);
            m_mesh.influenceFrames.push_back(influence.frame);
            // Weights come in steps of 1/255: 255 becomes 1 and 51 becomes 0.2.
            m_mesh.weights[entry] = influence.weight / kFullByte;
            // Each entry holds the whole position as seen from its bone; the weight is kept apart
            // and isn't applied here.
            m_mesh.influencePositions[entry] = toBone.TransformPoint(vertex.source->position);
            m_mesh.influenceNormals[entry] = toBone.TransformVector(vertex.corner->normal).Normalized();
        }
    }
}

void MeshBuilder::TakeMaterial(const VMaterial& material)
{
    m_mesh.materialTexture = material.texture;
    m_mesh.textureWord = Prim::WithTexture(0, material.texture);
    m_mesh.materialRect = m_mesh.rect = material.rect;
    m_mesh.materialColour = material.colour;
    m_mesh.groupId = material.groupId;

    m_mesh.opacity = static_cast<float>(AlphaOf(material.colour)) / kFullByte;
    // An alpha of 128 gives an opacity of about 0.502 and so adds the flag for sorted drawing,
    // while 255 gives exactly 1 and doesn't.
    m_mesh.stateFlags = material.renderFlags | (m_mesh.opacity < 1.0f ? Prim::kSortedTranslucent : 0);
    m_mesh.extraFlags = material.lightingFlags;
    m_mesh.drawFlags = material.lightingFlags & BufferFlag::kTwoSided ? ClipMode::kTwoSided : ClipMode::kDefault;

    m_mesh.envMap = material.kind == VMaterialKind::SphereMap || material.kind == VMaterialKind::Reflection;
    m_mesh.highlight = material.kind == VMaterialKind::Highlight;
    // The second pair starts as a copy with storage of its own, so that recomputing one pair for a
    // drawing leaves the other alone.
    if (material.kind == VMaterialKind::Reflection || m_mesh.highlight)
        m_mesh.uv2 = m_mesh.uv.Unshared();

    m_mesh.baseColours = SharedArray<uint32_t>(m_mesh.VertexCount(), material.colour);
    // The lit colours must have their final size before UseOwnColours takes their addresses.
    m_mesh.litColours.assign(m_mesh.VertexCount(), material.colour);
    m_mesh.UseOwnColours();
}

} // namespace

// Returns null if the faces need more than kMaxMeshVertices vertices. There must be at least one
// face: the first one's material serves the whole mesh, and the centre needs a vertex to start
// from.
std::unique_ptr<VMesh> BuildMesh(const VFrame& owner, std::span<const VLoadVertex> vertices,
                                 std::span<const VLoadFace* const> faces, VCornerMerge merge)
{
    auto mesh = std::make_unique<VMesh>();
    MeshBuilder builder(owner, *mesh);
    if (!builder.MergeCorners(vertices, faces, merge))
        return nullptr;
    builder.SortByClass();
    builder.WriteVertices();
    builder.WriteInfluences();
    builder.TakeMaterial(*faces.front()->material);
    return mesh;
}
