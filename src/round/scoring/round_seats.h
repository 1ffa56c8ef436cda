// The room's seats as the running round sees them. The game state keeps the room's slots and the users; whose turn it
// is, and who plays and has not left, the round alone knows, and it hands them in here.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/state/room_state.h"
#include "round/data/round_document.h"

#include <cstddef>
#include <cstdint>

class CGameInfo;
enum class AuxBonusKind;

/// Whose turn it is; kNoPlayerSlot without a round.
inline uint8_t TurnSlot(const RoundDocument* round)
{
    return round ? round->currentSlot : kNoPlayerSlot;
}

// `online`: whether the game server runs the round (IsOnlineSession), which the application knows.

/// The slot of a user; kNoUser, and offline anybody, is the player whose turn it is.
uint8_t SlotOfUser(const CGameInfo& game, const RoundDocument& round, UserNumber user, bool online);

/// The own slot, or that of the player whom an observer is watching.
uint8_t LocalPlayerSlot(const CGameInfo& game, const RoundDocument& round, bool online);

/// The user plays in this round and has not left it: in a thirty-player mode by the room's records, in the modes up to
/// the Zel battle by the round's, and in the others nobody.
bool IsPlayerInRound(const CGameInfo& game, const RoundDocument& round, UserNumber user);

/// What the accessories of a player of the round add to the distance, or multiply the other kinds by; no bonus for a
/// slot beyond the round's players.
float AccessoryBonus(const CGameInfo& game, const RoundDocument& round, size_t slot, AuxBonusKind kind);
