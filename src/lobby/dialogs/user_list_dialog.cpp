/*
 * Shows the users of the lobby in a sortable list and lets one be invited, whispered to, looked up
 * or added as a friend. Rows point at entries owned by the lobby, so a row has to go before its
 * entry does. The selection is kept as a user number instead, and the actions look it up again in
 * case the user has left. Filling and sorting are separate: after Refresh or AddUser, ApplySort
 * puts the rows in order.
 */
#include "lobby/dialogs/user_list_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/text.h"
#include "community/emblem_cache.h"
#include "community/friend_dialogs.h"
#include "community/user_badges.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "net/packet_writer.h"
#include "ui/controls/button.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/scroll_bar.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrUserListDlg, CGameInfo);

namespace {

constexpr float kNoticeSeconds = 2.0f;
// InviteIfAllowed wants all three at once; a user with only two of them gets nothing from a double
// click.
constexpr uint32_t kInviteFlagsForDoubleClick = UserFlags::kObserver | UserFlags::kPrivileged | UserFlags::kBroadcast;
constexpr uint32_t kStaffNameTint = 0x80FFFFFF;

// From a row's corner.
constexpr Vec2 kInRoomMark{0, 3};
constexpr Vec2 kRankCentre{50, 13};
constexpr Vec2 kEmblem{85, 1};
constexpr Vec2 kName{112, 7};

// Male and female alternate, so an index is an even base plus the sex. LookImageOf and
// kInRoomImage count on this order.
constexpr std::string_view kRowImageNames[] = {
    "i_male",        "i_female",        "i_male_02",    "i_female_02",    "i_male_03", "i_female_03",
    "i_male_manner", "i_female_manner", "i_male_angel", "i_female_angel", "ingame",
};
constexpr size_t kInRoomImage = 10;

size_t LookImageOf(const CGameInfo& game, UserLook look)
{
    const size_t sex = look.IsFemale() ? 1 : 0;
    // Angel outranks manner, and both outrank the channel's own look. A female angel gives 8 + 1 =
    // 9, "i_female_angel".
    if (look.bits & UserLook::kAngel)
        return 8 + sex;
    if (look.bits & UserLook::kManner)
        return 6 + sex;
    if (game.lobby.ChannelHas(LobbyChannelEntry::kLadder | LobbyChannelEntry::kTournament))
        return look.Index();
    return sex;
}

bool IsLadderChannel(const CGameInfo& game)
{
    return game.lobby.ChannelHas(LobbyChannelEntry::kLadder);
}

bool IsGuildBattleRoom(const CGameInfo& game)
{
    return game.lobby.currentRoom.mode == GameMode::GuildBattle;
}

bool Precedes(const LobbyUserEntry& a, const LobbyUserEntry& b, UserListColumn column, bool ladder)
{
    // The natural direction differs by column: women first, higher levels or ladder points first,
    // higher guild ids first, but nicknames from A to Z without regard to case. Equal users
    // precede each other in neither direction, as a sort requires.
    switch (column) {
    case UserListColumn::Sex: return a.look.IsFemale() && !b.look.IsFemale();
    case UserListColumn::Level: return ladder ? a.ladderPoints > b.ladderPoints : a.level > b.level;
    case UserListColumn::Guild: return a.guild.id > b.guild.id;
    default: return CompareNoCase(a.nickname.View(), b.nickname.View()) < 0;
    }
}

} // namespace

bool UserListGoesBefore(const LobbyUserEntry& a, const LobbyUserEntry& b, UserListOrder order, bool ladder)
{
    // Swaps the users rather than negating the result. Negation would make two equal users each go
    // before the other, which is no valid order for a sort.
    return order.reversed ? Precedes(b, a, order.column, ladder) : Precedes(a, b, order.column, ladder);
}

bool IsListedInUserList(const CGameInfo& game, const LobbyUserEntry& user, bool leaveOutOwnUser)
{
    if (leaveOutOwnUser && user.userNumber == game.OwnUserId())
        return false;
    // Staff are visible to privileged users only.
    return !user.flags.IsStaff() || game.user.info.flags.IsPrivileged();
}

FrUserListDlg::FrUserListDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    // Both buttons start disabled, since nobody is selected yet; Select turns them on.
    on.Bind("invite", m_inviteButton, [](FrButton& button) { button.Enable(false); });
    on.Click("invite", &FrUserListDlg::Invite);
    on.Bind("whisper", m_whisperButton, [](FrButton& button) { button.Enable(false); });
    on.Click("whisper", &FrUserListDlg::Whisper);
    on.Click("addfriend", &FrUserListDlg::AddFriend);

    const std::pair<std::string_view, UserListColumn> columns[] = {
        {"sex", UserListColumn::Sex},
        {"level", UserListColumn::Level},
        {"guild", UserListColumn::Guild},
        {"id", UserListColumn::Nickname},
    };
    for (const auto& [name, column] : columns) {
        on.Created(name, AcceptEveryClick);
        on.Click(name, [this, column] { SortBy(column); });
    }

    on.Bind("user", m_list, &FrUserListDlg::SetUpList);
    on.Draw("user", &FrUserListDlg::DrawUserRow);
    on.Press("user", [this](FrListBox& list) { Select(list, /*rightClick=*/false); });
    on.RightClick("user", &FrUserListDlg::ShowSelectedUser);
    on.DoubleClick("user", &FrUserListDlg::InviteIfAllowed);
}

void FrUserListDlg::SetUpList(FrListBox& list)
{
    list.SetRightButton(true);
    list.SetFocus();
    // Looked up once here, so that drawing a row only has to index the array.
    for (size_t i = 0; i < m_rowImages.size(); ++i)
        m_rowImages[i] = list.FindItemLayout(kRowImageNames[i]);
}

// The rows

void FrUserListDlg::Refresh(const LobbyUserMap& users)
{
    if (!m_list)
        return;
    m_list->Clear();
    // The binding refers to the map's own element, so &user stays valid for as long as the entry
    // remains in the map.
    for (const auto& [number, user] : users)
        if (IsListedInUserList(m_game, user))
            m_list->AddItem(&user);
}

void FrUserListDlg::AddUser(const LobbyUserEntry& user)
{
    // Appended as it is, without the test that Refresh makes, so the caller decides whether the
    // user should be listed.
    if (m_list)
        m_list->AddItem(&user);
}

void FrUserListDlg::RemoveUser(const LobbyUserEntry& user)
{
    if (m_list)
        m_list->RemoveFirstIf([&](const FrListItem& row) { return EntryOf<LobbyUserEntry>(&row) == &user; });
}

void FrUserListDlg::ClearUsers()
{
    if (m_list)
        m_list->Clear();
}

void FrUserListDlg::ApplySort()
{
    if (!m_list)
        return;
    const bool ladder = IsLadderChannel(m_game);
    m_list->InsertItems([order = m_order, ladder](const FrListItem& a, const FrListItem& b) {
        const auto* first = EntryOf<LobbyUserEntry>(&a);
        const auto* second = EntryOf<LobbyUserEntry>(&b);
        // Rows without a user go last. For two such rows the answer is false both ways, which
        // keeps the order consistent.
        if (!first || !second)
            return first != nullptr;
        return UserListGoesBefore(*first, *second, order, ladder);
    });
}

void FrUserListDlg::SortBy(UserListColumn column)
{
    // A second click on the same column turns the order round. Another column keeps the current
    // direction, so after reversed levels the guilds come reversed too.
    if (column == m_order.column)
        m_order.reversed = !m_order.reversed;
    m_order.column = column;
    ApplySort();
    if (m_list)
        m_list->GetScrollBar().Reset();
}

void FrUserListDlg::DrawUserRow(const FrListBox& list, const FrListItem& row) const
{
    const LobbyUserEntry* user = EntryOf<LobbyUserEntry>(&row);
    if (!user)
        return;
    FrRenderer& renderer = list.GetRenderer();
    const Vec2 corner = row.Position();

    // The bar is drawn first so that the pictures and the name lie on top of it.
    if (user->userNumber == m_selectedUser)
        DrawSelectionBar(list, {corner.x, corner.y, static_cast<float>(list.GetItemWidth()),
                                static_cast<float>(list.GetItemHeight())});
    renderer.DrawImageAt(m_rowImages[LookImageOf(m_game, user->look)], corner);
    if (user->roomNumber != kNoRoom)
        renderer.DrawImageAt(m_rowImages[kInRoomImage], corner + kInRoomMark);
    DrawCentredImage(list, FindRankImage(m_game.lobby, user->level, user->titleId, LadderGradeOf(user->ladderPoints)),
                     corner + kRankCentre);
    renderer.DrawImageAt(GetUserEmblem(user->guild, user->flags), corner + kEmblem);

    SetRowPen(list, row.hovered, kBlack);
    list.GetManager().DrawText(corner + kName, FrAlign::Left, user->nickname.View(), kAnyWidth,
                               user->flags.IsStaff() ? kStaffNameTint : kWhite);
}

// Choosing a user

void FrUserListDlg::Select(FrListBox& list, bool rightClick)
{
    const LobbyUserEntry* user = EntryOf<LobbyUserEntry>(list.GetHoveredItem());
    // A press beside the rows keeps the earlier selection and the state of the buttons.
    if (!user)
        return;
    m_selectedUser = user->userNumber;
    const UserFlags own = m_game.user.info.flags;
    // The user must be outside any room and the channel must not be a ladder. Beyond that a left
    // press rules out oneself, while a right click rules out observers.
    const bool mayInvite = user->roomNumber == kNoRoom && !IsLadderChannel(m_game) &&
                           (rightClick ? !own.IsObserver() : user->userNumber != m_game.OwnUserId());
    m_inviteButton.Enable(mayInvite && !IsGuildBattleRoom(m_game));
    m_whisperButton.Enable(user->userNumber != m_game.OwnUserId());
}

void FrUserListDlg::ShowSelectedUser(FrListBox& list)
{
    Select(list, /*rightClick=*/true);
    // If the click hit no row, this shows the user selected before, if there was one.
    if (m_selectedUser != kNoUser)
        ShowUserInfo(m_selectedUser);
}

void FrUserListDlg::Invite()
{
    // The number may have outlived the user, in which case nothing is sent.
    const LobbyUserEntry* user = m_selectedUser == kNoUser ? nullptr : m_game.lobby.FindUser(m_selectedUser);
    if (!user)
        return;
    // Restarted by each invitation, so another one sent while the notice is open keeps it open for
    // two more seconds.
    m_noticeTime = kNoticeSeconds;
    if (!m_notice) {
        m_notice = CreateDialog(this, "wait");
        if (m_notice) {
            m_notice->SetMessage(FormatLocal("%s님에게 초대 메시지를 보냈습니다"_ko, user->nickname.View()));
            m_notice->Open({}, FrOpen::kNone);
            // The notice closes by itself in Update, so its cancel button is hidden.
            if (auto* cancel = m_notice->FindChild<FrButton>("cancel"))
                cancel->Show(false);
        }
    }
    // Sent whether or not the notice could be created.
    CPacketWriter packet(ToGame::InviteUser);
    packet.WriteU32(user->userNumber);
    SendPacket(packet);
}

void FrUserListDlg::InviteIfAllowed()
{
    // Compared with the whole mask, because a test for nonzero would let any single flag through.
    if ((m_game.user.info.flags.bits & kInviteFlagsForDoubleClick) == kInviteFlagsForDoubleClick)
        Invite();
}

void FrUserListDlg::Whisper()
{
    if (m_selectedUser == kNoUser)
        return m_whisperButton.Enable(false);
    // Someone who has left the lobby is no longer found, and the whisper is quietly dropped.
    if (const LobbyUserEntry* user = m_game.lobby.FindUser(m_selectedUser))
        TellLobby<LM_WHISPER_TO>(user->nickname.View());
}

void FrUserListDlg::AddFriend()
{
    // For oneself, or a user who is not found, the dialog opens with empty names to be typed in.
    const LobbyUserEntry* user = m_selectedUser != m_game.OwnUserId() ? m_game.lobby.FindUser(m_selectedUser) : nullptr;
    OpenAddFriendDialog(this, user ? user->loginName.View() : std::string_view(),
                        user ? user->nickname.View() : std::string_view());
}

void FrUserListDlg::Update(float dt)
{
    FrForm::Update(dt);
    if (!m_notice)
        return;
    m_noticeTime -= dt;
    // Closes only below zero: with frames of 0.5 s the fourth brings 2.0 to exactly 0, and the
    // fifth closes the notice.
    if (m_noticeTime < 0) {
        m_notice.Close(FrResult::Cancel);
        // Cleared so that the next invitation creates a new notice with its own name in it.
        m_notice = nullptr;
    }
}
