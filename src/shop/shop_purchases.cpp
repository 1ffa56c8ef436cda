/*
 * Turns a purchase that the server confirmed into changes of the player's game state.
 * EnterPurchase picks a handler by the type in the id; the handler appends a record, grows an
 * existing one or recolours a character, and gives 0 when a lookup it depends on fails. Items and
 * balls go through Grow, which keys on the serial. CountItemsOutsideBag reads the same inventory
 * to count what is left beside the bag.
 */
#include "shop/shop_purchases.h"

#include "shop/shop_rules.h"

#include <algorithm>

namespace {

// The serial alone finds the record, so a repeated serial adds to its count and keeps the item id
// it has. Callers pass a count from 1 to 32767, so a new record needs no clamp.
int Grow(OwnedItemList& list, uint32_t serial, ItemTypeId id, int count)
{
    const auto owned = std::ranges::find(list, serial, &OwnedItemRecord::serial);
    if (owned == list.end()) {
        OwnedItemRecord record;
        record.serial = serial;
        record.itemId = id;
        record.SetCount(count);
        list.push_back(record);
        return count;
    }
    // A count that would not fit is held at the largest one.
    owned->SetCount(std::min(owned->Count() + count, 32767));
    return count;
}

} // namespace

std::map<ItemTypeId, int> CountItemsOutsideBag(const Inventory& inventory, std::span<const ItemTypeId> bag)
{
    std::map<ItemTypeId, int> counts;
    for (const OwnedItemRecord& record : inventory.items) {
        counts[record.itemId] += IsCountedItem(record.itemId) ? record.Count() : 1;
    }
    // Five copies with two bag slots leave 3. An entry goes as soon as it reaches 0, so further
    // slots with that id find nothing.
    for (ItemTypeId id : bag) {
        const auto found = counts.find(id);
        if (found != counts.end() && --found->second <= 0) {
            counts.erase(found);
        }
    }
    // Catches records whose own count is 0 or less and that no bag slot touched.
    std::erase_if(counts, [](const auto& entry) { return entry.second <= 0; });
    return counts;
}

int AddBoughtItem(Inventory& inventory, const CGameDataTables& tables, uint32_t serial, ItemTypeId id)
{
    const int count = IsCountedItem(id) ? UnitsPerPurchase(tables, id) : 1;
    return Grow(inventory.items, serial, id, count);
}

int AddBoughtBalls(Inventory& inventory, const CGameDataTables& tables, uint32_t serial, ItemTypeId id)
{
    return Grow(inventory.balls, serial, id, UnitsPerPurchase(tables, id));
}

uint32_t DyedCharacterSerial(const Inventory& inventory, uint32_t currentSerial, const HairStyleData& dye)
{
    const auto isDyed = [&](const EquipmentRecord& character) {
        // The dye's characterSerial is compared with the item number inside the character id, not
        // with the serial of an owned record.
        return ItemNumberOf(character.characterId) == dye.characterSerial;
    };
    const auto current = inventory.characters.find(currentSerial);
    if (current != inventory.characters.end() && isDyed(current->second))
        return currentSerial;
    const auto first =
        std::ranges::find_if(inventory.characters, [&](const auto& entry) { return isDyed(entry.second); });
    return first != inventory.characters.end() ? first->first : 0;
}

namespace {

/// A caddie bought in the shop comes under contract for a month.
constexpr uint8_t kNewCaddieContract = 0x7A;
/// The kind of a bought skin, in bits 4 to 6 of its flags.
constexpr uint8_t kBoughtSkinKind = 1 << 4;
constexpr uint32_t kHoursPerDay = 24;

int EnterCharacter(CGameInfo& game, const BoughtThing& bought)
{
    EquipmentRecord record;
    record.serial = bought.serial;
    record.characterId = bought.id;
    // The parts are fetched before anything is stored, so a failure leaves the owned characters
    // and the selection as they were.
    if (!game.GetDataTables().GetDefaultParts(bought.id, record.parts))
        return 0;
    game.AddOwnedCharacter(record);
    game.user.selection.characterSerial = bought.serial;
    return 1;
}

int EnterOwned(OwnedItemList& list, const BoughtThing& bought)
{
    OwnedItemRecord record;
    record.serial = bought.serial;
    record.itemId = bought.id;
    list.push_back(record);
    return 1;
}

int EnterCaddie(CGameInfo& game, const BoughtThing& bought)
{
    OwnedCaddieRecord record;
    record.serial = bought.serial;
    record.caddieId = bought.id;
    record.contract = kNewCaddieContract;
    game.AddOwnedRecord(record);
    return 1;
}

int EnterCostume(CGameInfo& game, const BoughtThing& bought)
{
    // Here the serial names the owned caddie that gets the costume, not a new copy.
    OwnedCaddieRecord* caddie = game.inventory.FindCaddie(bought.serial);
    if (!caddie)
        return 0;
    caddie->costumeId = bought.id;
    // Clamped while still unsigned: 40000 hours become 32767, where a bare cast to 16 bits would
    // turn negative.
    caddie->costumeHours = static_cast<int16_t>(std::min<uint32_t>(bought.extra, INT16_MAX));
    return 1;
}

int EnterSkin(CGameInfo& game, const BoughtThing& bought)
{
    OwnedItemRecord record;
    record.serial = bought.serial;
    record.itemId = bought.id;
    // The purchase counts days, the record hours: 7 days are stored as 168.
    record.hours = bought.extra * kHoursPerDay;
    record.flags = kBoughtSkinKind;
    game.inventory.skins.push_back(record);
    return 1;
}

int EnterHairDye(CGameInfo& game, const BoughtThing& bought)
{
    const HairStyleData* hair = game.GetDataTables().FindHairStyle(bought.id);
    EquipmentRecord* dyed = hair ? game.inventory.FindCharacter(
                                       DyedCharacterSerial(game.inventory, game.user.selection.characterSerial, *hair))
                                 : nullptr;
    if (!dyed)
        return 0;
    // SetColours takes both colours, so the present shirt colour is handed back to keep it.
    dyed->SetColours(hair->hairColour, dyed->ShirtColour());
    // The current equipment holds its own hair colour, which follows only when the dyed character
    // is the selected one and the equipment has the same character id.
    if (dyed->serial == game.user.selection.characterSerial && game.GetCurrentEquip().characterId == dyed->characterId)
        game.GetCurrentEquip().hairColour = dyed->HairColour();
    return 1;
}

} // namespace

int EnterPurchase(CGameInfo& game, const BoughtThing& bought)
{
    if (bought.id == 0)
        return 0;
    switch (ItemTypeOf(bought.id)) {
    case ItemType::Character: return EnterCharacter(game, bought);
    case ItemType::Part: return EnterOwned(game.inventory.parts, bought);
    case ItemType::ClubSet: return EnterOwned(game.inventory.clubSets, bought);
    case ItemType::Ball: return AddBoughtBalls(game.inventory, game.GetDataTables(), bought.serial, bought.id);
    case ItemType::Item: return AddBoughtItem(game.inventory, game.GetDataTables(), bought.serial, bought.id);
    case ItemType::Caddie: return EnterCaddie(game, bought);
    case ItemType::CaddieItem: return EnterCostume(game, bought);
    case ItemType::Skin: return EnterSkin(game, bought);
    case ItemType::HairStyle: return EnterHairDye(game, bought);
    default: return 0;
    }
}
