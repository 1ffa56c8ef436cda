/*
 * Drives the camera during a shot's replay as a machine of numbered modes. StartShotView or
 * NextView picks a mode, SetModeCallback runs its start function and stores its update rule, and
 * ChooseFollowUpMode may switch again, judging by the recorded flight, before BuildPath runs.
 * Update applies a pending switch, runs the rule or the active animation, corrects eye and target
 * for shake, ground and zoom, and then lets HandleKeys add the player's offsets and write the
 * scene camera. The flight must be recorded before a mode is entered, since ResetModeClock copies
 * its marks.
 */
#include "round/shot/camera_director.h"

#include "base/math/geometry.h"
#include "engine/core/common/aim_matrix.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"

#include "base/encoding.h"
#include "base/random.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"

#include <algorithm>
#include <cmath>

namespace {

// Weights by mode number: below 1 is never chosen.
constexpr std::array<int, 23> kViewWeights = {1, 1, -1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, -1, -1, 0, 0, 0, 1, 0, 0, -1, -1};
// Entry i is the weight of mode kPuttMode + i.
constexpr std::array<int, 12> kPuttViewWeights = {1, 1, 1, 1, 0, 0, 1, 1, -1, -1, -1, -1};

constexpr int WeightSum(const auto& table)
{
    int sum = 0;
    for (int weight : table)
        sum += weight > 0 ? weight : 0;
    return sum;
}

constexpr int kWindSoundArmed = 0, kWindSoundPlaying = 1, kWindSoundDone = 2, kWindSoundAway = 3;
constexpr float kWindSpeed = 80, kWindRange = 100;
constexpr float kShakeSeconds = 0.8f, kShakeStep = 0.1f;
constexpr float kRollZoomDistance = 192;
constexpr int kRollingMotion = 3;

const char* WindCue()
{
    return "공_바람"_ko;
}

float MoveToZero(float value, float step)
{
    if (std::abs(value) < kTolerance)
        return value;
    if (value > 0)
        return value - step < 0 ? 0 : value - step;
    return value + step > 0 ? 0 : value + step;
}

} // namespace

CCameraDirector::CCameraDirector(RoundDocument& round, ICameraDirectorHost* host, CBallState* ball,
                                 const AppServices& services)
    : m_round(round),
      m_appHost(round, services),
      m_host(host ? *host : m_appHost),
      m_ball(ball ? *ball : round.world->ball)
{
}

CCameraDirector::~CCameraDirector() = default;

int CCameraDirector::PickWeighted(int seed, bool putting)
{
    // Stops once r drops below 0, so that every positive weight has its share and the walk never runs out.
    const auto pick = [seed](const auto& table, int base) {
        // The positive putt weights sum to 6, so seed 10 gives r = 4; entries 0 to 3 bring it to
        // 0, entries 4 and 5 are skipped, and entry 6 makes it -1, so kPuttMode + 6 is chosen.
        int r = seed % WeightSum(table);
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i] <= 0)
                continue;
            r -= table[i];
            if (r < 0)
                return base + static_cast<int>(i);
        }
        return static_cast<int>(kRandomView);
    };
    return putting ? pick(kPuttViewWeights, kPuttMode) : pick(kViewWeights, 0);
}

void CCameraDirector::StartShotView(int requested)
{
    StartShotView(requested, Random());
}

void CCameraDirector::StartShotView(int requested, int seed)
{
    zoomOffset = yawOffset = pitchOffset = 0;
    manualView = false;
    m_animActive = false;
    m_pendingMode = -1;
    m_shotFrame = m_cameraFrame = SceneCamera();
    m_fieldOfView = kBaseFieldOfView;
    randomView = requested == kRandomView;
    // Needed before SetModeCallback: the clock reset and the follow-up choice draw on it, so the
    // same seed and flight lead to the same choices.
    m_seed = seed;
    m_recordIndex = -1;
    m_modeRecord.clear();
    view = randomView ? PickWeighted(m_seed, m_host.IsPutter()) : requested;
    SetModeCallback(view, true);
    if (mode != kOpeningMode) {
        ChooseFollowUpMode();
        BuildPath();
    }
}

void CCameraDirector::NextView(bool keepRecord)
{
    if (!keepRecord)
        m_modeRecord.clear();
    const bool putting = m_host.IsPutter();
    const int base = putting ? kPuttMode : 0;
    const int count = putting ? static_cast<int>(kPuttViewWeights.size()) : static_cast<int>(kViewWeights.size());
    const auto weight = [&](int index) { return putting ? kPuttViewWeights[index] : kViewWeights[index]; };
    // Brings any view number into the table, negative differences included: -3 of 12 becomes 9.
    // The walk then skips weights below 1, so from putt entry 7 it passes 8 to 11 and wraps to 0.
    int index = (((view - base) % count) + count) % count;
    for (int step = 0; step < count; ++step) {
        index = (index + 1) % count;
        if (weight(index) > 0)
            break;
    }
    zoomOffset = yawOffset = pitchOffset = 0;
    manualView = false;
    randomView = false;
    view = base + index;
    m_pendingMode = -1;
    m_fieldOfView = kBaseFieldOfView;
    m_recordIndex = 0;
    int start = view;
    if (!m_modeRecord.empty()) {
        m_recordIndex = 1;
        start = m_modeRecord.front();
    }
    SetModeCallback(start, true);
    ChooseFollowUpMode();
    BuildPath();
}

// Enters a mode. With `place` it begins at the shot frame with a fresh clock; without it the eye,
// target and clock carry on, as a switch in mid-flight needs. newMode must have a row in the mode
// table.
void CCameraDirector::SetModeCallback(int newMode, bool place)
{
    if (m_lookAtLock)
        return;
    mode = newMode;
    if (m_recordIndex < 0 || m_recordIndex >= static_cast<int>(m_modeRecord.size())) {
        // Replaying stores the entry at the index in `mode` while the argument's mode runs: the record's own order.
        m_recordIndex = -1;
        m_modeRecord.push_back(newMode);
    } else {
        mode = m_modeRecord[m_recordIndex++];
    }
    if (!randomView) {
        zoomOffset = yawOffset = pitchOffset = 0;
        manualView = false;
    }
    if (place) {
        m_eye = m_shotFrame.translation;
        m_target = m_eye + m_shotFrame.zAxis;
        m_cameraFrame = VAimMatrix(m_eye, m_target);
        ResetModeClock();
    }
    // A placed mode below kPuttMode waits for sample 75 before its rule runs; -1 lets the rule run
    // from the next update.
    m_startSample = newMode < kPuttMode && place ? 75.0f : -1.0f;
    const ModeRow* row = FindMode(newMode);
    if (row->start)
        (this->*row->start)();
    m_updateRule = row->update;
}

void CCameraDirector::ResetModeClock()
{
    m_apexSample = static_cast<float>(m_ball.apexStep);
    m_landingSample = static_cast<float>(m_ball.landingStep);
    m_sampleCount = static_cast<float>(m_ball.sampleCount);
    m_modeStartStep = -2;
    m_currentStep = 0;
    m_cameraTime = 0;
    m_passSoundPlayed = false;
    m_windSoundState = kWindSoundArmed;
    m_shakeLastStep = 0;
    m_windCheckTime = 0;
    m_transitionTime = -1;
    m_groundClamp = true;
    m_targetRise = 5;
    // One seed in six, such as 12, and only for a shot without the putter that touches no object
    // and ends on the green. It lets the rolling zoom in Update act at any camera distance.
    m_nearZoom = m_seed % 6 == 0 && m_host.CountObjectContacts() == 0 && !m_host.IsPutter() &&
                 m_host.GetLie(SamplePosition(m_ball.sampleCount)) == kLieGreen;
    m_cupReached = false;
    m_flags = 1;
    m_ballAtFrame = Ball();
    m_host.StopCue(WindCue());
}

// The first case that fits decides: putter, impact grade 1, no landing, caddie view, object hit,
// then the length of the flight. Returning without a switch keeps the chosen mode.
void CCameraDirector::ChooseFollowUpMode()
{
    if (!cameraChecking)
        return;
    if (m_host.IsPutter()) {
        const Vec3 toCup = Cup() - Ball();
        const bool towardsCup =
            m_ball.lie == kLieGreen && std::abs(VSignedAngle2D(toCup, m_ball.velocity)) <= Radians(45);
        if (!towardsCup)
            SetModeCallback(kPuttMode, true);
        return;
    }
    if (m_round.gauge.impactGrade == 1) {
        static constexpr int kMissFollowUps[] = {kPuttMode, kLookAtMode, kMissMode};
        SetModeCallback(m_sampleCount <= 0 ? int{kMissMode} : kMissFollowUps[m_seed % 3], true);
        return;
    }
    if (m_landingSample < 0)
        return;
    if (mode == kCaddieMode) {
        if (!caddieRunning) {
            SetModeCallback(kDefaultMode, true);
            return;
        }
        if (!m_host.CaddieFollows())
            SetModeCallback(kDefaultMode, true);
    }
    m_eventStep = m_ball.sampleCount;
    for (int i = 0; i < m_ball.sampleCount; ++i) {
        if (SampleAt(i).event == 2) {
            m_eventStep = i;
            break;
        }
    }
    if (m_eventStep < m_ball.sampleCount) {
        // With a start at 75, a hit at sample 160 comes 85 later and changes the mode; one at 180
        // leaves the view alone unless it is mode 4 or 11.
        if (static_cast<float>(m_eventStep) - m_startSample < 100)
            SetModeCallback(kObjectHitMode, true);
        else if (mode == 4 || mode == 11)
            SetModeCallback(13, true);
        // Set after the switch: entering a mode resets the flags, and the modes that follow a hit read this bit.
        m_flags |= kObjectHitFlag;
        return;
    }
    // Counted from the mode's start. With a start at 75 and the apex at 125 or later, a landing at
    // 200 is 125 away, so an even seed takes 4 and an odd one 13; a landing at 240 is 165 away and
    // keeps the mode. A shorter flight or an earlier apex falls through to 13.
    if (m_landingSample - m_startSample >= 100 && m_apexSample - m_startSample >= 50) {
        if (m_landingSample - m_startSample < 150)
            SetModeCallback(m_seed % 2 == 0 ? 4 : 13, true);
        return;
    }
    SetModeCallback(13, true);
}

void CCameraDirector::FollowTarget(const Matrix43& frame, const Vec3& point)
{
    randomView = false;
    m_animActive = false;
    m_fieldOfView = kBaseFieldOfView;
    // Set before SetModeCallback, which takes its eye and target from this frame. The eye is then
    // replaced below: for a ball at the origin and a point 40 along z it becomes (0, 10, 20).
    m_shotFrame = frame;
    SetModeCallback(kFollowMode, true);
    VOrientation::CopyTo(m_shotFrame, m_followFrame);
    const Vec3 ball = Ball();
    m_modeAngle = VSignedAngle2D(point - ball, m_followFrame.zAxis);
    m_eye = ball + (point - ball) * 0.5f + Vec3{0, 10, 0};
    m_fromPosition = m_eye;
    m_toPosition = frame.translation;
    m_cameraFrame = m_shotFrame;
}

void CCameraDirector::LookAtPoint(const Vec3& position)
{
    // Comes before the lock, which makes SetModeCallback ignore later switches. A second call then
    // moves only the eye.
    SetModeCallback(kLookAtMode, false);
    m_eye = position;
    m_lookAtLock = true;
}

void CCameraDirector::Update(float seconds, float stepFraction)
{
    m_currentStep = m_ball.replayIndex;
    m_currentSample = static_cast<float>(m_currentStep);
    m_cameraTime += seconds;

    bool posed = false;
    Vec3 animatedUp;
    if (!m_animActive) {
        // Once the replay is over these modes hold eye and target, but the keys still turn and
        // zoom the view.
        if (mode < kFollowMode && IsReplayOver()) {
            m_ballAtFrame = Ball();
            HandleKeys(seconds);
            return;
        }
        if (m_pendingMode != -1) {
            const int next = m_pendingMode;
            m_pendingMode = -1;
            SetModeCallback(next, false);
            BuildPath();
        }
        if (m_startSample <= m_currentSample) {
            // While a mode waits, m_modeStartStep follows the replay, up to 74 for a start at 75.
            // As long as it is below the start sample, these modes are put at m_station before
            // their rule runs.
            if ((mode == 3 || mode == 4 || mode == 11) && m_modeStartStep < static_cast<int>(m_startSample))
                m_eye = m_station;
            if (m_updateRule)
                (this->*m_updateRule)(seconds, stepFraction);
        } else {
            m_modeStartStep = m_currentStep;
        }
        if (m_flags & kShakeFlag) {
            if (m_cameraTime - m_shakeStart >= kShakeSeconds)
                m_flags &= ~kShakeFlag;
            else
                UpdateShake();
        }
    } else {
        if (!m_animMotion)
            return;
        StepAnimation(posed, animatedUp);
    }

    if (m_groundClamp) {
        const float clear = m_host.GetClearHeight(m_eye, m_round.shotCameraClearance);
        if (clear > m_eye.y) {
            // An animation lifts the target by as much as the eye, so its view direction stays; a
            // mode keeps its target and tilts instead.
            if (m_animActive)
                m_target.y += clear - m_eye.y;
            m_eye.y = clear;
        }
    }

    const Vec3 ball = Ball();
    if (m_nearZoom || (m_eye - ball).Length() > kRollZoomDistance) {
        if (m_currentStep > 0 && SampleAt(m_currentStep).motion == kRollingMotion) {
            // Narrows by 10 degrees a second down to 20 while the ball rolls; at half the base
            // angle the target is lowered by 2.5.
            m_fieldOfView = std::max(m_fieldOfView - Radians(10) * seconds, Radians(20));
            m_target.y -= (1 - m_fieldOfView / kBaseFieldOfView) * 5;
        }
    }

    m_ballAtFrame = ball;
    HandleKeys(seconds);

    if (posed) {
        Matrix43& camera = SceneCamera();
        // Has to follow HandleKeys, whose matrix is built from eye and target alone and carries no
        // roll.
        camera.yAxis = animatedUp;
        camera.xAxis = Vec3::Cross(animatedUp, camera.zAxis);
    }
}

bool CCameraDirector::IsReplayOver()
{
    if (m_currentSample >= m_sampleCount)
        return true;
    if (m_ball.holed.GetInt() == 1 && !m_cupReached) {
        const Vec3 ball = Ball();
        const Vec3 cup = Cup();
        const float dx = ball.x - cup.x, dz = ball.z - cup.z;
        const float reach = 3 * m_ball.radius;
        // Remembered until the clock is reset, so the replay stays over even if the ball's
        // position no longer passes the test.
        if (dx * dx + dz * dz < reach * reach && ball.y < cup.y)
            m_cupReached = true;
    }
    return m_cupReached;
}

void CCameraDirector::HandleKeys(float seconds)
{
    const CameraViewKeys keys = m_host.ReadViewKeys();
    if (keys.anyPressed)
        manualView = true;
    if (keys.shiftHeld) {
        if (keys.upHeld)
            zoomOffset -= Radians(30) * seconds;
        if (keys.downHeld)
            zoomOffset += Radians(30) * seconds;
    } else {
        if (keys.upHeld)
            pitchOffset += Radians(15) * seconds;
        if (keys.downHeld)
            pitchOffset -= Radians(15) * seconds;
    }
    if (keys.leftHeld)
        yawOffset -= Radians(30) * seconds;
    if (keys.rightHeld)
        yawOffset += Radians(30) * seconds;
    if (!keys.upHeld && !keys.downHeld) {
        // Offsets return at twice the speed they grow: a yaw of 30 degrees takes one second to
        // build and half a second to vanish.
        zoomOffset = MoveToZero(zoomOffset, Radians(60) * seconds);
        pitchOffset = MoveToZero(pitchOffset, Radians(30) * seconds);
    }
    if (!keys.leftHeld && !keys.rightHeld)
        yawOffset = MoveToZero(yawOffset, Radians(60) * seconds);
    if (!manualView)
        zoomOffset = yawOffset = pitchOffset = 0;

    const float base = randomView ? kBaseFieldOfView : m_fieldOfView;
    m_host.SetFieldOfView(std::clamp(base + zoomOffset, Radians(10), Radians(90)));

    if (!randomView) {
        m_cameraFrame = VAimMatrix(m_eye, m_target);
        WriteTurnedCamera(m_cameraFrame, m_cameraFrame.translation);
        if (m_ball.replayIndex > 0)
            UpdateWindSound();
    } else {
        WriteTurnedCamera(m_shotFrame, m_cameraFrame.translation);
    }
}

void CCameraDirector::WriteTurnedCamera(const Matrix43& rows, const Vec3& from)
{
    if (IsNearZero(yawOffset) && IsNearZero(pitchOffset)) {
        SceneCamera() = m_cameraFrame;
        return;
    }
    // Limits the view, not the stored offset. A yaw of 30 degrees puts the point looked at 0.5
    // along x and 0.87 along z.
    const float yaw = std::clamp(yawOffset, Radians(-60), Radians(60));
    const float pitch = std::clamp(pitchOffset, Radians(-30), Radians(30));
    const Vec3 turned =
        rows.xAxis * std::sin(yaw) + rows.yAxis * std::sin(pitch) + rows.zAxis * std::cos(yaw) + rows.translation;
    SceneCamera() = VAimMatrix(from, turned);
}

void CCameraDirector::ResetWindSound()
{
    // The done state, unlike the armed one, keeps the cue silent until ResetModeClock arms it
    // again.
    m_windSoundState = kWindSoundDone;
    m_host.StopCue(WindCue());
}

void CCameraDirector::StartShake()
{
    m_flags |= kShakeFlag;
    m_shakeStart = m_cameraTime;
    // Lets the first UpdateShake act at once, since -1 lies more than kShakeStep in the past.
    m_shakeLastStep = -1;
}

void CCameraDirector::UpdateShake()
{
    if (m_cameraTime - m_shakeLastStep < kShakeStep)
        return;
    m_shakeLastStep = m_cameraTime;
    // The shake fades: at 0.4 s n is 4, so each axis moves by -0.02 to 0.01. The floor of 1 keeps
    // the modulo valid.
    int n = 6 - static_cast<int>((m_cameraTime - m_shakeStart) * 6);
    if (n <= 0)
        n = 1;
    const float half = static_cast<float>(n) * 0.05f;
    for (int axis = 0; axis < 3; ++axis)
        m_eye[axis] += (static_cast<float>(Random() % n) * 0.1f - half) * 0.1f;
}

void CCameraDirector::UpdateWindSound()
{
    // Other states are checked about ten times a second, but a playing cue is followed every frame
    // so that its volume keeps up.
    if (m_cameraTime - m_windCheckTime < 0.1f && m_windSoundState != kWindSoundPlaying)
        return;
    m_windCheckTime = m_cameraTime;
    const Vec3 offset = Ball() - m_eye;
    const float distance = offset.Length();
    const float speed = m_ball.velocity.Length();
    switch (m_windSoundState) {
    case kWindSoundArmed:
        if (speed > kWindSpeed && distance < kWindRange) {
            m_windSoundState = kWindSoundPlaying;
            m_host.PlayCue(WindCue(), &offset, 5, WindCue(), 0, kWindRange);
        }
        break;
    case kWindSoundPlaying:
    case kWindSoundAway:
        if (speed <= kWindSpeed) {
            m_host.StopCue(WindCue());
            m_windSoundState = kWindSoundDone;
        } else if (distance < kWindRange) {
            if (!m_host.IsCuePlaying(WindCue()))
                m_host.PlayCue(WindCue(), &offset, 5, WindCue(), 0, kWindRange);
            // At a distance of 40 the volume is 0.6.
            m_host.SetCueVolume(WindCue(), (kWindRange - distance) * 0.01f);
        } else if (m_windSoundState == kWindSoundPlaying) {
            m_host.StopCue(WindCue());
            m_windSoundState = kWindSoundAway;
        }
        break;
    default: break;
    }
}

// What the modes read.

const BallSample& CCameraDirector::SampleAt(int index) const
{
    // Indices past the recorded flight read its nearest end.
    static const BallSample kNone{};
    const int last = std::max(m_ball.sampleCount, 0);
    const BallSample* sample = m_ball.GetSample(std::clamp(index, 0, last));
    return sample ? *sample : kNone;
}

Vec3 CCameraDirector::SamplePosition(int index) const
{
    return SampleAt(index).position;
}

// Each mark is clamped to 0..last and so stays within the flight; a landing step of -1 becomes 0,
// so whether the ball landed has to be read from m_landingSample.
CCameraDirector::Marks CCameraDirector::SampleMarks() const
{
    const int last = std::max(m_ball.sampleCount, 0);
    const auto mark = [last](int step) { return std::clamp(step, 0, last); };
    return {mark(m_ball.apexStep), mark(m_ball.landingStep), mark(m_ball.rollStartStep), last,
            mark(static_cast<int>(m_startSample))};
}

Vec3 CCameraDirector::Ball() const
{
    return m_ball.position;
}

Vec3 CCameraDirector::Cup() const
{
    const HoleEntry* hole = m_round.CurrentHole();
    return hole ? hole->pinPosition : Vec3{};
}

float CCameraDirector::Aim() const
{
    return m_round.aimYaw;
}

VQuaternion CameraSlerp(VQuaternion from, const VQuaternion& to, float u)
{
    float c = VQuaternion::Dot(from, to);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter arc.
    if (c < 0) {
        from = {-from.x, -from.y, -from.z, -from.w};
        c = -c;
    }
    float w0 = 1 - u, w1 = u;
    // For close rotations the sine nears 0, so linear weights avoid dividing by it; their result
    // is slightly shorter than 1. Farther apart, at c = 0 and u = 0.5, both weights are 0.71.
    if (1 - c >= 0.05f) {
        const float theta = std::acos(std::min(c, 1.0f));
        const float s = std::sin(theta);
        w0 = std::sin((1 - u) * theta) / s;
        w1 = std::sin(u * theta) / s;
    }
    return {w0 * from.x + w1 * to.x, w0 * from.y + w1 * to.y, w0 * from.z + w1 * to.z, w0 * from.w + w1 * to.w};
}
