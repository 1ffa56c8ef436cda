// Filling the round's player slots when the round loads, and the level grade of the players. The rule object gathers
// what the game state knows (the room slot record, the caddie item's value) and calls these on its loader thread.
#pragma once

#include "gamedata/loadout.h"
#include "round/data/round_document.h"
#include "round/scoring/round_context.h"

#include <optional>

/// A player's colour by slot outside a match.
constexpr std::array<uint32_t, 4> kSlotColours{0xFD0002, 0xDC00FD, 0x27D628, 0x2778D6};

/// Offline, every player's room items, and in the ladder the reward placeholders.
constexpr ItemTypeId kOfflineItem = 0x18000010;
constexpr ItemTypeId kLadderRewardPlaceholder = 0x1800000D;

/// What the caller reads about a slot before filling it.
struct PlayerSetupFacts {
    uint32_t connectionId = 0; ///< Offline, the slot number.
    float caddieValue = 0;     ///< The caddie item's value; 0 without a caddie record.
    uint8_t level = 0;         ///< Of the room slot record.
};

/// Fills one slot's round record; nothing for a slot at or above the player count. Returns the eight room items that
/// the slot's record takes, if the mode or room changes them.
std::optional<ItemSlots> InitPlayerRecord(RoundDocument& document, const RoundContext& context, uint8_t slot,
                                          const PlayerSetupFacts& facts);

/// Raises the document's level grade to that of the present players (a match: of the better side's average).
void ComputeLevelGrade(RoundDocument& document, const RoundContext& context);

/// The character of an offline slot: the options' one for the person, a drawn one for the companions. Null when the
/// tables know no character.
std::optional<uint8_t> OfflineCharacterIndex(uint8_t slot, uint8_t optionsCharacter, uint32_t random,
                                             size_t characterCount);
/// The offline companions' outfit changes to the default parts of character `index` (0..4).
void ApplyOfflineParts(uint8_t index, PartList& parts);
/// Offline: the round's player count for the mode and the options' count.
uint8_t OfflinePlayerCount(GameMode mode, uint8_t optionsCount);
