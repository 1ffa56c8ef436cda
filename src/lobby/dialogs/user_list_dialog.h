// The channel's users, as the game room lists them to invite one, whisper to one or befriend one. The rows point into
// the lobby state's `users`, so the lobby hands the dialog every change of that map before the entry goes.
#pragma once

#include "gamedata/lobby/lobby_state.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <map>

class CGameInfo;
class FrButton;
class FrListBox;
class VDib;
struct FrListItem;

/// The channel's users by number, as the lobby state's `users` holds them.
using LobbyUserMap = std::map<UserNumber, LobbyUserEntry>;

enum class UserListColumn : uint8_t { Sex, Level, Guild, Nickname };

struct UserListOrder {
    UserListColumn column = UserListColumn::Nickname;
    bool reversed = false;
};

/// Whether `a` goes before `b`: women, the higher level (in a ladder channel the more points), the higher guild id, or
/// the nickname without regard to case; reversed the other way round. Equal keys tie.
bool UserListGoesBefore(const LobbyUserEntry& a, const LobbyUserEntry& b, UserListOrder order, bool ladder);

/// The list leaves out staff unless the own user is privileged. A refresh also leaves out the own user, an arrival
/// does not.
bool IsListedInUserList(const CGameInfo& game, const LobbyUserEntry& user, bool leaveOutOwnUser = true);

class FrUserListDlg : public FrForm {
    DECLARE_CLASS(FrUserListDlg, FrForm);

public:
    explicit FrUserListDlg(CGameInfo& game);

    /// Lists every user of the map who may be listed, in the map's order, unsorted.
    void Refresh(const LobbyUserMap& users);
    void AddUser(const LobbyUserEntry& user);
    /// Drops the row of this very entry, which is about to leave the map.
    void RemoveUser(const LobbyUserEntry& user);
    /// The map has been emptied.
    void ClearUsers();
    void ApplySort();

    UserListOrder GetOrder() const { return m_order; }
    UserNumber GetSelectedUser() const { return m_selectedUser; }

    void Update(float dt) override;

private:
    void SetUpList(FrListBox& list);
    void DrawUserRow(const FrListBox& list, const FrListItem& row) const;
    void SortBy(UserListColumn column);
    void Select(FrListBox& list, bool rightClick);
    void ShowSelectedUser(FrListBox& list);
    void Invite();
    void InviteIfAllowed();
    void Whisper();
    void AddFriend();

    CGameInfo& m_game;
    float m_noticeTime = 0;
    WindowRef<FrForm> m_notice;
    WindowRef<FrButton> m_whisperButton;
    WindowRef<FrButton> m_inviteButton;
    WindowRef<FrListBox> m_list;
    UserNumber m_selectedUser = kNoUser;
    std::array<const VDib*, 11> m_rowImages{};
    UserListOrder m_order;
};
