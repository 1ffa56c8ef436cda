// The round's states as a table: a row per state with its enter action and its frame step. `SetState` is re-entrant:
// an enter action may enter a further state, whose actions run completely before the outer ones go on.
#include "app/app_state.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "community/chat/chat_input.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "particles/fx_manager.h"
#include "round/course/course_data.h"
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
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/round_random.h"
#include "round/data/scene_camera.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/spin_messages.h"
#include "round/data/spot_messages.h"
#include "round/data/trajectory_messages.h"
#include "round/effects/hole_effects.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/rules/main_form.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "round/scoring/hole_results.h"
#include "round/scoring/round_decisions.h"
#include "round/scoring/standings.h"
#include "round/shot/camera_director.h"
#include "round/shot/render_toggle.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/round_world.h"
#include "round/sim/sim_math.h"
#include "round/sim/wind.h"
#include "task/messages/actor_messages.h"
#include "ui/form.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr float kFieldOfView = Radians(55), kTopViewFieldOfView = Radians(60);
constexpr uint8_t kAimingCamera = 0xFF, kViewCamera = 0x80;
constexpr float kSoundVolume = 0.5f;
constexpr const char* kAmbientGroup = "AmbientSound";

void SetFieldOfView(float angle)
{
    // Without a main view the request is dropped and not kept for later, here as in SetNearFar.
    if (VRenderView* view = GetAppState().mainView)
        view->SetFieldOfView(angle);
}

void SetNearFar(float nearDistance, float farDistance)
{
    if (VRenderView* view = GetAppState().mainView)
        view->SetNearFar(nearDistance, farDistance, true);
}

void PlayMusic(CWaveSoundTable* sounds, std::string_view file, bool once)
{
    if (sounds)
        sounds->PlayMusic(file, once, true);
}

uint32_t DrawRandom(RoundDocument& round)
{
    // The callers share the round's one random sequence. A draw that is added, dropped or moved
    // shifts what the later ones get, such as the thunder cue, the music pick and the overview's
    // pose time.
    return round.random.Next();
}

/// The chat line remembers the HUD's alpha to return to when it closes.
void SaveChatState(CChatInput* chat)
{
    if (chat)
        chat->SaveState();
}

void PlayMotion(std::string_view actor, std::string_view motion)
{
    SendActorMessage(actor, {PM_PLAY_MOTION, MessageArg(motion)});
}

/// The rain's loop, or the course's ambience, for the weather of the room; the thunder's warning only when a hole
/// opens.
void PlayWeatherSounds(const CGameInfo* game, RoundDocument& round, bool withThunder)
{
    // Without the game's record the weather is unknown, and whatever is sounding goes on.
    if (!game)
        return;
    const WeatherSounds sounds = PreviewWeatherSounds(static_cast<uint8_t>(game->round.weather), game->round.course);
    // The number is drawn only when the cue is really played, so a hole without thunder takes
    // nothing from the random sequence. A draw of 5 gives 1 + 5 % 2 = 2 and so the second of the
    // two cues.
    if (sounds.thunder && withThunder)
        PlayCue(FormatText("번개준비%d"_ko, 1 + DrawRandom(round) % 2));
    if (sounds.rain)
        PlayCue("비"_ko, kSoundLoop, kAmbientGroup);
    // The course record carries no ambient sound of its own (its fields end with the background animation), so the
    // ambience is the empty one: the group falls silent.
    if (sounds.ambient)
        StopCue(kAmbientGroup);
}

/// The hole's shadows take its sun, and its wind its zones and its cannon; then the course's effects take the wind.
/// Offline, and in the rounds that the server does not blow (practice, family play, the lessons), the hole draws a
/// wind of its own first.
void PrepareHoleWind(const CGameInfo* game, RoundDocument& round, const RoundContext& context)
{
    CCourseData* course = round.courseData.get();
    if (CShadowManager* shadows = CShadowManager::Of(&round); shadows && course)
        shadows->SetLightByName("sun", course->SunLight());
    const HoleLayout* layout = WorldOf(round).collision.Layout();
    if (layout) {
        const CourseData* record = game ? game->round.courseData : nullptr;
        const HoleEntry* hole = round.CurrentHole();
        CWind& wind = WorldOf(round).wind;
        // Missing data falls back to zero: without a course record the kind is 0, and without a
        // current hole the cannon gets the value 0.
        wind.LoadZones(*layout, record ? record->Kind() : 0, !context.ServerOrdersTurns());
        wind.LoadSorvelCannon(*layout, hole ? hole->holeValue : 0);
    }
    // This stands outside the layout's block, so the course's objects are updated even when no
    // layout gave the wind its zones.
    if (course)
        course->UpdateObjects();
}

} // namespace

// Hides the marks of the shot and clears the effects. The trajectory is told of the shot's end in
// either case; only with keptTraces is it told to clear as well, so a caller that wants the traces
// to stay passes false.
void ClearShotEffects(CFxManager* effects, bool keptTraces)
{
    Send<PM_BALL_HIDE>(kBallActor);
    Send<PM_SPOT_HIDE>(kSpotActor);
    Send<PM_GRID_HIDE>(kGridActor);
    Send<SM_OTHERS_AIM>(kRoundScreenActor);
    Send<SM_LIE>(kRoundScreenActor);
    Send<EM_CLEAR>(kEffectActor);
    Send<TM_SHOT_END>(kTrajectoryActor);
    if (keptTraces)
        Send<TM_CLEAR>(kTrajectoryActor);
    if (effects)
        effects->Clear(false);
}

// One row of the state table. Either action may be null: SetState and RunStateStep test for it, so
// a state can have nothing to do on entry or nothing to do per frame.
struct CGolfRule::StateRow {
    RoundState state;
    void (CGolfRule::*enter)();
    void (CGolfRule::*step)(float seconds);
};

// Looks the state up by its value, so the order of the rows does not matter. A state without a row
// gives null; SetState still stores such a state, but no action runs for it.
const CGolfRule::StateRow* CGolfRule::FindState(uint32_t state)
{
    // The size is written out and has to follow the number of rows. Too many rows do not compile,
    // but too few leave zeroed rows at the end that would match a state of value 0.
    static constexpr std::array<StateRow, 21> kStates{{
        {RS_HOLE_SETUP, &CGolfRule::EnterHoleSetup, &CGolfRule::HoleSetupStep},
        {RS_PLAYER_PREVIEW, &CGolfRule::EnterPlayerPreview, &CGolfRule::DoPlayerPreview},
        {RS_TURN_START, &CGolfRule::EnterTurnStart, &CGolfRule::TurnStartStep},
        {RS_AIM, &CGolfRule::EnterAim, &CGolfRule::AimStep},
        {RS_ADDRESS, &CGolfRule::EnterAddress, &CGolfRule::AddressStep},
        {RS_SWING, &CGolfRule::EnterSwing, &CGolfRule::SwingStep},
        {RS_IMPACT, &CGolfRule::EnterImpact, &CGolfRule::ImpactStep},
        {RS_BALL_FLIGHT, &CGolfRule::EnterBallFlight, &CGolfRule::BallFlightStep},
        {RS_LOOK_AROUND, &CGolfRule::EnterFreeView, &CGolfRule::LookAroundStep},
        {RS_TOP_VIEW, &CGolfRule::EnterTopView, &CGolfRule::TopViewStep},
        {RS_TO_DEFAULT_CAMERA, &CGolfRule::EnterToDefaultCamera, &CGolfRule::DoToDefaultCamera},
        {RS_HOLE_IN_POSE, &CGolfRule::EnterHoleInPose, &CGolfRule::DoHoleInPose},
        {RS_SCORE_BOARD, &CGolfRule::EnterScoreBoard, &CGolfRule::DoScoreBoard},
        {RS_TIME_OUT, &CGolfRule::EnterTimeOut, &CGolfRule::DoTimeOut},
        {RS_PRESET_VIEW, nullptr, &CGolfRule::PresetViewStep},
        {RS_SAVED_SHOT_SETUP, &CGolfRule::EnterSavedShotSetup, nullptr},
        {RS_GAME_OVER, &CGolfRule::EnterGameOver, &CGolfRule::DoGameOver},
        {RS_SPOT_VIEW, &CGolfRule::EnterFreeView, &CGolfRule::PresetViewStep},
        {RS_DESPAIR_POSE, &CGolfRule::EnterDespairPose, &CGolfRule::DoDespairPose},
        {RS_SHOT_RESTART, &CGolfRule::EnterShotRestart, nullptr},
        {RS_HOLE_OVERVIEW, &CGolfRule::EnterHoleOverview, &CGolfRule::HoleOverviewStep},
    }};
    for (const StateRow& row : kStates)
        if (row.state == state)
            return &row;
    return nullptr;
}

// The one way to change the state word in these methods. It may refuse the change, as it does
// while the ball is being moved, so a caller cannot take the new state for granted after the call.
void CGolfRule::SetState(uint32_t state)
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    if (round->stateBits == RS_TOP_VIEW && round->ballMoveMode) {
        // Only the time-out may break off the ball's moving without asking. For another state the
        // request is forgotten and the question put; an Ok then leads to the aim, whatever state
        // was asked for.
        if (state != RS_TIME_OUT) {
            AskToLeaveBallMoving();
            return;
        }
        round->ballMoveMode = round->unplayable = 0;
        notices.Close(RuleNotices::Question::LeaveBallMoving);
    }
    // However the swing ends (the shot, an abort, the shot clock), the effects come back on; a peer's swing runs
    // while the state word stays where it was.
    if (state != RS_SWING)
        if (CFxManager* effects = Services().effects)
            effects->SetEnabled(true);
    // The state and its clock are set before the enter action, and nothing is written after it.
    // EnterHoleSetup may enter RS_PLAYER_PREVIEW from inside this call; writing the state
    // afterwards would put RS_HOLE_SETUP back over it.
    round->stateBits = state;
    m_elapsed = 0;
    if (const StateRow* row = FindState(state); row && row->enter)
        (this->*row->enter)();
}

void CGolfRule::AskToLeaveBallMoving()
{
    notices.Ask(RuleNotices::Question::LeaveBallMoving, *this, GetLocalText("공 옮기기 모드를 취소합니다."_ko),
                [this](FrResult result) {
                    // The answer comes later, so the round is looked up again, as it may be gone
                    // by then. An answer other than Ok leaves the top view and the moving as they
                    // are.
                    if (result == FrResult::Ok)
                        if (RoundDocument* round = FindRound()) {
                            // The mode has to be cleared before SetState: the state is still
                            // RS_TOP_VIEW, and with the mode set the call would only ask the same
                            // question again.
                            round->ballMoveMode = round->unplayable = 0;
                            SetState(RS_AIM);
                        }
                    return true;
                });
}

void CGolfRule::ShowOwnModels(bool visible)
{
    RoundDocument& round = Round();
    // Hidden, nothing of them casts a shadow; shown, the shadows follow the projected-shadow option again.
    if (CShadowManager* shadows = CShadowManager::Of(FindRound())) {
        const COptions* options = Services().options;
        // Missing options count as projected shadows switched on. The shadows are set before the
        // scene is looked for, so they change even when there is no scene.
        shadows->SetMode(visible && (!options || options->IsProjectionShadow()));
    }
    CWorldScene* scene = round.worldScene.get();
    if (!scene)
        return;
    // Only the model of the current slot is switched, so a change of shooter between hiding and
    // showing would leave the earlier player's model hidden.
    scene->SetModelFlag(FormatText("PLAYER_%d", round.currentSlot), visible);
    scene->SetModelFlag("클럽"_ko, visible);
    scene->SetModelFlag("캐디"_ko, visible);
}

void CGolfRule::RunStateStep(float seconds)
{
    // The row is looked up once per call. When a step changes the state, the new state's enter
    // action runs inside that step, but its own step waits for the next call.
    if (const StateRow* row = FindState(State()); row && row->step)
        (this->*row->step)(seconds);
}

void CGolfRule::ResetWorldBounds()
{
    RoundDocument& round = Round();
    CCourseCollision& world = World().collision;
    // The facts are copied, changed and put back whole, so those not named here keep their values.
    // Without a current hole the cup and the tee spot of before stay.
    HoleFacts holeFacts = world.Facts();
    if (const HoleEntry* hole = round.CurrentHole()) {
        holeFacts.cup = hole->pinPosition;
        holeFacts.teeSpot = hole->teePosition;
    }
    holeFacts.beforeFirstShot = true;
    if (const CGameInfo* game = FindGame()) {
        holeFacts.weather = static_cast<uint8_t>(game->round.weather);
        if (const CourseData* course = game->round.courseData)
            world.slope = course->slopeFactor;
    }
    // The facts go in before StartHole, so the collision starts the hole with the new cup, tee and
    // weather.
    world.SetHoleFacts(holeFacts);
    world.StartHole();
}

void CGolfRule::ResetHole(const Vec3& position)
{
    ResetHolePlayers(Round(), context, facts, position);
    shotView.BeginTurn();
    // The kept shots describe the records as they were before this reset. Taking one back
    // afterwards would bring old positions and counts into the fresh hole.
    shot.undo.Clear();
    Send<PM_BALL_RELIGHT>(kBallActor);
}

void CGolfRule::FinishHoleOf(uint8_t slot)
{
    // The result is uploaded only when FinishHole returns true, so callers need not check for
    // themselves whether there is something to send.
    if (FinishHole(Round(), context, facts, slot))
        UploadPlayerResult();
}

void CGolfRule::EnterHoleSetup()
{
    RoundDocument& round = Round();
    // The collision world is made ready before the ball is put down and the players are reset on
    // the tee.
    ResetWorldBounds();
    Send<LETTER_CLEAR>(kLetterActor, std::nullopt);
    Send<SCORE_AWARD>(kScoreActor, 0);
    Send<CM_HIDE>(kCaddieActor);
    poseTime = 0;
    round.tournamentPreview = IsTournamentMode(context.mode);
    HoleEntry* hole = round.CurrentHole();
    const Vec3 tee = hole ? hole->teePosition + Vec3{0, CBallState::kRadius, 0} : Vec3{};
    World().ball.ResetShot(tee);
    ResetHole(tee);
    // Only the first hole of an online round outside a play-off has the fly-over; there the state
    // stays and HoleSetupStep carries on. In the other cases, such as the second hole or a round
    // offline, the preview is entered within this same call.
    if (IsOnline() && context.PositionOf(round.holeNumber) == 1 && !round.playOff) {
        Send<BG_GET_FLYOVER_PATH>(kGolfBgActor, &flyOverPath);
        return; // the fly-over plays; the step moves on
    }
    SetState(RS_PLAYER_PREVIEW);
}

void CGolfRule::EnterPlayerPreview()
{
    RoundDocument& round = Round();
    turns.BeginPreview();
    PlayWeatherSounds(FindGame(), Round(), true);
    // The list is built only once it is empty, so it carries over from hole to hole. It can still
    // be empty after building, and then nothing is drawn from the random sequence.
    if (music.Empty())
        BuildMusicList();
    if (!music.Empty())
        music.Pick(DrawRandom(Round()));
    Send<BG_INIT_CLOUDS>(kGolfBgActor);
    Send<EM_MARKER_SHOW>(kEffectActor);
    Send<EM_MARKER_FADE_IN>(kEffectActor);
    const HoleEntry* hole = round.CurrentHole();
    const Vec3 tee = hole ? hole->teePosition + Vec3{0, CBallState::kRadius, 0} : Vec3{};
    for (uint8_t slot = 0; slot < round.playerCount && slot < round.players.size(); ++slot) {
        PlayerRoundRecord& player = round.players[slot];
        // A player who has left keeps his last state and ball, and the hole does not count in his
        // statistics. In a play-off the hole is not counted for anybody.
        if (player.HasLeft())
            continue;
        if (RoundStatsRecord* stats = StatsOf(slot); stats && !round.playOff)
            ++stats->holesPlayed;
        player.state = 0;
        player.ballPosition = tee;
    }
    // The shooter is chosen before the aim, the check for the own turn and the stroke counts
    // below, which go by the current slot.
    round.currentSlot = FirstShooter();
    World().collision.SetAnimationTicks(0);
    SetupAim();
    // Only the shooter's own client spins the ball; an observer watches.
    if (const CGameInfo* game = FindGame();
        IsOnline() && context.playType == PlayType::Online && ((game && game->IsObserver()) || !IsOwnTurn()))
        Send<PM_SPIN_DEACTIVATE>(kSpinActor);
    Send<CM_SHOW>(kCaddieActor);
    Send<SM_TURN_BANNER>(kRoundScreenActor);
    Send<LOGO_END>(kLogoActor);
    const bool laterTournamentHole = IsTournamentMode(context.mode) && context.PositionOf(round.holeNumber) != 1;
    if (laterTournamentHole || (context.mode == GameMode::ZelBattle && round.playOff)) {
        // Already on the course: the entrance ends at once, club in hand.
        SendActorMessage(kPlayerActor, {PM_PLAY_MOTION, MessageArg(std::string_view("등장모션"_ko)), MessageArg(-3)});
        Send<PM_PLAYER_SET_CLUB_VISIBLE>(kPlayerActor, true);
    } else {
        PlayMotion(kPlayerActor, "등장모션"_ko);
    }
    ResetViews();
    if (CCameraDirector* director = Director())
        director->StartShotView(CCameraDirector::kOpeningMode);
    RecordHoleWind();
    // The stroke about to be played is the first.
    if (PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
        player && round.holeNumber >= 1 && round.holeNumber <= kCourseHoles)
        player->holeStrokes[round.holeNumber - 1].Set(1);
    // In match play the side keeps a stroke count of its own beside the player's, so the first
    // stroke is entered in both. Both sides start the hole afresh, but only the shooter's side
    // gets the stroke.
    if (context.mode == GameMode::Match) {
        for (PlayerInfoRecord& side : round.sides)
            side.state = 0;
        if (PlayerRoundRecord* player = round.GetPlayer(round.currentSlot))
            if (PlayerInfoRecord* side = round.GetPlayerInfo(player->team)) {
                side->holeStrokes[round.holeNumber - 1].Set(1);
                NoteSideShooter(*side, round.currentSlot);
            }
    }
    OpenZelBattlePot(round, context, ViewerSlot());
    PrepareHoleWind(FindGame(), Round(), context);
}

void CGolfRule::EnterTurnStart()
{
    SetFieldOfView(kFieldOfView);
    Send<SM_TOP_HOLE>(kRoundScreenActor, 1);
    PlayMotion(kCaddieActor, "찬스"_ko);
    if (context.mode != GameMode::Match)
        Send<CM_SAY>(kCaddieActor, uint8_t{34});
    // The camera turns to the caddie and back.
    Vec3 caddie = World().ball.position;
    // The vector starts at the ball, so the camera has a sensible target even if the caddie gives
    // no position.
    Send<CM_GET_POSITION>(kCaddieActor, &caddie);
    if (CCameraDirector* director = Director())
        director->FollowTarget(SceneCamera(), caddie);
}

void CGolfRule::EnterAim()
{
    RoundDocument& round = Round();
    if (round.phase == RoundDocument::kOrdinaryPhase)
        ShowHudForms(true, MainForm::kAimRowButtons + 1);
    // The HUD keeps no window switch beside its forms' own: nothing of the screen's would read one.
    swing.TakeAim(true);
    CBallState& ball = World().ball;
    CGolfDoc* doc = m_golfDoc;
    if (ball.lost) {
        // After a penalty the camera stands behind the dropped ball afresh.
        ball.lost = 0;
        ball.hazardKind = 0;
        if (doc)
            doc->UpdateShotCamera(true);
    } else {
        // With a ball that was not lost the camera returns to the frame of the aim. Without the
        // golf document the copy in the round serves.
        SceneCamera() = doc ? doc->GetAimMatrix() : round.aimFrame;
    }
    // Offline this holds on the computer's turns too; online only the shooter gets the spin
    // control and his own aim display.
    if (IsOwnTurn() || !IsOnline()) {
        Send<PM_SPIN_ACTIVATE>(kSpinActor);
        Send<SM_OWN_AIM>(kRoundScreenActor);
        round.cameraMode = kAimingCamera;
        SaveChatState(Services().chat);
    } else {
        Send<SM_OTHERS_AIM>(kRoundScreenActor);
    }
    // On the computer's turn the camera control is not enabled, but the aim view below is set up
    // all the same.
    if (!IsComputerPlayed(FindGame(), round.currentSlot))
        Send<PM_CAMERA_ENABLE>(kCameraActor);
    Send<PM_CAMERA_SETUP_AIM_VIEW>(kCameraActor);
    Send<SM_TOP_HOLE>(kRoundScreenActor, 1);
    Send<PM_SPOT_SHOW>(kSpotActor);
    // Coming from the top view, this takes the angle from 60 back to 55 degrees.
    SetFieldOfView(kFieldOfView);
}

void CGolfRule::EnterAddress()
{
    RoundDocument& round = Round();
    StopCue("타임"_ko);
    // The swing is played from the keyboard: the pointer rests, in the middle of the screen.
    if (CMouseCursor* cursor = Services().pointer) {
        cursor->SetHold(false);
        if (const VRenderView* view = GetAppState().mainView)
            cursor->MoveTo(view->Width() * 0.5f, view->Height() * 0.5f);
    }
    Send<SCORE_HOLE_CARD>(kScoreActor, 0);
    if (FrManager* manager = GetUIManager())
        manager->CloseAllForms(false);
    Send<PM_CAMERA_DISABLE>(kCameraActor);
    Send<LETTER_CLEAR>(kLetterActor, std::nullopt);
    // From the 0 that a shot restart leaves, this makes 1, the same step that the relayed event of
    // kind 1 sets on the other clients.
    ++round.swingStep;
    Send<PM_SPOT_GET_WANDER>(kSpotActor, &shot.aim.spotOffset);
    // The command is emptied first and then filled with the spin. The other way round, the spin
    // the player has just chosen would be lost.
    shot.command = {};
    Send<PM_SPIN_GET_SPIN>(kSpinActor, &shot.command.sideSpin, &shot.command.backSpin);
    shot.gauge.Address(round);
    // Only the shooter's own client reports the swing's start. The clients that get this event
    // answer kind 1 by running the swing's entry, so one sent by an onlooker would start a swing
    // nobody is playing.
    if (IsOnline() && IsOwnTurn()) {
        CPacketWriter packet(ToGame::SwingClick);
        WriteFields(packet, ShooterEvent{.kind = 1, .value = round.gauge.idealImpact});
        SendPacket(packet);
    }
}

// Entered in two ways: through SetState for the swing played here, and by a direct call for a
// relayed one. The second leaves the state word alone, which is why the effects are switched off
// only on the own turn.
void CGolfRule::EnterSwing()
{
    RoundDocument& round = Round();
    shot.gauge.Start(round);
    swing.TakeAim(false);
    // The effects are off while the own swing runs; every end of the swing switches them on again.
    if (IsOwnTurn())
        if (CFxManager* effects = Services().effects)
            effects->SetEnabled(false);
}

void CGolfRule::EnterImpact()
{
    SimulateImpact();
}

void CGolfRule::EnterBallFlight()
{
    StartFlightEffects();
}

// Serves both the look-around and the spot view, which differ only in their step.
void CGolfRule::EnterFreeView()
{
    Round().cameraMode = kViewCamera;
    SaveChatState(Services().chat);
}

void CGolfRule::ShowHudForms(bool visible, size_t count)
{
    if (!m_mainForm)
        return;
    const auto forms = m_mainForm->HudForms();
    // A count beyond the number of forms is cut to it, and empty places in the row are passed
    // over.
    for (size_t index = 0; index < count && index < forms.size(); ++index)
        if (forms[index])
            forms[index]->Show(visible);
    // A count of kAimRowButtons stops short of the one-line board and one more takes it in. So the
    // aim brings the board back with the forms, while the top view hides the forms and leaves the
    // board as it was.
    if (count > MainForm::kAimRowButtons)
        m_mainForm->ShowOneLineBoard(visible);
}

void CGolfRule::EnterTopView()
{
    RoundDocument& round = Round();
    ShowHudForms(false, MainForm::kAimRowButtons);
    round.cameraMode = kViewCamera;
    SaveChatState(Services().chat);
    SetFieldOfView(kTopViewFieldOfView);
    SetNearFar(3.2f, 3200.0f);
    // The round may have no function for this view; the camera then stays where it was.
    if (round.computeTopView)
        SceneCamera() = round.computeTopView(false);
    Send<PM_CAMERA_HALF_LEVEL>(kCameraActor);
    if (CWorldScene* scene = round.worldScene.get())
        scene->ApplyFog(); // the view above the hole draws no fog
}

void CGolfRule::EnterToDefaultCamera()
{
    RoundDocument& round = Round();
    // After the last hole nothing more is started from here: the pose time and the report mark
    // keep their values.
    if (facts.roundFinished)
        return;
    poseTime = 0;
    // When the shooter has left, the end of the hole is marked as reported without a report being
    // sent from here.
    if (const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot); player && player->HasLeft())
        shotView.MarkHoleEndReported();
}

void CGolfRule::EnterHoleInPose()
{
    shotView.EndFlight();
    Send<LETTER_CLEAR>(kLetterActor, std::nullopt);
    ClearShotEffects(Services().effects);
    switch (context.mode) {
    case GameMode::Match:
    case GameMode::Ladder:
        // These calls return false when there is no result to pose for, and the round moves on to
        // the default camera at once. The return matters, as SetState has by then run the next
        // state's entry, and the field of view below must not be set over it.
        if (!(context.mode == GameMode::Match ? ShowMatchHoleResult() : ShowLadderHoleResult())) {
            SetState(RS_TO_DEFAULT_CAMERA);
            return;
        }
        break;
    case GameMode::ZelBattle:
        if (!turns.HasZelBattleResult()) {
            SetState(RS_TO_DEFAULT_CAMERA);
            return;
        }
        ShowZelBattleHoleResult();
        break;
    default: ShowHoleResult(false); break;
    }
    SetFieldOfView(kFieldOfView);
}

void CGolfRule::EnterScoreBoard()
{
    RoundDocument& round = Round();
    // The standings are worked out before the score actor is told that its rows have changed, so
    // that it finds the new ones.
    UpdateStandings(round, context, facts);
    Send<SCORE_ROWS_CHANGED>(kScoreActor);
    if (CMouseCursor* cursor = Services().pointer)
        cursor->SetHold(true); // the scorecard's tabs take clicks
    swing.TakeAim(false);
    turns.ForgetZelBattleResult();
    PlayMusic(Services().sounds, "bgm_scoreboard.mp3", false);
    if (CWaveSoundTable* sounds = Services().sounds)
        sounds->StopAll();
    if (!facts.roundFinished)
        if (CGameInfo* game = FindGame())
            GrantLadderItems(round, context, game->room.slots);
    Send<SCORE_HOLE_CARD>(kScoreActor, 1);
    Send<PM_SPOT_HIDE>(kSpotActor);
    Send<PM_GRID_HIDE>(kGridActor);
    // Offline the flag is true only on the last hole: with nine holes to play, position 9 sets it
    // and positions 1 to 8 clear it.
    if (!IsOnline())
        SetReturnedFromRound(context.PositionOf(round.holeNumber) == context.holeCount);
}

void CGolfRule::EnterTimeOut()
{
    RoundDocument& round = Round();
    PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    if (player) {
        player->playTimeMs += round.shotTimeMs;
        player->armedItem = 0;
        // In match play the gauge belongs to the side, so the loss falls on the partners together;
        // otherwise, or without a side, it is the player's own. It is a reference, so that Set
        // changes the record itself and not a copy.
        CValueHolder& gauge = context.mode == GameMode::Match && round.GetPlayerInfo(player->team)
                                  ? round.GetPlayerInfo(player->team)->powerGauge
                                  : player->powerGauge;
        gauge.Set(PowerGaugeAfterTimeOut(gauge.GetFloat()));
        // Counted before the verdict is asked for below, so that this time-out is already among
        // those judged.
        ++player->timeOutsOnHole;
        if (RoundStatsRecord* stats = StatsOf(round.currentSlot))
            ++stats->timeOuts;
    }
    StopCue("타임"_ko);
    PlayCue("타임오버"_ko, kSoundOnce, "타임오버"_ko);
    World().clubs.SetPowerShot(false);
    Send<PM_SPOT_HIDE>(kSpotActor);
    Send<PM_GRID_HIDE>(kGridActor);
    Send<SM_POWER_PROGRESS>(kRoundScreenActor, 0.0f);
    SendActorMessage(kClockActor, {PM_RESET});
    Send<PM_GUIDE_SHOW>(kGuideLineActor, 1);
    if (IsOwnTurn()) {
        round.cameraMode = kAimingCamera;
        SaveChatState(Services().chat);
    }
    ComputeNextShooter();
    const TimeOutVerdict verdict = HasTooManyTimeOuts(round, context);
    if (verdict == TimeOutVerdict::TooManyAndLeaves && player)
        Send<PM_NET_PLAYER_LEFT>(kGolfRuleActor, player->connectionId);
    // Too many time-outs or too many strokes both give up the hole. FinishHoleOf is called only
    // for the stroke limit alone; with a time-out verdict that step is left out here.
    if (verdict != TimeOutVerdict::Within || IsOverStrokeLimit(round, context)) {
        GiveUpHole(round, context, round.currentSlot);
        if (verdict == TimeOutVerdict::Within)
            FinishHoleOf(round.currentSlot);
        SetState(context.mode == GameMode::Match ? RS_HOLE_IN_POSE : RS_DESPAIR_POSE);
        return;
    }
    if (!round.playOff) {
        // The message carries a pointer to the seconds, and being static they remain valid however
        // long it is held.
        static const float kLetterSeconds = 1.5f;
        Send<LETTER_SHOW>(kLetterActor, "타임아웃"_ko, &kLetterSeconds, false);
        Send<SM_AFTER_TIME_OUT>(kRoundScreenActor);
    }
    // The player goes on with the hole, so the camera returns to the frame of his aim.
    SceneCamera() = round.aimFrame;
    PlayMotion(kPlayerActor, "타임오버벙커OB실망포즈"_ko);
    PlayMotion(kCaddieActor, "벙커"_ko);
}

void CGolfRule::EnterSavedShotSetup()
{
    RoundDocument& round = Round();
    const ShotSnapshot& saved = saves.shotSnapshot;
    // The course records name no ambient sound, so none starts here.
    if (round.worldScene)
        round.worldScene->SetupWeather(saved.weather, false);
    CWind& wind = World().wind;
    wind.SetWind(CWind::kRandomByte, CWind::kRandomByte, true);
    // The saved wind is written last and replaces the random one set just before. In the other
    // order the replayed shot would meet a wind it was not saved with.
    wind.SetFromVector(saved.wind);
    if (round.courseData)
        round.courseData->UpdateObjects(wind);
    ResetWorldBounds();

    // The ball lies where the saved shot was played from.
    CCourseCollision& world = World().collision;
    const Vec3& from = saved.ballPosition;
    // The ground's height is looked up again at the saved place and the ball set one radius above
    // it, so it rests on the course as now loaded and not at the stored height.
    const Vec3 start = world.GetGroundHeight(from.x, from.y, from.z, true) + Vec3{0, CBallState::kRadius, 0};
    CBallState& ball = World().ball;
    ball.ResetShot(start);
    ball.groundTriangle = world.FindGround(start);
    ResetHole(start);
    // Written after ResetHole, so that the reset of the players cannot undo the saved lie.
    if (PlayerRoundRecord* first = round.GetPlayer(0))
        first->lieVariant = saved.lieVariant;
    world.SetAnimationTicks(0);
    SetupAim();

    Send<SM_POWER_PROGRESS>(kRoundScreenActor, saved.powerShotArmed == 1 ? 1.0f : 0.0f);
    Send<SM_BANNER_TO_CORNER>(kRoundScreenActor);
    Send<SM_CUP_READOUT>(kRoundScreenActor);
    Send<LOGO_END>(kLogoActor);
    Send<ITEM_INACTIVE>(kItemWindowActor);
    ResetViews();
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(false);
    // The setup is complete in one call and passes straight to the aim, which is why the table has
    // no step for this state.
    SetState(RS_AIM);
}

void CGolfRule::EnterGameOver()
{
    RoundDocument& round = Round();
    if (CRenderToggle* toggle = Toggle())
        toggle->Disable();
    UpdateStandings(round, context, facts);
    Send<SCORE_ROWS_CHANGED>(kScoreActor);
    Send<SCORE_AWARD>(kScoreActor, 1);
    Send<BG_LOAD_AWARD_HOLE>(kGolfBgActor);
    Send<SCORE_ROUND_CARD>(kScoreActor);
    Send<PM_PLAYER_AWARD_POSES>(kPlayerActor);
    PlayMusic(Services().sounds, "bgm_scoreboard.mp3", true);
    // The winner is worked out here only offline and with exactly two sides. When holes won and
    // stroke sums are both level, matchWinner keeps the value it had.
    if (context.mode == GameMode::Match && !IsOnline() && round.sides.size() == 2) {
        const PlayerInfoRecord &a = round.sides[0], &b = round.sides[1];
        if (a.holesWon != b.holesWon)
            round.matchWinner = a.holesWon > b.holesWon ? 0 : 1;
        else if (a.strokeSum != b.strokeSum)
            round.matchWinner = a.strokeSum > b.strokeSum ? 0 : 1;
    }
    // The ceremony's camera is the course's placement of that name; without one the identity at 55 degrees.
    const HoleLayout* layout = World().collision.Layout();
    if (const HolePlacement* placement = layout ? layout->FindPlacement("시상식카메라"_ko) : nullptr) {
        SceneCamera() = VAimMatrix(placement->eye, placement->target);
        // The placement gives its angle in degrees, while the view takes radians.
        SetFieldOfView(Radians(placement->fieldOfView));
    } else {
        SceneCamera() = Matrix43::Identity();
        SetFieldOfView(kFieldOfView);
    }
    CCameraDirector* director = Director();
    const std::string_view award = context.mode == GameMode::Match ? "시상식_커플"_ko : "시상식_개인"_ko;
    // A negative answer from the director is raised to 0, and without a director the time is 0 as
    // well.
    poseTime = director ? std::max(director->RankCamera(1, award, Vec3{}), 0.0f) : 0.0f;
    SendRoundStats();
}

void CGolfRule::SendRoundStats()
{
    // Once a round the server gets the own totals of the whole round; the tournaments and observers have none.
    CGameInfo* game = FindGame();
    const PlayerRoundRecord* player = Round().GetPlayer(context.ownSlot);
    if (!IsOnline() || IsTournamentMode(context.mode) || !game || game->IsObserver() || game->room.results.statsSent ||
        !player || context.ownSlot >= game->room.results.stats.size())
        return;
    // The mark is set before the packet is built, so entering this state again sends nothing more.
    // It is kept with the room's results and not in the rule.
    game->room.results.statsSent = true;
    RoundStatsRecord& record = game->room.results.stats[context.ownSlot];
    record.shotSeconds = player->playTimeMs / 1000;
    CPacketWriter packet(ToGame::RoundStats);
    record.Write(packet);
    SendPacket(packet);
}

void CGolfRule::EnterDespairPose()
{
    SetFieldOfView(kFieldOfView);
    if (context.mode != GameMode::Match && Round().phase >= 5 && Round().phase <= 6) {
        Send<SM_SHOT_EVALUATION>(kRoundScreenActor, 1);
        Send<SCORE_HOLE_SETTLED>(kScoreActor);
    }
    ClearShotEffects(Services().effects);
    // The result is shown while the current slot's turn is still being settled; the next shooter
    // is computed only after it.
    ShowHoleResult(false);
    ComputeNextShooter();
}

void CGolfRule::EnterShotRestart()
{
    RoundDocument& round = Round();
    // Here the list is built anew in any case, unlike at the preview, which keeps a list that
    // still has entries.
    BuildMusicList();
    if (!music.Empty())
        music.Pick(DrawRandom(Round()));
    if (CWaveSoundTable* sounds = Services().sounds)
        sounds->StopAll();
    PlayWeatherSounds(FindGame(), Round(), false);
    round.swingStep = 0;
    ResetWorldBounds();
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    // The ball goes back to where the player's record has it. Without a record the round's last
    // ball position is used for the reset below.
    if (player)
        round.ballPosition = player->ballPosition;
    World().ball.ResetShot(round.ballPosition);
    LeanGreenToShot();
    // Only the view's turn begins again. ResetHole is not called, so the shots kept for the cancel
    // are not cleared here.
    shotView.BeginTurn();
    swing.TakeAim(false);
    Send<PM_BALL_RELIGHT>(kBallActor);
    LoadSandLie();
    Send<SM_NEW_SHOT>(kRoundScreenActor);
    Send<CLOCK_START>(kClockActor);
    Send<BG_INIT_CLOUDS>(kGolfBgActor);
    // The aim point lies one unit from the ball in the direction of the yaw: a yaw of 0 adds (0,
    // 0, 1), a quarter turn adds (-1, 0, 0).
    shot.aim.point = World().ball.position + Vec3{-sim::Sin(round.aimYaw), 0, sim::Cos(round.aimYaw)};
    TurnAim(round.aimYaw);
    Send<PM_PLAYER_TURN_SETUP>(kPlayerActor);
    Send<CM_TURN_SETUP>(kCaddieActor);
    Send<PM_SPOT_RECOMPUTE>(kSpotActor);
    Send<SM_POWER_PROGRESS>(kRoundScreenActor, World().clubs.IsPowerShotArmed() ? 1.0f : 0.0f);
    Send<SM_BANNER_TO_CORNER>(kRoundScreenActor);
    Send<SM_CUP_READOUT>(kRoundScreenActor);
    Send<LOGO_END>(kLogoActor);
    Send<TM_SHOT_END>(kTrajectoryActor);
    Send<LETTER_CLEAR>(kLetterActor, std::nullopt);
    Send<EM_CLEAR>(kEffectActor);
    Send<EM_END_DARKENING>(kEffectActor);
    Send<EM_MARKER_FADE_IN>(kEffectActor);
    Send<SCORE_HOLE_CARD>(kScoreActor, 0);
    ResetViews();
    round.relayIds.clear();
    SetBallAlpha(FindRound(), 255); // whatever an effect of the last shot faded it to
    if (CFxManager* effects = Services().effects)
        effects->Clear(false);
    // EnterAim runs completely inside this call, so the wind below is prepared with the round
    // already in RS_AIM.
    SetState(RS_AIM);
    PrepareHoleWind(FindGame(), Round(), context);
}

void CGolfRule::EnterHoleOverview()
{
    RoundDocument& round = Round();
    round.swingStep = 0;
    // The pose time starts at a random whole number from 0 to 36, so that the overview does not
    // begin at the same point each time; a draw of 40 gives 3.
    poseTime = static_cast<float>(DrawRandom(Round()) % 37);
    // The orbit's centre is the midpoint of the tee and the pin. Without a current hole the
    // earlier centre stays.
    if (const HoleEntry* hole = round.CurrentHole())
        shotView.SetOrbitCentre((hole->teePosition + hole->pinPosition) * 0.5f);
    SetNearFar(32.0f, 3200.0f);
    ShowOwnModels(false);
    Send<SCORE_SECOND_BOARD>(kScoreActor, 1);
}
