// The swing's frame steps: the address waits for the lean drawing and the press-and-hold start, the gauge runs on the
// system clock with the player's clicks (or the shooter's relayed ones), and its end strikes or gives up the shot.
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "particles/fx_manager.h"
#include "round/data/camera_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/shot_records.h"
#include "round/data/spin_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/rules/golf_rule.h"
#include "round/rules/main_form.h"
#include "round/scoring/swing_grading.h"
#include "round/shot/render_toggle.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

namespace {

constexpr float kSwingDrawingWait = 0.2f; ///< Seconds.

// IsPressed answers a value to compare with kNotPressed, not a plain yes or no. Without an input
// map nothing counts as pressed.
bool Pressed(const CInputMap* input, std::string_view action)
{
    return input && input->IsPressed(action) != kNotPressed;
}

// Held directions add up as bits, so up and left together give kCommandUp | kCommandLeft, and
// opposite keys can both be set.
uint8_t HeldCommandKeys(const CInputMap* input)
{
    if (!input)
        return 0;
    uint8_t keys = 0;
    if (input->IsDown("상"_ko))
        keys |= kCommandUp;
    if (input->IsDown("하"_ko))
        keys |= kCommandDown;
    if (input->IsDown("좌"_ko))
        keys |= kCommandLeft;
    if (input->IsDown("우"_ko))
        keys |= kCommandRight;
    return keys;
}

// Without options the swing runs by clicks.
bool PressAndHold(const COptions* options)
{
    return options && options->GetFlag4();
}

// The packet's kind field carries the gauge step. AbortSwing uses step 0 to tell the others that
// the swing was given up.
void SendSwingClick(uint8_t step, float value)
{
    CPacketWriter packet(ToGame::SwingClick);
    WriteFields(packet, ShooterEvent{.kind = step, .value = value});
    SendPacket(packet);
}

} // namespace

// Runs each frame between the aim and the gauge, and either holds the address, gives the swing up
// or enters RS_SWING.
void CGolfRule::AddressStep(float)
{
    // The swing waits for the lean drawing that the golf task switches on while the address lasts; without a toggle,
    // or on a device that refuses it for longer than a moment, the swing goes on as drawn.
    const CRenderToggle* toggle = Toggle();
    // The wait has an upper bound: once 0.2 seconds are over, a toggle that is still off no longer
    // stops the swing.
    if (toggle && !toggle->IsOn() && Elapsed() < kSwingDrawingWait)
        return;
    if (PressAndHold(Services().options)) {
        const CInputMap* input = Services().input;
        const bool mouseUp = input && input->GetMouseButton(0) == kButtonReleased;
        const bool spaceUp = input && input->IsReleased("스페이스바"_ko);
        // A release of just one of the two, button or space bar, gives the swing up. With neither
        // released, or both in one frame, the swing goes on.
        if (mouseUp != spaceUp) {
            AbortSwing();
            return;
        }
    }
    SetState(RS_SWING);
}

// The step gathers the input and the facts, lets the gauge decide on them, and then carries out
// what the gauge answered. While the round is held the gauge gets no time at all.
void CGolfRule::SwingStep(float seconds)
{
    if (IsHeld())
        return;
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    const CClubSet& clubs = World().clubs;
    const CInputMap* input = Services().input;
    const CGameInfo* game = FindGame();
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);

    SwingInput keys;
    keys.spacePressed = Pressed(input, "스페이스바"_ko);
    keys.spaceReleased = input && input->IsReleased("스페이스바"_ko);
    keys.mouseButton0 = input ? input->GetMouseButton(0) : kButtonUp;
    keys.commandKeys = HeldCommandKeys(input);

    SwingFacts facts;
    facts.pressAndHold = PressAndHold(Services().options);
    facts.observer = game && game->IsObserver();
    // The observer is named here because IsOwnTurn answers true for him. Left out, his own keys
    // would count as the shooter's.
    facts.remote = context.online && context.playType == PlayType::Online && (facts.observer || !IsOwnTurn());
    facts.online = IsOnline();
    facts.ordinaryPhase = round.phase == RoundDocument::kOrdinaryPhase;
    const COptions* options = Services().options;
    // Missing options count as the improved gauge switched on.
    facts.longRest = !options || options->GetValues().improvedPowerGauge;
    facts.clubKind = uint8_t(clubs.GetCurrentClubKind());
    facts.clubSpeed = clubs.Current().strength.GetFloat();
    facts.scaledRange = clubs.GetScaledPowerRange();
    facts.paddedRange = clubs.GetPaddedPowerRange();
    facts.statControl = player ? float(player->statControl.GetInt()) : 0.0f;
    facts.lie = ball.lie;
    facts.ladder = context.mode == GameMode::Ladder;
    facts.armedItem = player ? player->armedItem : 0;
    facts.powerShotArmed = clubs.IsPowerShotArmed();
    facts.perfectAreaWidth = kPerfectAreaWidth;
    // This adds what the swing object keeps itself, and it has to come before the gauge's step,
    // which reads it.
    swing.GiveFacts(facts);
    // The spin actor writes both fractions through these pointers before the gauge reads them. For
    // a putter they keep their starting values.
    if (facts.clubKind != kSwingPutter)
        Send<PM_SPIN_GET_FRACTION>(kSpinActor, &facts.spinX, &facts.spinY);

    const SwingActions actions = shot.gauge.Step(round, shot.command, seconds, keys, facts);
    if (actions.sendClick)
        SendSwingClick(actions.clickStep, actions.clickValue);
    if (actions.sound)
        if (CWaveSoundTable* sounds = Services().sounds)
            sounds->PlayAt(actions.sound);
    if (actions.fullPower)
        Send<SM_FULL_POWER>(kRoundScreenActor);
    if (actions.tutorialHint)
        Send<TM_CONTINUE>(kTutorialActor);
    // With any other outcome the state stays, and the next frame moves the gauge on.
    if (actions.outcome == SwingActions::kHit) {
        swing.Struck();
        HitShot();
    } else if (actions.outcome == SwingActions::kAbort)
        AbortSwing();
}

void RuleSwing::GiveFacts(SwingFacts& facts)
{
    // Reading the relayed click also clears it, so one click drives one gauge step: true in this
    // frame, false in the next. As SwingStep returns early while held, a click that arrives then
    // is kept until the hold ends.
    facts.peerClick = std::exchange(m_peerClick, false);
    facts.tutorial = m_tutorialBall;
    facts.tutorialStops = m_tutorialStops;
    facts.debugFlags = m_debugFlags;
}

// Puts the gauge, the cursor and the drawing back by hand, because the return to the aim below
// does not go through SetState.
void CGolfRule::AbortSwing()
{
    RoundDocument& round = Round();
    SwingGaugeValues& gauge = round.gauge;
    if (CFxManager* effects = Services().effects)
        effects->SetEnabled(true);
    // The others' gauges learn of the give-up by a click of step 0 at the ideal point.
    const CGameInfo* game = FindGame();
    // Only the shooter's own client reports it. The observer is tested apart, since his turn test
    // answers true.
    if (IsOnline() && IsOwnTurn() && !(game && game->IsObserver()))
        SendSwingClick(0, gauge.idealImpact);
    const bool putter = World().clubs.GetCurrentClubKind() == ClubKind::Putter;
    swing.ForgetPeerClick();
    round.swingStep = 0;
    // The cursor's resting place depends on the club: a putter's is the gauge's start, any other
    // club's is the bottom.
    gauge.gaugeCursor = gauge.gaugeCursorRounded = putter ? kGaugeStart : kGaugeBottom;
    gauge.gaugePower = kGaugeStart;
    gauge.swingWord = 0;
    gauge.impactFlag = 0;
    // HitShot sends these ids with the shot, so those of the abandoned swing must not stay for the
    // next one.
    round.relayIds.clear();
    if (CMouseCursor* cursor = Services().pointer)
        cursor->SetHold(true);
    if (CRenderToggle* toggle = Toggle())
        toggle->Disable();
    Send<PM_CAMERA_ENABLE>(kCameraActor);
    // Back to the aim as it was before the swing: the aim's enter actions do not run again.
    round.stateBits = RS_AIM;
    if (m_mainForm)
        m_mainForm->ShowChatView();
}

// The client that plays the shot turns the gauge's result into an impact. With the server in
// charge, the shot and its swing keys are sent first.
void CGolfRule::HitShot()
{
    RoundDocument& round = Round();
    SwingGaugeValues& gauge = round.gauge;
    const CGameInfo* game = FindGame();
    const bool linked = context.online && context.playType == PlayType::Online;
    // A client that only watches stops here: it sends no record and leaves its state alone.
    if (linked && ((game && game->IsObserver()) || !IsOwnTurn()))
        return;
    if (CFxManager* effects = Services().effects)
        effects->SetEnabled(true);

    if (IsOnline()) {
        CClubSet& clubs = World().clubs;
        ShotCommand& command = shot.command;
        // The golfer's yaw is written into the command first, because the record copies
        // command.facing further down.
        Send<PM_PLAYER_GET_YAW>(kPlayerActor, &command.facing);
        ShotRecord record;
        record.gaugePower = gauge.gaugePower;
        record.gaugeImpact = gauge.gaugeImpact;
        record.sideSpin = command.sideSpin;
        record.backSpin = command.backSpin;
        record.impactGrade = uint8_t(gauge.impactGrade);
        record.shotFlags = command.flags;
        record.objectClock = World().collision.AnimationTicks();
        record.facing = command.facing;
        record.timeUsedMs = round.shotTimeMs;
        record.idealImpact = gauge.idealImpact;
        record.clubIndex = clubs.currentIndex;
        // The club set's own rules keep no aim distance offset: the record carries 0 there.
        record.spotAimOffset = shot.aim.spotOffset;

        CPacketWriter packet(ToGame::Shot);
        packet.WriteBytes(record.Write());
        SendPacket(packet);
        CPacketWriter keys(ToGame::SwingKeys);
        keys.WriteBytes(WriteSwingKeys(round.relayIds));
        SendPacket(keys);
        // These modes play the impact at once. The others keep their state and wait under the name
        // HitShot instead.
        if (IsTournamentMode(context.mode) || context.mode == GameMode::GuildBattle)
            SetState(RS_IMPACT);
        else
            NetWait("HitShot", 20.0f, false);
    } else {
        SetState(RS_IMPACT);
    }
    if (m_mainForm)
        m_mainForm->ShowChatView();
}
