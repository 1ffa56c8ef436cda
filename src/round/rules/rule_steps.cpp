// The frame steps that wait for a pose, a camera move or the server and then move the round on, and what the states
// share: whose turn it is, whether the server runs the round, and the packet that ends a step.
#include "app/input/input_map.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "round/data/caddie_messages.h"
#include "round/data/clock_messages.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/grid_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/score_messages.h"
#include "round/data/spot_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/effects/hole_effects.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/scoring/round_decisions.h"
#include "round/scoring/standings.h"
#include "round/shot/camera_director.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "task/messages/actor_messages.h"
#include "task/task_manager.h"
#include "ui/manager.h"
#include "ui/ui.h"

namespace {

// The steps below compare these lengths with m_elapsed, so they count in seconds of the state and
// not in frames.
constexpr float kTurnStartSeconds = 3.0f, kTimeOutSeconds = 3.0f, kScoreBoardSeconds = 3.0f;
constexpr float kSwingStartSeconds = 1.0f, kFlightAfterSeconds = 11.0f, kGameOverSeconds = 10.0f;

void CloseAllForms()
{
    if (FrManager* manager = GetUIManager())
        manager->CloseAllForms(false);
}

void ResetCursor(CMouseCursor* cursor)
{
    if (cursor)
        cursor->Reset(true);
}

} // namespace

// Online here means that the server orders the turns. It is a separate test from context.online,
// which the swing code reads on its own.
bool CGolfRule::IsOnline() const
{
    return context.ServerOrdersTurns();
}

// Every case without a rival for the turn answers true: an offline round, another play type, a
// missing round or game, and an observer. Callers that must keep an observer out therefore test
// IsObserver themselves, as SwingStep, AbortSwing and HitShot do.
bool CGolfRule::IsOwnTurn() const
{
    const RoundDocument* round = FindRound();
    if (!IsOnline() || context.playType != PlayType::Online || !round)
        return true;
    const CGameInfo* game = FindGame();
    if (!game || game->IsObserver())
        return true;
    // A slot past the end of the player list is nobody's turn, even when it equals ownSlot: with 4
    // players, slot 4 answers false.
    const uint8_t slot = round->currentSlot;
    return slot < round->players.size() && slot == context.ownSlot;
}

// An observer has no turn of his own to look from, so his view follows whoever shoots now. Without
// a round it falls back to ownSlot.
uint8_t CGolfRule::ViewerSlot() const
{
    const CGameInfo* game = FindGame();
    const RoundDocument* round = FindRound();
    if (game && game->IsObserver() && round)
        return round->currentSlot;
    return context.ownSlot;
}

void CGolfRule::RunDirector(float seconds)
{
    if (CCameraDirector* director = Director())
        director->Update(seconds, 0.0f);
}

// The pose, time-out and default camera steps call this and test IsHeld right after it, so a wait
// begun here stops them in the same frame. Offline it returns before the hole-end report is asked
// for, and while there is no report no packet goes out.
void CGolfRule::ServerStep(std::string_view waitName)
{
    if (!IsOnline() || !shotView.TakeHoleEndReport())
        return;
    WaitFor(waitName);
    SendPacket(CPacketWriter(ToGame::StepDone));
}

// The camera runs until poseTime, then the server gets its report, and only then is the way on
// chosen: the task's end, the score board or the next turn.
void CGolfRule::DoDespairPose(float seconds)
{
    RoundDocument& round = Round();
    if (m_elapsed < poseTime) {
        RunDirector(seconds);
        return;
    }
    ServerStep("DoDespairPose");
    if (IsHeld())
        return;
    // Offline every turn counts as the own one, so an offline round leaves for the score board
    // here and does not reach the hole-over test below.
    if (IsOwnTurn()) {
        if (!IsOnline()) {
            SetState(RS_SCORE_BOARD);
            return;
        }
        if (round.phase == 5) {
            ReturnToTask(1);
            return;
        }
        const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
        if (round.phase == RoundDocument::kOrdinaryPhase && context.playType == PlayType::Online && player) {
            // In a match the partner's counts are added to the player's: 2 time-outs of his own
            // and 1 of the partner make 3 and stop the step. Outside a match the partner stays
            // null and adds 0.
            const PlayerRoundRecord* partner =
                context.mode == GameMode::Match ? round.GetPlayer(player->partner) : nullptr;
            const int timeOuts = player->timeOutsOnHole + (partner ? partner->timeOutsOnHole : 0);
            const int giveUps = player->giveUps + (partner ? partner->giveUps : 0);
            // Returning without a new state keeps the pose, and the same test runs again in the
            // next frame.
            if (player->HasLeft() || timeOuts >= 3 || giveUps >= GiveUpLimit(context.holeCount))
                return;
        }
    }
    // Somebody still has to play this hole. The default camera's step hands the turn on, so no
    // shooter is chosen here.
    if (!IsHoleOver(round, context, facts)) {
        Send<SCORE_HOLE_CARD>(kScoreActor, 1);
        CloseAllForms();
        SetState(RS_TO_DEFAULT_CAMERA);
        return;
    }
    // An online round outside the tournament modes and phase 5 takes neither branch, so this step
    // leaves its state as it is.
    if (round.phase == 5)
        ReturnToTask(0);
    else if (!IsOnline() || IsTournamentMode(context.mode))
        SetState(RS_SCORE_BOARD);
}

// A time-out costs a stroke whether the turn stays or moves: turns.Shooter() tells who plays next,
// and the stroke goes to that player.
void CGolfRule::DoTimeOut(float)
{
    RoundDocument& round = Round();
    // This stands before the held test so that a wait it begins already counts there.
    if (m_elapsed >= kTimeOutSeconds)
        ServerStep("DoTimeOut");
    if (IsHeld() || notices.IsAsking(RuleNotices::Question::GoStop) || m_elapsed < kTimeOutSeconds)
        return;
    shotView.ForgetHoleEndReport();
    // Hole numbers start at 1 and the stroke array at 0, so a number outside 1 to kCourseHoles
    // charges nothing. In a match the side pays too: 3 strokes for the player and 5 for the side
    // become 4 and 6.
    auto addStroke = [&](uint8_t slot) {
        PlayerRoundRecord* player = round.GetPlayer(slot);
        if (!player || round.holeNumber < 1 || round.holeNumber > kCourseHoles)
            return;
        CValueHolder& strokes = player->holeStrokes[round.holeNumber - 1];
        strokes.Set(strokes.GetInt() + 1);
        if (context.mode == GameMode::Match)
            if (PlayerInfoRecord* side = round.GetPlayerInfo(player->team))
                side->holeStrokes[round.holeNumber - 1].Set(side->holeStrokes[round.holeNumber - 1].GetInt() + 1);
    };
    if (turns.Shooter() == round.currentSlot) {
        // The same player plays the same shot again, a stroke dearer.
        addStroke(round.currentSlot);
        // Neither SetupAim nor BeginAim runs on this path, so the club, the aim point and the yaw
        // are kept, and the actors the aim needs are called back one by one.
        Send<PM_SPOT_SHOW>(kSpotActor);
        Send<PM_GRID_SHOW>(kGridActor);
        Send<CLOCK_START>(kClockActor);
        Send<PM_PLAYER_READY_MOTION>(kPlayerActor);
        SendActorMessage(kCaddieActor, {PM_PLAY_MOTION, MessageArg(std::string_view("기본"_ko))});
        Send<CM_RESET_TALK>(kCaddieActor);
        SetState(RS_AIM);
        return;
    }
    // The slot changes before anything else, because the stroke, the ball's place, the aim and the
    // letters below all read currentSlot.
    round.currentSlot = turns.Shooter();
    addStroke(round.currentSlot);
    // The shooter plays from where his own ball lies.
    if (const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot)) {
        CBallState& ball = World().ball;
        // Sample 0 moves with the ball, since ReturnBallToShotStart and the replay take it as the
        // shot's start.
        ball.position = ball.GetSample(0)->position = player->ballPosition;
        World().collision.FindGround(ball.position);
    }
    // The order matters: the aim is taken from the ball placed above, the letters use the slot and
    // stroke just set, and BeginAim enters RS_AIM last.
    SetupAim();
    ShowTurnLetters();
    BeginAim();
}

void CGolfRule::DoGameOver(float seconds)
{
    if (m_elapsed < poseTime)
        RunDirector(seconds);
    if (m_elapsed < kGameOverSeconds || IsHeld())
        return;
    if (IsOnline()) {
        // The wait begins before the message, as the held test above is what keeps later frames
        // from sending it again.
        WaitFor("DoGameOver");
        Send<PM_NET_ROUND_ABORTED>(kGolfRuleActor, RoundAbort::Leave);
        return;
    }
    // Without the game link nothing changes, and the next frame tries again.
    if (!IsLinkUp(Link::Game))
        return;
    if (context.playType == PlayType::Practice) {
        swing.Lock(true);
        AskToContinuePractice();
    } else if (context.playType == PlayType::Family) {
        swing.Lock(true); // once: the family task takes over
        SetReturnedFromRound();
        ReturnToTask(0);
    }
}

void CGolfRule::DoScoreBoard(float)
{
    RoundDocument& round = Round();
    // Tournament modes wait for the podium's answer instead of the clock; the other modes wait
    // three seconds.
    if (IsTournamentMode(context.mode)) {
        uint8_t done = 1; // without a podium, its show is over
        Send<SCORE_PODIUM_DONE>(kScoreActor, &done);
        if (!done)
            return;
    } else if (m_elapsed < kScoreBoardSeconds) {
        return;
    }
    if (IsOnline()) {
        if (ReturnedFromRound() || facts.roundFinished) {
            if (IsTournamentMode(context.mode))
                ReturnToTask(0);
            else
                SetState(RS_GAME_OVER);
            return;
        }
        if (IsHeld())
            return;
        // The round moves to its next hole before the hole info is sent and the background is told
        // to load.
        AdvanceToNextHole(round, context);
        WaitFor("DoScoreBoard");
        SendHoleInfo();
        Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
        return;
    }
    if (ReturnedFromRound()) {
        SetState(RS_GAME_OVER);
        return;
    }
    AdvanceToNextHole(round, context);
    Send<BG_LOAD_NEXT_HOLE>(kGolfBgActor);
}

void CGolfRule::DoHoleInPose(float seconds)
{
    RoundDocument& round = Round();
    if (m_elapsed < poseTime) {
        RunDirector(seconds);
        return;
    }
    ServerStep("DoHoleInPose");
    if (IsHeld())
        return;
    // Phases up to 5 belong to the tutorial: input is locked and the tutorial actor decides what
    // follows, so no state is set here.
    if (round.phase <= 5) {
        Send<PM_SET_INPUT_LOCK>(kGolfRuleActor, true);
        Send<TM_CONTINUE>(kTutorialActor);
        return;
    }
    // This mode stays in the pose, frame after frame, until its result is there.
    if (context.mode == GameMode::ZelBattle) {
        if (turns.HasZelBattleResult())
            SetState(RS_SCORE_BOARD);
        return;
    }
    if (!IsHoleOver(round, context, facts)) {
        Send<SCORE_HOLE_CARD>(kScoreActor, 1);
        CloseAllForms();
        SetState(RS_TO_DEFAULT_CAMERA);
    } else if (!IsOnline() || IsTournamentMode(context.mode)) {
        SetState(RS_SCORE_BOARD);
    }
}

void CGolfRule::DoPlayerPreview(float seconds)
{
    RunDirector(seconds);
    // The director keeps no preview time of its own (its opening view turns on towards the aim without one), so the
    // preview's time has passed in its first frame: the opening is reported, and the aim begins once nothing holds it.
    if (IsOnline() && turns.TakePreviewReport()) {
        WaitFor("DoPlayerPreview");
        SendPacket(CPacketWriter(ToGame::PreviewDone));
    }
    // Tournament modes begin the aim even while the round is held or the question is open.
    if (!IsTournamentMode(context.mode) && (IsHeld() || notices.IsAsking(RuleNotices::Question::GoStop)))
        return;
    ShowTurnLetters();
    BeginAim();
    // Positions count from 1, so the last hole of 18 has position 18.
    if (FindRound() && context.PositionOf(Round().holeNumber) == context.holeCount)
        Send<SCORE_LAST_HOLE>(kScoreActor);
}

void CGolfRule::HoleSetupStep(float seconds)
{
    RoundDocument& round = Round();
    // Everybody else left the room while the course was shown: there is nobody to play with. Once is enough, while
    // the lobby is on its way.
    const CGameInfo* game = FindGame();
    const CTaskManager* tasks = CTaskManager::Find();
    if (game && game->room.players.size() == 1) {
        if (!(tasks && tasks->IsSwitchPending()))
            ReturnToTask(0);
        return;
    }
    // This holds in the state's first frame only: at 0.02 seconds a frame, 0.02 passes and 0.04
    // does not. The fly-over thus restarts once per set-up.
    if (m_elapsed <= seconds)
        flyOver.Restart();
    UpdateHoleFlyOver(seconds);
    const CInputMap* input = Services().input;
    // Only the hole played first shows its fly-over until the key is pressed. The others go on to
    // the preview in the same frame.
    if ((input && input->IsPressed("스페이스바"_ko)) || context.PositionOf(round.holeNumber) != 1)
        SetState(RS_PLAYER_PREVIEW);
}

// GiveNextTurn comes here when the letters ask for the caddie's scene. It has reset the views but
// skipped BeginAim, so the cursor, the clock and the cue are seen to here.
void CGolfRule::TurnStartStep(float seconds)
{
    if (m_elapsed < kTurnStartSeconds) {
        RunDirector(seconds);
        return;
    }
    ResetCursor(Services().pointer);
    Send<CLOCK_START>(kClockActor);
    PlayCue("play_my_turn");
    SetState(RS_AIM);
}

// The state has two halves, split by MotionBegun: first the camera runs until the swing starts at
// 1 second, then the step waits until 11 seconds before it sets the flight itself.
void CGolfRule::ImpactStep(float seconds)
{
    if (IsHeld())
        return;
    if (swing.MotionBegun()) {
        if (m_elapsed >= kFlightAfterSeconds)
            SetState(RS_BALL_FLIGHT);
        return;
    }
    if (!shotView.Replays(RuleShotView::kLaunchReplay))
        RunDirector(seconds);
    if (m_elapsed >= kSwingStartSeconds) {
        // Marking the motion first sends later frames into the branch above, so the golfer is told
        // to swing once.
        swing.BeginMotion();
        Send<PM_PLAYER_SWING>(kPlayerActor);
    }
}

void CGolfRule::PresetViewStep(float)
{
    const CInputMap* input = Services().input;
    if (input && input->IsPressed("스페이스바"_ko)) {
        if (CMouseCursor* cursor = Services().pointer)
            cursor->SetHold(true); // back where it stood before the view
        SetState(RS_AIM);
    } else if (TopViewRequested()) {
        SetState(RS_TOP_VIEW);
    }
}

// The slot, the club and the aim must be settled before this call: ResetViews looks up the
// shooter's caddie by the slot and sets the gauge cursor by the club.
void CGolfRule::BeginAim()
{
    ResetCursor(Services().pointer);
    Send<CLOCK_START>(kClockActor);
    ResetViews();
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(false);
    SetBallAlpha(FindRound(), 255); // whatever an effect of the last shot faded it to
    if (CWaveSoundTable* sounds = Services().sounds) {
        sounds->Stop("shot_dist_count");
        sounds->PlayAt("play_my_turn");
    }
    if (CCameraDirector* director = Director())
        director->ResetWindSound();
    SetState(RS_AIM);
}
