// The requests of the shop's dialogs: a gift to a mutual friend, which lands in the friend's gift list unless the
// friend could not use it (a costume of a caddie, or clothes of a character, that they lack), and a resting caddie
// hired again for a month. Both pay by the sample's tables: a gift its price and a fee of five percent on Zel, a caddie
// its fee.
#include "devkit/server/requests/requests.h"
#include "devkit/server/world/records.h"
#include "devkit/server/world/shop_prices.h"
#include "gamedata/records/shop_records.h"

#include <algorithm>
#include <optional>

namespace stand_in {
namespace {

/// What a gift may carry at most: ten pieces.
constexpr uint16_t kMostGiftEntries = 10;
constexpr uint8_t kMonthOfDays = 30;

enum GiftResult : uint32_t {
    kGiven = 0,
    kGiftFailed = 1,
    kGiftTooDear = 2,
    kUnknownGift = 3,
    kReceiverOwnsIt = 4,
    kReceiverLacksTheCaddie = 12,
    kReceiverLacksTheCharacter = 14,
};
enum RehireResult : uint8_t { kRehireFailed = 0, kStillHired = 1, kRehired = 2, kRehireTooDear = 4 };
constexpr uint64_t kGiftFeePercent = 5;

/// Sold to be given: to buy and give, or to give only.
bool MayBeGiven(const ItemBaseData& item)
{
    const auto kind = static_cast<uint32_t>(item.flags & ItemBaseData::kSaleKindMask);
    return kind == 4 || kind == 8;
}

bool AreMutualFriends(const World& world, const User& one, const User& other)
{
    return std::ranges::any_of(world.friendships,
                               [&](const Friendship& f) { return f.accepted && f.FriendOf(one) == &other; });
}

/// Why the receiver could not use the thing: a caddie's costume needs that caddie, clothes and a hair dye their
/// character.
std::optional<GiftResult> UselessTo(const User& receiver, ItemTypeId id)
{
    const auto hasCharacter = [&](uint32_t serial) {
        return std::ranges::any_of(receiver.characters, [serial](const EquipmentRecord& character) {
            return ItemNumberOf(character.characterId) == serial;
        });
    };
    switch (ItemTypeOf(id)) {
    case ItemType::CaddieItem:
        if (std::ranges::count(receiver.caddies, CaddieOfItem(id), &OwnedCaddieRecord::caddieId) == 0)
            return kReceiverLacksTheCaddie;
        return std::nullopt;
    case ItemType::Part:
        if (!hasCharacter(PartCharacterOf(id)))
            return kReceiverLacksTheCharacter;
        return std::nullopt;
    case ItemType::HairStyle: {
        const HairStyleData* dye = ShopTables().FindHairStyle(id);
        if (dye && !hasCharacter(dye->characterSerial))
            return kReceiverLacksTheCharacter;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

bool OnGift(const Request& request)
{
    CPacketReader& in = request.in;
    const UserNumber receiverNumber = in.ReadU32();
    const std::string message = in.ReadString();
    in.ReadU8();
    const std::optional<ShopEntries> read = ReadShopEntries(in, kMostGiftEntries);
    if (!read)
        return false;
    const ShopEntries& entries = *read;

    User& sender = request.user;
    const auto receiver =
        std::ranges::find_if(request.world.users, [&](const User& user) { return user.Number() == receiverNumber; });
    if (receiver == request.world.users.end() || &*receiver == &sender ||
        !AreMutualFriends(request.world, sender, *receiver)) {
        sender.Send(Packet(FromGame::GiftResult, kGiftFailed));
        return true;
    }
    const auto refuse = [&](GiftResult result) {
        sender.Send(Packet(FromGame::GiftResult, result));
        return true;
    };
    Cost total;
    for (const auto& [id, days] : entries) {
        const ItemBaseData* item = ShopTables().FindAny(id);
        if (!item)
            return refuse(kUnknownGift);
        if (!MayBeGiven(*item))
            return refuse(kGiftFailed);
        if (const std::optional<GiftResult> useless = UselessTo(*receiver, id))
            return refuse(*useless);
        const std::optional<Cost> cost = PriceOf(*item, days);
        if (!cost)
            return refuse(kGiftFailed);
        total.zel += cost->zel + cost->zel * kGiftFeePercent / 100;
        total.cookies += cost->cookies;
        if (Owns(*receiver, id))
            return refuse(kReceiverOwnsIt);
    }
    if (total.zel > sender.stats.zel || total.cookies > sender.stats.cookies)
        return refuse(kGiftTooDear);
    sender.stats.zel -= static_cast<uint32_t>(total.zel);
    sender.stats.cookies -= static_cast<uint32_t>(total.cookies);

    std::vector<GiftRecord>& gifts = request.world.gifts[receiver->Number()];
    for (const auto& [id, days] : entries) {
        GiftRecord gift;
        gift.serial = ++request.world.lastGiftSerial;
        gift.itemId = id;
        gift.amount = days != 0 ? days : 1;
        gift.sender = sender.info.nickname; // the record names the sender by nickname
        gift.message = message;
        gift.sentAt = "2026-12-29 09:00";
        gifts.push_back(gift);
    }
    sender.Send(
        Packet(FromGame::GiftResult, kGiven, Balances{.zel = sender.stats.zel, .cookies = sender.stats.cookies}));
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
        return true;
    }
    const CaddieData* record = ShopTables().FindCaddie(caddie->caddieId);
    if (!record || !caddie->IsResting(*record)) {
        user.Send(Packet(FromGame::CaddieRehired, kStillHired));
    } else if (record->rehireFee > user.stats.zel) {
        user.Send(Packet(FromGame::CaddieRehired, kRehireTooDear));
    } else {
        user.stats.zel -= record->rehireFee;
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
