// A view's software path: projecting points, clipping what is made of them, and handing it to the device.
#include "engine/core/devices/video_device.h"
#include "engine/core/render/render_view.h"

#include <algorithm>

namespace {

/// Six planes can add six corners to a triangle.
constexpr size_t kMaxClippedCorners = 9;
/// So many indices can always be numbered again in 16 bits, however their triangles are cut.
constexpr size_t kIndicesPerBatch = VTriangleList::kMaxVertices / kMaxClippedCorners * 3;

/// A line is clipped as a ring that goes there and back, so each cut end appears twice, and rounded differently.
std::array<VVertex, 2> EndsOfLine(std::span<const VVertex> ring)
{
    // A ring such as A, A', B, B' has its first end cut, and A' lies almost on A. Taking the
    // farther of the second and third corners finds B and not that twin. The caller must have
    // checked for at least two corners.
    const auto reach = [&](const VVertex& end) { return std::abs(end.x - ring[0].x) + std::abs(end.y - ring[0].y); };
    return {ring[0], ring.size() > 2 && reach(ring[2]) > reach(ring[1]) ? ring[2] : ring[1]};
}

} // namespace

void VTriangleList::Clear()
{
    vertices.clear();
    indices.clear();
}

void VTriangleList::AddFan(std::span<const VVertex> ring)
{
    const size_t first = vertices.size();
    vertices.insert(vertices.end(), ring.begin(), ring.end());
    // Corners 0 to 4 give (0, 1, 2), (0, 2, 3) and (0, 3, 4); fewer than three give no triangle.
    // The caller must have checked for room, since the 16-bit cast would wrap.
    for (size_t last = first + 2; last < vertices.size(); ++last) {
        for (const size_t corner : {first, last - 1, last})
            indices.push_back(static_cast<uint16_t>(corner));
    }
}

// Projection

void VRenderView::PlaceOnScreen(VVertex& vertex, float rhw) const
{
    vertex.x = rhw * vertex.view.x + m_centre.x;
    vertex.y = rhw * vertex.view.y + m_centre.y;
}

uint8_t VRenderView::SideCodes(const VVertex& vertex) const
{
    // A point right on an edge counts as inside, so corners that the cutter puts exactly there are
    // not flagged again.
    return (vertex.x < m_viewport.x ? Clip::kLeft : 0) | (vertex.x > m_viewport.Right() ? Clip::kRight : 0) |
           (vertex.y < m_viewport.y ? Clip::kTop : 0) | (vertex.y > m_viewport.Bottom() ? Clip::kBottom : 0);
}

void VRenderView::ProjectUnclipped(VVertex& vertex) const
{
    vertex.rhw = 1 / vertex.view.z;
    vertex.depth = m_depthScale - vertex.rhw;
    vertex.clip = 0;
    PlaceOnScreen(vertex, vertex.rhw);
}

void VRenderView::ProjectPoint(VVertex& vertex) const
{
    // Tested before the division, so ProjectUnclipped sees no z of 0 or less from here as long as
    // the near limit is positive.
    if (vertex.view.z < m_nearLimit) {
        vertex.clip = Clip::kNear;
    } else if (vertex.view.z >= m_farLimit) {
        vertex.clip = Clip::kFar;
    } else {
        ProjectUnclipped(vertex);
        const uint8_t sides = SideCodes(vertex);
        // For example 6 & -6 is 2, so a point beyond two sides keeps one bit.
        vertex.clip = sides & -sides; // The lowest bit is the first test.
    }
}

void VRenderView::ProjectPointFull(VVertex& vertex, const Vec3& point, bool noClip) const
{
    vertex.view = point;
    if (noClip) {
        ProjectUnclipped(vertex);
    } else if (m_fullPass) {
        ProjectPoint(vertex);
    } else {
        ProjectUnclipped(vertex);
        vertex.clip =
            (point.z < m_nearLimit ? Clip::kNear : 0) | (point.z > m_farLimit ? Clip::kFar : 0) | SideCodes(vertex);
    }
}

void VRenderView::ProjectWorldPoint(VVertex& vertex, const Vec3& point) const
{
    ProjectPointFull(vertex, m_working.TransformPoint(point));
}

void VRenderView::TransformPoints(std::span<VVertex> out, std::span<const Vec3> points, const Matrix43& toView,
                                  bool noClip) const
{
    const size_t count = std::min(out.size(), points.size());
    for (size_t i = 0; i < count; ++i) {
        out[i].view = toView.TransformPoint(points[i]);
        if (noClip)
            ProjectUnclipped(out[i]);
        else
            ProjectPoint(out[i]);
    }
}

// Clipping

/// Finds crossings in view coordinates, where an edge is still straight, and puts them exactly on their plane.
struct VRenderView::PerspectiveCutter {
    const VRenderView& view;
    uint32_t mode;

    VVertex operator()(const VVertex& from, const VVertex& to, unsigned plane) const
    {
        const Rect& viewport = view.m_viewport;
        switch (plane) {
        case Clip::kNear: return AtDepth(from, to, view.m_nearLimit, 0);
        case Clip::kFar: return AtDepth(from, to, view.m_farLimit, 1);
        case Clip::kLeft: return AtColumn(from, to, viewport.x);
        case Clip::kRight: return AtColumn(from, to, viewport.Right());
        case Clip::kTop: return AtRow(from, to, viewport.y);
        default: return AtRow(from, to, viewport.Bottom());
        }
    }

    VVertex AtDepth(const VVertex& from, const VVertex& to, float z, float depth) const
    {
        // The edge's ends must lie on opposite sides of the plane, or the divisor could be 0. From
        // z 0 to 4, a plane at 1 gives 0.25.
        VVertex vertex = VertexAlongEdge(from, to, (z - from.view.z) / (to.view.z - from.view.z), mode);
        // Interpolation may round z slightly off the plane; setting z here and depth below keeps
        // the depth from leaving 0 to 1.
        vertex.view.z = z;
        view.ProjectUnclipped(vertex);
        vertex.depth = depth;
        vertex.clip = view.SideCodes(vertex);
        return vertex;
    }

    VVertex AtColumn(const VVertex& from, const VVertex& to, float x) const
    {
        // On screen x is view x / view z plus the centre, so the column is the plane where view x
        // equals (x - centre) times view z.
        VVertex vertex = AtSlope(from, to, &Vec3::x, x - view.m_centre.x);
        vertex.x = x;
        vertex.clip = view.SideCodes(vertex);
        return vertex;
    }

    VVertex AtRow(const VVertex& from, const VVertex& to, float y) const
    {
        VVertex vertex = AtSlope(from, to, &Vec3::y, y - view.m_centre.y);
        // The clip code stays 0 from ProjectUnclipped: a crossing with a row is tested against no
        // other side.
        vertex.y = y;
        return vertex;
    }

    /// Where that view coordinate is `slope` times z.
    VVertex AtSlope(const VVertex& from, const VVertex& to, float Vec3::*axis, float slope) const
    {
        const float fromDistance = from.view.*axis - slope * from.view.z;
        const float toDistance = to.view.*axis - slope * to.view.z;
        // Signed distances: with 3 at one end and -1 at the other the crossing lies 3 / 4 along
        // the edge.
        VVertex vertex = VertexAlongEdge(from, to, fromDistance / (fromDistance - toDistance), mode);
        view.ProjectUnclipped(vertex);
        return vertex;
    }
};

std::span<const VVertex> VRenderView::ClipPolygon(std::span<const VVertex> ring, uint32_t mode, size_t minCount)
{
    mode |= m_viewClipMode;
    if (!(mode & ClipMode::kNoClipping))
        ring = m_clipper.Clip(ring, minCount, PerspectiveCutter{*this, mode});
    return CullBackFace(ring, mode);
}

bool VRenderView::ClipIndexed(std::span<const VVertex> vertices, std::span<const uint16_t> indices, uint32_t mode,
                              VTriangleList& out)
{
    // Can never be a real number: at most 0xFFFF vertices go out, so the highest is 0xFFFE.
    constexpr uint16_t kNotYetOut = VTriangleList::kMaxVertices;
    out.Clear();
    m_outputNumbers.assign(vertices.size(), kNotYetOut);
    // Whole triangles share their vertices: a source vertex goes out once and is found again by
    // its number. Cut triangles bring their own corners through AddFan.
    const auto addShared = [&](uint16_t index) {
        uint16_t& number = m_outputNumbers[index];
        if (number == kNotYetOut) {
            number = static_cast<uint16_t>(out.vertices.size());
            out.vertices.push_back(vertices[index]);
        }
        out.indices.push_back(number);
    };

    const bool trustsCodes = IsPerspective(); // An orthographic view works out its own as it clips.
    const bool twoSided = (mode | m_viewClipMode) & ClipMode::kTwoSided;
    // Room for nine corners is asked for before each triangle, since all six planes may cut it.
    // When room runs out the remaining triangles are left out, which DrawIndexed avoids by its
    // batches. One or two leftover indices are ignored.
    for (; indices.size() >= 3 && out.HasRoomFor(kMaxClippedCorners); indices = indices.subspan(3)) {
        if (std::max({indices[0], indices[1], indices[2]}) >= vertices.size())
            continue;
        const VVertex& a = vertices[indices[0]];
        const VVertex& b = vertices[indices[1]];
        const VVertex& c = vertices[indices[2]];

        if (!trustsCodes || (a.clip | b.clip | c.clip)) {
            const VVertex triangle[] = {a, b, c};
            // AddFan copies the ring at once, before the next triangle reuses the clipper's
            // storage. Back faces are culled inside ClipPolygon, so only the branch below tests
            // the winding itself.
            out.AddFan(ClipPolygon(triangle, mode, 3));
        } else if (twoSided || Winding(a, b, c) >= 0) {
            std::for_each_n(indices.begin(), 3, addShared);
        }
    }
    return !out.indices.empty();
}

// Drawing

void VRenderView::DrawPrimitives(std::span<const VVertex> ring, uint32_t mode, uint32_t flags)
{
    if (IsTiled())
        return;
    const bool isLine = Prim::IsLineList(flags);
    const size_t minCount = isLine ? 2 : 3;
    // Compares the whole mode, not a bit: with any other bit added the ring is clipped.
    if (mode != ClipMode::kScreenSpace)
        ring = ClipPolygon(ring, mode, minCount);
    if (ring.size() < minCount)
        return;

    if (isLine)
        SubmitPrimitives(EndsOfLine(ring), AllowedFlags(flags));
    else
        SubmitPrimitives(ring, AllowedFlags(flags));
}

void VRenderView::DrawIndexed(std::span<const VVertex> vertices, std::span<const uint16_t> indices, uint32_t mode,
                              uint32_t flags)
{
    if (IsTiled())
        return;
    while (!indices.empty()) {
        // A full batch holds 21843 indices, or 7281 whole triangles; at nine corners each that
        // makes 65529 vertices, within the 65535 allowed. It must be submitted before the next
        // one, which empties m_clipped.
        const auto batch = indices.first(std::min(indices.size(), kIndicesPerBatch));
        if (ClipIndexed(vertices, batch, mode, m_clipped))
            SubmitIndexed(m_clipped, AllowedFlags(flags));
        indices = indices.subspan(batch.size());
    }
}

// The pointers refer to the given vertices, and the next call overwrites the array, so both hold
// only for the submit call that asked for them.
std::span<const VVertex* const> VRenderView::PointersTo(std::span<const VVertex> vertices)
{
    m_pointers.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        m_pointers[i] = &vertices[i];
    return m_pointers;
}

void VRenderView::SubmitPrimitives(std::span<const VVertex> ring, uint32_t flags)
{
    if (m_device)
        m_device->DrawPolygon(PointersTo(ring), flags);
}

void VRenderView::SubmitIndexed(const VTriangleList& triangles, uint32_t flags)
{
    if (m_device)
        m_device->DrawIndexed(PointersTo(triangles.vertices), triangles.indices, flags);
}
