// The codes of my room's main actor, "MyRoom". The task turns the server's replies into them, the dialogs of my room
// send them, and the rooms send some to themselves. Codes above the last are ignored.
#pragma once

#include "gamedata/basics/item_id.h"
#include "task/messages/actor_messages.h"
#include "task/typed_messages.h"

#include <cstdint>
#include <string>
#include <string_view>

struct GiftRecord;

enum MyRoomMessage : int {
    // The screen and its boxes
    MR_SHOW_ROOM = 0,
    MR_GET_ROOM = 1,
    MR_WAIT_BEGIN = 2,
    MR_WAIT_END = 3,
    MR_NOTIFY = 4,
    MR_KEEP_NOTICE = 5,
    MR_CLOSE_KEPT_NOTICE = 6,
    // What a moved gift brings
    MR_ADD_CHARACTER = 7,
    MR_DYE_HAIR = 8,
    MR_ADD_PART = 9,
    MR_ADD_CADDIE = 10,
    MR_DRESS_CADDIE = 11,
    MR_ADD_COUNTED = 12,
    MR_ADD_CLUB_SET = 13,
    MR_ADD_SKIN = 14,
    // Notices and dialogs
    MR_BUBBLE = 15,
    MR_CADDIE_REHIRE_RESULT = 16,
    MR_SHOW_ROW_ICONS = 17,
    MR_GIFT_GONE = 18,
    MR_GIFT_LIST_RECEIVED = 19,
    MR_ENCHANT_RESULT = 20,
    MR_UPGRADES_CHANGED = 21,
    MR_OPEN_ENCHANT = 22,
    MR_REMOVE_SKIN = 23,
    MR_FORTUNE_OPENED = 24,
    // What a refund takes away
    MR_REFUND_CHARACTER = 25,
    MR_REFUND_PART = 26,
    MR_REFUND_CADDIE = 27,
    MR_REFUND_ITEM = 28,
    MR_REFUND_CLUB_SET = 29,
    MR_REFUND_BALL = 30,
    MR_REFUND_SKIN = 31,
    // Other replies
    MR_ITEMS_DELETED = 32,
    MR_CADDIE_REHIRED = 33,
    MR_COMPOUND_RESULT = 34,
    MR_COMPOUND_FAILED = 35,
    MR_REFILL_COLLECTION = 36,
};

constexpr int kMyRoomLastMessage = MR_REFILL_COLLECTION;

static_assert(int{MR_SHOW_ROOM} == int{kShowPageMessage} &&
              int{MR_REFILL_COLLECTION} == int{kMyRoomRefillCollectionMessage});

template <>
inline constexpr bool kTypedCodes<MyRoomMessage> = true;

DEFINE_MESSAGE(MR_SHOW_ROOM, (std::string_view, room));
DEFINE_MESSAGE(MR_GET_ROOM, (std::string*, room));
DEFINE_MESSAGE(MR_WAIT_BEGIN);
DEFINE_MESSAGE(MR_WAIT_END);
DEFINE_MESSAGE(MR_NOTIFY, (std::string_view, text)); ///< translated already
DEFINE_MESSAGE(MR_KEEP_NOTICE, (std::string_view, text));
DEFINE_MESSAGE(MR_CLOSE_KEPT_NOTICE);
DEFINE_MESSAGE(MR_ADD_CHARACTER, (uint32_t, serial), (ItemTypeId, characterId));
DEFINE_MESSAGE(MR_DYE_HAIR, (uint32_t, serial), (ItemTypeId, hairStyleId));
DEFINE_MESSAGE(MR_ADD_PART, (uint32_t, serial), (ItemTypeId, partId));
DEFINE_MESSAGE(MR_ADD_CADDIE, (uint32_t, serial), (ItemTypeId, caddieId));
/// `hours` of the costume's time.
DEFINE_MESSAGE(MR_DRESS_CADDIE, (uint32_t, caddieSerial), (ItemTypeId, costumeId), (uint32_t, hours));
DEFINE_MESSAGE(MR_ADD_COUNTED, (uint32_t, serial), (ItemTypeId, itemId), (uint32_t, count));
DEFINE_MESSAGE(MR_ADD_CLUB_SET, (uint32_t, serial), (ItemTypeId, clubSetId));
DEFINE_MESSAGE(MR_ADD_SKIN, (uint32_t, serial), (ItemTypeId, skinId), (uint32_t, days));
DEFINE_MESSAGE(MR_BUBBLE, (std::string_view, text), (uint32_t, colour));
DEFINE_MESSAGE(MR_CADDIE_REHIRE_RESULT, (uint8_t, result));
DEFINE_MESSAGE(MR_SHOW_ROW_ICONS, (bool, visible));
DEFINE_MESSAGE(MR_GIFT_GONE, (uint32_t, giftSerial));
DEFINE_MESSAGE(MR_GIFT_LIST_RECEIVED);
DEFINE_MESSAGE(MR_ENCHANT_RESULT, (uint8_t, result));
DEFINE_MESSAGE(MR_UPGRADES_CHANGED, (bool, clubSet));
/// `target` is 0 for the previewed character and 1 for the club set; `stat` is 0 to 4.
DEFINE_MESSAGE(MR_OPEN_ENCHANT, (uint8_t, target), (uint8_t, stat));
DEFINE_MESSAGE(MR_REMOVE_SKIN, (uint32_t, serial));
DEFINE_MESSAGE(MR_FORTUNE_OPENED, (const ItemTypeId*, items), (uint32_t, count));
DEFINE_MESSAGE(MR_REFUND_CHARACTER, (uint32_t, serial), (ItemTypeId, itemId));
DEFINE_MESSAGE(MR_REFUND_PART, (uint32_t, serial), (ItemTypeId, itemId));
DEFINE_MESSAGE(MR_REFUND_CADDIE, (uint32_t, serial), (ItemTypeId, itemId));
DEFINE_MESSAGE(MR_REFUND_ITEM, (uint32_t, serial), (ItemTypeId, itemId));
DEFINE_MESSAGE(MR_REFUND_CLUB_SET, (uint32_t, serial), (ItemTypeId, itemId));
DEFINE_MESSAGE(MR_REFUND_BALL, (uint32_t, serial), (ItemTypeId, itemId));
DEFINE_MESSAGE(MR_REFUND_SKIN, (uint32_t, serial), (ItemTypeId, itemId));
DEFINE_MESSAGE(MR_ITEMS_DELETED, (ItemTypeId, itemId), (uint32_t, count));
DEFINE_MESSAGE(MR_CADDIE_REHIRED);
/// `itemId` 0: nothing was made.
DEFINE_MESSAGE(MR_COMPOUND_RESULT, (uint32_t, serial), (ItemTypeId, itemId), (uint32_t, count));
DEFINE_MESSAGE(MR_COMPOUND_FAILED, (std::string_view, text));
DEFINE_MESSAGE(MR_REFILL_COLLECTION);
