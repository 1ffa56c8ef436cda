// What a family player chooses from the account's own things: a character, a caddie, a club set and a ball. Each picker
// steps through its owned list from the slot's current choice and copies the entry it reaches into the slot.
#pragma once

#include "gamedata/tables/game_data_tables.h"

#include <functional>
#include <optional>

struct Inventory;
struct UserInfoRecord;

enum class PickMode { Previous, Next, Keep, Random };

/// Where the choice stands in its list afterwards, for the arrows beside it.
struct PickPlace {
    bool first = true;
    bool last = true;
};

/// Chance, 0 to kRandomMax.
using PickRandom = std::function<int()>;

/// Nothing without an owned character. A character that the account does not own (or no longer owns) counts as the
/// first, also when kept.
std::optional<PickPlace> PickCharacter(UserInfoRecord& slot, const Inventory& owned, PickMode mode,
                                       const PickRandom& random);
/// Nothing without an owned club set, or a ball; a choice that is not owned counts as the first.
std::optional<PickPlace> PickClubSet(UserInfoRecord& slot, const Inventory& owned, PickMode mode,
                                     const PickRandom& random);
std::optional<PickPlace> PickBall(UserInfoRecord& slot, const Inventory& owned, PickMode mode,
                                  const PickRandom& random);

/// The caddie's list begins with going without one, which `first` then means; random never chooses it. Nothing when a
/// step forward finds no caddie beyond the last.
std::optional<PickPlace> PickCaddie(UserInfoRecord& slot, const Inventory& owned, PickMode mode,
                                    const PickRandom& random);

/// Where the slot's abilities come from: the owned character's parts and accessories, the slot's club set and the
/// caddie of the slot's owned caddie, at the account's level.
StatSources SlotStatSources(const UserInfoRecord& slot, const Inventory& owned, uint8_t accountLevel);
