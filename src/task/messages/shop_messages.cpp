/*
 * Opens the shop through SwitchToTaskPage, and finds an item's page from its id, first by range
 * and then by type.
 */
#include "task/messages/shop_messages.h"

#include "task/task_names.h"

void SwitchToShop(std::string_view page)
{
    SwitchToTaskPage(kShopTask, kShopActor, page);
}

std::string_view ShopPageOfItem(ItemTypeId id)
{
    constexpr ItemTypeId kFirst = 0x04000000;
    constexpr ItemTypeId kLast = 0x3FFFFFFF;
    // Both ends belong to the range: 0x04000000 goes on to the switch, while 0x03FFFFFF and
    // 0x40000000 give an empty name.
    if (id < kFirst || id > kLast)
        return {};
    switch (ItemTypeOf(id)) {
    case ItemType::Character:
    case ItemType::Part:
    case ItemType::SetItem: return ShopPageName::kCharacters;
    case ItemType::ClubSet: return "ITEMSHOP_CLUBSET";
    case ItemType::Ball: return "ITEMSHOP_BALL";
    // This one type is split over two pages, depending on whether the item is counted.
    case ItemType::Item: return IsCountedItem(id) ? "ITEMSHOP_NOEQUIP" : "ITEMSHOP_EQUIP";
    case ItemType::Caddie: return ShopPageName::kCaddies;
    case ItemType::Skin: return ShopPageName::kSkins;
    default: return {};
    }
}
