// How the animated readouts move through their states over time, with no picture: the cup readout, the time-outs, the
// swing grade, the Zel battle's coins, result and extra stage, the lie after a shot, and the hole start banner.
#include "gamedata/game_info.h"
#include "hud_rig.h"
#include "round/data/round_document.h"
#include "round/data/yards.h"
#include "round/hud/hole_start.h"
#include "round/hud/hud_widgets.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "support/engine/engine_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

// A two-player practice round on hole 1 with no engine behind it. Tests change the round's fields
// directly and then call the readout, which reads them again on Refresh or Update.
class ReadoutStates : public testing::Test {
protected:
    ReadoutStates()
    {
        round.AllocPlayers(2);
        round.AllocHoles();
        round.holeNumber = 1;
        round.phase = RoundDocument::kOrdinaryPhase;
        round.stateBits = RS_AIM;
        // With the ball at the origin this puts the cup 320 units away. At 0.3125 yards a unit
        // that is the 100 yards the tests below expect.
        round.GetHole(1)->pinPosition = {0, 0, 320};
        round.players[0].ballPosition = {0, 0, 0};
        data.game.round.playType = PlayType::Practice;
        data.game.round.holeOrder[0] = 1;
        data.game.round.holeOrder[1] = 2;
        WorldOf(round).ball.ResetShot({0, 0, 0});
        WorldOf(round).ball.holed.Set(0);
    }

    // Advances a widget in small steps, as frames would. The small allowance keeps rounding in the
    // summed time from adding a step: 0.55 seconds makes 11 updates of 0.05. Callers ask for
    // slightly more than a state's length so that its border is surely crossed.
    void Run(CHudFont& widget, float seconds, float step = 0.05f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += step)
            widget.Update(step);
    }

    // The order of these members matters: the round is built on the data's game, so the data has
    // to be made before it and destroyed after it.
    GameDataRig data;
    TestRound round{data.game};
    AppServices services; ///< None: the readouts run with no options, keys, pointer or sound.
};

// Guards against a readout that looks up the latest round instead of keeping its own. The newer
// round has no players, so 100 yards can't have come from there.
TEST_F(ReadoutStates, AReadoutReadsTheRoundItWasMadeWithThoughANewerOneLives)
{
    CHudBigReadout readout(round, services);
    const TestRound newer; // without players
    readout.Refresh();
    EXPECT_EQ(readout.Text(), "100y");
}

TEST_F(ReadoutStates, TheCupReadoutFadesInHoldsAndSlidesToTheCupForTheLocalShooter)
{
    CHudBigReadout readout(round, services);
    readout.Refresh();
    EXPECT_EQ(readout.Text(), "100y") << "320 units are 100 yards";
    EXPECT_EQ(readout.GetState(), CHudBigReadout::kFadingIn) << "an offline shooter sees it in the middle first";
    EXPECT_EQ(readout.Alpha(), 0);
    // From here the readout is followed through its timeline: about half a second of fading in,
    // two of holding and half a second of sliding. Mix runs from 0 in the middle of the screen to
    // 1 at the cup.
    Run(readout, 0.55f);
    EXPECT_EQ(readout.GetState(), CHudBigReadout::kHolding);
    EXPECT_EQ(readout.Alpha(), 255);
    Run(readout, 2.05f);
    EXPECT_EQ(readout.GetState(), CHudBigReadout::kSliding);
    Run(readout, 0.25f);
    EXPECT_NEAR(readout.Mix(), 0.5f, 0.06f) << "half way after a quarter second";
    Run(readout, 0.3f);
    EXPECT_EQ(readout.GetState(), CHudBigReadout::kAtCup);
    EXPECT_EQ(readout.Mix(), 1);

    // The bits change after Refresh, so it is Update that has to notice the view from above and
    // end the arrival early.
    readout.Refresh();
    round.stateBits = RS_TOP_VIEW;
    readout.Update(0.01f);
    EXPECT_EQ(readout.GetState(), CHudBigReadout::kAtCup) << "the view from above puts it at the cup at once";
    // Aiming is restored first so that the phase alone is what sends the readout to the cup.
    round.stateBits = RS_AIM;
    round.phase = 4;
    readout.Refresh();
    readout.Update(0.01f);
    EXPECT_EQ(readout.GetState(), CHudBigReadout::kAtCup) << "and so does a lesson before the fifth";
}

// The player in turn has connection 7 and the own user number is 8, so unless a test changes it
// this client is neither the shooter nor a watcher.
struct OnlineCupReadout : HudRig {
    OnlineCupReadout()
    {
        round.holeNumber = 1;
        round.phase = RoundDocument::kOrdinaryPhase;
        round.stateBits = RS_AIM;
        round.GetHole(1)->pinPosition = {0, 0, 320};
        round.currentSlot = 0;
        round.players[0].connectionId = 7;
        data.game.user.info.userNumber = 8;
        GoOnline();
    }
};

TEST_F(OnlineCupReadout, AWatcherAndTheShooterSeeItArriveAndTheOtherPlayersSeeItAtTheCup)
{
    const struct {
        bool watching;
        UserNumber own;
        CHudBigReadout::State state;
    } cases[] = {
        {false, 8, CHudBigReadout::kAtCup},
        {true, 8, CHudBigReadout::kFadingIn},
        {false, 7, CHudBigReadout::kFadingIn},
    };
    for (const auto& c : cases) {
        data.game.user.info.userNumber = c.own;
        data.game.user.info.flags.bits = c.watching ? uint32_t{UserFlags::kObserver} : 0u;
        // A new readout for each case, made after the user's number and flags are set, so that no
        // state is carried over from the case before.
        CHudBigReadout readout(round, rig.TaskServices());
        readout.Refresh();
        readout.Update(0.01f);
        EXPECT_EQ(readout.GetState(), c.state) << "watching " << c.watching << ", own number " << c.own;
    }
}

// Hidden until the first Refresh, then half a second in, one and a half held and half a second
// out. The runs add up to 0.55, 2.1 and 2.65 seconds, each just beyond a border.
TEST_F(ReadoutStates, TheTimeOutsLeftShowForAMomentAndCountDownFromThree)
{
    CHudTimeoutsLeft timeouts(round, services);
    EXPECT_EQ(timeouts.GetState(), CHudTimeoutsLeft::kHidden);
    timeouts.Refresh();
    Run(timeouts, 0.55f);
    EXPECT_EQ(timeouts.GetState(), CHudTimeoutsLeft::kHolding);
    Run(timeouts, 1.55f);
    EXPECT_EQ(timeouts.GetState(), CHudTimeoutsLeft::kFadingOut);
    Run(timeouts, 0.55f);
    EXPECT_EQ(timeouts.GetState(), CHudTimeoutsLeft::kHidden);
    EXPECT_EQ(timeouts.Alpha(), 0);
}

TEST_F(ReadoutStates, TheSwingGradeFadesOutFromItsMark)
{
    CHudImpactGrade grade(round, services);
    round.gauge.impactGrade = 4;
    round.impactMark = 300;
    grade.ShowGrade(0);
    EXPECT_EQ(grade.Main(), "@Zelvo");
    // The picture is placed 64 to the left of its mark: 300 gives 236. ShowFull below takes the
    // gauge's end at 500 as its mark, which gives 436, and doesn't use the impact mark.
    EXPECT_EQ(grade.X(), 236);
    grade.ShowGrade(kShotTomahawk);
    EXPECT_EQ(grade.Main(), "@Tomahawk") << "the struck shot's own special shot";
    // 255 / 128 is about 1.99 seconds, so the grade is still there at 1.95 and gone at 2.05.
    Run(grade, 1.95f);
    EXPECT_TRUE(grade.Shown());
    Run(grade, 0.1f);
    EXPECT_FALSE(grade.Shown()) << "128 a second from 255";

    round.gauge.impactGrade = -1;
    grade.ShowGrade(0);
    EXPECT_TRUE(grade.Main().empty()) << "no grade, no picture";
    // The grade is still -1 here, so the full-power picture has to appear without one.
    grade.ShowFull();
    EXPECT_EQ(grade.Main(), "@Full");
    EXPECT_EQ(grade.X(), 436);

    // A perfect power shot clicked at full power is the super grade; either alone is the plain one.
    round.gauge.impactGrade = 4;
    CClubSet& clubs = WorldOf(round).clubs;
    for (const bool armed : {false, true})
        for (const uint8_t full : {0, 1}) {
            clubs.SetPowerShot(armed);
            round.gauge.impactFlag = full;
            grade.ShowGrade(0);
            EXPECT_EQ(grade.Main(), armed && full ? "@SuperZelvo" : "@Zelvo") << armed << " " << int{full};
        }
    clubs.SetPowerShot(false);
}

// Two readouts that run once and stop by themselves. The coins count steps up to a fixed end,
// while the result goes from holding to fading to idle and takes a new result when idle.
TEST_F(ReadoutStates, TheCoinsChangeInSixtyStepsAndTheHoleResultHoldsThenFades)
{
    CHudSkinsCoins coins(round, services, &data.game);
    coins.StartChange();
    // The small extra time makes sure that each update completes a thirtieth of a second despite
    // rounding. Seventy updates are ten more than needed, which shows that the count stops at 60.
    for (int i = 0; i < 70; ++i)
        coins.Update(1.0f / 30.0f + 0.0001f);
    EXPECT_EQ(coins.Steps(), 60);
    // The alpha falls by 4 a step, counted from step 0, so the sixtieth step leaves 255 - 236 =
    // 19.
    EXPECT_EQ(coins.AnimationAlpha(), 255 - 59 * 4);

    CHudSkinsResult result(round, services);
    // The result lives while the hole's pose lasts, so the state has to be set before Show. The
    // end of the test takes the pose away and expects the result to drop at once.
    round.stateBits = RS_HOLE_IN_POSE;
    result.Show(1, 300);
    EXPECT_EQ(result.GetState(), CHudSkinsResult::kHolding);
    result.Show(-1, 0);
    EXPECT_EQ(result.SecondPicture(), -1) << "a second result waits until the first is over";
    Run(result, 2.05f);
    EXPECT_EQ(result.GetState(), CHudSkinsResult::kFading);
    Run(result, 0.55f);
    EXPECT_EQ(result.GetState(), CHudSkinsResult::kIdle);
    result.Show(0, 0);
    EXPECT_GE(result.SecondPicture(), 0) << "a draw has two lines";
    round.stateBits = RS_AIM;
    result.Update(0.01f);
    EXPECT_EQ(result.GetState(), CHudSkinsResult::kIdle) << "over once the hole's pose has gone";
}

// Measure works on the player in turn with the time last set, so slot, ball and time are put in
// place before each call. A measured distance stays: player 0 still reads 5 yards after player 1
// was measured.
TEST_F(ReadoutStates, TheExtraStagesLeaderIsTheCloserOrAsCloseTheQuicker)
{
    CHudPlayerPanel panel(round, services);
    round.currentSlot = 0;
    round.players[0].ballPosition = {0, 0, 320 - 16};
    panel.SetTime(9000);
    panel.Measure();
    EXPECT_EQ(panel.Leader(), 0) << "the first measured leads";
    round.currentSlot = 1;
    // Dividing by the yards per unit turns 0.004 yards into units. The ball then lies about 4.996
    // yards from the cup against 5, which counts as equally close, so 8000 against 9000 decides.
    round.players[1].ballPosition = {0, 0, 320 - 16 + 0.004f / kYardsPerUnit};
    panel.SetTime(8000);
    panel.Measure();
    EXPECT_EQ(panel.Leader(), 1) << "0.004 yards apart, the quicker leads";
    EXPECT_NEAR(panel.Distance(0), 5.0f, 1e-3f);
}

TEST_F(ReadoutStates, TheLieFadesInAfterTheBallHasComeToRest)
{
    CHudLie lie(round, services);
    round.stateBits = RS_BALL_FLIGHT;
    CBallState& ball = WorldOf(round).ball;
    // The carry is measured from the flight's first sample to where the ball lies. 160 units are
    // 50 yards, and the other half of the hole is what remains.
    ball.AppendSample()->position = {0, 0, 0};
    ball.position = {0, 0, 160};
    ball.motion = kBallAtRest;
    lie.Update(0.5f);
    EXPECT_NEAR(lie.Carry(), 50, 1e-3f);
    EXPECT_NEAR(lie.Remaining(), 50, 1e-3f);
    EXPECT_EQ(lie.LieAlpha(), 255);
    EXPECT_EQ(lie.CarryAlpha(), 0) << "the carry's label waits a second";
    // This brings the time at rest to 1.5 seconds. The carry's label has been fading in for half a
    // second, and the remaining one is exactly at its start and still at 0.
    lie.Update(1.0f);
    EXPECT_GT(lie.CarryAlpha(), 0);
    EXPECT_EQ(lie.RemainingAlpha(), 0) << "and the remaining one a second and a half";

    ball.holed.Set(1);
    // Holing stops the fade where it stands: the alpha is kept, not set back to 0.
    const float carry = lie.CarryAlpha();
    lie.Update(1.0f);
    EXPECT_EQ(lie.CarryAlpha(), carry) << "a holed ball shows no lie";
}

// The hold depends on mode and hole: a tournament waits 4 seconds on its first hole and 1 on the
// second, while stroke play waits 4 on both. Then one banner is taken through hold, move, dim and
// corner.
TEST_F(ReadoutStates, TheBannerHoldsByModeMovesToItsCornerAndBlinksThreeTimes)
{
    struct Case {
        GameMode mode;
        uint8_t hole;
        float hold;
    };
    for (const Case& c : {Case{GameMode::Stroke, 1, 4}, Case{GameMode::Stroke, 2, 4}, Case{GameMode::Tournament, 1, 4},
                          Case{GameMode::Tournament, 2, 1}, Case{GameMode::GuildBattle, 2, 1}}) {
        data.game.round.mode = c.mode;
        round.holeNumber = c.hole;
        EXPECT_EQ(CHudHoleStart(round, services, &data.game).HoldSeconds(), c.hold)
            << static_cast<int>(c.mode) << " hole " << int(c.hole);
    }
    data.game.round.mode = GameMode::Stroke;
    round.holeNumber = 2;

    CHudHoleStart banner(round, services, &data.game);
    EXPECT_EQ(banner.AlphaA(), 0) << "nothing before the first turn";
    banner.Refresh();
    EXPECT_EQ(banner.LeadingSeat(), 0) << "nobody of rank 1: the first seat";
    Run(banner, 4.05f);
    EXPECT_EQ(banner.GetState(), CHudHoleStart::kMoving);
    Run(banner, 0.7f);
    EXPECT_EQ(banner.GetState(), CHudHoleStart::kDimming);
    // Compared exactly, since the item has to land on its end position and not merely near it once
    // the move is over.
    EXPECT_EQ(banner.Item(0).x, banner.Item(0).endX);
    EXPECT_FLOAT_EQ(banner.Item(0).scale, 0.5f);
    EXPECT_FLOAT_EQ(banner.Item(1).scale, 0.6f);
    Run(banner, 1.0f);
    EXPECT_EQ(banner.GetState(), CHudHoleStart::kInCorner);
    EXPECT_EQ(banner.AlphaA(), CHudHoleStart::kCornerAlpha);

    banner.Blink();
    std::vector<float> alphas;
    // Just the changes of alpha are collected, as one blink phase can span several updates. The
    // limit of 40 updates, 4 seconds, makes a blink that doesn't end fail the test instead of
    // hanging it.
    for (int i = 0; i < 40 && banner.GetState() == CHudHoleStart::kBlinking; ++i) {
        const float before = banner.AlphaA();
        banner.Update(0.1f);
        if (banner.AlphaA() != before)
            alphas.push_back(banner.AlphaA());
    }
    EXPECT_EQ(alphas, (std::vector<float>{76.5f, 178.5f, 76.5f}));
    EXPECT_EQ(banner.GetState(), CHudHoleStart::kInCorner);
    EXPECT_EQ(banner.AlphaA(), 76.5f) << "it stops after the third toggle, dim";

    // The leading seat is worked out again by each Refresh, so the banner follows a change of rank
    // between turns. ShowSmall then skips the journey and stands in the corner at full alpha.
    round.players[1].turnNibbles = 0x11;
    banner.Refresh();
    EXPECT_EQ(banner.LeadingSeat(), 1);
    banner.ShowSmall();
    EXPECT_EQ(banner.GetState(), CHudHoleStart::kInCorner);
    EXPECT_EQ(banner.AlphaA(), 255);
}

// The event's share is half of zel and bonus together, (120 + 40) * 0.5 = 80. The item reward of
// 30 is left out of that and joins in the total: 120 + 40 + 80 + 30 = 270.
TEST_F(ReadoutStates, TheRewardsAddTheEventsShareToTheShownPlayersZelAndBonus)
{
    data.game.server.eventRate = 1.5f;
    round.currentSlot = 1;
    round.players[1].roundZel.Set(120);
    round.players[1].roundValue.Set(40);
    round.players[1].zelGain = 30;
    CHudRewards rewards(round, services, &data.game);
    rewards.Update(0.02f);
    const CHudRewards::Figures& shown = rewards.GetFigures();
    EXPECT_EQ(shown.currency, 120) << "offline, the player whose turn it is";
    EXPECT_EQ(shown.bonus, 40);
    EXPECT_EQ(shown.eventBonus, 80);
    EXPECT_EQ(shown.itemReward, 30);
    EXPECT_EQ(shown.total, 270);
}

TEST_F(ReadoutStates, WithEveryPictureAndFontMissingTheReadoutsStepDrawAndReLayOutInEveryState)
{
    EngineRig rig; // no content at all
    data.game.round.mode = GameMode::ZelBattle;
    CHudWidgetGroup group(round, services, &data.game);
    group.showTopHole = group.showLie = true;
    CHudSkinsCoins coins(round, services, &data.game);
    CHudSkinsResult result(round, services);
    CHudPlayerPanel panel(round, services);
    CHudRewards rewards(round, services, &data.game);
    CHudCalipers calipers(round, services);
    round.calipersX = 400;
    group.HoleStart().Refresh();
    group.TopHole().Refresh();
    group.TimeoutsLeft().Refresh();
    result.Show(1, 50);
    coins.StartChange();
    // One state bit at a time, so that each readout meets states it would not be shown in as well
    // as its own. Layout is redone after drawing, as a resize can come in the middle of an
    // animation.
    for (uint32_t bit = 0; bit < 22; ++bit) {
        round.stateBits = 1u << bit;
        group.Update(0.3f);
        group.Draw(rig.View());
        group.OnScreenResized();
        coins.Update(0.3f);
        coins.DrawPlayer(rig.View(), 100, 100, static_cast<uint8_t>(bit % 4));
        result.Update(0.3f);
        result.Draw(rig.View());
        panel.Measure();
        panel.Draw(rig.View());
        calipers.Draw(rig.View());
    }
    rig.View().SetDeviceState();
    const VDib screen = rig.Capture();
    int lit = 0;
    // One pixel in sixteen is looked at, which is quick and still finds a stray picture or a line
    // of text of ordinary size.
    for (int y = 0; y < screen.Height(); y += 4)
        for (int x = 0; x < screen.Width(); x += 4)
            lit += RgbAt(screen, x, y) != 0 ? 1 : 0;
    EXPECT_EQ(lit, 0) << "nothing to draw with, nothing drawn";
    // The rewards come after the capture on purpose: their rectangles would be lit and break the
    // count above. Here it is enough that they draw without their pictures.
    rewards.Update(0.3f);
    rewards.Draw(rig.View()); // its rules are plain rectangles, which need no picture
}

} // namespace
