/*
 * Lists the users of one room and lets the player sort them, look one up or enter. FillUsers
 * copies the lobby's users, and the rows and the selection then point into that copy; names, looks
 * and flags are looked up in the lobby at each drawing. Join decides between watching, refusing,
 * asking for a password and asking the server directly. SetRoom has to come before a join, since
 * the checks and requests use the stored room.
 */
#include "lobby/dialogs/room_detail_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "community/emblem_cache.h"
#include "community/user_badges.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_admission.h"
#include "lobby/dialogs/password_dialog.h"
#include "lobby/dialogs/room_description.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <compare>

REGISTER_CLASS_WITH(FrDtRoomDlg, CGameInfo);

namespace {

// From a row's corner.
constexpr Vec2 kRankCentre{28, 13};
constexpr Vec2 kLook{58, 0};
constexpr Vec2 kEmblem{75, 1};
constexpr Vec2 kName{98, 7};
constexpr Vec2 kStatus{207, 7};
// 207 - 98 - 6 = 103, which leaves a gap of 6 before the status.
constexpr float kNameWidth = kStatus.x - kName.x - 6;
constexpr float kSelectionOverhang = 2;

std::string_view NicknameOf(const CGameInfo& game, const RoomDetailUser& user)
{
    // A user missing from the lobby's list has an empty name, which sorts before the others.
    const LobbyUserEntry* entry = game.lobby.FindUser(user.userNumber);
    return entry ? entry->nickname.View() : std::string_view();
}

/// The column's first order: the best and the furthest on top, and names from A.
std::strong_ordering Compare(const CGameInfo& game, FrDtRoomDlg::Column column, const RoomDetailUser& a,
                             const RoomDetailUser& b)
{
    // Level and status compare b with a, which puts the larger value on top: levels 5 and 9 come
    // as 9, 5. In a ladder channel the points take the place of the level.
    switch (column) {
    case FrDtRoomDlg::Column::Level:
        return game.lobby.ChannelHas(LobbyChannelEntry::kLadder) ? b.ladderPoints <=> a.ladderPoints
                                                                 : b.level <=> a.level;
    case FrDtRoomDlg::Column::Status: return b.Progress() <=> a.Progress();
    default: return NicknameOf(game, a) <=> NicknameOf(game, b);
    }
}

std::string DescribeProgress(const RoomDetailUser& user, bool away)
{
    switch (user.Progress()) {
    case RoomDetailUser::kWaiting: return GetLocalText(away ? "잠수중"_ko : "대기중"_ko);
    case RoomDetailUser::kFinished: return "Fim";
    default: return FormatLocal("%d 홀"_ko, user.Progress());
    }
}

/// The user's entry in the channel says whether there is a title, and the room says which.
const VDib* FindRank(const LobbyState& lobby, const RoomDetailUser& user, const LobbyUserEntry& entry)
{
    const ItemTypeId title = entry.titleId == kNoTitleId ? kNoTitleId : user.titleId;
    return FindRankImage(lobby, user.level, title, LadderGradeOf(user.ladderPoints));
}

void ShowDescription(const CGameInfo& game, FrEdit& view)
{
    for (const std::string& line : DescribeRoom(game.lobby.roomDetail))
        view.AppendText(line);
}

} // namespace

FrDtRoomDlg::FrDtRoomDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Created("gamedesc", [this](FrEdit& view) { ShowDescription(m_game, view); });
    // Goes through EnableJoin so that a ladder channel disables the button from the start.
    on.Bind("join", m_joinButton, [this] { EnableJoin(true); });
    on.Click("join", &FrDtRoomDlg::Join);
    // Stays disabled until SelectHoveredUser has a user to show.
    on.Bind("userinfo", m_userInfoButton, [](FrButton& button) { button.Enable(false); });
    on.Click("userinfo", [this] {
        if (m_selectedUser)
            ShowUserInfo(m_selectedUser->userNumber);
    });

    on.Press("level", [this] { SortUsers(Column::Level); });
    on.Press("id", [this] { SortUsers(Column::Nickname); });
    on.Press("status", [this] { SortUsers(Column::Status); });

    on.Bind("userlist", m_userList, &FrDtRoomDlg::FillUsers);
    on.Draw("userlist", &FrDtRoomDlg::DrawUser);
    on.Press("userlist", &FrDtRoomDlg::SelectHoveredUser);
    on.RightClick("userlist", [this](FrListBox& list) {
        // Selecting first makes the information belong to the row under the pointer; beside the
        // rows the earlier selection stands.
        SelectHoveredUser(list);
        if (m_selectedUser)
            ShowUserInfo(m_selectedUser->userNumber);
    });
}

void FrDtRoomDlg::OnOpen()
{
    FrForm::OnOpen();
    SortUsers(Column::Level);
}

void FrDtRoomDlg::EnableJoin(bool enabled)
{
    if (m_joinButton)
        m_joinButton->Enable(enabled && !m_game.lobby.ChannelHas(LobbyChannelEntry::kLadder));
}

void FrDtRoomDlg::FillUsers(FrListBox& list)
{
    list.SetRightButton(true);
    list.SetWheelTarget();
    // The rows keep pointers to these elements, so m_users must not grow or be assigned again
    // while the list shows them.
    m_users.assign(m_game.lobby.roomDetailUsers.begin(), m_game.lobby.roomDetailUsers.end());
    // Taken by reference, because a copy in the loop would leave the rows pointing at a dead
    // object.
    for (const RoomDetailUser& user : m_users)
        if (!IsHiddenUser(m_game, user.userNumber, user.flags))
            list.AddItem(&user);
}

void FrDtRoomDlg::SortUsers(Column column)
{
    if (!m_userList)
        return;
    // Both members are set before the list gets its comparison, because that reads them. From
    // unreversed Level, Level again gives true, and Status after it gives false.
    m_sortReversed = column == m_sortColumn && !m_sortReversed;
    m_sortColumn = column;
    m_userList->InsertItems([this](const FrListItem& first, const FrListItem& second) {
        const RoomDetailUser& a = *EntryOf<RoomDetailUser>(&first);
        const RoomDetailUser& b = *EntryOf<RoomDetailUser>(&second);
        // Swapping a and b reverses the column but not the tie-break, so users of equal level stay
        // in order from A.
        const auto order = m_sortReversed ? Compare(m_game, m_sortColumn, b, a) : Compare(m_game, m_sortColumn, a, b);
        return std::is_eq(order) ? NicknameOf(m_game, a) < NicknameOf(m_game, b) : std::is_lt(order);
    });
}

void FrDtRoomDlg::DrawUser(FrListBox& list, const FrListItem& row) const
{
    const RoomDetailUser& user = *EntryOf<RoomDetailUser>(&row);
    const LobbyUserEntry* entry = m_game.lobby.FindUser(user.userNumber);
    // Name, look and emblem come from the entry, so without it the row stays blank.
    if (!entry)
        return;

    // Addresses can be compared because the row and the selection point into the same m_users. The
    // bar is drawn first, so that the images and text lie over it.
    if (&user == m_selectedUser) {
        Rect bar = list.GetItemRect(row);
        bar.height += kSelectionOverhang;
        DrawSelectionBar(list, bar);
    }
    const Vec2 corner = row.Position();
    GetRenderer().DrawImageAt(list.FindItemLayout(GetLookImageName(m_game.lobby, entry->look)), corner + kLook);
    DrawCentredImage(list, FindRank(m_game.lobby, user, *entry), corner + kRankCentre);
    GetRenderer().DrawImageAt(GetUserEmblem(entry->guild, entry->flags), corner + kEmblem);

    SetRowPen(list, &user == m_selectedUser, kWhite);
    GetManager().DrawText(corner + kName, FrAlign::Left, entry->nickname, kNameWidth, GetNameTint(entry->flags));
    GetRenderer().DrawText(corner + kStatus, FrAlign::Left, DescribeProgress(user, entry->look.IsAway()));
}

void FrDtRoomDlg::SelectHoveredUser(FrListBox& list)
{
    FrListItem* row = list.GetHoveredItem();
    if (!row)
        return;
    list.Select(row);
    m_selectedUser = EntryOf<RoomDetailUser>(row);
    if (m_userInfoButton)
        m_userInfoButton->Enable(true);
}

void FrDtRoomDlg::Join()
{
    const UserFlags own = m_game.user.info.flags;
    if (own.IsGalleryAccount())
        return Watch();
    // Refusals come before the password question, so nobody types one for a room that would turn
    // them away here.
    if (const char* refusal = FindJoinRefusal(m_game, m_room, /*anyGuild=*/own.IsStaff()))
        return Notify(refusal);
    if (!m_room.isPublic && !own.IsStaff())
        return AskForPassword();

    // Disabled before the request, so that a second click cannot send another.
    EnableJoin(false);
    RequestJoin(m_room.roomNumber);
    Close(FrResult::Ok);
}

void FrDtRoomDlg::Watch()
{
    if (const char* refusal = FindWatchRefusal(m_game, m_room))
        return Notify(refusal);
    RequestWatch(m_room.roomNumber);
    Close(FrResult::Ok);
}

void FrDtRoomDlg::AskForPassword()
{
    if (auto* dialog = CreateDialog<FrPasswordDlg>(this, "password"))
        dialog->Open([this, dialog](FrResult result) { OnPasswordClosed(result, *dialog); }, FrOpen::kKeys);
}

void FrDtRoomDlg::OnPasswordClosed(FrResult result, FrPasswordDlg& dialog)
{
    if (result != FrResult::Ok)
        return;
    // Submit reads the edit, so the password dialog must still exist here; this form closes after
    // it.
    dialog.Submit(m_room.roomNumber);
    Close(FrResult::Ok);
}
