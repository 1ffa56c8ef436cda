/*
 * Builds the scripts of the tutorial as plain data: a lesson number goes in, and out come its
 * starting place and a queue of typed steps. Small factories each fill one TutorialStep, and one
 * function per lesson strings them together from the LessonFacts. Nothing is performed here, and
 * the facts are read while the queue is built, so a later change of the screen size or of the
 * skipped count does not reach a queue already made. The marker positions and the screen point
 * travel as pointers and have to outlive the steps.
 */
#include "round/rules/tutorial_lessons.h"

#include "base/encoding.h"
#include "round/data/caddie_messages.h"
#include "round/data/grid_messages.h"
#include "round/data/round_messages.h"
#include "round/data/screen_messages.h"
#include "task/messages/actor_messages.h"

#include <cmath>

namespace {

constexpr int32_t kRewardHint = 606;

TutorialStep Step(StepKind kind, int32_t delayMs)
{
    return {.kind = kind, .delayMs = delayMs};
}

// The name field serves two kinds of step: an action for presses and holds, a course marker for
// Target.
TutorialStep Action(StepKind kind, std::string_view action, int32_t delayMs)
{
    TutorialStep step = Step(kind, delayMs);
    step.name = action;
    return step;
}

TutorialStep Flag(StepKind kind, int32_t value, int32_t delayMs)
{
    TutorialStep step = Step(kind, delayMs);
    step.value = value;
    return step;
}

// Without a delay of its own a hint holds the script until it is answered, so the steps after it
// can rely on its having been read.
TutorialStep Hint(int32_t text, int32_t delayMs = kUntilTold)
{
    return Flag(StepKind::Hint, text, delayMs);
}

/// A hint at (left, top) with its arrow at (x, y) in the hint.
TutorialStep PlacedHint(StepKind kind, int32_t text, float left, float top, float x, float y)
{
    TutorialStep step = Flag(kind, text, kUntilTold);
    step.place = {left, top, x, y};
    return step;
}

// The size goes into the first two slots of place, where a placed hint keeps its left and top; the
// step's kind decides how they are to be read.
TutorialStep PictureHint(int32_t text, float width, float height, int32_t style)
{
    TutorialStep step = Flag(StepKind::PictureHint, text, kUntilTold);
    step.place = {width, height, 0, 0};
    step.style = style;
    return step;
}

TutorialStep Target(std::string_view marker, int32_t delayMs)
{
    return Action(StepKind::Target, marker, delayMs);
}

TutorialStep MovePointer(float x, float y, int32_t delayMs)
{
    TutorialStep step = Step(StepKind::MovePointer, delayMs);
    step.place = {x, y, 0, 0};
    return step;
}

// The values are handed on in order to MakeMessage for the code, so a caller must list them as
// that code's declaration expects.
template <auto Code, class... Values>
TutorialStep Message(std::string_view actor, int32_t delayMs, Values&&... values)
{
    TutorialStep step = Step(StepKind::Message, delayMs);
    step.actor = actor;
    step.message = MakeMessage<Code>(std::forward<Values>(values)...);
    return step;
}

TutorialStep Screen(int32_t flag)
{
    return Message<SM_LESSON_FLAG>(kRoundScreenActor, 0, flag);
}

/// The caddie turns to look at the marker, body and all.
TutorialStep CaddieLooks(const LessonFacts& facts, std::string_view marker)
{
    // An empty std::function throws when called, so a round that gives no lookup sends a null
    // target instead.
    return Message<CM_LOOK_AT>(kCaddieActor, 0, facts.markerPosition ? facts.markerPosition(marker) : nullptr, true);
}

/// The caddie goes at once to the place named by the line.
TutorialStep CaddieGoes(std::string_view line)
{
    return Message<CM_SHOT_STRUCK>(kCaddieActor, 0, std::optional<std::string_view>(line), nullptr);
}

// Each lesson that switches this mode on switches it off again, with both stops zero, before it
// awaits the goal.
TutorialStep BallMode(bool on, int32_t firstStop, int32_t secondStop, int32_t delayMs)
{
    return Message<PM_SET_TUTORIAL_BALL_MODE>(kGolfRuleActor, delayMs, on, firstStop, secondStop);
}

TutorialStep InputLock(bool locked)
{
    return Message<PM_SET_INPUT_LOCK>(kGolfRuleActor, 0, locked);
}

// The message carries the pointer that the rule object fills. It has to come before a HintAtPoint
// step, which takes its place from that point.
TutorialStep AskViewRange(const LessonFacts& facts)
{
    return Message<PM_GET_VIEW_RANGE>(kGolfRuleActor, 0, facts.screenPoint);
}

/// A place on the screen, as a whole number of pixels.
float Whole(float value)
{
    // nearbyint follows the current rounding mode; in the default one halves go to the even
    // neighbour, so 340.5 becomes 340.
    return std::nearbyint(value);
}

void Repeat(std::deque<TutorialStep>& steps, const TutorialStep& step, int times)
{
    for (int i = 0; i < times; ++i)
        steps.push_back(step);
}

std::deque<TutorialStep> LookingAround(const LessonFacts& facts)
{
    // The first marker is handled apart: its Target step has no delay and a separate AwaitGoal
    // does the waiting.
    std::deque<TutorialStep> steps{Hint(100),
                                   Screen(0),
                                   Hint(101),
                                   CaddieLooks(facts, "낙하지점1_1"_ko),
                                   CaddieGoes("캐디1_1"_ko),
                                   Target("낙하지점1_1"_ko, 0),
                                   Step(StepKind::AwaitGoal, kUntilTold)};
    // Markers and caddie lines are paired by index, and both arrays must be as long as the loop's
    // bound of five.
    const char* const markers[] = {"낙하지점1_2"_ko, "낙하지점1_3"_ko, "낙하지점1_4"_ko, "낙하지점1_5"_ko,
                                   "낙하지점1_6"_ko};
    const char* const lines[] = {"캐디1_2"_ko, "캐디1_3"_ko, "캐디1_4"_ko, "캐디1_5"_ko, "캐디1_6"_ko};
    for (int32_t k = 0; k < 5; ++k) {
        // The texts run on with the index: k = 0 shows 102 with the second marker and k = 4 shows
        // 106 with the sixth, which leaves 107 for the closing hint.
        steps.push_back(Hint(102 + k));
        steps.push_back(CaddieLooks(facts, markers[k]));
        steps.push_back(CaddieGoes(lines[k]));
        // This Target waits by itself until told, so no AwaitGoal follows it.
        steps.push_back(Target(markers[k], kUntilTold));
    }
    steps.push_back(Hint(107));
    return steps;
}

std::deque<TutorialStep> ClubsAndViews(const LessonFacts& facts)
{
    const float base = facts.hudBaseY;
    std::deque<TutorialStep> steps{Hint(200), Screen(0),
                                   PlacedHint(StepKind::HintDown, 201, 66, Whole(base - 260), 22, 128),
                                   Flag(StepKind::Lock, 0, 0)};
    // Thirteen presses at 150 ms each take 1950 ms. The PAGE_UP run below has the same count, so
    // as many presses go back as went forward.
    Repeat(steps, Action(StepKind::Press, "PAGE_DOWN", 150), 13);
    steps.push_back(Step(StepKind::Pause, 500));
    Repeat(steps, Action(StepKind::Press, "PAGE_UP", 150), 13);
    // The elements of an initializer list are const, so each is copied into the loop variable and
    // the copy is then moved into the queue.
    for (TutorialStep step :
         {Hint(202), Flag(StepKind::Lock, 0, 0), Action(StepKind::Press, "NUM_1", 3000),
          Action(StepKind::Press, "NUM_1", 0), Hint(203), Flag(StepKind::Lock, 1, 0),
          Action(StepKind::Press, "NUM_0", 1000), MovePointer(350, 250, 500), Flag(StepKind::Click, 0, 1000),
          MovePointer(450, 150, 500), Flag(StepKind::Click, 0, 1000), Action(StepKind::Press, "NUM_0", 0),
          CaddieGoes("캐디2_1"_ko), Target("낙하지점2"_ko, 0), Step(StepKind::AwaitGoal, kUntilTold)})
        steps.push_back(std::move(step));
    return steps;
}

// The base number shifts the whole set of texts: hints 0 to 4 on the first start, 300 to 304
// otherwise. A text added to one set needs its counterpart in the other.
std::deque<TutorialStep> TheSwing(const LessonFacts& facts)
{
    // The first start tells the same lesson in its own words.
    const int32_t first = facts.firstStart ? 0 : 300;
    const float top = Whole(facts.hudBaseY - 150);
    // Twice the input is locked, the view range asked, the hint shown at the resulting point, and
    // the input released once the hint is answered. The lock has to span the question and the
    // hint, so that the player's input stays shut out while the hint points there. The space bar
    // is pressed only after the release.
    return {Target("낙하지점3"_ko, 0),
            Hint(first),
            Screen(0),
            PlacedHint(StepKind::HintDown, first + 1, 202, top, 22, 128),
            PlacedHint(StepKind::HintDown, first + 2, 110, top, 22, 128),
            BallMode(true, 490, 140, kUntilTold),
            Flag(StepKind::Lock, 0, 0),
            Step(StepKind::Pause, kUntilTold),
            InputLock(true),
            AskViewRange(facts),
            Flag(StepKind::HintAtPoint, first + 3, kUntilTold),
            InputLock(false),
            Flag(StepKind::PointerHold, 0, 0),
            Flag(StepKind::Lock, 0, 0),
            Action(StepKind::Press, "스페이스바"_ko, kUntilTold),
            InputLock(true),
            AskViewRange(facts),
            Flag(StepKind::HintAtPoint, first + 4, kUntilTold),
            InputLock(false),
            Flag(StepKind::PointerHold, 0, 0),
            Action(StepKind::Press, "스페이스바"_ko, kUntilTold),
            BallMode(false, 0, 0, 0),
            Step(StepKind::AwaitGoal, kUntilTold)};
}

std::deque<TutorialStep> TheBunker(const LessonFacts& facts)
{
    // The held action is repeated every frame, so the Release after its 2000 ms is what ends it;
    // without that step it would run on into the hints.
    return {Target("낙하지점4"_ko, 0),
            Flag(StepKind::Lock, 0, 0),
            Action(StepKind::Hold, "상"_ko, 2000),
            Step(StepKind::Release, 0),
            Hint(400),
            PlacedHint(StepKind::HintDown, 401, 45, Whole(facts.hudBaseY - 147), 22, 128),
            CaddieLooks(facts, "낙하지점4"_ko),
            CaddieGoes("캐디4_1"_ko),
            Step(StepKind::AwaitGoal, kUntilTold)};
}

std::deque<TutorialStep> Putting()
{
    // The path marks on the grid and the ball mode are both on only for the demonstration; they
    // are taken back before the player's turn. An early exit from the script would leave them set.
    return {Hint(500),
            Hint(501),
            Message<PM_GRID_MARK_PATH>(kGridActor, 0, true),
            BallMode(true, 350, 0, kUntilTold),
            Flag(StepKind::Lock, 0, 0),
            Step(StepKind::Pause, kUntilTold),
            Action(StepKind::Press, "스페이스바"_ko, kUntilTold),
            Hint(502),
            Action(StepKind::Hold, "우"_ko, 400),
            Step(StepKind::Release, 0),
            Message<PM_GRID_MARK_PATH>(kGridActor, 0, false),
            BallMode(false, 0, 0, 0),
            Step(StepKind::AwaitGoal, kUntilTold)};
}

std::deque<TutorialStep> TheScreen(const LessonFacts& facts)
{
    // The left edge of hint 604 is measured from the right side of the screen: a width of 1024
    // puts it at 721. Its top follows the HUD's base line.
    std::deque<TutorialStep> steps{
        Hint(600),
        Message<SM_BANNER_BLINK>(kRoundScreenActor, 0),
        PlacedHint(StepKind::HintSide, 601, 232, 3, -19, 19),
        Message<SM_PANEL_SHOW>(kRoundScreenActor, 0),
        Screen(0),
        PlacedHint(StepKind::HintSide, 602, 78, 41, -19, 20),
        PlacedHint(StepKind::HintSide, 603, 78, 22, -19, 20),
        PlacedHint(StepKind::HintDown, 604, Whole(facts.screenWidth - 303), Whole(facts.hudBaseY - 252), 215, 128),
        Step(StepKind::AwaitGoal, kUntilTold),
        PictureHint(605, 280, 260, 0)};
    // The caddie promised to who finishes every lesson: only when none was skipped and the player lacks it.
    if (facts.skippedCount == 0 && !facts.ownsRewardCaddie)
        steps.push_back(PictureHint(kRewardHint, 280, 130, 1));
    // The round's end, through the rule object; the count tells it whether every lesson was done.
    steps.push_back(
        Message<PM_NET_ROUND_ABORTED>(kGolfRuleActor, kUntilTold, static_cast<RoundAbort>(facts.skippedCount)));
    return steps;
}

} // namespace

LessonPlace LessonStart(uint32_t lesson)
{
    // Lessons 2 and 3 aim at the same markers that the Target steps of TheSwing and TheBunker
    // name, so a marker renamed here must be renamed there too.
    switch (lesson) {
    case 0:
    case 1:
    case 5: return {"시작점"_ko, {}};
    case 2: return {"시작점"_ko, "낙하지점3"_ko};
    case 3: return {"시작점_벙커"_ko, "낙하지점4"_ko};
    case 4: return {"시작점_그린"_ko, {}};
    default: return {};
    }
}

std::deque<TutorialStep> LessonSteps(uint32_t lesson, const LessonFacts& facts)
{
    // The cases must stay in step with LessonStart and kLessonCount; a number outside them gives
    // an empty queue, not an error.
    switch (lesson) {
    case 0: return LookingAround(facts);
    case 1: return ClubsAndViews(facts);
    case 2: return TheSwing(facts);
    case 3: return TheBunker(facts);
    case 4: return Putting();
    case 5: return TheScreen(facts);
    default: return {};
    }
}
