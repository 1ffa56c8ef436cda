/*
 * Decides which owned items the dress room lists for a category and whether a part may be put on.
 * DressCategoryMask turns the category's text into a slot mask, ListDressRows filters the
 * inventory by it and marks what the character wears, and CheckPutOn judges a part by fair play
 * and level. The rows point into the inventory, so they are good only as long as its records stay
 * in place.
 */
#include "myroom/rooms/dress_rules.h"

#include "base/encoding.h"
#include "gamedata/equip/fair_play.h"
#include "gamedata/tables/game_data_tables.h"
#include "myroom/rooms/category_text.h"

#include <algorithm>
#include <set>

namespace {

struct CategoryName {
    const char* text;
    SlotMask index;
};

constexpr uint8_t kSlotBits = 31;

bool IsWearablePart(ItemTypeId id)
{
    return (id & (PART_DEFAULT | PART_VARIANT)) == 0;
}

} // namespace

SlotMask DressCategoryMask(std::string_view entryText)
{
    // The narrower masks share no bit and together make up the first: 0x01 + 0x02 + 0x10 + 0x2c =
    // 0x3f.
    static const CategoryName kNames[] = {
        {"전체"_ko, 0x3f}, {"상의"_ko, 0x01}, {"하의"_ko, 0x02}, {"신발"_ko, 0x10}, {"액세서리"_ko, kAccessoryCategory},
    };
    return MatchCategory(entryText, kNames, SlotMask{0});
}

size_t OutfitSize(const CGameDataTables& tables, ItemTypeId characterId)
{
    const CharacterData* character = tables.FindCharacter(characterId);
    return character ? character->SlotCount() : 0;
}

std::vector<DressRow> ListDressRows(const Inventory& inventory, const CGameDataTables& tables,
                                    const EquipmentRecord& character, SlotMask mask)
{
    std::vector<DressRow> rows;
    if (mask == 0) {
        std::set<uint32_t> owners;
        for (const auto& [serial, owned] : inventory.characters)
            owners.insert(ItemNumberOf(owned.characterId));
        for (const OwnedItemRecord& part : inventory.parts) {
            if (!owners.contains(PartCharacterOf(part.itemId)))
                rows.push_back({&part, false});
        }
        return rows;
    }
    // The count must not exceed the parts in the record. An unknown character gives 0, and then no
    // part counts as worn.
    const auto outfit = std::span(character.parts).first(OutfitSize(tables, character.characterId));
    for (const OwnedItemRecord& part : inventory.parts) {
        const PartData* data = tables.FindPart(part.itemId);
        if (!data || !IsWearablePart(part.itemId) || !PartBelongsTo(part.itemId, character.characterId) ||
            !(mask & SlotBit(data->category & kSlotBits)))
            continue;
        // Compared by item id, so two owned copies of a worn part are both marked.
        rows.push_back({&part, std::ranges::count(outfit, part.itemId) != 0});
    }
    // An exact match: 0x3f contains these bits but adds no accessories.
    if (mask == kAccessoryCategory) {
        for (const OwnedItemRecord& accessory : inventory.auxParts)
            rows.push_back({&accessory, std::ranges::count(character.accessories, accessory.itemId) != 0});
    }
    return rows;
}

PutOnRefusal CheckPutOn(const PartData* part, ItemTypeId partId, const RoundStatsRecord& stats, uint8_t ownLevel)
{
    if (IsFairPlayPart(partId) && QuitsTooOften(stats))
        return PutOnRefusal::FairPlay;
    // At level 10 a part for level 10 passes and one for 11 does not.
    if (part && part->RequiredLevel() > ownLevel)
        return PutOnRefusal::Level;
    return PutOnRefusal::None;
}
