// The lobby's dealings with a round of golf: starting one, coming back from one, and news of one that still runs.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "lobby/core/lobby_piece.h"

class CGameInfo;

/// A lesson round: the one hole of the tutorial course in that mode, played online.
void SetUpLessonRound(CGameInfo& game, GameMode mode);

class RoundHandover : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    void OnMessage(const ActorMessage& message) override;
};
