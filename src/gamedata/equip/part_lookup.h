// The look-ups that the outfit rules are written in. Each gives null for a part that the tables lack.
#pragma once

#include "gamedata/tables/game_data_tables.h"

/// Also null for an empty slot.
inline const PartData* PartOf(ItemTypeId id)
{
    return id ? GetGameDataTables().FindPart(id) : nullptr;
}

inline const PartData* DefaultPartOf(ItemTypeId character, uint32_t slot)
{
    return PartOf(DefaultPartId(character, slot));
}

inline const PartData* VariantDefaultOf(ItemTypeId character, uint32_t slot, uint32_t number = 0)
{
    return PartOf(DefaultPartId(character, slot) | PART_VARIANT | number);
}
