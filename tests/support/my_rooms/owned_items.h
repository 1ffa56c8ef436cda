// An owned thing as the server lists it, for the accounts that my room's tests fill.
#pragma once

#include "gamedata/records/owned_records.h"

inline OwnedItemRecord Owned(uint32_t serial, ItemTypeId id, int count = 1, uint8_t flags = 0)
{
    OwnedItemRecord record;
    record.serial = serial;
    record.itemId = id;
    record.SetCount(count);
    record.flags = flags;
    return record;
}
