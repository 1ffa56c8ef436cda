// A purchase in the shop. The stand-in reads the sample's own tables, as the client has them, and prices each thing by
// the rules of the tables: the reduced price when it counts, the rental price of a skin or costume for its days, a
// set as the sum of its members' prices unless it has its own. A hair dye colours the buyer's character at once, and a
// pack of balls or counted items adds to what the buyer holds of them. It refuses what the player cannot pay (2), what
// they own already (4) and what is out of its sale period (11); what is not sold, or not to be bought, and a dye
// without a character to colour, fail (1).
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/records.h"
#include "devkit/server/world/shop_prices.h"
#include "gamedata/records/shop_records.h"
#include "gamedata/tables/game_data_tables.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace stand_in {
namespace {

/// What one purchase may carry at most.
constexpr uint16_t kMostEntries = 99;
constexpr uint32_t kFirstShopSerial = 700'000;
constexpr uint8_t kNewCaddieContract = 0x7A;

bool MayBeBought(const ItemBaseData& item)
{
    const auto kind = static_cast<uint32_t>(item.flags & ItemBaseData::kSaleKindMask);
    return kind == 4 || kind == 12 || kind == 28;
}

/// The character that a hair dye colours: the current one when it is of the dye's character, else the first such.
EquipmentRecord* DyedCharacter(User& user, const HairStyleData& dye)
{
    EquipmentRecord* first = nullptr;
    for (EquipmentRecord& character : user.characters) {
        if (ItemNumberOf(character.characterId) != dye.characterSerial)
            continue;
        if (character.serial == user.selection.characterSerial)
            return &character;
        if (!first)
            first = &character;
    }
    return first;
}

uint32_t NextSerial(const User& user)
{
    return FreeSerial(user, kFirstShopSerial + user.Number() * 1000);
}

/// Adds the thing to what the user owns, and says what the answer lists of it.
PurchaseRecord Deliver(User& user, ItemTypeId id, uint16_t days)
{
    PurchaseRecord bought;
    bought.id = id;
    bought.serial = NextSerial(user);
    const CGameDataTables& tables = ShopTables();
    switch (ItemTypeOf(id)) {
    case ItemType::Character: {
        EquipmentRecord character;
        character.serial = bought.serial;
        character.characterId = id;
        tables.GetDefaultParts(id, character.parts);
        user.characters.push_back(character);
        break;
    }
    case ItemType::Caddie: {
        OwnedCaddieRecord caddie;
        caddie.serial = bought.serial;
        caddie.caddieId = id;
        caddie.contract = kNewCaddieContract;
        user.caddies.push_back(caddie);
        break;
    }
    case ItemType::HairStyle: {
        // Used up at once on the character that it colours, whose serial the answer names.
        const HairStyleData* dye = tables.FindHairStyle(id);
        if (EquipmentRecord* character = dye ? DyedCharacter(user, *dye) : nullptr) {
            character->SetColours(dye->hairColour, character->ShirtColour());
            bought.serial = character->serial;
        }
        break;
    }
    case ItemType::CaddieItem: {
        // It dresses the owned caddie, whose serial the answer names.
        const auto caddie = std::ranges::find(user.caddies, CaddieOfItem(id), &OwnedCaddieRecord::caddieId);
        bought.extra = static_cast<uint16_t>(days * 24);
        if (caddie != user.caddies.end()) {
            caddie->costumeId = id;
            caddie->costumeHours = static_cast<int16_t>(bought.extra);
            bought.serial = caddie->serial;
        }
        break;
    }
    default: {
        const BallData* ball = tables.FindBall(id);
        const ItemData* counted = IsCountedItem(id) ? tables.FindItem(id) : nullptr;
        const int count = ball ? std::max<int>(ball->packSize, 1) : counted ? std::max<int>(counted->packSize, 1) : 1;
        // Balls and counted items of a kind are one record, which grows; the answer names it.
        if (ball || counted) {
            const auto held = std::ranges::find(user.items, id, &OwnedItemRecord::itemId);
            if (held != user.items.end()) {
                held->SetCount(std::min(held->Count() + count, static_cast<int>(INT16_MAX)));
                bought.serial = held->serial;
                break;
            }
        }
        OwnedItemRecord item;
        item.serial = bought.serial;
        item.itemId = id;
        item.SetCount(count);
        if (ItemTypeOf(id) == ItemType::Skin) {
            item.hours = days * 24u;
            bought.extra = days;
        }
        user.items.push_back(item);
        break;
    }
    }
    return bought;
}

bool OnPurchase(const Request& request)
{
    CPacketReader& in = request.in;
    in.ReadU8(); // the unit-count flag: the entries say it all
    const std::optional<ShopEntries> read = ReadShopEntries(in, kMostEntries);
    if (!read)
        return false;
    const ShopEntries& entries = *read;

    User& user = request.user;
    const auto refuse = [&](PurchaseResult result) {
        user.Send(Packet(FromGame::PurchaseResult, result));
        return true;
    };
    const CGameDataTables& tables = ShopTables();
    const SystemTime now = ServerTime();
    Cost total;
    std::vector<std::pair<ItemTypeId, uint16_t>> delivered;
    for (const auto& [id, days] : entries) {
        const ItemBaseData* item = tables.FindAny(id);
        if (!item)
            return refuse(PurchaseResult::UnknownItem);
        if (!MayBeBought(*item))
            return refuse(PurchaseResult::Failed);
        if (!CGameDataTables::IsInPeriod(item->saleStart, item->saleEnd, now)) {
            user.Send(Packet(FromGame::PurchaseResult, PurchaseResult::OutOfPeriod, now));
            return true;
        }
        // A dye needs a character to colour.
        if (const HairStyleData* dye = tables.FindHairStyle(id); dye && !DyedCharacter(user, *dye))
            return refuse(PurchaseResult::Failed);
        const std::optional<Cost> cost = PriceOf(*item, days);
        if (!cost)
            return refuse(PurchaseResult::Failed);
        total.zel += cost->zel;
        total.cookies += cost->cookies;
        // A set comes as its members.
        if (const SetItemData* set = tables.FindSetItem(id)) {
            for (const ItemTypeId member : set->Items())
                delivered.emplace_back(member, days);
        } else {
            delivered.emplace_back(id, days);
        }
    }
    for (const auto& [id, days] : delivered)
        if (Owns(user, id))
            return refuse(PurchaseResult::AlreadyOwned);
    if (total.zel > user.stats.zel || total.cookies > user.stats.cookies)
        return refuse(PurchaseResult::ShortOfMoney);

    user.stats.zel -= static_cast<uint32_t>(total.zel);
    user.stats.cookies -= static_cast<uint32_t>(total.cookies);
    std::vector<PurchaseRecord> bought;
    for (const auto& [id, days] : delivered)
        bought.push_back(Deliver(user, id, days));
    user.Send(Packet(FromGame::PurchaseResult, PurchaseResult::Done, Count<uint16_t>(bought), bought,
                     Balances{.zel = user.stats.zel, .cookies = user.stats.cookies}));
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::Purchase, Place::Anywhere, OnPurchase},
};

} // namespace

std::span<const RequestRow> ShopRequests()
{
    return kRows;
}

} // namespace stand_in
