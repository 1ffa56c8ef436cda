/*
 * Runs a lesson as a queue of steps that advances in bursts. StartLesson fills the queue and
 * leaves it waiting; RunSteps then performs steps until one has a non-zero delay. A positive delay
 * is counted down by Update, while a negative one waits for an event: a TM_CONTINUE message, a
 * closed hint or a goal that CheckGoal finds reached. The lesson's end goes through
 * OfferNextLesson, whose dialog blocks the queue, and the answer either starts a lesson afresh or
 * leaves for the lobby. The round document's phase holds the current lesson number, and nearly all
 * entry points return early when it names none.
 */
#include "round/rules/tutorial.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/bytes.h"
#include "base/encoding.h"
#include "community/chat/chat_input.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/page_names.h"
#include "net/network_manager.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/screen_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/rules/golf_doc.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/messages/lobby_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/form.h"

#include <algorithm>
#include <cmath>
#include <numbers>

REGISTER_ACTOR(CTutorial);

namespace {

constexpr std::string_view kTextFile = "tutorial.txt";
constexpr std::string_view kTargetModel = "camera_target.pet";
constexpr float kLookRaise = 6, kLookNearest = 96, kLookFarthest = 288, kLookDegrees = 3;
constexpr float kUnitsPerYard = 3.2f, kLandingReach = 16;
constexpr float kHintTop = 80, kPictureTop = 200;
constexpr float kArrowPoint = 22, kArrowDrop = 128;
constexpr Rect kDownArrow{0, 0, 14, 19}, kSideArrow{0, 0, 19, 14};
// Hints open modeless; the dialog at a lesson's end uses kEnterConfirms alone.
constexpr uint32_t kHintOpenFlags = FrOpen::kEnterConfirms | FrOpen::kModeless;

/// The keys that a lesson holds back while its hints are read.
const char* const kLessonKeys[] = {"상"_ko,     "하"_ko,   "좌"_ko,    "우"_ko,     "스페이스바"_ko,
                                   "PAGE_DOWN", "PAGE_UP", "PAD_PLUS", "PAD_MINUS", "HOME",
                                   "END",       "PAD_0",   "NUM_0",    "PAD_1",     "NUM_1"};
// The left button is not held back here. A Lock step with a non-zero value additionally calls
// LockMouse.
constexpr int kLessonButtons[] = {MouseButton::kRight, MouseButton::kMiddle};

/// The invitation after the first start's lesson, to the caddie's lessons.
const char* const kInvitation[] = {
    "젤보에 대해 조금 더 배워 보시려면"_ko,
    "\\c0xffff0000\\c젤보배우기>캐디랑 배우기\\c0xff000000\\c에서 캐디의 안내를 받아 보세요."_ko,
    "친절한 안내에 따라 누구나 쉽게 젤보를 배워"_ko,
    "보실 수 있습니다."_ko,
    "특히 캐디랑 배우기에서 임무를 모두 마치면"_ko,
    "이쁜 \\c0xffff0000\\cdiz 캐디\\c0xff000000\\c를 선물로 받을 수 있으니"_ko,
    "처음 젤보섬에 오신 분이라면 꼭 한번 플레이"_ko,
    "해 보세요."_ko,
};

bool IsFirstStart(const CGameInfo& game)
{
    return game.round.mode == GameMode::FirstStart;
}

float ScreenWidth()
{
    return static_cast<float>(GetAppState().GetScreenWidth());
}

// An empty rect hides the child, a given one shows and places it. A form without that child is
// left as it is, so one call serves forms with different parts.
void PlaceChild(FrForm& form, std::string_view name, std::optional<Rect> rect)
{
    FrWnd* child = form.FindChild(name);
    if (!child)
        return;
    child->Show(rect.has_value());
    if (rect)
        child->SetRectRelative(*rect);
}

// Keeps only the width and height of `size`; its own x and y are dropped.
Rect At(const Rect& size, float x, float y)
{
    return {x, y, size.width, size.height};
}

} // namespace

bool IsLookingAt(const Matrix43& camera, const Vec3& target)
{
    // The angle is taken from the dot product divided by the distance, so the camera's forward
    // axis must have length 1. With the raised target 200 ahead and 10 to the side the angle is
    // about 2.9 degrees and counts; at 11 to the side it is about 3.1 and does not.
    const Vec3 toTarget = target + Vec3{0, kLookRaise, 0} - camera.translation;
    const Vec3& forward = camera.zAxis;
    const float along = Vec3::Dot(forward, toTarget);
    const float length = toTarget.Length();
    if (std::fabs(along) < 0.00001f || along <= kLookNearest || along >= kLookFarthest || length <= 0)
        return false;
    // Rounding can push the quotient just past 1, for which acos gives NaN; the clamp prevents
    // that.
    const float angle = std::acos(std::clamp(along / length, -1.0f, 1.0f));
    return angle < kLookDegrees * std::numbers::pi_v<float> / 180;
}

// Heights play no part: both the aim and the distance to the target are measured on the ground
// plane. An aim straight up or down has no horizontal direction and never counts.
bool AimLandsNear(const Vec3& ball, float distance, const Vec3& forward, const Vec3& target)
{
    Vec3 flat{forward.x, 0, forward.z};
    const float length = flat.Length();
    if (length <= 0)
        return false;
    // Dividing by the flat length keeps a tilted aim from shortening the shot. For 100 yards and a
    // forward of (0, -0.6, 0.8) the flat length is 0.8, the factor 320 / 0.8 = 400, and the
    // landing lies 0.8 * 400 = 320 units along z.
    const Vec3 landing = ball + flat * (distance * kUnitsPerYard / length);
    const float dx = landing.x - target.x, dz = landing.z - target.z;
    return dx * dx + dz * dz < kLandingReach * kLandingReach;
}

// Each line of the invitation is translated by itself and then joined with line breaks, so the
// translation is looked up by the single line and not by the whole paragraph.
std::string LessonDialogText(bool firstStart)
{
    if (!firstStart)
        return GetLocalText("다음단계로 진행하시겠습니까?"_ko);
    std::string text;
    for (const char* line : kInvitation)
        text += (text.empty() ? std::string() : std::string("\n")) + GetLocalText(line);
    return text;
}

CTutorial::CTutorial() = default;
CTutorial::~CTutorial() = default;

// Lessons are the phases 0 to kLessonCount - 1; any higher phase, or no round at all, makes the
// actor idle. FindRound may give null, so code that uses Round() should run only after this test
// or an equivalent one.
bool CTutorial::IsIdle() const
{
    const RoundDocument* round = FindRound();
    return !round || round->phase >= kLessonCount;
}

FrForm* CTutorial::GetHintForm() const
{
    return m_hintForm;
}

FrForm* CTutorial::GetLessonDialog() const
{
    return m_lessonDialog;
}

// Returns a copy, so the result stays valid when the texts are cleared.
std::string CTutorial::Text(int32_t number) const
{
    const auto found = m_texts.find(number);
    return found == m_texts.end() ? std::string() : found->second;
}

void CTutorial::OnInit()
{
    TakeRoundOf(GetDocument());
}

// If the text file cannot be read the table stays empty, and the hints then open with an empty
// message.
void CTutorial::OnLoad()
{
    RoundDocument* round = FindRound();
    if (IsIdle() || !HasResources())
        return;
    m_texts.clear();
    if (const auto file = Resources().ReadFile(kTextFile))
        for (auto& [number, text] : ParseTutorialTexts(AsText(*file)))
            m_texts[number] = GetLocalText(text);
    round->cameraTargetModel = LoadModel(Resources(), kTargetModel);
}

// Forgets the skips of an earlier run before the first lesson is set up, because StartLesson hands
// the skip count to the lesson's steps.
void CTutorial::OnStart(CTask&)
{
    if (IsIdle())
        return;
    RoundDocument& round = Round();
    m_skipped = {};
    m_skipPending = false;
    m_skippedCount = 0;
    m_lessonDialog = nullptr;
    const HoleEntry* hole = round.CurrentHole();
    if (const HoleLayout* layout = World().collision.Layout())
        World().wind.LoadSorvelCannon(*layout, hole ? hole->holeValue : 0);
    LockControls();
    StartLesson(round.phase);
}

// Tests the game mode instead of IsIdle, so the course, the mode and the controls are reset even
// if the round is already gone.
void CTutorial::OnRelease()
{
    CGameInfo& game = Game();
    if (IsLessonMode(game.round.mode)) {
        game.SetCourse(0);
        game.SetGameMode(GameMode::Stroke);
        UnlockControls();
    }
    // The steps go before the markers, since message steps may point into m_markers.
    m_steps.clear();
    m_texts.clear();
    m_markers.clear();
    if (RoundDocument* round = FindRound(); round && round->cameraTargetModel) {
        if (HasResources())
            ReleaseModel(Resources(), round->cameraTargetModel);
        // Cleared even when there are no resources to release the model with, so the document
        // keeps no stale pointer.
        round->cameraTargetModel = nullptr;
    }
}

// The values are a snapshot, but the marker callback and the screen point's address refer to this
// object. A later TM_SCREEN_POINT therefore shows through the address, and the facts must not be
// used after the actor is gone.
LessonFacts CTutorial::Facts()
{
    const CGameInfo& game = Game();
    const bool owned = std::any_of(game.inventory.caddies.begin(), game.inventory.caddies.end(),
                                   [](const auto& entry) { return entry.second.caddieId == kRewardCaddie; });
    return {.firstStart = IsFirstStart(Game()),
            .hudBaseY = HudBaseOf(Services().options),
            .screenWidth = ScreenWidth(),
            .skippedCount = m_skippedCount,
            .ownsRewardCaddie = owned,
            .markerPosition = [this](std::string_view marker) { return FindMarkerPosition(marker); },
            .screenPoint = &m_screenPoint};
}

// Sets up the lesson without performing a step: with a delay of -1 and the state Running, Update
// neither counts down nor checks a goal, and the queue moves only when TM_CONTINUE arrives. It is
// also the way to replay a lesson, so everything a half-played one may have left, such as a held
// action or a pointer hold, is reset here.
void CTutorial::StartLesson(uint32_t lesson)
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    m_steps.clear();
    m_state = State::Running;
    m_delay = -1;
    m_heldAction.clear();
    // A lesson played again, or left halfway, starts its looks from none.
    m_lookCount = 0;
    if (PlayerRoundRecord* player = round->GetPlayer(0)) {
        player->roundZel.Set(0);
        player->shotBonusFlag = 0;
        // Hole numbers start at 1 and the array at 0; the range test keeps a hole number of 0 from
        // wrapping round to a huge index.
        if (round->holeNumber >= 1 && round->holeNumber <= kCourseHoles)
            player->holeStrokes[round->holeNumber - 1u].Set(1);
    }
    round->tutorialTargetActive = 0;
    round->phase = lesson;
    m_steps = LessonSteps(lesson, Facts());

    LockControls();
    round->tutorialTargetActive = 0;
    SetPointerHold(false);
    Send<SM_LESSON_STEP>(kRoundScreenActor, 0);
    Send<SM_LESSON_TITLE>(kRoundScreenActor);
    const LessonPlace place = LessonStart(lesson);
    Send<PM_PLACE_BALL>(kGolfRuleActor, place.start,
                        place.target.empty() ? std::nullopt : std::optional<std::string_view>(place.target));
    if (CChatInput* chat = Services().chat)
        chat->ClearLog();
}

void CTutorial::Update(float seconds)
{
    if (IsIdle())
        return;
    // A forced action is renewed in each frame until a Release step empties the name. This comes
    // before the countdown, so a held action is still forced in the frame whose countdown reaches
    // that Release step.
    if (!m_heldAction.empty())
        if (CInputMap* input = Services().input)
            input->ForceAction(m_heldAction);
    // The next step runs when the delay falls below zero, not at zero. A delay of 100 with 16 ms
    // taken off per frame stands at 4 after six frames and runs on in the seventh. Going negative
    // also ends the countdown, so RunSteps is called once.
    if (m_delay >= 0) {
        m_delay -= static_cast<int32_t>(seconds * 1000);
        if (m_delay < 0)
            RunSteps();
    }
    if (m_state == State::AwaitGoal)
        CheckGoal();
}

// An idle actor drops every message, including those that the base class would handle.
void CTutorial::OnMessage(const ActorMessage& message)
{
    if (IsIdle())
        return;
    switch (message.code) {
    case TM_CONTINUE: RunSteps(); break;
    case TM_LESSON_OVER: OfferNextLesson(); break;
    case TM_SCREEN_POINT:
        if (const auto* point = Unpack<TM_SCREEN_POINT>(message).point)
            m_screenPoint = *point;
        break;
    case TM_NEXT_STEP:
        // With the dialog already open a second request is ignored, so it cannot mark a skip that
        // the open dialog would then count.
        if (m_lessonDialog)
            break;
        if (const uint32_t lesson = Round().phase; lesson < m_skipped.size() && !m_skipped[lesson])
            m_skipPending = true;
        OfferNextLesson();
        break;
    default: CTaskMain::OnMessage(message);
    }
}

// Performs steps in a row while their delay is 0. An open lesson dialog stops the queue whoever
// calls, so a late TM_CONTINUE cannot run steps behind it.
void CTutorial::RunSteps()
{
    while (!m_steps.empty() && !m_lessonDialog) {
        // The step is moved out and removed before it is performed. A message sent by Perform may
        // lead back into this class, where the queue can be advanced or refilled; the local copy
        // stays valid and the same step is not run twice.
        const TutorialStep step = std::move(m_steps.front());
        m_steps.pop_front();
        m_state = State::Running;
        // Stored before Perform, so that anything Perform sets off which changes the delay has the
        // last word; the test at the loop's end reads the member, not the step.
        m_delay = step.delayMs;
        Perform(step);
        // The last lesson ends with its last step, through the rule object.
        if (Round().phase == kLessonCount - 1 && m_steps.empty())
            return;
        // Reading a hint locks the lesson's keys and waiting for a goal frees them; other steps
        // leave the locks as they were.
        if (m_state == State::Hint)
            LockControls();
        else if (m_state == State::AwaitGoal)
            UnlockControls();
        if (m_delay != 0)
            return;
    }
}

void CTutorial::Perform(const TutorialStep& step)
{
    CInputMap* input = Services().input;
    switch (step.kind) {
    case StepKind::Pause: break;
    case StepKind::Press:
        if (input)
            input->ForceAction(step.name);
        break;
    case StepKind::Hold:
        // Update repeats the action from the next frame on; the call below covers the present one.
        m_heldAction = step.name;
        if (input)
            input->ForceAction(step.name);
        break;
    case StepKind::Release: m_heldAction.clear(); break;
    case StepKind::Click:
        if (input && step.value >= 0 && step.value < MouseButton::kCount)
            input->ForceMouseButton(step.value);
        break;
    case StepKind::MovePointer:
        // The step's delay doubles as the travel time: 500 ms gives a move of 0.5 s, and the
        // following step waits for the same time.
        if (CMouseCursor* cursor = Services().pointer)
            cursor->MoveTo(step.place[0], step.place[1], static_cast<float>(step.delayMs) * 0.001f);
        break;
    case StepKind::AwaitGoal:
        m_state = State::AwaitGoal;
        Send<SM_LESSON_STEP>(kRoundScreenActor, 1);
        break;
    case StepKind::Hint:
    case StepKind::HintDown:
    case StepKind::HintSide:
    case StepKind::HintAtPoint:
    case StepKind::PictureHint: ShowHint(step); break;
    // Waits for the goal like AwaitGoal, but sends the round screen no SM_LESSON_STEP.
    case StepKind::Target:
        m_state = State::AwaitGoal;
        SetTarget(step.name);
        break;
    case StepKind::Message:
        if (step.message)
            SendActorMessage(step.actor, *step.message);
        break;
    case StepKind::PointerHold: SetPointerHold(step.value != 0); break;
    case StepKind::Lock:
        if (step.value != 0 && input)
            input->LockMouse();
        LockControls();
        break;
    case StepKind::UnlockAll: UnlockControls(); break;
    }
}

// The pointer hold set here is not lifted by OnHintClosed; a PointerHold step or the next
// StartLesson does that. The pointer is moved last, once the form has its final place.
void CTutorial::ShowHint(const TutorialStep& step)
{
    m_state = State::Hint;
    SetPointerHold(true);
    FrForm* form = CreateDialog(this, step.kind == StepKind::PictureHint ? "tip_img" : "tip");
    if (!form)
        return;
    m_hintForm = form;
    // Placed first: the message breaks its lines at the width that the placement gives it.
    PlaceTutorialHint(*form, step, {m_screenPoint[0], m_screenPoint[1]}, ScreenWidth());
    form->SetMessage(Text(step.value));
    form->Open([this](FrResult result) { return OnHintClosed(result); }, kHintOpenFlags);
    MovePointerOnto(*form, "ok");
}

void PlaceTutorialHint(FrForm& form, const TutorialStep& step, Vec2 point, float screen)
{
    const float width = form.GetScreenRect().width, height = form.GetScreenRect().height;
    // The meaning of `place` depends on the kind: for the arrow hints it is the form's position
    // followed by the arrow's position inside the form, for a picture hint it is the form's width
    // and height.
    switch (step.kind) {
    case StepKind::HintDown:
    case StepKind::HintSide: {
        const bool down = step.kind == StepKind::HintDown;
        const Rect arrow = At(down ? kDownArrow : kSideArrow, step.place[2], step.place[3]);
        form.SetFormRect({step.place[0], step.place[1], width, height});
        PlaceChild(form, "varrow", down ? std::optional(arrow) : std::nullopt);
        PlaceChild(form, "harrow", down ? std::nullopt : std::optional(arrow));
        break;
    }
    case StepKind::HintAtPoint: {
        // The hint keeps inside the screen's right edge; its arrow moves along to keep pointing at the point.
        const float past = std::max(0.0f, point.x - kArrowPoint + width - screen);
        form.SetFormRect({point.x - kArrowPoint - past, point.y - kArrowDrop, width, height});
        PlaceChild(form, "varrow", At(kDownArrow, past + kArrowPoint, kArrowDrop));
        PlaceChild(form, "harrow", std::nullopt);
        break;
    }
    case StepKind::PictureHint: {
        const float w = step.place[0], h = step.place[1];
        // Truncating keeps the centred form on a whole pixel: a width of 301 on a screen of 800
        // gives 249, not 249.5.
        form.SetFormRect({std::trunc((screen - w) / 2), kPictureTop, w, h});
        if (FrWnd* ok = form.FindChild("ok")) {
            const Rect size = ok->GetScreenRect();
            ok->SetRectRelative({w - 46, h - 18, size.width, size.height});
        }
        // The form holds the parts of both styles; style 0 hides "bong", any other hides "score",
        // and the message area is fitted to the part that stays.
        const bool picture = step.style == 0;
        PlaceChild(form, picture ? "bong" : "score", std::nullopt);
        if (FrWnd* message = form.FindChild("message"))
            message->SetRectRelative(picture ? Rect{10, 30, 273, 102} : Rect{65, 55, 218, 80});
        break;
    }
    default:
        form.SetFormRect({std::trunc((screen - width) / 2), kHintTop, width, height});
        PlaceChild(form, "varrow", std::nullopt);
        PlaceChild(form, "harrow", std::nullopt);
        break;
    }
}

// A Cancel must not run steps or free the controls, because OfferNextLesson closes the hint this
// way while it locks them for its own dialog.
bool CTutorial::OnHintClosed(FrResult result)
{
    m_hintForm = nullptr;
    if (result == FrResult::Cancel)
        return true; // closed by the tutorial itself
    UnlockControls();
    RestorePointer();
    // The looks are counted in CheckGoal, but the lesson ends only here, when the hint that
    // follows the sixth look is closed.
    if (m_lookCount == kLooksOfLesson) {
        m_lookCount = 0;
        OfferNextLesson();
    } else {
        RunSteps();
    }
    return true;
}

// Called every frame while a goal is awaited. Only lessons 0 and 1 are judged here; the others
// move on through messages such as TM_LESSON_OVER.
void CTutorial::CheckGoal()
{
    RoundDocument& round = Round();
    // A target that the course lacks cannot be looked at or aimed at: its goal counts as reached.
    const bool target = round.tutorialTargetActive != 0;
    if (round.phase == 0) {
        if (!target || IsLookingAt(SceneCamera(), round.tutorialTarget)) {
            // The next step sets the state back to Running, so a camera that stays on the target
            // is counted once and not in every frame.
            ++m_lookCount;
            RunSteps();
        }
    } else if (round.phase == 1) {
        const auto* doc = dynamic_cast<const CGolfDoc*>(&round);
        if (!target || (doc && AimLandsNear(World().ball.position, World().clubs.GetClubDistance(),
                                            doc->GetAimMatrix().zAxis, round.tutorialTarget)))
            OfferNextLesson();
    }
}

// The target is switched off first, so an unknown marker leaves no target active instead of the
// previous one.
void CTutorial::SetTarget(std::string_view marker)
{
    RoundDocument& round = Round();
    round.tutorialTargetActive = 0;
    const Vec3* position = FindMarkerPosition(marker);
    if (!position)
        return;
    round.tutorialTarget = World().collision.GetGroundHeight(position->x, position->y, position->z, true);
    round.tutorialTargetActive = 1;
}

// Map entries keep their address when others are added, so a returned pointer holds until
// OnRelease clears the map. Asking again for the same marker updates the entry in place, and
// earlier pointers see the new position.
const Vec3* CTutorial::FindMarkerPosition(std::string_view marker)
{
    const HoleLayout* layout = World().collision.Layout();
    const HoleMarker* group = layout ? layout->FindGroup(marker) : nullptr;
    if (!group)
        return nullptr;
    const auto [place, added] = m_markers.try_emplace(std::string(marker), group->position);
    place->second = group->position;
    return &place->second;
}

// Reached from a goal, a skip or TM_LESSON_OVER, possibly more than once for a lesson; the test of
// the open dialog makes the repeats harmless.
void CTutorial::OfferNextLesson()
{
    if (m_lessonDialog)
        return;
    LockControls();
    SetPointerHold(true);
    if (FrForm* hint = m_hintForm)
        hint->Close(FrResult::Cancel);
    m_hintForm = nullptr;
    m_state = State::LessonDialog;
    const bool firstStart = IsFirstStart(Game());
    FrForm* dialog = CreateDialog(this, firstStart ? "tutorial" : "complete");
    if (!dialog)
        return;
    m_lessonDialog = dialog;
    dialog->SetMessage(LessonDialogText(firstStart));
    const Rect rect = dialog->GetScreenRect();
    dialog->SetFormRect({std::trunc((ScreenWidth() - rect.width) / 2), kHintTop, rect.width, rect.height});
    dialog->Open([this](FrResult result) { return OnLessonDialogClosed(result); }, FrOpen::kEnterConfirms);
    MovePointerOnto(*dialog, "ok");
}

// OK goes on to the next lesson, any other result replays the current one. The last lesson takes
// the way out above, so lesson + 1 stays a valid lesson number.
bool CTutorial::OnLessonDialogClosed(FrResult result)
{
    m_lessonDialog = nullptr;
    RestorePointer();
    const uint32_t lesson = Round().phase;
    if (IsFirstStart(Game()) || lesson == kLessonCount - 1) {
        // Without a game connection there is no lobby to return to, and the program is asked to
        // quit.
        if (IsLinkUp(Link::Game)) {
            GetAppHost().ResetInputState();
            if (CTaskManager* tasks = CTaskManager::Find())
                tasks->RequestSwitch(kLobbyTask);
            Post<LM_SHOW_PAGE>(kLobbyActor, Page::kTop);
        } else {
            GetAppState().quitRequested = true;
        }
        return true;
    }
    const bool onward = result == FrResult::Ok;
    // A skip counts once a lesson, when the player goes on after it; one taken back by a cancel does not count.
    if (m_skipPending && onward && lesson < m_skipped.size()) {
        m_skipped[lesson] = true;
        ++m_skippedCount;
    }
    m_skipPending = false;
    Send<SM_LESSON_FLAG>(kRoundScreenActor, onward ? 2 : 1);
    StartLesson(onward ? lesson + 1 : lesson);
    return true;
}

// Calls are not paired with UnlockControls: several locks in a row may be followed by a single
// unlock, which has to lift them all.
void CTutorial::LockControls()
{
    CInputMap* input = Services().input;
    if (!input)
        return;
    for (const char* key : kLessonKeys)
        input->LockAction(key);
    for (const int button : kLessonButtons)
        input->SetButtonLocked(button, true);
}

void CTutorial::UnlockControls()
{
    CInputMap* input = Services().input;
    if (!input)
        return;
    input->UnlockAll();
    // Undoes the LockMouse of a Lock step, which LockControls itself never sets.
    input->UnlockMouse();
    for (const int button : kLessonButtons)
        input->SetButtonLocked(button, false);
}

void CTutorial::SetPointerHold(bool held)
{
    if (CMouseCursor* cursor = Services().pointer)
        cursor->SetHold(held);
}

// There is one saved position, taken before the move. A second call before RestorePointer replaces
// it with wherever the pointer is by then.
void CTutorial::MovePointerOnto(FrForm& form, std::string_view control)
{
    if (const CMouseCursor* cursor = Services().pointer)
        m_savedPointer = cursor->GetPosition();
    form.MoveCursorToChild(control);
}

void CTutorial::RestorePointer()
{
    if (CMouseCursor* cursor = Services().pointer)
        cursor->MoveTo(m_savedPointer.x, m_savedPointer.y);
}
