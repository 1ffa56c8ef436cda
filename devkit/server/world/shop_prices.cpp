/*
 * Prices the shop's things from the sample's tables and reads the entry lists that ask for them. A
 * price starts with a lookup of the item's id among the skins, then the caddie items; a rental
 * record is charged by its days, anything else by its sale or full price, and the record's flag
 * picks the currency.
 */
#include "devkit/server/world/shop_prices.h"

#include "devkit/tables/table_compiler.h"
#include "gamedata/records/shop_records.h"
#include "net/packet_reader.h"

#include <algorithm>
#include <stdexcept>

namespace stand_in {
namespace {

std::optional<size_t> RentalPeriod(uint16_t days)
{
    // The index found here also picks the price in a record's rental prices, so both lists must
    // keep the same order.
    const auto found = std::ranges::find(kRentalDays, days);
    if (found == kRentalDays.end())
        return std::nullopt;
    return static_cast<size_t>(found - kRentalDays.begin());
}

Cost InCurrencyOf(const ItemBaseData& item, uint32_t amount)
{
    return item.flags & ItemBaseData::kCookiePrice ? Cost{0, amount} : Cost{amount, 0};
}

} // namespace

const CGameDataTables& ShopTables()
{
    // A failed load throws out of the initializer, so the next call tries again.
    static const CGameDataTables tables = [] {
        CGameDataTables loaded;
        if (!loaded.Load(CompileTables(ZELVO_TABLE_SOURCES).bytes))
            throw std::runtime_error("the sample's tables do not load: " + loaded.GetLoadError());
        return loaded;
    }();
    return tables;
}

std::optional<Cost> PriceOf(const ItemBaseData& item, uint16_t days)
{
    const RentalPrices* rent = nullptr;
    if (const SkinData* skin = ShopTables().FindSkin(item.id))
        rent = &skin->rentalPrices;
    else if (const CaddieItemData* costume = ShopTables().FindCaddieItem(item.id))
        rent = &costume->rentalPrices;
    // One nonzero price makes the thing a rental; a period priced 0 is then refused, with no
    // falling back to the sale price.
    if (rent && std::ranges::any_of(*rent, [](uint16_t price) { return price != 0; })) {
        const std::optional<size_t> period = RentalPeriod(days);
        if (!period || (*rent)[*period] == 0)
            return std::nullopt;
        // Rented for Zel or for cookies, as the record's flag says.
        return InCurrencyOf(item, (*rent)[*period]);
    }
    // A sale price counts only below the full one: against 1000, a sale price of 800 costs 800,
    // while 1200 or 0 costs 1000.
    return InCurrencyOf(item, item.salePrice != 0 && item.salePrice < item.price ? item.salePrice : item.price);
}

bool Owns(const User& user, ItemTypeId id)
{
    switch (ItemTypeOf(id)) {
    case ItemType::Character: return std::ranges::count(user.characters, id, &EquipmentRecord::characterId) != 0;
    case ItemType::Caddie: return std::ranges::count(user.caddies, id, &OwnedCaddieRecord::caddieId) != 0;
    case ItemType::Part:
    case ItemType::ClubSet: return std::ranges::count(user.items, id, &OwnedItemRecord::itemId) != 0;
    default: return false;
    }
}

std::optional<ShopEntries> ReadShopEntries(CPacketReader& in, uint16_t most)
{
    const uint16_t count = in.ReadU16();
    // Checked before the loop, so that `most` bounds the entries read.
    if (in.Failed() || count == 0 || count > most)
        return std::nullopt;
    ShopEntries entries;
    for (uint16_t i = 0; i < count; ++i) {
        const ItemTypeId id = in.ReadU32();
        const uint16_t days = in.ReadU16();
        entries.emplace_back(id, days);
    }
    if (in.Failed())
        return std::nullopt;
    return entries;
}

} // namespace stand_in
