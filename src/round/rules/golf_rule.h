// The round's main actor, "GolfRule": it carries a round from its creation through every hole to its end. Its core
// holds the state word's timer and enters states; what each piece of the round's flow keeps between frames is one
// class below or in a header of its own, which names what that piece's steps do to it. The decisions themselves are
// the free functions of round/scoring, fed from `RuleFacts` and a `RoundContext`; the rule never keeps a copy of a
// rule.
#pragma once

#include "base/math/vec3.h"
#include "gamedata/loadout.h"
#include "round/data/round_states.h"
#include "round/rules/coin_burst.h"
#include "round/rules/rule_broadcast.h"
#include "round/rules/rule_fly_over.h"
#include "round/rules/rule_music.h"
#include "round/rules/rule_notices.h"
#include "round/rules/rule_saves.h"
#include "round/rules/rule_shot.h"
#include "round/rules/rule_wait.h"
#include "round/scoring/round_context.h"
#include "round/sim/round_world.h"
#include "task/task_main.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HoleEntry;
struct TurnLetterFacts;
struct ImpactFacts;
struct ImpactLaunch;
struct LaunchShow;
struct PlayerInfoRecord;
struct RoundStatsRecord;
struct ShotRest;
struct SwingFacts;
class CGameInfo;
class CGolfDoc;
class CInputMap;
class CQuitMenu;
class CCameraDirector;
class CRenderToggle;
class CShotSetup;
class VResourceManager;
class FrForm;
class MainForm;
enum class FrResult : int;

/// The block of the shot key and the club keys that the tutorial and the screen throw: it lifts by itself a while
/// after it was thrown, and at once when they lift it.
class ShotBlock {
public:
    static constexpr float kSeconds = 5.0f;

    /// Blocking starts the while anew.
    void Set(bool blocked)
    {
        m_blocked = blocked;
        if (blocked)
            m_seconds = 0;
    }
    /// Every frame of the round.
    void Step(float seconds)
    {
        if (m_blocked && (m_seconds += seconds) > kSeconds)
            m_blocked = false;
    }
    bool IsBlocked() const { return m_blocked; }

private:
    bool m_blocked = false;
    float m_seconds = 0;
};

/// The swing's input: what the address, the screen, the tutorial and the peers have allowed and told, of which the
/// gauge's facts are made, and where the golfer's swing motion has come.
class RuleSwing {
public:
    /// What the shot key does while the player aims.
    enum class ShotKey { Ignored, Unplayable, Address };

    /// The address motion allows the swing, or no longer does.
    void SetReady(bool ready) { m_ready = ready; }
    bool IsReady() const { return m_ready; }
    /// Ignored while the key is blocked; refused as unplayable before the address allows the swing.
    ShotKey PressShotKey() const
    {
        return m_block.IsBlocked() ? ShotKey::Ignored : m_ready ? ShotKey::Address : ShotKey::Unplayable;
    }

    /// A pose or a camera sequence holds the swing keys and the pending steps, or lets them go.
    void Lock(bool locked) { m_locked = locked; }
    bool IsLocked() const { return m_locked; }
    /// The tutorial and the screen block the shot and club keys, or lift the block; it also lifts by itself.
    void Block(bool blocked) { m_block.Set(blocked); }
    void Step(float seconds) { m_block.Step(seconds); }
    bool IsBlocked() const { return m_block.IsBlocked(); }

    /// Aiming input is taken from now on, or no longer.
    void TakeAim(bool taken) { m_aimTaken = taken; }
    bool TakesAim() const { return m_aimTaken; }

    /// The golfer's swing motion begins once in the impact's frames; a struck, replayed or repeated shot begins
    /// without one.
    void BeginMotion() { m_motionBegun = true; }
    void EndMotion() { m_motionBegun = false; }
    bool MotionBegun() const { return m_motionBegun; }

    /// The tutorial's ball stops the gauge at its two points while it is on.
    void SetTutorialBall(bool on, const std::array<float, 2>& stops)
    {
        m_tutorialBall = on;
        if (on)
            m_tutorialStops = stops;
    }
    bool IsTutorialBall() const { return m_tutorialBall; }

    /// The golfer's putt has holed the ball, for the outcome's motion; a new start of the round forgets it.
    void FinishPutt(bool finished = true) { m_puttFinished = finished; }
    bool IsPuttFinished() const { return m_puttFinished; }

    /// A peer's gauge value came: the next step of the gauge takes it as a click, once.
    void TakePeerClick() { m_peerClick = true; }
    void ForgetPeerClick() { m_peerClick = false; }
    bool HasPeerClick() const { return m_peerClick; }

    /// The staff's special-shot bits, which the next struck shot takes into its flags.
    void AddDebugFlags(uint32_t flags) { m_debugFlags |= flags; }
    void SetTuningA(float value) { m_tuningA = value; }
    void SetTuningB(float value) { m_tuningB = value; }
    float TuningA() const { return m_tuningA; }
    float TuningB() const { return m_tuningB; }

    /// What the gauge's step learns of the input: the peer's click, taken once, the tutorial's stops and the staff's
    /// bits.
    void GiveFacts(SwingFacts& facts);
    /// The shot was struck, and took the staff's bits.
    void Struck() { m_debugFlags = 0; }

private:
    bool m_ready = false;
    bool m_locked = false;
    ShotBlock m_block;
    bool m_aimTaken = false;
    bool m_motionBegun = false;
    bool m_tutorialBall = false;
    std::array<float, 2> m_tutorialStops{};
    bool m_puttFinished = false;
    bool m_peerClick = false;
    uint32_t m_debugFlags = 0;
    float m_tuningA = -1.0f, m_tuningB = 100.0f;
};

/// The shot's flight view and its replays: whether a flight is shown, what the player may do to it, and how far a
/// replay has come. The rule places the cameras and sends what a pass's end calls for.
class RuleShotView {
public:
    /// The replay's flags: the holing is replayed, the special shot's launch is, and the turn is handed over once the
    /// replay has ended.
    static constexpr uint32_t kHoleInReplay = 0x1, kLaunchReplay = 0x2, kHandOver = 0x4;
    /// A replayed launch or holing is shown this often in all.
    static constexpr int32_t kPasses = 3;

    /// A flight is shown from now on; off the green it may be fast-forwarded.
    void BeginFlight(bool fastForward)
    {
        ShowFlight();
        m_fastForwardAllowed = fastForward;
    }
    /// A flight is shown from now on, and its outcome is still to be handled.
    void ShowFlight() { m_shotViewActive = true; }
    bool IsFlightShown() const { return m_shotViewActive; }
    /// True, once, while a flight is shown: its outcome is handled from then on.
    bool TakeShownFlight() { return std::exchange(m_shotViewActive, false); }
    /// No flight is shown: neither a replay nor a fast-forward is offered.
    void EndFlight() { m_shotViewActive = m_replayAvailable = m_fastForwardAllowed = false; }

    /// The finished flight may be replayed, until the turn goes on.
    void OfferReplay() { m_replayAvailable = true; }
    void WithdrawReplay() { m_replayAvailable = false; }
    bool OffersReplay() const { return m_replayAvailable; }
    bool MayFastForward() const { return m_fastForwardAllowed; }
    /// The player fast-forwarded the flight, which is offered once.
    void EndFastForward() { m_fastForwardAllowed = false; }

    /// A new turn: also its hole end is still to be reported.
    void BeginTurn()
    {
        EndFlight();
        ForgetHoleEndReport();
    }
    /// True, once, when the hole's end is still to be reported: it counts as reported from then on.
    bool TakeHoleEndReport() { return !std::exchange(m_step52Sent, true); }
    void MarkHoleEndReported() { m_step52Sent = true; }
    /// The hole's end is to be reported again.
    void ForgetHoleEndReport() { m_step52Sent = false; }
    bool HoleEndReported() const { return m_step52Sent; }

    /// Of the `k...Replay` and `kHandOver` flags.
    uint32_t ReplayFlags() const { return m_replayFlags; }
    bool Replays(uint32_t flag) const { return (m_replayFlags & flag) != 0; }
    void SetReplays(uint32_t flags) { m_replayFlags = flags; }
    /// Only those of the replays that `flags` also asks for.
    void KeepReplays(uint32_t flags) { m_replayFlags &= flags; }
    /// The turn is no longer to be handed over after the replay.
    void EndHandOver() { m_replayFlags &= ~kHandOver; }

    /// How many passes of the replay have been shown: 0 before the first replay.
    int32_t Pass() const { return m_replayCount; }
    void ResetPasses() { m_replayCount = 0; }
    /// A pass of the special shot's launch has ended: true while another follows. After the last the launch's replay
    /// is over and the count begins anew.
    bool EndLaunchPass()
    {
        if (++m_replayCount < kPasses)
            return true;
        m_replayCount = 0;
        m_replayFlags &= ~kLaunchReplay;
        return false;
    }
    /// A pass of the holing has ended and the flight is shown again: the pass that follows is the first replay, or one
    /// of the passes, or none once all have been shown.
    enum class HoleInPass { FirstReplay, Replay, Done };
    HoleInPass EndHoleInPass()
    {
        ++m_replayCount;
        ShowFlight();
        return m_replayCount >= kPasses ? HoleInPass::Done
               : m_replayCount == 1     ? HoleInPass::FirstReplay
                                        : HoleInPass::Replay;
    }
    /// The holing's replay is over.
    void EndHoleInReplay() { m_replayFlags &= ~kHoleInReplay; }

    /// The HUD is shown over the flight; the player hides it and shows it again.
    bool IsHudShown() const { return m_hudVisible; }
    void ShowHud(bool shown) { m_hudVisible = shown; }

    /// The centre of the hole's overview.
    const Vec3& OrbitCentre() const { return m_orbitCentre; }
    void SetOrbitCentre(const Vec3& centre) { m_orbitCentre = centre; }

private:
    bool m_shotViewActive = false; ///< A flight is shown and its outcome not handled yet.
    bool m_step52Sent = false;     ///< The current player's hole end was reported.
    bool m_replayAvailable = false;
    bool m_fastForwardAllowed = false;
    uint32_t m_replayFlags = 0;
    int32_t m_replayCount = 0;
    bool m_hudVisible = true;
    Vec3 m_orbitCentre;
};

/// Whose turn it is and what the hole's flow has settled.
class RuleTurns {
public:
    /// Named by the last turn or time-out message, or offline by the order of play.
    void NameShooter(uint8_t slot) { m_shooter = slot; }
    uint8_t Shooter() const { return m_shooter; }

    /// In a Zel battle the server has settled the hole: the hole's pose shows its winner, once.
    void TakeZelBattleResult() { m_zelBattleResult = true; }
    bool HasZelBattleResult() const { return m_zelBattleResult; }
    void ForgetZelBattleResult() { m_zelBattleResult = false; }

    /// The players' preview of a hole begins: its opening is still to be reported.
    void BeginPreview() { m_previewReported = false; }
    /// True, once a preview, when the opening is still to be reported (packet 89): it counts as reported from then on.
    bool TakePreviewReport() { return !std::exchange(m_previewReported, true); }

    /// The tutorial course is damaged, or a hole did not load: the round ends at the next wait step.
    void MarkCourseDamaged(bool damaged = true) { m_courseDamaged = damaged; }
    bool IsCourseDamaged() const { return m_courseDamaged; }

private:
    uint8_t m_shooter = 0;
    bool m_zelBattleResult = false;
    bool m_previewReported = false;
    bool m_courseDamaged = false;
};

/// Ends every running effect of the last shot: ball, spot, grid, effects and trails; with `keptTraces` also the
/// putts' traces that the trajectory keeps. The effect manager's effects end too, without one nothing there.
void ClearShotEffects(CFxManager* effects, bool keptTraces = false);

/// The main view's near and far planes for a frame of the round.
struct ClipPlanes {
    float nearDistance = 0, farDistance = 0;
};

/// Near the ground or the ball the near plane comes close, 16 units short of the nearer of the two, between 0.1 and
/// 3.2; the far plane lies 160 beyond the hole's depth, at least 1600 away. Without a ball in view only the ground
/// counts.
ClipPlanes RoundClipPlanes(float heightAboveGround, std::optional<float> ballDistance, float holeDepth);

/// A hole file that the build knows by its CRC-32.
struct CourseFileSum {
    std::string_view name;
    uint32_t crc = 0;
};
/// The tutorial course's hole files as the game was built with them.
std::span<const CourseFileSum> TutorialCourseSums();
/// Whether one of the course's hole files 1 to 18 is listed (by its name in any case) with another sum than its own.
/// Files that are not listed, or not there, pass.
bool IsCourseDamaged(const VResourceManager& resources, std::string_view stem, std::span<const CourseFileSum> sums);

class CGolfRule : public CTaskMain, public HeldRound {
    DECLARE_CLASS(CGolfRule, CTaskMain);

public:
    CGolfRule();
    ~CGolfRule() override;

    /// The round that the rule plays: its task's document, which it takes when it is made ready; a rule made outside a
    /// golf task plays the round that it is given.
    void TakeRound(RoundDocument& round);

    /// Creation, and again at `PM_RESET`: the rule's fields, the start hole and the service objects, made anew.
    void OnInit() override;
    /// On the loader thread: the screen "MAIN", then `OnReset`.
    void OnLoad() override;
    /// The holes' headers from the course, and the players.
    void OnReset() override;
    /// Takes the golf task's quit menu, whose option button the main form shares.
    void OnStart(CTask& task) override;
    void OnRelease() override;
    /// The main view's clip planes, from the camera's height, the ball and the hole.
    void Render() override;
    /// The first step of play, once the golf task has started (`PM_ROUND_STARTED`).
    void StartRound();
    /// The golf task's quit menu while the rule runs in one.
    CQuitMenu* QuitMenu() const { return m_quitMenu; }
    /// A tutorial's round starts on the tee with the first player, and its lesson takes it from there.
    void StartTutorialRound();
    /// The tutorial's lessons place the ball under a course object, aimed at another or along the hole.
    void PlaceTutorialBall(std::string_view object, std::optional<std::string_view> target);
    /// Where the tutorial's hint points during the swing: the gauge's cursor less 7, the HUD's base line less 22.
    void AnswerViewRange(std::array<float, 2>& range) const;
    /// The tutorial's end through the rule object: after the caddie's lessons with nothing skipped the server hears
    /// of it first.
    void EndTutorial(uint32_t skippedLessons);
    /// Packet 50: the current hole's number, value, par, tee and pin, the server's only knowledge of the course.
    void SendHoleInfo();
    /// The round's camera director, while the rules run; null before and after.
    CCameraDirector* Director() const;
    /// The round's render toggle, while the rules run; null before and after.
    CRenderToggle* Toggle() const;

    /// Enters a state: stores it in the document, starts its timer and runs its enter actions, which may enter a
    /// further state before they return. A value without enter actions only sets the word. While the ball is being
    /// moved in the top view, every state but the time-out is refused and turned into a question.
    void SetState(uint32_t state);

    uint32_t State() const;
    /// Seconds in the current state.
    float Elapsed() const { return m_elapsed; }

    /// The frame: the round's keys, the chat keys, the server wait, then the current state's frame step.
    void Update(float seconds) override;
    /// Runs the current state's frame step alone.
    void RunStateStep(float seconds);

    void OnMessage(const ActorMessage& message) override;
    /// The slot of a connection id: the current player for -1 and offline, 255 for none.
    uint8_t SlotOf(uint32_t connectionId) const;
    /// The game's end from the server: once a round the standings' last word and the score board.
    void EndGame();
    /// The shooter's shot record has come: the shot is struck on this client too.
    void TakeShotData();
    /// The server's answer to the shot: the shot's result is known.
    void TakeShotResult();
    /// The shooter's relayed result entry takes back the replays it rules out and, in stroke play, gains the course's
    /// hole bonus when the server marks it for one.
    void TakeShotResultEntry();
    /// Every aiming actor and the aim frame turn to the yaw.
    void TurnAim(float yaw);
    /// The music of the state: the hole's result, the score board, the ceremony.
    void PlayStateMusic();
    /// The opponent left: the question whether to play the round out alone for the record.
    void AskToGoOnAlone();

    // The shot: the strike, its report and its end.
    /// The swing's impact click: the shot is sent and awaited online, struck at once otherwise.
    void HitShot();
    /// The swing is given up: the peers are told, the gauge reset, the aim back.
    void AbortSwing();
    /// Reports where the current player's ball came to rest.
    void SendShotEnd();
    /// The relayed report of the current slot moves its ball and settles how the shot ended.
    void ApplyShotEnd();
    /// The strokes and penalties of the shot, and the next state.
    void OnShotEnd();
    /// The answer of the shot-cancel question.
    bool OnShotCancelChoice(int answer);
    /// The server accepted the shot-cancel item: the newest shot of the hole is taken back.
    void CancelShot();

    /// A server wait: `end` closes the one of that name, otherwise one starts for the seconds. The name must be a
    /// constant text: only its view is kept.
    void NetWait(std::string_view name, float seconds, bool end);
    /// "Camera", "Spot", "Screen", "Grid" and "Caddie" take the aim.
    void BroadcastAim(float yaw);
    /// The server's place for a ball that could not be played: a penalty stroke, and the turn starts from there.
    void DropBall(const Vec3& point);
    /// Offline: the ball goes to the point, without a penalty stroke, when there is ground under it outside the
    /// penalty areas; otherwise nothing happens.
    void DropBallOffline(const Vec3& point);
    /// The replays that a finished shot calls for, into the shot view's replay flags.
    void ComputeReplayFlags();
    /// Flies the last shot again from its first sample, with the director's next view (another one when asked).
    void StartReplay(bool fromAnotherView);
    /// The caddie dodges, and runs after a ball that flew far and is not lost.
    void CaddieAfterFlight();
    /// The replay of a holed shot's last second, from one of two places by the pin; a shorter flight from its start.
    void PlaceReplayCameraEnd();
    /// A special shot's launch struck again from its first sample, for the shot view's pass (1 or 2),
    /// each from its own side of the aim.
    void PlaceReplayCameraStart();
    /// The whole shot once more after its outcome, which the hand-over bit of the replay flags asked for.
    void StartHoleInReplay();
    /// The camera flies along the hole's path at its set-up, a piece every five seconds.
    void UpdateHoleFlyOver(float seconds);
    /// Starts the wait of the waits' table by its name, for its time, unless the tournament modes go without it.
    void WaitFor(std::string_view name);
    /// Sends the own player's round totals after a finished hole, when this client's hole it was.
    void UploadPlayerResult();
    /// What the saves read and change; none without a game state or a round.
    std::optional<RuleSaves::Scope> SavesScope();
    /// At each hole's set-up a recording keeps the hole's wind, and its playback blows that wind again.
    void RecordHoleWind();
    /// The round as "<name>.sav" had it, aimed anew; false, and no change, when the file cannot be taken.
    bool LoadRoundState(std::string_view name);

    /// The answer whether to play on after the opponent left: yes or no goes to the server, which is then awaited.
    bool GoStopDlgResult(FrResult result);
    /// A holed ball's prizes: the score's, then those carried to the hole's end. `overPar` is the strokes less par.
    void AwardHolePrizes(int overPar);
    /// Online an answered pause notice tells the server to go on; offline the round goes on at once.
    bool OnPauseNoticeClosed(FrResult answer);
    /// The practice's end asks whether to play it again.
    void AskToContinuePractice();
    /// Yes starts the practice over on the first hole of the order; anything else leaves for the lobby.
    bool OnContinuePracticeAnswer(FrResult answer);
    /// The course's music: its own pair, or the default four.
    void BuildMusicList();
    /// The putting music while the ball lies on the green, else the hole's entry of the list.
    void PlayRoundMusic();
    /// Whether the slot's character wears its signature part.
    bool FindCharacterPart(uint8_t slot) const;
    /// The tutorial course's hole files are the ones the game was built with; other courses are not checked.
    bool CheckTutorialCourse() const;

    /// The OK of the notice of a lost server: the round's Zel is kept for the lobby to claim, and the room list opens.
    bool OnConnectionLostNoticeClosed();

    float poseTime = 0; ///< The length of the current pose or wait, compared with `Elapsed()`.
    RuleFacts facts;
    RuleSwing swing;
    RuleShotView shotView;
    RuleTurns turns;
    RuleBroadcast broadcast;
    CoinBurst coinBurst;
    RuleMusic music;
    RuleNotices notices;
    RuleWait wait;
    RuleSaves saves;
    RuleShot shot;
    RuleFlyOver flyOver;
    std::vector<Vec3> flyOverPath; ///< Filled by the course background at the hole set-up, and again after its end.
    RoundContext context;          ///< The round's rules, as the game state had them when the round was set up.
    ItemSlots itemSlots{};         ///< The own player's item slots, as the item window last had them copied.

    /// The game state's mark that the round has handed back to the lobby (or is over for this client), whose result
    /// windows the lobby still shows.
    bool ReturnedFromRound() const;
    void SetReturnedFromRound(bool returned = true) const;

private:
    struct StateRow;
    static const StateRow* FindState(uint32_t state);
    /// What the rule does with a message of one code.
    struct MessageRow {
        int code;
        void (*handle)(CGolfRule& rule, const ActorMessage& message);
    };
    /// The server's round flow and the requests of the rule's state; the shot's messages; the screen's and the
    /// tutorial's. No code has rows in two of them.
    static std::span<const MessageRow> FlowMessages();
    static std::span<const MessageRow> ShotMessages();
    static std::span<const MessageRow> ScreenMessages();
    /// A message row that hands the message on to a step of the main form, once it is made.
    template <void (MainForm::*Step)()>
    static void ToMainForm(CGolfRule& rule, const ActorMessage& message);
    /// Each room slot's Zel, from the game state; `StoreRoomZel` writes what the Zel battle settled back.
    std::array<uint32_t, 4> RoomZel() const;
    void StoreRoomZel(const std::array<uint32_t, 4>& zel) const;
    /// The current player's, the club's and the caddie's models in the world scene, and the projected shadows with
    /// them: off while they are hidden, as the option has them while they are shown.
    void ShowOwnModels(bool visible);
    /// The question that the ball-moving mode asks when another state is wanted.
    void AskToLeaveBallMoving();
    /// A notice whose OK leaves the round for the lobby.
    void NoticeAndLeave(std::string_view text);

    // Enter actions.
    void EnterHoleSetup();
    void EnterPlayerPreview();
    void EnterTurnStart();
    void EnterAim();
    void EnterAddress();
    void EnterSwing();
    void EnterImpact();
    void EnterBallFlight();
    void EnterFreeView();
    void EnterTopView();
    void EnterToDefaultCamera();
    void EnterHoleInPose();
    void EnterScoreBoard();
    void EnterTimeOut();
    void EnterSavedShotSetup();
    void EnterGameOver();
    void SendRoundStats();
    void EnterDespairPose();
    void EnterShotRestart();
    void EnterHoleOverview();

    // Frame steps.
    void HoleSetupStep(float seconds);
    void DoPlayerPreview(float seconds);
    void TurnStartStep(float seconds);
    void AimStep(float seconds);
    void AddressStep(float seconds);
    void SwingStep(float seconds);
    void ImpactStep(float seconds);
    void BallFlightStep(float seconds);
    void LookAroundStep(float seconds);
    void TopViewStep(float seconds);
    void DoToDefaultCamera(float seconds);
    /// A saved shot is played again and again from where it was saved.
    void ReturnSavedShot();
    /// The lessons and the special shots' practice play the shot again from where it started.
    void PlayShotAgain();
    /// The round's next turn: the shooter's ball and stroke, his aim, and the letters that announce him.
    void GiveNextTurn();
    void DoHoleInPose(float seconds);
    void DoScoreBoard(float seconds);
    void DoTimeOut(float seconds);
    void PresetViewStep(float seconds);
    void DoGameOver(float seconds);
    void DoDespairPose(float seconds);
    void HoleOverviewStep(float seconds);
    void BeginAim();
    /// The packet that tells the server a step is over, once a state, behind a wait of the step's name.
    void ServerStep(std::string_view waitName);
    void RunDirector(float seconds);
    /// Counts the running wait down; one that runs out is reported and ends the round with a notice. False once the
    /// round has been left, when nothing else of the frame may run.
    bool CountServerWait(float seconds);
    /// Whether a message of the round's flow may still move it: after the round's end it is logged and dropped.
    bool TakesBeforeTheEnd(std::string_view what) const;
    /// The same, and only in its phase of the hole: otherwise it is logged and dropped.
    bool TakesInHolePhase(HolePhase phase, std::string_view what) const;

    // The hole's results.
    void ShowHoleResult(bool quick);
    bool ShowLadderHoleResult();
    bool ShowMatchHoleResult();
    bool ShowZelBattleHoleResult();
    void PoseCamera(std::string_view name);
    uint8_t ViewerSlot() const;
    bool IsOwnTurn() const;
    bool IsOnline() const;

    // What the turns' and the shot's pieces do for the states.
    /// Shows the letters of a new turn; true when the turn starts with the caddie's scene.
    bool ShowTurnLetters();
    /// What the turn's letters are chosen from: the mode, whose turn, the lie, the club's reach, the strokes and the
    /// holes left, and in a match or the ladder the other side's strokes and the lead.
    TurnLetterFacts GatherTurnLetterFacts();

    void ComputeNextShooter();
    /// In match play a side notes who of it shot, or is about to, and with which kind of club.
    void NoteSideShooter(PlayerInfoRecord& side, uint8_t slot) const;
    /// Tilts the collision world's green plane by the ball position of the shot about to be played.
    void LeanGreenToShot();
    void SetupAim();
    /// A lesson's approach earns its Zel; true when it came near enough to end the lesson.
    bool ScoreLessonShot();
    /// The ball goes back to where the shot started, aimed as the shot was in the shooting lessons and the practice.
    void ReturnBallToShotStart();
    void ResetViews();
    /// Every ball of the hole at `position` (its start, a play-off, a saved shot or a return to the tee): the players'
    /// values of the hole, the shot view's flags and the hole's undo queue start afresh, and the ball is shaded anew.
    void ResetHole(const Vec3& position);
    /// The slot's player, and in a match his side and partner, finishes the hole; the own totals are then uploaded.
    void FinishHoleOf(uint8_t slot);
    /// The collision world takes the current hole's cup, tee and slope and starts its per-hole state afresh.
    void ResetWorldBounds();
    uint8_t FirstShooter();
    void ReturnToTask(int how);
    void ApplyHudVisibility();
    /// The first `count` of the main form's HUD buttons (`MainForm::HudForms`) are shown or hidden.
    void ShowHudForms(bool visible, size_t count);
    bool MayUseShotKeys() const;
    /// The options' play mode: a normal round, a saved shot, a recording or its playback.
    int PlayMode() const;
    /// A pose or a camera sequence holds the round's input and its pending steps, or the rule waits for the server.
    bool IsHeld() const { return swing.IsLocked() || wait.Waiting(); }
    /// The HUD's visibility keys, the emoticons' key and the chat line's keys.
    void HandleScreenKeys(const CInputMap* input);
    /// The round's chat view is shown or hidden, and the chat line says which.
    void ToggleChatVisible();
    void HandleFastForwardKey(const CInputMap* input);
    void HandleReplayKey(const CInputMap* input);
    /// The broadcast account's keys: the staff's entry in a stroke room, and whom to watch in the big fields.
    void HandleWatchKeys(const CInputMap* input);
    /// The impact: the shot is struck from its command and the gauge, flown through, and kept on the player's record.
    void SimulateImpact();
    /// The launch's facts: the gauge's values, the command, the shooter's power and items, and his seat's character
    /// and ball.
    ImpactFacts GatherImpactFacts(const PlayerRoundRecord* player, bool powerShot) const;
    /// The movers' clock of the strike, and the snapshot that the saves and the recording keep of the own shot; a
    /// saved or recorded shot takes its own spin and special shot back from its snapshot.
    void TakeShotSnapshot(ImpactFacts& facts, float impactTime);
    /// Where the ball came to rest, how it lies, the undo of the shot and the power gauge, on the player's record.
    void TakeShotOnRecord(PlayerRoundRecord& player, const ImpactFacts& facts, const ImpactLaunch& launch,
                          const ShotRest& rest);
    void MovePowerGauge(PlayerRoundRecord& player, bool powerShot);
    /// The collision world's sand lie becomes the current player's, before the lie powers of his shot are asked.
    void LoadSandLie();
    /// The flight view's first frame: the screen's readouts, the flying sound and what the launch shows.
    void StartFlightEffects();
    void ShowLaunch(const LaunchShow& show);

    // The shot's own steps.
    /// While the ball is inside a camera zone of the hole, the director watches it from the zone's camera.
    void FollowCameraZones(CCameraDirector& director, const Vec3& ball);
    /// The flight's samples play back in real time, fifty a second.
    void FlightPlaybackStep(float seconds);
    /// The contacts, sounds and gallery calls that the simulation marked on the samples that the frame crossed; one
    /// event a frame.
    void FireSampleEvents(int first, int last);
    /// After `n` samples more: the gallery sees the ball roll off the green, a spin check sounds and shows, the rest
    /// is reached, and a special shot's launch is struck again.
    void FollowPlayback(int n);
    /// The ball between its samples, the rolling ball's trail of one course, and the director's view.
    void PlaceBallBetweenSamples(float seconds);
    /// The frames after the flight view: the outcome is announced, its pose held, and the round moves on.
    void OutcomeStep(float seconds);
    void HoledOutcomeStep(float seconds, const HoleEntry& hole);
    void RestOutcomeStep(float seconds, PlayerRoundRecord& player, const HoleEntry& hole);
    /// What the gallery, the letters and the player's record make of the resting ball, in the outcome's first frame.
    void ReactToRestingBall(PlayerRoundRecord& player, const HoleEntry& hole);
    /// The ball shows whole again, the wind's sound stops and the score's counting ends.
    void EndFlightView();
    /// The outcome's pose holds: the director goes on watching.
    void HoldPose(float seconds);
    void AddPenaltyStroke(PlayerRoundRecord& player);
    void ReportLastHoleEnd();
    bool TopViewRequested() const;
    bool OpenShotCancelQuestion();
    /// The round totals that the slot's player earns, which the server is sent; none without a game state.
    RoundStatsRecord* StatsOf(uint8_t slot) const;
    /// What the shot adds to its player's round totals.
    void RecordShotStatistics();

private:
    CGolfDoc* m_golfDoc = nullptr; ///< The round as the golf task's document; null in a round of no golf task.
    float m_elapsed = 0;
    std::unique_ptr<MainForm> m_mainForm; ///< Made once, before its page is first shown.
    CQuitMenu* m_quitMenu = nullptr;      ///< The golf task's, from the start to the release; null elsewhere.

    /// The automatic player's shot set-up; the round's other services are its document's.
    std::unique_ptr<CShotSetup> m_shotSetup;
};

class CGameInfo;

/// The round's rules as the game state has them now, with the own slot in `round` (none without one).
RoundContext MakeRoundContext(const CGameInfo& game, const RoundDocument* round);
/// The slot's seat in the room is played by the computer (`PM_TOGGLE_AI` switches it).
bool IsComputerPlayed(const CGameInfo* game, uint8_t slot);
