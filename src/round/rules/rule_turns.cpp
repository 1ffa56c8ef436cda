// Between two shots: who shoots first and next, the aim that a new turn starts with, the views and the gauge made new
// for a shot, the letters that announce the turn, the way back to the default camera that starts the next turn, the
// camera of a holed shot's replay and the fly-over of the hole at its set-up.
#include "app/app_state.h"
#include "app/options/options.h"
#include "app/options/runtime_options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/math/geometry.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/render/render_view.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "net/packet_writer.h"
#include "particles/fx_manager.h"
#include "round/data/ball_messages.h"
#include "round/data/caddie_messages.h"
#include "round/data/camera_messages.h"
#include "round/data/clock_messages.h"
#include "round/data/effect_messages.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/grid_messages.h"
#include "round/data/guide_line_messages.h"
#include "round/data/item_window_messages.h"
#include "round/data/letter_messages.h"
#include "round/data/npc_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/spin_messages.h"
#include "round/data/spot_messages.h"
#include "round/data/trajectory_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/scoring/lesson_scoring.h"
#include "round/scoring/turn_letters.h"
#include "round/scoring/turn_order.h"
#include "round/shot/camera_director.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_route.h"
#include "round/sim/round_world.h"
#include "round/sim/shot_setup.h"
#include "round/sim/sim_math.h"
#include "round/widgets/help_popup.h"
#include "task/messages/actor_messages.h"
#include "task/typed_messages.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <cmath>

namespace {

constexpr float kLetterSeconds = 2.0f;
constexpr uint32_t kPotColour = 0xFFFFDE44;
constexpr int kReplayEndSamples = 50;
constexpr uint32_t kLastLessonPhase = 5; ///< The screen's tour, which has no shot.
constexpr float kPutterCursor = 140.0f, kClubCursor = 105.0f, kFullGauge = 140.0f;

/// The shot's views end at the default view's angle.
void ResetFieldOfView()
{
    if (VRenderView* view = GetAppState().mainView)
        view->SetFieldOfView(Radians(55));
}

bool IsPutter(const CClubSet& clubs)
{
    return clubs.GetCurrentClubKind() == ClubKind::Putter;
}

// The time goes out as a pointer, and null means that no time is given, as for the letters "Wait"
// and "AI".
void ShowLetter(std::string_view key, bool timed = true)
{
    Send<LETTER_SHOW>(kLetterActor, key, timed ? &kLetterSeconds : nullptr, false);
}

/// How far the ball lies from the pin, by the club set's bands (the update itself answers the lie).
uint8_t DistanceCategory(CClubSet& clubs)
{
    // The stored category is only as fresh as its last update, so it is worked out again before it
    // is read.
    clubs.UpdateDistanceCategory();
    return clubs.distanceCategory;
}

// Lie 2 is the value this code takes for the green.
bool LieIsGreen(const CBallState& ball)
{
    return ball.lie == 2;
}

// Turns the vector about the upright axis and keeps its height and length: (1, 0, 0) turned by 90
// degrees becomes (0, 0, -1).
Vec3 RotatedY(const Vec3& v, float degrees)
{
    const float angle = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

/// The aiming actors take the aim, the golfer and the caddie take their places, and the power shot starts empty.
void TellAim(CGolfRule& rule, float yaw)
{
    rule.BroadcastAim(yaw);
    Send<PM_PLAYER_TURN_SETUP>(kPlayerActor);
    Send<CM_TURN_SETUP>(kCaddieActor);
    Send<PM_SPOT_RECOMPUTE>(kSpotActor);
    Send<SM_POWER_PROGRESS>(kRoundScreenActor, 0.0f);
}

} // namespace

// Online the slot is already settled, and only the side that starts a match is noted. Offline the
// scoring rules work the shooter out.
uint8_t CGolfRule::FirstShooter()
{
    RoundDocument& round = Round();
    if (IsOnline()) {
        if (context.mode == GameMode::Match)
            if (const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot))
                facts.firstSide = player->team;
        return round.currentSlot;
    }
    return FirstShooterOffline(round, context, facts);
}

// Does nothing online, so a shooter named from elsewhere is not overwritten by the offline rules.
void CGolfRule::ComputeNextShooter()
{
    RoundDocument* round = FindRound();
    if (round && !IsOnline())
        turns.NameShooter(NextShooterOffline(*round, context, facts));
}

// The club is read from the club set as it stands at the call. GiveNextTurn therefore calls this
// twice: for the old shooter before the aim changes the club, and for the new one after it.
void CGolfRule::NoteSideShooter(PlayerInfoRecord& side, uint8_t slot) const
{
    side.holeStartSlot = slot;
    side.lastClubKind = static_cast<uint8_t>(World().clubs.GetCurrentClubKind());
}

void CGolfRule::BroadcastAim(float yaw)
{
    // The actors get the address of this call's own parameter, which ends with the call. One that
    // needs the yaw later has to keep the value and not the pointer.
    for (std::string_view actor : {kCameraActor, kSpotActor, kRoundScreenActor, kGridActor, kCaddieActor})
        SendActorMessage(actor, {PM_SET_AIM, MessageArg(&yaw)});
}

void CGolfRule::LeanGreenToShot()
{
    // The green leans down toward where the shot is played from, for the automatic player's set-up, the slope grid
    // and the ball's roll alike; this is the shooter's ball as his round record keeps it, or the saved shot's start.
    World().collision.UpdateGreenPlane(Round().ballPosition);
}

// The ball and currentSlot must already be those of the coming shot. From them this chooses club,
// aim point and yaw, in one of three ways: from the saved shot, from the automatic player or from
// the club set.
void CGolfRule::SetupAim()
{
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    CClubSet& clubs = World().clubs;
    // Where the shot is played from: the aim's origin and the camera's pivot.
    round.ballPosition = ball.position;
    // This reads the round.ballPosition stored just above, so the two lines cannot change places.
    LeanGreenToShot();
    LoadSandLie();
    Send<SM_NEW_SHOT>(kRoundScreenActor);
    CGameInfo* game = FindGame();
    const UserInfoRecord* seat = game ? game->room.Slot(round.currentSlot) : nullptr;
    const bool computer = seat && seat->info.flags.HasFlags(UserFlags::kComputerPlay);
    if (PlayMode() == kPlaySavedShot) {
        round.aimYaw = saves.shotSnapshot.aimYaw;
        // The point is made up from the saved yaw, one unit ahead of the ball: yaw 0 gives (0, 0,
        // 1), and a quarter turn gives (-1, 0, 0).
        shot.aim.point = ball.position + Vec3{-std::sin(round.aimYaw), 0, std::cos(round.aimYaw)};
        clubs.SetPowerShot(saves.shotSnapshot.powerShotArmed == 1);
        clubs.SelectClubByName(saves.shotSnapshot.ClubName());
    } else {
        // For a computer player the set-up object gives the aim point, and the club rules of the
        // other branch are left out.
        if (computer) {
            if (CShotSetup* setup = m_shotSetup.get()) {
                setup->Prepare(round);
                shot.aim.point = setup->aimPoint;
            }
        } else {
            // In phases 2 and 3 the club follows the aim point as it stands; otherwise it follows
            // the current player.
            if (round.phase == 2 || round.phase == 3)
                clubs.AutoSelect(shot.aim.point);
            else
                clubs.AutoSelectForCurrentPlayer();
            // Only phases 5 and 6 take a new point from the hole's route. In the others the old
            // point stays and gives the yaw below.
            if ((round.phase == 5 || round.phase == 6) && round.holeRoute)
                shot.aim.point = round.holeRoute->GetAimPoint();
        }
        // The yaw is measured from the +z axis, so a point straight along z from the ball gives 0.
        round.aimYaw = VSignedAngle2D(shot.aim.point - ball.position, {0, 0, 1});
        clubs.SetPowerShot(false);
    }
    TellAim(*this, round.aimYaw);
    // The aim's frame stands behind the ball along the new aim, where the aim's camera starts.
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(false);
}

// Clears what the last shot left in the actors, the gauge and the ball. It runs before a new aim
// or the caddie's scene, with currentSlot and the club already chosen.
void CGolfRule::ResetViews()
{
    RoundDocument& round = Round();
    SwingGaugeValues& gauge = round.gauge;
    SendActorMessage(kSpinActor, {PM_RESET});
    Send<PM_GRID_SHOW>(kGridActor);
    Send<PM_BALL_SHOW>(kBallActor);
    Send<PM_BALL_RELIGHT>(kBallActor);
    Send<PM_BALL_SINK_HERE>(kBallActor);
    Send<SM_NEW_TURN>(kRoundScreenActor);
    Send<ITEM_RESET>(kItemWindowActor);
    Send<PM_BALL_SHOOTER>(kBallActor);
    Send<SCORE_HOLE_VALUES>(kScoreActor);
    Send<PM_GUIDE_HIDE>(kGuideLineActor);
    Send<NPC_HIDE_REACTORS>(kNpcActor);
    Send<CM_TURN_SETUP>(kCaddieActor);
    // The caddie changes to the one of the shooter's seat. Without a game or a seat the message is
    // not sent.
    if (CGameInfo* game = FindGame())
        if (const UserInfoRecord* seat = game->room.Slot(round.currentSlot))
            Send<CM_SWAP_COSTUME>(kCaddieActor, seat->caddie.caddieId, seat->caddie.costumeId);

    round.swingStep = 0;
    gauge.gaugePower = gauge.gaugeImpact = gauge.idealImpact = gauge.presetPower = kFullGauge;
    gauge.impactFlag = 0;
    gauge.swingWord = 0;
    // The resting cursor differs by club, 140 for a putter and 105 for the rest, while the gauge
    // values above start at 140 for both.
    gauge.gaugeCursor = IsPutter(World().clubs) ? kPutterCursor : kClubCursor;
    gauge.gaugeCursorRounded = gauge.gaugeCursor;
    // ComputeReplayFlags reads this mark and the impact flag cleared above, so it has to run
    // before the reset.
    World().ball.holed.Set(0);
    World().collision.StepMovingObjects(CCourseCollision::kStep, true); // the movers one step on
    World().clubs.UpdatePowerRange();
    PlayRoundMusic();
    // Takes back the mark that StartReplay set.
    round.replayingShot = 0;
}

// Collects what ChooseTurnLetter decides on. It is more than a read, because asking for the
// distance category also updates the club set.
TurnLetterFacts CGolfRule::GatherTurnLetterFacts()
{
    RoundDocument& round = Round();
    const CGameInfo* game = FindGame();
    const UserInfoRecord* seat = game ? game->room.Slot(round.currentSlot) : nullptr;
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    const HoleEntry* hole = round.CurrentHole();
    // Works for a player's record and a side's alike. A missing record or hole counts as 0
    // strokes, and the hole is tested before its number is used as an index.
    const auto strokesOn = [&](const auto* record) {
        return record && hole ? record->holeStrokes[round.holeNumber - 1].GetInt() : 0;
    };

    TurnLetterFacts facts{.mode = context.mode,
                          .ownTurn = IsOwnTurn(),
                          .onGreen = LieIsGreen(World().ball),
                          .hasCaddie = seat && seat->caddie.caddieId != 0,
                          .playOff = round.playOff != 0,
                          .distanceCategory = DistanceCategory(World().clubs),
                          .strokes = strokesOn(player),
                          .par = hole ? hole->par : 0,
                          .zelTurnKind = round.zelBattleTurnKind};
    const uint8_t position = context.PositionOf(round.holeNumber);
    // At position 16 of 18 this gives 2, and at the last hole 0.
    facts.holesLeft = static_cast<int>(context.holeCount) - position; // a hole outside the order counts as 19
    if (context.mode == GameMode::Match && player) {
        const PlayerInfoRecord* side = round.GetPlayerInfo(player->team);
        // The two sides are numbered 0 and 1, so 1 minus the team is the other side.
        const PlayerInfoRecord* other = round.GetPlayerInfo(1 - player->team);
        if (side && other) {
            facts.ownStrokes = strokesOn(side);
            facts.otherStrokes = strokesOn(other);
            facts.otherFinished = other->state == 1;
            // The lead is signed and seen from the shooter's side: 2 holes won against 3 gives -1.
            facts.lead = static_cast<int>(side->holesWon) - static_cast<int>(other->holesWon);
        }
    } else if (context.mode == GameMode::Ladder && player) {
        // A ladder round has two players, in slots 0 and 1. The same facts are filled from the
        // players' own records, with the lead taken from total scores instead of holes won.
        if (const PlayerRoundRecord* other = round.GetPlayer(round.currentSlot == 0 ? 1 : 0)) {
            facts.ownStrokes = facts.strokes;
            facts.otherStrokes = strokesOn(other);
            facts.otherFinished = other->state == 1;
            facts.lead = static_cast<int>(player->totalScore) - static_cast<int>(other->totalScore);
        }
    }
    return facts;
}

// Answers whether the turn opens with the caddie's scene. GiveNextTurn acts on it; the time-out,
// the preview and the drop go on to BeginAim whatever it says.
bool CGolfRule::ShowTurnLetters()
{
    RoundDocument& round = Round();
    const bool own = IsOwnTurn();
    const CGameInfo* game = FindGame();
    const UserInfoRecord* seat = game ? game->room.Slot(round.currentSlot) : nullptr;
    const TurnLetterFacts facts = GatherTurnLetterFacts();
    const TurnLetter turn = ChooseTurnLetter(facts);
    // A decided turn ends here even with an empty letter, which shows nothing. The pot's number
    // follows its letter and names the same key.
    if (turn.decided) {
        if (!turn.letter.empty())
            ShowLetter(turn.letter);
        if (turn.withPot) {
            const LetterNumber pot{.number = static_cast<int32_t>(round.zelPot.currentPot), .colour = kPotColour};
            Send<LETTER_NUMBER>(kLetterActor, turn.letter, &pot);
        }
        return turn.caddieScene;
    }
    if (PlayMode() == kPlayBack)
        return turn.caddieScene;
    // Whoever waits for another player's shot gets an untimed letter and no spin control, and his
    // open forms are left as they are.
    if (!own) {
        Send<PM_SPIN_DEACTIVATE>(kSpinActor);
        ShowLetter("Wait", false);
        return turn.caddieScene;
    }
    const bool computer = seat && seat->info.flags.HasFlags(UserFlags::kComputerPlay);
    const uint8_t category = facts.distanceCategory;
    // The computer player comes first, then the green or category 4, which share one letter. Of
    // the rest, categories 0 to 2 get the first approach letter, and category 3 gets the second.
    if (computer)
        ShowLetter("AI", false);
    else if (facts.onGreen || category == 4)
        ShowLetter("차례표시"_ko);
    else if (category < 3)
        ShowLetter("어프로치30"_ko);
    else
        ShowLetter("어프로치60"_ko);
    // The hole's scorecard and any open form give way to the turn.
    Send<SCORE_HOLE_CARD>(kScoreActor, 0);
    if (FrManager* manager = GetUIManager())
        manager->CloseAllForms(false);
    return turn.caddieScene;
}

// The point where one shot's leavings are cleared and the next turn starts. Once nothing holds the
// round, it goes back to the saved shot, repeats the shot or hands the turn on, in that order of
// tests.
void CGolfRule::DoToDefaultCamera(float seconds)
{
    RoundDocument& round = Round();
    if (CCameraDirector* director = Director())
        director->HandleKeys(seconds);
    ServerStep("DoToDefaultCamera");
    if (IsHeld() || notices.IsAsking(RuleNotices::Question::GoStop))
        return;
    shotView.BeginTurn();
    Send<EM_CLEAR>(kEffectActor);
    Send<EM_MARKER_FADE_IN>(kEffectActor);
    Send<LETTER_CLEAR>(kLetterActor, std::nullopt);
    Send<TM_SHOT_END>(kTrajectoryActor);
    if (CFxManager* effects = Services().effects)
        effects->Clear(false);
    ResetFieldOfView();

    CBallState& ball = World().ball;
    // The saved shot leaves before the item and the flight are reset below, so ReturnSavedShot
    // resets the replay index itself.
    if (PlayMode() == kPlaySavedShot) {
        ReturnSavedShot();
        return;
    }
    // currentSlot still names the player who has just shot, and so his item is cleared.
    // GiveNextTurn changes the slot later.
    if (PlayerRoundRecord* player = round.GetPlayer(round.currentSlot))
        player->armedItem = 0;
    if (round.phase < RoundDocument::kOrdinaryPhase)
        Send<SM_BONUS_RESTART>(kRoundScreenActor);
    // The flight is emptied by its count and index. The start position in sample 0 is not touched
    // here, because ReturnBallToShotStart still asks for it.
    ball.replayIndex = -1;
    ball.sampleCount = 0;
    ball.sideSpin = ball.backSpin = ball.curveForce = ball.liftSpin = 0;
    // Phases 0 to 4 and the special shot practice keep the same player at the same spot. Phase 5
    // and later hand the turn on.
    if (round.phase < kLastLessonPhase || context.playType == PlayType::SpecialShotPractice) {
        PlayShotAgain();
        return;
    }
    GiveNextTurn();
}

// Puts back what the snapshot holds and enters the aim. No stroke is added and no letter is shown.
void CGolfRule::ReturnSavedShot()
{
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    ball.replayIndex = -1;
    ball.position = saves.shotSnapshot.ballPosition;
    if (BallSample* first = ball.GetSample(0))
        first->position = ball.position;
    if (PlayerRoundRecord* player = round.GetPlayer(0))
        player->lieVariant = saves.shotSnapshot.lieVariant;
    // The ground is looked up from the restored position, and SetupAim then takes that position as
    // the shot's origin.
    ball.groundTriangle = World().collision.FindGround(ball.position);
    Send<PM_BALL_SINK_HERE>(kBallActor);
    SetupAim();
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(true);
    SetState(RS_AIM);
}

void CGolfRule::PlayShotAgain()
{
    const bool lesson = Round().phase < kLastLessonPhase;
    // A tutorial ball only moves the tutorial on and is not scored. Any other lesson shot is
    // scored here, while the ball still lies where it stopped; the next call puts it back.
    if (lesson && swing.IsTutorialBall())
        Send<TM_CONTINUE>(kTutorialActor);
    else if (lesson && ScoreLessonShot())
        return; // the tutorial asks whether to go on
    ReturnBallToShotStart();
    if (!lesson)
        Send<SM_CUP_READOUT>(kRoundScreenActor);
    if (CMouseCursor* cursor = Services().pointer)
        cursor->Reset(true);
    ResetViews();
    SetState(RS_AIM);
    Send<SM_LIE>(kRoundScreenActor);
}

// Ends one player's turn and starts another's. The slot, the stroke, the ball, the aim and the
// letters follow in this order, since each builds on the ones before.
void CGolfRule::GiveNextTurn()
{
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    SendActorMessage(kClockActor, {PM_RESET});
    const bool match = context.mode == GameMode::Match;
    // The old shooter is noted for his side while currentSlot and the club set are still his.
    if (const PlayerRoundRecord* shot = round.GetPlayer(round.currentSlot); match && shot)
        if (PlayerInfoRecord* side = round.GetPlayerInfo(shot->team))
            NoteSideShooter(*side, round.currentSlot);
    round.currentSlot = turns.Shooter();
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    // The stroke is counted when the turn begins, not when the ball is struck: after 2 strokes the
    // record says 3 during the aim. In a match the side's count goes up with it. Without a record
    // the ball stays where it is.
    if (player) {
        CValueHolder& strokes = player->holeStrokes[round.holeNumber - 1];
        strokes.Set(strokes.GetInt() + 1);
        ball.position = player->ballPosition;
        if (BallSample* first = ball.GetSample(0))
            first->position = player->ballPosition;
        ball.groundTriangle = World().collision.FindGround(ball.position);
        if (context.mode == GameMode::Match)
            if (PlayerInfoRecord* side = round.GetPlayerInfo(player->team)) {
                CValueHolder& sideStrokes = side->holeStrokes[round.holeNumber - 1];
                sideStrokes.Set(sideStrokes.GetInt() + 1);
            }
    }
    SetupAim();
    if (PlayerInfoRecord* side = match && player ? round.GetPlayerInfo(player->team) : nullptr)
        NoteSideShooter(*side, round.currentSlot); // with the club that the aim chose
    // With the caddie's scene only the views are reset, and TurnStartStep leads to the aim after
    // its wait. Without it, BeginAim does all of this at once.
    if (ShowTurnLetters()) {
        ResetViews();
        if (CGolfDoc* doc = m_golfDoc)
            doc->UpdateShotCamera(true);
        SetState(RS_TURN_START);
        const HoleEntry* hole = round.CurrentHole();
        // The number is the coming stroke against par: stroke 3 on a par 4 sends -1.
        if (IsTournamentMode(context.mode) && player && hole)
            Send<SCORE_HOLE_IN_CHANCE>(kScoreActor, player->holeStrokes[round.holeNumber - 1].GetInt() - hole->par);
    } else {
        BeginAim();
    }
    Send<SM_LIE>(kRoundScreenActor);
}

// True means that the lesson is over and the tutorial has been told, and PlayShotAgain then leaves
// the ball where it lies.
bool CGolfRule::ScoreLessonShot()
{
    RoundDocument& round = Round();
    const float reach = LessonReach(round.phase);
    // A phase without a reach has nothing to score, so no zel is added and the shot is simply
    // repeated.
    if (reach <= 0)
        return false;
    const LessonApproach approach =
        ScoreLessonApproach(sim::FlatDistance(World().ball.position, round.tutorialTarget), reach);
    // The zel from the scoring is added before the test below, so a shot that did not reach the
    // target is booked as well.
    if (PlayerRoundRecord* player = round.GetPlayer(round.currentSlot))
        player->roundZel.Set(player->roundZel.GetInt() + approach.zel);
    if (!approach.reached)
        return false;
    // Input stays locked and the cursor held from here on. Nothing in this method releases them.
    Send<PM_SET_INPUT_LOCK>(kGolfRuleActor, true);
    if (CMouseCursor* cursor = Services().pointer)
        cursor->SetHold(true);
    Send<TM_LESSON_OVER>(kTutorialActor);
    return true;
}

void CGolfRule::ReturnBallToShotStart()
{
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    if (player) {
        player->lieVariant = 0;
        // The player's record and the ball both go back to the flight's first sample, so that they
        // agree when the aim is set up.
        if (const BallSample* first = ball.GetSample(0))
            player->ballPosition = ball.position = first->position;
    }
    ball.groundTriangle = World().collision.FindGround(ball.position);
    const bool practice = context.playType == PlayType::SpecialShotPractice;
    // Outside the practice, phases below 2 and above 4 get a fresh club and aim. Phases 2 to 4 and
    // the practice go on to keep the shot's own aim.
    if (!practice && (round.phase < 2 || round.phase > 4)) {
        SetupAim();
        return;
    }
    // The same aim as the shot's, without the power shot.
    round.ballPosition = ball.position;
    LeanGreenToShot();
    LoadSandLie();
    Send<SM_NEW_SHOT>(kRoundScreenActor);
    // The yaw comes from the snapshot, and no club is selected on this path, so the player repeats
    // the shot with the club he had.
    round.aimYaw = saves.shotSnapshot.aimYaw;
    World().clubs.SetPowerShot(false);
    BroadcastAim(round.aimYaw);
    Send<PM_PLAYER_TURN_SETUP>(kPlayerActor);
    // TellAim is not used because this path sends less: the spot is not recomputed, and the caddie
    // is placed only in the practice and in phase 2.
    if (practice || round.phase == 2)
        Send<CM_TURN_SETUP>(kCaddieActor);
    Send<SM_POWER_PROGRESS>(kRoundScreenActor, 0.0f);
}

// Rewinds a holed shot to its last stretch and sets the camera near the pin, at a place that
// depends on the replay pass.
void CGolfRule::PlaceReplayCameraEnd()
{
    CBallState& ball = World().ball;
    // A flight shorter than the replayed second replays from its start.
    const int start = std::max(0, ball.sampleCount - kReplayEndSamples);
    ball.replayIndex = start;
    if (const BallSample* sample = ball.GetSample(start)) {
        ball.position = sample->position;
        ball.velocity = sample->velocity;
        ball.motion = sample->motion;
    }
    CCourseCollision& world = World().collision;
    // The course's clock goes back by as many ticks as samples are replayed, 50 for a long flight,
    // so that moving objects stay in step with the ball.
    world.SetAnimationTicks(world.AnimationTicks() - static_cast<uint32_t>(ball.sampleCount - start));
    world.animationTime = 0;
    const RoundDocument* round = FindRound();
    const HoleEntry* hole = round ? const_cast<RoundDocument*>(round)->CurrentHole() : nullptr;
    const BallSample* first = ball.GetSample(0);
    if (!hole || !first)
        return;
    const Vec3 pin = hole->pinPosition;
    Vec3 toPin = pin - first->position;
    toPin.y = 0;
    const float length = std::sqrt(toPin.x * toPin.x + toPin.z * toPin.z);
    // A shot that starts right at the pin has no direction. The zero vector avoids a division by
    // zero, and the first pass then looks straight down on the pin.
    const Vec3 u = length > 0 ? toPin * (1.0f / length) : Vec3{};
    if (shotView.Pass() == 1) {
        // The first pass looks back from beyond the pin, 16 units away, turned by 45 degrees and
        // raised by 9.6.
        const Vec3 eye = pin + RotatedY(u * 16.0f, 45.0f) + Vec3{0, 9.6f, 0};
        SceneCamera() = VAimMatrix(eye, pin);
    } else if (shotView.Pass() == 2) {
        const Vec3 eye = pin + RotatedY(u * 9.6f, -45.0f);
        SceneCamera() = VAimMatrix(eye, pin);
        // The second pass aims from the pin's own height and is raised only afterwards, so the
        // view stays level and does not tilt down. Any other pass leaves the camera alone.
        SceneCamera().translation.y += 1.0f;
    }
}

void CGolfRule::UpdateHoleFlyOver(float seconds)
{
    // When the path is asked for, the background fills it before the camera is read below, so the
    // same frame can use it.
    if (flyOver.Advance(seconds, flyOverPath.size()))
        Send<BG_GET_FLYOVER_PATH>(kGolfBgActor, &flyOverPath);
    if (const std::optional<Matrix43> camera = flyOver.Camera(flyOverPath))
        SceneCamera() = *camera;
}

// Collects how the shot went for the choice of replays. It needs the ball, gauge and power shot as
// the flight left them, and so belongs before the resets of the next turn.
void CGolfRule::ComputeReplayFlags()
{
    RoundDocument& round = Round();
    const CBallState& ball = World().ball;
    const BallSample* first = ball.GetSample(0);
    const HoleEntry* hole = round.CurrentHole();
    ReplayFacts shot;
    // Without a first sample or a hole the distance keeps its starting value.
    if (first && hole) {
        const float dx = hole->pinPosition.x - first->position.x, dz = hole->pinPosition.z - first->position.z;
        shot.holeDistance = std::sqrt(dx * dx + dz * dz);
    }
    shot.holed = ball.holed.GetInt() == 1;
    shot.putter = IsPutter(World().clubs);
    shot.inPenaltyArea = ball.lost != 0;
    shot.flightFlags = ball.activeFlags;
    shot.shotFlags = ball.shotFlags;
    shot.powerShotArmed = World().clubs.IsPowerShotArmed();
    shot.impactGrade = round.gauge.impactGrade;
    shot.fullPower = round.gauge.impactFlag != 0;
    shotView.SetReplays(ReplayFlagsOf(shot));
}

// The caddie dodges after every flight, and a long one also sends the struck message.
void CGolfRule::CaddieAfterFlight()
{
    constexpr float kRunDistance = 416.0f;
    Send<CM_DODGE>(kCaddieActor);
    const CBallState& ball = World().ball;
    const BallSample* first = ball.GetSample(0);
    const BallSample* last = ball.GetSample(ball.sampleCount);
    if (!first || !last)
        return;
    const float dx = last->position.x - first->position.x, dz = last->position.z - first->position.z;
    // Only the distance over the ground counts: 300 by 300 makes about 424 and passes, 300 by 280
    // makes about 410 and does not. A lost ball never passes.
    if (!ball.lost && std::sqrt(dx * dx + dz * dz) > kRunDistance)
        Send<CM_SHOT_STRUCK>(kCaddieActor, std::nullopt, nullptr);
    else if (CCameraDirector* director = Director())
        director->caddieRunning = false;
}

// Shows the flight again by putting the ball, the actors and the course's clock back to its start.
// Without a first sample nothing is changed.
void CGolfRule::StartReplay(bool fromAnotherView)
{
    RoundDocument& round = Round();
    CBallState& ball = World().ball;
    const BallSample* first = ball.GetSample(0);
    if (!first)
        return;
    // ImpactStep sees the motion as not yet begun and sends the golfer's swing again.
    swing.EndMotion();
    shotView.ShowFlight();
    ball.replayIndex = 0;
    ball.position = first->position;
    ball.velocity = first->velocity;
    ball.motion = first->motion;
    // Flags that changed during the flight go back to those the shot started with.
    ball.activeFlags = ball.shotFlags;
    Send<NPC_REPLAY_RESTORE>(kNpcActor);
    Send<SM_BONUS_RESTART>(kRoundScreenActor);
    Send<CM_TURN_SETUP>(kCaddieActor);
    CaddieAfterFlight();
    // In a ladder channel another client's shot is watched as theirs.
    const bool ladderChannel = Game().lobby.ChannelHas(LobbyChannelEntry::kLadder);
    if (ladderChannel && context.online && context.playType == PlayType::Online && !IsOwnTurn())
        Send<SM_OTHERS_AIM>(kRoundScreenActor);
    else
        Send<SM_OWN_AIM>(kRoundScreenActor);
    Send<SM_PANEL_HIDE>(kRoundScreenActor);
    Send<TM_SHOT_END>(kTrajectoryActor);
    Send<LETTER_CLEAR>(kLetterActor, std::nullopt);
    Send<EM_CLEAR>(kEffectActor);
    Send<EM_MARKER_FADE_IN>(kEffectActor);
    if (CFxManager* effects = Services().effects)
        effects->Clear(false);
    Send<PM_BALL_FLIGHT_EFFECTS>(kBallActor);
    ResetFieldOfView();
    if (const CGolfDoc* doc = m_golfDoc)
        SceneCamera() = doc->GetAimMatrix();
    StopCue("shot_dist_count");
    Send<LETTER_REPLAY>(kLetterActor);
    Send<PM_PLAYER_READY_MOTION>(kPlayerActor);
    // The flight is shown again from its start, without the enter actions of the impact.
    m_elapsed = 1.0f;
    // With m_elapsed at 1, ImpactStep's wait for the swing is already over, and its limit of 11
    // seconds is 10 seconds away.
    round.stateBits = RS_IMPACT;
    CCourseCollision& world = World().collision;
    // The course's moving objects go back to the tick at which the flight started, so the ball
    // meets them where it did before.
    world.SetAnimationTicks(static_cast<uint32_t>(shot.aim.flightStartTick));
    world.animationTime = 0;
    if (CCameraDirector* director = Director())
        director->NextView(fromAnotherView);
    // ResetViews takes this mark away when the next aim is prepared.
    round.replayingShot = 1;
    if (CHelpPopup* help = CHelpPopup::Of(FindRound()))
        help->Hide();
}

// The same player goes on from the given point: unlike GiveNextTurn, this changes no slot and no
// shooter.
void CGolfRule::DropBall(const Vec3& point)
{
    RoundDocument& round = Round();
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    // Without a record or with a hole number out of range the drop does nothing at all: no stroke
    // is charged and the ball does not move.
    if (!player || round.holeNumber < 1 || round.holeNumber > kCourseHoles)
        return;
    // The drop costs a penalty stroke, the side's too in a match.
    CValueHolder& strokes = player->holeStrokes[round.holeNumber - 1];
    strokes.Set(strokes.GetInt() + 1);
    if (context.mode == GameMode::Match)
        if (PlayerInfoRecord* side = round.GetPlayerInfo(player->team)) {
            CValueHolder& sideStrokes = side->holeStrokes[round.holeNumber - 1];
            sideStrokes.Set(sideStrokes.GetInt() + 1);
        }
    CBallState& ball = World().ball;
    // The record, the ball and the flight's first sample all take the new point, since later steps
    // read the shot's start from any of them.
    ball.position = player->ballPosition = point;
    if (BallSample* first = ball.GetSample(0))
        first->position = point;
    player->lieVariant = 0;
    ball.groundTriangle = World().collision.FindGround(point);
    round.unplayable = 0; // the declaration is settled by the drop

    LoadSandLie();
    Send<SM_NEW_SHOT>(kRoundScreenActor);
    CClubSet& clubs = World().clubs;
    // The club is chosen after the ground and the sand lie are known at the new point. Without a
    // route the old aim point stays, and the yaw below is taken from it.
    clubs.AutoSelectForCurrentPlayer();
    if (round.holeRoute)
        shot.aim.point = round.holeRoute->GetAimPoint();
    round.aimYaw = VSignedAngle2D(shot.aim.point - point, {0, 0, 1});
    clubs.SetPowerShot(false);
    TellAim(*this, round.aimYaw);
    SendActorMessage(kClockActor, {PM_RESET});
    // The answer about the caddie's scene is not used here: a drop goes straight to the aim.
    ShowTurnLetters();
    BeginAim();
}
