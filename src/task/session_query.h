// The application's answer to where the client stands: the network manager's game link and the current task.
#pragma once

#include "gamedata/state/session.h"

/// Asks the network manager and the task manager.
SessionStatus QuerySession();

class CGameInfo;

/// Whether rooms and rounds are run by the game server just now: where the client stands, and the round's settings
/// of `game`.
bool IsOnlineSession(const CGameInfo& game);
