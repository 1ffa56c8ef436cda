/*
 * Turns the wind into the spin and heading of an on-screen arrow and draws that arrow with a
 * camera of its own. Update samples the wind and advances the angles; Render only reads them, so
 * it shows the state of the last Update. Render borrows the scene's view and hands it back with
 * the scene camera and the former field of view.
 */
#include "round/course/wind_indicator.h"

#include "app/options/option_values.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/math/geometry.h"
#include "engine/core/render/render_view.h"
#include "engine/model/model.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"
#include "round/sim/wind.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 2 * kPi;

} // namespace

// Starting from the wind's present mode keeps the first Update from seeing a change of mode.
CWindIndicator::CWindIndicator(const CWind& wind, const CBallState& ball, const AppServices& services)
    : m_wind(wind), m_ball(ball), m_services(services), m_absoluteWinds(wind.AbsoluteWinds())
{
}

void CWindIndicator::Reset()
{
    spin = 0;
    yaw = 0;
}

void CWindIndicator::Update(float dt, const Vec3& cameraPosition, const Vec3& lookAxis)
{
    if (m_wind.AbsoluteWinds() != m_absoluteWinds) {
        m_absoluteWinds = m_wind.AbsoluteWinds();
        Reset();
    }
    if (m_wind.HasCannon()) {
        if (CWaveSoundTable* sounds = m_services.sounds) {
            const float distance = (m_wind.CannonTransform().translation - cameraPosition).Length();
            // The volume falls in a straight line from 1 at the cannon to 0 at kCueReach: half
            // that distance gives 0.5.
            const float volume = std::max(1 - distance / kCueReach, 0.0f);
            for (const char* cue : {"레이져발사"_ko, "에너지집약"_ko}) {
                if (sounds->IsPlaying(cue))
                    sounds->SetSoundVolume(cue, volume);
            }
        }
    }

    // With a replay index of 0 or more the wind is sampled at the ball, otherwise at the camera.
    referenceWind = m_wind.GetWindAt(m_ball.replayIndex >= 0 ? m_ball.position : cameraPosition);
    const float length = referenceWind.Length();
    // A wind too weak to show leaves both angles where they were, so the arrow resumes from there.
    if (length < kShownLength)
        return;
    // The spin quickens with the wind: length 1 adds 0.15 pi radians a second, length 3 five times
    // that.
    spin += (2 * length - 1) * kPi * dt * 0.15f;
    if (spin > kTwoPi)
        spin -= kTwoPi;
    // What still separates the arrow from the wind's angle to the look axis. Differences within
    // kRestAngle are left alone; larger ones close at no more than half a turn a second, 18
    // degrees for a dt of 0.1. A negative dt would reverse the clamp's bounds.
    const float turn = WrapAngle(VSignedAngle2D(referenceWind, lookAxis) - yaw);
    if (std::fabs(turn) > kRestAngle)
        yaw = WrapAngle(yaw + std::clamp(turn, -kPi * dt, kPi * dt));
}

void CWindIndicator::Render(VModel* model, float x, float y, VRenderView& view, bool overheadView) const
{
    if (!model || !IsShown())
        return;
    const float fieldOfView = view.StandardFieldOfView();
    // The angle follows the view's shape: 4 to 3 gives 90 degrees, 16 to 9 gives 67.5.
    view.SetFieldOfView(view.Height() / view.Width() * Radians(90) * 4 / 3);
    Matrix43 camera = Matrix43::Rotation(Axis::X, Radians(overheadView ? -90.0f : -30.0f));
    // The camera backs off along its own z axis in proportion to the view's width, 212.5 units for
    // a width of 800.
    camera.translation = camera.zAxis * (view.Width() * -0.265625f);
    view.SetViewMatrix(camera);
    view.UpdateProjection();
    // The arrow is moved to its screen point unless the vertices are processed in software.
    const COptions* options = m_services.options;
    const bool shifted = !options || options->GetAppliedTnlMode() != kTnlSoftware;
    model->PlaceOnScreen(shifted ? &view : nullptr, x, y);

    // Level, the arrow spins about its length and turns to the wind; a wind with a rise or a fall points it up or down.
    Matrix43 world = Matrix43::Rotation(Axis::Z, spin);
    // The tilt is all or nothing: any vertical part past the threshold turns the arrow a full 90
    // degrees, however strong the level part is.
    if (std::fabs(referenceWind.y) >= 0.00001f)
        world = world * Matrix43::Rotation(Axis::X, Radians(referenceWind.y > 0 ? 90.0f : -90.0f));
    world = world * Matrix43::Rotation(Axis::Y, yaw);
    model->SetWorldMatrix(nullptr, world);
    model->UpdateTransforms(&view, 1.0f);
    model->ApplyLight(light);
    model->RenderFrames(view, false);
    view.SetDeviceState(); // what the device defers is drawn from this camera
    // Clears the screen placement, so that it does not carry over to the model's next drawing.
    model->PlaceOnScreen(nullptr);

    view.SetViewMatrix(SceneCamera());
    view.SetFieldOfView(fieldOfView);
    view.UpdateProjection();
}
