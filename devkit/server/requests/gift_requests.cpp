// The requests of my room's rooms: a gift taken into what the user owns or turned into cookies, a refund, deleted
// items, a finished quest's reward, and the answer to a gift's note. The stand-in keeps no tables, so the sample
// world names what it needs of them (sample_my_room.h).
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/records.h"
#include "devkit/server/world/sample_my_room.h"

#include "gamedata/find.h"
#include "gamedata/records/shop_records.h"

#include <algorithm>

namespace stand_in {
namespace {

// What follows the result in the packet depends on it: a MovedGift after kMovedOne, the gift's
// serial and the list of new things after kMovedSet, and nothing after the two refusals.
enum GiftMoveResult : uint32_t { kMovedOne = 0, kMovedSet = 5, kNoSuchGift = 6, kCaddieResting = 13 };
constexpr uint8_t kRefunded = 0, kNotRefunded = 5;
constexpr uint8_t kCompounded = 0, kCompoundFailed = 1;
constexpr uint8_t kFreeNote = 0;

/// What replies 61 and 83 list of each thing.
GrantRecord Entry(ItemTypeId id, uint32_t serial)
{
    GrantRecord entry;
    entry.itemId = id;
    entry.serial = serial;
    return entry;
}

// Gives the world's own list by reference, so erasing from it really takes the gift away.
std::vector<GiftRecord>& GiftsOf(const Request& request)
{
    return request.world.gifts[request.user.Number()];
}

uint32_t NextSerial(const User& user)
{
    constexpr uint32_t kFirstGiftSerial = 500'000;
    // The search for a free serial starts 1,000 further on for each user number: at 503,000 for
    // number 3 and at 504,000 for number 4.
    return FreeSerial(user, kFirstGiftSerial + user.Number() * 1000);
}

/// Adds one thing to what the user owns, and gives its new serial.
uint32_t Give(User& user, ItemTypeId id, uint16_t count)
{
    const uint32_t serial = NextSerial(user);
    // The count matters only in the default case. A character or a caddie is added as one record,
    // whatever the count says.
    switch (ItemTypeOf(id)) {
    case ItemType::Character: {
        EquipmentRecord character;
        character.serial = serial;
        character.characterId = id;
        // Dresses the first kSampleClothedSlots slots in the character's default parts; the slots
        // after them keep what a new record has.
        for (uint32_t slot = 0; slot < kSampleClothedSlots; ++slot)
            character.parts[slot] = DefaultPartId(id, slot);
        user.characters.push_back(character);
        break;
    }
    case ItemType::Caddie: {
        OwnedCaddieRecord caddie;
        caddie.serial = serial;
        caddie.caddieId = id;
        caddie.contract = OwnedCaddieRecord::kUnderContract;
        // The days must be above 0: a caddie under contract with none left counts as resting, and
        // IsCostumeOfRestingCaddie would then hold back gifts of its costumes.
        caddie.SetContractDaysLeft(30);
        user.caddies.push_back(caddie);
        break;
    }
    default: {
        OwnedItemRecord item;
        item.serial = serial;
        item.itemId = id;
        item.SetCount(count);
        user.items.push_back(item);
        break;
    }
    }
    return serial;
}

// True when an owned caddie of the costume's kind is under contract with 0 days left. A user
// without that caddie, or with one that is not under contract, gets false and may take the
// costume.
bool IsCostumeOfRestingCaddie(const User& user, ItemTypeId costume)
{
    const ItemTypeId caddieId = CaddieOfItem(costume);
    return std::ranges::any_of(user.caddies, [&](const OwnedCaddieRecord& caddie) {
        return caddie.caddieId == caddieId && (caddie.contract & OwnedCaddieRecord::kUnderContract) &&
               caddie.ContractDaysLeft() == 0;
    });
}

bool OnTakeGift(const Request& request)
{
    const uint32_t serial = request.in.ReadU32();
    const ItemTypeId itemId = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    User& user = request.user;
    std::vector<GiftRecord>& gifts = GiftsOf(request);
    // Serial and item id must both match, so a serial with the wrong id finds no gift.
    const auto gift =
        std::ranges::find_if(gifts, [&](const GiftRecord& g) { return g.serial == serial && g.itemId == itemId; });
    if (gift == gifts.end()) {
        user.Send(Packet(FromGame::GiftMoved, kNoSuchGift));
        return true;
    }
    // Tested before the gift is erased, so a refused costume stays in the list and can be taken
    // later.
    if (ItemTypeOf(itemId) == ItemType::CaddieItem && IsCostumeOfRestingCaddie(user, itemId)) {
        user.Send(Packet(FromGame::GiftMoved, kCaddieResting));
        return true;
    }
    // Copied first, because erasing the gift ends the life of the record that the iterator points
    // to.
    const uint16_t amount = gift->amount;
    gifts.erase(gift);
    // An empty span means that the gift is no set. Each member of a set becomes one thing of its
    // own with count 1, and the gift's amount plays no part. A set of three gives three entries,
    // each with its own new serial.
    if (const std::span<const ItemTypeId> members = SampleSetMembers(itemId); !members.empty()) {
        std::vector<GrantRecord> entries;
        for (const ItemTypeId member : members)
            entries.push_back(Entry(member, Give(user, member, 1)));
        user.Send(Packet(FromGame::GiftMoved, kMovedSet, serial, Count(entries), entries));
        return true;
    }
    // Zel goes into the balance and makes no owned record, hence the serial 0 in the reply.
    if (itemId == kSampleZelGiftId) {
        user.stats.zel += amount;
        user.Send(Packet(FromGame::GiftMoved, kMovedOne,
                         MovedGift{.giftSerial = serial, .serial = 0, .itemId = itemId, .count = amount}));
        return true;
    }
    const uint32_t owned = Give(user, itemId, amount);
    user.Send(Packet(FromGame::GiftMoved, kMovedOne,
                     MovedGift{.giftSerial = serial, .serial = owned, .itemId = itemId, .count = amount}));
    return true;
}

bool OnReturnGift(const Request& request)
{
    const uint32_t serial = request.in.ReadU32();
    const ItemTypeId itemId = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    std::vector<GiftRecord>& gifts = GiftsOf(request);
    const auto gift =
        std::ranges::find_if(gifts, [&](const GiftRecord& g) { return g.serial == serial && g.itemId == itemId; });
    // A gift that is already gone gets no reply, but the request is still accepted.
    if (gift == gifts.end())
        return true;
    // Removed before the cookies are paid, so sending the request again finds nothing and pays
    // nothing.
    gifts.erase(gift);
    const int32_t cookies = SampleCookieValue(itemId);
    request.user.stats.cookies += static_cast<uint32_t>(cookies);
    request.user.Send(
        Packet(FromGame::GiftConverted, GiftConversion{.zelChange = 0, .cookieChange = cookies, .giftSerial = serial}));
    return true;
}

bool OnRefund(const Request& request)
{
    // Both bytes have to be read, though their values are not used, to bring the reader to the
    // item id.
    request.in.ReadU8(); // the kind, which the id tells as well
    request.in.ReadU8();
    const ItemTypeId itemId = request.in.ReadU32();
    const uint32_t serial = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    User& user = request.user;
    bool found = false;
    if (ItemTypeOf(itemId) == ItemType::Character) {
        // The last character cannot be refunded: with one left, the size test fails and nothing is
        // erased.
        found = user.characters.size() > 1 && std::erase_if(user.characters, [&](const EquipmentRecord& c) {
                                                  return c.serial == serial && c.characterId == itemId;
                                              }) != 0;
    } else if (ItemTypeOf(itemId) == ItemType::Caddie) {
        found = std::erase_if(user.caddies, [&](const OwnedCaddieRecord& c) { return c.serial == serial; }) != 0;
    } else {
        found = std::erase_if(user.items,
                              [&](const OwnedItemRecord& i) { return i.serial == serial && i.itemId == itemId; }) != 0;
    }
    // The refusal keeps the layout of a success: the zero byte stands where the number of entries
    // goes, and the unchanged balances follow.
    if (!found) {
        user.Send(Packet(FromGame::RefundResult, kNotRefunded, uint8_t{0},
                         Balances{.zel = user.stats.zel, .cookies = user.stats.cookies}));
        return true;
    }
    // Added before the reply is built, so that Balances shows the zel after the refund.
    user.stats.zel += SampleRefundValue(itemId);
    const std::vector<GrantRecord> entries = {Entry(itemId, serial)};
    user.Send(Packet(FromGame::RefundResult, kRefunded, Count(entries), entries,
                     Balances{.zel = user.stats.zel, .cookies = user.stats.cookies}));
    return true;
}

bool OnDeleteItems(const Request& request)
{
    const ItemTypeId itemId = request.in.ReadU32();
    const uint32_t count = request.in.ReadU32();
    if (request.in.Failed() || count == 0)
        return false;
    User& user = request.user;
    std::vector<uint32_t> serials;
    for (auto item = user.items.begin(); item != user.items.end();) {
        const bool skin = ItemTypeOf(itemId) == ItemType::Skin;
        // The count is a number of records, not of units within a stack. With three records of the
        // id and a count of 2, the first two in the list go. For a skin one record goes, whatever
        // the count.
        if (item->itemId == itemId && serials.size() < (skin ? 1 : count)) {
            serials.push_back(item->serial);
            item = user.items.erase(item);
        } else {
            ++item;
        }
    }
    // Nothing matched, so nothing is sent.
    if (serials.empty())
        return true;
    // For a skin the reply holds the number 1 in place of the list of serials.
    if (ItemTypeOf(itemId) == ItemType::Skin)
        user.Send(Packet(FromGame::ItemsDeleted, itemId, uint32_t{1}));
    else
        user.Send(Packet(FromGame::ItemsDeleted, itemId, Count<uint32_t>(serials), serials));
    return true;
}

bool OnCompound(const Request& request)
{
    const ItemTypeId questId = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    User& user = request.user;
    const SampleQuestReward* reward = FindSampleQuestReward(questId);
    // An unknown quest leaves drops null, and so fails in the same way as a user without the
    // drops. One record must hold enough of them, as only the first with the id is looked at.
    OwnedItemRecord* drops = reward ? FindBy(user.items, &OwnedItemRecord::itemId, reward->drop) : nullptr;
    if (!drops || drops->Count() < reward->dropsNeeded) {
        user.Send(Packet(FromGame::CompoundResult, kCompoundFailed));
        return true;
    }
    // Cannot go below zero after the check above. With 7 drops and 5 needed, 2 are left and the
    // record stays; with exactly 5, the client is told of 0 and the record is removed.
    drops->SetCount(drops->Count() - reward->dropsNeeded);
    // What is left of the drops comes before the reward, as with anything used up.
    const std::vector<ItemCountUpdate> left = {
        {.itemId = drops->itemId, .serial = drops->serial, .count = static_cast<uint16_t>(drops->Count())}};
    user.Send(Packet(FromGame::ItemCounts, Count<uint8_t>(left), left));
    // Compares addresses to remove this very record and no other with the same id. The pointer
    // must not be used from here on: the erase, and then Give, which may add to the same list, can
    // move the items.
    if (drops->Count() <= 0)
        std::erase_if(user.items, [&](const OwnedItemRecord& item) { return &item == drops; });
    const uint32_t serial = Give(user, reward->item, 1);
    user.Send(Packet(FromGame::CompoundResult, kCompounded,
                     CompoundedItem{.serial = serial, .itemId = reward->item, .count = 1}));
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::TakeGift, Place::Anywhere, OnTakeGift}, {ToGame::ReturnGift, Place::Anywhere, OnReturnGift},
    {ToGame::Refund, Place::Anywhere, OnRefund},     {ToGame::DeleteItems, Place::Anywhere, OnDeleteItems},
    {ToGame::Compound, Place::Anywhere, OnCompound},
};

} // namespace

std::span<const RequestRow> GiftAndRefundRequests()
{
    return kRows;
}

} // namespace stand_in
