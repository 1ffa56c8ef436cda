/*
 * Checks the round's HUD screen on three levels. Static rules for colours and line positions are
 * compared with worked values, a bare CScreen is fed messages and its fields are read back, and
 * LoadedScreen runs the screen in a task where time passes in frames. In the pointer tests control
 * runs in a loop: screen.Update hands the current hot regions to the pointer, rig.Step matches the
 * pointer's place against them, and the next Update acts on the result. Messages sent to other
 * actors are read with HeardBy, which also empties what it returns.
 */
#include "round/hud/screen.h"
#include "round/shot/aim_input.h"

#include "round/hud/item_window.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "hud_rig.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/shot/render_toggle.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/round_overlays.h"
#include "support/common/allocation_counter.h"
#include "support/gamedata/game_data_rig.h"
#include "task/messages/actor_messages.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Holds a screen that is initialised but neither loaded nor started and has no task services,
// which is enough for messages that just set fields. The screen is declared last, so it is
// destroyed before the game data and the round it was handed.
struct ScreenTest : testing::Test {
    ScreenTest()
    {
        round.holes.resize(1);
        round.players.resize(1);
        // Game and round are handed over before OnInit, the order that LoadedScreen::Load keeps
        // too.
        screen.TakeGame(data.game);
        screen.TakeRound(round);
        screen.OnInit();
    }

    GameDataRig data;
    TestRound round;
    CScreen screen;
};

TEST(ScreenRules, TheGaugeColourBlendsEachChannelAndKeepsItsAlpha)
{
    EXPECT_EQ(CScreen::GaugeColour(0), 0xFE006995u);
    EXPECT_EQ(CScreen::GaugeColour(1), 0xFEC71D41u);
    EXPECT_EQ(CScreen::GaugeColour(5), 0xFEC71D41u) << "beyond 1 stays at the end";
    // 0.5 x 255 is cut down to 127. Red runs from 0x00 to 0xC7 (199), so its middle is 199 x 127 /
    // 255 = 99 in whole numbers, while the alpha of 0xFE is the same at both ends and must not
    // move.
    const uint32_t half = CScreen::GaugeColour(0.5f); // t = 127
    EXPECT_EQ(half >> 24, 0xFEu);
    EXPECT_EQ((half >> 16) & 0xFF, 0xC7u * 127 / 255);
}

TEST(ScreenRules, TheImpactLineMovesWithTheSlopeOutsideTheDeadZoneAndStaysWithinTheRange)
{
    constexpr float degree = 3.14159265f / 180;
    const struct {
        float halfDegrees; ///< The slope's half angle in degrees; the line takes its floor.
        float range;
        bool wideItem;
        float line;
    } cases[] = {
        {2.5f, 10, false, 140},  // floors to 2: inside the dead zone
        {3.5f, 10, false, 141},  // floors to 3, less 2
        {-2.1f, 10, false, 139}, // floors to -3
        {30, 10, false, 148},    // 28 held at r - k = 8
        {-30, 10, true, 134},    // k = 4 with the wide items
        {30, 1, false, 140},     // no room at all
    };
    // ImpactLine takes the whole slope in radians, hence the doubling and the conversion. The
    // small angles lie off the whole degrees, where float rounding could tip the floor; at 30 the
    // clamp swallows such a slip.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CScreen::ImpactLine(2 * c.halfDegrees * degree, c.range, c.wideItem), c.line) << c.halfDegrees;
}

// The argument is a row's offset from the first row, positive downwards, so lower ground is green
// and higher ground red. At 4 and -4 the fading channels stand at 127, and at 9 and -9 they have
// reached 0. Green is already 0xE5 at 4, so that channel is not faded along with the other two.
TEST(ScreenRules, PuttDotsTurnFromWhiteToGreenBelowAndToRedAbove)
{
    EXPECT_EQ(CScreen::PuttDotColour(9), 0xFF00E500u);
    EXPECT_EQ(CScreen::PuttDotColour(4), 0xFF00E500u | 127u << 16 | 127u);
    EXPECT_EQ(CScreen::PuttDotColour(0), 0xFFFFFFFFu);
    EXPECT_EQ(CScreen::PuttDotColour(-4), 0xFFFF0000u | 127u << 8 | 127u);
    EXPECT_EQ(CScreen::PuttDotColour(-9), 0xFFFF0000u);
}

TEST_F(ScreenTest, MessagesSetTheHudsStateWithNoPicture)
{
    screen.OnMessage(MakeMessage<SM_SHOW_HUD>(0));
    EXPECT_FALSE(screen.hudShown);
    screen.OnMessage(MakeMessage<SM_SHOW_HUD>(1));
    EXPECT_TRUE(screen.hudShown);

    screen.OnMessage(MakeMessage<SM_OWN_AIM>());
    EXPECT_TRUE(screen.inputBits & CScreen::kInputGaugeLive);
    screen.OnMessage(MakeMessage<SM_OTHERS_AIM>());
    EXPECT_FALSE(screen.inputBits & CScreen::kInputGaugeLive);

    const float angle = 1.25f;
    // The colour travels in the message itself and the angle by pointer, so the float has to live
    // until OnMessage returns.
    screen.OnMessage(MakeMessage<SM_CLOCK_TICK>(0xFF147EFFu, &angle));
    EXPECT_EQ(screen.clockColour, 0xFF147EFFu);
    EXPECT_FLOAT_EQ(screen.clockAngle, 1.25f);

    const float turn = 0.5f;
    // A turn is added to the aim, so 0.5 sent twice gives 1.0. PM_SET_AIM replaces the aim
    // instead, which is why 1.25 follows and not 2.25.
    screen.OnMessage(MakeMessage<SM_AIM_TURNED>(&turn));
    screen.OnMessage(MakeMessage<SM_AIM_TURNED>(&turn));
    EXPECT_FLOAT_EQ(screen.aimAngle, 1.0f);
    screen.OnMessage({PM_SET_AIM, &angle});
    EXPECT_FLOAT_EQ(screen.aimAngle, 1.25f);

    float lie = 0;
    screen.OnMessage(MakeMessage<SM_LIE_FACTOR>(&lie));
    EXPECT_FLOAT_EQ(lie, screen.lieFactor);
}

TEST_F(ScreenTest, APuttProfileBuildsOneRowPerCellAndANullOneKeepsThem)
{
    // A profile of 15 cells brings 16 heights, and row i is placed by heights[i]. One unit of
    // height is 5 pixels, so row 15 at height 1 lies 5 pixels above row 1 at height 0.
    const float heights[16] = {0, 0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    screen.OnMessage(MakeMessage<SM_SLOPE_PROFILE>(4, 15, heights));
    EXPECT_EQ(screen.puttCupCell, 4);
    EXPECT_EQ(screen.puttCells, 15);
    // Heights 0..1 stay unscaled around 0.5: higher ground draws higher up, in red.
    EXPECT_FLOAT_EQ(screen.puttRows[1].y, screen.puttFirstRow);
    EXPECT_FLOAT_EQ(screen.puttRows[15].y - screen.puttFirstRow, -5);
    EXPECT_EQ(screen.puttRows[15].colour, CScreen::PuttDotColour(-5));
    const float kept = screen.puttRows[15].y;
    // A null profile still changes the cup cell and the cell count, but the rows keep their
    // places, even row 15, which is now beyond the count of 10.
    screen.OnMessage(MakeMessage<SM_SLOPE_PROFILE>(2, 10, static_cast<const float*>(nullptr)));
    EXPECT_EQ(screen.puttCells, 10);
    EXPECT_FLOAT_EQ(screen.puttRows[15].y, kept);

    // The largest rise of 4 is scaled by 1.6 / 4 = 0.4, so row 1 lies 1.6 x 5 = 8 pixels above the
    // first row rather than 20.
    const float steep[11] = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    screen.OnMessage(MakeMessage<SM_SLOPE_PROFILE>(0, 10, steep));
    EXPECT_FLOAT_EQ(screen.puttFirstRow - screen.puttRows[1].y, 1.6f * 5) << "a rise above 1.6 is scaled to 1.6";
}

/// A screen loaded in a running task of listeners, with none of its pictures: the rules run with no picture.
struct LoadedScreen : HudRig {
    LoadedScreen()
    {
        // The time circle blinks only with a shot clock, so the limit must be above zero for the
        // blinking test, which later sets it to 0 to switch the clock off.
        data.game.SetTimeLimit(30000);
        Load();
    }

    // Runs the screen's life cycle from the start, so that a test can change the round's phase and
    // load again. OnRelease goes first to drop what an earlier Load left behind; on the first call
    // it meets a screen that was never loaded. Heard at the end discards the messages of the
    // start, so later counts hold just what the test causes.
    void Load()
    {
        screen.TakeGame(data.game);
        screen.TakeServices(rig.TaskServices());
        screen.TakeRound(round);
        screen.OnRelease();
        screen.OnInit();
        screen.OnLoad();
        screen.OnStart(*manager.GetCurrentTask());
        Heard();
    }

    /// Frames of 10 ms; returns how often the value changed.
    template <class Value>
    int Changes(float seconds, const Value& value)
    {
        int changes = 0;
        Value last = value;
        // The 0.5 rounds to the nearest frame, since a product such as 0.7f x 100 may fall just
        // below 70 and the cast cuts it down. The value comes in by reference and is therefore
        // read afresh after each Update.
        for (int frames = static_cast<int>(seconds * 100 + 0.5f); frames > 0; --frames) {
            screen.Update(0.01f);
            changes += value != last;
            last = value;
        }
        return changes;
    }

    CScreen screen;
};

TEST_F(LoadedScreen, TheTimeCircleBlinksEveryQuarterSecondUnderTenSecondsOfTheLocalShooter)
{
    round.roundTimeMs = 10000;
    EXPECT_EQ(Changes(2, screen.timeCircleShown), 0) << "steady at 10 s";
    round.roundTimeMs = 9999;
    // Two seconds of quarter-second halves make 8 changes. One more or less is accepted, because
    // the steps of 0.01f do not add up exactly.
    EXPECT_NEAR(Changes(2, screen.timeCircleShown), 8, 1);
    round.swingStep = 1;
    // Hidden by hand, so that the next Update has to show it; the blinking may have stopped in its
    // shown half, and then the check would prove nothing.
    screen.timeCircleShown = false;
    screen.Update(0.01f);
    EXPECT_TRUE(screen.timeCircleShown) << "the swing shows it again";
    EXPECT_EQ(Changes(1, screen.timeCircleShown), 0) << "and holds it";
    round.swingStep = 0;
    data.game.SetTimeLimit(0);
    EXPECT_EQ(Changes(1, screen.timeCircleShown), 0) << "no shot clock";
}

TEST_F(LoadedScreen, ALessonElementBlinksThreeTimesAndStaysShown)
{
    round.phase = 3;
    // The fixture has already loaded the screen in the round's starting phase, so it is loaded
    // again for the lesson phase.
    Load();
    EXPECT_EQ(CHelpPopup::Of(&round), nullptr) << "the help pop-up belongs to full play";
    const auto& flag = screen.lessonFlags[3];
    EXPECT_EQ(flag, 0);
    // The argument is reversed: 0 turns the element on and 1 turns it off. On, off, on, off, on
    // make five changes, which fit well within the 3 seconds watched, and the last one leaves it
    // shown.
    screen.OnMessage(MakeMessage<SM_LESSON_FLAG>(0));
    EXPECT_EQ(Changes(3, flag), 5) << "on three times, a quarter of a second each, off between";
    EXPECT_EQ(flag, 1);
    screen.OnMessage(MakeMessage<SM_LESSON_FLAG>(1));
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Changes(1, flag), 0) << "off without blinking";

    // Argument 0 leads to the step below the phase, here 2 in phase 3; argument 1 in phase 5 gives
    // step 5 in the next test.
    screen.OnMessage(MakeMessage<SM_LESSON_STEP>(0));
    EXPECT_EQ(screen.lessonStep, 2);
}

TEST_F(LoadedScreen, ALessonStepsBannerBlinksTwiceAndThenTellsTheTutorialToGoOn)
{
    round.phase = 5;
    Load();
    EXPECT_EQ(Changes(1, screen.blinkB.state), 0) << "no banner before a step asks for it";
    EXPECT_TRUE(HeardBy(kTutorialActor, TM_CONTINUE).empty());

    screen.OnMessage(MakeMessage<SM_LESSON_STEP>(1));
    EXPECT_EQ(screen.lessonStep, 5);
    // 0.7 s ends while the banner is hidden, so this run sees two changes and the next run the
    // final one. The message to the tutorial must wait for that last showing.
    EXPECT_EQ(Changes(0.7f, screen.blinkB.state), 2) << "shown, hidden";
    EXPECT_TRUE(HeardBy(kTutorialActor, TM_CONTINUE).empty()) << "not while it blinks";
    EXPECT_EQ(Changes(1, screen.blinkB.state), 1) << "shown again, and it stays";
    EXPECT_EQ(screen.blinkB.state, 1);
    EXPECT_EQ(HeardBy(kTutorialActor, TM_CONTINUE).size(), 1u) << "once, when it has been shown";

    screen.OnMessage(MakeMessage<SM_LESSON_STEP>(0));
    EXPECT_EQ(Changes(1, screen.blinkB.state), 0) << "a step going back shows no banner";
    // The earlier TM_CONTINUE was taken out by the HeardBy above, so an empty answer means that no
    // second one was sent.
    EXPECT_TRUE(HeardBy(kTutorialActor, TM_CONTINUE).empty());
}

TEST_F(LoadedScreen, AViewsHelpStaysHiddenForHalfASecondAfterTheViewChanges)
{
    round.stateBits = RS_TOP_VIEW;
    // The first frame in the new view sets the alpha to -255, and it then climbs 5.1 a frame, 510
    // a second. After 49 more frames it is about -5 and still hidden; another 51 bring it to 255.
    // The negative half of the climb is the delay.
    screen.Update(0.01f);
    EXPECT_FLOAT_EQ(screen.viewHelpAlpha, -255);
    for (int i = 0; i < 49; ++i)
        screen.Update(0.01f);
    EXPECT_LT(screen.viewHelpAlpha, 0);
    for (int i = 0; i < 51; ++i)
        screen.Update(0.01f);
    EXPECT_FLOAT_EQ(screen.viewHelpAlpha, 255);
}

TEST_F(LoadedScreen, TheHudHandsThePointerItsSpotsAndTheGaugeOrItsShotButtonStartTheSwing)
{
    screen.OnMessage(MakeMessage<SM_OWN_AIM>());
    rig.Pointer().Reset(true);
    rig.Pointer().SetScreenMode(PointerMode::Round);
    const float base = CScreen::BaseLine();
    // Update goes before Step, so that the pointer is matched against spots built from the state
    // as it is now. The second pair lets the screen see the region found by the first one.
    const auto regionAt = [&](Vec2 at) {
        rig.PointAt(at);
        screen.Update(0.01f);
        rig.Step();
        screen.Update(0.01f);
        rig.Step();
        return rig.Pointer().GetRegion();
    };

    // The gauge of a club from x 135 to 512, 6 pixels above the base line to 25 below; the SHOT button left of it.
    EXPECT_EQ(regionAt({136, base - 5}), kRegionPowerGauge);
    EXPECT_EQ(regionAt({511, base + 24}), kRegionPowerGauge);
    EXPECT_NE(regionAt({300, base - 8}), kRegionPowerGauge);
    EXPECT_EQ(regionAt({122, base + 26}), kRegionPowerGauge) << "the SHOT button";
    EXPECT_EQ(rig.Pointer().GetKind(), kPointerHover);
    // The ball's face takes the pointer within 25 pixels of its middle, and the clock within 10 of its own.
    EXPECT_EQ(regionAt({58 + 24, base + 4}), kRegionBallFace);
    // 18 pixels both ways is a distance of about 25.5, just over the radius of 25, so a square
    // test would wrongly accept it. The clock's corner below works the same way: 8 and 8 give 11.3
    // against a radius of 10.
    EXPECT_NE(regionAt({58 + 18, base + 4 + 18}), kRegionBallFace) << "a corner of the square around it";
    EXPECT_EQ(regionAt({79, base + 49}), kRegionClock);
    EXPECT_NE(regionAt({79 + 8, base + 40 + 8}), kRegionClock);
    EXPECT_EQ(regionAt({23, base - 34}), kRegionClubNumber);

    // The cup's mark lies beneath every other spot, and shows the plain pointer.
    rig.Pointer().SetHudAnchor(300, base - 20);
    // This point lies inside the gauge, whose top is 6 pixels above the line, and the gauge wins
    // over the mark. At 30 above the line no other spot covers the mark.
    EXPECT_EQ(regionAt({300, base - 4}), kRegionPowerGauge);
    EXPECT_EQ(regionAt({300, base - 30}), kRegionCupMark);
    EXPECT_EQ(rig.Pointer().GetKind(), kPointerNormal);

    // With a putter the gauge reaches 17 pixels above the line, the wind's spots go, and the ball's face with them.
    WorldOf(round).clubs.currentIndex = CClubSet::kFirstPutter;
    EXPECT_EQ(regionAt({300, base - 16}), kRegionPowerGauge);
    EXPECT_NE(regionAt({GetAppState().GetScreenWidth() - 50, base + 4}), kRegionWind);
    EXPECT_NE(regionAt({58, base + 4}), kRegionBallFace);
    // A club other than a putter is put back, which brings the wind's spot back and the normal
    // gauge height for the clicks below.
    WorldOf(round).clubs.currentIndex = 0;
    EXPECT_EQ(regionAt({GetAppState().GetScreenWidth() - 50, base + 4}), kRegionWind);

    // None while the item window is out.
    SetItemWindowState(&round, ItemWindowState::Opening);
    EXPECT_NE(regionAt({300, base}), kRegionPowerGauge);
    SetItemWindowState(&round, ItemWindowState::Closed);

    // The pointer is moved first, so that its region is known before the button goes down. The
    // Update after the press is the one that sends the message, and the release at the end lets
    // the next click count as a new press.
    const auto click = [&](Vec2 at) {
        regionAt(at);
        rig.PressButton();
        rig.Step();
        screen.Update(0.01f);
        rig.ReleaseButton();
        rig.Step();
    };
    Heard();
    click({300, base});
    EXPECT_EQ(HeardBy(kGolfRuleActor, PM_SHOT_BUTTON).size(), 1u);
    click({122, base + 26});
    EXPECT_EQ(HeardBy(kGolfRuleActor, PM_SHOT_BUTTON).size(), 1u) << "the SHOT button";

    // Not while the item window is not closed, nor once the clicks are off, nor with a swing under way.
    screen.OnMessage(MakeMessage<SM_GAUGE_CLICKS_OFF>());
    // The pointer still rests on the SHOT button that has just started a swing, so nothing but the
    // switched-off clicks can account for the silence.
    rig.PressButton();
    rig.Step();
    screen.Update(0.01f);
    EXPECT_TRUE(HeardBy(kGolfRuleActor, PM_SHOT_BUTTON).empty());
    rig.ReleaseButton();
    rig.Step();

    // A region that the pointer has switched off is never reported.
    rig.Pointer().EnableRegion(kRegionPowerGauge, false);
    rig.Step();
    EXPECT_NE(rig.Pointer().GetRegion(), kRegionPowerGauge);
}

// The region under a held button depends on where the press began, so the test reaches the same
// dial point twice: first with a press from elsewhere, then with one made on the dial.
TEST_F(LoadedScreen, TheCameraDialTakesAHeldButtonOnlyWhenItWentDownOnTheDial)
{
    rig.Pointer().Reset(true);
    rig.Pointer().SetScreenMode(PointerMode::Round);
    const Vec2 dialTop{520, 420}; // the dial's upper sector on a screen of 800 x 600
    const auto regionAt = [&](Vec2 at) {
        rig.PointAt(at);
        screen.Update(0.01f);
        rig.Step();
        return rig.Pointer().GetRegion();
    };

    EXPECT_EQ(regionAt(dialTop), kNoRegion) << "a hidden dial turns nothing";
    rig.Pointer().SetCameraDial(true);
    rig.Step(1000); // the pointer glides to the dial
    EXPECT_EQ(regionAt(dialTop), kAreaRingUp);

    // A click that began on a window over the course, and is held onto the dial, leaves the camera alone.
    regionAt({300, 200});
    rig.PressButton();
    rig.Step();
    EXPECT_EQ(regionAt(dialTop), kNoRegion);
    // The first press must end here, or the button would still count as held from outside the
    // dial.
    rig.ReleaseButton();
    rig.Step();

    regionAt(dialTop);
    rig.PressButton();
    rig.Step();
    EXPECT_EQ(regionAt(dialTop), kAreaRingUp) << "pressed on the dial itself";
    rig.ReleaseButton();
}

TEST_F(LoadedScreen, TheItemButtonOpensTheItemWindowWhoseSlotsAreClickedToUseAnItem)
{
    constexpr ItemTypeId kTee = 0x18000001, kSpin = 0x18000002;
    DataArchiveWriter tables = SampleTables();
    tables.Add<ItemData>(kTee, "Tee").successPercent = 100;
    tables.Add<ItemData>(kSpin, "Spin").successPercent = 100;
    ASSERT_TRUE(data.game.GetDataTables().Load(tables.Seal()));
    data.game.round.playType = PlayType::Family;
    // The order of the items is the order of the slots: kTee fills the first and kSpin the second,
    // which is the one clicked at the end.
    data.game.room.slots[0].selection.items = {kTee, kSpin};
    round.GetPlayer(0)->hasItems = 2;
    CItemWindow window;
    window.TakeRound(round);
    window.TakeGame(data.game);
    window.TakeServices(rig.TaskServices());
    rig.Pointer().Reset(true);
    rig.Pointer().SetScreenMode(PointerMode::Round);
    const float base = CScreen::BaseLine();
    // The screen offers its spots, the pointer picks one, and the item window then reacts to it,
    // all within one frame. With another order a click would reach the window a frame late.
    const auto frame = [&] {
        screen.Update(0.01f);
        rig.Step();
        window.Update(0.01f);
    };
    const auto click = [&](Vec2 at) {
        rig.PointAt(at);
        frame();
        rig.PressButton();
        frame();
        rig.ReleaseButton();
        frame();
    };

    rig.PointAt({122, base - 50});
    frame();
    EXPECT_EQ(rig.Pointer().GetRegion(), kRegionItemButton) << "the button window's item button";
    rig.PointAt({124, base - 20});
    frame();
    EXPECT_EQ(rig.Pointer().GetRegion(), kRegionChatButton) << "and its chat button beside it";
    rig.PointAt({80, base - 90});
    frame();
    EXPECT_EQ(rig.Pointer().GetRegion(), kRegionClubPicture) << "the club's help";
    // The region was found by the Step of the frame before, so it takes one more Update for the
    // screen to show the help.
    frame();
    ASSERT_NE(CHelpPopup::Of(&round), nullptr);
    EXPECT_EQ(CHelpPopup::Of(&round)->ShownEntry(), 4);
    const CClubSet& clubs = WorldOf(round).clubs;
    const std::string yards = std::to_string(std::lround(clubs.GetClubDistance()));
    // The yards are rounded to the nearest whole number before the text is put together with the
    // club's name.
    EXPECT_EQ(CHelpPopup::Of(&round)->Value(),
              "(" + yards + "y" + "용"_ko + " " + std::string(clubs.Current().name.View()) + ")")
        << "the club in hand and its yards";
    rig.PointAt({GetAppState().GetScreenWidth() - 50, base + 4});
    frame();
    EXPECT_EQ(rig.Pointer().GetRegion(), kRegionWind) << "the wind's help";

    click({122, base - 50});
    EXPECT_EQ(GetItemWindowState(&round), ItemWindowState::Opening);
    // Opening takes a number of frames; the bound of 200, or 2 seconds, makes a window that stays
    // shut fail at the ASSERT instead of looping for ever.
    for (int step = 0; step < 200 && GetItemWindowState(&round) != ItemWindowState::Open; ++step)
        frame();
    ASSERT_EQ(GetItemWindowState(&round), ItemWindowState::Open);
    EXPECT_TRUE(rig.Pointer().IsItemWindowOpen());

    // The second slot lies from 65 + 2 x 49 on; past the last slot the strip ends 15 pixels on.
    rig.PointAt({65 + 2 * 49 + 20, base});
    frame();
    EXPECT_EQ(rig.Pointer().GetRegion(), kRegionItemStrip);
    // Both slots are used up at 65 + 3 x 49 = 212, and the strip ends 15 pixels on at 227. The
    // point at 232 is therefore just outside.
    rig.PointAt({65 + 3 * 49 + 20, base});
    frame();
    EXPECT_NE(rig.Pointer().GetRegion(), kRegionItemStrip);
    click({65 + 2 * 49 + 20, base});
    EXPECT_EQ(round.GetPlayer(0)->armedItem, kSpin) << "the clicked slot's item is used";
    EXPECT_FALSE(rig.Pointer().IsItemWindowOpen()) << "the strip goes with the window";
    // The screen builds its regions in Update, so one more is needed before the strip can be gone
    // from the list.
    screen.Update(0.01f);
    EXPECT_TRUE(std::ranges::none_of(screen.HotRegions(), [](const HotRegion& r) { return r.id == kRegionItemStrip; }));
}

TEST_F(LoadedScreen, MessageFiveHidesTheWholeHudAndItsRegions)
{
    screen.OnMessage(MakeMessage<SM_SHOW_HUD>(0));
    screen.Update(0.01f);
    EXPECT_TRUE(screen.HotRegions().empty());
    // The pointer's own list is empty without a Step in between, since Update hands it the regions
    // directly.
    EXPECT_TRUE(rig.Pointer().GetHotRegions().empty());
    screen.OnMessage(MakeMessage<SM_SHOW_HUD>(1));
    screen.Update(0.01f);
    EXPECT_FALSE(screen.HotRegions().empty());
}

TEST_F(LoadedScreen, WithEveryPictureMissingEveryStateAndAResizeUpdateAndDrawAndTheRoundPlaysOn)
{
    EXPECT_EQ(screen.Sprites().Size(), 0u) << "no picture of the HUD exists here";
    // Each state gets the resize, an update and a drawing pass in turn. There is no value to
    // compare: the test passes when the loop runs through with no sprite loaded.
    for (const uint32_t state : kEveryRoundState) {
        round.stateBits = state;
        screen.OnMessage({PM_SCREEN_RESIZED});
        screen.Update(0.02f);
        rig.NextFrame();
        screen.Render();
    }
    SUCCEED();
}

} // namespace
