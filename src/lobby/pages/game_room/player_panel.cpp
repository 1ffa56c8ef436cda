/*
 * Runs the list of a room's players: it keeps the rows in step with the lobby's messages, draws
 * them and answers clicks. The same handlers and members serve each page in Page::kRooms.
 * PlayerOrder decides the order and ShowRows copies it into the list as user numbers, so that
 * drawing and clicking look the player up afresh in the lobby state. DescribeRow gathers a row's
 * state, both for drawing it and for finding its banish button under the pointer. An own team
 * change is sent as a packet, and the rows move when LM_TEAM_CHANGED comes in.
 */
#include "lobby/pages/game_room/player_panel.h"

#include "base/format.h"
#include "community/user_info/user_info_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/room_rules.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_requests.h"
#include "lobby/pages/game_room/player_rows.h"
#include "lobby/panels/avatar_stage.h"
#include "net/packet_writer.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

/// What team lists leave free above them, for their labels.
constexpr Vec2 kTeamListShift{0, 15};

// Null for no row, for a free place and for a user who has left since the row was filled, so
// callers have to check.
UserListEntry* PlayerOf(CGameInfo& game, const FrListItem* item)
{
    return item && !item->data.IsEmpty() ? game.lobby.FindRoomPlayer(item->data.AsUint()) : nullptr;
}

// Copies these two marks alone; seat, team and the other state of the room's entry stay as they
// are.
void TakeMarks(CGameInfo& game, const UserListEntry& update)
{
    if (UserListEntry* player = game.lobby.FindRoomPlayer(update.userNumber)) {
        for (const UserListEntry::State mark : {UserListEntry::kAngel, UserListEntry::kHighRank})
            player->Set(mark, update.Has(mark));
    }
}

} // namespace

PlayerPanel::PlayerPanel(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    for (const std::string_view page : Page::kRooms)
        BindControls(page);
    BindTeamLabels();
}

void PlayerPanel::BindControls(std::string_view page)
{
    auto on = m_main.AddEvents(this, page);
    on.Bind("user", m_list, &PlayerPanel::SetUpList);
    on.Draw("user", &PlayerPanel::DrawRow);
    on.Click("user", &PlayerPanel::OnRoomPlayerClick);
    on.RightClick("user", &PlayerPanel::ShowHoveredPlayer);
    on.DoubleClick("user", &PlayerPanel::FollowHoveredPlayer);
    on.Bind("change_team", m_teamButton);
    on.Click("change_team", &PlayerPanel::SwapOwnTeam);
}

void PlayerPanel::BindTeamLabels()
{
    auto on = m_main.AddEvents(this, Page::kLargeRoom);
    for (size_t index = 0; index < m_teamLabels.size(); ++index) {
        // The controls' names count from 1: index 0 binds "30_team1" and "30_guild1".
        on.Bind(FormatText("30_team%d", index + 1), m_teamLabels[index]);
        on.Bind(FormatText("30_guild%d", index + 1), m_guildLabels[index]);
    }
    on.Bind("30_team_num", m_teamSizes);
    on.Draw("30_team_num", &PlayerPanel::DrawTeamSizes);
}

void PlayerPanel::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_ROOM_PLAYER_ADDED: return AddPlayer(*Unpack<LM_ROOM_PLAYER_ADDED>(message).player);
    case LM_ROOM_PLAYER_REMOVED: return RemovePlayer(Unpack<LM_ROOM_PLAYER_REMOVED>(message).player->userNumber);
    case LM_ROOM_PLAYER_UPDATED: return TakeMarks(Game(), *Unpack<LM_ROOM_PLAYER_UPDATED>(message).player);
    case LM_PLAYER_AWAY: {
        const auto [user, value] = Unpack<LM_PLAYER_AWAY>(message);
        if (UserListEntry* player = Game().lobby.FindRoomPlayer(user))
            player->Set(UserListEntry::kAway, value == 1);
        return;
    }
    case LM_TEAM_CONTROLS: FollowModeChange(); return ShowTeamControls();
    case LM_TEAM_CHANGED: {
        const auto [user, team] = Unpack<LM_TEAM_CHANGED>(message);
        return OnTeamChanged(user, team);
    }
    case LM_EXT_JOINED: m_joinedLargeRoom = true; return;
    }
}

void PlayerPanel::Update(float)
{
    // The key acts on the selected player, so without a selection nothing is sent.
    if (m_selectedUser != kNoUser && Game().user.info.flags.IsPrivileged() && IsWaitingPageShown() &&
        WasActionPressed("FUNC_10"))
        SendRequestAbout(ToGame::StaffKickFromRoom, m_selectedUser);
}

void PlayerPanel::OnPageChange(std::string_view)
{
    m_selectedUser = kNoUser;
    // Until the list is rebuilt both teams count as empty, which also shows in GetTeamSize.
    m_order = {};
}

// The rows

void PlayerPanel::SetUpList(FrListBox& list)
{
    list.SetRightButton(true);
    list.SetDataItemsOnly(true);
    // A newly bound list is taken to stand unshifted, so the flag starts at false and PlaceList
    // moves the list only if there are team lists to make room for.
    m_listsTeams = false;
    PlaceList();

    // A large room that has just been joined still waits for its players, and must not forget its guilds meanwhile.
    if (!IsTournamentMode(Game().lobby.currentRoom.mode) || !m_joinedLargeRoom)
        RefreshRoomPlayerList();
}

void PlayerPanel::PlaceList()
{
    // The exchange stores the new state and yields the old one, so the list moves only on a
    // change: 15 down when team lists appear, 15 up when they go. Calling this again without a
    // change of mode does not shift it twice.
    if (std::exchange(m_listsTeams, HasTeamLists(Game())) != HasTeamLists(Game()))
        m_list->SetPosition(m_list->GetPosition() + (m_listsTeams ? kTeamListShift : kTeamListShift * -1));
}

/// The master may turn a tournament into one of teams, and back.
void PlayerPanel::FollowModeChange()
{
    if (m_list && m_listsTeams != HasTeamLists(Game())) {
        PlaceList();
        RefreshRoomPlayerList();
    }
}

void PlayerPanel::OnPageShown()
{
    // A small room refreshes everybody's avatar, a large one just the own. After joining a large
    // room even that is left to RefreshRoomPlayerList, which does it once the list is rebuilt.
    if (!IsPageShown(Page::kLargeRoom)) {
        for (const UserListEntry& player : Game().lobby.roomPlayers)
            m_main.Avatars().RefreshRoomPlayer(player.userNumber);
    } else if (!m_joinedLargeRoom) {
        m_main.Avatars().RefreshOwnPlayer();
    }
}

void PlayerPanel::RefreshRoomPlayerList()
{
    if (!m_list)
        return;
    m_order.Rebuild(Game());
    ShowRows();

    if (!IsTournamentMode(Game().lobby.currentRoom.mode))
        return;
    // Nobody may be playing any more. This is tested on each refresh, so coming back to the room
    // after the last player has finished brings up the results too.
    if (Game().aftermath.showResults && !IsAnybodyStillPlaying(Game()))
        Post<LM_SHOW_RESULTS>(kLobbyActor);
    if (m_joinedLargeRoom)
        m_main.Avatars().RefreshOwnPlayer();
}

void PlayerPanel::ShowRows()
{
    if (!m_list)
        return;
    // The rows are reused, so that the list stays scrolled as it is.
    const std::vector<UserNumber> users = m_order.GetRows(Game());
    // Index users.size() is the first surplus row: with 10 rows for 8 users, row 8 is removed
    // twice.
    while (m_list->GetItems().size() > users.size())
        m_list->RemoveItem(users.size());
    for (size_t index = 0; index < users.size(); ++index) {
        // A free place holds an empty argument rather than kNoUser, which is what PlayerOf tests
        // for.
        const MessageArg data = users[index] == kNoUser ? MessageArg() : MessageArg(users[index]);
        if (FrListItem* item = m_list->GetItem(index))
            item->data = data;
        else
            m_list->AddItem(data);
    }
}

void PlayerPanel::AddPlayer(const UserListEntry& player)
{
    m_order.Add(Game(), player);
    ShowRows();
}

void PlayerPanel::RemovePlayer(UserNumber user)
{
    m_order.Remove(Game(), user);
    ShowRows();
    // A selection left behind would let the staff key send a request about somebody who is gone.
    if (m_selectedUser == user)
        m_selectedUser = kNoUser;
}

void PlayerPanel::SeatPlayersAsListed()
{
    uint8_t seat = 0;
    // Seats count from 1 and free rows count too: the rows 5, kNoUser, 7 give user 5 seat 1 and
    // user 7 seat 3. With team lists red therefore gets the odd seats and blue the even ones.
    for (const UserNumber user : m_order.GetRows(Game())) {
        ++seat;
        if (UserListEntry* player = Game().lobby.FindRoomPlayer(user))
            player->seat = seat;
    }
}

// The result refers to the list and the item and points into roomPlayers, so it is for immediate
// use and must not be kept.
PlayerRow PlayerPanel::DescribeRow(const FrListItem& item) const
{
    const UserListEntry* player = PlayerOf(Game(), &item);
    if (!player)
        return {*m_list, item};

    // While results are due in the large room, the master is offered the button only if he is
    // privileged as well.
    const bool resultsDue = IsPageShown(Page::kLargeRoom) && Game().aftermath.showResults;
    const bool offersBanish =
        MayBanish(*player) && !player->IsMaster() && (!resultsDue || Game().user.info.flags.IsPrivileged());
    return {*m_list, item, player, player->userNumber == m_selectedUser, offersBanish};
}

bool PlayerPanel::MayBanish(const UserListEntry& player) const
{
    const UserNumber own = Game().OwnUserId();
    return m_main.Room().masterId == own && player.userNumber != own && !Game().lobby.ServerHas(ServerEntry::kLadder) &&
           Game().lobby.currentRoom.mode != GameMode::GuildBattle && !IsPageShown(Page::kLargeRoomResults);
}

void PlayerPanel::DrawRow(const FrListItem& item) const
{
    if (!m_list)
        return;
    const PlayerRow row = DescribeRow(item);
    if (!IsPageShown(Page::kGameRoom))
        return DrawPlayerLine(Game(), row);
    // A free place has no figure, but still gets its card below.
    if (row.player)
        m_main.Avatars().Draw(row.player->userNumber);
    DrawPlayerCard(Game(), row);
}

/// The lobby's entry of the player learns the room, where the information form finds it.
void PlayerPanel::ShowHoveredPlayer()
{
    const FrListItem* item = m_list ? m_list->GetHoveredItem() : nullptr;
    if (!PlayerOf(Game(), item))
        return;
    // Selects the hovered player first, since what follows works on m_selectedUser.
    OnRoomPlayerClick();
    if (LobbyUserEntry* user = Game().lobby.FindUser(m_selectedUser))
        user->roomNumber = Game().lobby.currentRoom.roomNumber;
    ShowUserInfo(m_selectedUser);
}

void PlayerPanel::OnRoomPlayerClick()
{
    const FrListItem* item = m_list ? m_list->GetHoveredItem() : nullptr;
    if (!PlayerOf(Game(), item))
        return;

    const PlayerRow row = DescribeRow(*item);
    m_selectedUser = row.player->userNumber;
    // The drawing places the button with the same function. Both have to choose card or line by
    // the same page, or the place to click would drift from the picture.
    const Rect banishButton = GetBanishRect(row, IsPageShown(Page::kGameRoom));
    if (MayBanish(*row.player) && banishButton.Contains(m_list->GetManager().GetPointer()))
        SendRequestAbout(ToGame::Banish, m_selectedUser);
}

void PlayerPanel::FollowHoveredPlayer()
{
    const UserListEntry* player = PlayerOf(Game(), m_list ? m_list->GetHoveredItem() : nullptr);
    // For observers only, and not for the user they are already watching, whom OwnUserId returns
    // here.
    if (player && Game().IsObserver() && player->userNumber != Game().OwnUserId(/*orObserved=*/true))
        SendRequestAbout(ToGame::FollowPlayer, player->userNumber);
}

// Teams

void PlayerPanel::ShowTeamControls()
{
    const bool observer = Game().IsObserver();
    // A player whose own entry has not arrived yet leaves the controls untouched; observers have
    // no entry and go on.
    if (!observer && !Game().lobby.FindRoomPlayer(Game().OwnUserId()))
        return;

    const GameMode mode = Game().lobby.currentRoom.mode;
    const bool choosesTeam = !observer && (mode == GameMode::Match || mode == GameMode::TeamTournament);
    m_teamButton.Show(choosesTeam);
    m_teamSizes.Show(choosesTeam);
    for (const WindowRef<FrArea>& label : m_teamLabels)
        label.Show(choosesTeam);
    // This depends on the mode alone, so observers of a guild battle see the guild labels too.
    for (const WindowRef<FrArea>& label : m_guildLabels)
        label.Show(mode == GameMode::GuildBattle);
    ShowOwnTeam();
}

void PlayerPanel::ShowOwnTeam()
{
    const UserListEntry* own = Game().lobby.FindRoomPlayer(Game().OwnUserId());
    // Observers have no entry of their own, and not every moment has a bound button.
    if (own && m_teamButton)
        m_teamButton->SetImages(own->GetTeam() == kRedTeam ? "t_select_red" : "t_select_blue");
}

void PlayerPanel::DrawTeamSizes(const FrArea& area) const
{
    // Indexed by Team, so red has to stay first. The offsets count from the area's corner.
    constexpr struct {
        Vec2 offset;
        uint32_t colour;
    } kLabels[kTeams] = {{{140, 2}, 0xFFFF0000}, {{400, 2}, 0xFF0060FF}};

    FrRenderer& renderer = area.GetRenderer();
    renderer.SetStyle(FrTextStyle::Plain);
    for (const Team team : {kRedTeam, kBlueTeam}) {
        renderer.SetColors(kLabels[team].colour, kWhite);
        renderer.Printf(area.GetPosition() + kLabels[team].offset, FrAlign::Left, "(%d)", m_order.GetTeamSize(team));
    }
}

void PlayerPanel::SwapOwnTeam()
{
    UserListEntry* own = Game().lobby.FindRoomPlayer(Game().OwnUserId());
    if (!own || m_main.Room().isReady || m_main.Room().locked)
        return;

    // Flips the lower team bit, red to blue or back, and keeps the other one. The entry changes at
    // once, while the button's picture and the rows wait for OnTeamChanged.
    own->SetField(UserListEntry::kTeamMask, own->GetTeam() ^ 1u);
    CPacketWriter packet(ToGame::ChangeTeam);
    packet.WriteU8(own->GetTeam());
    SendPacket(packet);
}

void PlayerPanel::OnTeamChanged(UserNumber user, uint8_t team)
{
    // Without this test ChangeTeam would list a user who has no entry in the room, and so add a
    // row without a player.
    if (!Game().lobby.FindRoomPlayer(user))
        return;
    // This reads the team from the own entry, not from the argument, so the entry has to hold the
    // new team already.
    ShowOwnTeam();
    m_order.ChangeTeam(Game(), user, team);
    ShowRows();
}
