// The first page of every stay in the lobby, with the log-in dialog.
#pragma once

#include "lobby/core/lobby_piece.h"

class LoginPage : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;
};
