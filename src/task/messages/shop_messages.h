// The codes of the shop's main actor, "Shop", which its task, its dialogs, the lobby, my room and the chat address.
// The shop's pages are named here too, for those who switch to one.
#pragma once

#include "gamedata/basics/item_id.h"
#include "gamedata/basics/user_basics.h"
#include "gamedata/records/user_record.h"
#include "task/messages/actor_messages.h"

#include <cstdint>
#include <string_view>

namespace ShopPageName {
inline constexpr std::string_view kCharacters = "CHARSHOP";
inline constexpr std::string_view kCaddies = "CADDIESHOP";
inline constexpr std::string_view kItems = "ITEMSHOP";
inline constexpr std::string_view kSkins = "SKINSHOP";
} // namespace ShopPageName

/// What "Shop" understands besides kShowPageMessage, whose page name may carry a suffix after "_" ("ITEMSHOP_BALL").
enum ShopMessage : int {
    SM_WAIT_BEGIN = 2, ///< A dialog has sent a request: the wait box comes up if the answer is late.
    SM_WAIT_END = 3,   ///< The server has answered.
    SM_NOTIFY = 4,     ///< A notice form with a finished, translated text.
    // A purchase that the server confirmed, one message for each thing bought.
    SM_BOUGHT_CHARACTER = 7,
    SM_BOUGHT_PART = 8,
    SM_BOUGHT_CADDIE = 9,
    SM_BOUGHT_CADDIE_ITEM = 10,
    SM_BOUGHT_ITEM = 11,
    SM_BOUGHT_CLUB_SET = 12,
    SM_BOUGHT_BALL = 13,
    SM_BOUGHT_SKIN = 14,
    SM_BOUGHT_HAIR_STYLE = 15,
    SM_NOTICE = 17,          ///< A line for the notice line.
    SM_REHIRE_RESULT = 18,   ///< For the open caddie information dialog.
    SM_GIFT_RECEIVER = 19,   ///< The receiver whom the gift dialog looked up.
    SM_FRIENDS_CHANGED = 21, ///< The friend list has been read again: the gift dialog's picker refreshes.
    SM_SERVER_VALUE = 22,    ///< Of no use in the shop.
    SM_FORTUNE_OPENED = 23,  ///< What a fortune box gave.
};

template <>
inline constexpr bool kTypedCodes<ShopMessage> = true;

DEFINE_MESSAGE(SM_WAIT_BEGIN);
DEFINE_MESSAGE(SM_WAIT_END);
DEFINE_MESSAGE(SM_NOTIFY, (std::string_view, text));

// `extra` is the rental days of a skin and the decoration hours of a caddie item.
#define ZELVO_SHOP_PURCHASE(code) DEFINE_MESSAGE(code, (uint32_t, serial), (ItemTypeId, item), (uint32_t, extra))
ZELVO_SHOP_PURCHASE(SM_BOUGHT_CHARACTER);
ZELVO_SHOP_PURCHASE(SM_BOUGHT_PART);
ZELVO_SHOP_PURCHASE(SM_BOUGHT_CADDIE);
ZELVO_SHOP_PURCHASE(SM_BOUGHT_CADDIE_ITEM);
ZELVO_SHOP_PURCHASE(SM_BOUGHT_ITEM);
ZELVO_SHOP_PURCHASE(SM_BOUGHT_CLUB_SET);
ZELVO_SHOP_PURCHASE(SM_BOUGHT_BALL);
ZELVO_SHOP_PURCHASE(SM_BOUGHT_SKIN);
ZELVO_SHOP_PURCHASE(SM_BOUGHT_HAIR_STYLE);
#undef ZELVO_SHOP_PURCHASE

/// `colour` 0 keeps the line's own colour.
DEFINE_MESSAGE(SM_NOTICE, (std::string_view, text), (uint32_t, colour));
DEFINE_MESSAGE(SM_REHIRE_RESULT, (uint8_t, result));

/// The record is valid only while the message is handled.
DEFINE_MESSAGE(SM_GIFT_RECEIVER, (UserNumber, user), (const UserInfoBlock*, receiver));
DEFINE_MESSAGE(SM_FRIENDS_CHANGED);
DEFINE_MESSAGE(SM_SERVER_VALUE, (uint32_t, value));

/// The ids are valid only while the message is handled.
DEFINE_MESSAGE(SM_FORTUNE_OPENED, (const ItemTypeId*, items), (uint32_t, count));

/// Leaves the running task for the shop, which then opens the page (a name that may carry a suffix).
void SwitchToShop(std::string_view page);

/// The shop's page that sells the item ("ITEMSHOP_BALL"), or empty for an id that no page sells.
std::string_view ShopPageOfItem(ItemTypeId id);
