/*
 * Lends a render view a 90-degree lens for one scope: the constructor saves the view's own
 * settings before applying the new ones, and the destructor restores them.
 */
#include "avatar/view/lens.h"

#include "app/app_state.h"
#include "engine/core/render/render_view.h"

namespace {

constexpr float kFieldOfView = Radians(90);
/// The shape of screen for which a view takes its field of view as it is given.
constexpr float kStandardAspect = 4.0f / 3.0f;

} // namespace

float PixelsPerUnit(float distance)
{
    // Half the screen's width spans the tangent of half the angle, here 1: at distance 10, a
    // screen 800 wide gives 400 / 1 / 10 = 40 pixels.
    return GetAppState().GetScreenWidth() / 2 / std::tan(kFieldOfView / 2) / distance;
}

ScopedLens::ScopedLens(VRenderView& view, const Matrix43& camera, DepthRange depths)
    : m_view(view),
      m_saved{view.PendingCameraMatrix(), view.StandardFieldOfView(), {view.NearDistance(), view.FarDistance()}}
{
    // Counters the view's scaling by its shape: 90 degrees stay 90 for an 800 by 600 view and
    // become 67.5 for one of 1600 by 900.
    Apply({camera, kFieldOfView * kStandardAspect * view.Height() / view.Width(), depths});
}

ScopedLens::~ScopedLens()
{
    m_view.SetDeviceState();
    Apply(m_saved);
}

void ScopedLens::Apply(const Settings& settings)
{
    m_view.SetViewMatrix(settings.camera);
    m_view.SetFieldOfView(settings.fieldOfView);
    m_view.SetNearFar(settings.depths.nearest, settings.depths.farthest, true);
    m_view.UpdateProjection();
}
