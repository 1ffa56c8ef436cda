// The lessons of the tutorial as tables of typed steps: hints with their texts and arrows, key presses and clicks the
// program makes, pointer moves, targets on the course, and messages to the round's actors, each step with the time
// that the tutorial waits after it. A message step carries the message itself, made through its code's declaration;
// a reference to a course marker or to the tutorial's screen point travels in it as a pointer.
#pragma once

#include "base/math/vec3.h"
#include "task/actor_message.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class StepKind : int32_t {
    Pause = 0,
    Press = 1,        ///< The action is pressed once by the program.
    Hold = 2,         ///< The action is pressed now and every frame, until a release.
    Release = 3,      ///< The held action is let go.
    Click = 4,        ///< A mouse button is clicked by the program.
    MovePointer = 5,  ///< The pointer glides to the point within the step's delay.
    AwaitGoal = 6,    ///< The player's turn: the lesson's goal is awaited.
    Hint = 7,         ///< A hint at the top of the screen.
    HintDown = 8,     ///< A hint at a point, with the arrow that points down.
    HintSide = 9,     ///< A hint at a point, with the arrow that points sideways.
    HintAtPoint = 10, ///< A hint above the tutorial's screen point, pointing at it.
    PictureHint = 11,
    Target = 12, ///< A course marker becomes the target, and the goal is awaited.
    Message = 13,
    PointerHold = 14,
    Lock = 15, ///< With a flag, the whole mouse; then the tutorial's controls.
    UnlockAll = 16,
};

/// Waits for a message or for the answer to a hint.
constexpr int32_t kUntilTold = -1;

struct TutorialStep {
    StepKind kind = StepKind::Pause;
    int32_t delayMs = 0;
    std::string name;  ///< The action, or the marker.
    int32_t value = 0; ///< The text's number, the mouse button or the flag.
    /// The hint's place and its arrow's, or the pointer's goal; a picture hint's width and height.
    std::array<float, 4> place{};
    int32_t style = 0; ///< Of a picture hint.
    std::string actor; ///< Of a message.
    std::optional<ActorMessage> message;
};

/// What the scripts take from the round.
struct LessonFacts {
    bool firstStart = false; ///< The one lesson offered to a new player, with its own texts.
    float hudBaseY = 0;
    float screenWidth = 0;
    int32_t skippedCount = 0;
    bool ownsRewardCaddie = false;
    /// Where a course marker stands, for the caddie to look at; null for a marker the course lacks. The point must
    /// outlive the steps.
    std::function<const Vec3*(std::string_view)> markerPosition;
    std::array<float, 2>* screenPoint = nullptr; ///< Filled by the rule object when asked.
};

/// The marker under which a lesson starts, and the one that it aims at (empty: the pin).
struct LessonPlace {
    std::string_view start;
    std::string_view target;
};

constexpr uint32_t kLessonCount = 6;

/// Lessons above the last have no place and no steps.
LessonPlace LessonStart(uint32_t lesson);
std::deque<TutorialStep> LessonSteps(uint32_t lesson, const LessonFacts& facts);
