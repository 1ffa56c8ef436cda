// How far the other players of the room have loaded the round, as the server reports it.
#include "app/app_state.h"
#include "base/encoding.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "round/rules/golf_task.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

namespace {

constexpr float kLinesX = 20, kLinesAboveBottom = 100, kLineHeight = 20;
constexpr uint32_t kTextColour = 0xFFFFFFFF, kOutlineColour = 0xFF000000;

} // namespace

// A report for a number outside the room's list is dropped, so strangers add no entry. Progress is
// capped at `kLoaded`: a byte of 200 is stored as 10 and counts as finished.
void CGolfTask::OnPeerLoading(UserNumber connectionId, uint8_t progress)
{
    const auto& players = Game().lobby.roomPlayers;
    if (std::any_of(players.begin(), players.end(),
                    [&](const UserListEntry& player) { return player.userNumber == connectionId; }))
        m_peerLoading[connectionId] = std::min(progress, kLoaded);
}

std::vector<std::string> CGolfTask::PeerLoadingLines()
{
    std::vector<std::string> lines;
    const UserNumber own = Game().OwnUserId();
    for (const UserListEntry& player : Game().lobby.roomPlayers) {
        if (player.userNumber == own)
            continue;
        // The lookup inserts 0 for a player who has not reported yet, who then shows as 0%. This
        // insertion is why the method is not const. Progress counts in tenths, so 7 reads as 70%.
        const uint8_t progress = m_peerLoading[player.userNumber];
        const std::string_view name = player.nickname.View();
        lines.push_back(progress == kLoaded ? FormatLocal("%s님은 로딩 완료 입니다."_ko, name)
                                            : FormatLocal("%s님은 현재 %d%% 로딩 중 입니다."_ko, name, progress * 10));
    }
    return lines;
}

void CGolfTask::DrawPeerLoading()
{
    FrUI* ui = GetUI();
    const VRenderView* view = GetAppState().mainView;
    if (!ui || !ui->GetManager() || !view)
        return;
    FrRenderer& text = ui->GetManager()->GetRenderer();
    // The renderer belongs to the UI manager, so its style and colours are saved here and put back
    // at the end; without that, text drawn later would come out white and outlined.
    const FrTextStyle style = text.GetStyle();
    const uint32_t colour = text.GetTextColor(), shadow = text.GetShadowColor();
    text.SetColors(kTextColour, kOutlineColour);
    text.SetStyle(FrTextStyle::Outlined);
    float y = view->Height() - kLinesAboveBottom;
    for (const std::string& line : PeerLoadingLines()) {
        text.DrawText({kLinesX, y}, FrAlign::Left, line);
        y += kLineHeight;
    }
    text.SetStyle(style);
    text.SetColors(colour, shadow);
}
