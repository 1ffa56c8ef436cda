// How the shop, my room, family and the rankings give way to the lobby.
#pragma once

/// Back to the room list when the player is in a channel, where the lobby then takes up what the round left; else to
/// the top page.
void LeaveToLobby();

/// Back to the lobby's log-in: what the player who gives up waiting for a server gets.
void LeaveToLobbyLogin();
