// What a purchase that the server confirmed adds to the player's lists, and the counts that the bag is drawn from.
#pragma once

#include "gamedata/game_info.h"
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

/// The serial of the owned character that a hair dye colours: the current one when it is of the dye's character, else
/// the first owned of that character; 0 when the player owns none.
uint32_t DyedCharacterSerial(const Inventory& inventory, uint32_t currentSerial, const HairStyleData& dye);

/// What the server says was bought: the serial of the new copy, its id and the extra value of its type.
struct BoughtThing {
    uint32_t serial = 0;
    ItemTypeId id = 0;
    uint32_t extra = 0; ///< The rental days of a skin, the decoration hours of a caddie item.
};

/// Enters a bought thing into the player's lists, by its type: a character with its default parts (and it becomes the
/// current one), a part, club set or ball, a caddie under a month's contract, a caddie's costume, a skin for its
/// days, a hair dye on the owned character that it colours. Gives the copies added to a counted list (items and balls),
/// else 1, or 0 when nothing could be entered.
int EnterPurchase(CGameInfo& game, const BoughtThing& bought);
