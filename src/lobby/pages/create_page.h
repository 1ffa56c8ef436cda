// The page on which a new account gets its first character.
#pragma once

#include "lobby/core/lobby_piece.h"

class CreatePage : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;
};
