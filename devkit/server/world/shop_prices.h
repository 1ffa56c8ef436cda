// What the shop's things cost on the stand-in, which reads the sample's own tables as the client has them, and prices
// each thing by the rules of the tables: the reduced price when it counts, the rental price of a skin or costume for
// its days. The purchase, the gift and the caddie hired again all pay by these.
#pragma once

#include "devkit/server/world/world.h"
#include "gamedata/tables/game_data_tables.h"

#include <optional>
#include <utility>
#include <vector>

class CPacketReader;

namespace stand_in {

/// Compiled from the table sources once, at the first use.
const CGameDataTables& ShopTables();

struct Cost {
    uint64_t zel = 0;
    uint64_t cookies = 0;
};

/// Of one thing at its days; nullopt when it cannot be had at that price.
std::optional<Cost> PriceOf(const ItemBaseData& item, uint16_t days);

/// A thing asked for, with its days.
using ShopEntries = std::vector<std::pair<ItemTypeId, uint16_t>>;

/// The count and entries that a purchase or a gift ends with; nullopt when they are cut short, none or more than
/// `most`.
std::optional<ShopEntries> ReadShopEntries(CPacketReader& in, uint16_t most);

/// Whether the user has the one copy that a character, a caddie, a part or a club set can be had in.
bool Owns(const User& user, ItemTypeId id);

} // namespace stand_in
