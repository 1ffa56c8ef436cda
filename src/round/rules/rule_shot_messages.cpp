// The shot's messages to the rule: the swing's input and the tutorial's settings of it, the shooter's relayed swing,
// record and result, the shot's end and its cancel, the ball's drops and returns, the replays and the shot saves.
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/scoring/swing_grading.h"
#include "round/sim/ball_state.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"
#include "task/messages/actor_messages.h"

namespace {

/// The slope that a putt below the better grades feels.
constexpr float kLowGradeSlope = 0.01f;
constexpr int32_t kSlopeGrade = 3;

/// The putt's slope factor for the putting motion: its share of the gauge, or a trace of it for a poor grade.
float PuttSlopeFactor(const RoundDocument& round)
{
    // The comparison is strict, so grade 3 already counts as a good one. A grade of 2 gives 0.01
    // whatever the gauge holds, while a grade of 3 gives the PowerRatio of the gauge's power.
    return round.gauge.impactGrade < kSlopeGrade ? kLowGradeSlope : PowerRatio(round.gauge.gaugePower);
}

} // namespace

std::span<const CGolfRule::MessageRow> CGolfRule::ShotMessages()
{
    // The rows are static, so the span handed out stays valid after the return. The handlers
    // capture nothing and reach the rule only through their first argument, so one table serves
    // whichever rule it is run for.
    static constexpr MessageRow kRows[] = {
        {PM_SET_GRID_POSITION,
         [](CGolfRule& rule, const ActorMessage& m) {
             // A message without a position leaves the grid where it was.
             if (const Vec3* position = Unpack<PM_SET_GRID_POSITION>(m).position)
                 rule.shot.aim.gridPosition = *position;
         }},
        {PM_SHOT_BUTTON,
         [](CGolfRule& rule, const ActorMessage&) {
             // The button has two uses. While aiming it goes to the swing as the shot key; in the
             // look-around and the top view it only leads back to the aim, so a shot from there
             // takes a second press. In other states it does nothing.
             const uint32_t state = rule.State();
             if (state == RS_AIM) {
                 // Only the Address answer moves the state on. Unplayable gives a sound and leaves
                 // the player aiming, and another answer passes without effect.
                 const RuleSwing::ShotKey key = rule.swing.PressShotKey();
                 if (key == RuleSwing::ShotKey::Address)
                     rule.SetState(RS_ADDRESS);
                 else if (CWaveSoundTable* sounds = rule.Services().sounds;
                          sounds && key == RuleSwing::ShotKey::Unplayable)
                     sounds->PlayAt("play_unplayable");
             } else if (state == RS_LOOK_AROUND || state == RS_TOP_VIEW) {
                 if (const CGolfDoc* doc = rule.m_golfDoc)
                     SceneCamera() = doc->GetAimMatrix();
                 if (CMouseCursor* cursor = rule.Services().pointer)
                     cursor->SetHold(true);
                 // In the top view with the ball being moved, SetState puts its question instead
                 // of changing the state, and the aim is entered only on an Ok.
                 rule.SetState(RS_AIM);
             }
         }},
        {PM_SET_SWING_READY,
         [](CGolfRule& rule, const ActorMessage& m) { rule.swing.SetReady(Unpack<PM_SET_SWING_READY>(m).ready); }},
        {PM_SET_DEBUG_FLAGS,
         [](CGolfRule& rule, const ActorMessage& m) { rule.swing.AddDebugFlags(Unpack<PM_SET_DEBUG_FLAGS>(m).flags); }},
        {PM_PUTT_FINISHED, [](CGolfRule& rule, const ActorMessage&) { rule.swing.FinishPutt(); }},
        {PM_SET_TUNING_A,
         [](CGolfRule& rule, const ActorMessage& m) { rule.swing.SetTuningA(Unpack<PM_SET_TUNING_A>(m).value); }},
        {PM_SET_TUNING_B,
         [](CGolfRule& rule, const ActorMessage& m) { rule.swing.SetTuningB(Unpack<PM_SET_TUNING_B>(m).value); }},
        {PM_SET_SHOT_BLOCK,
         [](CGolfRule& rule, const ActorMessage& m) { rule.swing.Block(Unpack<PM_SET_SHOT_BLOCK>(m).blocked); }},
        {PM_NET_SHOT_END,
         [](CGolfRule& rule, const ActorMessage&) {
             // A shot end that arrives while no flight is shown is ignored.
             if (rule.shotView.IsFlightShown())
                 rule.OnShotEnd();
         }},
        {PM_NET_SEND_SHOT_END, [](CGolfRule& rule, const ActorMessage&) { rule.SendShotEnd(); }},
        {PM_NET_CANCEL_SHOT,
         [](CGolfRule& rule, const ActorMessage&) {
             rule.NetWait("PM_NET_CANCEL_SHOT", 0, true);
             rule.CancelShot();
         }},
        {PM_NET_SHOT_RESULT,
         [](CGolfRule& rule, const ActorMessage&) {
             // The result belongs to the shot being struck; at any other time it changes nothing.
             if (rule.State() != RS_IMPACT)
                 return;
             rule.NetWait("PM_NET_SHOT_RESULT", 0, true);
             rule.TakeShotResultEntry();
             // The lie is read before TakeShotResult runs, so BeginFlight is told whether the ball
             // is off the green as it stands at this point.
             rule.shotView.BeginFlight(rule.World().ball.lie != kLieGreen);
             rule.TakeShotResult();
             Send<PM_PLAYER_START_SWING>(kPlayerActor);
         }},
        {PM_NET_SHOOTER_EVENT,
         [](CGolfRule& rule, const ActorMessage&) {
             RoundDocument& round = rule.Round();
             // The overview takes no part in a relayed swing: the step and the gauge stay
             // untouched, and a click that follows finds no begun swing to belong to.
             if (rule.State() == RS_HOLE_OVERVIEW)
                 return;
             const ShooterEvent& event = round.shooterEvent;
             if (event.kind == 1) {
                 // The shooter began his swing: his gauge runs here too, in whatever state this client is.
                 if (CWaveSoundTable* sounds = rule.Services().sounds)
                     sounds->Stop("타임"_ko);
                 round.swingStep = 1;
                 // This is a direct call and not SetState, so the state word and the elapsed time
                 // keep their values and the state table goes on stepping the state this client is
                 // in.
                 rule.EnterSwing();
             } else if (event.kind == 2 && round.swingStep == 1) {
                 // A click counts only after the event of kind 1 has set the swing step to 1. The
                 // relayed value is then written over both cursors, so the gauge shows where the
                 // shooter stopped it and not how far the local one had run.
                 rule.swing.TakePeerClick();
                 round.gauge.gaugeCursor = round.gauge.gaugeCursorRounded = event.value;
             }
         }},
        {PM_NET_SHOT_DATA,
         [](CGolfRule& rule, const ActorMessage& m) {
             // Outside the tournaments, with current slot 1 and Shooter() 2, shots from slots 1
             // and 2 pass and one from slot 0 is dropped. In a tournament the slot is not
             // compared, but a message without a shot is still dropped.
             const auto [shot, slot] = Unpack<PM_NET_SHOT_DATA>(m);
             RoundDocument& round = rule.Round();
             // The ball in flight is the turn holder's, or the one's whom the server has just given the turn: a shot
             // from anybody else has no ball to move.
             if (!shot ||
                 (!IsTournamentMode(rule.context.mode) && slot != round.currentSlot && slot != rule.turns.Shooter())) {
                 Log("A shot from slot %u, which does not hold the turn, is dropped", slot);
                 return;
             }
             // Only a wait that began under the refusal's name is touched here; one begun under
             // another name is left alone.
             if (rule.wait.Waiting() && rule.wait.StartName() == "PM_NET_SHOT_REFUSED")
                 rule.NetWait("PM_NET_SHOT_DATA", 0, true);
             // TakeShotData gets no argument, so the record has to stand in the round document
             // before the call.
             round.shotRecord = *shot;
             rule.TakeShotData();
         }},
        {PM_NET_SHOT_REFUSED, [](CGolfRule& rule, const ActorMessage&) { rule.WaitFor("PM_NET_SHOT_REFUSED"); }},
        {PM_RESET_TO_TEE,
         [](CGolfRule& rule, const ActorMessage&) {
             RoundDocument& round = rule.Round();
             rule.poseTime = 0;
             const HoleEntry* hole = round.CurrentHole();
             // The ball's position is its centre, so it is raised by one radius to rest on the
             // tee. Without a current hole the origin is used.
             const Vec3 tee = hole ? hole->teePosition + Vec3{0, CBallState::kRadius, 0} : Vec3{};
             rule.World().ball.position = tee;
             // ResetHole also empties the undo queue, so shots played before the return to the tee
             // can no longer be cancelled.
             rule.ResetHole(tee);
         }},
        {PM_NET_DROP_BALL,
         [](CGolfRule& rule, const ActorMessage& m) {
             if (const Vec3* point = Unpack<PM_NET_DROP_BALL>(m).position)
                 rule.DropBall(*point);
         }},
        {PM_DROP_BALL_OFFLINE,
         [](CGolfRule& rule, const ActorMessage& m) {
             if (const Vec3* point = Unpack<PM_DROP_BALL_OFFLINE>(m).position)
                 rule.DropBallOffline(*point);
         }},
        {PM_SAVE_SHOT,
         [](CGolfRule& rule, const ActorMessage& m) {
             // Without a scope there is nothing to save from, and the request is dropped.
             if (const std::optional<RuleSaves::Scope> scope = rule.SavesScope())
                 rule.saves.SaveRoundState(*scope, Unpack<PM_SAVE_SHOT>(m).name);
         }},
        {PM_LOAD_SHOT,
         [](CGolfRule& rule, const ActorMessage& m) { rule.LoadRoundState(Unpack<PM_LOAD_SHOT>(m).name); }},
        {PM_GET_SLOPE_FACTOR,
         [](CGolfRule& rule, const ActorMessage& m) {
             // The answer goes back through the sender's own pointer; a message without one gets
             // no answer.
             if (float* factor = Unpack<PM_GET_SLOPE_FACTOR>(m).factor)
                 *factor = PuttSlopeFactor(rule.Round());
         }},
        {PM_REPLAY_SHOT, [](CGolfRule& rule, const ActorMessage&) { rule.StartReplay(false); }},
    };
    return kRows;
}
