// What the client knows of the account and of the servers it talks to.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/system_time.h"

#include <string>

struct AccountState {
    std::string passwordDigest;    ///< MD5 as 32 upper-case hexadecimal digits. A secret: it logs the user in.
    uint32_t loginServerValue = 0; ///< From the log-in server's greeting.
    bool isAdult = false;
    bool isMinor = false;        ///< Under 14, and so not allowed to pay.
    bool giftsForbidden = false; ///< The account may not give anything in the shop.
    uint32_t blockedHours = 0;   ///< Until a temporary block of the account ends.
    bool tutorialPending = false;
    uint32_t pendingZel = 0; ///< Won in a round that lost its connection; claimed at the next log-in.

    /// The own names as they were at log-in, by which the friends' messenger knows the user.
    UserName messengerLoginName, messengerNickname;
};

struct ServerAddress {
    std::string host;
    uint32_t port = 0; ///< Only its low 16 bits count.
};

struct ServerState {
    ServerAddress game, ranking;
    uint32_t gameServerId = 0;
    std::string version;      ///< The game server's.
    SystemTime time;          ///< As of its last reply that told it; sale periods are held against it.
    uint32_t clockOffset = 0; ///< The frame stamp less the server's clock.
    float eventRate = 1;      ///< Multiplies the Zel of a round.
};
