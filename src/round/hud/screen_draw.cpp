#include "round/hud/screen.h"

#include "app/app_state.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/hud/shot_bonus_panel.h"
#include "round/shot/render_toggle.h"
#include "round/sim/club_set.h"
#include "round/widgets/help_popup.h"

#include <array>

namespace {

using Step = ScreenDrawStep;

} // namespace

std::span<const CScreen::DrawRow> CScreen::DrawOrder()
{
    static constexpr std::array<DrawRow, 14> kOrder{{
        {Step::kButtons, false, &CScreen::DrawButtons},
        {Step::kClubPicture, false, &CScreen::DrawClubPicture},
        {Step::kGameClock, false, &CScreen::DrawGameClock},
        {Step::kBaseCircle, true, &CScreen::DrawBaseCircle},
        {Step::kTimeCircle, true, &CScreen::DrawTimeCircle},
        {Step::kGauge, true, &CScreen::DrawGauge},
        {Step::kItemsRates, true, &CScreen::DrawItemsRates},
        {Step::kClubBar, true, &CScreen::DrawClubBar},
        {Step::kClockIcon, true, &CScreen::DrawClockIcon},
        {Step::kSpinPoint, true, &CScreen::DrawSpinPoint},
        {Step::kWidgets, false, &CScreen::DrawWidgets},
        {Step::kLessons, false, &CScreen::DrawLessons},
        {Step::kCommandKeys, true, &CScreen::DrawCommandKeys},
        {Step::kLastReadouts, true, &CScreen::DrawLastReadouts},
    }};
    return kOrder;
}

bool CScreen::GatherFrame(ScreenFrame& frame) const
{
    const RoundDocument* round = CurrentRound();
    frame.view = GetAppState().mainView;
    if (!frame.view || !round)
        return false;
    frame.width = GetAppState().GetScreenWidth();
    frame.height = GetAppState().GetScreenHeight();
    frame.base = BaseLine();
    frame.stateBits = round->stateBits;
    frame.phase = round->phase;
    frame.swingStep = round->swingStep;
    frame.swingView = CRenderToggle::Find() && CRenderToggle::Find()->IsOn();
    frame.putter = CClubSet::Instance().GetCurrentClubKind() == ClubKind::Putter;
    frame.gaugeTop = frame.putter ? frame.base - 10 : frame.base;
    frame.gaugeHeight = frame.putter ? 19 : 9;
    return true;
}

void CScreen::Render()
{
    if (!hudShown)
        return;
    ScreenFrame frame;
    if (!GatherFrame(frame))
        return;
    for (const DrawRow& row : DrawOrder()) {
        if (frame.swingView && !row.duringSwing)
            continue;
        (this->*row.draw)(frame);
    }
}

void CScreen::DrawButtons(const ScreenFrame&) {}
void CScreen::DrawClubPicture(const ScreenFrame&) {}
void CScreen::DrawGameClock(const ScreenFrame&) {}
void CScreen::DrawBaseCircle(const ScreenFrame&) {}
void CScreen::DrawTimeCircle(const ScreenFrame&) {}
void CScreen::DrawGauge(const ScreenFrame&) {}
void CScreen::DrawItemsRates(const ScreenFrame& frame)
{
    if (frame.phase >= kFullPlay && !(frame.stateBits & RS_ADDRESS))
        Send<ITEM_DRAW>(kItemWindowActor);
    // TODO(round/hud): the chat frame and the bonus rates.
}
void CScreen::DrawClubBar(const ScreenFrame&) {}
void CScreen::DrawClockIcon(const ScreenFrame&) {}
void CScreen::DrawSpinPoint(const ScreenFrame&) {}
void CScreen::DrawWidgets(const ScreenFrame& frame)
{
    // TODO(round/hud): the widget group, the players' boxes and the view helps come before these.
    if (!frame.view)
        return;
    if (m_help)
        m_help->Draw(*frame.view);
    if (m_shotBonus)
        m_shotBonus->Draw(*frame.view);
}
void CScreen::DrawLessons(const ScreenFrame&) {}
void CScreen::DrawCommandKeys(const ScreenFrame&) {}
void CScreen::DrawLastReadouts(const ScreenFrame&) {}

void CScreen::DrawSprite(std::string_view key, const Rect& at, uint32_t alpha, uint32_t flags, const Rect& source)
{
    if (VRenderView* view = GetAppState().mainView)
        m_sprites.Draw(*view, key, at, alpha, flags, source);
}

void CScreen::DrawSpriteTinted(std::string_view key, const Rect& at, uint32_t colour, uint32_t flags,
                               const Rect& source)
{
    if (VRenderView* view = GetAppState().mainView)
        m_sprites.DrawTinted(*view, key, at, colour, flags, source);
}
