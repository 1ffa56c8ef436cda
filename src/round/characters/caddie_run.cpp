// The caddie on the course: its place by the ball, the dodge, the run after the ball, and its impatience with the
// shot clock.
#include "round/characters/golf_caddie.h"

#include "base/encoding.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "particles/fx_manager.h"
#include "round/course/course_data.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/effects/shot_effects.h"
#include "round/scene/model_actor.h"
#include "round/sim/course_collision.h"
#include "round/widgets/ring_effect.h"

#include <cmath>

namespace {

// Distance in world units from the ball to each spot that PlaceNearBall tries.
constexpr float kStandOff = 22.4f;
constexpr float kCosMaxSlope = 0.93969262f; ///< Of 20 degrees.
constexpr float kZoneMargin = 1.6f;
constexpr float kStopShort = 9.6f;
constexpr float kFallbackShort = 5.0f;
constexpr float kObjectRunScale = 6.0f;
constexpr int kReplayTail = 49;

/// How the caddie waits and hurries as a shot clock runs down: at each step's time, from the state before it.
struct ShotClock {
    // Steps are tried from the top and the first that fits is taken. An empty step has a null
    // motion, which UpdateClock passes over, so a clock with fewer than three steps can leave the
    // rest blank.
    struct Step {
        uint32_t belowMs;
        CaddieState from, to;
        const char* motion;
    };
    uint32_t limitMs;
    std::array<Step, 3> steps;
    uint32_t idleAboveMs; ///< Back to idle above this.
};

// On the 40 second clock an idle caddie starts to wait below 20000 ms and hurries below 10000 ms.
// Since each step needs its `from` state, a caddie still idle at 9000 ms takes the waiting step in
// one frame and the hurrying step in a later one.
const ShotClock kShotClocks[] = {
    {40000,
     {{{10000, CADDIE_WAIT, CADDIE_HURRY, "재촉하기"_ko}, {20000, CADDIE_IDLE, CADDIE_WAIT, "기다리기"_ko}, {}}},
     20000},
    {60000,
     {{{10000, CADDIE_WAIT_AGAIN, CADDIE_HURRY, "재촉하기"_ko},
       {20000, CADDIE_WAIT, CADDIE_WAIT_AGAIN, "기다리기"_ko},
       {40000, CADDIE_IDLE, CADDIE_WAIT, "기다리기"_ko}}},
     40000},
};

/// The signed horizontal angle that turns `from` onto `to` in the sense of a turn about y.
float SignedFlatAngle(const Vec3& from, const Vec3& to)
{
    // Neither vector has to be of unit length, and their heights are ignored. Turning +z onto +x
    // gives atan2(-1, 0), which is minus 90 degrees, and turning +z onto -x gives plus 90.
    return std::atan2(from.x * to.z - from.z * to.x, from.x * to.x + from.z * to.z);
}

Vec3 Flat(const Vec3& v)
{
    return {v.x, 0, v.z};
}

} // namespace

// Scales the run so that it covers the way in the flight time less one second. With distance 1050,
// 50 roll steps, speed 100 and 10 seconds it is (1050 + 30) / 100 / 9 = 1.2. The roll steps can be
// negative, so a result not above zero falls back to 1.
float CaddieRunScale(float distance, float rollSteps, float petSpeed, float flightSeconds)
{
    const float time = flightSeconds - 1.0f;
    if (petSpeed <= 0 || time <= 0)
        return 1.0f;
    const float scale = (distance + 0.6f * rollSteps) / petSpeed / time;
    return scale > 0 ? scale : 1.0f;
}

void CGolfCaddie::PlaceNearBall()
{
    const RoundDocument* round = FindRound();
    CCourseCollision& world = CollisionWorld();
    const Vec3 ball = world.Ball().position;
    const float aim = round ? round->aimYaw : 0;
    const float side = 40 * kPi / 180;
    for (int i = 0; i < 4; ++i) {
        // Relative to the aim, the four tries are at -40, 40, 140 and 220 degrees.
        const float angle = (i < 2 ? 0 : kPi) + (i % 2 == 0 ? -side : side) + aim;
        const Vec3 along = Matrix43::Rotation(Axis::Y, angle).zAxis * kStandOff;
        const Vec3 spot = ball + along;
        // Position and yaw are written before the tests, so when all four spots are refused the
        // caddie keeps the last one. The yaw points the z axis away from the ball, so the minus z
        // side, the one that Update turns to a run target, faces the ball.
        m_position = world.GetGroundHeight(spot.x, spot.y, spot.z, true);
        m_yaw = angle;
        if (world.FindGround(m_position) < 0)
            continue;
        // The y of a unit normal is the cosine of the slope, so ground steeper than 20 degrees is
        // refused.
        if (world.GetNormalBelow(m_position).y < kCosMaxSlope)
            continue;
        const Vec3 reach{16, 0, 16};
        world.CollectObjectsInRect(m_position - reach, m_position + reach);
        if (!world.IsInCharacterZone(m_position.x, m_position.y, m_position.z, kZoneMargin))
            return;
    }
}

// StartRun reads m_dodging and starts no run while it is set, so the dodge has to be settled
// before StartRun is called. A value not listed in the switch leaves the flag as it was.
void CGolfCaddie::Dodge()
{
    if (!m_current)
        return;
    const CBallState& ball = CollisionWorld().Ball();
    const BallSample* first = ball.GetSample(0);
    // Compares where the caddie stands, seen from the ball's first sample, with the ball's first
    // velocity. The sign of this angle picks the side in cases 2 and 3 alike; without a sample it
    // is 0 and the second motion is taken.
    const float angle = first ? SignedFlatAngle(m_position - first->position, first->velocity) : 0;
    switch (CollisionWorld().caddieDodge) {
    case 0:
        m_current->actor->SetLookAtHead(&ball.position, true);
        m_dodging = false;
        return;
    case 1: PlayCaddieMotion("높은공피하기"_ko, false); break;
    case 2:
    case 3: PlayCaddieMotion(angle > 0 ? "왼쪽으로피하기"_ko : "오른쪽으로피하기"_ko, false); break;
    default: return;
    }
    m_dodging = true;
}

// Hands the run to Update through m_startDelay: above zero it counts down during the flight, below
// zero the run starts in the next Update, and zero means that nothing is pending. The message is
// sent even when no caddie is present, and `go` stays 1 unless a receiver clears it through the
// pointer.
void CGolfCaddie::StartRun(std::optional<std::string_view> object)
{
    uint8_t go = 1;
    Send<CM_SHOT_STRUCK>("NPC", object, &go);
    if (!m_current || m_dodging || !go)
        return;
    CModelActor& actor = *m_current->actor;
    const CBallState& ball = CollisionWorld().Ball();
    if (object) {
        const RoundDocument* round = FindRound();
        const CCourseData* course = round ? round->courseData.get() : nullptr;
        if (const HoleMarker* group = course ? course->FindGroup(*object) : nullptr) {
            const Vec3& p = group->position;
            m_runTarget = CollisionWorld().GetGroundHeight(p.x, p.y, p.z, true);
            m_runTarget.y = ball.position.y;
        }
        m_startDelay = -1;
        actor.SetRootMotionScale(kObjectRunScale);
        return;
    }
    if (!IsMotionAllowed(*m_current, "달리기"_ko))
        return;
    m_startDelay = m_current->run.startDelay;
    const BallSample* first = ball.GetSample(0);
    // The path's end is read at index sampleCount itself, here and in UpdateRun, not at
    // sampleCount - 1.
    const BallSample* last = ball.GetSample(ball.sampleCount);
    if (!first || !last)
        return;
    const Vec3 flight = Flat(last->position - first->position);
    const float distance = flight.Length();
    const Vec3 direction = flight.Normalized();
    // With 500 samples and the landing at step 300 this is 50; a roll of fewer than 150 steps
    // makes it negative. At 0.02 seconds a sample, the same path lasts 10 seconds.
    const float rollSteps = float(ball.sampleCount - ball.landingStep - 150);
    // A caddie without a run speed, a flight of a second or less, or a short roll runs at the motion's own pace: the
    // scale would otherwise divide by zero or turn the run backward.
    actor.SetRootMotionScale(
        CaddieRunScale(distance, rollSteps, m_current->run.petSpeed, float(ball.sampleCount) * 0.02f));
    // The target lies on the line of flight, 9.6 units before the ball's last sample, so that the
    // caddie does not run onto the ball.
    m_runTarget = last->position - direction * kStopShort;
    actor.SetLookAtHead(&ball.position, false);
}

void CGolfCaddie::StopRunEffect()
{
    // The effect reads the caddie's place through the shared value, and ends when it goes.
    m_runSubject.reset();
    m_runEffect = -1;
}

// The order matters. The run is started or judged first, from the position and step that the actor
// had after its previous update; then the actor moves, and only after that does the shared run
// subject receive the new place, so the effect does not trail a frame behind.
void CGolfCaddie::Update(float seconds)
{
    if (!m_current)
        return;
    RoundDocument* round = FindRound();
    CModelActor& actor = *m_current->actor;
    const CBallState& ball = CollisionWorld().Ball();

    if (round && round->stateBits == RS_BALL_FLIGHT && m_startDelay > 0) {
        m_startDelay -= seconds;
        // Zero means that no run is pending, so a countdown that ends on it, such as 0.02 - 0.02,
        // would lose the run. The small negative value makes the block below start it in this same
        // frame.
        if (std::fabs(m_startDelay) < 0.00001f)
            m_startDelay = -0.00001f;
    }
    if (m_startDelay < 0) {
        const Vec3 backward = -actor.Orientation().zAxis;
        // The actor moves along its minus z axis, so the angle from that axis to the target is
        // added to the present yaw.
        m_yaw = actor.Angles().y + SignedFlatAngle(Flat(backward), Flat(m_runTarget - m_position));
        actor.SetYaw(m_yaw);
        m_startDelay = 0;
        // A request that arrives during a run only changes the heading and the target; the motion
        // and the effect are not started a second time.
        if (m_state != CADDIE_RUN) {
            m_state = CADDIE_RUN;
            const bool ordinary = round && round->phase == RoundDocument::kOrdinaryPhase;
            actor.PlayMotion(ordinary ? "달리기"_ko : "튜터리얼달리기"_ko, true, 0, false);
            m_runSubject = std::make_shared<RunSubject>(RunSubject{m_position, actor.LastStep()});
            if (CFxManager* effects = Services().effects)
                m_runEffect = CreateRunEffect(*effects, m_runSubject);
            if (m_ring)
                m_ring->SetActive(false);
        }
        actor.FlyTo(m_runTarget);
    }

    if (m_state == CADDIE_RUN)
        UpdateRun();
    else if (ball.replayIndex < 0)
        UpdateClock(seconds);

    actor.Update(seconds);
    if (m_runSubject) {
        m_runSubject->position = actor.Position();
        // LastStep is the way covered in one frame, so it is divided by the frame time to give a
        // speed. A frame of zero length gives no speed instead of a division by zero.
        m_runSubject->velocity = seconds > 0 ? actor.LastStep() / seconds : Vec3{};
    }
    if (m_current->run.hasRing && m_ring)
        m_ring->Update(seconds);

    if (round && round->stateBits != 0 && round->stateBits != RS_HOLE_SETUP && round->stateBits != RS_PLAYER_PREVIEW &&
        round->phase >= 2 && round->swingStep == 0 && ball.replayIndex < 0)
        UpdateSituations(seconds);
}

void CGolfCaddie::UpdateClock(float seconds)
{
    const RoundDocument* round = FindRound();
    const CGameInfo* game = FindGame();
    if (!round || !game)
        return;
    const uint32_t left = round->roundTimeMs;
    const auto wait = [&](CaddieState next, const char* motion) {
        PlayCaddieMotion(motion, false);
        m_state = next;
    };
    for (const ShotClock& clock : kShotClocks) {
        // A limit that is neither zero nor in the table matches no clock and leaves the state
        // alone.
        if (clock.limitMs != game->round.shotTimeMs)
            continue;
        for (const ShotClock::Step& step : clock.steps)
            if (step.motion && left < step.belowMs && m_state == step.from) {
                wait(step.to, step.motion);
                return;
            }
        // Once the time left is above the mark again, the state returns to idle, from which the
        // steps can be gone through anew.
        if (left > clock.idleAboveMs)
            m_state = CADDIE_IDLE;
        return;
    }
    if (game->round.shotTimeMs != 0)
        return;
    // Without a shot limit the waiting motion is played each time this timer runs out, and the
    // state returns to idle once the actor is back in its basic motion.
    m_idleTimer -= seconds;
    if (m_idleTimer < 0) {
        m_idleTimer = kIdleSeconds;
        wait(CADDIE_WAIT, "기다리기"_ko);
    } else if (m_state == CADDIE_WAIT && m_current->actor->CurrentMotion() &&
               m_current->actor->CurrentMotion()->name == "기본"_ko) {
        m_state = CADDIE_IDLE;
    }
}

void CGolfCaddie::UpdateRun()
{
    CModelActor& actor = *m_current->actor;
    const CBallState& ball = CollisionWorld().Ball();
    const RoundDocument* round = FindRound();
    m_position = actor.Position();
    const Vec3 m = Flat(m_runTarget - m_position);
    // Negative once the last step led away from the target, which means that the caddie has run
    // past it.
    const float forward = Vec3::Dot(m, actor.LastStep());
    const float stop = m_current->run.stopDistance * (ball.sideSpin != 0 ? 2.0f : 1.0f);
    if (m.Length() >= stop) {
        const bool replayNotStarted = ball.replayIndex < 1;
        // With 500 samples the caddie may still run at index 450, where 50 are left, and stops at
        // 451. Coming within the stop distance ends the run in any case.
        const bool enoughLeft = ball.sampleCount - ball.replayIndex > kReplayTail && forward >= 0;
        if (replayNotStarted || enoughLeft) {
            actor.UpdateLighting();
            return;
        }
    }

    // The scale was set for the run alone; left in place it would also stretch the stopping
    // motion.
    actor.SetRootMotionScale(1.0f);
    const bool ordinary = round && round->phase == RoundDocument::kOrdinaryPhase;
    actor.PlayMotion(ordinary ? "급정거"_ko : "튜터리얼급정거"_ko, true, 0, false);
    m_state = CADDIE_IDLE;
    StopRunEffect();

    if (ball.sampleCount > 0)
        if (const BallSample* last = ball.GetSample(ball.sampleCount)) {
            if (ball.lost || CollisionWorld().GetLie(last->position) >= 3)
                actor.QueueMotion("벙커"_ko, false);
            // A caddie whose last step was practically nil is set down directly, 5 units short of
            // the ball's last sample.
            if (actor.LastStep().LengthSquared() < 1e-10f) {
                const BallSample* first = ball.GetSample(0);
                const Vec3 direction = first ? Flat(last->position - first->position).Normalized() : Vec3{};
                const Vec3 spot = last->position - direction * kFallbackShort;
                m_position = CollisionWorld().GetGroundHeight(spot.x, spot.y, spot.z, true);
                actor.SetPosition(m_position);
            }
        }
    actor.UpdateLighting();
}
