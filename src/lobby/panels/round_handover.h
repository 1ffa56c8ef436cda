// The lobby's dealings with a round of golf: starting one, coming back from one, and news of one that still runs.
#pragma once

#include "lobby/core/lobby_piece.h"

class RoundHandover : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    void OnMessage(const ActorMessage& message) override;
};
