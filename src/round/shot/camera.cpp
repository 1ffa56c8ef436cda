/*
 * Keeps the round's aim: a yaw in the round document, the aim frame rebuilt from it, and the scene
 * camera. Update takes one input snapshot and passes it to Step, which toggles the ring, follows
 * or sends the aim online, advances the views and then applies a running click turn or the keys.
 * Turn swings the camera and calls SetAim, which rebuilds the frame and tells the other aiming
 * aids. SetAim reads the input through m_in, so it may run only inside Step or OnMessage, which
 * set that pointer.
 */
#include "round/shot/camera.h"

#include "app/app_state.h"
#include "engine/core/common/aim_matrix.h"
#include "round/data/caddie_messages.h"
#include "round/data/camera_messages.h"
#include "round/data/grid_messages.h"
#include "round/data/guide_line_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/screen_messages.h"
#include "round/data/spot_messages.h"
#include "round/shot/render_toggle.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/task.h"

#include <algorithm>
#include <cmath>
#include <utility>

REGISTER_ACTOR(CCamera);

namespace {

// The round states in which the aim control rests.
constexpr uint32_t kSuspendedIn = 0x2 | 0x80 | 0x400 | 0x800 | 0x4000 | 0x80000;

} // namespace

CCamera::CCamera()
{
    SetFlags(kSuspendedIn);
}

CCamera::~CCamera() = default;

// Once a world is bound here, BindRound leaves all three pointers alone. A null output falls back
// to the app's own.
void CCamera::Bind(CCourseCollision& world, CClubSet& clubs, VRenderView* view, IAimOutput* output)
{
    m_world = &world;
    m_clubs = &clubs;
    m_view = view;
    m_output = output ? output : &m_appOutput;
}

void CCamera::OnInit()
{
    TakeRoundOf(GetDocument());
}

void CCamera::OnStart(CTask&)
{
    // What aims, moves or glides starts again; the hole's heights and the views' places stay.
    AimViewState& v = view;
    v.turnRamp = v.liftRamp = v.moveRamp = 0;
    v.level = v.raise = 0;
    v.movedAway = false;
    v.inputDelay = 0;
    v.ringMode = false;
    v.sendTimer = 0;
    v.aimDirty = false;
    v.enabled = false;
    v.autoTurnLeft = v.autoTurnTotal = 0;
    v.spotTime = 0;
    v.spotGliding = false;
    v.shownAim = v.targetAim = 0;
}

void CCamera::BindRound()
{
    if (m_world)
        return;
    m_world = &World().collision;
    m_clubs = &World().clubs;
    m_view = GetAppState().mainView;
}

void CCamera::Update(float seconds)
{
    Step(seconds, m_source());
}

uint32_t CCamera::State() const
{
    return Round().stateBits;
}

void CCamera::SetRoundState(uint32_t state)
{
    Round().stateBits = state;
}

Vec3 CCamera::AimForward() const
{
    return Round().aimFrame.zAxis;
}

float CCamera::LevelOf(float height) const
{
    // Not clamped: with a base of 100 and a top of 292, a height of 196 gives 0.5 and 340 gives
    // 1.25. Base and top must differ, which PM_CAMERA_HOLE_LOADED ensures by setting them
    // kLevelBand apart.
    return (height - view.heightBase) / (view.heightTop - view.heightBase);
}

float CCamera::ViewPitch() const
{
    // Raising the view tips it down: a raise of 1 lowers the pitch by atan(0.65), about 33
    // degrees. The cap at 0 keeps the view from pointing above the horizon.
    return std::min(Round().aimPitch - std::atan(0.65f * view.raise), 0.0f);
}

void CCamera::LookAt(const Vec3& eye, const Vec3& target)
{
    view.eye = eye;
    view.lookAt = target;
    SceneCamera() = VLookAtMatrix(eye, target);
}

void CCamera::TellRule(uint32_t state)
{
    m_output->Tell(kGolfRuleActor, MakeMessage<PM_SET_STATE>(static_cast<RoundState>(state)));
}

void CCamera::SaveViewByte(uint8_t value)
{
    Round().viewByte = value;
    m_output->SaveChatState();
}

void CCamera::TellAimChanged(float delta)
{
    const float* d = &delta;
    m_output->Tell(kPlayerActor, MakeMessage<PM_PLAYER_SIDESTEP>(d));
    m_output->Tell(kSpotActor, MakeMessage<PM_SPOT_AIM_TURNED>(d));
    m_output->Tell(kScreenActor, MakeMessage<SM_AIM_TURNED>(d));
    m_output->Tell(kGridActor, MakeMessage<PM_GRID_AIM_TURNED>(d));
    m_output->Tell(kCaddieActor, MakeMessage<CM_CAMERA_TURNED>(d));
    m_output->Tell(kGuideLineActor, MakeMessage<PM_GUIDE_AIM_CHANGED>());
}

void CCamera::OnMessage(const ActorMessage& message)
{
    if (!FindRound())
        return;
    BindRound();
    const AimInput input = m_source();
    // A message may come while a step runs, which goes on with its own input afterwards.
    const AimInput* const outer = std::exchange(m_in, &input);
    switch (message.code) {
    case PM_CAMERA_SETUP_AIM_VIEW: SetupAimView(); break;
    case PM_CAMERA_HOLE_LOADED:
        view.heightBase = m_world->FloorLevel();
        view.heightTop = view.heightBase + kLevelBand;
        break;
    case PM_CAMERA_BACK_TO_AIM: view.movedAway = false; break;
    case PM_CAMERA_ENABLE: view.enabled = true; break;
    case PM_CAMERA_DISABLE: view.enabled = false; break;
    case PM_CAMERA_HALF_LEVEL:
        view.raise = 0;
        view.level = 0.5f;
        break;
    case PM_CAMERA_REMOTE_AIM:
        // A peer's aim that is not a number would stop the shown aim for good.
        if (const float* aim = Unpack<PM_CAMERA_REMOTE_AIM>(message).aim; aim && std::isfinite(*aim))
            view.targetAim = WrapAngle(*aim);
        break;
    // Replaces the yaw alone; the aim frame follows at the next SetAim. On a client that watches
    // another player, shown and target aim are set together, so FollowRemote has no gap left to
    // glide over.
    case PM_SET_AIM:
        if (const float* aim = message.p1.AsPointer<const float>()) {
            view.sendTimer = 0;
            Round().aimYaw = WrapAngle(*aim);
            if (input.onlineLinkUp && !input.localTurn)
                view.shownAim = view.targetAim = Round().aimYaw;
        }
        break;
    default: IActor::OnMessage(message); break;
    }
    // Back to the interrupted step's input, or to null when no step was running.
    m_in = outer;
}

void CCamera::SetupAimView()
{
    const Vec3 origin = Round().aimFrame.translation;
    Vec3 target = origin + AimForward();
    // The forward axis is a unit vector in the ground plane, so adding tan(pitch) to the height
    // gives the line of sight that slope: -0.1 radians lowers the target by about 0.1.
    target.y += std::tan(Round().aimPitch);
    view.eye = origin;
    view.lookAt = target;
    view.raise = 0;
    view.floorLevel = view.level = view.originLevel = LevelOf(origin.y);
}

void CCamera::Step(float seconds, const AimInput& input)
{
    if (!FindRound())
        return;
    BindRound();
    if (!view.enabled || IsSwingDrawing(FindRound()) || input.slotHeld)
        return;
    m_in = &input;

    if (input.thirdPressed && !input.itemWindowOpen) {
        view.ringMode = !view.ringMode;
        m_output->SetRing(view.ringMode);
        if (view.ringMode)
            m_output->Tell(kScreenActor, MakeMessage<SM_RING_ON>());
    }
    if (input.area == kAreaRingCentre && input.pressedArea == kAreaRingCentre && input.primary == kButtonReleased)
        TellRule(RS_AIM);

    if (input.onlineSession) {
        if (!input.localTurn)
            FollowRemote(seconds);
        else
            StepAimPacket(seconds);
    }

    StepSpotView(seconds);
    StepCourseCameras(seconds);
    if (State() != RS_PRESET_VIEW) {
        // The frame that uses up the delay still ignores the input: 0.25 s at 0.1 s a frame runs
        // through 0.15, 0.05 and -0.05, and the fourth frame is the first that can turn.
        if (view.inputDelay > 0) {
            view.inputDelay -= seconds;
        } else {
            if (std::fabs(view.autoTurnLeft) >= kAngleEpsilon)
                AutoTurnStep(seconds);
            else
                ReadKeys(seconds);
            UpdateRamps(seconds);
        }
    }
    m_in = nullptr;
}

void CCamera::FollowRemote(float seconds)
{
    // At most 30 degrees a second, so 3 degrees in a 0.1 s frame. Wrapping the difference takes
    // the short way round: from 170 to -170 degrees it is 20, not -340.
    const float limit = kFollowRate * seconds;
    const float step = std::clamp(WrapAngle(view.targetAim - view.shownAim), -limit, limit);
    if (std::fabs(step) < kAngleEpsilon)
        return;
    TellAimChanged(step);
    view.shownAim = WrapAngle(view.shownAim + step);
}

void CCamera::StepAimPacket(float seconds)
{
    view.sendTimer += seconds;
    if (view.sendTimer <= kAimPacketSeconds)
        return;
    // Subtracting the slot instead of zeroing the timer carries the rest over: 2.3 s leaves 0.3.
    // The timer also runs with no change pending.
    view.sendTimer -= kAimPacketSeconds;
    if (view.aimDirty) {
        view.aimDirty = false;
        m_output->SendAim(Round().aimYaw);
    }
}

void CCamera::SetAim(float delta)
{
    RoundDocument& round = Round();
    round.aimYaw = WrapAngle(round.aimYaw + delta);
    // For another player's turn the offset turns the frame only; the stored yaw stays without it.
    // At a = 0 forward is +z and at 90 degrees it is -x, so an origin distance of 10 then puts the
    // origin at ball x + 10.
    const float a = round.aimYaw + (m_in->otherPlayersTurn ? round.aimOffset : 0.0f);
    const float c = std::cos(a), s = std::sin(a);
    round.aimFrame.xAxis = {c, 0, s};
    round.aimFrame.yAxis = {0, 1, 0};
    round.aimFrame.zAxis = {-s, 0, c};
    const Vec3 forward = round.aimFrame.zAxis;
    const Vec3 origin{round.ballPosition.x - forward.x * round.originDistance,
                      round.ballPosition.y + round.originHeight,
                      round.ballPosition.z - forward.z * round.originDistance};
    round.aimFrame.translation = m_world->GetGroundInfo(origin);
    view.originLevel = LevelOf(round.aimFrame.translation.y);
    if (m_in->localTurn) {
        view.aimDirty = true;
        TellAimChanged(delta);
    }
}

void CCamera::Turn(float x)
{
    float angle = x * view.turnRamp;
    if (std::fabs(view.autoTurnLeft) >= kAngleEpsilon) {
        // Takes a full step only if more than a negligible turn is left after it; otherwise the
        // step becomes the exact rest and the turn ends. With 0.05 left and steps of 0.02 the
        // camera turns 0.02, 0.02 and 0.01.
        if (std::fabs(view.autoTurnLeft) >= std::fabs(angle) && std::fabs(view.autoTurnLeft - angle) >= kAngleEpsilon) {
            view.autoTurnLeft -= angle;
        } else {
            angle = view.autoTurnLeft;
            view.autoTurnLeft = view.autoTurnTotal = 0;
        }
    }

    Matrix43& camera = SceneCamera();
    const Vec3 ball = Round().ballPosition;
    Vec3 position = ball + TurnAboutVertical(camera.translation - ball, angle);
    const bool aiming = State() == RS_AIM;
    const bool overhead = State() == RS_TOP_VIEW;
    if (!aiming) {
        const float height = position.y;
        position = m_world->GetGroundInfo(position);
        if (overhead)
            position.y = height;
    }
    camera.xAxis = TurnAboutVertical(camera.xAxis, angle);
    camera.yAxis = TurnAboutVertical(camera.yAxis, angle);
    camera.zAxis = TurnAboutVertical(camera.zAxis, angle);

    // Must precede the placing below, which reads the aim frame's translation that this call
    // rebuilds.
    SetAim(angle);
    // Standing at the aim origin, the view goes where the turned aim puts it.
    camera.translation = aiming ? Round().aimFrame.translation : position;
    view.eye = camera.translation;
    view.lookAt = camera.translation + camera.zAxis;

    if (State() == RS_SPOT_VIEW && !view.spotGliding)
        SetupSpotView(true);
}
