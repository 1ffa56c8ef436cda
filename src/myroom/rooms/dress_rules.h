// The rules of the dress room over the owned parts and accessories: which rows a category lists and which of them are
// worn, and what keeps a part from being put on.
#pragma once

#include "gamedata/records/owned_records.h"
#include "gamedata/state/inventory.h"

#include <optional>
#include <string_view>
#include <vector>

class CGameDataTables;
struct PartData;
struct RoundStatsRecord;

/// The part slots of a category; 0 lists the parts of no owned character.
SlotMask DressCategoryMask(std::string_view entryText);
/// The category that also lists every owned accessory.
constexpr SlotMask kAccessoryCategory = 0x2c;

struct DressRow {
    const OwnedItemRecord* item = nullptr; ///< a part, or an accessory
    bool worn = false;
};
/// The parts of the character in the category's slots, worn ones selected; then, for the accessory category, every
/// accessory. A mask of 0 lists the parts that belong to no owned character.
std::vector<DressRow> ListDressRows(const Inventory& inventory, const CGameDataTables& tables,
                                    const EquipmentRecord& character, SlotMask mask);

/// How many of the record's parts are its outfit: the two slot counts of the character.
size_t OutfitSize(const CGameDataTables& tables, ItemTypeId characterId);

enum class PutOnRefusal { None, FairPlay, Level };
/// A part that the player may not wear: a fair-play part while they quit too often, or one above their level.
PutOnRefusal CheckPutOn(const PartData* part, ItemTypeId partId, const RoundStatsRecord& stats, uint8_t ownLevel);
