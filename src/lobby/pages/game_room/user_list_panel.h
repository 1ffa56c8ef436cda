// The game room's list of the channel's users, from which the player invites somebody into the room. The panel keeps
// the open dialog in step with the lobby's map of users.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrUserListDlg;

class UserListPanel : public LobbyPiece {
public:
    explicit UserListPanel(CLobbyMain& lobby);

    void OnMessage(const ActorMessage& message) override;

private:
    void Open();

    WindowRef<FrUserListDlg> m_dialog;
};
