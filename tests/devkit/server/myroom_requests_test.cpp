// What the stand-in server answers to my room's core: the gift list in pages, the saves of a leave and the upgrades.
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

namespace {

using Payloads = std::vector<Bytes>;

class MyRoomRequests : public testing::Test {
protected:
    ManualClock clock;
    StandInServer server;
};

TEST_F(MyRoomRequests, TheGiftListComesInPagesOfFour)
{
    Player alex(server, "alex");
    // The number is the index of the first gift wanted, not a page number, so the second page is
    // asked for with 4.
    alex.Send(ToGame::GiftListPage, uint16_t{0});
    CPacketReader& first = alex.Await(FromGame::GiftCounters);
    // The counters are the start index, the gifts on this page and the gifts in all.
    EXPECT_EQ(first.ReadU16(), 0u);
    EXPECT_EQ(first.ReadU16(), 4u);
    const uint16_t total = first.ReadU16();
    // Must hold for a second page to exist and for the subtraction below not to wrap.
    EXPECT_GT(total, 4u);

    alex.Send(ToGame::GiftListPage, uint16_t{4});
    CPacketReader& second = alex.Await(FromGame::GiftCounters);
    EXPECT_EQ(second.ReadU16(), 4u);
    // The last page holds the rest: with 6 gifts it has min(4, 2) = 2, with 9 a second page is
    // full with min(4, 5) = 4.
    EXPECT_EQ(second.ReadU16(), std::min<uint16_t>(4, static_cast<uint16_t>(total - 4)));
    EXPECT_EQ(second.ReadU16(), total);
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(MyRoomRequests, EachSaveIsAnsweredAndTheSkinsAreEchoed)
{
    Player alex(server, "alex");
    alex.Send(ToGame::ChangeEquipment, uint8_t{3}, kDefaultBallId, kDefaultClubSetId);
    // The second byte repeats the kind of change that was sent, so an answer can be matched to its
    // save.
    EXPECT_EQ(alex.Collect(FromGame::EquipmentResult), Payloads{Payload(uint8_t{4}, uint8_t{3})});
    const SkinList skins{0, 0x38400001, 0, 0, 0};
    alex.Send(ToGame::ChangeEquipment, uint8_t{4}, skins);
    // Only this kind sends its data back, and the whole list is compared byte for byte.
    EXPECT_EQ(alex.Collect(FromGame::EquipmentResult), Payloads{Payload(uint8_t{4}, uint8_t{4}, skins)});
    alex.Send(ToGame::ChangeEquipment, uint8_t{5}, uint32_t{1});
    EXPECT_EQ(alex.Collect(FromGame::EquipmentResult), Payloads{Payload(uint8_t{4}, uint8_t{5})});
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(MyRoomRequests, AClubSetIsRaisedForItsPriceAndNotLoweredBelowNothing)
{
    Player alex(server, "alex");
    // Has to come before the raise below, after which there would be an upgrade to take back.
    alex.Send(ToGame::Enchant, uint8_t{0x03}, uint8_t{1}, kDefaultClubSetId);
    EXPECT_EQ(alex.Collect(FromGame::Enhanced), Payloads{Payload(uint8_t{5})}) << "no upgrade to take back";

    alex.Send(ToGame::Enchant, uint8_t{0x01}, uint8_t{1}, kDefaultClubSetId);
    CPacketReader& raised = alex.Await(FromGame::Enhanced);
    EXPECT_EQ(raised.ReadU8(), 1);
    EXPECT_EQ(raised.ReadU8(), 1) << "a club set";
    EXPECT_EQ(raised.ReadU8(), 1) << "control";
    // Skipped, as only the price behind it is checked.
    raised.ReadU32();
    EXPECT_EQ(raised.ReadU32(), 800u) << "the first step of control";

    alex.Send(ToGame::Enchant, uint8_t{0x01}, uint8_t{9}, kDefaultClubSetId);
    alex.Settle();
    // Exactly one: the unknown stat is ignored, while the refusal at the start was a proper
    // answer.
    EXPECT_EQ(server.IgnoredRequests(), 1) << "no such stat";
}

} // namespace

namespace {

TEST_F(MyRoomRequests, AlexsFinishedQuestsPayTheirRewardsWhileTheDropsLast)
{
    Player alex(server, "alex");
    // The order matters, because one player goes through all the steps and the first uses up what
    // the third would need. A reward of 0 stands for a refused quest. In the second id the shift
    // comes before the or, which gives 2,097,153.
    const struct {
        uint32_t quest;
        uint8_t result;
        ItemTypeId reward;
    } kCases[] = {
        {1, 0, MakeItemId(ItemType::AuxPart, 1)},
        {2, 0, MakeItemId(ItemType::AuxPart, 1u << 21 | 1)}, // the one that comes without the compound dialog
        {3, 1, 0},                                           // the first used the feathers up
    };
    for (const auto& step : kCases) {
        alex.Send(ToGame::Compound, MakeItemId(ItemType::Quest, step.quest));
        // Only a quest that pays out sends the item counts, and they come before its result.
        // Awaiting them for the refused one would be in vain.
        if (step.reward) {
            CPacketReader& left = alex.Await(FromGame::ItemCounts);
            ASSERT_EQ(left.ReadU8(), 1u);
            const auto drops = ItemCountUpdate::Read(left);
            EXPECT_EQ(ItemTypeOf(drops.itemId), ItemType::QuestDrop);
            // The count is what is left, not what was taken.
            EXPECT_EQ(drops.count, 0u) << "quest " << step.quest << " uses every drop up";
        }
        CPacketReader& answer = alex.Await(FromGame::CompoundResult);
        EXPECT_EQ(answer.ReadU8(), step.result) << "quest " << step.quest;
        if (step.reward) {
            answer.ReadU32();
            EXPECT_EQ(answer.ReadU32(), step.reward) << "quest " << step.quest;
        }
    }
    // The refused quest got its answer, so nothing was ignored.
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

} // namespace
