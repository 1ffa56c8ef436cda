#include "devkit/server/world/sample_my_room.h"

#include "devkit/server/world/shop_prices.h"

#include <algorithm>

namespace stand_in {
namespace {

constexpr ItemTypeId kCometBall = MakeItemId(ItemType::Ball, 1);
constexpr ItemTypeId kCalmingTea = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kLuckyCap = PartId(0, 5, 1);
constexpr ItemTypeId kRoundGlasses = PartId(0, 6, 1);
constexpr ItemTypeId kMiasGlasses = PartId(1, 6, 1); // which Alex has not got
constexpr ItemTypeId kTourSpikes = PartId(0, 4, 1);  // above Alex's level

constexpr ItemTypeId kSampleSet = MakeItemId(ItemType::SetItem, 1u << 21 | 1);
constexpr ItemTypeId kSampleSetMembers[] = {kLuckyCap, kRoundGlasses};

constexpr ItemTypeId kGoldenFeather = MakeItemId(ItemType::QuestDrop, 1);
constexpr ItemTypeId kClover = MakeItemId(ItemType::QuestDrop, 2);

constexpr ItemTypeId kWindCharm = MakeItemId(ItemType::AuxPart, 1u << 21 | 1);
constexpr ItemTypeId kFortuneBox = MakeItemId(ItemType::Item, 0x2000004);

constexpr SampleQuestReward kQuestRewards[] = {
    {MakeItemId(ItemType::Quest, 1), kGoldenFeather, 3, MakeItemId(ItemType::AuxPart, 1)},
    {MakeItemId(ItemType::Quest, 2), kClover, 5, kWindCharm},
    {MakeItemId(ItemType::Quest, 3), kGoldenFeather, 5, MakeItemId(ItemType::AuxPart, 2u << 21 | 1)},
};

/// A quest whose drops are collected; its reward is the server's to give.
constexpr uint8_t kQuestFinished = 1;

constexpr ItemTypeId SkinId(uint32_t slot, uint32_t number)
{
    constexpr int kSlotShift = 22;
    return MakeItemId(ItemType::Skin, slot << kSlotShift | number);
}
// Not the skins that the shop's walk tries on and buys.
constexpr ItemTypeId kStarryBackdrop = SkinId(0, 2);
constexpr ItemTypeId kGoldFrame = SkinId(1, 1);
constexpr ItemTypeId kOceanCard = SkinId(3, 1);
constexpr ItemTypeId kSunflowerPortrait = SkinId(4, 1);

struct QuestState {
    ItemTypeId quest = 0;
    uint8_t state = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.quest, r.state); }
};
constexpr uint8_t kNoCourseRecord = 255;

constexpr int32_t kCookiesForAnOwnedGift = 5;
/// As the sample tables refund the things that may be refunded.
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

void GiveSkin(User& user, ItemTypeId id, uint32_t hours, uint8_t flags)
{
    Give(user, id);
    user.items.back().hours = hours;
    user.items.back().flags = flags;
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

int32_t SampleCookieValue(ItemTypeId id)
{
    // As the client tells the player: a thing bought for Zel brings nothing back.
    const ItemBaseData* record = ShopTables().FindAny(id);
    return record && (record->flags & ItemBaseData::kCookiePrice) ? kCookiesForAnOwnedGift : 0;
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
    Give(*alex, kTourSpikes);
    Give(*alex, kCometBall, 5); // a second entry of a ball that he has
    Give(*alex, kWindCharm, 3); // an accessory for the dress room, in the pack that the shop sells
    Give(*alex, kFortuneBox, 1);
    // Enough feathers for the first quest but not the third, and the clovers of the second.
    Give(*alex, kGoldenFeather, 3);
    Give(*alex, kClover, 5);
    // A worn backdrop, a portrait frame still to be worn for the first time, and a name card whose days are over.
    GiveSkin(*alex, kStarryBackdrop, 100, OwnedItemRecord::kSkinStarted);
    GiveSkin(*alex, kSunflowerPortrait, 720, OwnedItemRecord::kSkinUnworn);
    GiveSkin(*alex, kOceanCard, 0, OwnedItemRecord::kSkinStarted | OwnedItemRecord::kSkinExpired);
    alex->selection.skins[0] = kStarryBackdrop;
    alex->trophies.medals[0] = {0, 0, 3};
    alex->trophies.medals[6] = {1, 2, 0};
    // Courses played before: three under par, which the record note lights, and one over.
    alex->courseBests = {{1, -2}, {3, -5}, {4, 1}, {9, -1}};

    std::vector<GiftRecord>& gifts = world.gifts[alex->Number()];
    for (int copy = 0; copy < 3; ++copy)
        gifts.push_back(Gift(world, kCometBall, "Robin", "Three for the water hazards."));
    for (int copy = 0; copy < 2; ++copy)
        gifts.push_back(Gift(world, kMiasGlasses, "Daisy", "To see the pin."));
    gifts.push_back(Gift(world, kSampleZelGiftId, "Angus", "For the next round.", 500));
    gifts.push_back(Gift(world, kLuckyCap, "Robin", "You have one? Now you have two."));
    gifts.push_back(Gift(world, kCalmingTea, "@GM", "Thank you for playing."));
    gifts.push_back(Gift(world, kGoldFrame, "Daisy", "A frame for your best side.", 7));
}

void SendMyRoomSample(const User& user)
{
    if (user.info.loginName.View() != "alex")
        return;
    std::vector<QuestState> quests;
    for (const SampleQuestReward& reward : kQuestRewards)
        quests.push_back({reward.quest, kQuestFinished});
    user.Send(Packet(FromGame::Quests, Count<uint16_t>(quests), quests));

    // Two wins of the spring classic, and medals in two classes.
    const std::vector<SpecialTrophyEntry> special = {
        {.serial = 1, .matchId = MakeItemId(ItemType::Match, 0x200000), .count = 2}};
    user.Send(Packet(FromGame::SpecialTrophies, uint8_t{0}, Count<uint8_t>(special), special));
    user.Send(Packet(FromGame::OwnStats, user.stats, user.trophies, kNoCourseRecord));
}

} // namespace stand_in
