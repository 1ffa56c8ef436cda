// The turn's change on the way back to the default camera, the replay of a short flight's end, and the hole's
// fly-over, on the rule of a running task.
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/rules/rule_rig.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "task/messages/actor_messages.h"
#include "ui/form.h"

namespace {

using RuleTurns = RuleRig;

// Drives the rule in single steps and checks what it leaves in the round, the ball state and the
// scene camera. The turn tests write the round's fields by hand, name the next shooter, enter
// RS_TO_DEFAULT_CAMERA and run one Update, which must complete the whole change. The replay tests
// first fill the ball's samples, because the replay index and the animation clock are set back
// along them. The fly-over tests add up time over a path of points, through the rule and on a
// RuleFlyOver alone. The fields have to be in place before the Update or message that reads them.
TEST_F(RuleTurns, BackAtTheDefaultCameraTheNextShooterTakesHisStrokeFromHisBall)
{
    Rule().context.online = false;
    round.holeNumber = 2;
    round.GetHole(2)->par = 4;
    round.currentSlot = 0;
    // Strokes are stored under the hole number less one, so index 1 is hole 2. Slot 1 has to go
    // from 1 to 2 while slot 0 keeps its 2, which shows that the stroke goes to the new shooter
    // alone.
    round.players[0].holeStrokes[1].Set(2);
    round.players[1].holeStrokes[1].Set(1);
    round.players[1].ballPosition = {30, 1, 40};
    Rule().turns.NameShooter(1);
    // This lies 100 units along +x from the ball at (30, 1, 40), so -sin(yaw) must be 1 and
    // cos(yaw) 0. That gives the -pi/2 checked below.
    Rule().shot.aim.point = {130, 0, 40};
    FrForm* notice = CreateDialog(nullptr, "notify");
    ASSERT_NE(notice, nullptr);
    notice->Open(nullptr, FrOpen::kModeless);
    Rule().SetState(RS_TO_DEFAULT_CAMERA);
    Rule().Update(0.1f);
    rig.Frame();
    EXPECT_EQ(FindLiveForm(rig.Desktop(), "notify"), nullptr) << "the open forms give way to the new turn";
    EXPECT_EQ(round.currentSlot, 1);
    EXPECT_NEAR(round.aimYaw, -1.5707964f, 1e-4f) << "the aim's forward (-sin, 0, cos) points at the aim point, +x";
    EXPECT_EQ(round.players[1].holeStrokes[1].GetInt(), 2) << "the stroke about to be played counts";
    EXPECT_EQ(round.players[0].holeStrokes[1].GetInt(), 2);
    EXPECT_FLOAT_EQ(WorldOf(round).ball.position.z, 40.0f);
    EXPECT_EQ(round.ballPosition, Vec3(30, 1, 40)) << "the aim's origin and the camera's pivot";
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM}) << "no caddie scene: straight to the aim";

    // A wait for the server holds the change.
    Rule().context.online = true;
    round.stateBits = RS_AIM;
    // Slot 1 is still the current one here, so a change made before the answer would show as slot
    // 0.
    Rule().turns.NameShooter(0);
    Rule().SetState(RS_TO_DEFAULT_CAMERA);
    Rule().Update(0.1f);
    EXPECT_TRUE(Rule().wait.Waiting());
    EXPECT_EQ(round.currentSlot, 1) << "not before the server's answer";
}

TEST_F(RuleTurns, InMatchPlayEachSideNotesItsShooterAndHisClub)
{
    Rule().context.online = false;
    Rule().context.mode = GameMode::Match;
    round.AllocSides();
    round.holeNumber = 2;
    round.GetHole(2)->par = 4;
    round.players[0].team = 0;
    round.players[1].team = 1;
    round.players[1].ballPosition = {30, 1, 40};
    round.currentSlot = 0;
    CClubSet& clubs = WorldOf(round).clubs;
    // The putter is in hand before the change, and side 0 has to note it even though the aim for
    // the new shooter may then pick another club. Side 1 is compared with whatever club is current
    // after that choice.
    clubs.currentIndex = CClubSet::kFirstPutter;
    Rule().turns.NameShooter(1);
    Rule().shot.aim.point = {130, 0, 40};
    Rule().SetState(RS_TO_DEFAULT_CAMERA);
    Rule().Update(0.1f);
    ASSERT_EQ(round.currentSlot, 1);
    EXPECT_EQ(round.sides[0].holeStartSlot, 0) << "the side that shot";
    EXPECT_EQ(round.sides[0].lastClubKind, uint8_t(ClubKind::Putter));
    EXPECT_EQ(round.sides[1].holeStartSlot, 1) << "the side about to shoot";
    EXPECT_EQ(round.sides[1].lastClubKind, uint8_t(clubs.GetCurrentClubKind())) << "the club that the aim chose";
}

// The replay starts 50 samples before the end of the flight. With only 20 samples appended that
// would fall below zero, so the index stops at 0, and the clock goes back by the sample count
// instead of by 50.
TEST_F(RuleTurns, AFlightShorterThanTheReplayedSecondReplaysFromItsStart)
{
    CBallState& ball = WorldOf(round).ball;
    ball.ResetShot({0, 1, 0});
    for (int i = 0; i < 20; ++i)
        ball.AppendSample()->position = {0, 1, static_cast<float>(i)};
    WorldOf(round).collision.SetAnimationTicks(1000);
    round.GetHole(round.holeNumber)->pinPosition = {0, 0, 100};
    Rule().shotView.EndHoleInPass(); // the first replay
    Rule().PlaceReplayCameraEnd();
    EXPECT_EQ(ball.replayIndex, 0);
    EXPECT_EQ(WorldOf(round).collision.AnimationTicks(), 1000u - ball.sampleCount) << "the clock goes back as far";
    EXPECT_GT(SceneCamera().translation.y, 9.0f) << "the camera rises above the pin";

    // With 120 samples appended in all, the flight is longer than the replayed part, so the same
    // call now lands 50 samples before the end.
    for (int i = 20; i < 120; ++i)
        ball.AppendSample()->position = {0, 1, static_cast<float>(i)};
    Rule().PlaceReplayCameraEnd();
    EXPECT_EQ(ball.replayIndex, ball.sampleCount - 50);
}

// A piece is numbered by its first point and takes three points, the last of which begins the next
// piece. Seven points therefore give the pieces 0, 2 and 4, and a step past 4 goes back to 0.
TEST_F(RuleTurns, TheFlyOverMovesAPieceEveryFiveSecondsAndEachFlyOverStartsFromTheFirst)
{
    for (int i = 0; i < 7; ++i)
        Rule().flyOverPath.push_back({10.0f * i, 20, 0});
    Rule().UpdateHoleFlyOver(4.9f);
    EXPECT_EQ(Rule().flyOver.Piece(), 0);
    // 4.9 + 0.2 passes five seconds, so the second piece has just begun and the eye is still close
    // to point 2, at x = 20.
    Rule().UpdateHoleFlyOver(0.2f);
    EXPECT_EQ(Rule().flyOver.Piece(), 2);
    const Vec3 eye = SceneCamera().translation;
    EXPECT_NEAR(eye.x, 20.0f, 1.0f) << "at the start of the second piece";
    Rule().UpdateHoleFlyOver(5.0f);
    EXPECT_EQ(Rule().flyOver.Piece(), 4);
    Rule().UpdateHoleFlyOver(5.0f);
    EXPECT_EQ(Rule().flyOver.Piece(), 0) << "after the last piece the path starts again";

    // Leaves the path in piece 4, so that the 0 at the end means something. The Update below adds
    // only 0.1 s, too little to finish this piece by time, so the return to the first one has to
    // come from the new hole.
    Rule().UpdateHoleFlyOver(5.0f);
    Rule().UpdateHoleFlyOver(5.0f);
    ASSERT_EQ(Rule().flyOver.Piece(), 4);
    round.holeNumber = 2;
    Rule().context.holeOrder[0] = 2;
    Rule().SetState(RS_HOLE_SETUP);
    ASSERT_EQ(round.stateBits, uint32_t{RS_HOLE_SETUP}) << "the first hole online flies over";
    Rule().Update(0.1f);
    EXPECT_EQ(Rule().flyOver.Piece(), 0) << "a new hole's fly-over starts from its first piece";
}

// Advance gets only a count of points and Camera only the points themselves, so the two can
// disagree once a path is replaced by a shorter one. Camera has to test the piece against the path
// it is given and return nothing when one of the three points is absent.
TEST(RuleFlyOver, APathThatCameBackShorterIsFlownByItsOwnPointsOnly)
{
    const std::vector<Vec3> long_(7, Vec3{0, 20, 0});
    const std::vector<Vec3> short_{{0, 20, 0}, {10, 20, 0}, {20, 20, 0}};
    RuleFlyOver flyOver;
    EXPECT_FALSE(flyOver.Advance(5.1f, long_.size()));
    EXPECT_EQ(flyOver.Piece(), 2);
    // Piece 2 needs the points 2, 3 and 4, while the short path ends with point 2.
    EXPECT_FALSE(flyOver.Camera(short_)) << "the three points make no second piece";
    flyOver.Advance(5.0f, long_.size());
    EXPECT_TRUE(flyOver.Advance(5.0f, long_.size())) << "the last piece is over: the path is asked for anew";
    EXPECT_EQ(flyOver.Piece(), 0);
    const std::optional<Matrix43> camera = flyOver.Camera(short_);
    ASSERT_TRUE(camera) << "looking along its own first piece";
    // Nine seconds would be enough to leave a piece, yet the piece stays at 0 and no end of the
    // path is reported, because a piece takes three points.
    EXPECT_FALSE(flyOver.Advance(9.0f, 2)) << "two points are no path";
    EXPECT_EQ(flyOver.Piece(), 0);
}

// Six points hold the pieces 0 and 2. A piece 4 would need point 6, so the path has to start again
// after the second piece.
TEST_F(RuleTurns, AFlyOverOfAnEvenCountOfPointsNeverReadsPastItsLastPoint)
{
    for (int i = 0; i < 6; ++i)
        Rule().flyOverPath.push_back({10.0f * i, 20, 0});
    Rule().UpdateHoleFlyOver(5.1f);
    EXPECT_EQ(Rule().flyOver.Piece(), 2);
    const Vec3 eye = SceneCamera().translation;
    EXPECT_NEAR(eye.x, 20.0f, 1.0f);
    Rule().UpdateHoleFlyOver(5.0f);
    EXPECT_EQ(Rule().flyOver.Piece(), 0) << "points 4 and 5 make no piece of three";
}

TEST_F(RuleTurns, AnOfflineReplayFliesTheShotAgainFromItsFirstSampleWithoutTheImpactsActions)
{
    CBallState& ball = WorldOf(round).ball;
    ball.ResetShot({5, 1, 5});
    ball.GetSample(0)->velocity = {0, 3, 9};
    for (int i = 1; i < 30; ++i)
        ball.AppendSample()->position = {5, 1, 5.0f + i};
    // The ball stands at its last sample, 5 + 29 = 34. The checks below thus show it taken back to
    // sample 0, at z = 5 and with the velocity stored there.
    ball.position = {5, 1, 34};
    // The replay has to take over both values from the shot: 0x10 comes back as the active flags
    // and 777 as the animation clock.
    ball.shotFlags = 0x10;
    Rule().shot.aim.flightStartTick = 777;
    round.stateBits = RS_TO_DEFAULT_CAMERA;
    Rule().StartReplay(false);
    EXPECT_EQ(round.stateBits, uint32_t{RS_IMPACT});
    EXPECT_FLOAT_EQ(Rule().Elapsed(), 1.0f) << "past the impact's first second";
    EXPECT_EQ(ball.replayIndex, 0);
    EXPECT_FLOAT_EQ(ball.position.z, 5.0f);
    EXPECT_FLOAT_EQ(ball.velocity.z, 9.0f);
    EXPECT_EQ(ball.activeFlags, 0x10u);
    EXPECT_EQ(WorldOf(round).collision.AnimationTicks(), 777u) << "the movers go back to the flight's start";
    EXPECT_TRUE(Rule().shotView.IsFlightShown());
}

TEST_F(RuleTurns, ABallDroppedByTheServerCostsAStrokeAndTheTurnStartsThere)
{
    round.holeNumber = 3;
    round.currentSlot = 1;
    round.players[1].holeStrokes[2].Set(4);
    round.players[1].lieVariant = 2;
    round.stateBits = RS_TO_DEFAULT_CAMERA;
    round.unplayable = 1;
    const Vec3 point{12, 3, 45};
    // No Update follows, so the stroke, the ball's place, the lie and the state must all be
    // settled while the message is handled.
    Send<PM_NET_DROP_BALL>(kGolfRuleActor, &point);
    EXPECT_EQ(round.players[1].holeStrokes[2].GetInt(), 5);
    EXPECT_EQ(round.players[1].ballPosition, point);
    EXPECT_EQ(round.players[1].lieVariant, 0);
    EXPECT_EQ(WorldOf(round).ball.position, point);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    EXPECT_EQ(round.unplayable, 0) << "the drop settles the declaration";
}

/// A lesson's shot that started at the origin and came to rest at `rest`; back at the default camera.
void EndLessonShot(RuleRig& rig, uint32_t phase, const Vec3& rest)
{
    CGolfRule& rule = rig.Rule();
    rule.context.online = false;
    // The case before may have ended its lesson and left the swing locked. Each case has to start
    // unlocked, or the check of the lock would read an old result.
    rule.swing.Lock(false);
    rig.round.phase = phase;
    rig.round.currentSlot = 0;
    rig.round.players[0].roundZel.Set(0);
    // The lie and the yaw are set to values that differ from what the checks expect by default: a
    // shot played again must clear the lie to 0 and bring the saved 0.25 back into the round's
    // aim.
    rig.round.players[0].lieVariant = 1;
    rig.round.tutorialTarget = {0, 0, 300};
    rule.saves.shotSnapshot.aimYaw = 0.25f;
    CBallState& ball = WorldOf(rig.round).ball;
    ball.ResetShot({0, 1, 0});
    ball.AppendSample()->position = rest;
    ball.position = rest;
    // A finished lesson stays in RS_TO_DEFAULT_CAMERA, so the state is put back to the aim first
    // and each case enters from the same place.
    rig.round.stateBits = RS_AIM;
    rule.SetState(RS_TO_DEFAULT_CAMERA);
    rule.Update(0.1f);
}

// The target is at z = 300 and the ball rests `short_` before it. In phase 2 a rest 89 short still
// earns 10 and one 90 short nothing; in phase 3 that edge lies between 44 and 45. An approach that
// earns Zel locks the swing and leaves the ball lying, while one that earns none returns it to the
// shot's start.
TEST_F(RuleTurns, ALessonsApproachEarnsZelByItsDistanceAndEndsTheLessonOrIsPlayedAgain)
{
    const struct {
        uint32_t phase;
        float short_; ///< Of the target, along the line.
        int zel;
        bool over;
    } cases[] = {
        {2, 12, 100, true}, {2, 38, 50, true}, {2, 60, 30, true}, {2, 89, 10, true},
        {2, 90, 0, false},  {3, 6, 100, true}, {3, 19, 50, true}, {3, 44, 10, true},
        {3, 45, 0, false},  {4, 0, 0, false}, // the putt ends its lesson when it drops, never by its approach
        {1, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << ", " << c.short_ << " short");
        EndLessonShot(*this, c.phase, {0, 1, 300 - c.short_});
        EXPECT_EQ(round.players[0].roundZel.GetInt(), c.zel);
        EXPECT_EQ(Rule().swing.IsLocked(), c.over) << "the round waits for the tutorial's question";
        if (c.over) {
            EXPECT_EQ(round.stateBits, uint32_t{RS_TO_DEFAULT_CAMERA});
            EXPECT_FLOAT_EQ(WorldOf(round).ball.position.z, 300 - c.short_) << "the ball stays where it lies";
            continue;
        }
        EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
        EXPECT_EQ(WorldOf(round).ball.position, Vec3(0, 1, 0)) << "back to where the shot started";
        EXPECT_EQ(round.players[0].ballPosition, Vec3(0, 1, 0));
        EXPECT_EQ(round.players[0].lieVariant, 0);
        if (c.phase >= 2) {
            EXPECT_FLOAT_EQ(round.aimYaw, 0.25f) << "aimed as the shot was";
        }
    }

    // While the tutorial places the ball itself its shot earns nothing, however near.
    Rule().swing.SetTutorialBall(true, {});
    EndLessonShot(*this, 2, {0, 1, 300});
    EXPECT_EQ(round.players[0].roundZel.GetInt(), 0);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
}

// Slot 1 is named although slot 0 plays, so an ordinary turn change would show in the slot and the
// strokes. The ball rests 5 short, nearer than the rests that earn 100 in the lessons, and still
// earns nothing here.
TEST_F(RuleTurns, TheSpecialShotsPracticePlaysTheSameShotAgainWithoutATurnChange)
{
    Rule().context.playType = PlayType::SpecialShotPractice;
    Rule().turns.NameShooter(1);
    round.holeNumber = 1;
    round.players[0].holeStrokes[0].Set(1);
    EndLessonShot(*this, RoundDocument::kOrdinaryPhase, {0, 1, 295});
    EXPECT_EQ(round.currentSlot, 0);
    EXPECT_EQ(round.players[0].holeStrokes[0].GetInt(), 1) << "no stroke is added";
    EXPECT_EQ(round.players[0].roundZel.GetInt(), 0);
    EXPECT_EQ(WorldOf(round).ball.position, Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(round.aimYaw, 0.25f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
}

TEST_F(RuleTurns, AReplayedShotIntoThePenaltyAreaCostsItsStrokeOnce)
{
    Rule().context.online = false;
    round.holeNumber = 1;
    round.currentSlot = 0;
    round.players[0].holeStrokes[0].Set(1);
    CBallState& ball = WorldOf(round).ball;
    ball.ResetShot({0, 1, 0});
    for (int i = 1; i < 30; ++i)
        ball.AppendSample()->position = {0, 1, float(i)};
    // Puts the ball at the end of its flight by hand, at rest on the last sample and lost, and
    // lets one Update settle it. Both calls prepare the same ball, so only the replay started
    // between them can keep the second from costing a stroke.
    const auto restInTheWater = [&] {
        ball.replayIndex = ball.sampleCount;
        ball.motion = kBallAtRest;
        ball.position = ball.GetSample(ball.sampleCount)->position;
        ball.lost = 1;
        round.stateBits = RS_BALL_FLIGHT;
        Rule().Update(0.1f);
    };
    Rule().shotView.ShowFlight();
    restInTheWater();
    EXPECT_EQ(round.players[0].holeStrokes[0].GetInt(), 2) << "the penalty stroke";

    Rule().StartReplay(false);
    EXPECT_TRUE(round.replayingShot);
    restInTheWater();
    EXPECT_EQ(round.players[0].holeStrokes[0].GetInt(), 2) << "the replay shows the shot, it does not play it";
    EXPECT_EQ(round.players[0].penaltyCount, 1);
}

} // namespace
