// What the game state needs to know of a running round.
#pragma once

#include "gamedata/basics/item_id.h"
#include "gamedata/basics/user_basics.h"

/// The items that a player of a round can win.
struct RoundPrizes {
    /// For a hole in one; three, two and one under par; par; one over.
    using ScorePrizes = std::array<ItemTypeId, 6>;

    ScorePrizes prizeItems{};
    std::array<ItemTypeId, 16> extraValues{}; ///< Won by a shot, and announced after the hole.
    uint8_t extraCount = 0;
};

/// The round's document enters itself with CGameInfo::SetRoundDocument for as long as it lives.
// TODO(round): CGolfDoc implements this, and brings GetGolfDoc, GetRoundPlayer, GetRoundPlayerInfo and GetCurrentTee.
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
