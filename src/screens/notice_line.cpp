/*
 * Add shows the line and restarts its time; Update runs that time down by the frame's seconds and
 * hides the line.
 */
#include "screens/notice_line.h"

#include "app/sound/wave_sound_table.h"
#include "community/chat/chat_input.h"

namespace {

constexpr float kShownSeconds = 7;
/// The line goes a little before its time is quite up.
constexpr float kHideBelowSeconds = 0.1f;

} // namespace

void NoticeLine::Bind(FrEdit& line)
{
    m_line = &line;
    line.Show(false);
    m_secondsLeft = kIdle;
}

void NoticeLine::Add(std::string_view text, uint32_t colour)
{
    // A notice that arrives while the line is up adds its text without a second ding.
    if (m_line && !m_line.IsVisible()) {
        PlayCue("notice_dingdong");
        m_line.Show(true);
    }
    m_secondsLeft = kShownSeconds;
    if (m_line)
        m_line->AppendText(text, CChatInput::DarkColor(colour));
}

void NoticeLine::Update(float dt)
{
    if (m_secondsLeft <= 0)
        return;
    m_secondsLeft -= dt;
    if (m_secondsLeft < kHideBelowSeconds) {
        // The idle value is below zero, so the next Update returns at once.
        m_secondsLeft = kIdle;
        m_line.Show(false);
    }
}
