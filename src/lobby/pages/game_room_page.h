// The room in which players choose a course and their equipment, and get ready for a round.
#pragma once

#include "lobby/core/lobby_piece.h"

class GameRoomPage : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    /// The master starts the round; anybody else gets ready, or stops being so.
    void PressStart();
};
