// The paid one-line board: lines that players buy for everybody on the server, scrolling right to left through a strip
// of the lobby's and the round's screens, emoticons drawn inline. It also keeps what the request dialogs show: the
// server's waiting figures and the line that is being bought. In a round it makes way for the notice banner.
#pragma once

#include "base/process_wide.h"
#include "engine/core/common/engine_object.h"
#include "engine/core/draw2d/rect.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class COneLineBoard : public VObject, public ProcessWide<COneLineBoard> {
public:
    enum class Fade { None, Out, In };

    /// A line moves half a pixel each step: 20 pixels a second.
    static constexpr uint32_t kStepMs = 25;
    static constexpr float kStepPixels = 0.5f;
    /// Between one line's end and the next line's start.
    static constexpr float kGap = 10.0f;

    struct Message {
        std::string line;
        float width = 0;
        /// Its left end before the board moved any line: the lines move together, so a step changes none of them.
        double origin = 0;
        /// When it arrived; its emoticons' animation starts here.
        uint32_t arrivalMs = 0;
    };

    COneLineBoard();
    ~COneLineBoard() override;

    /// Queues the line "text  <nickname>" behind the last one. The text's quote marks are already restored.
    void AddMessage(std::string_view nickname, std::string_view text);
    void Update(float seconds);
    /// Into the board's rectangle, with the UI's renderer; nothing while the round draws lean (its lines move on).
    void Draw();
    void Clear();

    void FadeOut() { m_fade = Fade::Out; }
    void FadeIn() { m_fade = Fade::In; }
    bool IsFadingOut() const { return m_fade == Fade::Out; }
    /// 1 unless a fade runs.
    float GetAlpha() const { return m_fade == Fade::None ? 1.0f : m_alpha; }

    /// Copied from the showing screen's control; zero until one does.
    void SetRect(const Rect& rect) { m_rect = rect; }
    const Rect& GetRect() const { return m_rect; }
    /// In a round the dark background is drawn only while this is set.
    void SetBackground(bool shown) { m_background = shown; }
    /// The round tells it while its camera animation plays: the lines stand still and the background goes.
    void SetCameraAnimating(bool animating) { m_cameraAnimating = animating; }

    // What the request dialogs show and send

    void SetWaitingCount(int count) { m_waitingCount = count; }
    int GetWaitingCount() const { return m_waitingCount; }
    void SetWaitingTime(uint32_t ms) { m_waitingMs = ms; }
    uint32_t GetWaitingTime() const { return m_waitingMs; }
    void SetRequestText(std::string text) { m_requestText = std::move(text); }
    const std::string& GetRequestText() const { return m_requestText; }

    const std::deque<Message>& GetMessages() const { return m_messages; }
    /// Where the line's left end is now.
    float GetX(const Message& message) const { return static_cast<float>(message.origin - m_moved); }
    /// Where the next line queues: behind the last one, or 0 without lines.
    float GetTailX() const;

private:
    /// How many steps are due; the rest of a step is carried to the next update.
    uint32_t TakeSteps();
    float MeasureLine(std::string_view line) const;

    bool m_background = true;
    Fade m_fade = Fade::None;
    float m_alpha = 1.0f;
    bool m_running = true;
    bool m_cameraAnimating = false;
    std::deque<Message> m_messages;
    Rect m_rect{};
    int m_waitingCount = 0;
    uint32_t m_waitingMs = 0;
    std::string m_requestText;
    /// How far the lines have moved left since the board was last empty.
    double m_moved = 0;
    uint32_t m_lastStepMs;
};
