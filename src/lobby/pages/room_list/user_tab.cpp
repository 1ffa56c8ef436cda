/*
 * Keeps a row for each visible user of the channel and carries out what the buttons ask for the
 * selected one. Arrivals and departures come in bulk, so Add and Remove note them cheaply, and
 * Update files the new rows, drops the emptied ones and sorts once a frame. m_rows leads from an
 * entry to its row; a new row waits in m_arrivedRows first, so whatever searches m_rows must call
 * FileArrivedRows before it. The selection is a user number, not a row, and so survives sorting.
 */
#include "lobby/pages/room_list/user_tab.h"

#include "app/options/options.h"
#include "community/emblem_cache.h"
#include "community/friend_dialogs.h"
#include "community/user_badges.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/lobby_lookup.h"
#include "ui/controls/scroll_bar.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

// From a row's corner.
constexpr Vec2 kInRoomMark{0, 3};
constexpr Vec2 kRankCentre{50, 13};
constexpr Vec2 kEmblem{85, 1};
constexpr Vec2 kName{117, 7};
constexpr float kNameWidth = 97;

/// Where the options keep the list's last sort column; nowhere without options.
int* StoredSortColumn(COptions* options)
{
    // A pointer, so that SetUp can read the column through it and SortUserList can write it back.
    return options ? &options->GetValues().userSort : nullptr;
}

} // namespace

UserTab::UserTab(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    const auto disable = [](FrWnd& button) { button.Enable(false); };

    auto on = lobby.AddEvents(this, Page::kRoomList);
    on.Bind("user", m_list, &UserTab::SetUp);
    on.Draw("user", &UserTab::DrawRow);
    on.Click("user", &UserTab::SelectHoveredUser);
    on.RightClick("user", &UserTab::ShowHoveredUser);
    on.DoubleClick("user", &UserTab::ShowHoveredUser);
    m_headers.Bind(on, {"sex_button", "level_button", "guild_button", "id_button"},
                   [this](UserColumn column) { SortBy(column); });

    on.Bind("user_info", m_userInfoButton, disable);
    on.Click("user_info", [this](FrButton& button) {
        // The selection is tested again at the click; with nobody selected the button turns itself
        // off.
        if (m_selectedUserId == kNoUser)
            button.Enable(false);
        else
            ShowUserInfo(m_selectedUserId);
    });
    on.Bind("whisper", m_whisperButton, disable);
    on.Click("whisper", &UserTab::Whisper);
    // Not disabled at the start, unlike its neighbours: the dialog can be opened with nobody
    // selected, and its fields are then blank.
    on.Bind("addfriend", m_addFriendButton);
    on.Click("addfriend", &UserTab::OpenAddFriend);
}

void UserTab::Show(bool shown)
{
    m_list.Show(shown);
    for (const auto& button : {m_userInfoButton, m_addFriendButton, m_whisperButton})
        button.Show(shown);
    Select(kNoUser);
    // This replaces whatever column was chosen, and the sort that follows stores the nickname
    // column in the options as well.
    m_headers.order = {UserColumn::Nickname};
    SortUserList();
}

void UserTab::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_USER_ADDED: return Add(*Unpack<LM_USER_ADDED>(message).user);
    case LM_USER_REMOVED: return Remove(*Unpack<LM_USER_REMOVED>(message).user);
    case LM_USER_LIST_CLEAR: return Clear();
    case LM_FOUND_USER:
        // The answer may come after the dialog has been closed, and is then dropped.
        if (FrAddFriendDlg* dialog = m_addFriendDlg)
            dialog->SetNick(Unpack<LM_FOUND_USER>(message).nickname);
        return;
    default: return;
    }
}

void UserTab::Update(float)
{
    FileArrivedRows();
    CloseUpRows();
    // A whole channel arrives a packet a frame, so only the new rows are put in their places, unless an entry has
    // changed since the list was last sorted.
    if (m_needsSort)
        SortUserList(/*onlyAdded=*/m_editsAtSort == Game().lobby.userEdits);
}

void UserTab::SetUp()
{
    // Must come before the sort below, which writes the current column back to the options and
    // would otherwise replace the stored one.
    if (const int* stored = StoredSortColumn(Services().options))
        m_headers.order.column = static_cast<UserColumn>(*stored);
    m_list->SetRightButton(true);
    m_list->SetStyle(FrStyle::kNoDoubleClick, false);
    // The map and both vectors may still hold row pointers from an earlier list window, so they
    // are emptied before the new list is filled.
    Clear();
    for (const auto& [number, user] : Game().lobby.users)
        Add(user);
    SortUserList();
}

void UserTab::Add(const LobbyUserEntry& user)
{
    // Without a list the user is not lost: SetUp goes through all of the lobby state's users when
    // the window appears.
    if (!m_list || IsHiddenUser(Game(), user.userNumber, user.flags))
        return;
    FrListItem* row = m_list->AddItem(&user);
    m_headers.SetKey(*row, Game().lobby);
    // The row's address is kept here and later in m_rows, so the list must not move its rows in
    // memory while others come and go.
    m_arrivedRows.emplace_back(&user, row);
    m_needsSort = true;
}

// Even a hidden user may have a row, from before they were. Users leave by the hundred, so the row lets go of the
// entry, which goes after this, at once, and the list closes up behind them once a frame.
void UserTab::Remove(const LobbyUserEntry& user)
{
    // Someone who arrives and leaves within one frame is still in m_arrivedRows; filing first lets
    // the search below find the row.
    FileArrivedRows();
    // The pointer found leads into the map's own slot, so the row is emptied and noted before
    // Erase. Until the list closes up, DrawRow meets a row without an entry and draws nothing.
    if (FrListItem** row = m_rows.Find(&user); m_list && row) {
        (*row)->data = {};
        m_leavingRows.push_back(*row);
        m_rows.Erase(&user);
    }
    // Outside the block above, because a user without a row can still be the selected one.
    if (user.userNumber == m_selectedUserId)
        Select(kNoUser);
}

void UserTab::FileArrivedRows()
{
    if (m_arrivedRows.empty())
        return;
    constexpr size_t kFetchAhead = 8;
    // Room for everyone is made beforehand, so the table need not grow in the loop and leave the
    // prefetched slots behind.
    m_rows.Reserve(m_rows.Size() + m_arrivedRows.size());
    for (size_t i = 0; i < m_arrivedRows.size(); ++i) {
        // With 20 arrivals, turns 0 to 11 prefetch the slots of entries 8 to 19, and the last
        // eight turns have nothing left to fetch.
        if (i + kFetchAhead < m_arrivedRows.size())
            m_rows.Prefetch(m_arrivedRows[i + kFetchAhead].first);
        m_rows.Set(m_arrivedRows[i].first, m_arrivedRows[i].second);
    }
    m_arrivedRows.clear();
}

void UserTab::CloseUpRows()
{
    // All the rows go in one call, which spares the list from closing up once for each user.
    if (m_list && !m_leavingRows.empty())
        m_list->RemoveItems(m_leavingRows);
    m_leavingRows.clear();
}

void UserTab::Clear()
{
    // The stored row pointers go before the list destroys the rows they point to.
    m_rows.Clear();
    m_arrivedRows.clear();
    m_leavingRows.clear();
    if (m_list)
        m_list->Clear();
    Select(kNoUser);
}

void UserTab::SortBy(UserColumn column)
{
    // While the list is hidden, as on the friends' tab, a press on a heading neither chooses a
    // column here nor sorts.
    if (!m_list.IsVisible())
        return m_headers.MarkColumn();
    m_headers.Choose(column);
    SortUserList();
    m_list->GetScrollBar().Reset();
}

void UserTab::SortUserList(bool onlyAdded)
{
    // Rows emptied by Remove leave first, so the sort does not meet rows without a user.
    CloseUpRows();
    m_needsSort = false;
    m_editsAtSort = Game().lobby.userEdits;
    if (!m_list)
        return;
    if (onlyAdded)
        m_headers.SortAdded(*m_list, Game().lobby);
    else
        m_headers.Sort(*m_list, Game().lobby);
    if (int* stored = StoredSortColumn(Services().options))
        *stored = static_cast<int>(m_headers.order.column);
}

void UserTab::DrawRow(FrListBox& list, const FrListItem& row) const
{
    const LobbyUserEntry* entry = EntryOf<LobbyUserEntry>(&row);
    if (!entry)
        return; // a user who has just left
    const LobbyUserEntry& user = *entry;
    const Vec2 corner = row.Position();

    if (user.userNumber == m_selectedUserId)
        DrawSelectionBar(list, list.GetItemRect(row));
    list.GetRenderer().DrawImageAt(list.FindItemLayout(GetLookImageName(Game().lobby, user.look)), corner);
    // Drawn after the look's picture, so the mark lies on top of it.
    if (user.roomNumber != kNoRoom)
        list.GetRenderer().DrawImageAt(list.FindItemLayout("ingame"), corner + kInRoomMark);
    DrawCentredImage(list, FindRankImage(Game().lobby, user.level, user.titleId, LadderGradeOf(user.ladderPoints)),
                     corner + kRankCentre);
    list.GetRenderer().DrawImageAt(GetUserEmblem(user.guild, user.flags), corner + kEmblem);

    SetRowPen(list, row.hovered, kBlack);
    list.GetManager().DrawText(corner + kName, FrAlign::Left, user.nickname, kNameWidth, GetNameTint(user.flags));
}

void UserTab::Select(UserNumber user)
{
    m_selectedUserId = user;
    m_userInfoButton.Enable(user != kNoUser);
    // The user's own row can be selected and looked up, but one cannot whisper to oneself.
    m_whisperButton.Enable(user != kNoUser && user != Game().OwnUserId());
}

void UserTab::SelectHoveredUser(FrListBox& list)
{
    // A click on no user keeps the present selection, where the room list would clear it.
    if (const auto* user = EntryOf<LobbyUserEntry>(list.GetHoveredItem()))
        Select(user->userNumber);
}

void UserTab::ShowHoveredUser(FrListBox& list)
{
    if (const auto* user = EntryOf<LobbyUserEntry>(list.GetHoveredItem())) {
        Select(user->userNumber);
        ShowUserInfo(user->userNumber);
    }
}

/// Filled in from the selected user; the answer to its check comes back as LM_FOUND_USER.
void UserTab::OpenAddFriend()
{
    if (m_addFriendDlg)
        return;
    // The user's own entry is not offered as a friend: with oneself selected, or a user who is no
    // longer found, the dialog opens with blank fields.
    const LobbyUserEntry* user =
        m_selectedUserId != Game().OwnUserId() ? Game().lobby.FindUser(m_selectedUserId) : nullptr;
    m_addFriendDlg = OpenAddFriendDialog(&m_main, user ? user->loginName.View() : std::string_view(),
                                         user ? user->nickname.View() : std::string_view());
}

void UserTab::Whisper() const
{
    // The message carries a nickname, so the number is turned into one at the moment of the click;
    // if the user is not found, nothing is sent.
    if (const LobbyUserEntry* user = Game().lobby.FindUser(m_selectedUserId))
        TellLobby<LM_WHISPER_TO>(user->nickname.View());
}
