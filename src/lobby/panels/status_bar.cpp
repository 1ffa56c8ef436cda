/*
 * Fills the strip on the top page, the room list and the room pages, with the same handlers bound
 * for each. The place and the level are set when their controls are created, while the balances
 * and the equipment are read from the game info at each draw and so follow changes by themselves.
 * The place's control is also kept by reference, because LM_SERVER_NAME rewrites its text later.
 */
#include "lobby/panels/status_bar.h"

#include "community/user_info/user_info_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/viewed_player.h"
#include "screens/top_bar.h"
#include "ui/controls/area.h"
#include "ui/controls/static.h"

namespace {

void HideFromObserver(const CGameInfo& game, FrArea& area)
{
    // This can just hide: for anyone else the area keeps the visibility that its layout gave it.
    if (game.IsObserver())
        area.Show(false);
}

void ShowLevel(const CGameInfo& game, FrArea& area)
{
    HideFromObserver(game, area);
    area.SetImage(GetLevelImageName(game.user.stats.level));
}

void DrawEquipment(CGameInfo& game, FrArea& area)
{
    const std::optional<ViewedPlayer> player = FindViewedPlayer(game);
    if (!player)
        return;
    EquipmentStrip items{.clubSet = player->clubSetId, .ball = player->ballId};
    // A character or caddie may be missing; its field then keeps the strip's default.
    if (player->character)
        items.character = player->character->characterId;
    if (player->caddie)
        items.caddie = player->caddie->caddieId;
    DrawEquipmentStrip(area, items);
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
    auto on = m_main.AddEvents(this, page);
    on.Bind("site", m_site, [this](FrStatic& site) { site.SetText(DescribeSite(Game())); });
    on.Created("level", [this](FrArea& area) { ShowLevel(Game(), area); });
    on.Created("zel", [this](FrArea& area) { HideFromObserver(Game(), area); });
    on.Created("cookie", [this](FrArea& area) { HideFromObserver(Game(), area); });
    on.Draw("zel", [this](FrArea& area) { DrawBalance(m_main.Digits(), area, Game().user.stats.zel); });
    on.Draw("cookie", [this](FrArea& area) { DrawBalance(m_main.Digits(), area, Game().user.stats.cookies); });
    on.Draw("equips", [this](FrArea& area) { DrawEquipment(Game(), area); });
    on.Click("myinfo", [this] {
        FrWnd* notice = nullptr;
        // The handler writes the window through this pointer during the call. The pointer stays
        // null if there is no notice to close before the user info opens.
        TellLobby<LM_GET_NOTICE_WINDOW>(&notice);
        if (notice)
            notice->Close(true);
        ShowUserInfo(Game().OwnUserId());
    });
}

void StatusBar::OnMessage(const ActorMessage& message)
{
    // The message serves as a signal and the name is read from the lobby state, so currentServer
    // must be up to date before it is sent.
    if (message.code == LM_SERVER_NAME && m_site)
        m_site->SetText(Game().lobby.currentServer.name);
}
