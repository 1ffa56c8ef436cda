// The simple shapes that a view draws by itself: lines, images, and the boxes and circles of debug displays.
#include "base/color.h"
#include "engine/core/draw2d/screen_quad.h"
#include "engine/core/render/render_view.h"

#include <algorithm>

namespace {

/// Bits 0, 1 and 2 of a corner's number choose the greater x, y and z.
using BoxCorners = std::array<Vec3, 8>;
using BoxFace = std::array<int, 4>;
// Each row walks round its face, so neighbouring corners differ in one bit and are joined by an
// edge, not a diagonal. In {0, 2, 3, 1}, the face of least z, the steps flip y, x, y and, back to
// 0, x. All rows wind the same way, so two faces run along their shared edge in opposite
// directions.
constexpr BoxFace kBoxFaces[] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {3, 2, 6, 7}, {1, 3, 7, 5}, {2, 0, 4, 6}};

constexpr int kMaxCircleSegments = 24;
constexpr uint32_t kCircleMarkColour = 0xFF00FF00;

// The corner is chosen in the box's own space and transformed afterwards, so a rotating matrix
// gives a turned box and not a new upright one. Corner 5, binary 101, takes the greater x and z
// and the smaller y.
BoxCorners CornersOf(const BoundingBox& box, const Matrix43& matrix)
{
    BoxCorners corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        corners[i] = matrix.TransformPoint(
            {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z});
    }
    return corners;
}

void DrawEdges(VRenderView& view, const BoxCorners& corners, const BoxFace& face, uint32_t fromColour,
               uint32_t toColour)
{
    int previous = face.back();
    for (const int corner : face) {
        view.DrawLine3D(corners[previous], fromColour, corners[corner], toColour);
        previous = corner;
    }
}

void DrawFace(VRenderView& view, const BoxCorners& corners, const BoxFace& face, uint32_t colour)
{
    std::array<VVertex, 4> ring;
    for (size_t i = 0; i < ring.size(); ++i) {
        view.ProjectWorldPoint(ring[i], corners[face[i]]);
        ring[i].colour = colour;
    }
    // An alpha below that of kWhite sends the face to the sorted translucent primitives; otherwise
    // it is drawn with no flags.
    view.DrawPrimitives(ring, ClipMode::kTwoSided, AlphaOf(colour) < AlphaOf(kWhite) ? Prim::kSortedTranslucent : 0);
}

} // namespace

void VRenderView::DrawLine2D(Vec2 from, Vec2 to, uint32_t fromColour, uint32_t toColour, uint32_t flags)
{
    const VVertex ends[] = {ScreenVertex(from, {}, fromColour, kFarDepth), ScreenVertex(to, {}, toColour, kFarDepth)};
    DrawPrimitives(ends, ClipMode::kScreenSpace, flags | Prim::kLines);
}

void VRenderView::DrawLine2DColour(Vec2 from, Vec2 to, uint32_t colour, uint32_t flags)
{
    DrawLine2D(from, to, colour, colour, flags);
}

void VRenderView::DrawImage2D(const Rect& source, const Rect& destination, int texture, uint32_t colour, uint32_t flags)
{
    // MakeScreenQuad takes the destination first, the reverse of this method's order. The caller's
    // flags are OR-ed with a word that already holds the texture number, so they must leave the
    // texture's bits clear.
    DrawPrimitives(MakeScreenQuad(destination, source, colour, kFarDepth), ClipMode::kDefault,
                   flags | Prim::WithTexture(Prim::kScreenImage, texture));
}

void VRenderView::DrawLine3D(const Vec3& from, uint32_t fromColour, const Vec3& to, uint32_t toColour, uint32_t flags)
{
    VVertex ends[] = {{.colour = fromColour}, {.colour = toColour}};
    ProjectWorldPoint(ends[0], from);
    ProjectWorldPoint(ends[1], to);
    DrawPrimitives(ends, ClipMode::kTwoSided | ClipMode::kNoFirstUv, flags | Prim::kLines);
}

void VRenderView::DrawBox3D(const BoundingBox& box, uint32_t colour, bool filled)
{
    const BoxCorners corners = CornersOf(box, Matrix43::Identity());
    for (const BoxFace& face : kBoxFaces) {
        // A filled box keeps its edges here, blended between its colour and white so that they
        // stand out from the faces. DrawBox3DTransformed draws either faces or edges, not both.
        DrawEdges(*this, corners, face, colour, filled ? kWhite : colour);
        if (filled)
            DrawFace(*this, corners, face, colour);
    }
}

void VRenderView::DrawBox3DTransformed(const Matrix43& matrix, const BoundingBox& box, uint32_t colour, bool filled)
{
    const BoxCorners corners = CornersOf(box, matrix);
    for (const BoxFace& face : kBoxFaces) {
        if (filled)
            DrawFace(*this, corners, face, colour);
        else
            DrawEdges(*this, corners, face, colour, colour);
    }
}

void VRenderView::DrawOrientedBox(const Matrix43& matrix, uint32_t colour)
{
    // The box reaches from -1 to 1, so the lengths of the matrix axes are half sizes: an x axis of
    // (3, 0, 0) gives a box 6 wide.
    DrawBox3DTransformed(matrix, {{-1, -1, -1}, {1, 1, 1}}, colour);
}

void VRenderView::DrawOrientedBoxRecord(const Vec3& centre, const std::array<Vec3, 3>& halfAxes, uint32_t colour)
{
    DrawOrientedBox({halfAxes[0], halfAxes[1], halfAxes[2], centre}, colour);
}

// The circle lies in the plane of the camera's x and y axes and so faces the viewer, whatever the
// camera's direction. That lets DrawSphere use it as the sphere's outline.
void VRenderView::DrawCircle(const Vec3& centre, float radius, uint32_t colour, int segments, int markEvery)
{
    // Zero or fewer segments draw nothing: the loop does not run, so `point` never divides by
    // them.
    segments = std::min(segments, kMaxCircleSegments);
    const auto point = [&](int number) {
        const float angle = 2 * kPi * static_cast<float>(number) / static_cast<float>(segments);
        return centre + m_camera.TransformVector({radius * std::cos(angle), radius * std::sin(angle), 0});
    };
    for (int i = 0; i < segments; ++i) {
        // `markEvery` counts the plain segments between two marked ones: 2 marks the segments 2,
        // 5, 8 and so on. Zero or less marks none.
        const bool marked = markEvery > 0 && (i + 1) % (markEvery + 1) == 0;
        const uint32_t segmentColour = marked ? kCircleMarkColour : colour;
        // Segment 0 starts at point -1, which is the last point of the ring, so the circle closes.
        // With 24 segments it runs from -15 to 0 degrees.
        DrawLine3D(point(i - 1), segmentColour, point(i), segmentColour);
    }
}

void VRenderView::DrawSphere(const BoundingSphere& sphere, uint32_t colour, int segments, int markEvery)
{
    DrawCircle(sphere.center, sphere.radius, colour, segments, markEvery);
}
