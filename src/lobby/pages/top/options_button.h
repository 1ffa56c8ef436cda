// The "option" button of the main menu, the room list and the rooms, which opens the options dialog; and the server's
// answers that the open dialog waits for.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrOptionDlg;

class OptionsButton : public LobbyPiece {
public:
    explicit OptionsButton(CLobbyMain& lobby);

    void OnMessage(const ActorMessage& message) override;

private:
    void Open(FrButton& button);
    void OnNicknameAnswered(uint8_t result);

    WindowRef<FrOptionDlg> m_dialog;
};
