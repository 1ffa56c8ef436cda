// A view's frame, camera and frustum, and its buffered path.
#include "engine/core/render/render_view.h"

#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kDefaultNear = 6.3999996f;
constexpr float kDefaultFar = 1600;
constexpr float kStandardHeightPerWidth = 0.75f;
constexpr float kInsetPixels = 4;

/// What kAll comes down to with one of the special colours.
uint32_t ReducedFrameStart(uint32_t clearColour)
{
    using namespace FrameStart;
    // Under kAll these four values cannot serve as a clear colour: 0xFFFFFFFF clears the depth and
    // leaves the colour alone. With other flags BeginFrame skips this step and takes the same
    // number as a plain colour.
    switch (clearColour) {
    case kNothing: return 0;
    case kOnlyBeginScene: return kBeginScene;
    case kOnlyClearDepth: return kClearDepth;
    case kBeginSceneAndClearDepth: return kBeginScene | kClearDepth;
    default: return kAll;
    }
}

bool IsOnEveryInside(const VRenderView::Frustum& frustum, const auto& reachBeyond)
{
    return std::all_of(frustum.begin(), frustum.end(), [&](const Plane& plane) { return reachBeyond(plane) < 0; });
}

} // namespace

VRenderView::VRenderView() : m_fieldOfView(kPi / 2)
{
    SetNearFar(kDefaultNear, kDefaultFar);
}

// The frame

VVideoDevice* VRenderView::RefreshDevice()
{
    if (Owner())
        m_device = Owner()->VideoDevice();
    return m_device;
}

void VRenderView::BeginFrame(uint32_t clearColour, uint32_t flags)
{
    if (RefreshDevice()) {
        BeginAndClear(clearColour, flags == FrameStart::kAll ? ReducedFrameStart(clearColour) : flags);
        SetViewportSize(static_cast<float>(m_device->GetWidth()), static_cast<float>(m_device->GetHeight()));
    }
    UpdateProjection();
    // CommitView returns early when the wanted shift equals m_shift. After a frame shifted by 3
    // pixels, clearing m_shift alone would let a shift of 0 pass as already built, and the picture
    // would stay 3 pixels off.
    if (std::exchange(m_shift, {}) != Vec2{})
        m_projectionDirty = true; // The projection still holds that shift.
}

void VRenderView::BeginAndClear(uint32_t clearColour, uint32_t flags)
{
    if (flags & FrameStart::kBeginScene)
        m_device->BeginScene();
    const bool depth = flags & FrameStart::kClearDepth;
    if (flags & FrameStart::kClearColour)
        m_device->Clear(clearColour, depth ? VClear::Both : VClear::Colour);
    else if (depth)
        m_device->Clear(0, VClear::Depth);
}

void VRenderView::SetDeviceState(int)
{
    if (m_device)
        m_device->Flush();
}

void VRenderView::EndFrame()
{
    if (!m_device)
        return;
    m_device->EndScene();
    m_device->Present();
}

bool VRenderView::EnableFog(bool on)
{
    return RefreshDevice() && m_device->EnableFog(on);
}

void VRenderView::SetFog(float start, float end, uint32_t colour)
{
    if (RefreshDevice())
        m_device->SetFog(start, end, colour);
}

// The camera

void VRenderView::SetViewMatrix(const Matrix43& camera)
{
    // CommitView copies the adopted matrix and then clears the dirty flag, so UpdateProjection has
    // to run between this call and CommitView.
    m_pendingCamera = camera;
    m_viewDirty = true;
}

void VRenderView::SetFieldOfView(float angle)
{
    // The angle itself is scaled, not its tangent: 90 degrees stays 90 at 640 x 480 and becomes
    // 120 at 1920 x 1080. A height of 0 would divide by zero.
    m_fieldOfView = angle * m_width / m_height * kStandardHeightPerWidth;
    m_projectionDirty = true;
}

float VRenderView::StandardFieldOfView() const
{
    return m_fieldOfView / (m_width / m_height * kStandardHeightPerWidth);
}

void VRenderView::SetNearFar(float nearDistance, float farDistance, bool toDevice)
{
    m_near = nearDistance;
    m_far = farDistance;
    // With near 10 and far 1010 the scale is 1.01 and the bias 10.1, so view z runs from about
    // 0.99 to 100. Depth, the scale less 1 / view z, is then 0 at the near plane and 1 at the far
    // one. Near must not be 0 and must differ from far, or these divisions fail.
    m_depthScale = m_far / (m_far - m_near);
    m_depthBias = m_depthScale * m_near;
    m_nearLimit = m_near / m_depthBias;
    m_farLimit = m_far / m_depthBias;
    if (m_device && toDevice)
        m_device->SetDepthRange(m_depthScale, m_depthBias);
    m_projectionDirty = true;
}

void VRenderView::SetViewportSize(float width, float height)
{
    m_width = width;
    m_height = height;
    if (!m_viewportLocked)
        SetViewportRect(nullptr);
}

void VRenderView::SetViewportRect(const Rect* rect)
{
    const bool wasLocked = std::exchange(m_viewportLocked, rect != nullptr);
    if (!rect) {
        m_viewport = {0, 0, m_width, m_height};
        if (wasLocked && m_device)
            m_device->SetScissor(nullptr);
        return;
    }
    const float x = std::max(rect->x, 0.0f);
    const float y = std::max(rect->y, 0.0f);
    m_viewport = {x, y, std::min(rect->width, m_width - x), std::min(rect->height, m_height - y)};
    if (m_device) {
        const VPixelRect area{static_cast<int>(std::lround(m_viewport.x)), static_cast<int>(std::lround(m_viewport.y)),
                              static_cast<int>(std::lround(m_viewport.width)),
                              static_cast<int>(std::lround(m_viewport.height))};
        m_device->SetScissor(&area);
    }
}

void VRenderView::ClearViewportDepth()
{
    if (m_device)
        m_device->Clear(0, VClear::Depth);
}

void VRenderView::SetTile(int index, int count)
{
    m_tileCount = static_cast<float>(count);
    const float side = 1 / m_tileCount;
    // Tiles are numbered by rows from the top left. Index 6 of count 4 is column 2, row 1: its
    // side is 0.25 and its corner lies at (0, -0.25) from the middle. A count of 0 would divide by
    // zero.
    m_tile = {static_cast<float>(index % count) * side - 0.5f, static_cast<float>(index / count) * side - 0.5f, side,
              side};
    m_projectionDirty = true;
}

void VRenderView::UpdateProjection()
{
    const Vec2 half{m_width * 0.5f, m_height * 0.5f};
    const float tanX = std::tan(m_fieldOfView * 0.5f);
    const float tanY = tanX * m_height / m_width;

    m_centre = half;
    // Scaled so that view x / view z is a pixel offset from the centre. At 640 x 480 and 90
    // degrees tanX is 1 and tanY 0.75, so both axes get 320: a point 1 right, 1 up and 2 ahead
    // lands 160 pixels right and 160 above. y is negated because screen rows count downwards. The
    // side planes below need the camera adopted here.
    AdoptCamera({half.x / tanX / m_depthBias, -half.y / tanY / m_depthBias, 1 / m_depthBias});
    SetSidePlanes(m_frustum, tanX, tanY);
    m_insetFrustum = m_frustum;
    SetSidePlanes(m_insetFrustum, tanX * (half.x - kInsetPixels) / half.x, tanY * (half.y - kInsetPixels) / half.y);
}

void VRenderView::AdoptCamera(const Vec3& workingScale)
{
    m_camera = m_pendingCamera;
    m_viewMatrix = m_camera.Inverse();
    m_working = m_viewMatrix * Matrix43{{workingScale.x, 0, 0}, {0, workingScale.y, 0}, {0, 0, workingScale.z}, {}};

    const Vec3& forward = m_camera.zAxis;
    m_frustum[kNearPlane] = Plane::Through(EyePosition() + forward * m_near, -forward);
    m_frustum[kFarPlane] = Plane::Through(EyePosition() + forward * m_far, forward);
}

void VRenderView::SetSidePlanes(Frustum& frustum, float tanX, float tanY) const
{
    const auto side = [this](const Vec3& normal) {
        return Plane::Through(EyePosition(), m_camera.TransformVector(normal).Normalized());
    };
    // These four planes pass through the eye. With tanX 1 the point (-2, 0, 1) gives 2 - 1 = 1
    // before normalizing, outside the left plane, while (0, 0, 1) gives -1, inside.
    frustum[kLeftPlane] = side({-1, 0, -tanX});
    frustum[kRightPlane] = side({1, 0, -tanX});
    frustum[kTopPlane] = side({0, 1, -tanY});
    frustum[kBottomPlane] = side({0, -1, -tanY});
}

Vec3 VRenderView::Unproject(float screenX, float screenY, float depth) const
{
    const Vec2 half{m_width * 0.5f, m_height * 0.5f};
    const float distance = m_near + (m_far - m_near) * depth;
    const float unitsPerPixel = std::tan(m_fieldOfView * 0.5f) * distance / half.x;
    return m_camera.TransformVector(
        {(screenX - half.x) * unitsPerPixel, -(screenY - half.y) * unitsPerPixel, distance});
}

// Visibility

bool VRenderView::IsSphereVisible(const BoundingSphere& sphere) const
{
    // Rejects a sphere only when it lies wholly beyond a single plane, so one near a corner of the
    // frustum may pass although it is outside.
    return std::none_of(m_frustum.begin(), m_frustum.end(),
                        [&](const Plane& plane) { return PlaneDistance(plane, sphere.center) > sphere.radius; });
}

bool VRenderView::IsSphereWhollyInside(const BoundingSphere& sphere) const
{
    return IsOnEveryInside(m_insetFrustum,
                           [&](const Plane& plane) { return PlaneDistance(plane, sphere.center) + sphere.radius; });
}

bool VRenderView::IsBoxInside(const BoundingBox& box) const
{
    return IsOnEveryInside(m_frustum, [&](const Plane& plane) {
        Vec3 outermost;
        // Picks the corner farthest along the normal; if it is inside this plane, so are the other
        // seven.
        for (int axis = 0; axis < 3; ++axis)
            outermost[axis] = plane.normal[axis] > 0 ? box.max[axis] : box.min[axis];
        return PlaneDistance(plane, outermost);
    });
}

// The buffered path

void VRenderView::CommitView(float shiftX, float shiftY)
{
    m_state.changes = 0;
    if (m_viewDirty) {
        m_viewDirty = false;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column)
                m_state.view[row][column] = m_viewMatrix[row][column];
        }
        m_state.changes |= VViewState::kViewChanged;
    }

    // The software path puts the line of sight at the screen centre; here it moves the picture as a shift does.
    const Vec2 half{m_width * 0.5f, m_height * 0.5f};
    const Vec2 shift = Vec2{shiftX, shiftY} + m_centre - half;
    auto& projection = m_state.projection;
    const bool rebuild = m_projectionDirty || IsNearZero(projection[0][0]);
    if (!rebuild && m_shift == shift)
        return;
    if (rebuild) {
        m_projectionDirty = false;
        projection[0][0] = m_tileCount / std::tan(m_fieldOfView * 0.5f);
        projection[1][1] = projection[0][0] * m_width / m_height;
        // Gives the same depth as the software path: scale - bias / z, where bias / z is that
        // path's rhw.
        projection[2][2] = m_depthScale;
        projection[3][2] = -m_depthBias;
    }
    m_shift = shift;
    // The later division by z turns this row into a plain offset. For tile 0 of 2 x 2 the x term
    // is -(-0.5 + 0) / 0.5 = 1 and the y term -1, so with the doubled scale the top left quarter,
    // x from -1 to 0 and y from 0 to 1, fills -1 to 1 both ways.
    projection[2][0] = shift.x / half.x - (m_tile.x + m_tile.Right()) / m_tile.width;
    projection[2][1] = (m_tile.y + m_tile.Bottom()) / m_tile.height - shift.y / half.y;
    m_state.changes |= VViewState::kProjectionChanged;
}

void VRenderView::ApplyStateBlock(VDrawState draw)
{
    if (!m_device)
        return;
    draw.flags = AllowedFlags(draw.flags);
    // ORed in, so bits that the caller already set in this field would mix with the kind.
    draw.bufferFlags |= (GetTargetKind() << BufferFlag::kTargetKindShift) & BufferFlag::kTargetKindMask;
    m_device->DrawBuffers(m_state, draw);
}
