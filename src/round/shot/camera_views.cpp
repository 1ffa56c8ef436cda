// The views that the player steers before a shot: raised behind the ball, walked along the aim line, flown over the
// hole, glided to the landing spot, and the hole's fixed cameras.
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/render/render_view.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/shot/camera.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"
#include "task/messages/actor_messages.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves the player's camera between its views and keeps height, level and round state in step.
// Lift and Walk act on the raised, walked and overhead views, StepSpotView runs the glide to the
// landing spot that SetupSpotView prepares, and StepCourseCameras picks a fixed camera and steers
// it through Pan and Tilt. They share `view`, where level is a height above heightBase in units of
// kLevelBand and floorLevel is its lower end. Leaving the aim frame's origin changes RS_AIM to
// RS_LOOK_AROUND, and returning to it changes it back.
constexpr std::string_view kSpotCue = "camera_move_to_spot";

} // namespace

void CCamera::Lift(float d)
{
    Matrix43& camera = SceneCamera();
    const Vec3 forward = AimForward();
    if (State() == RS_TOP_VIEW) {
        const Vec3& p = camera.translation;
        const float ground = m_world->GetGroundHeight(p.x, p.y, p.z, true).y + kOverheadFloor;
        const float above = p.y - ground;
        // Slows down near the ground: at half the band the speed is halved, and it never drops
        // below a fifth.
        if (above < kOverheadSlowBand)
            d *= std::max(above / kOverheadSlowBand, 0.2f);
        camera.translation.y = std::clamp(p.y + d * kWalkSpeed, ground, view.heightBase + kOverheadCeiling);
        return;
    }

    // Only a move upward leaves the aim; pressing down there changes no state.
    if (State() == RS_AIM && d > 0) {
        SetRoundState(RS_LOOK_AROUND);
        SaveViewByte(0x80);
    }
    // The upper limit keeps floorLevel + raise at 1 or less.
    view.raise = std::clamp(view.raise + d * view.liftRamp, 0.0f, 1.0f - view.floorLevel);
    Vec3 position = camera.translation;
    if (!view.movedAway) {
        const bool green = m_world->Ball().lie == kLieGreen;
        // Squaring makes the rise start gently off the green: a raise of 0.5 adds 0.25 to the
        // level, but 0.5 on the green.
        view.level = view.floorLevel + (green ? view.raise : view.raise * view.raise);
        const Vec3 origin = Round().aimFrame.translation;
        // Rising also pulls the camera back. With floorLevel 0.2 and raise 0.5 it stands 0.4 of
        // kLevelBand behind the origin. Measuring from the origin, not the current position, keeps
        // errors from adding up, and lowering retraces the way.
        const float back = (1.0f - view.floorLevel) * view.raise * kLevelBand;
        position.x = origin.x - forward.x * back;
        position.z = origin.z - forward.z * back;
    } else {
        // After walking there is no origin to pull back from, so the camera goes straight up and
        // down.
        view.level = view.floorLevel + view.raise;
    }
    position.y = view.level * kLevelBand + view.heightBase;
    position = m_world->GetGroundInfo(position);
    Vec3 target = position + forward;
    target.y += std::tan(ViewPitch());
    LookAt(position, target);

    // The exact comparison can hold because the clamp brings raise to exactly 0, which makes level
    // equal floorLevel.
    if (!view.movedAway && view.level == view.originLevel) {
        SetRoundState(RS_AIM);
        if (m_in->localTurn)
            SaveViewByte(0xFF);
    }
}

void CCamera::Walk(float d)
{
    Matrix43& camera = SceneCamera();
    const Vec3 forward = AimForward();
    const Vec3 old = camera.translation;
    if (State() == RS_TOP_VIEW) {
        const float below = m_world->GetGroundHeight(old.x, old.y, old.z, true).y;
        // Speed grows with height: 50 units above the ground gives 0.5, and from 100 on it is 1.
        const float speed = std::clamp((old.y - below) * 0.01f, 0.1f, 1.0f);
        camera.translation = m_world->GetGroundInfo(old + forward * (speed * view.moveRamp * d * kWalkSpeed));
        return;
    }

    Vec3 next = m_world->GetGroundInfo(old + forward * (d * view.moveRamp * kWalkSpeed));
    const float floor = std::max(m_world->GetGroundHeight(next.x, next.y, next.z, true).y, view.heightBase) +
                        m_world->Facts().cameraClearance;
    // The upper bound is at least `floor`, because std::clamp needs its bounds in order even where
    // the ground rises above heightTop.
    next.y = std::clamp(next.y, floor, std::max(floor, view.heightTop));
    const Vec3 eye = view.eye + (next - old);
    // The reverse of Lift's height formula, so a later Lift continues from the height that walking
    // reached.
    view.level = (eye.y - view.heightBase) / kLevelBand;
    view.raise = view.level - view.floorLevel;
    Vec3 target = eye + forward;
    target.y += std::tan(ViewPitch());
    LookAt(eye, target);
    // From now on Lift no longer pulls the camera back from the aim origin.
    view.movedAway = true;
    view.floorLevel = LevelOf(floor);

    const Vec3 origin = Round().aimFrame.translation;
    // The two products differ in sign when the step passes the plane through the aim origin: -2
    // before and 3 after give -6. Near the origin's height, such a step snaps back to the aim.
    const bool crossed = Vec3::Dot(old - origin, forward) * Vec3::Dot(next - origin, forward) < 0;
    if (State() == RS_LOOK_AROUND && crossed && std::fabs(next.y - origin.y) < kSnapBackHeight) {
        view.eye = origin;
        view.lookAt = origin + forward;
        view.lookAt.y += std::tan(Round().aimPitch);
        view.raise = 0;
        view.level = view.floorLevel;
        camera.translation = origin;
        if (m_in->localTurn)
            SaveViewByte(0xFF);
        SetRoundState(RS_AIM);
        view.inputDelay = kSnapBackDelay;
    } else if (State() == RS_AIM) {
        // The state changes after the step, so the first step out of the aim cannot snap back.
        SaveViewByte(0x80);
        SetRoundState(RS_LOOK_AROUND);
    }
}

void CCamera::StepSpotView(float seconds)
{
    const AimInput& in = *m_in;
    // An unfinished automatic turn blocks the spot view, as the landing spot depends on the aim
    // direction.
    if (Round().phase < 1 || in.quitMenuOpen || in.itemWindowOpen || !in.localTurn ||
        std::fabs(view.autoTurnLeft) >= kAngleEpsilon)
        return;

    if (in.spotKeyPressed) {
        const uint32_t state = State();
        // The spot lies at the selected club's distance along the aim, converted from yards to
        // units.
        const Vec3 landing =
            m_world->Ball().position + AimForward() * (m_clubs->GetClubDistance() * CClubSet::kUnitsPerYard);
        if (state == RS_SPOT_VIEW) {
            // The same key leaves the spot view again.
            TellRule(RS_AIM);
        } else if (m_world->FindGround(landing) != -1) {
            // From views at the ball the camera glides; from overhead or a fixed camera it jumps.
            if (state == RS_AIM || state == RS_LOOK_AROUND) {
                TellRule(RS_SPOT_VIEW);
                SetupSpotView(false);
                m_output->PlayCue(kSpotCue);
            } else if ((state == RS_TOP_VIEW && !Round().ballMoveMode) || state == RS_PRESET_VIEW) {
                TellRule(RS_SPOT_VIEW);
                SetupSpotView(true);
                m_output->PlayCue(kSpotCue);
            }
        }
    }

    // Reads the state anew, since the key handling above may have changed it.
    if (State() != RS_SPOT_VIEW)
        return;
    // A club change moves the landing spot, so the camera is set there at once, which also ends a
    // running glide.
    if (m_clubs->changeFlags & 1)
        SetupSpotView(true);
    if (!view.spotGliding)
        return;
    view.spotTime += seconds;
    if (view.spotTime > kSpotGlideSeconds) {
        // Capping the time makes the last step end exactly on spotEye instead of beyond it.
        view.spotTime = kSpotGlideSeconds;
        view.spotGliding = false;
    }
    view.pitchNow = view.spotFromPitch + (view.spotPitch - view.spotFromPitch) * view.spotTime / kSpotGlideSeconds;
    Vec3 eye = view.spotFrom + view.spotStep * view.spotTime;
    // The straight line of the glide may cut through a hill, so the eye is kept above the ground
    // by the clearance.
    eye.y = std::max(eye.y, m_world->GetGroundHeight(eye.x, eye.y, eye.z, true).y + m_world->Facts().cameraClearance);
    Vec3 target = eye + AimForward();
    target.y += std::tan(view.pitchNow);
    LookAt(eye, target);
}

void CCamera::SetupSpotView(bool atOnce)
{
    view.spotGliding = !atOnce;
    const Vec3 forward = AimForward();
    const Vec3 landing = m_world->Ball().position + forward * (m_clubs->GetClubDistance() * CClubSet::kUnitsPerYard);
    int triangle = -1;
    const Vec3 ground = m_world->GetGroundHeight(landing.x, landing.y, landing.z, true, &triangle);
    // With no ground at the landing spot there is nothing to look at, so an immediate setup
    // returns to the aim.
    if (triangle < 0) {
        if (atOnce)
            TellRule(RS_AIM);
        return;
    }
    view.spotEye = ground + Round().aimFrame.yAxis * kSpotHeight - forward * kSpotBehind;
    view.spotPitch = kSpotPitch;
    if (atOnce) {
        Vec3 target = view.spotEye + forward;
        target.y += std::tan(kSpotPitch);
        LookAt(view.spotEye, target);
        return;
    }
    const Matrix43& camera = SceneCamera();
    view.spotFrom = camera.translation;
    // Recovers the current pitch from the view axis; the clamp keeps rounding from leaving asin's
    // range.
    view.spotFromPitch = std::asin(std::clamp(camera.zAxis.y, -1.0f, 1.0f));
    // A velocity per second, which StepSpotView multiplies by the elapsed time.
    view.spotStep = (view.spotEye - view.spotFrom) * (1.0f / kSpotGlideSeconds);
    view.spotTime = 0;
    view.spotGliding = true;
}

void CCamera::StepCourseCameras(float seconds)
{
    const AimInput& in = *m_in;
    if (in.quitMenuOpen || in.itemWindowOpen || in.watching || Round().ballMoveMode)
        return;

    if (in.presetKey >= 3 && in.presetKey <= 9) {
        const HoleLayout* layout = m_world->Layout();
        // The key's number is part of the placement's name: key 3 looks up 카메라3. A hole without
        // that camera keeps the current view.
        const HolePlacement* placement =
            layout ? layout->FindPlacement(FormatText("카메라%d"_ko, in.presetKey)) : nullptr;
        if (!placement)
            return;
        // Pan and tilt limits count from the new camera's own direction, so old offsets must not
        // carry over.
        view.panOffset = view.tiltOffset = 0;
        SceneCamera() = VAimMatrix(placement->eye, placement->target);
        view.eye = placement->eye;
        // Uses the z axis of the frame set two lines above, so the order matters.
        view.lookAt = placement->eye + SceneCamera().zAxis * kCourseCameraLook;
        if (m_view)
            m_view->SetFieldOfView(placement->fieldOfView * kPi / 180);
        SetRoundState(RS_PRESET_VIEW);
        return;
    }
    if (State() != RS_PRESET_VIEW)
        return;

    const bool plain = !in.control && !in.shift;
    const auto area = [&](int n) { return in.area == n && in.primary != kButtonUp; };
    view.turnDir = 0;
    if (area(kAreaRingLeft)) {
        view.turnDir = 1;
        Pan(seconds);
    }
    if (area(kAreaRingRight)) {
        view.turnDir = -1;
        Pan(-seconds);
    }
    // The arrow keys turn the aim itself, while the ring only pans the camera.
    if (in.left && plain)
        SetAim(kTurnRate * seconds);
    if (in.right && plain)
        SetAim(-kTurnRate * seconds);
    // Stepped after Pan has used the ramp, so a change in speed shows on the next frame.
    StepRamp(view.turnDir, view.lastTurnDir, view.turnRamp, seconds);
    view.moveDir = 0;
    // Resting the pointer on an edge is enough to tilt; the ring needs the button held.
    if (in.area == kAreaTopEdge || area(kAreaRingUp)) {
        view.moveDir = 1;
        Tilt(seconds);
    }
    if (in.area == kAreaBottomEdge || area(kAreaRingDown)) {
        view.moveDir = -1;
        Tilt(-seconds);
    }
    StepRamp(view.moveDir, view.lastMoveDir, view.moveRamp, seconds);
}

void CCamera::Pan(float d)
{
    const float s = d * view.turnRamp * kCourseCameraSpeed;
    view.panOffset -= s;
    if (view.panOffset > kPanLimit || view.panOffset < -kPanLimit) {
        // A step that would pass the limit is dropped whole: the offset is set to the limit and
        // the view does not move.
        view.panOffset = std::clamp(view.panOffset, -kPanLimit, kPanLimit);
        return;
    }
    LookAt(view.eye, view.lookAt - SceneCamera().xAxis * s);
}

void CCamera::Tilt(float d)
{
    const float s = d * view.moveRamp * kCourseCameraSpeed;
    // Works like Pan along the camera's y axis, but here the offset grows with a positive d.
    view.tiltOffset += s;
    if (view.tiltOffset > kTiltLimit || view.tiltOffset < -kTiltLimit) {
        view.tiltOffset = std::clamp(view.tiltOffset, -kTiltLimit, kTiltLimit);
        return;
    }
    LookAt(view.eye, view.lookAt + SceneCamera().yAxis * s);
}
