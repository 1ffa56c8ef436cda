// How the shop, my room, family and the rankings give way to the lobby.
#pragma once

class CGameInfo;

/// Back to the room list when the player is in a channel of `game`, where the lobby then takes up what the round left;
/// else to the top page.
void LeaveToLobby(const CGameInfo& game);

/// Back to the lobby's log-in: what the player who gives up waiting for a server gets.
void LeaveToLobbyLogin();
