// Where the client stands with the game server, and on which kind of screen: the application knows it
// (task/session_query.h), and the game state's rules that depend on it are handed it.
#pragma once

struct SessionStatus {
    bool gameLinkUp = false;
    bool inLobbyOrShop = false;
    bool inRound = false;
};
