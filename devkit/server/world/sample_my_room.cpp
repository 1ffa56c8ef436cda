#include "devkit/server/world/sample_my_room.h"

#include <algorithm>

namespace stand_in {
namespace {

constexpr ItemTypeId kCometBall = MakeItemId(ItemType::Ball, 1);
constexpr ItemTypeId kCalmingTea = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kLuckyCap = PartId(0, 5, 1);
constexpr ItemTypeId kRoundGlasses = PartId(0, 6, 1);

constexpr ItemTypeId kSampleSet = MakeItemId(ItemType::SetItem, 1u << 21 | 1);
constexpr ItemTypeId kSampleSetMembers[] = {kLuckyCap, kRoundGlasses};

constexpr SampleQuestReward kQuestRewards[] = {
    {MakeItemId(ItemType::Quest, 1), MakeItemId(ItemType::QuestDrop, 1), 3, MakeItemId(ItemType::AuxPart, 1)},
};

constexpr int32_t kCookiesForAnOwnedGift = 5;
constexpr uint32_t kZelForARefund = 300;

uint32_t NextSerial(const User& user)
{
    constexpr uint32_t kFirstSerial = 900;
    return user.Number() * 1000 + kFirstSerial + static_cast<uint32_t>(user.items.size() + user.characters.size());
}

void Give(User& user, ItemTypeId id, int count = 0)
{
    OwnedItemRecord item;
    item.serial = NextSerial(user);
    item.itemId = id;
    item.SetCount(count);
    user.items.push_back(item);
}

void GiveCharacter(User& user, ItemTypeId id, uint8_t hair)
{
    EquipmentRecord character;
    character.serial = NextSerial(user);
    character.characterId = id;
    character.SetColours(hair, 0);
    for (uint32_t slot = 0; slot < kSampleClothedSlots; ++slot)
        character.parts[slot] = DefaultPartId(id, slot);
    user.characters.push_back(character);
}

GiftRecord Gift(World& world, ItemTypeId id, std::string_view sender, std::string_view message, uint16_t amount = 1)
{
    GiftRecord gift;
    gift.serial = ++world.lastGiftSerial;
    gift.itemId = id;
    gift.amount = amount;
    gift.sender = sender;
    gift.message = message;
    gift.sentAt = "2026-12-24 18:30:00";
    return gift;
}

} // namespace

std::span<const ItemTypeId> SampleSetMembers(ItemTypeId id)
{
    return id == kSampleSet ? std::span<const ItemTypeId>(kSampleSetMembers) : std::span<const ItemTypeId>();
}

int32_t SampleCookieValue(ItemTypeId)
{
    return kCookiesForAnOwnedGift;
}

uint32_t SampleRefundValue(ItemTypeId)
{
    return kZelForARefund;
}

const SampleQuestReward* FindSampleQuestReward(ItemTypeId quest)
{
    const auto found = std::ranges::find(kQuestRewards, quest, &SampleQuestReward::quest);
    return found == std::end(kQuestRewards) ? nullptr : &*found;
}

void GiveMyRoomSample(World& world)
{
    User* alex = world.FindByLoginName("alex");
    if (!alex)
        return;
    // Six characters, so that the dress room's list scrolls.
    for (const uint8_t hair : {1, 2})
        GiveCharacter(*alex, CharacterId(0), hair);
    for (const uint8_t hair : {1, 2})
        GiveCharacter(*alex, CharacterId(1), hair);
    Give(*alex, kLuckyCap); // a second copy of the cap that he wears
    Give(*alex, kRoundGlasses);
    Give(*alex, kCometBall, 5); // a second entry of a ball that he has

    std::vector<GiftRecord>& gifts = world.gifts[alex->Number()];
    for (int copy = 0; copy < 3; ++copy)
        gifts.push_back(Gift(world, kCometBall, "Robin", "Three for the water hazards."));
    for (int copy = 0; copy < 2; ++copy)
        gifts.push_back(Gift(world, kRoundGlasses, "Daisy", "To see the pin."));
    gifts.push_back(Gift(world, kSampleZelGiftId, "Angus", "For the next round.", 500));
    gifts.push_back(Gift(world, kLuckyCap, "Robin", "You have one? Now you have two."));
    gifts.push_back(Gift(world, kCalmingTea, "@GM", "Thank you for playing."));
}

} // namespace stand_in
