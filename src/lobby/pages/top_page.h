// The main menu, from which the player enters a channel.
#pragma once

#include "lobby/core/lobby_piece.h"

class TopPage : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;
};
