// The rule's states entered and stepped on a running task whose other actors are probes that note what they are told.
#include "app/app_state.h"
#include "app/options/options.h"
#include "app/options/runtime_options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/state/room_state.h"
#include "net/packet_ids.h"
#include "net/packet_reader.h"
#include "particles/fx_manager.h"
#include "platform/clock.h"
#include "platform/game_lock.h"
#include "platform/keys.h"
#include "round/data/ball_messages.h"
#include "round/data/caddie_messages.h"
#include "round/data/clock_messages.h"
#include "round/data/guide_book_messages.h"
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/shot_records.h"
#include "round/data/spin_messages.h"
#include "round/rules/golf_rule.h"
#include "round/rules/shot_world.h"
#include "round/scene/shadow_manager.h"
#include "round/shot/aim_input.h"
#include "round/shot/camera_director.h"
#include "round/shot/club_control.h"
#include "round/shot/render_toggle.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "support/app/app_rig.h"
#include "support/common/allocation_counter.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/ui/ui_rig.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "tests/support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"
#include "ui/controls/static.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

// The codes that the probes were told, as actor name and code in the order of arrival. The list
// stands outside the fixture because the task makes the probes by class name and the tests never
// hold them.
std::vector<std::pair<std::string, int>> told;
/// The integer first argument of each code told, by actor.
std::vector<std::tuple<std::string, int, int>> toldValues;
/// The keys of the letters shown, in order.
std::vector<std::string> lettersShown;
/// What the guide book and the score boards answer when asked whether they are open.
uint8_t guideBookOpen = 0, scoreBoardOpen = 0;
/// The directions in which the player can stand at a ball, as the player answers the stance test when not 0.
uint8_t stanceDirections = 0;

/// Stands in for every other actor of the round: notes each code under its name.
class CRuleProbe : public IActor {
    // Gives the class the name under which the task asks for it when it creates its actors.
    DECLARE_CLASS(CRuleProbe, IActor);

public:
    // The creation message is the first use of the probe: it brings the name under which the later
    // codes are filed. Messages that ask a question carry a pointer, and the probe answers by
    // writing through it.
    void OnMessage(const ActorMessage& message) override
    {
        // The creation itself is not noted, so the lists hold only what was told afterwards.
        if (message.code == PM_CREATE_PARAMS)
            m_name = message.p1.AsText();
        else
            told.emplace_back(m_name, message.code);
        // Codes without an integer argument are left out here, so a test that looks for a value
        // should use this list and one that looks for a code the other.
        if (message.p1.IsInteger())
            toldValues.emplace_back(m_name, message.code, message.p1.AsInt());
        if (m_name == kLetterActor && message.code == LETTER_SHOW)
            lettersShown.emplace_back(Unpack<LETTER_SHOW>(message).key);
        if (m_name == kGuideBookActor && message.code == GBM_IS_OPEN)
            *Unpack<GBM_IS_OPEN>(message).open = guideBookOpen;
        if (m_name == kScoreActor && message.code == SCORE_POINTER_OVER_BOARD)
            *Unpack<SCORE_POINTER_OVER_BOARD>(message).over = scoreBoardOpen;
        // The stance test is answered in the ball of the round's world and not through the
        // message. The cast goes from the task's document to its other base, the round.
        if (m_name == kPlayerActor && message.code == PM_PLAYER_STANCE_TEST && stanceDirections)
            WorldOf(*dynamic_cast<RoundDocument*>(GetDocument())).ball.stanceCount = stanceDirections;
    }

private:
    // Empty until the creation message has arrived.
    std::string m_name;
};
// Without this entry the task could not create the probe from its class name.
REGISTER_ACTOR(CRuleProbe);

/// The task's round, which the rule and the tests play.
class CRuleStatesRound : public CTaskDoc, public TestRound {
    DECLARE_CLASS(CRuleStatesRound, CTaskDoc);

public:
    // The document has two bases, so the one that knows the task's game is named. A test can hand
    // that game over after the start.
    CGameInfo* FindGame() const override { return CTaskDoc::FindGame(); }
};
REGISTER_CLASS(CRuleStatesRound);

class CRuleTask : public CTask {
    DECLARE_CLASS(CRuleTask, CTask);

    // The rule becomes the main actor, and a probe is created under the name of each actor that it
    // talks to.
    void OnCreate() override
    {
        SetMain(CreateActor("CGolfRule", "GolfRule"));
        // The name goes in twice: once as the actor's name, by which messages find it, and once as
        // the creation text, from which the probe learns it.
        for (const char* name : {"Letter", "Score", "Caddie", "Screen", "Spot", "Grid", "Ball", "Effect", "Trajectory",
                                 "Camera", "Clock", "GolfBg", "Player", "Spin", "Logo", "GuideLine", "GuideBook"})
            CreateActor("CRuleProbe", name, 0, name);
    }
};
REGISTER_CLASS(CRuleTask);

constexpr std::string_view kLoadingLayout = R"(
    <element type="LAYOUT" name="LOADING"><base/></element>
    <element type="FORM" name="TIP" size="300 100"><item type="GAUGEBAR" name="progress" rect="10 10 200 30"/></element>)";

// The order of the members matters. The round is initialised by starting the task, which uses the
// manager, which in turn takes its services from the rig; moving the round up would run the start
// on members not yet made.
struct RuleStates : testing::Test {
    /// The rule reads the game state of its task, which this fixture makes without one.
    void HandToTheRound(CGameInfo& game) { manager.GetCurrentTask()->TakeGame(&game); }
    /// The rule's task runs its effects on `effects`, as the application's runs them on its effect manager.
    void HandEffects(CFxManager& effects)
    {
        // The services are copied, changed in one place and handed back, so the rest of what the
        // task was given stays as it was.
        CTask& task = *manager.GetCurrentTask();
        AppServices services = task.Services();
        services.effects = &effects;
        task.TakeServices(services);
    }

    // The common ground of the tests: two players, par 4 on each hole and an order of 4, 2, 7 with
    // hole 4 in play. Strokes of the current hole therefore sit at index 3, hole 2 comes next and
    // hole 7 is the last.
    RuleStates()
    {
        round.AllocPlayers(2);
        round.AllocSides();
        round.AllocHoles();
        round.playerCount = 2;
        for (uint8_t slot = 0; slot < 2; ++slot) {
            // The server's messages name players by connection, so slot 0 answers to 100 and slot
            // 1 to 101 throughout the tests.
            round.players[slot].connectionId = 100u + slot;
            round.players[slot].order = slot;
        }
        for (uint8_t number = 1; number <= kCourseHoles; ++number) {
            round.GetHole(number)->par = 4;
            // The tee's x tells the holes apart: 40 on hole 4, 20 on hole 2.
            round.GetHole(number)->teePosition = {10.0f * number, 2, 5};
        }
        Rule().context.holeCount = 3;
        Rule().context.holeOrder = {4, 2, 7};
        round.holeNumber = 4;
        // The task has already started when this body runs, so what the probes heard during the
        // start is dropped here.
        told.clear();
        toldValues.clear();
        lettersShown.clear();
    }
    /// Strikes the selected club from `from` with a full grade and `power` on the gauge.
    void Strike(const Vec3& from, float power = 200)
    {
        // The shot takes its start from the ball in the world, its strength from the gauge and its
        // quality from the grade. The state is set directly, without the enter actions of the
        // swing, and the shot is then struck in the same call.
        WorldOf(round).ball.position = from;
        round.stateBits = RS_SWING;
        round.gauge.gaugePower = power;
        round.gauge.impactGrade = 4;
        Rule().HitShot();
    }

    ~RuleStates() override
    {
        // The task goes while the rig that lends it its services still lives. The round belongs to
        // the task's document and must not be used after this.
        manager.ReleaseCurrent();
        told.clear();
    }

    // Looks the rule up by name at each call instead of keeping a pointer to it.
    CGolfRule& Rule() { return *ObjectCast<CGolfRule>(manager.GetCurrentTask()->FindActor("GolfRule")); }
    /// Starts the task, whose round the tests play.
    TestRound& StartTask()
    {
        // The switch only asks for the task. Loading goes on over several updates, so the loop
        // drives the manager until the document can be used, and one more update follows.
        manager.SwitchTask("CRuleTask", "CRuleStatesRound");
        while (!manager.GetCurrentTask()->IsLoaded())
            manager.Update(0);
        manager.Update(0);
        return *dynamic_cast<CRuleStatesRound*>(manager.GetCurrentTask()->GetDocument());
    }
    bool Told(std::string_view actor, int code) const
    {
        return std::ranges::count(told, std::pair(std::string(actor), code)) > 0;
    }
    /// Frames of the rule on the manual clock.
    void Run(float seconds, float step = 0.1f)
    {
        // The small margin absorbs the rounding of repeated addition. Run(2.9f) is meant as 29
        // frames of 0.1 s, and a sum that ends slightly below 2.9 must not add a thirtieth, since
        // several tests stop just short of a time limit.
        for (float t = 0; t < seconds - 1e-4f; t += step)
            Rule().Update(step);
    }
    // The holes count from 1 and the array from 0.
    int Strokes(uint8_t slot) { return round.players[slot].holeStrokes[round.holeNumber - 1].GetInt(); }

    UiRig rig{
        R"(<element type="FORM" name="notify_yesno" size="300 100"><item type="STATIC" name="message"/></element>)",
        {LayoutFile("loading.xml", kLoadingLayout), {"tip.txt", "1 Aim left."}}};
    GameLock lock;
    // The task starts without a game. Tests whose steps read game data hand one over first.
    CTaskManager manager{nullptr, rig.TaskServices()};
    TestRound& round = StartTask();
};

// Follows the first moments of a hole offline, from the set-up through the preview to the aim,
// without a server in between. The stroke is counted when the player's turn begins, not when the
// ball is struck.
TEST_F(RuleStates, AHoleSetUpOfflineOpensTheHoleAtOnceAndTheFirstPlayerTakesHisFirstStroke)
{
    GameDataRig data; // whose round totals count the holes played
    HandToTheRound(data.game);
    Rule().SetState(RS_HOLE_SETUP);
    EXPECT_EQ(round.stateBits, uint32_t{RS_PLAYER_PREVIEW}) << "the set-up enters the preview inside its own call";
    EXPECT_TRUE(Told("Letter", 0) && Told("Score", 0) && Told("Caddie", 14));
    EXPECT_TRUE(Told("Caddie", 13) && Told("Screen", 18) && Told("Logo", 0) && Told("Player", PM_PLAY_MOTION));
    EXPECT_FLOAT_EQ(WorldOf(round).ball.position.x, 40.0f) << "on the tee of hole 4";
    // The ball's position is its centre, so it rests one radius above the tee's height of 2.
    EXPECT_FLOAT_EQ(WorldOf(round).ball.position.y, 2 + CBallState::kRadius);
    EXPECT_EQ(Strokes(0), 1);
    EXPECT_EQ(Strokes(1), 0) << "only the current player's stroke has started";
    EXPECT_EQ(data.game.room.results.stats[0].holesPlayed, 1u);
    EXPECT_EQ(data.game.room.results.stats[1].holesPlayed, 1u) << "every player's hole begins";
    // Runs the same set-up a second time as a play-off. The count stays at 1, where an ordinary
    // hole would have made it 2.
    round.playOff = 1;
    Rule().SetState(RS_HOLE_SETUP);
    EXPECT_EQ(data.game.room.results.stats[0].holesPlayed, 1u) << "a play-off hole is not one of the round's";

    // The preview ends in its first frame without a camera director, and the aim begins.
    told.clear();
    // The aim's codes are checked on their own, because the list was cleared just before this
    // frame.
    Rule().Update(0.02f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    EXPECT_TRUE(Told("Clock", 0) && Told("Spot", 3) && Told("Camera", 1));
}

TEST_F(RuleStates, ThePointerRestsThroughTheSwingAndComesBackForTheScorecard)
{
    CMouseCursor& pointer = rig.Pointer();
    pointer.SetHold(true);
    Rule().SetState(RS_ADDRESS);
    EXPECT_FALSE(pointer.IsActive()) << "the swing is played from the keyboard";
    Rule().SetState(RS_SCORE_BOARD);
    EXPECT_TRUE(pointer.IsActive()) << "the scorecard's tabs are clicked";
}

// The distances are (300 - 40) x 0.3125 = 81.25, (140 - 40) x 0.3125 = 31.25 and (100 - 40) x
// 0.3125 = 18.75 yards. The second is beyond 30 and gets the letter that ends in 60, the third
// lies within 30 and gets the one that ends in 30.
TEST_F(RuleStates, TheTurnsLetterTellsHowFarTheBallLiesFromThePin)
{
    // The tee of hole 4 stands at (40, 2, 5); a world unit is 0.3125 yards.
    const struct {
        float pinX;
        std::string letter;
    } cases[] = {
        {300, "차례표시"_ko},   // 81 yards: an ordinary turn
        {140, "어프로치60"_ko}, // 31 yards
        {100, "어프로치30"_ko}, // 19 yards
    };
    for (const auto& c : cases) {
        // The pin keeps the tee's height and z, so the distance is the difference in x alone.
        round.GetHole(4)->pinPosition = {c.pinX, 2, 5};
        lettersShown.clear();
        Rule().SetState(RS_HOLE_SETUP);
        // The letter belongs to the aim, which begins in the first frame after the set-up.
        Rule().Update(0.02f);
        ASSERT_EQ(round.stateBits, uint32_t{RS_AIM});
        EXPECT_NE(std::ranges::find(lettersShown, c.letter), lettersShown.end()) << "pin at x " << c.pinX;
    }
}

// The collision world keeps its own copy of the hole's facts, and the set-up has to renew it for
// each hole. Two holes are set up in a row, because a stale cup would show only on the second.
TEST_F(RuleStates, EachHoleSetUpGivesTheCollisionWorldThatHolesCupAndTee)
{
    // Without the hole's cup the world holes no ball: a putt rolls over the pin and stops on it.
    round.GetHole(4)->pinPosition = {300, 3, 40};
    round.GetHole(2)->pinPosition = {120, 1, 60};
    Rule().SetState(RS_HOLE_SETUP);
    const HoleFacts& facts = WorldOf(round).collision.Facts();
    EXPECT_EQ(facts.cup, (Vec3{300, 3, 40}));
    EXPECT_EQ(facts.teeSpot, (Vec3{40, 2, 5}));
    EXPECT_TRUE(facts.beforeFirstShot);

    round.holeNumber = 2;
    // The second set-up starts from the score board, as it does after a finished hole.
    round.stateBits = RS_SCORE_BOARD;
    Rule().SetState(RS_HOLE_SETUP);
    EXPECT_EQ(WorldOf(round).collision.Facts().cup, (Vec3{120, 1, 60})) << "the next hole keeps the last cup";
    EXPECT_EQ(WorldOf(round).collision.Facts().teeSpot, (Vec3{20, 2, 5}));
}

// While the ball is being moved, a change of state is turned into a question and nothing else
// happens: the state stays and no actor hears a code. The time-out goes through, ends the mode and
// closes the question, so that a player who never answers cannot hold the round.
TEST_F(RuleStates, TheBallMovingModeTurnsEveryStateButTheTimeOutIntoAQuestion)
{
    round.stateBits = RS_TOP_VIEW;
    round.ballMoveMode = round.unplayable = 1;
    Rule().SetState(RS_SCORE_BOARD);
    FrForm* question = Rule().notices.Asked(RuleNotices::Question::LeaveBallMoving);
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->IsVisible());
    ASSERT_TRUE(question->GetMessageLabel());
    EXPECT_EQ(question->GetMessageLabel()->GetText(), "공 옮기기 모드를 취소합니다."_ko);
    Rule().SetState(RS_AIM);
    EXPECT_EQ(Rule().notices.Asked(RuleNotices::Question::LeaveBallMoving), question) << "asked once";
    EXPECT_EQ(round.stateBits, uint32_t{RS_TOP_VIEW});
    EXPECT_TRUE(told.empty());
    Rule().SetState(RS_TIME_OUT);
    EXPECT_EQ(round.stateBits, uint32_t{RS_TIME_OUT});
    EXPECT_EQ(round.ballMoveMode, 0);
    EXPECT_EQ(round.unplayable, 0) << "the declaration ends with the mode, and may be made again";
    EXPECT_EQ(Rule().notices.Asked(RuleNotices::Question::LeaveBallMoving), nullptr);
}

// Each entry into the time-out takes 30 off the gauge, adds a stroke and counts towards the limit
// of three. Strokes go from 2 to 3 with the first, and the third ends the hole at par 4 + 5 = 9.
TEST_F(RuleStates, ATimeOutCostsGaugeAndAStrokeAndTheThirdEndsTheHole)
{
    GameDataRig data; // whose round totals count the time-outs
    HandToTheRound(data.game);
    // The half shows whether the gauge keeps its fraction: 50.5 - 30 has to give 20.5.
    round.players[0].powerGauge.Set(50.5f);
    round.players[0].holeStrokes[3].Set(2);
    Rule().SetState(RS_TIME_OUT);
    EXPECT_EQ(round.players[0].powerGauge.GetFloat(), 20.5f) << "30 less, kept as the float that others read";
    EXPECT_TRUE(Told("Clock", PM_RESET) && Told("GuideLine", 1) && Told("Screen", 26));

    // Offline the shot clock's player plays the same shot again after 3 s, a stroke dearer.
    Run(2.9f);
    // 2.9 s have passed and the wait is 3 s; the next 0.2 s cross the limit.
    EXPECT_EQ(round.stateBits, uint32_t{RS_TIME_OUT});
    told.clear();
    Run(0.2f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    EXPECT_EQ(Strokes(0), 3);
    EXPECT_TRUE(Told("Spot", 3) && Told("Grid", 2) && Told("Clock", 0) && Told("Player", 1) &&
                Told("Caddie", PM_PLAY_MOTION) && Told("Caddie", 10))
        << "the marks, the clock, the player and the caddie are ready for the shot again";

    // Two entries without a frame between them are the second and the third time-out, so the
    // counting is done on entering and not when the wait ends.
    Rule().SetState(RS_TIME_OUT);
    Rule().SetState(RS_TIME_OUT);
    EXPECT_EQ(round.stateBits, uint32_t{RS_DESPAIR_POSE}) << "three time-outs on the hole";
    EXPECT_EQ(Strokes(0), 9) << "given up at par + 5";
    EXPECT_EQ(round.players[0].state, PlayerRoundRecord::kLeft) << "offline, three time-outs leave the round";
    EXPECT_EQ(data.game.room.results.stats[0].timeOuts, 3u);
    EXPECT_EQ(data.game.room.results.stats[1].timeOuts, 0u);
}

// The swing switches the effects off, and it can end in a struck shot, a time-out or a return to
// the aim. Each way out has to switch them on again, or they would stay off for the rest of the
// round.
TEST_F(RuleStates, TheEffectsComeBackWheneverTheSwingEnds)
{
    CFxManager effects;
    HandEffects(effects);
    for (const RoundState end : {RS_IMPACT, RS_TIME_OUT, RS_AIM}) {
        // Every case goes into the swing afresh, since the case before it ended with the effects
        // on.
        round.stateBits = RS_ADDRESS;
        Rule().SetState(RS_SWING);
        EXPECT_FALSE(effects.IsEnabled()) << "off for the own swing";
        Rule().SetState(end);
        EXPECT_TRUE(effects.IsEnabled()) << "on after the swing ends in " << end;
    }
}

// The waits are tested from both sides: 2.9 and 3.1 s for the turn's start, 0.9 and 1.1 s for the
// swing motion, and 10.9 and 11.1 s for the flight. The times count from entering the state.
TEST_F(RuleStates, FrameStepsWaitForTheirTimeThenMoveOn)
{
    Rule().SetState(RS_TURN_START);
    Run(2.9f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_TURN_START});
    Run(0.2f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});

    // The turn's start told its own codes, which would otherwise mix with those of the impact.
    told.clear();
    round.stateBits = RS_SWING;
    Rule().SetState(RS_IMPACT);
    Run(0.9f);
    EXPECT_FALSE(Told("Player", PM_PLAYER_SWING));
    Run(0.2f);
    EXPECT_TRUE(Told("Player", PM_PLAYER_SWING)) << "the swing motion starts after 1 s";
    Run(9.8f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_IMPACT});
    Run(0.2f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_BALL_FLIGHT}) << "the rule's own way into the flight after 11 s";
}

// The next hole comes from the order and not from counting up: 4 is followed by 2. Hole 7 closes
// the order, so the same wait of about three seconds leads to the ceremony there.
TEST_F(RuleStates, TheScoreBoardGoesToTheNextHoleOfTheOrderAndAfterTheLastToTheCeremony)
{
    GameDataRig data; // whose returned-from-round mark ends the round
    HandToTheRound(data.game);
    Rule().SetState(RS_SCORE_BOARD);
    Run(3.1f);
    EXPECT_EQ(round.holeNumber, 2) << "the hole after 4 in the order";
    EXPECT_TRUE(Told("GolfBg", 3));

    round.holeNumber = 7;
    Rule().SetState(RS_SCORE_BOARD);
    // The mark is set on entering the score board, before the wait is over.
    EXPECT_TRUE(data.game.aftermath.showResults) << "offline the last hole of the order ends the round";
    Run(3.1f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_GAME_OVER});
}

// Both players have state 1, finished, so the pose leads to the score board and not to another
// turn. The pose lasts 3.5 s, which the runs of 3.4 and 0.2 s enclose.
TEST_F(RuleStates, AStrokeHoleResultPosesOnTheGridAndWaitsForThePose)
{
    round.players[0].holeStrokes[3].Set(3);
    round.players[0].state = 1;
    round.players[1].state = 1;
    round.players[1].holeStrokes[3].Set(4);
    Rule().SetState(RS_HOLE_IN_POSE);
    EXPECT_TRUE(Told("Player", PM_SET_POSITION) && Told("Caddie", PM_PLAY_MOTION) && Told("Letter", 1));
    EXPECT_FLOAT_EQ(Rule().poseTime, 3.5f) << "the fixed view without a ranking camera";
    Run(3.4f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_HOLE_IN_POSE});
    Run(0.2f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_SCORE_BOARD}) << "everybody has finished";
}

// The first half needs two things for a swing, the permission and the key, in that order. The
// second half starts a hole by the server's message, whose argument is the slot that plays first.
TEST_F(RuleStates, MessagesMoveTheRoundOn)
{
    round.stateBits = RS_AIM;
    Send<PM_SHOT_BUTTON>(kGolfRuleActor);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM}) << "not before the address allows the swing";
    Send<PM_SET_SWING_READY>(kGolfRuleActor, true);
    Send<PM_SHOT_BUTTON>(kGolfRuleActor);
    EXPECT_EQ(round.stateBits, uint32_t{RS_ADDRESS});

    // Online the first hole of the order would stay in the set-up for its fly-over. A play-off has
    // none, so the preview is reached inside the call.
    round.playOff = 1;
    Rule().context.online = true; // the server names the first shooter
    Send<PM_NET_GAMESYNC_START>(kGolfRuleActor, uint8_t{1});
    EXPECT_EQ(round.currentSlot, 1);
    EXPECT_EQ(round.stateBits, uint32_t{RS_PLAYER_PREVIEW}) << "through the set-up, on a play-off";
}

// The two seats are the guilds' representatives, and index 6 holds their strokes on hole 7. With 3
// strokes against 4 the state becomes 0, the seat with the lower count, and with 3 against 2 it
// becomes 1.
TEST_F(RuleStates, AGuildHoleIsNamedByItsNumber)
{
    RoomPlayerRecord first, second;
    first.userNumber = 5;
    second.userNumber = 6;
    first.holeStrokeCount[6] = 3;
    second.holeStrokeCount[6] = 4;
    Rule().context.guildSeats = {&first, &second};
    round.GetHole(7)->holeState = round.GetHole(3)->holeState = 3;
    // User 9 sits in neither seat, so the message is dropped and the state keeps the 3 it was
    // given.
    Send<PM_NET_HOLE_WINNER>(kGolfRuleActor, UserNumber{9}, uint8_t{7});
    EXPECT_EQ(round.GetHole(7)->holeState, 3) << "not a representative";
    Send<PM_NET_HOLE_WINNER>(kGolfRuleActor, UserNumber{6}, uint8_t{7});
    EXPECT_EQ(round.GetHole(7)->holeState, 0);
    EXPECT_EQ(round.GetHole(3)->holeState, 3) << "hole 7 is the order's third, but the message names hole 7";
    second.holeStrokeCount[6] = 2;
    Send<PM_NET_HOLE_WINNER>(kGolfRuleActor, UserNumber{5}, uint8_t{7});
    EXPECT_EQ(round.GetHole(7)->holeState, 1);
}

// Two conditions have to meet, a putter in hand and a lie of 2, the green. The first two shots
// fail one each, and their 0 shows that nothing was counted by the way.
TEST_F(RuleStates, OnlyAPuttStruckOnTheGreenCountsAsAPuttOfTheHole)
{
    CClubSet& clubs = WorldOf(round).clubs;
    CBallState& ball = WorldOf(round).ball;
    round.currentSlot = 0;
    // Ends one shot with the given club and lie and returns the putts counted so far on the hole.
    // The lie is written after the ball's reset, so that it is the one the shot's end sees.
    const auto endShot = [&](int club, uint8_t lie) {
        clubs.SelectClub(club);
        ball.ResetShot({0, 0, 0});
        ball.lie = lie;
        Rule().shotView.ShowFlight();
        Send<PM_NET_SHOT_END>(kGolfRuleActor);
        return round.players[0].holePutts[round.holeNumber - 1].GetInt();
    };
    EXPECT_EQ(endShot(CClubSet::kPitchingWedge, 2), 0) << "a chip from the green is no putt";
    EXPECT_EQ(endShot(CClubSet::kFirstPutter, 1), 0) << "nor a putt from the fringe";
    EXPECT_EQ(endShot(CClubSet::kFirstPutter, 2), 1);
    EXPECT_EQ(endShot(CClubSet::kFirstPutter, 2), 2) << "the second putt of the hole counts on";
}

// The aim runs for as long as a player thinks, so its frames must not touch the heap. The first
// frame stays outside the count, because entering the state may still set things up.
TEST_F(RuleStates, ASteadyAimFrameAllocatesNothing)
{
    Rule().SetState(RS_AIM);
    Rule().Update(0.02f);
    // The probes note every code that they are told: room for that, so that only the rule's own allocations count.
    told.reserve(told.size() + 1000);
    // Counts from here on; the 50 frames below are one second of aiming.
    const AllocationCounter counter;
    for (int frame = 0; frame < 50; ++frame)
        Rule().Update(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
}

} // namespace

namespace {

} // namespace

namespace {

// The camera is found among the hole's placements by its name. The second entry runs without a
// layout and has to fall back to the identity, not keep the view of the first.
TEST_F(RuleStates, TheCeremonyFilmsFromTheCoursesAwardCameraOrFromTheOrigin)
{
    HoleLayout layout;
    HolePlacement& camera = layout.placements.emplace_back();
    camera.name = std::string("시상식카메라"_ko);
    camera.eye = {10, 20, 30};
    // The target lies 60 units along +z from the eye, so the view's forward axis has a z of 1.
    camera.target = {10, 20, 90};
    camera.fieldOfView = 40;
    CCourseCollision& world = WorldOf(round).collision;
    world.SetLayout(&layout);
    Rule().SetState(RS_GAME_OVER);
    // The layout is a local of this test and only lent to the world, so it is taken back once the
    // state has read it.
    world.SetLayout(nullptr);
    EXPECT_EQ(SceneCamera().translation, camera.eye);
    EXPECT_NEAR(SceneCamera().zAxis.z, 1.0f, 1e-6f) << "looking at the target";

    Rule().SetState(RS_GAME_OVER);
    EXPECT_EQ(SceneCamera(), Matrix43::Identity()) << "a course without the placement";
}

// A shot record strikes the shot at once, from whatever state the round is in, and tells the
// actors of the scene. The same record in a ladder game leaves out the spin and the screen codes.
TEST_F(RuleStates, TheShootersRecordStrikesTheShotHereAndTheShotClockTurnsTheAim)
{
    round.aimYaw = 0;
    WorldOf(round).ball.position = {5, 0, 5};
    const ShotRecord shot;
    Send<PM_NET_SHOT_DATA>(kGolfRuleActor, &shot, round.currentSlot);
    EXPECT_EQ(round.stateBits, uint32_t{RS_IMPACT});
    EXPECT_EQ(round.swingStep, 3);
    EXPECT_EQ(round.cameraMode, 0x80);
    EXPECT_TRUE(Told("Camera", 5) && Told("Spin", 5) && Told("Screen", 6) && Told("Player", PM_SET_AIM));
    // The yaw is 0, which points along +z, so the aim point is the ball's z of 5 plus one unit.
    EXPECT_FLOAT_EQ(Rule().shot.aim.point.z, 6.0f) << "a step along the yaw";

    told.clear();
    Rule().context.mode = GameMode::Ladder;
    Send<PM_NET_SHOT_DATA>(kGolfRuleActor, &shot, round.currentSlot);
    EXPECT_FALSE(Told("Spin", 5) || Told("Screen", 6)) << "the ladder shows neither";

    // The ball is at x 5 and the point at x 4 with the same z, so the direction is square to the
    // yaw of 0. The expected size is a quarter turn, pi / 2 = 1.5707964, and the sign is left open
    // by the absolute value.
    Rule().shot.aim.point = {4, 0, 5}; // to the ball's left: a quarter turn
    Rule().context.online = true;
    told.clear();
    // 101 is the connection of slot 1, which therefore becomes the shooter that the rule names
    // next.
    Send<PM_NET_TIME_OVER>(kGolfRuleActor, uint32_t{101});
    EXPECT_EQ(round.stateBits, uint32_t{RS_TIME_OUT});
    EXPECT_EQ(Rule().turns.Shooter(), 1);
    EXPECT_NEAR(std::abs(round.aimYaw), 1.5707964f, 1e-5f);
    for (const char* aiming : {"Camera", "Spot", "Screen", "Grid", "Caddie", "Player"})
        EXPECT_TRUE(Told(aiming, PM_SET_AIM)) << aiming << " turns with the aim";
}

// The mark would otherwise carry over, and the new hole would begin as if its putt had already
// come to rest.
TEST_F(RuleStates, EachHolesLoadForgetsThatTheLastPuttEnded)
{
    Send<PM_PUTT_FINISHED>(kGolfRuleActor);
    EXPECT_EQ(Rule().swing.IsPuttFinished(), 1);
    Rule().OnStart(*manager.GetCurrentTask());
    EXPECT_EQ(Rule().swing.IsPuttFinished(), 0);
}

// The aim asks the two windows by message, and the probes answer from the file's variables. These
// outlive the test, so both are put back to 0.
TEST_F(RuleStates, AClickOnTheCourseWaitsWhileTheGuideBookOrAScoreBoardIsOpen)
{
    EXPECT_FALSE(ReadAimInput(&round, rig.TaskServices()).clickBlocked);
    guideBookOpen = 1;
    EXPECT_TRUE(ReadAimInput(&round, rig.TaskServices()).clickBlocked);
    guideBookOpen = 0;
    scoreBoardOpen = 1;
    EXPECT_TRUE(ReadAimInput(&round, rig.TaskServices()).clickBlocked);
    scoreBoardOpen = 0;
}

// Two requests that other actors make of the rule. The slope comes back through a pointer; the
// replay puts the ball back to sample 0 and strikes the recorded flight again without simulating
// it anew.
TEST_F(RuleStates, TheRulesQueriesAnswerThePuttsSlopeAndTheReplayStartsFromTheFirstSample)
{
    const struct {
        int32_t grade;
        float power, slope;
    } slopes[] = {{2, 320, 0.01f}, {3, 320, 0.5f}, {4, 500, 1.0f}};
    for (const auto& c : slopes) {
        round.gauge.impactGrade = c.grade;
        round.gauge.gaugePower = c.power;
        // -1 is none of the expected results, so a request that the rule did not answer would
        // show.
        float slope = -1;
        Send<PM_GET_SLOPE_FACTOR>(kGolfRuleActor, &slope);
        EXPECT_FLOAT_EQ(slope, c.slope) << c.grade << " " << c.power;
    }

    GameDataRig data; // whose channel the replay's screen asks about
    HandToTheRound(data.game);
    CBallState& ball = WorldOf(round).ball;
    ball.ResetShot({1, 2, 3});
    ball.GetSample(0)->position = {1, 2, 3};
    ball.AppendSample()->position = {9, 2, 3};
    // The ball lies at the end of its recorded path, as it does after a real flight, so its return
    // to the first sample can be seen.
    ball.position = {9, 2, 3};
    round.stateBits = RS_AIM;
    Send<PM_REPLAY_SHOT>(kGolfRuleActor);
    EXPECT_EQ(ball.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(round.stateBits, uint32_t{RS_IMPACT}) << "the flight is shown again";
}

} // namespace

namespace {

// Kind 1 starts the shooter's swing and kind 2 brings the gauge value of his click. A click
// without a started swing is dropped, and a start that comes during the overview is ignored.
TEST_F(RuleStates, TheShootersSwingRunsHereInTheStateItFindsAndTakesHisGaugeOnlyAfterItsStart)
{
    CFxManager effects;
    HandEffects(effects);
    round.stateBits = RS_AIM;
    round.shooterEvent = {.kind = 2, .value = 80.0f};
    Send<PM_NET_SHOOTER_EVENT>(kGolfRuleActor);
    EXPECT_FALSE(Rule().swing.HasPeerClick()) << "no swing has started";

    // Serves as a marker: the swing's enter actions clear it, which proves that they ran although
    // the state word still reads RS_AIM.
    Rule().swing.TakeAim(true);
    round.shooterEvent = {.kind = 1};
    Send<PM_NET_SHOOTER_EVENT>(kGolfRuleActor);
    EXPECT_EQ(round.swingStep, 1);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM}) << "the state word keeps its value";
    EXPECT_FALSE(Rule().swing.TakesAim()) << "the swing's enter actions ran";

    // The event that was dropped before is sent again with the same value. Now that the swing step
    // is 1, the gauge takes its 80 into both the cursor and the rounded cursor.
    round.shooterEvent = {.kind = 2, .value = 80.0f};
    Send<PM_NET_SHOOTER_EVENT>(kGolfRuleActor);
    EXPECT_TRUE(Rule().swing.HasPeerClick());
    EXPECT_EQ(round.gauge.gaugeCursor, 80.0f);
    EXPECT_EQ(round.gauge.gaugeCursorRounded, 80.0f);
    Rule().SetState(RS_IMPACT);
    EXPECT_TRUE(effects.IsEnabled()) << "the struck shot switches the effects on again";

    round.stateBits = RS_HOLE_OVERVIEW;
    round.swingStep = 0;
    round.shooterEvent = {.kind = 1};
    Send<PM_NET_SHOOTER_EVENT>(kGolfRuleActor);
    EXPECT_EQ(round.swingStep, 0) << "the overview ignores it";
}

// A result that arrives during the aim belongs to no struck shot and must leave neither a shown
// flight nor a told actor. The same message during the impact starts the flight.
TEST_F(RuleStates, AShotResultCountsOnlyWhileTheShotIsStruck)
{
    round.stateBits = RS_AIM;
    Send<PM_NET_SHOT_RESULT>(kGolfRuleActor);
    EXPECT_FALSE(Rule().shotView.IsFlightShown());
    EXPECT_TRUE(told.empty());

    round.stateBits = RS_IMPACT;
    // Lie 2 is the green, from which the flight may not be fast-forwarded.
    WorldOf(round).ball.lie = 2;
    Send<PM_NET_SHOT_RESULT>(kGolfRuleActor);
    EXPECT_TRUE(Rule().shotView.IsFlightShown());
    EXPECT_FALSE(Rule().shotView.MayFastForward()) << "not from the green";
    EXPECT_TRUE(Told("Player", PM_PLAYER_START_SWING));
    // The lie is put back, so that it does not stay on the green after this test.
    WorldOf(round).ball.lie = 1;
}

} // namespace

namespace {

// With ALT held the aim's time stands still: two frames of 0.5 s add nothing, and the first frame
// after the release adds its 0.5.
TEST_F(RuleStates, HoldingAltWhileAimingStopsTheRoundsFrame)
{
    Rule().SetState(RS_AIM);
    rig.PressKey(Key::kLeftAlt);
    // The key state changes with the rig's step, so a press or a release needs one before the rule
    // can see it.
    rig.Step();
    Rule().Update(0.5f);
    Rule().Update(0.5f);
    EXPECT_FLOAT_EQ(Rule().Elapsed(), 0.0f);
    rig.ReleaseKey(Key::kLeftAlt);
    rig.Step();
    Rule().Update(0.5f);
    EXPECT_FLOAT_EQ(Rule().Elapsed(), 0.5f);

    // In other states ALT stops nothing.
    Rule().SetState(RS_TURN_START);
    rig.PressKey(Key::kLeftAlt);
    rig.Step();
    Rule().Update(0.5f);
    // The elapsed time begins anew with the state, which is why the result is 0.5 and not 1.0.
    EXPECT_FLOAT_EQ(Rule().Elapsed(), 0.5f);
}

} // namespace

namespace {

/// With the game data and a link to the game server that keeps what is sent.
struct OnlineRuleStates : RuleStates {
    // The base has already started the task without a game, so the game is handed over here,
    // before a test enters a state that reads it. The own player is slot 0, connection 100.
    OnlineRuleStates()
    {
        HandToTheRound(data.game);
        servers.Connect(Link::Game);
        Rule().context.online = true;
        Rule().context.ownSlot = 0;
    }
    // Taking the packets also empties the trap, so each call returns what was sent since the last
    // one. Some tests call TakeSent just for that.
    std::vector<uint8_t> SentIds()
    {
        std::vector<uint8_t> ids;
        for (const CPacketReader& packet : servers.TakeSent())
            ids.push_back(packet.Id());
        return ids;
    }
    // Gives the rule exactly one frame with the key down. The second step makes the release known,
    // so that the next tap of the same key counts as a new press.
    void Tap(int key)
    {
        rig.PressKey(key);
        rig.Step();
        rig.Input().SetChatMode(false); // no text input is open
        Rule().Update(0.02f);
        rig.ReleaseKey(key);
        rig.Step();
    }

    GameDataRig data{SampleTables()};
    PacketTrap servers{rig.Folder()};
};

// The server's final results replace the totals counted during the round, matched by connection
// and not by position. The first game end does this, closes the open question and goes to the
// score board; a second one only sets the results flag again.
TEST_F(OnlineRuleStates, TheGameEndsOnceWithTheServersFinalResultsAndTheZelBattlesWinnerGivesFivePercent)
{
    Rule().context.mode = GameMode::ZelBattle;
    round.zelBattleRoundWinner = 100;
    round.players[1].totalScore = 7;
    FinalResultRecord& own = round.finalResults[0];
    own = {.connectionId = 100, .totalScore = -3, .totalStrokes = 69, .roundZel = 450};
    own.roundValue = 12;
    // 5 percent of 1019 is 50.95, cut to 50, which leaves 969. A rounded share would give 968.
    own.zelGain = 1019;
    Send<PM_NET_OPPONENT_LEFT_GO_STOP>(kGolfRuleActor);
    // The reference also tells later whether the form itself was destroyed, not just forgotten by
    // the notices.
    const WindowRef<FrForm> question = Rule().notices.Asked(RuleNotices::Question::GoStop);
    ASSERT_TRUE(question);
    EXPECT_EQ(round.goStopAsked, 1);
    // Cleared so that the check at the end can credit the flag to the game end alone.
    data.game.aftermath.showResults = false;
    told.clear();

    Send<PM_NET_GAME_END>(kGolfRuleActor);
    EXPECT_EQ(round.stateBits, uint32_t{RS_SCORE_BOARD});
    const PlayerRoundRecord& player = round.players[0];
    EXPECT_EQ(player.totalScore, -3);
    EXPECT_EQ(player.totalStrokesByte, 69);
    EXPECT_EQ(player.roundZel.GetInt(), 450);
    EXPECT_EQ(player.roundValue.GetInt(), 12);
    EXPECT_EQ(player.zelGain, 1019u - 50u) << "the server's gain, less 5 percent truncated";
    EXPECT_EQ(round.players[1].totalScore, 7) << "a slot without an entry keeps its totals";
    EXPECT_TRUE(Rule().facts.roundFinished);
    EXPECT_TRUE(Told("Trajectory", 7) && Told("Effect", 11));
    EXPECT_EQ(Rule().notices.Asked(RuleNotices::Question::GoStop), nullptr) << "the question closes";
    EXPECT_FALSE(question) << "closed on the desktop too";
    EXPECT_TRUE(data.game.aftermath.showResults);

    told.clear();
    round.stateBits = RS_AIM;
    data.game.aftermath.showResults = false;
    // A changed gain shows whether the second end is read: the player has to keep 969.
    own.zelGain = 5000;
    Send<PM_NET_GAME_END>(kGolfRuleActor);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM}) << "the second end changes nothing but the flag";
    EXPECT_EQ(round.players[0].zelGain, 969u);
    EXPECT_TRUE(data.game.aftermath.showResults);
    EXPECT_TRUE(told.empty());
}

// The scale is set for the whole application by the fast-forward. The flight leaves it alone, and
// any frame in the score board sets it back to 1, so a flight that ends early cannot leave the
// game running fast.
TEST_F(OnlineRuleStates, TheTimeScaleComesBackOutsideTheFlight)
{
    GetAppState().timeScale = 3.0f;
    round.stateBits = RS_BALL_FLIGHT;
    Rule().Update(0.02f);
    EXPECT_FLOAT_EQ(GetAppState().timeScale, 3.0f);
    round.stateBits = RS_SCORE_BOARD;
    Rule().Update(0.02f);
    EXPECT_FLOAT_EQ(GetAppState().timeScale, 1.0f);
}

// Late messages can still be on their way when the game ends. The next turn, the next hole and a
// hole's start are each ignored, and neither the state nor the current slot moves.
TEST_F(OnlineRuleStates, AfterTheGameEndNoTurnHoleOrHoleStartMovesTheRound)
{
    Send<PM_NET_GAME_END>(kGolfRuleActor);
    ASSERT_EQ(round.stateBits, uint32_t{RS_SCORE_BOARD});
    const uint8_t slot = round.currentSlot;
    Send<PM_NET_NEXT_TURN>(kGolfRuleActor, round.players[1].connectionId);
    Send<PM_NET_NEXT_HOLE>(kGolfRuleActor);
    Send<PM_NET_GAMESYNC_START>(kGolfRuleActor, uint8_t{1});
    EXPECT_EQ(round.stateBits, uint32_t{RS_SCORE_BOARD}) << "the final score board stays";
    EXPECT_EQ(round.currentSlot, slot);
}

// The hole passes through three phases, StartDue, InPlay and Over, and each message is taken in
// one of them. A start moves the first to the second, a next-hole message the second to the third,
// and a message out of place changes nothing.
TEST_F(OnlineRuleStates, TheHolesStartTurnsAndEndComeEachInItsPlace)
{
    round.holePhase = HolePhase::StartDue;
    const uint8_t slot = round.currentSlot;
    round.stateBits = RS_HOLE_SETUP;
    Send<PM_NET_NEXT_TURN>(kGolfRuleActor, round.players[1].connectionId);
    Send<PM_NET_NEXT_HOLE>(kGolfRuleActor);
    EXPECT_EQ(round.stateBits, uint32_t{RS_HOLE_SETUP}) << "nothing before the hole starts";
    EXPECT_EQ(round.holePhase, HolePhase::StartDue);

    Send<PM_NET_GAMESYNC_START>(kGolfRuleActor, uint8_t{1});
    EXPECT_EQ(round.holePhase, HolePhase::InPlay);
    EXPECT_EQ(round.currentSlot, 1);
    // The slot and the state are set away from what a start would give, so a second start that got
    // through would be noticed.
    round.currentSlot = slot;
    round.stateBits = RS_AIM;
    Send<PM_NET_GAMESYNC_START>(kGolfRuleActor, uint8_t{1});
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM}) << "a hole starts once: nobody is put back on the tee";
    EXPECT_EQ(round.currentSlot, slot);

    Send<PM_NET_NEXT_HOLE>(kGolfRuleActor);
    EXPECT_EQ(round.holePhase, HolePhase::Over);
    // The state is put back to the aim, since the hole's end had moved it on.
    round.stateBits = RS_AIM;
    Send<PM_NET_NEXT_TURN>(kGolfRuleActor, round.players[1].connectionId);
    Send<PM_NET_NEXT_HOLE>(kGolfRuleActor);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM}) << "nor a turn or a second end after the hole's end";
}

// The same message is sent twice and only the player's state differs, so the refusal comes from
// his having left.
TEST_F(OnlineRuleStates, TheTurnNeverGoesToAPlayerWhoHasLeft)
{
    round.holePhase = HolePhase::InPlay;
    round.stateBits = RS_HOLE_IN_POSE;
    round.players[1].state = PlayerRoundRecord::kLeft;
    Send<PM_NET_NEXT_TURN>(kGolfRuleActor, round.players[1].connectionId);
    EXPECT_EQ(round.stateBits, uint32_t{RS_HOLE_IN_POSE});
    round.players[1].state = 0;
    Send<PM_NET_NEXT_TURN>(kGolfRuleActor, round.players[1].connectionId);
    EXPECT_EQ(round.stateBits, uint32_t{RS_TO_DEFAULT_CAMERA});
}

// The high nibble of 0x32 is the rank and the low one is something else that must stay: rank 1
// turns the byte into 0x12. The player's team is 1, so the money goes to that side and side 0
// stays at 0.
TEST_F(OnlineRuleStates, AMatchsSideTakesItsPlayersFinalZelAndThePlayerHisFinalRank)
{
    Rule().context.mode = GameMode::Match;
    round.players[1].team = 1;
    round.players[1].turnNibbles = 0x32;
    round.finalResults[1] = {.connectionId = 101, .finalRank = 1, .roundZel = 300};
    round.finalResults[1].roundValue = 4;
    Send<PM_NET_GAME_END>(kGolfRuleActor);
    EXPECT_EQ(round.players[1].turnNibbles, 0x12) << "the final rank in the shared nibble";
    EXPECT_EQ(round.sides[1].roundZel.GetInt(), 300);
    EXPECT_EQ(round.sides[1].roundValue.GetInt(), 4);
    EXPECT_EQ(round.sides[0].roundZel.GetInt(), 0);
}

// The server's record replaces the round value with 40. In a stroke game with the bit 0x2000 set
// the bonus of 160 is added and gives 200; with another bit, or in a match, the 40 stands.
TEST_F(OnlineRuleStates, AShotResultTakesBackTheReplaysItRulesOutAndGainsTheStrokeBonusWhenMarked)
{
    // Course 3's factor is 32; two holes of the order played by two and one by four: (3 + 0 + 2) x 32.
    data.game.SetCourse(3);
    round.GetHole(4)->activePlayers = round.GetHole(2)->activePlayers = 2;
    round.GetHole(7)->activePlayers = 4;
    struct Case {
        GameMode mode;
        uint32_t events;
        int32_t roundValue;
    };
    for (const Case& c : {Case{GameMode::Stroke, 0x2000, 40 + 160}, Case{GameMode::Stroke, 0x1000, 40},
                          Case{GameMode::Match, 0x2000, 40}}) {
        Rule().context.mode = c.mode;
        round.currentSlot = 0;
        round.stateBits = RS_IMPACT;
        // The client asked for the replays 0x4 and 0x1, and the record allows 0x1. What both have
        // in common remains: 0x5 & 0x1 = 0x1.
        Rule().shotView.SetReplays(0x5);
        round.shotEndRecords[0] = {.connectionId = 100, .result = 2, .replayFlags = 0x1, .roundValue = 40};
        round.shotEndRecords[0].shotEvents = c.events;
        Send<PM_NET_SHOT_RESULT>(kGolfRuleActor);
        EXPECT_EQ(Rule().shotView.ReplayFlags(), 0x1u);
        EXPECT_EQ(round.players[0].roundValue.GetInt(), c.roundValue) << c.events;
    }
}

// The same message switches the seat to the computer and back, so the two sends have to be told
// apart by the flag. A seat beyond the room's is ignored, and the aim goes on.
TEST_F(OnlineRuleStates, TheComputerTakesOverTheSeatThatTheAiSwitchNamesAndGivesItBack)
{
    round.currentSlot = 1;
    Send<PM_TOGGLE_AI>(kGolfRuleActor, uint8_t{1});
    EXPECT_TRUE(data.game.room.slots[1].info.flags.HasFlags(UserFlags::kComputerPlay));
    EXPECT_TRUE(ReadAimInput(&round, rig.TaskServices()).slotHeld) << "the aim's keys leave the seat alone";
    EXPECT_TRUE(Told("Letter", LETTER_SHOW));
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    EXPECT_FALSE(Told("Camera", 4)) << "nobody steers the camera for the computer";

    told.clear();
    Send<PM_TOGGLE_AI>(kGolfRuleActor, uint8_t{1});
    EXPECT_FALSE(data.game.room.slots[1].info.flags.HasFlags(UserFlags::kComputerPlay));
    EXPECT_TRUE(Told("Letter", LETTER_CLEAR));
    Send<PM_TOGGLE_AI>(kGolfRuleActor, uint8_t{7}); // no such seat
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
}

// The pot is settled between the players: the winner's 1000 grows by 100 and the loser's shrinks
// by 100. The hole's end also finishes the loser, who had not holed out.
TEST_F(OnlineRuleStates, TheServersZelBattleHoleWinnerTakesThePot)
{
    Rule().context.mode = GameMode::ZelBattle;
    data.game.room.slots[0].stats.zel = data.game.room.slots[1].stats.zel = 1000;
    round.zelPot.currentPot = 100;
    round.zelBattleHoleWinner = 101; // slot 1, as packet 52 named him
    round.holePhase = HolePhase::InPlay;
    Send<PM_NET_NEXT_HOLE>(kGolfRuleActor);
    EXPECT_EQ(data.game.room.slots[1].stats.zel, 1100u);
    EXPECT_EQ(data.game.room.slots[0].stats.zel, 900u);
    EXPECT_EQ(round.players[1].totalScore, 1u) << "a hole won";
    EXPECT_EQ(round.players[0].state, 1u) << "the hole is over for the loser still out";
    EXPECT_GT(std::ranges::count(SentIds(), static_cast<uint8_t>(ToGame::HoleStats)), 0)
        << "and the own totals go up with it";
}

// The own seat is found through the user's number, 101, which the room maps to seat 1. One item
// differs from the rest, so a copy with the wrong order would not compare equal.
TEST_F(OnlineRuleStates, TheItemWindowHasTheOwnSeatsItemsCopiedToTheRule)
{
    data.game.user.info.userNumber = 101;
    data.game.room.slotOfUser[101] = 1;
    round.currentSlot = 1;
    data.game.room.slots[1].selection.items.fill(0x18000004);
    data.game.room.slots[1].selection.items[7] = 0x1800000E;
    Send<PM_COPY_ITEM_SLOTS>(kGolfRuleActor);
    EXPECT_EQ(Rule().itemSlots, data.game.room.slots[1].selection.items);
}

// The request needs the flight, the item and a shot that may be fast-forwarded. The first tap
// lacks the item and the second the flight. The third sends the packet and uses up the permission,
// so the fourth sends nothing.
TEST_F(OnlineRuleStates, TheFastForwardKeyAsksTheServerOnceWithTheItemDuringTheFlight)
{
    round.stateBits = RS_BALL_FLIGHT;
    Rule().shotView.BeginFlight(true);
    Tap(Key::kSpace);
    EXPECT_TRUE(SentIds().empty()) << "without the item";

    OwnedItemRecord item;
    item.serial = 1;
    item.itemId = 0x1A000011;
    data.game.inventory.AddItem(item);
    round.stateBits = RS_AIM;
    Tap(Key::kSpace);
    EXPECT_TRUE(SentIds().empty()) << "not while aiming";
    round.stateBits = RS_BALL_FLIGHT;
    Tap(Key::kSpace);
    const std::vector<CPacketReader> sent = servers.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // Reading moves a position inside the packet, and the trap's list is const here, so a copy is
    // read.
    CPacketReader packet = sent[0];
    EXPECT_EQ(packet.Id(), static_cast<uint8_t>(ToGame::FastForward));
    packet.ReadU8(); // the id
    EXPECT_FLOAT_EQ(packet.Read<float>(), 3.0f);
    EXPECT_FALSE(Rule().shotView.MayFastForward());
    Tap(Key::kSpace);
    EXPECT_TRUE(SentIds().empty()) << "once a shot";
}

// Giving up leaves the swing through the aim. The others receive a click at the ideal impact of
// 152, although the cursor stood at 300, and the gauge returns to 140 for the power and 105 for
// the cursor.
TEST_F(OnlineRuleStates, AGivenUpSwingTellsTheOthersAtTheIdealPointAndResetsTheGauge)
{
    round.currentSlot = 0;
    round.stateBits = RS_SWING;
    round.swingStep = 2;
    round.gauge.idealImpact = 152;
    round.gauge.gaugeCursor = 300;
    round.gauge.gaugePower = 420;
    // Sets the click, so that the reset has something to clear.
    Rule().swing.TakePeerClick();
    Rule().AbortSwing();
    const std::vector<CPacketReader> sent = servers.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    CPacketReader packet = sent[0];
    EXPECT_EQ(packet.Id(), static_cast<uint8_t>(ToGame::SwingClick));
    packet.ReadU8(); // the id
    EXPECT_EQ(packet.ReadU8(), 0);
    EXPECT_FLOAT_EQ(packet.Read<float>(), 152.0f) << "the ideal point, not the cursor";
    EXPECT_EQ(round.gauge.gaugePower, 140.0f);
    EXPECT_EQ(round.gauge.gaugeCursor, 105.0f);
    EXPECT_EQ(Rule().swing.HasPeerClick(), 0);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    EXPECT_EQ(Rule().swing.TakesAim(), 0) << "the aim's enter actions ran again";
}

// The pose's time is already over, so each of the five frames finds the step finished while the
// state has to stay until the server answers. One StepDone shows that the wait guards the report.
TEST_F(OnlineRuleStates, AStepThatWaitsForTheServerReportsItsEndOnce)
{
    round.players[0].state = 1;
    round.players[1].state = 0; // the hole goes on
    Rule().SetState(RS_DESPAIR_POSE);
    // Entering the state set the pose's length; it is cut to 0 afterwards so that the first frame
    // ends it.
    Rule().poseTime = 0;
    for (int frame = 0; frame < 5; ++frame)
        Rule().Update(0.1f);
    EXPECT_EQ(SentIds(), std::vector<uint8_t>{static_cast<uint8_t>(ToGame::StepDone)});
}

// The time goes up in whole seconds: 95,500 ms become 95, cut and not rounded. The mark in the
// room's results keeps the second entry from sending again.
TEST_F(OnlineRuleStates, TheGameOverSendsTheOwnRoundTotalsOnceARoundAndAnObserverNone)
{
    round.players[0].playTimeMs = 95'500;
    Rule().SetState(RS_GAME_OVER);
    Rule().SetState(RS_GAME_OVER);
    std::vector<CPacketReader> sent = servers.TakeSent();
    ASSERT_EQ(std::ranges::count(sent, uint8_t(ToGame::RoundStats), &CPacketReader::Id), 1) << "once a round";
    EXPECT_EQ(data.game.room.results.stats[0].shotSeconds, 95u);

    // Takes the mark back, so that in the second half the observer flag alone can be the reason
    // that nothing is sent.
    data.game.room.results.statsSent = false;
    data.game.user.info.flags.bits = UserFlags::kObserver;
    Rule().SetState(RS_GAME_OVER);
    sent = servers.TakeSent();
    EXPECT_EQ(std::ranges::count(sent, uint8_t(ToGame::RoundStats), &CPacketReader::Id), 0);
}

} // namespace

namespace {

// Both clients see the ball holed and both finish the shooter, but the totals go up from the one
// whose slot 0 struck it. Otherwise each hole would be reported twice.
TEST_F(OnlineRuleStates, AHoledBallSendsTheOwnTotalsOnlyWhenItWasTheOwnShot)
{
    for (const uint8_t shooter : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(shooter);
        round.currentSlot = shooter;
        round.players[shooter].state = 0;
        round.stateBits = RS_IMPACT;
        WorldOf(round).ball.holed.Set(1);
        // Empties the trap of what the previous shooter's shot sent.
        servers.TakeSent();
        Rule().OnShotEnd();
        EXPECT_EQ(round.players[shooter].state, 1u) << "holed out";
        EXPECT_EQ(std::ranges::count(SentIds(), static_cast<uint8_t>(ToGame::HoleStats)), shooter == 0 ? 1 : 0);
    }
    // Puts the ball back out of the hole, as it was before the test.
    WorldOf(round).ball.holed.Set(0);
}

// Player 0 has holed out in 3, while player 1 has played 3 and is still out. He can reach 4 at
// best, so the hole is decided; he is finished with 4 strokes. The loop looks at that same moment
// from each player's client.
TEST_F(OnlineRuleStates, ALadderHoleWonOrHalvedSendsItsShotBonusAndALostOneDoesNot)
{
    Rule().context.mode = GameMode::Ladder;
    for (const uint8_t viewer : {uint8_t{0}, uint8_t{1}}) {
        Rule().context.ownSlot = viewer;
        round.currentSlot = viewer;
        // The first pass finished both players, so their states are cleared before the next.
        for (PlayerRoundRecord& player : round.players)
            player.state = 0;
        round.players[0].state = 1;
        round.players[0].holeStrokes[3].Set(3);
        round.players[1].holeStrokes[3].Set(3);
        round.players[0].shotBonusKind = 4;
        Rule().SetState(RS_HOLE_IN_POSE);
        // The decision finishes the player still out, and the current player's totals go up with it.
        const std::vector<CPacketReader> sent = servers.TakeSent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].Id(), static_cast<uint8_t>(ToGame::HoleStats));
        if (viewer == 0) {
            ASSERT_EQ(sent.size(), 2u);
            CPacketReader packet = sent[1];
            EXPECT_EQ(packet.ReadU8(), static_cast<uint8_t>(ToGame::LadderHoleBonus));
            EXPECT_EQ(packet.ReadU8(), 4);
        } else {
            EXPECT_EQ(sent.size(), 1u) << "the loser sends no bonus";
        }
        EXPECT_EQ(round.players[1].holeStrokes[3].GetInt(), 4);
    }
}

} // namespace

namespace {

// A second message while the question is open keeps the same form. The time-out normally moves on
// after 3 s, so 3.5 s without a change show that the open question holds it.
TEST_F(RuleStates, TheGoStopQuestionIsAskedOnceAndHoldsTheTimeOut)
{
    round.players[0].roundZel.Set(120);
    Send<PM_NET_OPPONENT_LEFT_GO_STOP>(kGolfRuleActor);
    FrForm* question = Rule().notices.Asked(RuleNotices::Question::GoStop);
    ASSERT_TRUE(question);
    ASSERT_TRUE(question->GetMessageLabel());
    EXPECT_NE(question->GetMessageLabel()->GetText().find("120"), std::string::npos) << "the Zel earned so far";
    Send<PM_NET_OPPONENT_LEFT_GO_STOP>(kGolfRuleActor);
    EXPECT_EQ(Rule().notices.Asked(RuleNotices::Question::GoStop), question);

    Rule().SetState(RS_TIME_OUT);
    Run(3.5f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_TIME_OUT}) << "the time-out waits for the answer";
}

} // namespace

namespace {

/// The round's world as flat ground of one texture, `half` units each way from the origin, the cup near a corner.
void StartFlatHole(CCourseCollision& world, HoleLayout& layout, float half, uint32_t texture)
{
    // The pieces go in before the hole starts, because StartHole works on what the world holds at
    // that moment. The terrain is one grid at height 0, inside a box that reaches from 10 below it
    // to 1 above.
    world.SetLayout(&layout);
    CollisionObjectSource terrain;
    terrain.meshes = {GridMesh(
        -half, -half, half, half, 20, 20, [](float, float) { return 0.0f; }, texture)};
    terrain.box = {{-half, -10, -half}, {half, 1, half}};
    world.SetTerrain(terrain);
    HoleFacts facts;
    // With a half of 100 the cup lies at (90, 0, 90), away from the straight lines along which the
    // tests putt.
    facts.cup = {0.9f * half, 0, 0.9f * half};
    // The tee is a million units off, so no ball in these tests lies near it.
    facts.teeSpot = {1e6f, 0, 1e6f};
    world.SetHoleFacts(facts);
    world.StartHole();
}

/// The round's world as a flat green of 200 x 200 units around the origin, its cup far away.
struct ProcessGreen {
    // Lends the world a layout that lives in this object; the body runs after both members are
    // made, so the layout is complete by then.
    explicit ProcessGreen(RoundDocument& round) : world(WorldOf(round).collision)
    {
        StartFlatHole(world, course.layout, 100, kGreenTexture);
    }
    // The world belongs to the round and outlives this object, so it has to let go of the terrain
    // and of the layout before they are destroyed.
    ~ProcessGreen()
    {
        world.SetTerrain({});
        world.SetLayout(nullptr);
    }
    CCourseCollision& world;
    SimCourse course; ///< Lends its surface classes.
};

// The putt starts at z 95 on a green that ends at 100. The strokes are 1 before the shot, 2 with
// the penalty and 3 with the stroke that the next turn begins.
TEST_F(RuleStates, AnOfflineShotIsStruckFlownAndEndsOutWithAPenaltyStroke)
{
    // A putt that rolls off the green's far edge, out of the course.
    ProcessGreen green{round};
    WorldOf(round).clubs.SelectClub(13);
    const Vec3 start{0, CBallState::kRadius, 95};
    round.aimYaw = 0;
    round.players[0].holeStrokes[3].Set(1);
    Strike(start, 320);
    EXPECT_EQ(round.stateBits, uint32_t{RS_IMPACT}) << "offline the shot is struck at once";
    EXPECT_TRUE(WorldOf(round).ball.lost);
    EXPECT_EQ(round.players[0].ballPosition, start) << "out: played again from where it was";

    // 12.5 s are enough to pass the impact, which leaves by itself after 11 s.
    Run(12.5f, 0.05f);
    EXPECT_NE(round.stateBits, uint32_t{RS_IMPACT});
    Run(2.5f, 0.05f);
    // Back at the default camera the next turn begins at once offline: the same player aims again.
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    EXPECT_EQ(round.currentSlot, 0);
    EXPECT_EQ(Strokes(0), 3) << "the penalty stroke and the stroke about to be played";
    EXPECT_EQ(round.players[0].penaltyCount, 1);
    EXPECT_TRUE(Told("Letter", LETTER_SHOW));
    // The club is changed back to the first one, as the other tests expect to find it.
    WorldOf(round).clubs.SelectClub(0);
}

// The putt is the one that costs a penalty in an ordinary round. In the saved-shot mode it flies
// and ends the same way, but the round's books are not touched.
TEST_F(RuleStates, ASavedShotFlownAgainOnlyEndsWithoutItsPenalty)
{
    ProcessGreen green{round};
    COptions& options = rig.Options();
    options.GetRuntimeValues().playMode = kPlaySavedShot;
    WorldOf(round).clubs.SelectClub(13);
    round.aimYaw = 0;
    round.players[0].holeStrokes[3].Set(1);
    Strike({0, CBallState::kRadius, 95}, 320);
    ASSERT_TRUE(WorldOf(round).ball.lost) << "the same putt out of the course";
    Run(15.0f, 0.05f);
    EXPECT_EQ(round.players[0].penaltyCount, 0);
    EXPECT_FALSE(Told("Letter", LETTER_SHOW)) << "no penalty is announced";
    EXPECT_TRUE(Told("Score", SCORE_HOLE_SETTLED));
    WorldOf(round).clubs.SelectClub(0);
}

// The point at 500 lies beyond the ground, which ends at 100, so the drop is refused and the state
// stays. A point on the ground ends the flight, clears the lie and returns to the aim with the
// strokes unchanged.
TEST_F(RuleStates, AnOfflineDropPlaysOnFromGroundWithoutAStrokeAndIgnoresAPointWithout)
{
    ProcessGreen green{round};
    round.currentSlot = 0;
    round.players[0].holeStrokes[3].Set(2);
    round.players[0].lieVariant = 1;
    round.stateBits = RS_BALL_FLIGHT;
    const Vec3 off{500, 0.5f, 500};
    Send<PM_DROP_BALL_OFFLINE>(kGolfRuleActor, &off);
    EXPECT_EQ(round.stateBits, uint32_t{RS_BALL_FLIGHT}) << "no ground there";

    const Vec3 spot{10, 0.5f, 20};
    Send<PM_DROP_BALL_OFFLINE>(kGolfRuleActor, &spot);
    EXPECT_EQ(round.players[0].ballPosition, spot);
    EXPECT_EQ(round.players[0].lieVariant, 0);
    EXPECT_EQ(Strokes(0), 2) << "no penalty stroke";
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
}

// Four ways lead to a new aim, and each has to lean the green for the ball's new place. The table
// gives for each the ball and the steps that set it up, so a path that forgets the lean fails
// under its own name.
TEST_F(RuleStates, EveryShotsSetUpLeansTheGreenDownTowardTheBallThatItIsPlayedFrom)
{
    // The flat green gets a green area over all of it and its centre marker at the origin.
    ProcessGreen green{round};
    HoleArea area;
    area.type = HoleArea::kGreen;
    area.box = {{-100, -1, -100}, {100, 1, 100}};
    green.course.layout.areas.push_back(area);
    HoleMarker centre;
    centre.name = "중심"_ko;
    green.course.layout.markers.push_back(centre);
    CCourseCollision& world = WorldOf(round).collision;
    // The area and the marker were added after the green's first start, so the hole is started
    // again to take them in.
    world.StartHole();
    Rule().context.online = false;
    const float r = CBallState::kRadius;

    const struct {
        const char* start;
        Vec3 ball;
        std::function<void()> play;
    } cases[] = {
        {"the next turn, from the shooter's ball",
         {50, r, 0},
         [&] {
             round.currentSlot = 0;
             round.players[1].ballPosition = {50, r, 0};
             Rule().turns.NameShooter(1);
             Rule().SetState(RS_TO_DEFAULT_CAMERA);
             Rule().Update(0.1f);
         }},
        {"a shot set up again, as a watched turn is",
         {0, r, -40},
         [&] {
             round.currentSlot = 1;
             round.players[1].ballPosition = {0, r, -40};
             Rule().SetState(RS_SHOT_RESTART);
         }},
        {"a dropped ball",
         {30, 0.5f, 20},
         [&] {
             round.currentSlot = 0;
             round.stateBits = RS_BALL_FLIGHT;
             const Vec3 spot{30, 0.5f, 20};
             Send<PM_DROP_BALL_OFFLINE>(kGolfRuleActor, &spot);
         }},
        {"a saved shot",
         {-20, r, 60},
         [&] {
             // The height of 5 differs from the ball's radius in the table; the lean depends on x
             // and z, so the expected fall is the same.
             Rule().saves.shotSnapshot.ballPosition = {-20, 5, 60};
             Rule().SetState(RS_SAVED_SHOT_SETUP);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Levels the plane first, so that the lean of the case before cannot pass for this one's.
        world.UpdateGreenPlane({});
        c.play();
        ASSERT_EQ(round.stateBits, uint32_t{RS_AIM});
        // Leaning by the ball's offset over the green's 200 units times 0.2, the plane lies (x^2 + z^2) / 1000 below
        // the centre under the ball and as far above it on the other side.
        const float fall = (c.ball.x * c.ball.x + c.ball.z * c.ball.z) / 1000;
        EXPECT_NEAR(world.GetGreenPlaneHeight({c.ball.x, 1, c.ball.z}), -fall, 1e-3f);
        EXPECT_NEAR(world.GetGreenPlaneHeight({-c.ball.x, 1, -c.ball.z}), fall, 1e-3f);
        EXPECT_NEAR(world.GetGreenPlaneHeight({0, 1, 0}), 0.0f, 1e-4f);
    }
}

// The impact is exactly on the ideal point with grade 3, which is worth 4 on the gauge, 30 to 34.
// In another phase the same shot leaves the 30 alone.
TEST_F(RuleStates, AGoodImpactFillsThePowerGaugeOnlyInAnOrdinaryRound)
{
    ProcessGreen green{round};
    for (const uint32_t phase : {RoundDocument::kOrdinaryPhase, 4u}) {
        SCOPED_TRACE(phase);
        round.phase = phase;
        round.players[0].powerGauge.Set(30.0f);
        WorldOf(round).ball.position = {0, CBallState::kRadius, -50};
        round.stateBits = RS_SWING;
        round.gauge.gaugePower = 200;
        round.gauge.gaugeImpact = round.gauge.idealImpact = 140;
        round.gauge.impactGrade = 3;
        Rule().HitShot();
        EXPECT_EQ(round.players[0].powerGauge.GetFloat(), phase == RoundDocument::kOrdinaryPhase ? 34.0f : 30.0f);
    }
}

// The shot is simulated completely when it is struck, and the flight only plays the stored samples
// back. This playback is checked for its pace and for not allocating.
TEST_F(RuleStates, APuttPlaysBackItsSamplesWithoutAllocating)
{
    ProcessGreen green{round};
    WorldOf(round).clubs.SelectClub(13);
    round.aimYaw = 0;
    Strike({0, CBallState::kRadius, -50});
    const CBallState& ball = WorldOf(round).ball;
    // The playback below uses 2 samples and then about 30 more, 20 frames of 0.03 s at 0.02 s a
    // sample. More than 50 keep it running until the last check.
    ASSERT_GT(ball.sampleCount, 50);
    EXPECT_FALSE(ball.lost);
    EXPECT_GT(round.players[0].ballPosition.z, -50) << "the putt rolled along the aim";

    Rule().SetState(RS_BALL_FLIGHT);
    EXPECT_EQ(ball.replayIndex, 0);
    Rule().Update(0.05f);
    // A frame of 0.05 s holds two samples of 0.02 s and leaves 0.01 s, which is carried over;
    // dropping it would slow the playback down with the frame rate.
    EXPECT_EQ(ball.replayIndex, 2) << "a sample every 0.02 s";
    EXPECT_NEAR(Rule().poseTime, 0.01f, 1e-4f) << "the rest waits for the next frame";
    const AllocationCounter counter;
    for (int frame = 0; frame < 20; ++frame)
        Rule().Update(0.03f);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(ball.motion, kBallRolling) << "still playing back";
    WorldOf(round).clubs.SelectClub(0);
}

/// Sand everywhere, whose lie powers fall for a ball settled in it and more for a plugged one.
struct ProcessBunker {
    // The surface table, the materials and the layout refer to one another, so they are filled
    // before the ground is made.
    explicit ProcessBunker(RoundDocument& round) : world(WorldOf(round).collision)
    {
        SurfaceClass sand;
        sand.kind = SurfaceKind::Bunker;
        sand.bound = 0.1f;
        sand.roll = 3.0f;
        // Three pairs of limits, in percent, for the three lies in sand: the upper ones are 90 for
        // an ordinary lie, 80 for a settled ball and 60 for a plugged one.
        sand.min = 70, sand.min2 = 50, sand.min3 = 30;
        sand.max = 90, sand.max2 = 80, sand.max3 = 60;
        classes.Add(sand, {"bunker.dds"});
        classes.SetDefaultIndex(0);
        layout.materials.push_back({"bunker.dds", 0, 0});
        layout.surfaceClasses = &classes;
        layout.IndexMaterials();
        // The ground reaches 4000 units each way, so that a full shot with the first club comes
        // down on it.
        StartFlatHole(world, layout, 4000, 0);
        // Lets the player's probe answer the stance test with eight directions, so the ball counts
        // as playable where it comes to rest.
        stanceDirections = 8;
    }
    // Besides the lent ground, the probe's answer and the sand lie are put back, since neither
    // belongs to this object.
    ~ProcessBunker()
    {
        stanceDirections = 0;
        world.SetTerrain({});
        world.SetLayout(nullptr);
        world.sandLie = 0;
    }
    CCourseCollision& world;
    SurfaceClassTable classes;
    HoleLayout layout;
};

// The lie in sand is kept for each player, while the world has a single current value. A shot or
// an aim must therefore load the value of the player whose turn it is, or the last player's lie
// would weaken the next one's shot.
TEST_F(RuleStates, APluggedBallsNextShotHasThePluggedLiesPowerWhileTheOtherPlayerKeepsHisOwnLie)
{
    ProcessBunker bunker{round};
    CBallState& ball = WorldOf(round).ball;
    const Vec3 start{0, CBallState::kRadius, 0};
    round.aimYaw = 0;
    // Strikes from the same spot as the given player and returns the launch speed, the length of
    // the first sample's velocity.
    const auto strikeAs = [&](uint8_t slot, uint32_t shotFlags) {
        round.currentSlot = slot;
        Rule().shot.command.flags = shotFlags;
        Strike(start);
        return ball.GetSample(0)->velocity.Length();
    };

    // A tomahawk buries itself where it first lands.
    strikeAs(0, kShotTomahawk);
    ASSERT_FALSE(ball.lost);
    EXPECT_EQ(round.players[0].lieVariant, 2) << "plugged";

    // The other player's shot from an ordinary lie in the same sand leaves the plugged lie to its owner.
    round.players[1].lieVariant = 0;
    const float ordinary = strikeAs(1, 0);
    EXPECT_EQ(round.players[0].lieVariant, 2);
    const float plugged = strikeAs(0, 0);
    // The launch speed follows the square root of the power: 0.6 against 0.9 gives the root of
    // 0.667, about 0.816.
    EXPECT_NEAR(plugged / ordinary, std::sqrt(0.6f / 0.9f), 1e-3f) << "the launch takes the plugged lie's power";

    // A turn's aim asks the lie powers of its own player's lie.
    round.players[1].lieVariant = 1;
    round.players[1].ballPosition = start;
    Rule().turns.NameShooter(1);
    Rule().SetState(RS_TO_DEFAULT_CAMERA);
    Rule().Update(0.1f);
    ASSERT_EQ(round.currentSlot, 1);
    EXPECT_EQ(WorldOf(round).collision.sandLie, 1);
    // Variant 1 is the settled ball, whose upper limit is 80 percent.
    EXPECT_FLOAT_EQ(WorldOf(round).collision.GetLiePowerMaxAt(start), 0.8f);
}

} // namespace

namespace {

// The overview forces the shadows off, and leaving it must restore the player's option and not
// simply switch them on. The case with the option off tells the two apart.
TEST_F(OnlineRuleStates, TheOverviewTakesTheShadowsAwayAndLeavingItGivesThemBackAsTheOptionHasThem)
{
    CShadowManager& shadows = *(round.shadows = MakeSlot<CShadowManager>(Resources(), true));
    for (const bool option : {true, false}) {
        SCOPED_TRACE(option);
        rig.Options().SetProjectionShadow(option);
        // Switches the shadows on before each case, so that the overview has something to switch
        // off.
        shadows.SetMode(true);
        round.stateBits = RS_AIM;
        Rule().SetState(RS_HOLE_OVERVIEW);
        EXPECT_FALSE(shadows.IsDrawing()) << "the own character is hidden, and so are the shadows";
        Tap(Key::kPad9);
        EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
        EXPECT_EQ(shadows.IsDrawing(), option);
    }
}

// Two views and two keys, tried in all four combinations. The view is written straight into the
// state word, and one tapped frame has to lead out of it.
TEST_F(OnlineRuleStates, ThePresetAndSpotViewsGoBackToTheAimWithSpaceAndUpToTheTopViewWithTheZeroKey)
{
    round.phase = RoundDocument::kOrdinaryPhase;
    const struct {
        uint32_t view;
        int key;
        uint32_t then;
    } cases[] = {{RS_PRESET_VIEW, Key::kPad0, RS_TOP_VIEW},
                 {RS_SPOT_VIEW, Key::kPad0, RS_TOP_VIEW},
                 {RS_PRESET_VIEW, Key::kSpace, RS_AIM},
                 {RS_SPOT_VIEW, Key::kSpace, RS_AIM}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << " " << c.key);
        round.stateBits = c.view;
        Tap(c.key);
        EXPECT_EQ(round.stateBits, c.then);
    }
}

/// A hole with one wind zone over the tee and the cannon beside it.
struct WindyHole {
    // The zone's box holds the tee of hole 2 at (20, 2, 5) and the probe point (10, 5, 10) used
    // below. The cannon is a scenery area beside it, recognised by its name.
    explicit WindyHole(RoundDocument& round) : world(WorldOf(round).collision)
    {
        HoleArea& zone = layout.areas.emplace_back();
        zone.type = HoleArea::kWindZone;
        zone.name = std::string("=5 90 0 normal");
        zone.box = {{0, 0, 0}, {50, 20, 50}};
        HoleArea& cannon = layout.areas.emplace_back();
        cannon.type = HoleArea::kScenery;
        cannon.name = std::string("SorvelCannon");
        cannon.box = {{60, 0, 0}, {70, 10, 10}};
        world.SetLayout(&layout);
    }
    // The layout ends with this object, so the world gives it up.
    ~WindyHole() { world.SetLayout(nullptr); }

    CCourseCollision& world;
    HoleLayout layout;
};

// The zones come from the hole's layout in both cases. The strength differs: online it stays what
// the server sent, offline a new wind is drawn.
TEST_F(RuleStates, EachHolesOpeningBlowsItsZonesAndCannonAndOfflineDrawsAWindOfItsOwn)
{
    round.holeNumber = 2; // no fly-over before it
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online);
        Rule().context.online = online;
        const WindyHole hole{round};
        CWind& wind = WorldOf(round).wind;
        // A strength of 20 cannot be drawn, since the drawn ones end at nine, so the check can
        // tell a kept wind from a new one.
        wind.SetFromVector({0, 0, 20}); // stronger than any drawn wind
        Rule().SetState(RS_HOLE_SETUP);
        EXPECT_TRUE(wind.IsInZone({10, 5, 10}));
        EXPECT_TRUE(wind.HasCannon());
        if (online)
            EXPECT_FLOAT_EQ(wind.GetStrength(), 20) << "the server's wind stays";
        else
            EXPECT_LE(wind.GetStrength(), 9) << "a wind of the hole's own, from one to nine";

        // A shot set up again takes the hole's zones afresh, with nothing left of the last swing's keys.
        HoleLayout calm;
        // An empty layout takes the place of the windy one, so a zone or a cannon found after the
        // restart would be left over.
        WorldOf(round).collision.SetLayout(&calm);
        round.relayIds = {1, 2};
        Rule().SetState(RS_SHOT_RESTART);
        EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
        EXPECT_FALSE(wind.IsInZone({10, 5, 10}));
        EXPECT_FALSE(wind.HasCannon());
        EXPECT_TRUE(round.relayIds.empty());
        Rule().context.online = false;
    }
}

// The case with two players runs first, because a switch, once pending, would still be pending in
// the next pass.
TEST_F(OnlineRuleStates, TheFirstHolesFlyOverGoesBackToTheRoomWhenTheOwnUserIsLeftAlone)
{
    for (const size_t players : {2u, 1u}) {
        SCOPED_TRACE(players);
        data.game.room.players.assign(players, RoomPlayerRecord{});
        Rule().SetState(RS_HOLE_SETUP);
        ASSERT_EQ(round.stateBits, uint32_t{RS_HOLE_SETUP}) << "the first hole online shows the course first";
        Rule().Update(0.02f);
        EXPECT_EQ(manager.IsSwitchPending(), players == 1);
    }
    data.game.room.players.clear();
}

// The opening's report has its own mark, apart from the hole end's. The hole-end mark is set on
// purpose before each pass, and three frames have to bring one report all the same.
TEST_F(OnlineRuleStates, EveryHolesOpeningIsReportedOnceWhateverTheStepsBeforeIt)
{
    for (int hole = 0; hole < 2; ++hole) {
        Rule().shotView.MarkHoleEndReported(); // left over from the last hole's pose
        Rule().SetState(RS_PLAYER_PREVIEW);
        for (int frame = 0; frame < 3; ++frame)
            Rule().Update(0.1f);
        EXPECT_EQ(SentIds(), std::vector<uint8_t>{static_cast<uint8_t>(ToGame::PreviewDone)}) << "hole " << hole;
    }
}

// The opening normally leaves the spin panel to the player whose turn it is, and takes it away
// from an observer even when the slot in play is his own.
TEST_F(OnlineRuleStates, TheHolesOpeningLeavesTheSpinToTheShootersOwnClientAndNeverToAnObserver)
{
    for (const bool observer : {false, true}) {
        SCOPED_TRACE(observer);
        data.game.user.info.flags.bits = observer ? uint32_t{UserFlags::kObserver} : 0u;
        // Entered once before the check because the opening decides who plays first; the own slot
        // is then set to that player and the state entered again.
        Rule().SetState(RS_PLAYER_PREVIEW);
        Rule().context.ownSlot = round.currentSlot; // the own player opens the hole
        told.clear();
        Rule().SetState(RS_PLAYER_PREVIEW);
        EXPECT_EQ(Told("Spin", PM_SPIN_DEACTIVATE), observer);
    }
}

// The time left is the limit less the time used: 40,000 - 12,000 = 28,000 ms. The second shot took
// longer than the limit, and the result stops at 0, because an unsigned difference would wrap to a
// huge number. The player's total goes on to 62,000.
TEST_F(OnlineRuleStates, TheRelayedShotsTimeCountsForItsPlayerAndSetsWhatIsLeftOfTheClock)
{
    data.game.SetTimeLimit(40'000);
    round.currentSlot = 1;
    struct Case {
        uint32_t used, left;
    };
    uint32_t total = 0;
    for (const Case c : {Case{12'000, 28'000}, Case{50'000, 0}}) {
        SCOPED_TRACE(c.used);
        ShotRecord shot;
        shot.timeUsedMs = c.used;
        Send<PM_NET_SHOT_DATA>(kGolfRuleActor, &shot, round.currentSlot);
        EXPECT_EQ(round.shotTimeMs, c.used);
        EXPECT_EQ(round.roundTimeMs, c.left);
        total += c.used;
        EXPECT_EQ(round.players[1].playTimeMs, total) << "the shooter's time used in the round";
        EXPECT_EQ(round.players[0].playTimeMs, 0u);
    }
}

// In a small round the shooter's client sends and then waits, so that all clients strike on the
// same message. In the big modes it strikes at once and adds a report of where the ball ended.
TEST_F(OnlineRuleStates, TheShootersClientSendsTheShotAndAtMost255KeysAndWaitsForTheRelay)
{
    round.stateBits = RS_SWING;
    round.gauge.gaugePower = 431;
    round.gauge.impactGrade = 4;
    // 300 entries are more than the packet's count byte can say. The packet carries 255 of them,
    // 255 x 4 = 1020 bytes, so a reader that trusts the count stays in step.
    round.relayIds.assign(300, 0x10);
    round.shotTimeMs = 12'345; // as the shot clock counted the aim
    Rule().HitShot();
    std::vector<CPacketReader> sent = servers.TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Id(), static_cast<uint8_t>(ToGame::Shot));
    ASSERT_EQ(sent[0].Remaining(), ShotRecord::kSize);
    const std::optional<ShotRecord> record = ShotRecord::Read(sent[0].ReadBytes(ShotRecord::kSize));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->gaugePower, 431.0f);
    EXPECT_EQ(record->timeUsedMs, 12'345u) << "the time the shooter took";
    EXPECT_EQ(sent[1].Id(), static_cast<uint8_t>(ToGame::SwingKeys));
    EXPECT_EQ(sent[1].ReadU8(), 255);
    EXPECT_EQ(sent[1].Remaining(), 255u * 4) << "the count and the entries agree";
    EXPECT_EQ(round.stateBits, uint32_t{RS_SWING}) << "the shot is struck when the server relays it";
    EXPECT_TRUE(Rule().wait.Waiting());

    // The thirty-player modes strike at once, and the simulated shot reports where it ended.
    Rule().NetWait("HitShot", 0, true);
    Rule().context.mode = GameMode::Tournament;
    Rule().HitShot();
    EXPECT_EQ(SentIds(), (std::vector<uint8_t>{35, 107, 51}));
    EXPECT_EQ(round.stateBits, uint32_t{RS_IMPACT});

    // Another client's shot is not this client's to send.
    round.stateBits = RS_SWING;
    // The slot in play is now the other player's, while the own slot is still 0.
    round.currentSlot = 1;
    Rule().HitShot();
    EXPECT_TRUE(SentIds().empty());
    EXPECT_EQ(round.stateBits, uint32_t{RS_SWING});
}

} // namespace

namespace {

// The pot stands at 80 and the leaver has 30, so 30 go to the pool and to his balance as a loss.
// One player is still present, which makes the leaver's rank 2, written to the high nibble of his
// byte.
TEST_F(OnlineRuleStates, ALeaverForfeitsWhatHeHasOfThePotToTheNextWinner)
{
    Rule().context.mode = GameMode::ZelBattle;
    data.game.room.slots[0].stats.zel = 500;
    data.game.room.slots[1].stats.zel = 30;
    round.zelPot.currentPot = 80;
    Send<PM_NET_PLAYER_LEFT>(kGolfRuleActor, uint32_t{101});
    EXPECT_EQ(round.players[1].state, PlayerRoundRecord::kLeft);
    EXPECT_EQ(round.zelPot.forfeitPool, 30u) << "only what he has";
    EXPECT_EQ(round.players[1].roundBalance, -30);
    EXPECT_EQ(round.players[1].turnNibbles, 0x22) << "ranked after the one player still present";

    // In the play-off of a round whose hole order is empty, the forfeit goes to the hole in play.
    round.players[1].state = 0;
    round.playOff = 1;
    round.holeNumber = 2;
    // With a count of 0 there is no place in the order to look up, so the loss is booked on the
    // hole number itself, 2, at index 1.
    Rule().context.holeCount = 0;
    Send<PM_NET_PLAYER_LEFT>(kGolfRuleActor, uint32_t{101});
    EXPECT_EQ(round.players[1].holeValues[1].GetInt(), -30);
}

} // namespace

namespace {

// The impact stores what is needed to fly the shot again. The test then changes the spin and the
// movers' clock before the second strike; the same end point and the same start tick show that the
// snapshot was used.
TEST_F(RuleStates, AnImpactKeepsItsSnapshotAndASavedShotFliesAgainWithItsOwnSpinAndClock)
{
    ProcessGreen green{round};
    COptions& options = rig.Options();
    WorldOf(round).clubs.SelectClub(13);
    CBallState& ball = WorldOf(round).ball;
    const auto strike = [&] { Strike({0, CBallState::kRadius, -50}); };
    Rule().shot.command.sideSpin = 0.25f;
    WorldOf(round).wind.SetFromVector({1, 0, 2});
    round.players[0].holeStrokes[round.holeNumber - 1].Set(3);
    CCourseCollision& world = WorldOf(round).collision;
    world.SetAnimationTicks(4000);
    strike();
    EXPECT_TRUE(Told("Clock", CLOCK_STOP)) << "the shot clock stops at the impact";
    const ShotSnapshot& snapshot = Rule().saves.shotSnapshot;
    EXPECT_EQ(snapshot.gauge.gaugePower, 200);
    EXPECT_EQ(snapshot.spinX, 0.25f);
    EXPECT_EQ(snapshot.hole, round.holeNumber);
    EXPECT_EQ(snapshot.ClubName(), "1PT");
    EXPECT_EQ(snapshot.wind, WorldOf(round).wind.GetVector());
    EXPECT_EQ(snapshot.shotNumber, 3) << "the stroke being played";
    EXPECT_EQ(snapshot.objectClock, 4000u) << "the movers' clock at the shot";
    // The index equals the count, which is the last sample, since sample 0 is the starting point.
    const Vec3 first = ball.GetSample(ball.sampleCount)->position;
    const int32_t flightStart = Rule().shot.aim.flightStartTick;

    // Played again as the saved shot: the spin and the clock are the snapshot's, whatever the ball and the movers
    // have now, so that the flight view starts the movers where the shot met them.
    options.GetRuntimeValues().playMode = kPlaySavedShot;
    // The spin and the clock are moved away from the stored values, so a second strike that read
    // the live ones would end elsewhere.
    Rule().shot.command.sideSpin = -0.5f;
    world.SetAnimationTicks(9000);
    strike();
    EXPECT_EQ(ball.GetSample(ball.sampleCount)->position, first);
    EXPECT_EQ(ball.sideSpin, 0.25f);
    EXPECT_EQ(Rule().shot.aim.flightStartTick, flightStart);
    WorldOf(round).wind.SetFromVector({});
    WorldOf(round).clubs.SelectClub(0);
}

} // namespace

namespace {

// Keep stores the record as it is before a shot, and TakeBack returns the entries in reverse
// order, writing the player's values back. The record in play, 3 strokes and 175, is never stored
// itself.
TEST(ShotUndoQueue, TakesTheNewestShotBackFirstAndPutsTheHolesRecordBackWhole)
{
    PlayerRoundRecord player;
    // Derives the fields from the stroke count so that the states differ: 2 strokes give a hole
    // value of 20, a gauge of 2.0, a lie of 2 % 3 = 2 and 2 / 2 = 1 penalty.
    const auto play = [&player](int strokes, int32_t zel) {
        player.holeStrokes[3].Set(strokes);
        player.holeValues[3].Set(strokes * 10);
        player.roundZel.Set(zel);
        player.powerGauge.Set(float(strokes));
        player.lieVariant = uint8_t(strokes % 3);
        player.penaltyCount = uint8_t(strokes / 2);
    };
    ShotUndoQueue queue;
    play(1, 100);
    queue.Keep(player, 3, {1, 0, 0}, 0.25f, 0, "1W");
    play(2, 150);
    queue.Keep(player, 3, {2, 0, 0}, 0.5f, 1, "7I");
    play(3, 175);
    // Leaving is undone as well: the stored record has state 0.
    player.state = PlayerRoundRecord::kLeft;

    const std::optional<ShotUndo> newest = queue.TakeBack(player, 3);
    ASSERT_TRUE(newest);
    // The club is a plain character array, so the comparison takes its two characters and does not
    // look for an end.
    EXPECT_EQ(std::string_view(newest->club.data(), 2), "7I");
    EXPECT_EQ(newest->aimYaw, 0.5f);
    EXPECT_EQ(newest->inPenaltyArea, 1);
    EXPECT_EQ(player.ballPosition, (Vec3{2, 0, 0}));
    EXPECT_EQ(player.holeStrokes[3].GetInt(), 2);
    EXPECT_EQ(player.holeValues[3].GetInt(), 20);
    EXPECT_EQ(player.roundZel.GetInt(), 150);
    EXPECT_EQ(player.powerGauge.GetFloat(), 2.0f);
    EXPECT_EQ(player.lieVariant, 2);
    EXPECT_EQ(player.penaltyCount, 1);
    EXPECT_EQ(player.state, 0u);

    ASSERT_TRUE(queue.TakeBack(player, 3));
    EXPECT_EQ(player.holeStrokes[3].GetInt(), 1);
    EXPECT_EQ(player.roundZel.GetInt(), 100);
    // An empty queue returns nothing and leaves the record as the last step back made it.
    EXPECT_FALSE(queue.TakeBack(player, 3)) << "the hole's first shot was the last to take back";
    EXPECT_EQ(player.holeStrokes[3].GetInt(), 1);
}

// The undo entries, the penalty count, the despair mark and the flight's offers belong to one
// hole. If they survived the set-up, a cancel on the new tee would bring back a ball position from
// the last hole.
TEST_F(RuleStates, EachHoleStartsWithNoShotToTakeBackAndThePlayersHoleValuesCleared)
{
    ProcessGreen green{round};
    WorldOf(round).clubs.SelectClub(13);
    Strike({0, CBallState::kRadius, -50});
    ASSERT_EQ(Rule().shot.undo.Size(), 1u);
    round.players[0].penaltyCount = 2;
    round.players[0].despairShown = 1;
    Rule().shotView.BeginFlight(true);
    Rule().shotView.OfferReplay();

    round.holeNumber = 2; // the next hole of the order
    told.clear();
    Rule().SetState(RS_HOLE_SETUP);
    EXPECT_TRUE(Rule().shot.undo.Empty()) << "the last hole's shot is not this hole's to take back";
    EXPECT_EQ(round.players[0].penaltyCount, 0);
    EXPECT_EQ(round.players[0].despairShown, 0u) << "the despair pose may come again on this hole";
    EXPECT_FALSE(Rule().shotView.OffersReplay() || Rule().shotView.MayFastForward());
    EXPECT_TRUE(Told("Ball", PM_BALL_RELIGHT));

    const Vec3 tee = WorldOf(round).ball.position;
    Send<PM_NET_CANCEL_SHOT>(kGolfRuleActor);
    EXPECT_EQ(WorldOf(round).ball.position, tee) << "a cancel finds nothing to take back";
    WorldOf(round).clubs.SelectClub(0);
}

// The undo covers more than the ball: strokes, state and aim return to their values before the
// strike, and the actors that show the aim are told again.
TEST_F(RuleStates, TheShotCancelTakesTheNewestShotBackAndAnEmptyQueueNothing)
{
    ProcessGreen green{round};
    WorldOf(round).clubs.SelectClub(13);
    const Vec3 start{0, CBallState::kRadius, -50};
    round.aimYaw = 0.5f;
    round.players[0].holeStrokes[3].Set(2);
    Strike(start);
    ASSERT_EQ(Rule().shot.undo.Size(), 1u);
    EXPECT_NE(round.players[0].ballPosition, start);
    // Stands for what was counted after the shot; the cancel has to go back to 2, not one less
    // than 4.
    round.players[0].holeStrokes[3].Set(4);

    round.aimYaw = 1.0f; // turned since
    told.clear();
    Send<PM_NET_CANCEL_SHOT>(kGolfRuleActor);
    EXPECT_TRUE(Rule().shot.undo.Empty());
    EXPECT_EQ(round.players[0].ballPosition, start);
    EXPECT_EQ(WorldOf(round).ball.position, start);
    EXPECT_EQ(Strokes(0), 2);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM});
    EXPECT_EQ(round.aimYaw, 0.5f) << "the shot's own aim";
    EXPECT_GT(Rule().shot.aim.point.x, start.x) << "a yaw towards +x aims towards +x";
    for (const char* actor : {"Camera", "Spot", "Caddie", "Grid"})
        EXPECT_TRUE(Told(actor, PM_SET_AIM)) << actor << " learns the aim taken back";

    // With the queue empty the message must not even end the flight that is running.
    round.stateBits = RS_BALL_FLIGHT;
    Send<PM_NET_CANCEL_SHOT>(kGolfRuleActor);
    EXPECT_EQ(round.stateBits, uint32_t{RS_BALL_FLIGHT}) << "nothing to take back";
    WorldOf(round).clubs.SelectClub(0);
}

} // namespace

namespace {

// The command lives on between shots, so the address replaces it. A leftover flag would make the
// next ordinary shot a special one.
TEST_F(RuleStates, TheAddressCommandsAFreshShotWithoutTheLastOnesSpecialShot)
{
    Rule().shot.command = {.sideSpin = 0.5f, .backSpin = 0.5f, .flags = kShotTomahawk, .facing = 1};
    Rule().SetState(RS_ADDRESS);
    EXPECT_EQ(Rule().shot.command.flags, 0u);
    EXPECT_EQ(Rule().shot.command.facing, 0.0f) << "the strike takes the golfer's facing";
}

// The drawing mode may take a moment to come on. The address waits for it, but no longer than
// about a quarter of a second: it holds at 0.1 s and lets go at 0.25 s.
TEST_F(RuleStates, TheAddressWaitsAMomentForTheLeanDrawingAndNotForAMissingToggle)
{
    ASSERT_NE(CRenderToggle::Of(&round), nullptr) << "the round makes one; without a device it is never on";
    Rule().SetState(RS_ADDRESS);
    Rule().Update(0.1f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_ADDRESS});
    Rule().Update(0.15f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_SWING}) << "a device that refuses it does not hold the swing";

    // With the toggle gone altogether the first frame is enough.
    round.renderToggle.reset();
    Rule().SetState(RS_ADDRESS);
    Rule().Update(0.02f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_SWING}) << "nothing to wait for";
}

} // namespace

namespace {

// The launch is shown three times before the flight goes on, and the state falls back to the
// impact between the passes. The loop plays the golfer's part by entering the flight again, and
// counts two such restarts.
TEST_F(RuleStates, ASpecialShotsLaunchIsStruckThreeTimesEachPassFromItsOwnSideBeforeTheFlightGoesOn)
{
    ProcessGreen green{round};
    WorldOf(round).clubs.SelectClub(13);
    WorldOf(round).wind.SetFromVector({});
    CBallState& ball = WorldOf(round).ball;
    const Vec3 start{0, CBallState::kRadius, -50};
    ball.ResetShot(start);
    Rule().shot.command.flags = kShotTomahawk;
    // The later views are built from the aim's axes, so simple axes give eye points that can be
    // worked out by hand.
    round.aimFrame = Matrix43::Identity(); // right +x, up +y, forward +z
    round.stateBits = RS_SWING;
    round.gauge.gaugePower = 200;
    round.gauge.impactGrade = 4;
    Rule().HitShot();
    ASSERT_TRUE(Rule().shotView.ReplayFlags() & 0x2) << "a special shot's launch is replayed";
    ASSERT_GT(ball.sampleCount, 60) << "long enough to show the launch three times";

    // The second pass looks from (up + forward) x 32 turned by 120 degrees, the third from (up / 2 + forward) x 32
    // turned by -110 degrees; a positive turn takes +x toward -z.
    const Vec3 eyes[] = {start + Vec3{32 * 0.8660254f, 32, -16}, start + Vec3{-32 * 0.9396926f, 16, -32 * 0.3420201f}};
    Rule().SetState(RS_BALL_FLIGHT);
    int restarts = 0;
    // Ends when 60 samples have been played, well after the launch; the frame limit keeps a pass
    // that never ends from hanging the test.
    for (int frame = 0; frame < 200 && ball.replayIndex < 60; ++frame) {
        Rule().Update(0.05f);
        if (round.stateBits != RS_IMPACT)
            continue;
        ASSERT_LT(restarts, 2);
        EXPECT_EQ(ball.replayIndex, 0);
        EXPECT_EQ(ball.position, start) << "struck again from the first sample";
        EXPECT_NEAR(SceneCamera().translation.x, eyes[restarts].x, 1e-3f) << restarts;
        EXPECT_NEAR(SceneCamera().translation.y, eyes[restarts].y, 1e-3f) << restarts;
        EXPECT_NEAR(SceneCamera().translation.z, eyes[restarts].z, 1e-3f) << restarts;
        // The swing motion begins one second into the impact, so starting at 1.0 skips that pause
        // on a repeat.
        EXPECT_EQ(Rule().Elapsed(), 1.0f) << "the golfer swings again at once";
        ++restarts;
        Rule().SetState(RS_BALL_FLIGHT); // the golfer's club meets the ball
    }
    EXPECT_EQ(restarts, 2);
    EXPECT_FALSE(Rule().shotView.ReplayFlags() & 0x2);
    EXPECT_EQ(Rule().shotView.Pass(), 0);
    EXPECT_TRUE(Told("Caddie", CM_DODGE)) << "the caddie goes after the ball once the launch was shown";
    WorldOf(round).clubs.SelectClub(0);
}

} // namespace

namespace {

// Both putts miss in the same way on the same hole. The golfer shows his despair after the first,
// and bit 0 of the record, set then, keeps it away after the second.
TEST_F(RuleStates, AMissedPuttFromTheGreenShowsTheDespairPoseOnceAHole)
{
    ProcessGreen green{round};
    WorldOf(round).clubs.SelectClub(13);
    for (int putt = 0; putt < 2; ++putt) {
        Strike({0, CBallState::kRadius, -50});
        Rule().SetState(RS_BALL_FLIGHT);
        told.clear();
        // The limit is 400 frames, 20 s, in case the flight does not end.
        for (int frame = 0; frame < 400 && round.stateBits == RS_BALL_FLIGHT; ++frame)
            Rule().Update(0.05f);
        EXPECT_EQ(round.stateBits, uint32_t{RS_TO_DEFAULT_CAMERA}) << putt;
        EXPECT_EQ(Told("Player", PM_SET_IDLE_MOTION), putt == 0) << putt;
        EXPECT_EQ(round.players[0].despairShown & 1, 1u);
    }
    WorldOf(round).clubs.SelectClub(0);
}

} // namespace

namespace {

// The keys choose a player by his place in the ranking. The order is 7, 20, 21 by score; 22 has
// left and is passed over. The switch is limited in time, and the staff's entry to a room depends
// on the mode.
TEST_F(OnlineRuleStates, TheBroadcastAccountWatchesByRankAtMostEveryThreeSecondsAndLetsTheStaffIn)
{
    CGameInfo& game = data.game;
    game.user.info.flags.bits = 0xE; // observer, staff and broadcast
    game.user.info.userNumber = 7;
    Rule().context.mode = GameMode::Tournament;
    for (const auto& [id, score] : {std::pair<UserNumber, int32_t>{7, -5}, {20, -2}, {21, 1}, {22, 3}}) {
        RoomPlayerRecord& record = game.room.players.emplace_back();
        record.userNumber = id;
        record.scoreTotal = score;
    }
    game.room.players.back().status = RoomPlayerStatus::Left; // not ranked
    // Collects the users named in the follow packets and empties the trap, so a second call
    // returns only what is new.
    const auto watched = [&] {
        std::vector<uint32_t> ids;
        for (CPacketReader& packet : servers.TakeSent())
            if (packet.Id() == static_cast<uint8_t>(ToGame::FollowPlayer)) {
                packet.RewindToId();
                packet.ReadU8();
                ids.push_back(packet.ReadU32());
            }
        return ids;
    };
    // The next tap's frame comes one step later; the last switch is set that many milliseconds before it.
    const auto lastSwitchBefore = [&](uint32_t ms) {
        // The tap's own step moves the clock on before the rule looks at it. Adding that step
        // makes the distance exact, so that 3000 ms is refused and 3001 ms accepted.
        Rule().broadcast.lastWatchSwitch = Clock::NowMs() + AppRig::kStepMs - ms;
    };

    lastSwitchBefore(5000);
    Tap(Key::kPad3);
    EXPECT_TRUE(watched().empty()) << "the leader is the own user";
    Tap(Key::kPad4);
    EXPECT_EQ(watched(), std::vector<uint32_t>{20});
    lastSwitchBefore(3000);
    Tap(Key::kPad6);
    EXPECT_TRUE(watched().empty()) << "too soon after the last switch";
    lastSwitchBefore(3001);
    Tap(Key::kPad6);
    EXPECT_EQ(watched(), std::vector<uint32_t>{21}) << "the last of the playing users";
    lastSwitchBefore(5000);
    Tap(Key::kPad8);
    Tap(Key::kPad2);
    EXPECT_TRUE(watched().empty()) << "key 8 is nobody, and key 2 draws only users outside the first three";

    Tap(Key::kInsert);
    EXPECT_TRUE(watched().empty());
    EXPECT_TRUE(SentIds().empty()) << "the staff's entry is a stroke room's";
    Rule().context.mode = GameMode::Stroke;
    Tap(Key::kInsert);
    EXPECT_EQ(SentIds(), std::vector<uint8_t>{static_cast<uint8_t>(ToGame::StaffEnterRoom)});
    // The players and the flags are taken back, since the teardown of the round should not find a
    // staff user in a full room.
    game.room.players.clear();
    game.user.info.flags.bits = 0;
}

} // namespace

namespace {

/// The own player's turn online, with the club bar at rest after a report.
struct ClubKeys : OnlineRuleStates {
    // The own user is number 100 in slot 0 and the round is an ordinary one, so the club keys act
    // on the own turn.
    ClubKeys()
    {
        data.game.user.info.userNumber = 100;
        round.currentSlot = 0;
        round.phase = RoundDocument::kOrdinaryPhase;
        ResetClub();
    }
    void ResetClub()
    {
        // Starts from the first club. The control is then put to rest, with its choice reported
        // and its timers at 0, so that a turn of the club is what sets it going.
        ResetShotWorld(WorldOf(round));
        CClubControl& control = *round.clubControl;
        control.reportState = ClubReportState::Reported;
        control.settleTime = control.fade = control.countdown = 0;
        control.itemWindowOpen = false;
    }
    /// One frame of the rule with `key` pressed and `held` down; a wheel turn when `key` is 0.
    void Press(int key, int held = 0, bool chatTyping = false)
    {
        // The held key goes down before the other one and comes up after it, so the frame sees the
        // two together.
        if (held)
            rig.PressKey(held);
        // Key 0 stands for the wheel, which has nothing to release afterwards.
        if (key)
            rig.PressKey(key);
        else
            rig.TurnWheel(-1);
        rig.Step();
        // Set after the step and right before the rule's frame, and cleared again at the end, so
        // typing lasts for this press alone.
        rig.Input().SetChatMode(chatTyping);
        Rule().Update(0.02f);
        if (key)
            rig.ReleaseKey(key);
        if (held)
            rig.ReleaseKey(held);
        rig.Step();
        rig.Input().SetChatMode(false);
    }
    // Returns the clubs from the report packets and drops the other packets that were waiting.
    std::vector<int> Reports()
    {
        std::vector<int> clubs;
        for (CPacketReader& packet : servers.TakeSent())
            if (packet.Id() == static_cast<uint8_t>(ToGame::ReportClub)) {
                packet.RewindToId();
                packet.ReadU8(); // the id
                clubs.push_back(packet.ReadU8());
            }
        return clubs;
    }
};

TEST_F(ClubKeys, TheClubKeysTurnTheClubInTheAimAndTheViewsOnly)
{
    // The defaults describe a key that works: nothing held, no typing, no block, and club 1 after
    // starting from club 0. A case that expects no change gives 0 for the last field.
    struct Case {
        const char* what;
        uint32_t state;
        int key, held = 0;
        bool chatTyping = false, blocked = false;
        int after = 1;
    };
    const Case cases[] = {
        {"page down in the aim", RS_AIM, Key::kPageDown},
        {"pad plus in the top view", RS_TOP_VIEW, Key::kPadPlus},
        {"the wheel down in the look-around", RS_LOOK_AROUND, 0},
        {"shift and left in the spot view", RS_SPOT_VIEW, Key::kLeft, Key::kLeftShift},
        {"left without shift", RS_AIM, Key::kLeft, 0, false, false, 0},
        {"while the chat line types", RS_AIM, Key::kPageDown, 0, true, false, 0},
        {"with ALT held", RS_AIM, Key::kPageDown, Key::kLeftAlt, false, false, 0},
        {"while the shot is blocked", RS_AIM, Key::kPageDown, 0, false, true, 0},
        {"in the address", RS_ADDRESS, Key::kPageDown, 0, false, false, 0},
        {"in the flight", RS_BALL_FLIGHT, Key::kPageDown, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        ResetClub();
        round.stateBits = c.state;
        Rule().swing.Block(c.blocked);
        Press(c.key, c.held, c.chatTyping);
        EXPECT_EQ(WorldOf(round).clubs.currentIndex, c.after) << c.what;
        // A change sends the bar from rest into its fade, and a refused key leaves it at rest, so
        // a report cannot follow from a key that did nothing.
        const ClubReportState expected = c.after ? ClubReportState::Fading : ClubReportState::Reported;
        EXPECT_EQ(round.clubControl->reportState, expected) << c.what;
        EXPECT_EQ(WorldOf(round).clubs.changeFlags & 1, c.after ? 1u : 0u) << c.what;
    }
    Rule().swing.Block(false);

    // PAGE_UP goes back, but not below the lowest club that the lie allows.
    ResetClub();
    round.stateBits = RS_AIM;
    // The lie allows clubs from 7 up. Two presses from 8 would reach 6 without the limit and have
    // to stop at 7.
    WorldOf(round).clubs.lowestIndex = 7;
    WorldOf(round).clubs.SelectClub(8);
    WorldOf(round).clubs.previousIndex = 8;
    Press(Key::kPageUp);
    Press(Key::kPageUp);
    EXPECT_EQ(WorldOf(round).clubs.currentIndex, 7);
}

// Two quick turns bring one report, of the club that was left in hand. The report is held back
// while the choice may still change: nothing after 1 s, one packet after 2 s, and the swing is
// refused in between.
TEST_F(ClubKeys, TheClubInHandIsReportedOnceTheChoiceSettlesAndTheSwingWaitsForIt)
{
    round.stateBits = RS_AIM;
    Rule().swing.SetReady(true);
    Press(Key::kPageDown);
    Press(Key::kPageDown);
    Run(1.0f);
    EXPECT_TRUE(Reports().empty()) << "the bar fades in and the choice settles first";
    Press(Key::kSpace);
    EXPECT_EQ(round.stateBits, uint32_t{RS_AIM}) << "no swing while the bar shows";

    Run(1.0f);
    EXPECT_EQ(Reports(), std::vector<int>{2}) << "one report of the club in hand";
    EXPECT_EQ(round.clubControl->reportState, ClubReportState::Reported);
    EXPECT_FLOAT_EQ(round.clubControl->BarWidth(), 0.0f) << "the bar has slid away";
    Run(2.0f);
    EXPECT_TRUE(Reports().empty()) << "once";

    // On the green a settled choice reports each change at once.
    WorldOf(round).collision.Ball().lie = 2;
    Press(Key::kPageDown);
    EXPECT_EQ(Reports(), std::vector<int>{3});
    WorldOf(round).collision.Ball().lie = 1;

    Press(Key::kSpace);
    EXPECT_EQ(round.stateBits, uint32_t{RS_ADDRESS}) << "the settled club lets the swing start";
}

} // namespace

namespace {

// The zone spans z -47 to -44 and the putt starts at -50, so the ball rolls in and out again.
// Inside it the director looks from the placement that the zone names; after it the zone index is
// cleared.
TEST_F(RuleStates, ABallInACameraZoneIsWatchedFromTheZonesCameraUntilItLeaves)
{
    // A putt along +z through a zone across the green whose camera stands to the side.
    ProcessGreen green{round};
    HoleArea zone;
    zone.name = "*cam side";
    zone.box = {{-10, -5, -47}, {10, 5, -44}};
    green.course.layout.areas = {zone};
    HolePlacement side;
    side.name = "Side";
    side.eye = {40, 12, -42};
    green.course.layout.placements = {side};
    WorldOf(round).clubs.SelectClub(13);
    Strike({0, CBallState::kRadius, -50});
    const CBallState& ball = WorldOf(round).ball;
    ASSERT_GT(ball.GetSample(ball.sampleCount)->position.z, -44) << "the putt runs through the zone";

    CCameraDirector& director = *round.cameraDirector;
    Rule().SetState(RS_BALL_FLIGHT);
    bool watched = false, wasInside = false;
    for (int frame = 0; frame < 400 && round.stateBits == RS_BALL_FLIGHT; ++frame) {
        Rule().Update(0.02f); // the zones follow the ball where the frame found it
        // The frame chooses its view from where the ball was before the frame moved it. The
        // comparison therefore uses the previous frame's answer and stores the new one for the
        // next.
        if (std::exchange(wasInside, zone.Contains(ball.position))) {
            watched = true;
            EXPECT_EQ(director.mode, CCameraDirector::kLookAtMode);
            EXPECT_EQ(director.Eye(), side.eye) << "from the zone's camera";
            EXPECT_EQ(Rule().shot.cameraZone, 0);
        }
    }
    // Without a frame inside the zone the checks in the loop would have passed unseen.
    EXPECT_TRUE(watched);
    EXPECT_EQ(Rule().shot.cameraZone, RuleShot::kNoZone) << "left behind";
    WorldOf(round).clubs.SelectClub(0);
}

// The strike draws a random view, which lasts as long as the key is held. No key is down here, so
// the first flight frame gives it up together with the turn that the player had added.
TEST_F(RuleStates, TheShotsFirstViewIsHeldOnlyWhileTheSpaceBarIs)
{
    ProcessGreen green{round};
    WorldOf(round).clubs.SelectClub(13);
    Strike({0, CBallState::kRadius, -50});
    CCameraDirector& director = *round.cameraDirector;
    ASSERT_TRUE(director.randomView) << "the shot's view was drawn at random";
    director.yawOffset = 0.3f;
    Rule().SetState(RS_BALL_FLIGHT);
    Rule().Update(0.02f);
    EXPECT_FALSE(director.randomView);
    EXPECT_EQ(director.yawOffset, 0.0f) << "the player's turn of the held view goes with it";
    WorldOf(round).clubs.SelectClub(0);
}

// The bit 0x4 asks for one replay after the shot has ended. It is cleared when the replay starts,
// so the second flight ends in the ordinary way and not in another replay.
TEST_F(RuleStates, AShotThatAsksForItIsShownOnceMoreAfterItsOutcome)
{
    GameDataRig data; // the replay asks the lobby's channel
    HandToTheRound(data.game);
    ProcessGreen green{round};
    WorldOf(round).clubs.SelectClub(13);
    Strike({0, CBallState::kRadius, -50});
    // The golfer has to be able to stand at the ball's resting place, so the count of directions
    // is set by hand for this flight.
    WorldOf(round).ball.stanceCount = 3; // the golfer can stand there
    Rule().shotView.SetReplays(0x4);
    Rule().SetState(RS_BALL_FLIGHT);
    for (int frame = 0; frame < 400 && round.stateBits == RS_BALL_FLIGHT; ++frame)
        Rule().Update(0.05f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_IMPACT}) << "the replay strikes the shot again";
    EXPECT_EQ(Rule().shotView.ReplayFlags() & 0x4, 0u);
    EXPECT_EQ(WorldOf(round).ball.replayIndex, 0);
    EXPECT_TRUE(Rule().shotView.IsFlightShown());

    Rule().SetState(RS_BALL_FLIGHT);
    for (int frame = 0; frame < 400 && round.stateBits == RS_BALL_FLIGHT; ++frame)
        Rule().Update(0.05f);
    EXPECT_EQ(round.stateBits, uint32_t{RS_TO_DEFAULT_CAMERA}) << "after the replay the round moves on";
    WorldOf(round).clubs.SelectClub(0);
}

// The sign tells the side of the ideal 145 and the size the grade: 150 and 140 with grade 3 give 1
// and -1, 160 and 120 with grade 2 give 2 and -2. The grade 4 impact on the point gives 0, and
// with grade 1 the caddie hears nothing.
TEST_F(RuleStates, TheCaddieHearsWhichSideOfTheIdealPointTheImpactMissedAndTheScreenShowsEveryGrade)
{
    ProcessGreen green{round};
    const struct {
        int32_t grade;
        float impact;
        int side;
        int caddieHears = 1;
    } cases[] = {{4, 145, 0}, {3, 150, 1}, {3, 140, -1}, {2, 160, 2}, {2, 120, -2}, {1, 200, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.impact);
        // Both lists are cleared, since the count of 1 is exact and a value left from an earlier
        // case could satisfy it.
        toldValues.clear();
        told.clear();
        WorldOf(round).ball.position = {0, CBallState::kRadius, -50};
        round.stateBits = RS_SWING;
        round.gauge.gaugePower = 300;
        round.gauge.gaugeImpact = c.impact;
        round.gauge.idealImpact = 145;
        round.gauge.impactGrade = c.grade;
        Rule().HitShot();
        EXPECT_EQ(
            std::ranges::count(toldValues, std::tuple(std::string("Caddie"), int(CM_SET_TUTORIAL_COUNTER), c.side)),
            c.caddieHears);
        EXPECT_TRUE(Told("Screen", SM_SHOT_STRUCK)) << "a miss shows its grade too";
    }
}

} // namespace

namespace {

// The trail needs a special shot and enough power: 500 is enough, 400 is not. Club 11 gets one
// with the first kind of special shot and none with the second.
TEST_F(RuleStates, AFullSpecialShotFliesWithItsTrailAndTheSpinCheckWithItsEffect)
{
    ProcessGreen green{round};
    const struct {
        int club;
        uint32_t flags;
        float power;
        bool trail;
    } cases[] = {
        {0, kShotTomahawk, 500, true},  {0, kShotCobra, 500, true},     {0, 0, 500, false},
        {0, kShotTomahawk, 400, false}, {11, kShotTomahawk, 500, true}, {11, kShotCobra, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.club << " " << c.flags << " " << c.power);
        // A new manager for each case, so the first effect slot is empty until this shot fills it.
        CFxManager effects;
        HandEffects(effects);
        WorldOf(round).clubs.SelectClub(c.club);
        CBallState& ball = WorldOf(round).ball;
        ball.ResetShot({0, CBallState::kRadius, -50});
        Rule().shot.command.flags = c.flags;
        Strike(ball.position, c.power);
        Rule().SetState(RS_BALL_FLIGHT);
        EXPECT_EQ(effects.FindShotEffect(0) != nullptr, c.trail);
    }

    // A spin check shows its effect on the ball once while the check runs.
    CFxManager effects;
    HandEffects(effects);
    WorldOf(round).clubs.SelectClub(13);
    WorldOf(round).ball.ResetShot({0, CBallState::kRadius, -50});
    Rule().shot.command = {}; // an ordinary shot, as the address commands it
    Strike({0, CBallState::kRadius, -50});
    // Starts the check a few samples into the putt. The 20 frames below cover one second, long
    // enough to run past its start and to show a second effect if one were begun.
    WorldOf(round).ball.checkStartStep = 3;
    Rule().SetState(RS_BALL_FLIGHT);
    for (int frame = 0; frame < 20; ++frame)
        Rule().Update(0.05f);
    EXPECT_NE(effects.FindShotEffect(0), nullptr);
    EXPECT_EQ(effects.FindShotEffect(1), nullptr) << "not started again while it runs";
    WorldOf(round).clubs.SelectClub(0);
}

} // namespace
