// The rooms and the users of a channel, and the ways into a room.
#pragma once

#include "lobby/core/lobby_piece.h"

class RoomListPage : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;
};
