// What lives from a log-in to its log-out: the own user, the account, the servers that were chosen, what the user owns,
// the chat, the friends and the users met, and the lobby's lists. A log-in begins a fresh one and a log-out ends it,
// so that nothing of one account's session reaches the next.
#pragma once

#include "gamedata/lobby/lobby_state.h"
#include "gamedata/records/user_record.h"
#include "gamedata/state/account_state.h"
#include "gamedata/state/inventory.h"
#include "gamedata/state/social_state.h"

struct Session {
    UserProfile user; ///< The own one; all zero until the game server has sent it.
    AccountState account;
    ServerState server;
    Inventory inventory;
    ChatState chat;
    SocialState social;
    LobbyState lobby;
};
