/*
 * Moves, triggers and draws the NPCs that live in an area box, on top of the behaviour shared
 * through CNpcBehavior. The herd and the grazer run their clock first, pick a new motion when a
 * loop ends, then move. In the flock and the herd the base moves `frame` as the leader, and Follow
 * then pulls the followers after it, so Follow must come after Move. The reactors test the ball
 * before they let the base trigger run; those that choose their own place write `frame` after that
 * call.
 */
#include "round/characters/npc_kinds.h"

#include "app/app_state.h"
#include "base/math/geometry.h"
#include "base/random.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"

#include <algorithm>
#include <cmath>

namespace {

// Wider than both kGap values (3.2 and 4.16), so freshly placed followers close up before they
// begin to hold their distance.
constexpr float kMemberSpacing = 6.4f;
constexpr float kFollowTurnShare = 0.7f;
constexpr float kFlockFollowerScale = 0.5f;
constexpr uint8_t kUnreachableLie = 3;
constexpr int32_t kSeaHazard = 1;
constexpr const char* kWalkMotion = "NPC_Act0";
constexpr const char* kStandMotion = "NPC_Act1";

/// Whether the round's current player's ball lies settled or plugged in sand.
bool BallInSand(RoundDocument* round)
{
    const PlayerRoundRecord* player = round ? round->GetPlayer(round->currentSlot) : nullptr;
    return player && player->lieVariant != 0;
}

// Scales the axes but not the translation, so a member shrinks about its own origin. The matrix is
// taken by value, which keeps the scale out of the stored frame.
Matrix43 ScaledRows(Matrix43 m, float scale)
{
    m.xAxis = m.xAxis * scale;
    m.yAxis = m.yAxis * scale;
    m.zAxis = m.zAxis * scale;
    return m;
}

} // namespace

// ---- Followers

CNpcFollowers::CNpcFollowers(NpcKind npcKind, std::string_view file, const NpcWorld& world, int32_t count)
    : CNpcBehavior(npcKind, file, world), memberCount(std::max(count, 0))
{
    // The count was clamped to zero, since a negative one cast to size_t would ask for a huge
    // vector.
    members.resize(size_t(memberCount));
}

void CNpcFollowers::InitInBox(const BoundingBox& box, uint32_t placement)
{
    CNpcBehavior::InitInBox(box, placement);
    if (members.empty())
        return;
    members[0] = frame;
    for (size_t j = 1; j < members.size(); ++j) {
        members[j] = members[j - 1];
        // Forward is -zAxis, so adding zAxis lines the members up behind the leader: member 2
        // starts 12.8 behind member 0.
        members[j].translation += members[j - 1].zAxis * kMemberSpacing;
        if (kind == NK_HERD)
            members[j].translation = Ground(members[j].translation, false);
    }
}

void CNpcFollowers::Follow(float seconds, float gap, bool onGround)
{
    if (members.empty())
        return;
    members[0] = frame;
    const float limit = kFollowTurnShare * seconds * turnRate;
    // Goes front to back, so a follower chases the place the one ahead has just moved to.
    for (size_t j = 1; j < members.size(); ++j) {
        Matrix43& m = members[j];
        const Vec3 to = members[j - 1].translation - m.translation;
        // A follower closer than the gap neither turns nor steps, which keeps the line from
        // bunching up.
        if (to.Length() < gap)
            continue;
        TurnRows(m, std::clamp(VSignedAngle2D(to, -m.zAxis), -limit, limit));
        m.translation += -m.zAxis * (seconds * speed);
        if (onGround)
            m.translation = Ground(m.translation, false);
    }
}

CNpcFlock::CNpcFlock(std::string_view file, const NpcWorld& world, int32_t count)
    : CNpcFollowers(NK_FLOCK, file, world, count)
{
}

void CNpcFlock::Update(float seconds)
{
    // A flock has no clock: it glides in its rest pose.
    if (!model || !active)
        return;
    Move(seconds);
    Follow(seconds, kGap, false);
}

void CNpcFlock::Draw()
{
    if (members.empty()) {
        CNpcBehavior::Draw();
        return;
    }
    if (!model)
        return;
    for (size_t j = 0; j < members.size(); ++j)
        DrawModelAt(ScaledRows(members[j], j == 0 ? 1.0f : kFlockFollowerScale), false);
}

CNpcHerd::CNpcHerd(std::string_view file, const NpcWorld& world, int32_t count)
    : CNpcFollowers(NK_HERD, file, world, count)
{
    PlayMotion(kWalkMotion, 0);
    memberScales.assign(members.size(), 1.0f);
    for (size_t j = 1; j < memberScales.size(); ++j)
        memberScales[j] = RandomRange(-1, 0.6f, 0.8f);
}

void CNpcHerd::Update(float seconds)
{
    bool looped = false;
    if (!RunClock(seconds, looped))
        return;
    if (looped) {
        // Nine loops in ten walk; the tenth stands, and the followers then stay put as well.
        const bool walk = Random() % 10 != 0;
        PlayMotion(walk ? kWalkMotion : kStandMotion, 0);
        moving = walk;
    }
    if (moving)
        Move(seconds);
    frame.translation = Ground(frame.translation, false);
    if (moving)
        Follow(seconds, kGap, true);
}

void CNpcHerd::Draw()
{
    if (!NpcOption() || !model || !active || motionTime < 0)
        return;
    if (members.empty()) {
        CNpcBehavior::Draw();
        return;
    }
    // Every member takes the same pose: it is evaluated once.
    const VPose* pose = nullptr;
    for (size_t j = 0; j < members.size(); ++j)
        DrawModelAt(ScaledRows(members[j], memberScales[j]), true, &pose);
}

// ---- Grazer

CNpcGrazer::CNpcGrazer(std::string_view file, const NpcWorld& world)
    : CNpcBehavior(NK_GRAZER, file, world), scale(RandomRange(-1, 0.7f, 1.0f))
{
    PlayMotion(kWalkMotion, 0);
}

void CNpcGrazer::Update(float seconds)
{
    bool looped = false;
    if (!RunClock(seconds, looped))
        return;
    if (looped) {
        // 0 stands, 1 plays the default motion and 2 to 9 walk, so it moves in eight loops out of
        // ten.
        const int r = Random() % 10;
        PlayMotion(r == 0 ? kStandMotion : r == 1 ? kDefaultMotion : kWalkMotion, 0);
        moving = r > 1;
    }
    if (moving)
        Move(seconds);
}

void CNpcGrazer::Move(float seconds)
{
    // The roll limit is zero just for the base call and is then put back, so the grazer walks
    // upright without losing its own setting.
    const float keptRoll = maxRoll;
    maxRoll = 0;
    roll = 0;
    CNpcBehavior::Move(seconds);
    maxRoll = keptRoll;
    roll = 0;
    // With more than one layer of cells the height comes from the grid, so it is not pulled to the
    // ground.
    if (cellsY <= 1)
        frame.translation = Ground(frame.translation, false);
}

void CNpcGrazer::Draw()
{
    if (!NpcOption() || !model || !active || motionTime < 0)
        return;
    if (GetAppState().debugInfo)
        DrawDebug();
    DrawModelAt(ScaledRows(frame, scale), true);
}

// ---- Reactors

void CNpcWatcher::Trigger()
{
    if (!BallInSand(FindRound()))
        return;
    CNpcBehavior::Trigger();
    if (World().GetLie(Position()) == kUnreachableLie)
        return;
    const Vec3 ball = World().Ball().position;
    const Vec3 centre = (boxMin + boxMax) * 0.5f;
    // It faces the centre, so +zAxis points away from it: with the centre at x 0, the ball at x 10
    // and a radius of 5, it stands at x 15.
    frame = NpcFacing(centre - ball, ball);
    frame.xAxis = frame.xAxis.Normalized();
    frame.translation = Ground(ball + frame.zAxis * triggerRadius, true);
}

void CNpcWaterReactor::Trigger()
{
    const CBallState& ball = World().Ball();
    if (ball.lost && ball.hazardKind == kSeaHazard)
        CNpcBehavior::Trigger();
}

void CNpcBallReactor::Trigger()
{
    if (BallInSand(FindRound()))
        CNpcBehavior::Trigger();
}

CNpcScatterFlock::CNpcScatterFlock(std::string_view file, const NpcWorld& world, int32_t capacity)
    : CNpcBehavior(NK_SCATTER_FLOCK, file, world, true), memberCapacity(std::max(capacity, 0))
{
    members.resize(size_t(memberCapacity));
}

void CNpcPathShow::Trigger()
{
    CNpcBehavior::Trigger();
    if (pathPoints.size() < 2) {
        // Made from an area, it has no route: it shows in the middle of its box.
        frame.translation = Ground((boxMin + boxMax) * 0.5f, true);
        return;
    }
    frame = NpcFacing(pathPoints[1] - pathPoints[0], Ground(pathPoints[0], true));
}
