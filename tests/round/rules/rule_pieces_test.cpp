// Pieces of the rule: the flight view's replays (how many passes a replayed launch and holing get, and the hole end
// that is reported once), the shot key's block, which lifts by itself, the swing's input and the turns' reports.
#include "round/rules/golf_rule.h"
#include "round/rules/swing_gauge.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Three showings are two repeats: the first two ends ask for another pass, and the third clears
// the launch bit and sets the count back to 0. The replay kinds are bits of one word, so ending
// this kind leaves the hand-over bit set.
TEST(RuleShotView, AReplayedLaunchIsShownThreeTimesAndThenEndsItsReplay)
{
    RuleShotView view;
    view.SetReplays(RuleShotView::kLaunchReplay | RuleShotView::kHandOver);
    std::vector<bool> more;
    for (int pass = 0; pass < 3; ++pass)
        more.push_back(view.EndLaunchPass());
    EXPECT_EQ(more, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(view.Pass(), 0) << "the count begins anew for the holing";
    EXPECT_FALSE(view.Replays(RuleShotView::kLaunchReplay));
    EXPECT_TRUE(view.Replays(RuleShotView::kHandOver)) << "the hand-over waits for its own end";
}

// The holing has its own end result for each pass, and unlike the launch its bit survives the last
// pass until EndHoleInReplay is called.
TEST(RuleShotView, AReplayedHolingIsShownTwiceMoreInTheFirstReplaysViewAndKeepsTheFlightShown)
{
    using Pass = RuleShotView::HoleInPass;
    RuleShotView view;
    view.SetReplays(RuleShotView::kHoleInReplay);
    std::vector<Pass> passes;
    for (int pass = 0; pass < 3; ++pass) {
        // Before the first pass no flight has been shown, so the answer is false. Each pass end
        // then marks the flight as shown for the pass that follows.
        EXPECT_EQ(view.TakeShownFlight(), pass > 0) << "shown again after each pass";
        passes.push_back(view.EndHoleInPass());
        EXPECT_TRUE(view.IsFlightShown());
    }
    EXPECT_EQ(passes, (std::vector<Pass>{Pass::FirstReplay, Pass::Replay, Pass::Done}));
    EXPECT_TRUE(view.Replays(RuleShotView::kHoleInReplay)) << "the rule ends the replay after its announcement";
    view.EndHoleInReplay();
    EXPECT_FALSE(view.Replays(RuleShotView::kHoleInReplay));
}

TEST(RuleShotView, TheHoleEndIsReportedOnceATurnAndAFlightOffTheGreenMayBeFastForwarded)
{
    RuleShotView view;
    EXPECT_TRUE(view.TakeHoleEndReport());
    EXPECT_FALSE(view.TakeHoleEndReport()) << "reported already";

    view.BeginFlight(/*fastForward=*/true);
    view.OfferReplay();
    EXPECT_TRUE(view.IsFlightShown());
    EXPECT_TRUE(view.MayFastForward());
    // A new turn drops the marks of the last flight together with the hole-end report, so none of
    // them can leak into the next player's shot.
    view.BeginTurn();
    EXPECT_FALSE(view.IsFlightShown() || view.OffersReplay() || view.MayFastForward());
    EXPECT_TRUE(view.TakeHoleEndReport()) << "a new turn reports its hole end again";
    view.BeginFlight(/*fastForward=*/false);
    EXPECT_FALSE(view.MayFastForward()) << "on the green";
}

// The five seconds count from the latest block, not from the first. After 4.9 + 4.9 s the second
// block is 4.9 s old and holds; another 0.2 s makes 5.1 s and lifts it.
TEST(ShotBlock, LiftsItselfFiveSecondsAfterItWasLastThrownOrAtOnceWhenLifted)
{
    ShotBlock block;
    EXPECT_FALSE(block.IsBlocked());
    // Time that passes while nothing is blocked must not be saved up, or the ten seconds here
    // would lift the next block at once.
    block.Step(10);
    EXPECT_FALSE(block.IsBlocked()) << "nothing to lift";

    block.Set(true);
    block.Step(4.9f);
    EXPECT_TRUE(block.IsBlocked());
    block.Set(true);
    block.Step(4.9f);
    EXPECT_TRUE(block.IsBlocked()) << "thrown again, the while starts anew";
    block.Step(0.2f);
    EXPECT_FALSE(block.IsBlocked()) << "past five seconds";

    block.Set(true);
    block.Set(false);
    EXPECT_FALSE(block.IsBlocked());
}

// The block is tested before the readiness, so a blocked key is ignored even when the swing is
// allowed. The block ends by time alone; the readiness has to be taken away by a call.
TEST(RuleSwing, TheShotKeyIsIgnoredWhileBlockedAndRefusedBeforeTheAddressAllowsTheSwing)
{
    using Key = RuleSwing::ShotKey;
    RuleSwing swing;
    EXPECT_EQ(swing.PressShotKey(), Key::Unplayable);
    swing.SetReady(true);
    EXPECT_EQ(swing.PressShotKey(), Key::Address);
    swing.Block(true);
    EXPECT_EQ(swing.PressShotKey(), Key::Ignored) << "the block comes first";
    swing.Step(ShotBlock::kSeconds + 0.1f);
    EXPECT_EQ(swing.PressShotKey(), Key::Address) << "the block lifted itself";
    swing.SetReady(false);
    EXPECT_EQ(swing.PressShotKey(), Key::Unplayable);
}

// The facts are filled from the swing, with different lifetimes: the click is handed over once,
// while the debug bits add up, 0x10 | 0x02 = 0x12, and stay until the shot is struck.
TEST(RuleSwing, TheGaugeLearnsAPeersClickOnceTheTutorialsStopsAndTheStaffsBitsUntilTheShotIsStruck)
{
    RuleSwing swing;
    swing.TakePeerClick();
    swing.SetTutorialBall(true, {40, 60});
    swing.AddDebugFlags(0x10);
    swing.AddDebugFlags(0x02);
    SwingFacts facts;
    swing.GiveFacts(facts);
    EXPECT_TRUE(facts.peerClick);
    EXPECT_TRUE(facts.tutorial);
    EXPECT_EQ(facts.tutorialStops, (std::array<float, 2>{40, 60}));
    EXPECT_EQ(facts.debugFlags, 0x12u);

    // The same facts object is filled again, and the stops sent with the ball off, 1 and 2, never
    // reach it.
    swing.SetTutorialBall(false, {1, 2});
    swing.GiveFacts(facts);
    EXPECT_FALSE(facts.peerClick) << "a click is taken once";
    EXPECT_FALSE(facts.tutorial);
    EXPECT_EQ(facts.tutorialStops, (std::array<float, 2>{40, 60})) << "stops are taken only with the ball on";
    EXPECT_EQ(facts.debugFlags, 0x12u) << "kept until a shot takes them";
    swing.Struck();
    swing.GiveFacts(facts);
    EXPECT_EQ(facts.debugFlags, 0u);
}

// The report is available from the start, without a BeginPreview, so the first hole needs no
// special call.
TEST(TurnReports, AHolesOpeningIsReportedOnceAPreview)
{
    RuleTurns turns;
    EXPECT_TRUE(turns.TakePreviewReport());
    EXPECT_FALSE(turns.TakePreviewReport());
    turns.BeginPreview();
    EXPECT_TRUE(turns.TakePreviewReport()) << "the next hole's preview reports again";
}

} // namespace
