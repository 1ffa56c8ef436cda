// The shapes in which a sprite is drawn.
#include "engine/core/draw2d/screen_quad.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/render_view.h"

#include <algorithm>
#include <cmath>

namespace {

/// A quad that has gained corners: one for each edge of the screen that cuts it, or up to three from a sweep.
class ScreenRing {
public:
    // Holds at most eight vertices and ignores further ones. A turned quad needs up to 4 + 4, as
    // each of four straight cuts adds at most one corner to a convex ring. A sweep needs up to
    // seven: the middle, two border points and four corners.
    void Add(const VVertex& vertex)
    {
        if (m_count < m_vertices.size())
            m_vertices[m_count++] = vertex;
    }
    std::span<const VVertex> Vertices() const { return {m_vertices.data(), m_count}; }

private:
    std::array<VVertex, 8> m_vertices;
    size_t m_count = 0;
};

uint32_t QuadFlags(int texture, uint32_t flags)
{
    return flags | Prim::WithTexture(kScreenQuadFlags, texture);
}

// Starts the source at its far edge and negates its size, so the same texels are read backwards: x
// 0.25 with width 0.5 becomes x 0.75 with width -0.5. A source that is already mirrored is turned
// back in the same way.
Rect Flipped(Rect source, uint32_t flip)
{
    if (flip & SpriteFlip::kHorizontal)
        source = {source.Right(), source.y, -source.width, source.height};
    if (flip & SpriteFlip::kVertical)
        source = {source.x, source.Bottom(), source.width, -source.height};
    return source;
}

/// Cuts one axis of a quad down to that of `visible`, and its texture in proportion.
void CutAxis(Rect& source, Rect& destination, const Rect& visible, float Rect::*start, float Rect::*size)
{
    // `visible` lies within the destination, so equal sizes mean that nothing was cut. Such an
    // axis keeps its exact start, without the half-pixel step below.
    if (visible.*size == destination.*size)
        return;
    // Only a start that was really cut is moved on by kHalfPixel; a quad cut just at its far end
    // stays where it was.
    const float newStart = visible.*start == destination.*start ? visible.*start : visible.*start + kHalfPixel;
    const float texturePerPixel = source.*size / destination.*size;
    // The texture start is worked out while `destination` still has its old start. With a
    // destination of -10 to 30, a source of 0 to 1 and a screen from 0, a pixel is 0.025 of the
    // texture: the source starts at 0.025 * (10 + kHalfPixel) and is 0.75 wide.
    source.*start += texturePerPixel * (newStart - destination.*start);
    source.*size = texturePerPixel * visible.*size;
    destination.*start = newStart;
    destination.*size = visible.*size;
}

// Since y grows downwards, a positive angle looks clockwise: with an angle of pi / 2, a corner 10
// to the right of the pivot goes to 10 below it. `arm` is a copy, so writing x does not disturb
// the sum for y.
void Turn(ScreenQuad& quad, Vec2 pivot, float angle)
{
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    for (VVertex& corner : quad) {
        const Vec2 arm = Vec2{corner.x, corner.y} - pivot;
        corner.x = pivot.x + arm.x * cosine - arm.y * sine;
        corner.y = pivot.y + arm.x * sine + arm.y * cosine;
    }
}

// One side of the screen as a signed distance: for a right edge at 640 with `inward` -1, a vertex
// at x 650 gives -10, which is outside, and one at 630 gives 10.
struct ScreenEdge {
    float VVertex::*axis;
    float position;
    float inward; ///< 1 or -1.

    float Inside(const VVertex& vertex) const { return (vertex.*axis - position) * inward; }
};

// Walks the ring once, keeping inside corners and adding a point wherever a side passes through
// the edge. The order of the corners is kept, and a ring wholly outside comes back empty.
ScreenRing CutAtEdge(std::span<const VVertex> ring, const ScreenEdge& edge)
{
    ScreenRing cut;
    for (size_t i = 0; i < ring.size(); ++i) {
        const VVertex& from = ring[i];
        const VVertex& to = ring[(i + 1) % ring.size()];
        // A corner on the edge is one of the cut ring's corners.
        if (edge.Inside(from) >= 0)
            cut.Add(from);
        // Strictly less than zero: a side that merely touches the edge with a corner gives no
        // crossing, because that corner has been added already.
        if (edge.Inside(from) * edge.Inside(to) < 0) {
            // The share of the way from `from` to the edge: 30 inside and 10 outside gives 30 / 40
            // = 0.75. The divisor cannot be zero, as the two distances have opposite signs.
            const float t = edge.Inside(from) / (edge.Inside(from) - edge.Inside(to));
            VVertex crossing = from;
            // Place and texture coordinates are blended; all else is taken from `from`, which is
            // enough because a quad is made in one colour.
            for (const auto field : {&VVertex::x, &VVertex::y, &VVertex::u, &VVertex::v})
                crossing.*field += (to.*field - from.*field) * t;
            // Puts the point exactly on the edge, whatever the rounding of the blend.
            crossing.*edge.axis = edge.position;
            cut.Add(crossing);
        }
    }
    return cut;
}

ScreenRing CutToScreen(const ScreenQuad& quad, const VRenderView& view)
{
    ScreenRing ring;
    for (const VVertex& corner : quad)
        ring.Add(corner);
    const ScreenEdge edges[] = {
        {&VVertex::x, 0, 1}, {&VVertex::x, view.Width(), -1}, {&VVertex::y, 0, 1}, {&VVertex::y, view.Height(), -1}};
    for (const ScreenEdge& edge : edges) {
        // Testing the four original corners is enough: cutting makes only points between existing
        // ones, so no later ring can cross an edge that the quad did not.
        if (std::any_of(quad.begin(), quad.end(), [&](const VVertex& corner) { return edge.Inside(corner) < 0; }))
            ring = CutAtEdge(ring.Vertices(), edge);
    }
    return ring;
}

/// Where a ray from the middle of a rectangle leaves it.
struct BorderPoint {
    Vec2 offset;       ///< From the middle.
    int cornersPassed; ///< Counter-clockwise from angle 0.
};

// `half` is half the rectangle's size, and its x must not be zero. Upward offsets are negative.
// For a half of {20, 10} and an angle of pi / 2, the diagonal is about 0.46, so the top branch
// applies and gives {0, -10} with one corner passed, the top right one.
BorderPoint SweepBorderPoint(Vec2 half, float angle)
{
    const float diagonal = std::atan(half.y / half.x);
    if (angle < diagonal)
        return {{half.x, -std::tan(angle) * half.x}, 0};
    // On the top and bottom sides the angle is measured from the vertical, which keeps the tangent
    // away from its poles at pi / 2 and 3 pi / 2.
    if (angle < kPi - diagonal)
        return {{-std::tan(angle - kPi / 2) * half.y, -half.y}, 1};
    if (angle < kPi + diagonal)
        return {{-half.x, std::tan(angle) * half.x}, 2};
    if (angle < 2 * kPi - diagonal)
        return {{std::tan(angle - 3 * kPi / 2) * half.y, half.y}, 3};
    return {{half.x, -std::tan(angle) * half.x}, 4};
}

} // namespace

void VSprite::Draw(VRenderView& view, const Rect& source, const Rect& destination, uint32_t flags, uint32_t colour,
                   float angle, uint32_t flip) const
{
    DrawQuad(view, Texture(), source, VMapScreenRect(view, destination, m_flags), flags, colour, angle, flip);
}

// The pivot goes through as it is, so it is in the view's pixels even when the sprite's flags
// scale or anchor the destination.
void VSprite::DrawEx(VRenderView& view, const Rect& source, const Rect& destination, Vec2 pivot, float angle,
                     uint32_t flags, uint32_t colour, uint32_t flip) const
{
    DrawQuadRotated(view, Texture(), source, VMapScreenRect(view, destination, m_flags), pivot, angle, flags, colour,
                    flip);
}

// Cutting comes first, then snapping, then turning. The clip rectangle therefore limits the
// upright quad, and a turned one may reach beyond it.
void VSprite::DrawQuad(VRenderView& view, int texture, Rect source, Rect destination, uint32_t flags, uint32_t colour,
                       float angle, uint32_t flip, bool clip) const
{
    if (clip) {
        // Pixel x covers x to x + 1 of a destination, so the screen starts at 0.
        const Rect screen{0, 0, view.Width(), view.Height()};
        // A clip rectangle takes the place of the screen here and is not combined with it.
        const std::optional<Rect> visible = VIntersectRect(destination, m_clipRect.value_or(screen));
        if (!visible)
            return;
        CutAxis(source, destination, *visible, &Rect::x, &Rect::width);
        CutAxis(source, destination, *visible, &Rect::y, &Rect::height);
    }

    Rect area = destination;
    if (m_flags & SpriteFlag::kSnap) {
        // Only the start moves, and never below 1: 12.7 becomes 12, and 0.4 becomes 1. The size
        // stays.
        area.x = std::max(std::floor(area.x), 1.0f);
        area.y = std::max(std::floor(area.y), 1.0f);
    }
    ScreenQuad quad = MakeScreenQuad(area, Flipped(source, flip), colour);
    if (!IsNearZero(angle))
        Turn(quad, destination.Centre(), angle);
    view.DrawPrimitives(quad, ClipMode::kScreenSpace, QuadFlags(texture, flags));
}

void VSprite::DrawQuadRotated(VRenderView& view, int texture, const Rect& source, const Rect& destination, Vec2 pivot,
                              float angle, uint32_t flags, uint32_t colour, uint32_t flip) const
{
    // An unturned quad takes the ordinary path, where the clip rectangle does count.
    if (IsNearZero(angle)) {
        DrawQuad(view, texture, source, destination, flags, colour, 0, flip);
        return;
    }

    Rect area = destination;
    if (m_flags & SpriteFlag::kSnap) {
        const Vec2 corner{std::floor(area.x), std::floor(area.y)};
        // Both corners are rounded down, unlike in DrawQuad, so the size may change: 10.6 to 16.2
        // becomes 10 to 16, a width of 6 instead of 5.6.
        area = {corner.x, corner.y, std::floor(area.Right()) - corner.x, std::floor(area.Bottom()) - corner.y};
    }
    ScreenQuad quad = MakeScreenQuad(area, Flipped(source, flip), colour);
    Turn(quad, pivot, angle);
    view.DrawPrimitives(CutToScreen(quad, view).Vertices(), ClipMode::kScreenSpace, QuadFlags(texture, flags));
}

// Builds a fan: the middle, the border point of the first angle, the corners between, and the
// border point of the second angle.
void VSprite::DrawSweep(VRenderView& view, const Rect& source, const Rect& destination, float fromAngle, float toAngle,
                        uint32_t flags, uint32_t colour) const
{
    const Rect area = VMapScreenRect(view, destination, m_flags);
    // An empty area has to stop here, as the sizes are divisors in `vertexAt` and in
    // SweepBorderPoint.
    if (area.width <= 0 || area.height <= 0)
        return;
    // Gives a point the texture place that it would have in the whole picture, so a sweep uncovers
    // the picture and does not squeeze it.
    const auto vertexAt = [&](Vec2 offset) {
        const Vec2 textureOffset{offset.x / area.width * source.width, offset.y / area.height * source.height};
        return ScreenVertex(area.Centre() + offset, source.Centre() + textureOffset, colour);
    };

    // Counter-clockwise from angle 0, to match BorderPoint::cornersPassed.
    constexpr std::array kCornerOrder{kTopRight, kTopLeft, kBottomLeft, kBottomRight};
    const ScreenQuad quad = MakeScreenQuad(area, source, colour);
    const BorderPoint from = SweepBorderPoint(area.Size() * 0.5f, fromAngle);
    const BorderPoint to = SweepBorderPoint(area.Size() * 0.5f, toAngle);
    // A sweep that passes angle 0 counts on into a second round. From pi / 2 to pi, corner 1 alone
    // is added, the top left. From pi to pi / 2 the count runs from 2 up to 5, giving bottom left,
    // bottom right and top right. Equal angles give all four.
    const size_t endCorner = to.cornersPassed + (fromAngle < toAngle ? 0 : kCornerOrder.size());

    ScreenRing fan;
    fan.Add(vertexAt({}));
    fan.Add(vertexAt(from.offset));
    for (size_t corner = from.cornersPassed; corner < endCorner; ++corner)
        fan.Add(quad[kCornerOrder[corner % kCornerOrder.size()]]);
    fan.Add(vertexAt(to.offset));
    view.DrawPrimitives(fan.Vertices(), ClipMode::kScreenSpace, QuadFlags(Texture(), flags));
}

void VSprite::DrawSkewed(VRenderView& view, const Rect& source, const Rect& destination, float skew, uint32_t flags,
                         uint32_t colour) const
{
    ScreenQuad quad = MakeScreenQuad(VMapScreenRect(view, destination, m_flags), source, colour);
    // Only the places move; the texture coordinates stay with their corners, so the picture leans
    // with the quad.
    quad[kBottomLeft].x += skew;
    quad[kBottomRight].x += skew;
    view.DrawPrimitives(quad, ClipMode::kDefault, QuadFlags(Texture(), flags));
}
