// Tells the room when the player has left the keyboard and when they are back. A master who stays away gives up the
// room, so that the others are not kept waiting.
#pragma once

#include "lobby/core/lobby_piece.h"

class AwayWatch : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    void Update(float dt) override;
    void OnPageChange(std::string_view page) override;

private:
    void SetAway(bool away);

    bool m_isAway = false;
};
