// The first page of every stay in the lobby, with the log-in dialog. Showing it forgets the last log-in.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrLoginDlg;

class LoginPage : public LobbyPiece {
public:
    explicit LoginPage(CLobbyMain& lobby);

    void OnMessage(const ActorMessage& message) override;

private:
    void OpenLoginDialog();
    bool OnLoginClosed(FrResult result);

    WindowRef<FrLoginDlg> m_loginDlg;
};
