/*
 * Clips opaque geometry twice, first to the projector's beam and then to the source view, and
 * gathers what survives in one triangle list. Between the two cuts MoveToSource turns the screen
 * position in the beam into a texture coordinate and the view position into the source's.
 * MoveToSource and EndFrame both rely on m_toSource, which BeginFrame computes from the cameras of
 * both views, so it has to run before anything is drawn. EndFrame weights the vertices, submits
 * the list to the source view and empties it; it also runs early when the 16-bit indices would
 * overflow.
 */
#include "engine/core/render/projector_view.h"

#include "base/color.h"

#include <algorithm>

namespace {

/// Shadows fall on opaque surfaces only.
constexpr uint32_t kShadowlessFlags = Prim::kAlphaTest | Prim::kTranslucent | Prim::kBlendMask;

/// In the beam only the shape counts, and only the side that faces the light.
uint32_t BeamMode(uint32_t mode)
{
    return (mode & ~ClipMode::kTwoSided) | ClipMode::kWhiteCuts | ClipMode::kNoFirstUv;
}

/// In the source view the first texture pair holds the place in the beam.
uint32_t SourceMode(uint32_t mode)
{
    return mode & ~ClipMode::kNoFirstUv;
}

} // namespace

VProjectorView::VProjectorView()
{
    m_viewClipMode = ClipMode::kNoFirstUv;
}

void VProjectorView::BeginFrame(uint32_t, uint32_t)
{
    // The working transform used below follows the pending camera only after this call. The base
    // BeginFrame is not called, as it would size the viewport to the device and so break the 1 x 1
    // texture coordinates.
    UpdateProjection();
    if (m_source)
        m_toSource = WorkingTransform().Inverse() * m_source->WorkingTransform();
}

void VProjectorView::SetDrawFlags(int texture, uint32_t flags)
{
    m_drawFlags = flags | Prim::WithTexture(0, texture);
}

// VShadowProjector

void VShadowProjector::DrawIndexed(std::span<const VVertex> vertices, std::span<const uint16_t> indices, uint32_t mode,
                                   uint32_t flags)
{
    if (!m_source || (flags & kShadowlessFlags) || !ClipIndexed(vertices, indices, BeamMode(mode), m_lit))
        return;
    MoveToSource(m_lit.vertices);
    if (!m_source->ClipIndexed(m_lit.vertices, m_lit.indices, SourceMode(mode), m_visible))
        return;

    MakeRoomFor(m_visible.vertices.size());
    // Read after MakeRoomFor, which may have emptied the list. With 100 vertices collected, index
    // 2 of the new batch becomes 102.
    const size_t first = m_collected.vertices.size();
    m_collected.vertices.insert(m_collected.vertices.end(), m_visible.vertices.begin(), m_visible.vertices.end());
    for (const uint16_t index : m_visible.indices)
        m_collected.indices.push_back(static_cast<uint16_t>(first + index));
}

void VShadowProjector::ProjectPolygon(std::span<const VVertex> ring, uint32_t mode, uint32_t flags)
{
    if (!m_source || (flags & kShadowlessFlags) || (flags & Prim::kKindMask) == Prim::kWireframe)
        return;
    ring = ClipPolygon(ring, BeamMode(mode), 3);
    // Copied because the clipped ring may still be the caller's read-only vertices, and
    // MoveToSource writes to them.
    m_lit.vertices.assign(ring.begin(), ring.end());
    MoveToSource(m_lit.vertices);
    ring = m_source->ClipPolygon(m_lit.vertices, SourceMode(mode) | ClipMode::kWhiteCuts, 3);
    MakeRoomFor(ring.size());
    m_collected.AddFan(ring);
}

void VShadowProjector::MoveToSource(std::span<VVertex> vertices) const
{
    for (VVertex& vertex : vertices) {
        // Must precede ProjectPoint, which may overwrite x and y with the source's screen
        // position.
        vertex.u = vertex.x;
        vertex.v = vertex.y;
        vertex.view = m_toSource.TransformPoint(vertex.view);
        m_source->ProjectPoint(vertex);
    }
}

void VShadowProjector::MakeRoomFor(size_t vertexCount)
{
    if (!m_collected.HasRoomFor(vertexCount))
        EndFrame();
}

void VShadowProjector::SortByDepth()
{
    struct Triangle {
        float depthSum;
        std::array<uint16_t, 3> corners;
    };
    std::vector<Triangle> triangles;
    std::vector<uint16_t>& indices = m_collected.indices;
    const auto depthAt = [&](size_t i) { return m_collected.vertices[indices[i]].view.z; };
    for (size_t i = 0; i < indices.size(); i += 3)
        triangles.push_back(
            {depthAt(i) + depthAt(i + 1) + depthAt(i + 2), {indices[i], indices[i + 1], indices[i + 2]}});

    // The sum ranks triangles as their mean depth would. Equal sums may end up in any order, since
    // std::sort is not stable.
    std::sort(triangles.begin(), triangles.end(),
              [](const Triangle& a, const Triangle& b) { return a.depthSum < b.depthSum; });
    indices.clear();
    for (const Triangle& triangle : triangles)
        indices.insert(indices.end(), triangle.corners.begin(), triangle.corners.end());
}

void VShadowProjector::EndFrame()
{
    if (!HasContent())
        return;
    const Matrix43 fromSource = m_toSource.Inverse();
    for (VVertex& vertex : m_collected.vertices) {
        // Weighing by the depth in the beam too keeps the texture straight as the projector sees it.
        const float beamDepth = fromSource.TransformPoint(vertex.view).z;
        vertex.rhw = beamDepth / vertex.view.z;
        if (!(m_drawFlags & Prim::kIgnoreColour)) {
            const auto fade = static_cast<int>((beamDepth - NearDistance()) * 255 / (FarDistance() - NearDistance()));
            vertex.colour = WithAlpha(kWhite, static_cast<uint8_t>(255 - fade));
        }
    }
    m_source->SubmitIndexed(m_collected, m_drawFlags);
    // An empty list makes HasContent false, so another EndFrame draws nothing twice.
    m_collected.Clear();
}
