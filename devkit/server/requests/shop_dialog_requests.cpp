// The requests of the shop's dialogs: a gift to a mutual friend, which lands in the friend's gift list, and a resting
// caddie hired again for a month.
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/records.h"

#include <algorithm>

namespace stand_in {
namespace {

/// What a gift may carry at most: ten pieces.
constexpr uint16_t kMostGiftEntries = 10;
constexpr uint8_t kMonthOfDays = 30;

enum GiftResult : uint32_t { kGiven = 0, kGiftFailed = 1, kReceiverOwnsIt = 4 };
enum RehireResult : uint8_t { kRehireFailed = 0, kStillHired = 1, kRehired = 2 };

bool AreMutualFriends(const World& world, const User& one, const User& other)
{
    return std::ranges::any_of(world.friendships,
                               [&](const Friendship& f) { return f.accepted && f.FriendOf(one) == &other; });
}

/// Whether the user has a thing of which one is all that anybody holds: not a ball or an item, which stack.
bool OwnsOneOf(const User& user, ItemTypeId id)
{
    switch (ItemTypeOf(id)) {
    case ItemType::Ball:
    case ItemType::Item: return false;
    case ItemType::Character: return std::ranges::count(user.characters, id, &EquipmentRecord::characterId) != 0;
    case ItemType::Caddie: return std::ranges::count(user.caddies, id, &OwnedCaddieRecord::caddieId) != 0;
    default: return std::ranges::count(user.items, id, &OwnedItemRecord::itemId) != 0;
    }
}

bool OnGift(const Request& request)
{
    CPacketReader& in = request.in;
    const UserNumber receiverNumber = in.ReadU32();
    const std::string message = in.ReadString();
    in.ReadU8();
    const uint16_t count = in.ReadU16();
    if (in.Failed() || count == 0 || count > kMostGiftEntries)
        return false;
    std::vector<std::pair<ItemTypeId, uint16_t>> entries;
    for (uint16_t i = 0; i < count; ++i) {
        const ItemTypeId id = in.ReadU32();
        const uint16_t days = in.ReadU16();
        entries.emplace_back(id, days);
    }
    if (in.Failed())
        return false;

    User& sender = request.user;
    const auto receiver =
        std::ranges::find_if(request.world.users, [&](const User& user) { return user.Number() == receiverNumber; });
    if (receiver == request.world.users.end() || &*receiver == &sender ||
        !AreMutualFriends(request.world, sender, *receiver)) {
        sender.Send(Packet(FromGame::GiftResult, kGiftFailed));
        return true;
    }
    if (std::ranges::any_of(entries, [&](const auto& entry) { return OwnsOneOf(*receiver, entry.first); })) {
        sender.Send(Packet(FromGame::GiftResult, kReceiverOwnsIt));
        return true;
    }
    std::vector<GiftRecord>& gifts = request.world.gifts[receiver->Number()];
    for (const auto& [id, days] : entries) {
        GiftRecord gift;
        gift.serial = ++request.world.lastGiftSerial;
        gift.itemId = id;
        gift.amount = days != 0 ? days : 1;
        gift.sender = sender.info.loginName;
        gift.message = message;
        gift.sentAt = "2026-12-29 09:00";
        gifts.push_back(gift);
    }
    sender.Send(Packet(FromGame::GiftResult, kGiven, sender.stats.zel, sender.stats.cookies));
    return true;
}

bool OnRehireCaddie(const Request& request)
{
    const uint32_t serial = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    User& user = request.user;
    const auto caddie = std::ranges::find(user.caddies, serial, &OwnedCaddieRecord::serial);
    if (caddie == user.caddies.end()) {
        user.Send(Packet(FromGame::CaddieRehired, kRehireFailed));
    } else if (caddie->ContractDaysLeft() != 0) {
        user.Send(Packet(FromGame::CaddieRehired, kStillHired));
    } else {
        caddie->SetContractDaysLeft(kMonthOfDays);
        user.Send(Packet(FromGame::CaddieRehired, kRehired, serial, user.stats.zel));
    }
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::Gift, Place::Anywhere, OnGift},
    {ToGame::RehireCaddie, Place::Anywhere, OnRehireCaddie},
};

} // namespace

std::span<const RequestRow> ShopDialogRequests()
{
    return kRows;
}

} // namespace stand_in
