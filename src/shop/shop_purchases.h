// What a purchase that the server confirmed adds to the player's lists, and the counts that the bag is drawn from.
#pragma once

#include "gamedata/state/inventory.h"
#include "gamedata/tables/game_data_tables.h"

#include <map>
#include <span>

/// Owned copies per item id outside the bag: a counted item by its count, any other by its records, less one copy
/// for each bag slot that holds the id. Ids that reach 0 are left out.
std::map<ItemTypeId, int> CountItemsOutsideBag(const Inventory& inventory, std::span<const ItemTypeId> bag);

/// Enters a bought item: a counted item brings its unit count, another item one copy. The owned record with that
/// serial grows, or a new one is appended. Gives the copies added.
int AddBoughtItem(Inventory& inventory, const CGameDataTables& tables, uint32_t serial, ItemTypeId id);
/// Enters bought balls, by the ball's unit count, in the same way.
int AddBoughtBalls(Inventory& inventory, const CGameDataTables& tables, uint32_t serial, ItemTypeId id);
