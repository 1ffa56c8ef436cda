/*
 * Aims a camera at a model's bounding sphere and directs the device into a texture that the view
 * owns. AimAt tells whether a new picture is needed; the drawing then goes between CreateTarget
 * and RestoreTarget. The texture takes the viewport's size when first made and is kept until
 * ReleaseTarget.
 */
#include "engine/core/render/texture_view.h"

#include "engine/core/devices/texture_flags.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/resources/resource_manager.h"

namespace {

constexpr float kAimTolerance = kPi / 180 * 10;
constexpr float kSmallestSide = 16;
constexpr float kLargestSide = 4096;

} // namespace

VTextureView::VTextureView()
{
    m_dropsFog = true;
}

VTextureView::VTextureView(const BoundingSphere* subject) : VTextureView()
{
    m_subject = subject;
    // Doubles until the side exceeds the radius or reaches the limit: a radius of 50 gives 64, one
    // of 16 gives 32, and one of 5000 gives 4096.
    float side = kSmallestSide;
    while (side <= subject->radius && side < kLargestSide)
        side *= 2;
    SetViewportSize(side, side);
}

VTextureView::~VTextureView()
{
    ReleaseTarget();
}

bool VTextureView::AimAt(const Matrix43& viewer)
{
    const Vec3 up{0, 1, 0};
    const Vec3 forward = Vec3::Cross(viewer.xAxis, up);
    if (!m_subject || (m_texture && std::abs(Vec3::Dot(forward, CameraMatrix().zAxis)) > std::cos(kAimTolerance)))
        return false;

    // At this distance the radius just spans half the field of view; for 90 degrees it equals the
    // radius.
    const float distance = m_subject->radius / std::tan(StandardFieldOfView() * 0.5f);
    SetViewMatrix({viewer.xAxis, up, forward, m_subject->center - forward * distance});
    UpdateProjection();
    return true;
}

void VTextureView::CreateTarget(bool asSecondTexture)
{
    if (!m_texture && RefreshDevice()) {
        const VDib blank(static_cast<int>(Width()), static_cast<int>(Height()), 24);
        const uint32_t flags = TextureFlag::kRenderTarget | (asSecondTexture ? TextureFlag::kSecondStage : 0);
        m_texture = Owner()->CreateTexture({}, blank, flags);
    }
    if (m_texture)
        Device()->SetRenderTarget(m_texture);
}

void VTextureView::RestoreTarget()
{
    if (Device())
        Device()->SetRenderTarget(0);
}

void VTextureView::ReleaseTarget()
{
    if (m_texture)
        Owner()->ReleaseTexture(m_texture);
    m_texture = 0;
}
