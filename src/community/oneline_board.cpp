#include "community/oneline_board.h"

#include "engine/core/draw2d/screen_shapes.h"
#include "gamedata/state/session.h"
#include "platform/clock.h"
#include "task/session_query.h"
#include "task/task_scene.h"
#include "ui/manager.h"
#include "ui/render/emoticon_renderer.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <algorithm>

namespace {

constexpr std::string_view kNameOpener = "  <";
constexpr std::string_view kNameCloser = ">";
/// The background's alpha byte at full opacity.
constexpr float kBackgroundAlpha = 0.125f * 256.0f;
constexpr uint32_t kMostBackgroundAlpha = 32;
constexpr float kTextTop = 5.0f;
/// The clip reaches this far above and below the strip, for the emoticons.
constexpr float kClipMargin = 10.0f;

} // namespace

COneLineBoard::COneLineBoard() : m_lastStepMs(Clock::NowMs()) {}

COneLineBoard::~COneLineBoard() = default;

float COneLineBoard::MeasureLine(std::string_view line) const
{
    const FrManager* manager = GetUIManager();
    return manager ? manager->GetEmoticonRenderer().GetTextWidth(line) : 0.0f;
}

void COneLineBoard::AddMessage(std::string_view nickname, std::string_view text)
{
    Message message;
    message.line = std::string(text) + std::string(kNameOpener) + std::string(nickname) + std::string(kNameCloser);
    message.width = MeasureLine(message.line);
    // The next line queues behind this one even before a step has passed.
    message.origin = std::max(m_rect.Right(), GetTailX()) + m_moved;
    message.arrivalMs = Clock::NowMs();
    m_messages.push_back(std::move(message));
}

void COneLineBoard::Clear()
{
    m_messages.clear();
    m_moved = 0;
}

float COneLineBoard::GetTailX() const
{
    return m_messages.empty() ? 0.0f : GetX(m_messages.back()) + m_messages.back().width + kGap;
}

uint32_t COneLineBoard::TakeSteps()
{
    const uint32_t now = Clock::NowMs();
    const uint32_t steps = (now - m_lastStepMs) / kStepMs;
    m_lastStepMs += steps * kStepMs;
    return steps;
}

void COneLineBoard::Update(float seconds)
{
    if (m_fade == Fade::Out) {
        m_alpha = std::max(m_alpha - seconds, 0.0f);
    } else if (m_fade == Fade::In) {
        m_alpha += seconds;
        if (m_alpha > 1.0f) {
            m_alpha = 1.0f;
            m_fade = Fade::None;
        }
    }
    const uint32_t steps = TakeSteps();
    if (m_fade != Fade::None || steps == 0)
        return; // the lines keep their places while they fade

    m_running = !m_cameraAnimating;
    if (!m_running)
        return;
    m_moved += static_cast<double>(steps) * kStepPixels;
    // Lines leave in the order they came, and only once they are wholly past the strip's left edge.
    while (!m_messages.empty() && GetX(m_messages.front()) + m_messages.front().width < m_rect.x)
        m_messages.pop_front();
    if (m_messages.empty())
        m_moved = 0;
}

void COneLineBoard::Draw()
{
    // The round's lean drawing keeps the last picture of the world under the HUD; the board stays off it meanwhile.
    FrManager* manager = GetUIManager();
    if (!manager || GetTaskScene().IsSwingViewOn())
        return;
    FrRenderer& renderer = manager->GetRenderer();
    FrEmoticonRenderer& emoticons = manager->GetEmoticonRenderer();
    const bool inRound = QuerySession().inRound;
    const float alpha = GetAlpha();

    if (!inRound || (m_background && !m_cameraAnimating)) {
        const auto alphaByte = std::min(static_cast<uint32_t>(alpha * kBackgroundAlpha), kMostBackgroundAlpha);
        VDrawRect(renderer.GetView(), m_rect, 0, alphaByte << 24);
    }
    const float oldAlpha = renderer.GetAlpha();
    const uint32_t oldText = renderer.GetTextColor();
    const uint32_t oldShadow = renderer.GetShadowColor();
    renderer.SetAlpha(alpha);
    renderer.SetColors(kWhite, inRound ? kBlack : kWhite);
    const Rect clip{m_rect.x, m_rect.y - kClipMargin, m_rect.width, m_rect.height + 2 * kClipMargin};
    emoticons.SetClipRect(&clip);
    for (const Message& message : m_messages) {
        const float x = GetX(message);
        if (x > m_rect.Right())
            break; // this one and those behind it have not come in yet
        emoticons.DrawText({x + 0.1f, m_rect.y + kTextTop}, FrAlign::Left, message.line, kWhite);
    }
    emoticons.SetClipRect(nullptr);
    renderer.SetColors(oldText, oldShadow);
    renderer.SetAlpha(oldAlpha);
}
