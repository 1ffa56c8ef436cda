// The choice of a game server, and the boxes that log in to the game and ranking servers.
#pragma once

#include "lobby/core/lobby_piece.h"

class ServerPage : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;
};
