// A look into a room from the room list: its game, its users and how far they have got, and a way in. The dialog shows
// the details that the server sent last, and closes with OK once it has asked to enter.
#pragma once

#include "gamedata/records/room_records.h"
#include "ui/form.h"

class CGameInfo;
class FrButton;
class FrListBox;
class FrPasswordDlg;

class FrDtRoomDlg : public FrForm {
    DECLARE_CLASS(FrDtRoomDlg, FrForm);

public:
    enum class Column { Level, Nickname, Status };

    explicit FrDtRoomDlg(CGameInfo& game);

    void SetRoom(const LobbyRoomEntry& room) { m_room = room; }
    /// In a ladder channel the button stays disabled.
    void EnableJoin(bool enabled);
    /// Sorting by the same column again turns the order round.
    void SortUsers(Column column);

protected:
    void OnOpen() override;

private:
    void FillUsers(FrListBox& list);
    void DrawUser(FrListBox& list, const FrListItem& row) const;
    void SelectHoveredUser(FrListBox& list);

    void Join();
    void Watch();
    void AskForPassword();
    void OnPasswordClosed(FrResult result, FrPasswordDlg& dialog);

    CGameInfo& m_game;
    LobbyRoomEntry m_room;
    std::vector<RoomDetailUser> m_users; ///< a copy, because the next answer replaces the lobby's list
    const RoomDetailUser* m_selectedUser = nullptr;
    Column m_sortColumn = Column::Level;
    bool m_sortReversed = true; ///< so that the first sort by level is not

    FrRef<FrListBox> m_userList;
    FrRef<FrButton> m_joinButton;
    FrRef<FrButton> m_userInfoButton;
};
