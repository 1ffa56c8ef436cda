// The list of the channel's users, with the buttons that act on one of them. Its rows point into the lobby state's
// `users`.
#pragma once

#include "base/pointer_map.h"
#include "lobby/core/lobby_piece.h"
#include "lobby/pages/room_list/column_headers.h"

#include <vector>

class FrAddFriendDlg;

class UserTab : public LobbyPiece {
public:
    explicit UserTab(CLobbyMain& lobby);

    /// Shown or hidden, the list starts afresh: in the order of the names, with nobody selected.
    void Show(bool shown);
    /// Or kNoUser.
    UserNumber GetSelectedUser() const { return m_selectedUserId; }

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;

private:
    void SetUp();
    void Add(const LobbyUserEntry& user);
    void Remove(const LobbyUserEntry& user);
    void FileArrivedRows();
    void CloseUpRows();
    void Clear();
    void SortBy(UserColumn column);
    /// Without `onlyAdded` the whole list is put in order.
    void SortUserList(bool onlyAdded = false);
    void DrawRow(FrListBox& list, const FrListItem& row) const;

    void Select(UserNumber user);
    void SelectHoveredUser(FrListBox& list);
    void ShowHoveredUser(FrListBox& list);
    void OpenAddFriend();
    void Whisper() const;

    WindowRef<FrListBox> m_list;
    WindowRef<FrButton> m_userInfoButton;
    WindowRef<FrButton> m_addFriendButton;
    WindowRef<FrButton> m_whisperButton;
    WindowRef<FrAddFriendDlg> m_addFriendDlg;
    ColumnHeaders<LobbyUserEntry, UserColumn> m_headers;
    UserNumber m_selectedUserId = kNoUser;
    PointerMap<LobbyUserEntry, FrListItem*> m_rows;
    /// Of users who have arrived since the last frame, not yet in m_rows: a long channel's slots lie all over the
    /// memory, and a whole packet's are fetched ahead of their turn when they are filed together.
    std::vector<std::pair<const LobbyUserEntry*, FrListItem*>> m_arrivedRows;
    std::vector<const FrListItem*> m_leavingRows; ///< of users who have left since the last frame
    bool m_needsSort = false;                     ///< users arrive by the hundred, and are merged in once a frame
    uint32_t m_editsAtSort = 0;                   ///< the lobby state's `userEdits` at the last sort
};
