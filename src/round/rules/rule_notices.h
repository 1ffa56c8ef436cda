// The notices that stay open while the round goes on: the pause notice, which the rule writes anew as the pause goes
// on, and the two questions that wait for the player's answer. The desktop owns them; the rule holds them weakly, so
// that a notice that the desktop closed is gone here too.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <cstdint>
#include <string_view>

class RuleNotices {
public:
    enum class Question : uint8_t {
        GoStop,          ///< Whether to play on alone, after the opponent left.
        LeaveBallMoving, ///< Whether to give up moving the ball.
    };
    static constexpr size_t kQuestions = 2;

    /// Opens the pause notice over `owner`, unless it is open, and writes `text` in it. False without its layout.
    bool ShowPause(FrEventHandler& owner, std::string_view text, FrCloseCallback closed);
    /// The open pause notice, or null.
    FrForm* Pause() const { return m_pause; }
    /// Closes the pause notice without an answer.
    void ClosePause() { m_pause.Close(FrResult::None); }

    /// Asks the question over `owner`; `answered` hears the answer, or that the question closed without one. Null,
    /// and nothing asked, while that question is open, and without its layout.
    FrForm* Ask(Question question, FrEventHandler& owner, std::string_view text, FrCloseCallback answered);
    /// The open question, or null: once it is answered or closed it is gone.
    FrForm* Asked(Question question) const { return m_questions[Index(question)]; }
    bool IsAsking(Question question) const { return Asked(question) != nullptr; }
    /// Closes the question without an answer.
    void Close(Question question) { m_questions[Index(question)].Close(FrResult::None); }
    void CloseQuestions();

private:
    static size_t Index(Question question) { return static_cast<size_t>(question); }

    WindowRef<FrForm> m_pause;
    std::array<WindowRef<FrForm>, kQuestions> m_questions;
};
