/*
 * Sorts owned things into lists by item type and finds them again. AddItem, FindItem and
 * FindItemBySerial all reach their list through ListOf, so a type that gets a case there can be
 * both stored and found. Characters and caddies are kept in maps and looked up by serial instead.
 */
#include "gamedata/state/inventory.h"

#include "gamedata/find.h"

#include <algorithm>
#include <array>

OwnedItemList* Inventory::ListOf(ItemType type)
{
    // A type without a list gives null, which AddItem reports as false and the item searches as
    // null.
    switch (type) {
    case ItemType::Part: return &parts;
    case ItemType::ClubSet: return &clubSets;
    case ItemType::Ball: return &balls;
    case ItemType::Item: return &items;
    case ItemType::CaddieItem: return &caddieItems;
    case ItemType::SetItem: return &setItems;
    case ItemType::Skin: return &skins;
    case ItemType::AuxPart: return &auxParts;
    case ItemType::QuestDrop: return &questDrops;
    default: return nullptr;
    }
}

bool Inventory::AddItem(const OwnedItemRecord& record)
{
    OwnedItemList* list = ListOf(ItemTypeOf(record.itemId));
    // Duplicates are kept: a second record of the same id goes behind the first, which FindItem
    // goes on giving.
    if (list)
        list->push_back(record);
    return list != nullptr;
}

OwnedItemRecord* Inventory::FindItem(ItemTypeId itemId)
{
    OwnedItemList* list = ListOf(ItemTypeOf(itemId));
    return list ? FindBy(*list, &OwnedItemRecord::itemId, itemId) : nullptr;
}

OwnedItemRecord* Inventory::FindItemBySerial(ItemType type, uint32_t serial)
{
    // An item id tells its own type, but a serial does not, so the caller has to name the list.
    OwnedItemList* list = ListOf(type);
    return list ? FindBy(*list, &OwnedItemRecord::serial, serial) : nullptr;
}

EquipmentRecord* Inventory::FindCharacter(uint32_t serial)
{
    return FindValue(characters, serial);
}

OwnedCaddieRecord* Inventory::FindCaddie(uint32_t serial)
{
    return FindValue(caddies, serial);
}

bool Inventory::IsSpecialPart(ItemTypeId part)
{
    constexpr std::array<ItemTypeId, 7> kSpecialParts = {0x08016800, 0x08058800, 0x08098800, 0x080DC800,
                                                         0x08118800, 0x08160800, 0x08190800};
    return std::ranges::find(kSpecialParts, part) != kSpecialParts.end();
}
