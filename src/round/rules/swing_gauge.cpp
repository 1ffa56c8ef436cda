/*
 * Runs the swing gauge of a shot: a cursor rises, rests at the top and falls, while one click
 * fixes the power and a second the impact; a putt ends with the first. `Address` and `Start`
 * prepare the members, then `Step` runs per frame: it settles whether there is a click, times the
 * frame and moves the cursor through `StepGauge` or `StepPuttGauge`. Cursor, direction and results
 * live in the round document, where `swingWord` is 1 rising, 0 resting and -1 falling. What the
 * caller has to do comes back in `SwingActions`.
 */
#include "round/rules/swing_gauge.h"

#include "platform/clock.h"
#include "round/data/round_document.h"
#include "round/data/shot_command.h"
#include "round/scoring/swing_grading.h"
#include "round/sim/ball_state.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The impact click counts only below this cursor position, however high the power.
constexpr float kImpactCeiling = 240.0f;

/// Exactly one of two inputs: the same frame's press of both is no click.
bool ExactlyOne(bool a, bool b)
{
    return a != b;
}

} // namespace

void SwingGauge::Address(RoundDocument& round)
{
    round.relayIds.clear();
    commandKeyTick = 0;
    // Starts high, so that the first frame of step 1 shorter than a second replaces it.
    minFrameStep = 1.0f;
}

void SwingGauge::Start(RoundDocument& round)
{
    round.gauge.swingWord = 1;
    // Zero marks a clock not yet running: the next `Step` sets it to now and measures no time,
    // instead of all the time since the last swing.
    gaugeTick = 0;
    restTime = 0;
}

bool SwingGauge::ReadClick(const RoundDocument& round, const SwingInput& input, const SwingFacts& facts) const
{
    if (facts.observer)
        return false;
    if (!facts.pressAndHold)
        return ExactlyOne(input.spacePressed, input.mouseButton0 == 1);
    // With press-and-hold, letting go is what ends step 1, so a release is the click there; in
    // step 2 a press counts again.
    if (round.swingStep == 1)
        return ExactlyOne(input.mouseButton0 == 2, input.spaceReleased);
    if (round.swingStep == 2)
        return ExactlyOne(input.spacePressed, input.mouseButton0 == 1);
    return false;
}

SwingActions SwingGauge::Step(RoundDocument& round, ShotCommand& command, float dt, const SwingInput& input,
                              const SwingFacts& facts)
{
    SwingGaugeValues& gauge = round.gauge;
    SwingActions actions;
    const bool putter = facts.clubKind == kSwingPutter;
    bool click;
    if (facts.remote) {
        click = facts.peerClick;
    } else {
        click = ReadClick(round, input, facts);
        const float range = putter ? 10.0f : facts.scaledRange;
        // An early click gives the swing up before anything is sent or the step changes. A
        // putter's cursor must be 10 past the start: at 9 past it the click aborts.
        if (click && round.swingStep == 1 && gauge.gaugeCursor < kGaugeStart + range) {
            actions.outcome = SwingActions::kAbort;
            return actions;
        }
        if (facts.tutorial) {
            click = click && input.spacePressed;
            if (!click)
                actions.tutorialHint = (round.swingStep == 1 && gauge.gaugeCursor > facts.tutorialStops[0]) ||
                                       (round.swingStep == 2 && gauge.gaugeCursor < facts.tutorialStops[1]);
        }
        if (click && facts.online) {
            actions.sendClick = true;
            // The step sent is the one that the click leads to; a putt's 2 goes out as 3, since it
            // has no impact click.
            actions.clickStep = uint8_t(round.swingStep + 1);
            if (putter && actions.clickStep == 2)
                actions.clickStep = 3;
            actions.clickValue = gauge.gaugeCursorRounded;
        }
        // Keys are read before the gauge moves, so those held in the impact click's own frame can
        // still reach `DecodeSwingCommand`.
        if (facts.ordinaryPhase)
            ReadCommandKeys(round, input);
    }

    const uint32_t now = Clock::NowMs();
    if (gaugeTick == 0)
        gaugeTick = now;
    float gaugeDt = float(now - gaugeTick) * 0.001f;
    gaugeTick = now;
    if (facts.remote)
        gaugeDt *= 0.85f;

    if (putter) {
        StepPuttGauge(round, gaugeDt, click, facts, actions);
    } else {
        if (round.swingStep == 1) {
            if (std::fabs(dt) >= 0.00001f)
                minFrameStep = std::min(minFrameStep, dt);
        } else {
            // After step 1 the gauge moves by no less than the shortest frame seen in it: with a
            // shortest of 0.016 s, a frame of 0.005 s counts as 0.016 s.
            gaugeDt = std::max(gaugeDt, minFrameStep);
        }
        StepGauge(round, command, gaugeDt, click, facts, actions);
    }
    // Rounds to a whole mark that the cursor has already passed: 180.7 rising gives 180, 180.3
    // falling gives 181. The next frame's click takes this value, not the exact cursor.
    gauge.gaugeCursorRounded = gauge.swingWord == 1 ? std::floor(gauge.gaugeCursor) : std::ceil(gauge.gaugeCursor);
    return actions;
}

void SwingGauge::ReadCommandKeys(RoundDocument& round, const SwingInput& input)
{
    // Commands count from step 2 on, with the cursor in the lower half of the gauge and a power of
    // at least four fifths of its length.
    if (round.swingStep < 2 || round.gauge.gaugeCursor > kGaugeStart + 0.5f * kGaugeLength ||
        round.gauge.gaugePower < kGaugeStart + 0.8f * kGaugeLength)
        return;
    if (!round.relayIds.empty() && (round.relayIds.back() & kCommandClosed))
        return;
    const uint8_t keys = input.commandKeys & 0xF;
    const int held = std::popcount(keys);
    if (held == 0) {
        commandKeyTick = 0;
    } else if (held == 1) {
        const uint32_t now = Clock::NowMs();
        // A tick of 0 means that no key is down, hence the 1 for a clock at 0. The first frame of
        // a key records it, and later ones add nothing until the hold time is over; another single
        // key is recorded only after a frame with none held.
        if (commandKeyTick == 0) {
            commandKeyTick = now == 0 ? 1 : now;
            round.relayIds.push_back(keys);
        } else if (now - commandKeyTick > kCommandHoldMs) {
            round.relayIds.push_back(kCommandHeld);
        }
    } else {
        round.relayIds.push_back(kCommandSeveral);
    }
}

void SwingGauge::StepGauge(RoundDocument& round, ShotCommand& command, float gaugeDt, bool click,
                           const SwingFacts& facts, SwingActions& actions)
{
    SwingGaugeValues& gauge = round.gauge;
    const float s = GaugeSpeed({.clubSpeed = facts.clubSpeed,
                                .statControl = facts.statControl,
                                .clubKind = facts.clubKind,
                                .lie = facts.lie,
                                .ladder = facts.ladder,
                                .pressAndHold = facts.pressAndHold,
                                .swingWord = gauge.swingWord,
                                .swingStep = round.swingStep,
                                .cursor = gauge.gaugeCursor,
                                .power = gauge.gaugePower,
                                .impactFlag = gauge.impactFlag != 0,
                                .armedItem = facts.armedItem,
                                .tutorial = facts.tutorial});

    if (click && round.swingStep == 1) {
        round.swingStep = 2;
        // A preset power moves the cursor there at once and ends the rise. Without one the click
        // just fixes the power: a rising cursor goes on to the top, rests and falls before the
        // impact can be struck.
        if (gauge.presetPower > kGaugeStart) {
            gauge.gaugeCursor = gauge.gaugeCursorRounded = gauge.presetPower;
            gauge.swingWord = std::fabs(gauge.presetPower - kGaugeTop) < 0.00001f ? 0 : -1;
        }
        gauge.gaugePower = gauge.gaugeCursorRounded;
        if (gauge.swingWord == 0) {
            gauge.swingWord = -1;
            gauge.impactFlag = 1;
            actions.fullPower = true;
            actions.sound = "shot_best_timing";
        } else {
            actions.sound = "shot_good_timing";
        }
    } else if (click && round.swingStep == 2) {
        // The impact click is ignored until the cursor falls below both the power and the ceiling:
        // a power of 200 needs less than 200. Returning also skips this frame's movement.
        if (gauge.swingWord != -1 || gauge.gaugeCursor >= std::min(gauge.gaugePower, kImpactCeiling))
            return;
        if (facts.autoImpact)
            gauge.gaugeCursor = gauge.gaugeCursorRounded = gauge.idealImpact;
        round.swingStep = 3;
        gauge.gaugeImpact = gauge.gaugeCursorRounded;
        gauge.swingWord = 0;
        gauge.impactGrade = GradeImpact(gauge.gaugeImpact, gauge.idealImpact, facts.perfectAreaWidth,
                                        WidensPerfectWindow(facts.armedItem), facts.scaledRange, facts.paddedRange);
        if (gauge.impactGrade == 4) {
            uint32_t flags = DecodeSwingCommand(round.relayIds);
            if (facts.armedItem == 0x18000014)
                flags |= kShotTomahawk;
            else if (facts.armedItem == 0x18000015)
                flags |= kShotCobra;
            const SpecialShot shot =
                CheckSpecialShot(flags, facts.powerShotArmed, facts.clubKind == kSwingWood, facts.spinX, facts.spinY);
            // A perfect impact replaces the command's flags; the other grades leave them as they
            // were, and the side spin changes just for a curve.
            command.flags = shot.flags;
            if (shot.curve)
                command.sideSpin = shot.sideSpin;
            actions.sound = "shot_best_timing";
        } else {
            static constexpr const char* kCues[] = {"shot_bad_timing", "shot_normal_timing", "shot_good_timing"};
            actions.sound = kCues[gauge.impactGrade - 1];
        }
        command.flags |= facts.debugFlags;
        actions.outcome = SwingActions::kHit;
        return;
    }

    // The frame that ends the rest only turns the direction; the fall starts with the next one.
    if (MoveUpOrRest(round, s * gaugeDt, gaugeDt, facts)) {
        gauge.swingWord = -1;
    } else if (gauge.swingWord == -1) {
        gauge.gaugeCursor -= s * gaugeDt;
        if (gauge.gaugeCursor < kGaugeBottom)
            actions.outcome = SwingActions::kAbort;
    }
}

// Returns true once the rest at the top is over, which `StepGauge` takes as the start of the fall
// and `StepPuttGauge` as the end of the swing.
bool SwingGauge::MoveUpOrRest(RoundDocument& round, float rise, float gaugeDt, const SwingFacts& facts)
{
    SwingGaugeValues& gauge = round.gauge;
    if (gauge.swingWord == 1) {
        gauge.gaugeCursor += rise;
        if (gauge.gaugeCursor > kGaugeTop) {
            gauge.gaugeCursor = kGaugeTop;
            restTime = 0;
            gauge.swingWord = 0;
        }
    } else if (gauge.swingWord == 0 && round.swingStep > 0) {
        restTime += gaugeDt;
        // A first resting frame of 0.025 s ends the short rest at once but not the long one.
        return restTime > (facts.longRest ? 0.03f : 0.02f);
    }
    return false;
}

void SwingGauge::StepPuttGauge(RoundDocument& round, float gaugeDt, bool click, const SwingFacts& facts,
                               SwingActions& actions)
{
    SwingGaugeValues& gauge = round.gauge;
    const float s = PuttGaugeSpeed(facts.clubSpeed, gauge.gaugeCursor);
    if (click && round.swingStep == 1) {
        if (gauge.presetPower > kGaugeStart) {
            gauge.gaugeCursor = gauge.gaugeCursorRounded = gauge.presetPower;
            if (std::fabs(gauge.presetPower - kGaugeTop) < 0.00001f)
                gauge.swingWord = 0;
        }
        actions.sound = gauge.swingWord == 0 ? "shot_best_timing" : "shot_normal_timing";
        round.swingStep += 1;
        gauge.gaugePower = gauge.gaugeCursorRounded;
        gauge.swingWord = 0;
        // With no impact stage to grade, a putt gets the fixed grade 4, and its power click is
        // already the hit.
        gauge.impactGrade = 4;
        actions.outcome = SwingActions::kHit;
        return;
    }
    // The putter's cursor never falls: resting too long at the top gives the swing up.
    if (MoveUpOrRest(round, s * gaugeDt, gaugeDt, facts))
        actions.outcome = SwingActions::kAbort;
}
