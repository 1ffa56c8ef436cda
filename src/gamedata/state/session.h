// Where the client stands with the game server, and on which kind of screen.
#pragma once

struct SessionStatus {
    bool gameLinkUp = false;
    bool inLobbyOrShop = false;
    bool inRound = false;
};

using SessionProbe = SessionStatus (*)();

/// Asks the network manager and the task manager.
SessionStatus QuerySession();
