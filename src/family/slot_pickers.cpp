/*
 * Each picker finds the slot's current choice in an owned list, moves from it as the mode says,
 * stores the entry in the slot and reports whether it stands at an end. Club sets and balls share
 * PickItem; characters and caddies are matched by serial, and caddies have an extra position
 * before the first for going without. SlotStatSources then gathers what the abilities are read
 * from. The inventory is only read.
 */
#include "family/slot_pickers.h"

#include "gamedata/state/inventory.h"
#include "gamedata/state/room_state.h"

#include <algorithm>
#include <iterator>

namespace {

/// The position of the current entry; one that is missing counts as the first.
template <class Range, class IsCurrent>
size_t FindCurrent(const Range& list, IsCurrent isCurrent)
{
    const auto found = std::find_if(list.begin(), list.end(), isCurrent);
    return found == list.end() ? 0 : static_cast<size_t>(std::distance(list.begin(), found));
}

// The count must not be 0, since Random divides by it; the callers deal with an empty list
// beforehand. Steps stop at the ends without wrapping: with 3 entries, Next from 2 stays at 2. The
// cast to unsigned keeps a negative random number from giving an index outside the list.
size_t Step(size_t current, size_t count, PickMode mode, const PickRandom& random)
{
    switch (mode) {
    case PickMode::Previous: return current > 0 ? current - 1 : 0;
    case PickMode::Next: return current + 1 < count ? current + 1 : current;
    case PickMode::Keep: break;
    case PickMode::Random: return static_cast<size_t>(static_cast<unsigned>(random())) % count;
    }
    return current;
}

PickPlace PlaceOf(size_t index, size_t count)
{
    return {.first = index == 0, .last = index + 1 == count};
}

/// Steps through a list of owned items and applies the entry it reaches.
template <class Apply>
std::optional<PickPlace> PickItem(const OwnedItemList& list, ItemTypeId current, PickMode mode,
                                  const PickRandom& random, Apply apply)
{
    if (list.empty())
        return std::nullopt;
    const size_t from = FindCurrent(list, [current](const OwnedItemRecord& item) { return item.itemId == current; });
    const size_t index = Step(from, list.size(), mode, random);
    apply(*std::next(list.begin(), static_cast<std::ptrdiff_t>(index)));
    return PlaceOf(index, list.size());
}

} // namespace

std::optional<PickPlace> PickCharacter(UserInfoRecord& slot, const Inventory& owned, PickMode mode,
                                       const PickRandom& random)
{
    const auto& characters = owned.characters;
    if (characters.empty())
        return std::nullopt;
    const uint32_t serial = slot.selection.characterSerial;
    const size_t from = FindCurrent(characters, [serial](const auto& entry) { return entry.first == serial; });
    const size_t index = Step(from, characters.size(), mode, random);
    const EquipmentRecord& chosen = std::next(characters.begin(), static_cast<std::ptrdiff_t>(index))->second;
    slot.selection.characterSerial = chosen.serial;
    // Copied even when the choice is kept, so the slot takes up what the inventory now holds for
    // that character.
    slot.character = chosen;
    return PlaceOf(index, characters.size());
}

std::optional<PickPlace> PickClubSet(UserInfoRecord& slot, const Inventory& owned, PickMode mode,
                                     const PickRandom& random)
{
    return PickItem(owned.clubSets, slot.selection.clubSetId, mode, random, [&slot](const OwnedItemRecord& clubSet) {
        slot.selection.clubSetId = clubSet.itemId;
        slot.clubSet = {.serial = clubSet.serial, .clubSetId = clubSet.itemId, .upgrades = clubSet.values};
    });
}

std::optional<PickPlace> PickBall(UserInfoRecord& slot, const Inventory& owned, PickMode mode, const PickRandom& random)
{
    return PickItem(owned.balls, slot.selection.ballId, mode, random,
                    [&slot](const OwnedItemRecord& ball) { slot.selection.ballId = ball.itemId; });
}

std::optional<PickPlace> PickCaddie(UserInfoRecord& slot, const Inventory& owned, PickMode mode,
                                    const PickRandom& random)
{
    const auto& caddies = owned.caddies;
    // With no caddies at all both flags are true, so neither arrow works; with one or more, only
    // the step forward does.
    const auto goWithout = [&slot, count = caddies.size()] {
        slot.selection.caddieSerial = 0;
        slot.caddie.caddieId = 0;
        return PickPlace{.first = true, .last = count == 0};
    };
    if (caddies.empty())
        return goWithout();

    const uint32_t serial = slot.selection.caddieSerial;
    // FindCurrent gives 0 for the first caddie and also for one it cannot find, so this flag is
    // what tells going without apart from holding the first.
    const bool without = serial == 0;
    const size_t from = FindCurrent(caddies, [serial](const auto& entry) { return entry.first == serial; });
    std::optional<size_t> index = from;
    switch (mode) {
    case PickMode::Previous: index = without || from == 0 ? std::nullopt : std::optional(from - 1); break;
    case PickMode::Next:
        // The slot stays untouched here: with 3 caddies, Next from index 2 changes nothing. From
        // going without, Next takes index 0 instead.
        if (!without && from + 1 >= caddies.size())
            return std::nullopt;
        index = without ? 0 : from + 1;
        break;
    case PickMode::Keep:
        if (without)
            index = std::nullopt;
        break;
    case PickMode::Random: index = Step(from, caddies.size(), mode, random); break;
    }
    if (!index)
        return goWithout();
    slot.caddie = std::next(caddies.begin(), static_cast<std::ptrdiff_t>(*index))->second;
    slot.selection.caddieSerial = slot.caddie.serial;
    // At index 0 this is still not the first place, because one more step back leads to going
    // without.
    return PickPlace{.first = false, .last = *index + 1 == caddies.size()};
}

// The result points into the slot and the inventory, so it must not outlive either. Upgrades come
// from the slot's copy of the character; parts and accessories come from the owned one, or from
// the slot's copy when the serial is not found. A caddie that is not owned gives id 0.
StatSources SlotStatSources(const UserInfoRecord& slot, const Inventory& owned, uint8_t accountLevel)
{
    const auto character = owned.characters.find(slot.selection.characterSerial);
    const EquipmentRecord& outfit = character != owned.characters.end() ? character->second : slot.character;
    const auto caddie = owned.caddies.find(slot.selection.caddieSerial);
    return {
        .characterId = slot.character.characterId,
        .upgrades = &slot.character.upgrades,
        .parts = &outfit.parts,
        .accessories = &outfit.accessories,
        .clubSetId = slot.selection.clubSetId,
        .clubSetUpgrades = &slot.clubSet.upgrades,
        .caddieId = caddie != owned.caddies.end() ? caddie->second.caddieId : 0,
        .level = accountLevel,
    };
}
