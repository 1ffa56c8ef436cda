// The strip that shows where the player is, their level, their money and what they take into a round.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrArea;
class FrStatic;

class StatusBar : public LobbyPiece {
public:
    explicit StatusBar(CLobbyMain& lobby);

    void OnMessage(const ActorMessage& message) override;

private:
    void BindControls(std::string_view page);

    WindowRef<FrStatic> m_site;
};
