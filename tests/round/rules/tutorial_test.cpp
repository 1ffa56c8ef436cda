// The tutorial: its texts, its lessons' scripts and goals, and lessons played step by step in a round of the sample's
// tutorial course.
#include "platform/keys.h"

#include "round/data/round_messages.h"
#include "round/data/round_states.h"
#include "round/data/tutorial_messages.h"
#include "round/rules/round_rig.h"
#include "round/rules/tutorial.h"
#include "round/scoring/swing_grading.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/sim/sim_math.h"
#include "round/widgets/running_round.h"
#include "ui/form.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using testing::Contains;
using testing::Not;

CTutorial& TutorialOf(RoundRig& rig)
{
    auto* tutorial = ObjectCast<CTutorial>(rig.Task().FindActor("Tutorial"));
    if (!tutorial)
        throw std::runtime_error("the round has no tutorial");
    return *tutorial;
}

/// Frames until the tutorial shows a hint or its lesson dialog, or waits for the goal; false after ten seconds.
bool RunUntilItWaits(RoundRig& rig, CTutorial& tutorial)
{
    for (int frame = 0; frame < 200; ++frame) {
        if (tutorial.GetHintForm() || tutorial.GetLessonDialog() || tutorial.GetState() == CTutorial::State::AwaitGoal)
            return true;
        rig.Frame(0.05f);
    }
    return false;
}

/// Answers every hint with OK until the lesson waits for its goal or asks whether to go on.
void ConfirmHints(RoundRig& rig, CTutorial& tutorial, int most = 40)
{
    for (int hint = 0; hint < most && RunUntilItWaits(rig, tutorial) && tutorial.GetHintForm(); ++hint) {
        tutorial.GetHintForm()->Close(FrResult::Ok, false);
        rig.Frame(0.05f);
    }
}

size_t Count(const std::deque<TutorialStep>& steps, StepKind kind, std::string_view name = {})
{
    return static_cast<size_t>(std::count_if(steps.begin(), steps.end(), [&](const TutorialStep& step) {
        return step.kind == kind && (name.empty() || step.name == name);
    }));
}

std::vector<int32_t> HintTexts(const std::deque<TutorialStep>& steps)
{
    std::vector<int32_t> texts;
    for (const TutorialStep& step : steps)
        if (step.kind >= StepKind::Hint && step.kind <= StepKind::PictureHint)
            texts.push_back(step.value);
    return texts;
}

/// Plays one shot of a lesson: the player starts the swing from the aim (the lesson clicks for him while it shows
/// the swing), then clicks at the power asked for and near the ideal impact. Where the ball came to rest, once the
/// lesson asks whether to go on or the ball is back for the next shot; `struck` takes the power that was clicked.
Vec3 PlayLessonSwing(RoundRig& rig, CTutorial& tutorial, float power, float* struck = nullptr)
{
    const RoundDocument& round = rig.Document();
    Vec3 rest;
    for (int frame = 0; frame < 6000; ++frame) {
        const uint32_t bits = round.stateBits;
        const bool own = tutorial.GetState() == CTutorial::State::AwaitGoal;
        if (bits == RS_TO_DEFAULT_CAMERA)
            rest = WorldOf(*RunningRound()).ball.position;
        if (struck && round.swingStep >= 2 && round.gauge.gaugePower > kGaugeStart)
            *struck = round.gauge.gaugePower;
        if (tutorial.GetLessonDialog() || (own && bits == RS_AIM && rest != Vec3{}))
            return rest;
        if (tutorial.GetHintForm()) {
            rig.Wait(0.2f);
            tutorial.GetHintForm()->Close(FrResult::Ok, false);
        } else if (((bits == RS_AIM || bits == RS_LOOK_AROUND) && frame % 50 == 49) ||
                   (own && bits == RS_SWING && round.swingStep == 1 && round.gauge.gaugeCursor >= power) ||
                   (own && bits == RS_SWING && round.swingStep == 2 && round.gauge.gaugeCursor <= 141)) {
            rig.Tap(Key::kSpace);
        }
        rig.Frame(bits == RS_SWING ? 0.005f : 0.05f);
    }
    ADD_FAILURE() << "the swing never ended";
    return rest;
}

} // namespace

TEST(TutorialTexts, ReadsRecordsAndStopsAtTheFirstDamagedOne)
{
    const struct {
        std::string_view file;
        TutorialTexts texts;
    } cases[] = {
        {"100 \"Look\\naround\"\n101 \"Turn\"", {{100, "Look\naround"}, {101, "Turn"}}},
        {"7 = \"first\" 7 \"second\"", {{7, "second"}}}, // a later record replaces
        {"1 \"one\" 2 \"unterminated", {{1, "one"}}},    // reading ends at the damage
        {"1 \"one\" 99999999999999999999999 \"huge\" 3 \"three\"", {{1, "one"}, {3, "three"}}},
        {"5 \"a \\t b\\\"", {{5, "a \\t b\\"}}}, // no escapes but the line feed
        {"\"no number\" 4", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTutorialTexts(c.file), c.texts) << c.file;
}

TEST(TutorialGoals, LooksAndAimsCountOnlyCloseEnough)
{
    Matrix43 camera; // looks along +z from the origin
    const struct {
        Vec3 target;
        bool counts;
    } looks[] = {
        {{0, -6, 150}, true},   // straight ahead, the target raised by 6
        {{0, -6, 90}, false},   // nearer than 96
        {{0, -6, 300}, false},  // farther than 288
        {{10, -6, 150}, false}, // about 3.8 degrees off
        {{5, -6, 150}, true},   // about 1.9 degrees off
        {{0, -6, -150}, false}, // behind
    };
    for (const auto& look : looks)
        EXPECT_EQ(IsLookingAt(camera, look.target), look.counts) << look.target.x << " " << look.target.z;

    const Vec3 ball{100, 2, 100};
    EXPECT_TRUE(AimLandsNear(ball, 100, {0, 0.3f, 1}, {100, 0, 415})); // 320 ahead, 5 short
    EXPECT_FALSE(AimLandsNear(ball, 100, {0, 0, 1}, {100, 0, 440}));   // 20 beyond
    EXPECT_FALSE(AimLandsNear(ball, 100, {0, 0, 1}, {120, 0, 420}));   // 20 aside
    EXPECT_FALSE(AimLandsNear(ball, 100, {0, 1, 0}, {100, 0, 100}));   // no horizontal aim
}

TEST(TutorialLessons, ScriptsFollowTheirFacts)
{
    LessonFacts facts{.hudBaseY = 500, .screenWidth = 800};
    const std::deque<TutorialStep> clubs = LessonSteps(1, facts);
    EXPECT_EQ(Count(clubs, StepKind::Press, "PAGE_DOWN"), 13u);
    EXPECT_EQ(Count(clubs, StepKind::Press, "PAGE_UP"), 13u);
    const auto down = std::find_if(clubs.begin(), clubs.end(), [](const TutorialStep& s) { return s.value == 201; });
    ASSERT_NE(down, clubs.end());
    EXPECT_EQ(down->kind, StepKind::HintDown);
    EXPECT_EQ(down->place, (std::array<float, 4>{66, 240, 22, 128}));
    EXPECT_EQ(clubs.back().kind, StepKind::AwaitGoal);

    EXPECT_EQ(HintTexts(LessonSteps(2, facts)), (std::vector<int32_t>{300, 301, 302, 303, 304}));
    facts.firstStart = true;
    EXPECT_EQ(HintTexts(LessonSteps(2, facts)), (std::vector<int32_t>{0, 1, 2, 3, 4})) << "the first start's words";

    // The reward hint only without a skip and without the caddie; the last step tells the rule the skips.
    facts.firstStart = false;
    EXPECT_THAT(HintTexts(LessonSteps(5, facts)), Contains(606));
    facts.ownsRewardCaddie = true;
    EXPECT_THAT(HintTexts(LessonSteps(5, facts)), Not(Contains(606)));
    facts.ownsRewardCaddie = false;
    facts.skippedCount = 2;
    const std::deque<TutorialStep> last = LessonSteps(5, facts);
    EXPECT_THAT(HintTexts(last), Not(Contains(606)));
    ASSERT_TRUE(last.back().message);
    EXPECT_EQ(last.back().actor, "GolfRule");
    EXPECT_EQ(last.back().message->code, int{PM_NET_ROUND_ABORTED});
    EXPECT_EQ(last.back().message->p1.AsInt(), 2);

    EXPECT_TRUE(LessonSteps(6, facts).empty());
    EXPECT_TRUE(LessonStart(6).start.empty());
}

TEST(Tutorial, AnOrdinaryRoundLeavesItIdle)
{
    RoundRig rig(1);
    CTutorial& tutorial = TutorialOf(rig);
    rig.Frame(0.5f);
    EXPECT_TRUE(tutorial.GetTexts().empty());
    EXPECT_EQ(tutorial.StepsLeft(), 0u);
    EXPECT_EQ(tutorial.GetHintForm(), nullptr);
    EXPECT_EQ(rig.Document().cameraTargetModel, nullptr);
}

TEST(Tutorial, TheCaddiesLessonRunsStepByStep)
{
    RoundRig rig(1, GameMode::CaddieLessons, kTutorialCourse);
    CTutorial& tutorial = TutorialOf(rig);
    EXPECT_EQ(rig.Document().phase, 1u) << "the caddie's lessons start with the clubs";
    EXPECT_NE(rig.Document().cameraTargetModel, nullptr);
    EXPECT_FALSE(tutorial.Text(200).empty()) << "the sample's texts";

    ASSERT_TRUE(RunUntilItWaits(rig, tutorial));
    ASSERT_NE(tutorial.GetHintForm(), nullptr) << "the banner was shown, and the first hint follows";
    EXPECT_EQ(tutorial.GetState(), CTutorial::State::Hint);
    EXPECT_EQ(rig.Document().stateBits, uint32_t{RS_AIM}) << "the ball was placed for the lesson";
    tutorial.GetHintForm()->Close(FrResult::Ok, false);
    rig.Frame(0.05f);
    ASSERT_NE(tutorial.GetHintForm(), nullptr) << "the club hint follows at once";
    EXPECT_EQ(tutorial.GetHintForm()->GetScreenRect().x, 66);

    // The program changes the club thirteen times down, one press every 150 ms.
    tutorial.GetHintForm()->Close(FrResult::Ok, false);
    rig.Frame(0.05f);
    const size_t before = tutorial.StepsLeft();
    rig.Wait(0.75f);
    const size_t pressed = before - tutorial.StepsLeft();
    EXPECT_GE(pressed, 4u);
    EXPECT_LE(pressed, 6u);

    // Through the hints to the goal; the player skips it.
    ConfirmHints(rig, tutorial);
    EXPECT_EQ(tutorial.GetState(), CTutorial::State::AwaitGoal);
    EXPECT_TRUE(rig.Document().tutorialTargetActive);
    Send<TM_NEXT_STEP>(kTutorialActor);
    ASSERT_NE(tutorial.GetLessonDialog(), nullptr);
    EXPECT_EQ(tutorial.GetState(), CTutorial::State::LessonDialog);

    // Cancel plays the lesson again, and a skip counts only once confirmed.
    tutorial.GetLessonDialog()->Close(FrResult::Cancel, false);
    rig.Frame(0.05f);
    EXPECT_EQ(rig.Document().phase, 1u);
    EXPECT_EQ(tutorial.GetSkippedCount(), 0);
    Send<TM_NEXT_STEP>(kTutorialActor);
    ASSERT_NE(tutorial.GetLessonDialog(), nullptr);
    tutorial.GetLessonDialog()->Close(FrResult::Ok, false);
    rig.Frame(0.05f);
    EXPECT_EQ(rig.Document().phase, 2u) << "on to the swing";
    EXPECT_EQ(tutorial.GetSkippedCount(), 1);
}

TEST(Tutorial, TheLastLessonEndsTheRoundAndTellsTheServerWhenNothingWasSkipped)
{
    for (const bool skipped : {false, true}) {
        RoundRig rig(1, GameMode::CaddieLessons, kTutorialCourse);
        CTutorial& tutorial = TutorialOf(rig);
        if (skipped) {
            Send<TM_NEXT_STEP>(kTutorialActor);
            ASSERT_NE(tutorial.GetLessonDialog(), nullptr);
            tutorial.GetLessonDialog()->Close(FrResult::Ok, false);
        }
        tutorial.StartLesson(5);
        rig.TakeSent();
        ConfirmHints(rig, tutorial);
        ASSERT_EQ(tutorial.GetState(), CTutorial::State::AwaitGoal) << "the screen's tour waits for the HUD";
        Send<TM_CONTINUE>(kTutorialActor);
        ConfirmHints(rig, tutorial);
        rig.Frame(0.05f);
        EXPECT_TRUE(rig.IsSwitchPending()) << "back to the lobby";
        const std::vector<SentPacket> sent = rig.TakeSent();
        if (skipped)
            EXPECT_THAT(sent, Not(Contains(SentPacket(ToGame::LessonsDone))));
        else
            EXPECT_THAT(sent, Contains(SentPacket(ToGame::LessonsDone)));
    }
}

TEST(Tutorial, ALessonOnACourseWithoutItsMarkersStillEnds)
{
    // The first course has none of the tutorial's marks: no start, no target, nothing for the caddie to look at.
    RoundRig rig(1, GameMode::CaddieLessons, 0);
    CTutorial& tutorial = TutorialOf(rig);
    ConfirmHints(rig, tutorial);
    rig.Frame(0.05f);
    EXPECT_FALSE(rig.Document().tutorialTargetActive);
    ASSERT_NE(tutorial.GetLessonDialog(), nullptr) << "a goal without its target counts as reached";
    tutorial.GetLessonDialog()->Close(FrResult::Ok, false);
    rig.Frame(0.05f);
    EXPECT_EQ(rig.Document().phase, 2u);
    EXPECT_EQ(tutorial.GetSkippedCount(), 0);

    tutorial.StartLesson(0); // the looks around: six of them, none with a flag to look at
    ConfirmHints(rig, tutorial, 80);
    ASSERT_NE(tutorial.GetLessonDialog(), nullptr);
    EXPECT_EQ(tutorial.GetLookCount(), 0) << "counted to six and reset";
}

TEST(Tutorial, ALookingLessonPlayedAgainCountsItsLooksFromNone)
{
    // Without the course's flags every look counts at once: two looks, then the player skips and takes it back.
    RoundRig rig(1, GameMode::CaddieLessons, 0);
    CTutorial& tutorial = TutorialOf(rig);
    tutorial.StartLesson(0);
    ConfirmHints(rig, tutorial, 3);
    rig.Frame(0.05f);
    ASSERT_GT(tutorial.GetLookCount(), 0);
    Send<TM_NEXT_STEP>(kTutorialActor);
    ASSERT_NE(tutorial.GetLessonDialog(), nullptr);
    tutorial.GetLessonDialog()->Close(FrResult::Cancel, false);
    rig.Frame(0.05f);
    EXPECT_EQ(rig.Document().phase, 0u);
    EXPECT_EQ(tutorial.GetLookCount(), 0);

    // All six looks are asked again: the lesson's question comes only after its last hint.
    int hints = 0;
    while (RunUntilItWaits(rig, tutorial) && tutorial.GetHintForm() && hints < 20) {
        tutorial.GetHintForm()->Close(FrResult::Ok, false);
        rig.Frame(0.05f);
        ++hints;
    }
    ASSERT_NE(tutorial.GetLessonDialog(), nullptr);
    EXPECT_EQ(hints, 8) << "hints 100 to 107";
}

TEST(Tutorial, TheFirstStartTeachesTheSwingAndThenInvitesToTheCaddiesLessons)
{
    RoundRig rig(1, GameMode::FirstStart, kTutorialCourse);
    CTutorial& tutorial = TutorialOf(rig);
    EXPECT_EQ(rig.Document().phase, 2u) << "the swing";
    ASSERT_TRUE(RunUntilItWaits(rig, tutorial));
    ASSERT_NE(tutorial.GetHintForm(), nullptr);
    EXPECT_FALSE(tutorial.Text(0).empty()) << "the first start's own words";

    // The lesson ends with its shot; the first start asks no question but invites, and either answer goes home.
    Send<TM_LESSON_OVER>(kTutorialActor);
    FrForm* invitation = tutorial.GetLessonDialog();
    ASSERT_NE(invitation, nullptr);
    EXPECT_EQ(tutorial.GetHintForm(), nullptr) << "the hint was closed for it";
    EXPECT_FALSE(rig.IsSwitchPending());
    invitation->Close(FrResult::Cancel, false);
    rig.Frame(0.05f);
    EXPECT_TRUE(rig.IsSwitchPending()) << "back to the lobby's top page";
}

TEST(Tutorial, TheFirstStartsSwingIsShownThenPlayedByThePlayerUntilItLandsNearTheTarget)
{
    RoundRig rig(1, GameMode::FirstStart, kTutorialCourse);
    CTutorial& tutorial = TutorialOf(rig);
    const RoundDocument& round = rig.Document();
    const Vec3 start = WorldOf(*RunningRound()).ball.position;
    const auto swing = [&](float power) { return PlayLessonSwing(rig, tutorial, power); };

    const Vec3 shown = swing(0);
    EXPECT_GT(sim::FlatDistance(shown, start), 300.0f) << "the lesson's own swing flew";
    EXPECT_EQ(round.players[0].roundZel.GetInt(), 0) << "the shown swing earns nothing";
    EXPECT_EQ(WorldOf(*RunningRound()).ball.position, start) << "and the ball comes back";
    ASSERT_EQ(tutorial.GetLessonDialog(), nullptr);

    const Vec3 long_ = swing(500);
    EXPECT_GT(sim::FlatDistance(long_, round.tutorialTarget), 89.6f);
    EXPECT_EQ(round.players[0].roundZel.GetInt(), 0) << "too far to earn";
    EXPECT_EQ(WorldOf(*RunningRound()).ball.position, start) << "played again from the start";
    ASSERT_EQ(tutorial.GetLessonDialog(), nullptr);

    const Vec3 near = swing(370);
    EXPECT_LT(sim::FlatDistance(near, round.tutorialTarget), 89.6f);
    EXPECT_GT(round.players[0].roundZel.GetInt(), 0);
    FrForm* invitation = tutorial.GetLessonDialog();
    ASSERT_NE(invitation, nullptr) << "near enough: the lesson is over";
    invitation->Close(FrResult::Ok, false);
    rig.Frame(0.05f);
    EXPECT_TRUE(rig.IsSwitchPending()) << "back to the lobby's top page";
}

TEST(Tutorial, TheCaddiesSwingAndBunkerLessonsEndWhenTheBallLandsNearTheirTargets)
{
    RoundRig rig(1, GameMode::CaddieLessons, kTutorialCourse);
    CTutorial& tutorial = TutorialOf(rig);
    const RoundDocument& round = rig.Document();
    const auto goOn = [&] {
        ASSERT_NE(tutorial.GetLessonDialog(), nullptr) << "the lesson is over";
        tutorial.GetLessonDialog()->Close(FrResult::Ok, false);
        rig.Frame(0.05f);
    };
    Send<TM_NEXT_STEP>(kTutorialActor); // the clubs' lesson is skipped
    goOn();
    ASSERT_EQ(round.phase, 2u);

    PlayLessonSwing(rig, tutorial, 0); // shown by the lesson
    PlayLessonSwing(rig, tutorial, 370);
    EXPECT_GT(round.players[0].roundZel.GetInt(), 0);
    goOn();
    ASSERT_EQ(round.phase, 3u);
    EXPECT_EQ(round.players[0].roundZel.GetInt(), 0) << "each lesson counts afresh";
    EXPECT_EQ(WorldOf(*RunningRound()).ball.lie, 3) << "in the bunker";

    const Vec3 rest = PlayLessonSwing(rig, tutorial, 430);
    EXPECT_LT(sim::FlatDistance(rest, round.tutorialTarget), 6.4f);
    EXPECT_EQ(round.players[0].roundZel.GetInt(), 100) << "out of the sand, next to the target";
    goOn();
    EXPECT_EQ(round.phase, 4u) << "on to the putting";
    EXPECT_EQ(tutorial.GetSkippedCount(), 1);
}

TEST(Tutorial, ThePuttingLessonsOwnPuttRollsThePutterAsFarAsItsPowerSends)
{
    // The lesson putts at a fixed power wherever the cup is. On a green of the clubs' speed a full putt rolls the
    // putter's distance, and this one that share of it (the green's fall bends it a little).
    RoundRig rig(1, GameMode::CaddieLessons, kTutorialCourse);
    CTutorial& tutorial = TutorialOf(rig);
    tutorial.StartLesson(4);
    rig.Frame(0.05f);
    ASSERT_EQ(WorldOf(*RunningRound()).ball.lie, 2) << "on the green";
    const Vec3 start = WorldOf(*RunningRound()).ball.position;
    float power = 0;
    const Vec3 rest = PlayLessonSwing(rig, tutorial, 0, &power);
    const CClubSet& clubs = WorldOf(*RunningRound()).clubs;
    ASSERT_EQ(clubs.GetCurrentClubKind(), ClubKind::Putter);
    ASSERT_GT(power, kGaugeStart) << "the lesson clicked";
    const float reach = PowerRatio(power) * clubs.GetClubDistance() * CClubSet::kUnitsPerYard;
    EXPECT_NEAR(sim::FlatDistance(start, rest), reach, 0.15f * reach) << "power " << power;
}
