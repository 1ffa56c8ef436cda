// What the game state needs to know of a running round.
#pragma once

#include "gamedata/basics/round_prizes.h"
#include "gamedata/basics/user_basics.h"

/// The round's document enters itself with CGameInfo::SetRoundDocument for as long as it lives.
class IRoundDocument {
public:
    virtual uint8_t GetPlayerCount() const = 0;
    /// Whose turn it is.
    virtual uint8_t GetCurrentSlot() const = 0;
    /// The user is a player who has not left.
    virtual bool IsActivePlayer(UserNumber user) const = 0;
    /// Null for somebody who is no player.
    virtual RoundPrizes* FindPrizes(UserNumber user) = 0;

protected:
    ~IRoundDocument() = default;
};
