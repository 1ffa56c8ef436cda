// The scenery behind the log-in page, the server page and the main menu: clouds and a ship that drift past, and a beam
// of light that slowly changes its colour.
#pragma once

#include "lobby/core/lobby_piece.h"

class FrArea;

class Backdrop : public LobbyPiece {
public:
    explicit Backdrop(CLobbyMain& lobby);

    static uint32_t GetBeamColour(uint32_t timeMs);

private:
    static void Draw(const FrArea& area);
};
