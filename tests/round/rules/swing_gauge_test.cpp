/*
 * Drives a swing gauge frame by frame and checks what clicks, keys and elapsed time make of a
 * shot. The Swing rig puts the cursor at the start line, and its Frame moves the manual clock and
 * hands the same span to the gauge; PowerClick and ImpactClick repeat Frame until the cursor is
 * where the click belongs. Results show in two places: the actions returned for one frame, and the
 * round and command, which keep their state from frame to frame. The power click has to come
 * before ImpactClick, as the first moves swingStep from 1 to 2 and the second takes it to 3.
 */
#include "round/rules/swing_gauge.h"

#include "platform/clock.h"
#include "round/data/round_document.h"
#include "round/data/shot_command.h"
#include "round/scoring/swing_grading.h"
#include "round/sim/ball_state.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

const SwingInput kNothing{};
const SwingInput kSpace{.spacePressed = true};

/// A swing on the manual clock: a club whose cursor crosses the gauge's 360 units in a second while it rises.
struct Swing {
    ManualClock clock;
    TestRound round;
    ShotCommand command;
    SwingGauge gauge;
    SwingFacts facts{.clubKind = kSwingWood, .clubSpeed = 360, .scaledRange = 20, .paddedRange = 30};

    Swing()
    {
        // The raw and the rounded cursor are set together, since the gauge moves one and the
        // impact is read from the other. The gauge is addressed before it is started, and the
        // empty frame at the end runs one step without moving the cursor.
        round.gauge.idealImpact = 145;
        round.gauge.gaugeCursor = round.gauge.gaugeCursorRounded = kGaugeStart;
        round.swingStep = 1;
        gauge.Address(round);
        gauge.Start(round);
        Frame(0);
    }

    SwingActions Frame(uint32_t ms, const SwingInput& input = kNothing)
    {
        clock.Advance(ms);
        // The clock counts milliseconds and the step takes seconds: 10 ms becomes 0.01, or 3.6
        // units of rise at a club speed of 360.
        return gauge.Step(round, command, float(ms) * 0.001f, input, facts);
    }
    /// Rises to `cursor` and clicks.
    SwingActions PowerClick(float cursor)
    {
        // swingWord is 1 while the cursor rises, 0 at the top and -1 while it falls. Testing it
        // here ends the loop at the top even if the cursor never reaches the wanted value.
        while (round.gauge.gaugeCursor < cursor && round.gauge.swingWord == 1)
            Frame(10);
        return Frame(10, kSpace);
    }
    /// Goes on to the top and falls until the shown cursor is at or below `cursor`, then clicks.
    SwingActions ImpactClick(float cursor, const SwingInput& input = kSpace)
    {
        // Both conditions are needed: on the way up the cursor may already be below the wanted
        // value, and that must not count as the fall.
        while (round.gauge.swingWord != -1 || round.gauge.gaugeCursorRounded > cursor)
            Frame(10);
        return Frame(10, input);
    }
};

TEST(SwingGauge, PowerAndImpactClicksGradeTheShotByTheClock)
{
    const struct {
        float impact;
        int32_t grade;
        const char* cue;
    } cases[] = {
        {147, 4, "shot_best_timing"},   {158, 3, "shot_good_timing"}, {125, 3, "shot_good_timing"},
        {168, 2, "shot_normal_timing"}, {200, 1, "shot_bad_timing"},
    };
    for (const auto& c : cases) {
        Swing swing;
        swing.Frame(500);
        // One frame of half a second gives 140 + 360 * 0.5 = 320, the same as many short ones
        // would.
        EXPECT_FLOAT_EQ(swing.round.gauge.gaugeCursor, 320) << "the cursor follows the clock, not the frames";
        const SwingActions power = swing.PowerClick(430);
        EXPECT_EQ(power.outcome, SwingActions::kNone);
        EXPECT_STREQ(power.sound, "shot_good_timing");
        EXPECT_EQ(swing.round.swingStep, 2);
        EXPECT_EQ(swing.round.gauge.swingWord, 1) << "the cursor goes on to the top before it falls";
        // The rise goes by 3.6 a frame from 320, so the loop stops at about 431.6. The click takes
        // that value; had the cursor moved first in the click's frame, the power would be about
        // 435.2.
        EXPECT_GE(swing.round.gauge.gaugePower, 430);
        EXPECT_LT(swing.round.gauge.gaugePower, 435);

        // The loop stops at the first shown value at or below c.impact, not always on it, so the
        // value is kept and compared after the click. It must be read before the click's frame.
        const float shown = [&] {
            while (swing.round.gauge.swingWord != -1 || swing.round.gauge.gaugeCursorRounded > c.impact)
                swing.Frame(10);
            return swing.round.gauge.gaugeCursorRounded;
        }();
        const SwingActions impact = swing.Frame(10, kSpace);
        EXPECT_EQ(impact.outcome, SwingActions::kHit) << c.impact;
        EXPECT_EQ(swing.round.gauge.gaugeImpact, shown) << "the impact is the cursor shown when the click came";
        EXPECT_EQ(swing.round.gauge.impactGrade, c.grade) << c.impact;
        EXPECT_STREQ(impact.sound, c.cue);
        EXPECT_EQ(swing.round.swingStep, 3);
    }
}

TEST(SwingGauge, ClicksThatDoNotCount)
{
    Swing swing;
    swing.Frame(200, {.spacePressed = true, .mouseButton0 = 1});
    EXPECT_EQ(swing.round.swingStep, 1) << "SPACE and the button in one frame are no click";

    // At the top, the power click is a full one: it slows the fall.
    while (swing.round.gauge.swingWord != 0)
        swing.Frame(10);
    const SwingActions full = swing.Frame(1, kSpace);
    EXPECT_TRUE(full.fullPower);
    EXPECT_STREQ(full.sound, "shot_best_timing");
    EXPECT_EQ(swing.round.gauge.impactFlag, 1);
    const float top = swing.round.gauge.gaugeCursor;
    swing.Frame(100);
    // A full power click slows the fall to 0.9375 of the club's speed: 337.5 units a second, or
    // 33.75 in these 100 ms.
    EXPECT_NEAR(top - swing.round.gauge.gaugeCursor, 360 * 0.9375f * 0.1f, 0.01f);

    // Above 240 the impact click is ignored and the cursor stands still in its frame.
    const float before = swing.round.gauge.gaugeCursor;
    // Guards the test's own premise: at or below 240 the next click would count as the impact.
    ASSERT_GT(before, 240);
    // At the slowed speed 50 ms would be a fall of almost 17 units, so an unchanged cursor shows
    // that the ignored click cost the frame its movement.
    const SwingActions early = swing.Frame(50, kSpace);
    EXPECT_EQ(early.outcome, SwingActions::kNone);
    EXPECT_EQ(swing.round.gauge.gaugeCursor, before);
    EXPECT_EQ(swing.round.swingStep, 2);

    // Left alone it falls past the bottom and the swing is given up.
    SwingActions last;
    while (last.outcome == SwingActions::kNone)
        last = swing.Frame(20);
    EXPECT_EQ(last.outcome, SwingActions::kAbort);
    EXPECT_LT(swing.round.gauge.gaugeCursor, kGaugeBottom);
}

TEST(SwingGauge, APowerClickBelowTheRangeGivesTheSwingUp)
{
    Swing swing;
    swing.Frame(50); // 158, below 140 + 20.
    // The frame of 0 ms clicks without moving the cursor, so it is judged at 158, two units short
    // of the range's lower edge.
    EXPECT_EQ(swing.Frame(0, kSpace).outcome, SwingActions::kAbort);
}

TEST(SwingGauge, CommandKeysTypedWhileFallingMakeASpecialShot)
{
    // Keys count as typed when pressed in one frame and released in a later one, hence the frames
    // without keys. Starting at 320 leaves 174 units of fall to type in before the impact click at
    // 146, which is one above the ideal point.
    const auto strike = [](bool powerShot, uint8_t first, uint8_t second, uint32_t holdMs) {
        Swing swing;
        swing.facts.powerShotArmed = powerShot;
        swing.PowerClick(490);
        swing.ImpactClick(320, kNothing);
        swing.Frame(10, {.commandKeys = first});
        swing.Frame(holdMs, {.commandKeys = first});
        swing.Frame(10);
        if (second) {
            swing.Frame(10, {.commandKeys = second});
            swing.Frame(10);
        }
        swing.ImpactClick(146);
        EXPECT_EQ(swing.round.gauge.impactGrade, 4);
        return swing.command.flags;
    };
    EXPECT_EQ(strike(true, 1, 2, 10), kShotTomahawk);
    EXPECT_EQ(strike(false, 1, 2, 10), 0u) << "a tomahawk needs the power shot";
    EXPECT_EQ(strike(false, 1, 0, 10), 0u) << "up let go at once commands nothing";

    // Held past 100 ms it closes the command; the spin control must agree with it.
    {
        Swing held;
        // Without a spin control that agrees with the keys, this command would not become the top
        // spin checked below.
        held.facts.spinY = -1;
        held.PowerClick(490);
        held.ImpactClick(320, kNothing);
        held.Frame(10, {.commandKeys = 1});
        held.Frame(150, {.commandKeys = 1});
        held.Frame(10, {.commandKeys = 2});
        // The whole list is compared, so a missing, repeated or misplaced relay fails as well.
        EXPECT_EQ(held.round.relayIds, (std::vector<uint32_t>{1, 0x10}));
        held.ImpactClick(146);
        EXPECT_EQ(held.command.flags, kShotTopSpin);
    }
    Swing both;
    both.PowerClick(490);
    both.ImpactClick(320, kNothing);
    // Two keys pressed in the same frame complete a command at once, with neither a hold nor a
    // release, and relay a single id.
    both.Frame(10, {.commandKeys = 1 | 8});
    EXPECT_EQ(both.round.relayIds, (std::vector<uint32_t>{0x40}));
}

TEST(SwingGauge, ThePutterStrikesAtItsOneClickAndGivesUpAtTheTop)
{
    {
        Swing putt;
        putt.facts.clubKind = kSwingPutter;
        // Replacing the facts here is early enough: the constructor's only frame lasted 0 ms, so
        // the wood's speed has not moved the cursor.
        putt.facts.clubSpeed = 240;
        putt.Frame(300);
        const SwingActions hit = putt.Frame(10, kSpace);
        EXPECT_EQ(hit.outcome, SwingActions::kHit);
        // A putter has no impact click, so the hit comes with grade 4 although no impact was
        // judged; the power is the cursor at about 140 + 240 * 0.3 = 212.
        EXPECT_EQ(putt.round.gauge.impactGrade, 4);
        EXPECT_STREQ(hit.sound, "shot_normal_timing");
        EXPECT_GT(putt.round.gauge.gaugePower, kGaugeStart + 10);
    }
    Swing rest;
    rest.facts.clubKind = kSwingPutter;
    rest.facts.clubSpeed = 240;
    SwingActions last;
    while (last.outcome == SwingActions::kNone)
        last = rest.Frame(10);
    EXPECT_EQ(last.outcome, SwingActions::kAbort);
    // The cursor stops exactly at the top, without the overshoot a 10 ms step could leave.
    EXPECT_EQ(rest.round.gauge.gaugeCursor, kGaugeTop);
}

TEST(SwingGauge, AWatchedGaugeRunsSlowerAndClicksOnlyOnThePeersEvent)
{
    {
        Swing watched;
        watched.facts.remote = true;
        watched.Frame(200, kSpace);
        // The watched gauge runs at 0.85 of the club's speed: 72 units in 200 ms become 61.2,
        // which puts the cursor at 201.2.
        EXPECT_NEAR(watched.round.gauge.gaugeCursor, 140 + 360 * 0.2f * 0.85f, 0.01f);
        EXPECT_EQ(watched.round.swingStep, 1) << "the own keys do not click a watched gauge";
        watched.facts.peerClick = true;
        const SwingActions click = watched.Frame(10);
        EXPECT_EQ(watched.round.swingStep, 2);
        // A click that came from the peer is not sent back to it; only the player's own click,
        // below, goes out.
        EXPECT_FALSE(click.sendClick);
    }
    Swing online;
    online.facts.online = true;
    online.Frame(300);
    const SwingActions sent = online.Frame(10, kSpace);
    EXPECT_TRUE(sent.sendClick);
    // The step sent is the one the click leads to, 2, not the step 1 it was made in.
    EXPECT_EQ(sent.clickStep, 2);
    EXPECT_EQ(sent.clickValue, online.round.gauge.gaugePower);
}

} // namespace
