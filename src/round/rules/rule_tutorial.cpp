// What the rule object does for the tutorial: the round's start on the tee, the ball placed for each lesson, the
// screen point of the swing's hints and the lessons' end.
#include "app/options/options.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "round/data/clock_messages.h"
#include "round/data/effect_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/trajectory_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/scoring/standings.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/hole_route.h"
#include "round/sim/round_world.h"
#include "task/messages/actor_messages.h"

namespace {

// Puts the ball where a lesson needs it and brings the rule back to the aim. StartTutorialRound
// resets the shot and the hole on the tee and picks the shooter's slot, which PlaceTutorialBall
// later uses to find the player's record. For a lesson, PlaceTutorialBall looks up named markers
// in the hole layout, moves the ball, chooses the aim point, clears the last shot from the other
// actors and then enters RS_AIM.
constexpr float kGaugeShort = 7, kBaseLineShort = 22;

/// The ball at rest on the ground under the point, with its ground found; false where there is no ground.
bool RestBallAbove(RoundWorld& shots, const Vec3& point)
{
    CCourseCollision& world = shots.collision;
    int triangle = -1;
    const Vec3 ground = world.GetGroundHeight(point.x, point.y, point.z, true, &triangle);
    // The index stays negative when no ground is found, and leaving here keeps the ball's old
    // position and triangle together.
    if (triangle < 0)
        return false;
    CBallState& ball = shots.ball;
    // The centre is lifted by one radius so that the ball rests on the ground, and the triangle is
    // then looked up from that lifted position.
    ball.position = ground + Vec3{0, CBallState::kRadius, 0};
    ball.groundTriangle = world.FindGround(ball.position);
    return true;
}

const HoleMarker* FindMarker(const RoundWorld& world, std::string_view name)
{
    const HoleLayout* layout = world.collision.Layout();
    return layout ? layout->FindGroup(name) : nullptr;
}

} // namespace

void CGolfRule::StartTutorialRound()
{
    RoundDocument& round = Round();
    ResetWorldBounds();
    const HoleEntry* hole = round.CurrentHole();
    const Vec3 tee = hole ? hole->teePosition + Vec3{0, CBallState::kRadius, 0} : Vec3{};
    CBallState& ball = World().ball;
    ball.ResetShot(tee);
    ball.groundTriangle = World().collision.FindGround(tee);
    ResetHole(tee);
    round.currentSlot = FirstShooter();
    if (PlayerRoundRecord* player = round.GetPlayer(round.currentSlot)) {
        // Holes count from 1 and the array from 0, so hole 1 writes entry 0; a number outside the
        // course writes nothing.
        if (round.holeNumber >= 1 && round.holeNumber <= kCourseHoles)
            player->holeStrokes[round.holeNumber - 1u].Set(1);
        player->state = 0;
    }
    Send<LOGO_END>(kLogoActor);
}

void CGolfRule::PlaceTutorialBall(std::string_view object, std::optional<std::string_view> target)
{
    RoundDocument& round = Round();
    if (PlayerRoundRecord* first = round.GetPlayer(0))
        first->state = 0;
    // Without the object the ball stays where it is, and the lesson goes on from there.
    if (const HoleMarker* start = FindMarker(World(), object))
        RestBallAbove(World(), start->position);
    CBallState& ball = World().ball;
    if (PlayerRoundRecord* player = round.GetPlayer(round.currentSlot))
        player->ballPosition = ball.position;
    // A missing name or marker falls back to the route's aim point; with no route either, the
    // previous aim point stays.
    const HoleMarker* aim = target ? FindMarker(World(), *target) : nullptr;
    if (aim)
        shot.aim.point = aim->position;
    else if (round.holeRoute)
        shot.aim.point = round.holeRoute->GetAimPoint();
    ResetViews();
    LoadSandLie();
    Send<SM_NEW_SHOT>(kRoundScreenActor);
    Send<EM_CLEAR>(kEffectActor);
    Send<TM_SHOT_END>(kTrajectoryActor);
    Send<PM_SET_INPUT_LOCK>(kGolfRuleActor, false);
    // Runs once the ball, the aim point and the views are set, and before the state changes.
    SetupAim();
    SetState(RS_AIM);
}

void CGolfRule::AnswerViewRange(std::array<float, 2>& range) const
{
    const COptions* options = Services().options;
    // With the cursor at 100 and a base of 500 this gives {93, 478}; without options the base
    // counts as 0.
    range = {Round().gauge.gaugeCursor - kGaugeShort, (options ? options->GetHudBaseY() : 0.0f) - kBaseLineShort};
}

void CGolfRule::EndTutorial(uint32_t skippedLessons)
{
    // A single skipped lesson is enough to leave the packet out, but the return to the task
    // happens either way.
    if (context.mode == GameMode::CaddieLessons && skippedLessons == 0)
        SendPacket(CPacketWriter(ToGame::LessonsDone));
    ReturnToTask(0);
}
