/*
 * Draws crosses, box edges and face arrows as plain lines in a view. A box is grown by its margin
 * first and placed by its matrix afterwards, so a scale in the matrix also scales the margin. The
 * arrows are worked out from the corners already placed, and their size therefore depends on
 * neither.
 */
#include "engine/model/draw/debug_shapes.h"

#include "engine/core/render/render_view.h"
#include "engine/model/collision/box_geometry.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kYellow = 0xFFFFFF00;

/// By BoxFace.
constexpr uint32_t kArrowColours[] = {kYellow, kGreen, kYellow, kRed, kBlue, kYellow};

constexpr float kArrowUnit = 0.32f;
// The tip lies 4.8 from the face. The barbs start 3.2 out and 0.96 to either side.
constexpr float kArrowLength = 15 * kArrowUnit;
constexpr float kArrowShaftLength = 10 * kArrowUnit;
constexpr float kArrowHalfWidth = 3 * kArrowUnit;

/// Edges that are more nearly parallel than this span no face.
constexpr float kFlatFaceCosine = 0.999f;

// Gives an empty box faces for its arrows, close around the matrix's origin.
constexpr BoundingBox kDot = {{-0.01f, -0.01f, -0.01f}, {0.01f, 0.01f, 0.01f}};

// The margin goes on both sides, so each edge grows by twice as much. A negative one shrinks the
// box.
BoundingBox Grown(const BoundingBox& box, float margin)
{
    const Vec3 growth = {margin, margin, margin};
    return {box.min - growth, box.max + growth};
}

void DrawFaceArrow(VRenderView& view, const BoxCorners& corners, size_t face)
{
    const auto [a, b, c, d] = kBoxFaces[face];
    const Vec3 along = (corners[b] - corners[a]).Normalized();
    const Vec3 across = (corners[c] - corners[b]).Normalized();
    // The cross product of nearly parallel edges is close to zero and gives no dependable
    // direction. The limit corresponds to about 2.6 degrees.
    if (std::abs(Vec3::Dot(along, across)) >= kFlatFaceCosine)
        return;

    // A matrix that skews the box leaves the edges at an angle other than 90 degrees, hence the
    // second normalizing.
    const Vec3 normal = Vec3::Cross(along, across).Normalized();
    const Vec3 foot = (corners[a] + corners[b] + corners[c] + corners[d]) * 0.25f;
    const Vec3 neck = foot + normal * kArrowShaftLength;
    // The shaft and both barbs all end at the tip.
    for (const Vec3& from : {foot, neck + along * kArrowHalfWidth, neck - along * kArrowHalfWidth})
        view.DrawLine3D(from, kArrowColours[face], foot + normal * kArrowLength, kArrowColours[face]);
}

} // namespace

void DrawDebugCross(VRenderView& view, const Vec3& point, uint32_t colour, float halfLength)
{
    for (const Vec3& arm : {Vec3{halfLength, 0, 0}, Vec3{0, halfLength, 0}, Vec3{0, 0, halfLength}})
        view.DrawLine3D(point - arm, colour, point + arm, colour);
}

void DrawBoxOutline(VRenderView& view, const BoundingBox& box, const Matrix43& matrix, float margin)
{
    view.DrawBox3DTransformed(matrix, Grown(box, margin), kRed);
}

void DrawBoxWithNormals(VRenderView& view, const BoundingBox& box, const Matrix43& matrix, uint32_t colour,
                        float margin)
{
    const bool isEmpty = Vec3::NearlyEqual(box.min, kEmptyBox.min) && Vec3::NearlyEqual(box.max, kEmptyBox.max);
    const BoundingBox shown = Grown(isEmpty ? kDot : box, margin);
    if (!isEmpty)
        view.DrawBox3DTransformed(matrix, shown, colour);
    const BoxCorners corners = CornersOf(shown, matrix);
    for (size_t face = 0; face < kBoxFaces.size(); ++face)
        DrawFaceArrow(view, corners, face);
}
