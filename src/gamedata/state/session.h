// Where the client stands with the game server, and on which kind of screen: what the game state asks of the
// application, which gives it the answer (task/session_query.h).
#pragma once

struct SessionStatus {
    bool gameLinkUp = false;
    bool inLobbyOrShop = false;
    bool inRound = false;
};

using SessionProbe = SessionStatus (*)();
