/*
 * Drives the shot clock by messages and fixed time steps and checks the time left, the hand's
 * angle, the colour, the warning sound and the messages it sends. The fixture hands the clock its
 * game, services and round, starts it and throws away the messages heard so far, so a test counts
 * just its own. The clock writes its time into the shared round document, where the tests read it.
 * Offline the end of the time goes to the rule actor; online the clock merely stops at zero.
 */
#include "round/hud/clock.h"

#include "base/encoding.h"
#include "devkit/formats/sound_writer.h"
#include "hud_rig.h"
#include "round/data/clock_messages.h"
#include "round/data/round_messages.h"
#include "round/data/screen_messages.h"
#include "task/messages/actor_messages.h"

#include <cmath>

namespace {

constexpr float kDegree = 3.14159265f / 180;

// 4410 samples at 44100 Hz last 0.1 s. A warning that still plays after two seconds must therefore
// be looping.
NamedBytes WarningSound()
{
    const std::vector<float> samples(4410, 0.1f);
    return {"sound/타임.wav"_ko, EncodeSound(samples, 1, 44100, SoundEncoding::PcmWav)};
}

// The game, the services and the round are handed over before OnStart, and the start message
// follows last. The time limit is set before the clock takes the game.
struct ClockTest : HudRig {
    ClockTest() : HudRig({WarningSound()})
    {
        data.game.SetTimeLimit(30000);
        clock.TakeGame(data.game);
        clock.TakeServices(rig.TaskServices());
        clock.TakeRound(round);
        clock.OnStart(*manager.GetCurrentTask());
        clock.OnMessage(MakeMessage<CLOCK_START>());
        Heard();
    }

    /// Whole frames of 20 ms.
    void Run(float seconds)
    {
        // Rounded to the nearest count, because 0.02 is not exact in binary and cutting off could
        // lose a frame.
        for (int frames = static_cast<int>(std::lround(seconds / 0.02f)); frames > 0; --frames)
            clock.Update(0.02f);
    }

    CClock clock;
};

// The cases sit on both sides of each boundary. Blue holds down to 20001 ms, pink from 15000 to
// 10001, and red from 5000. At 20000 the blend starts with each channel, alpha included, one lower
// than the plain colour.
TEST(ShotClockColours, RunFromBlueThroughPinkToRedInPackedBlends)
{
    const struct {
        uint32_t left;
        uint32_t colour;
    } cases[] = {
        {30000, 0xFF147EFF}, {20001, 0xFF147EFF}, {20000, 0xFE137DFE}, {15001, 0xFEEE14FE}, {15000, 0xFFF014FF},
        {10001, 0xFFF014FF}, {10000, 0xFEEF13FE}, {5001, 0xFEFD1350},  {5000, 0xFFFF1450},  {0, 0xFFFF1450},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CClock::ColourFor(c.left), c.colour) << c.left;
}

TEST_F(ClockTest, HalfTheTimeTurnsTheHandTo151DegreesAndTheLastTenSecondsLoopTheWarning)
{
    Run(15);
    EXPECT_EQ(round.roundTimeMs, 15000u);
    EXPECT_NEAR(clock.handAngle, 151 * kDegree, 1e-4f);
    EXPECT_EQ(clock.colour, 0xFFF014FFu);
    // 15 s in steps of 0.02 s are 750 frames, with one message for each.
    EXPECT_EQ(HeardBy("Screen", SM_CLOCK_TICK).size(), 750u) << "each frame tells the screen";
    EXPECT_FALSE(rig.Sounds().IsPlaying("타임"_ko));

    // This leaves exactly 10 s; the extra millisecond then takes the clock below the boundary
    // where the warning must be playing.
    Run(5);
    clock.Update(0.001f); // 9.999 s left
    EXPECT_TRUE(rig.Sounds().IsPlaying("타임"_ko));
    Run(2);
    EXPECT_TRUE(rig.Sounds().IsPlaying("타임"_ko)) << "it loops";
    clock.OnMessage({PM_RESET});
    EXPECT_FALSE(rig.Sounds().IsPlaying("타임"_ko));
    EXPECT_EQ(round.roundTimeMs, 30000u);
    EXPECT_FALSE(clock.running);
}

TEST_F(ClockTest, CountsWholeMillisecondsAndStandsWhilePausedHeldStoppedOrInALesson)
{
    clock.Update(0.0005f);
    EXPECT_EQ(round.roundTimeMs, 30000u);
    // The two updates add up to 2 ms but take just 1 off the clock: the fraction of an update is
    // dropped, not carried into the next.
    clock.Update(0.0015f);
    EXPECT_EQ(round.roundTimeMs, 29999u);

    // Runs one second and expects the time left to be unchanged; each condition is undone before
    // the next one is tried.
    const auto standsStill = [&](const char* what) {
        const uint32_t before = round.roundTimeMs;
        Run(1);
        EXPECT_EQ(round.roundTimeMs, before) << what;
    };
    round.paused = 1;
    standsStill("paused");
    round.paused = 0;
    round.hold = 1;
    standsStill("held");
    round.hold = 0;
    round.phase = 3;
    standsStill("in a lesson");
    round.phase = RoundDocument::kOrdinaryPhase;
    clock.OnMessage(MakeMessage<CLOCK_STOP>());
    // The round keeps two times: the one left on the clock, which the stop freezes, and the one
    // the turn has taken, which runs on.
    const uint32_t elapsed = round.shotTimeMs;
    standsStill("stopped by the swing");
    EXPECT_EQ(round.shotTimeMs, elapsed + 1000) << "the turn's time goes on";
}

TEST_F(ClockTest, OfflineTheTimeOutResetsTheClockAndTellsTheRules)
{
    Run(30);
    const std::vector<HeardMessage> told = HeardBy(kGolfRuleActor, PM_SET_STATE);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].word, RS_TIME_OUT);
    EXPECT_EQ(round.roundTimeMs, 30000u);
    EXPECT_FALSE(clock.running);
}

TEST_F(ClockTest, OnlineTheOwnClockTellsTheServerItStartedAndTheTimeOutOnlyStopsIt)
{
    GoOnline();
    // A clock counts as the player's own when the current slot's connection is the user's number.
    // Slot 1 gets another number below.
    round.players[0].connectionId = data.game.user.info.userNumber;
    clock.OnMessage(MakeMessage<CLOCK_START>());
    EXPECT_EQ(SentOf(ToGame::ShotClockStarted).size(), 1u);
    round.players[1].connectionId = data.game.user.info.userNumber + 1;
    round.currentSlot = 1;
    clock.OnMessage(MakeMessage<CLOCK_START>());
    EXPECT_TRUE(SentOf(ToGame::ShotClockStarted).empty()) << "another player's clock";

    Run(30);
    EXPECT_TRUE(HeardBy(kGolfRuleActor, PM_SET_STATE).empty()) << "the game server decides";
    // The time stays at 0 here, while offline the same moment sets it back to 30000.
    EXPECT_EQ(round.roundTimeMs, 0u);
    EXPECT_FALSE(clock.running);
}

TEST_F(ClockTest, WithoutALimitTheClockNeverMovesNorTellsTheScreen)
{
    // The fixture has already started the clock with a limit, so the reset is needed to bring in
    // the limit of 0.
    data.game.SetTimeLimit(0);
    clock.Reset();
    EXPECT_EQ(HeardBy("Screen", SM_CLOCK_TICK).size(), 1u) << "the reset tells it once";
    clock.OnMessage(MakeMessage<CLOCK_START>());
    Run(60);
    EXPECT_EQ(round.roundTimeMs, 0u);
    EXPECT_FLOAT_EQ(clock.handAngle, CClock::kFullAngle);
    EXPECT_TRUE(Heard().empty());
}

} // namespace
