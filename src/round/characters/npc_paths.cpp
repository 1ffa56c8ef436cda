/*
 * Moves the NPCs that travel along a list of path points. A Move first asks Reached whether the
 * target is close, then takes the next one if so, turns the frame with Steer and advances it with
 * StepForward. NextTarget sets the speed, climb rate and bank limit that the later steps use, and
 * turns the NPC inactive at the route's end; the penguin picks its own targets instead and loops.
 * The sleigh group shares one sound and a counter of members in flight, and the last to land stops
 * the sound.
 */
#include "round/characters/npc_kinds.h"

#include "app/sound/wave_sound_table.h"
#include "base/math/geometry.h"
#include "base/random.h"
#include "engine/model/model.h"
#include "round/data/scene_camera.h"
#include "round/sim/course_collision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;
constexpr float kDegree = kHalfTurn / 180.0f;
constexpr float kTurnThreshold = 1 * kDegree;
constexpr float kLegSpeed = 120.0f;
constexpr const char* kSleighTag = "Santa";
constexpr const char* kSleighSound = "santaboost";
constexpr float kSleighVolume = 0.5f;
constexpr float kSleighRange = 200.0f;

Vec3 Flat(Vec3 v)
{
    v.y = 0;
    return v;
}

} // namespace

void StopSleighSound(CWaveSoundTable* sounds)
{
    if (sounds)
        sounds->Stop(kSleighTag);
}

CNpcPathFollower::CNpcPathFollower(NpcKind npcKind, std::string_view file, const NpcWorld& world)
    : CNpcBehavior(npcKind, file, world)
{
    // The NPC starts out heading for point 1, so the first NextTarget moves on to point 2.
    pathIndex = 1;
}

void CNpcPathFollower::Update(float seconds)
{
    bool looped = false;
    if (!RunClock(seconds, looped))
        return;
    if (looped)
        PlayMotion(NextLoopMotion(), 0);
    Move(seconds);
}

bool CNpcPathFollower::NextTarget(float jitter, bool perSecond)
{
    // A replay's target comes first: no jitter is drawn here and nothing is recorded again.
    if (TakeReplayTarget())
        return true;
    const size_t count = pathPoints.size();
    // With four points, index 3 is the last: 3 + 1 >= 4 ends the route.
    if (size_t(pathIndex) + 1 >= count) {
        active = false;
        return false;
    }
    const size_t previous = pathIndex;
    pathIndex = int32_t((size_t(pathIndex) + 1) % count);
    Vec3 offset;
    if (jitter != 0) {
        const float yaw = RandomRange(-1, -kHalfTurn, kHalfTurn),
                    pitch = RandomRange(-1, -kHalfTurn / 2, kHalfTurn / 2);
        // Yaw and pitch give a direction of length one, so the target lies exactly `jitter` away
        // from the path point.
        offset = Vec3{-std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)} * jitter;
    }
    target = pathPoints[pathIndex] + offset;
    const Vec3 to = Flat(target - Position());
    const float toLength = to.Length();
    // Scaling by the unjittered leg keeps its duration fixed. A leg of 60 with 66 left to fly
    // gives 66 * 120 / 60 = 132, which takes half a second, as 60 at speed 120 would. A leg of no
    // length keeps the former speed.
    const float segment = Flat(pathPoints[pathIndex] - pathPoints[previous]).Length();
    if (perSecond)
        speed = toLength;
    else if (segment > 0)
        speed = toLength * kLegSpeed / segment;
    // Spreads the height difference over the flight time: 20 up over 100 at speed 50 takes two
    // seconds, so it climbs 10 a second.
    climbRate = toLength > 0 ? speed * (target.y - Position().y) / toLength : 0;
    // The sharper the coming turn, the deeper the bank, up to a quarter turn.
    maxRoll = std::min(std::abs(VSignedAngle2D(to, Forward())), kHalfTurn / 2);
    bankState = 1;
    RecordTarget();
    return true;
}

float CNpcPathFollower::Steer(float seconds, bool bank)
{
    const float a = VSignedAngle2D(Flat(target - Position()), Forward());
    if (std::abs(a) > kTurnThreshold)
        TurnRows(frame, std::clamp(a, -seconds * turnRate, seconds * turnRate));
    if (!bank)
        return a;
    // The bank grows to maxRoll, then eases out. With a maxRoll of 0.3 and steps of 0.2, roll goes
    // 0.2, 0.4, holds for one call while the state changes, then 0.2 and 0.
    const float step = seconds * rollRate;
    switch (bankState) {
    case 0:
        if (std::abs(roll) > step) {
            roll -= std::copysign(step, roll);
        } else {
            roll = 0;
            bankState = 2;
        }
        break;
    case 1:
        if (std::abs(roll) >= maxRoll)
            bankState = 0;
        else
            roll += a > 0 ? -step : step;
        break;
    default: break;
    }
    return a;
}

void CNpcPathFollower::StepForward(float seconds)
{
    frame.translation += Forward() * (seconds * speed);
    frame.translation.y += seconds * climbRate;
}

/// Whether the target is reached within this frame's step.
static bool Reached(const CNpcBehavior& npc, float seconds)
{
    // Height is ignored. The floor of 0.1 seconds gives a reach of 12 at speed 120 even on short
    // frames, and a longer frame widens it to a full step.
    return Flat(npc.target - npc.Position()).Length() < std::max(seconds, 0.1f) * npc.speed;
}

// ---- The sleigh group

CNpcSantaFlyer::CNpcSantaFlyer(std::string_view file, const NpcWorld& world, int& flyingSleighs)
    : CNpcPathFollower(NK_SANTA, file, world), m_flying(flyingSleighs)
{
    ++m_flying;
}

CNpcSantaFlyer::~CNpcSantaFlyer()
{
    LandSleigh();
}

void CNpcSantaFlyer::LandSleigh()
{
    // A member that landed in Move is destroyed later, and without this guard it would be counted
    // down twice.
    if (m_landed)
        return;
    m_landed = true;
    if (--m_flying <= 0) {
        m_flying = 0;
        StopSleighSound(Services().sounds);
    }
}

std::string_view CNpcSantaFlyer::NextLoopMotion() const
{
    // The variant follows the default motion alone, at odds of one in ten.
    const bool rare = Random() % 10 == 0;
    return rare && motion && motion->name == kDefaultMotion ? "NPC_Default1" : kDefaultMotion;
}

void CNpcSantaFlyer::Move(float seconds)
{
    if (pathPoints.size() < 2)
        return;
    // A replay puts a landed member back on its route: it counts again until it lands anew.
    if (m_landed) {
        m_landed = false;
        ++m_flying;
    }
    if (Reached(*this, seconds) && !NextTarget(triggerRadius, false)) {
        LandSleigh();
        return;
    }
    Steer(seconds, true);
    StepForward(seconds);

    CWaveSoundTable* sounds = Services().sounds;
    if (!sounds)
        return;
    const float d = (SceneCamera().translation - Position()).Length();
    if (d >= kSoundReach) {
        sounds->Stop(kSleighTag);
        return;
    }
    if (!sounds->IsPlaying(kSleighTag))
        sounds->PlayAt(kSleighSound, nullptr, kSoundLoop, kSleighTag, {}, kSleighVolume, kSleighRange);
    // The volume falls evenly with distance: 160 away gives (640 - 160) / 640 = 0.75.
    sounds->SetSoundVolume(kSleighTag, (kSoundReach - d) / kSoundReach);
}

// ---- The fighter, the flying house, the penguin

CNpcFighter::CNpcFighter(std::string_view file, const NpcWorld& world) : CNpcPathFollower(NK_FIGHTER, file, world) {}

void CNpcFighter::Move(float seconds)
{
    // Made from an area it has no route and stays where it was put.
    if (pathPoints.size() < 2)
        return;
    // No jitter, and a speed equal to the distance left, so a leg takes about a second.
    if (Reached(*this, seconds) && !NextTarget(0, true))
        return;
    Steer(seconds, true);
    StepForward(seconds);
}

CNpcUfoHouse::CNpcUfoHouse(std::string_view file, const NpcWorld& world) : CNpcPathFollower(NK_UFO_HOUSE, file, world)
{
}

void CNpcUfoHouse::Move(float seconds)
{
    if (pathPoints.size() < 2)
        return;
    if (Reached(*this, seconds) && !NextTarget(triggerRadius, false))
        return;
    Steer(seconds, true);
    StepForward(seconds);
}

CNpcPenguin::CNpcPenguin(std::string_view file, const NpcWorld& world) : CNpcPathFollower(NK_PENGUIN, file, world) {}

void CNpcPenguin::Move(float seconds)
{
    if (pathPoints.size() < 2)
        return;
    if (Reached(*this, seconds) && !TakeReplayTarget()) {
        // From the last index it goes to 0 and the next line makes that 1, so four points run 1,
        // 2, 3, 1.
        if (size_t(pathIndex) + 1 >= pathPoints.size())
            pathIndex = 0;
        pathIndex = int32_t((size_t(pathIndex) + 1) % pathPoints.size());
        target = pathPoints[pathIndex];
        RecordTarget();
    }
    Steer(seconds, false);
    StepForward(seconds);
    // Grounding comes after the step, so the terrain decides the height and not the climb rate.
    frame.translation = Ground(frame.translation, false);
}
