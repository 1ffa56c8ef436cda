#include "lobby/panels/status_bar.h"

#include "engine/core/draw2d/screen_shapes.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/user_badges.h"
#include "lobby/core/viewed_player.h"
#include "ui/controls/area.h"
#include "ui/controls/static.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr Vec2 kAmountOffset{30, 6};
constexpr float kAmountSpacing = 2;
constexpr uint32_t kAmountColour = 0xFFFFD18E;

constexpr float kIconSize = 24;
constexpr float kIconPitch = 25;

std::string DescribeSite()
{
    if (GetGameInfo().round.playType != PlayType::Online)
        return "OFFLINE PLAY";
    if (LobbyCurrentChannel.name.Empty())
        return LobbyCurrentServer.name.Str();
    return FormatText("%s > %s", LobbyCurrentServer.name.View(), LobbyCurrentChannel.name.View());
}

void HideFromObserver(FrArea& area)
{
    if (GetGameInfo().IsObserver())
        area.Show(false);
}

void ShowLevel(FrArea& area)
{
    HideFromObserver(area);
    area.SetImage(GetLevelImageName(GetGameInfo().user.stats.level));
}

/// Empty for a thing without a record.
std::string_view IconOf(ItemTypeId itemId)
{
    const ItemBaseData* item = GetGameDataTables().FindAny(itemId);
    return item ? item->icon.View() : std::string_view();
}

void DrawEquipment(FrArea& area)
{
    const std::optional<ViewedPlayer> player = FindViewedPlayer();
    if (!player)
        return;
    const std::string_view icons[] = {
        player->character ? IconOf(player->character->characterId) : "",
        player->caddie ? IconOf(player->caddie->caddieId) : "caddie_no",
        IconOf(player->clubSetId),
        IconOf(player->ballId),
    };

    FrRenderer& renderer = area.GetRenderer();
    Vec2 corner = area.GetPosition();
    for (const std::string_view icon : icons) {
        if (!icon.empty()) {
            renderer.DrawImage(area.GetManager().GetImage("ITEMS", icon), {corner.x, corner.y, kIconSize, kIconSize});
            VDrawRectOutline(renderer.GetView(), {corner.x, corner.y, kIconSize - 1, kIconSize}, 0, kBlack);
        }
        corner.x += kIconPitch;
    }
}

} // namespace

StatusBar::StatusBar(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    BindControls(Page::kTop);
    BindControls(Page::kRoomList);
    for (const std::string_view page : Page::kRooms)
        BindControls(page);
}

void StatusBar::BindControls(std::string_view page)
{
    auto on = m_lobby.AddEvents(this, page);
    on.Bind("site", m_site, [](FrStatic& site) { site.SetText(DescribeSite()); });
    on.Created("level", ShowLevel);
    on.Created("zel", HideFromObserver);
    on.Created("cookie", HideFromObserver);
    on.Draw("zel", [this](FrArea& area) { DrawAmount(area, GetGameInfo().user.stats.zel); });
    on.Draw("cookie", [this](FrArea& area) { DrawAmount(area, GetGameInfo().user.stats.cookies); });
    on.Draw("equips", DrawEquipment);
    // TODO(community): a click on "myinfo" closes the notice pop-up and shows the own user's information.
}

void StatusBar::OnMessage(const ActorMessage& message)
{
    if (message.code == LM_SERVER_NAME && m_site)
        m_site->SetText(LobbyCurrentServer.name);
}

void StatusBar::DrawAmount(const FrArea& area, uint32_t amount) const
{
    m_lobby.DrawDigitText(area.GetPosition() + kAmountOffset, FormatThousands(amount), kAmountSpacing, FrAlign::Left, 1,
                          kAmountColour);
}
