// The tutorial ("Tutorial"): the lessons of the first start (one, about the swing) and of the caddie (five in a row),
// played inside an ordinary golf task while the round document's phase names the lesson. A lesson is a queue of
// typed steps (tutorial_lessons.h): hints that wait for their OK, presses and clicks the program makes, messages to the
// round's actors and a goal that the player must reach; then the player is asked whether to go on. In an ordinary
// round the actor does nothing.
#pragma once

#include "base/math/matrix43.h"
#include "round/rules/tutorial_lessons.h"
#include "round/rules/tutorial_texts.h"
#include "round/sim/round_world.h"
#include "task/task_main.h"
#include "ui/window_ref.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

class FrForm;
enum class FrResult : int;

/// The look of lesson 0: the camera faces the target, raised by 6, from between 96 and 288 along its view and less
/// than 3 degrees off.
bool IsLookingAt(const Matrix43& camera, const Vec3& target);
/// The aim of lesson 1: the current club's landing point, `distance` yards along the aim's horizontal forward from the
/// ball, lies within 16 of the target.
bool AimLandsNear(const Vec3& ball, float distance, const Vec3& forward, const Vec3& target);

/// Places a hint form of the step on a screen of that width: at the top, at the step's place with one of its arrows,
/// above the point with its arrow at it, or a picture hint of the step's size in its style.
void PlaceTutorialHint(FrForm& form, const TutorialStep& step, Vec2 point, float screenWidth);

/// What the dialog at a lesson's end says: the question whether to go on, or after the first start's lesson the
/// invitation to the caddie's lessons; translated.
std::string LessonDialogText(bool firstStart);

class CTutorial : public CTaskMain, public HeldRound {
    DECLARE_CLASS(CTutorial, CTaskMain);

public:
    enum class State : int { Hint = 0, AwaitGoal = 1, LessonDialog = 3, Running = 4 };
    static constexpr int kLooksOfLesson = 6;
    static constexpr uint32_t kRewardCaddie = 0x1C000000;

    CTutorial();
    ~CTutorial() override;

    /// Takes its round, its task's document.
    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    void StartLesson(uint32_t lesson);
    void RunSteps();
    void OfferNextLesson();

    State GetState() const { return m_state; }
    int32_t GetDelay() const { return m_delay; }
    size_t StepsLeft() const { return m_steps.size(); }
    const TutorialStep* NextStep() const { return m_steps.empty() ? nullptr : &m_steps.front(); }
    const TutorialTexts& GetTexts() const { return m_texts; }
    int32_t GetSkippedCount() const { return m_skippedCount; }
    int GetLookCount() const { return m_lookCount; }
    FrForm* GetHintForm() const;
    FrForm* GetLessonDialog() const;
    /// The text of that number, translated; empty for a number the file lacks.
    std::string Text(int32_t number) const;

private:
    bool IsIdle() const;
    void Perform(const TutorialStep& step);
    void ShowHint(const TutorialStep& step);
    bool OnHintClosed(FrResult result);
    bool OnLessonDialogClosed(FrResult result);
    void CheckGoal();
    void SetTarget(std::string_view marker);
    /// Where the named marker stands, kept for the steps that point at it; null for a marker the course lacks.
    const Vec3* FindMarkerPosition(std::string_view marker);
    void LockControls();
    void UnlockControls();
    void SetPointerHold(bool held);
    void MovePointerOnto(FrForm& form, std::string_view control);
    void RestorePointer();
    LessonFacts Facts();

    std::deque<TutorialStep> m_steps;
    State m_state = State::Running;
    int32_t m_delay = -1;
    std::string m_heldAction;
    TutorialTexts m_texts;
    int m_lookCount = 0;
    std::array<float, 2> m_screenPoint{};
    WindowRef<FrForm> m_hintForm, m_lessonDialog;
    bool m_skipPending = false;
    int32_t m_skippedCount = 0;
    std::array<bool, kLessonCount> m_skipped{};         ///< The lessons whose skip has counted.
    std::map<std::string, Vec3, std::less<>> m_markers; ///< Stable places that the message steps point to.
    Vec2 m_savedPointer{};
};
