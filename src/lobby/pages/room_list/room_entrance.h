// The ways from the room list into a room: joining or watching the selected one, a look at its details, a quick start,
// a new room and an invitation. While one of them is under way the others are disabled.
#pragma once

#include "lobby/core/lobby_piece.h"
#include "lobby/core/room_admission.h"

class FrDtRoomDlg;
class FrInviteDlg;
class FrMakeRoomDlg;
class FrPasswordDlg;
class RoomTable;

class RoomEntrance : public LobbyPiece {
public:
    RoomEntrance(CLobbyMain& lobby, RoomTable& rooms);

    void OnMessage(const ActorMessage& message) override;

private:
    void SetRoomListControlsEnabled(bool enabled);

    void JoinSelectedRoom();
    void WatchSelectedRoom();
    void AskForPassword();
    void OnPasswordClosed(FrResult result);
    void OnJoinFailed(JoinFailure failure);

    void RequestDetails();
    void ShowDetails(bool roomIsGone);
    void OnRoomDetailClosed(FrResult result);

    void QuickJoin();
    void OnNoRoomFound();
    void OnQuickMatchClosed(FrResult result);

    void OpenMakeRoom();
    bool OnMakeRoomClosed(FrResult result);

    void ShowInvitation(uint8_t roomNumber, UserNumber inviterNumber);
    void OnInviteClosed(FrResult result);

    RoomTable& m_rooms;
    WindowRef<FrButton> m_makeRoomButton;
    WindowRef<FrButton> m_quickStartButton;
    WindowRef<FrPasswordDlg> m_passwordDlg;
    WindowRef<FrDtRoomDlg> m_roomDetailDlg;
    WindowRef<FrMakeRoomDlg> m_makeRoomDlg;
    WindowRef<FrInviteDlg> m_inviteDlg;

    bool m_creatingRoom = false; ///< the last request was for a new room
    std::string m_joinPassword;
};
