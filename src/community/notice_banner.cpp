/*
 * Runs a queue of text notices as a small state machine driven by elapsed time. AddMessage appends
 * to a list; Update first brings the frame down, then moves the text, and calls FinishPass once
 * the current notice has left the window. m_current, an iterator into that list, ties these steps
 * together and equals end() while nothing scrolls. Render changes none of this state.
 */
#include "community/notice_banner.h"

#include "app/app_state.h"
#include "app/sound/wave_sound_table.h"
#include "community/oneline_board.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/state/session.h"
#include "task/session_query.h"
#include "ui/render/ui_font.h"

namespace {

constexpr const char* kFrameImages[] = {"notice_l.tga?icons.bres", "notice_m.tga?icons.bres",
                                        "notice_r.tga?icons.bres"};
constexpr std::string_view kArrivalCue = "notice_dingdong";
constexpr uint32_t kFrameColour = 0xa0ffffff;
constexpr float kFrameLeftOfWindow = 170.0f;
constexpr float kFrameWidth = 320.0f;
constexpr float kTextTop = 7.0f;
/// Below this the text has not been placed yet.
constexpr float kUnplacedX = -5000.0f;
/// Within this of 0 the frame counts as down.
constexpr float kShownSlack = 0.1f;

COneLineBoard* RoundBoard()
{
    return QuerySession().inRound ? COneLineBoard::Find() : nullptr;
}

} // namespace

CNoticeBanner::CNoticeBanner() : m_font(CreateUiFont()), m_current(m_notices.end())
{
    for (size_t piece = 0; piece < m_frame.size(); ++piece)
        m_frame[piece] = Resources().CreateSprite(kFrameImages[piece]);
}

CNoticeBanner::~CNoticeBanner()
{
    if (m_font)
        Resources().ReleaseFont(m_font);
}

float CNoticeBanner::HalfWidth() const
{
    const VRenderView* view = GetAppState().mainView;
    return (view ? view->Width() : m_screenWidth) / 2;
}

float CNoticeBanner::MeasureText(std::string_view text) const
{
    return m_font ? m_font->MeasureString(GetAppState().mainView, text) : 0.0f;
}

void CNoticeBanner::AddMessage(std::string_view text, int passes, bool immediate)
{
    // Taken before the push, after which the list is no longer empty.
    const bool wasEmpty = m_notices.empty();
    m_notices.push_back({std::string(text), passes, MeasureText(text)});
    if (wasEmpty && m_frameY < -kShownSlack)
        PlayCue(kArrivalCue, kSoundOnce, kArrivalCue);
    // The interrupted notice loses no pass. The new one is last in the list, so after its pass the
    // turn goes to the first.
    if (immediate) {
        m_current = std::prev(m_notices.end());
        m_textX = TextStart();
    }
    if (COneLineBoard* board = RoundBoard())
        board->FadeOut();
}

void CNoticeBanner::Update(float seconds)
{
    if (m_current == m_notices.end())
        m_current = m_notices.begin();
    if (m_notices.empty()) {
        m_frameY = std::max(m_frameY - seconds * kSpeed, kHiddenY);
        // The board comes back on every screen, not only in a round, or it would stay hidden in the lobby.
        if (COneLineBoard* board = COneLineBoard::Find(); board && board->IsFadingOut())
            board->FadeIn();
        return;
    }
    // The text waits until the frame is down: from -50 at 30 pixels a second that takes about 1.7
    // seconds. A frame on its way up turns back from where it is.
    if (m_frameY < -kShownSlack) {
        m_frameY += seconds * kSpeed;
        if (m_frameY < 0)
            return;
        m_frameY = 0;
    }
    if (m_textX < kUnplacedX)
        m_textX = TextStart();
    m_textX -= seconds * kSpeed;
    if (m_textX + m_current->width < WindowLeft())
        FinishPass();
}

void CNoticeBanner::FinishPass()
{
    m_textX = TextStart();
    // Step on before erasing, since erase invalidates the iterator to the removed notice. With 2
    // passes, the first leaves 1 and the notice stays; the second leaves 0 and removes it.
    const auto passed = m_current++;
    if (--passed->passesLeft < 1)
        m_notices.erase(passed);
    if (m_current == m_notices.end())
        m_current = m_notices.begin();
}

void CNoticeBanner::Render()
{
    VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    const float half = HalfWidth();
    const bool hasFrame = m_frame[0] && m_frame[1] && m_frame[2];
    // The exact comparison works because Update clamps the way up to kHiddenY itself.
    if (hasFrame && m_frameY != kHiddenY) {
        const auto width = [](const VSprite& sprite) { return static_cast<float>(sprite.ImageWidth()); };
        const auto height = [](const VSprite& sprite) { return static_cast<float>(sprite.ImageHeight()); };
        float x = half - kFrameLeftOfWindow;
        m_frame[0]->Draw(*view, kWholeTexture, {x, m_frameY, width(*m_frame[0]), height(*m_frame[0])}, 0, kFrameColour);
        x += width(*m_frame[0]);
        // The right piece ends 320 pixels after the left one's right edge: with a left piece 20
        // wide the frame spans 340, centred.
        const float middle = kFrameWidth - width(*m_frame[2]);
        m_frame[1]->Draw(*view, kWholeTexture, {x, m_frameY, middle, height(*m_frame[1])}, 0, kFrameColour);
        x += middle;
        m_frame[2]->Draw(*view, kWholeTexture, {x, m_frameY, width(*m_frame[2]), height(*m_frame[2])}, 0, kFrameColour);
    }
    if (m_current == m_notices.end() || !m_font)
        return;
    const Rect window{half - kWindowWidth / 2, 0, kWindowWidth, kWindowHeight};
    VSetClipRect(*m_font, &window);
    // Cut to a whole pixel for drawing, so 412.7 is drawn at 412.1, while m_textX keeps its
    // fraction for the next update.
    m_font->DrawText(*view, static_cast<float>(static_cast<int>(m_textX)) + 0.1f, kTextTop, m_current->text,
                     Prim::kNearest, kWhite);
    // Flushed before the clip is lifted, so that text still queued in the font is cut to the
    // window.
    m_font->Flush(*view);
    VSetClipRect(*m_font, nullptr);
}
