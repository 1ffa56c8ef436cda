// Gifts on the stand-in server: only to a mutual friend who does not own the thing, and into that friend's gift list.
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

namespace {

using Payloads = std::vector<Bytes>;

constexpr ItemTypeId kCalmingTea = MakeItemId(ItemType::Item, 1);

class ShopDialogRequests : public testing::Test {
protected:
    /// How many gifts wait for the player.
    static uint16_t GiftCount(Player& player)
    {
        player.Send(ToGame::GiftListPage, uint16_t{0});
        CPacketReader& counters = player.Await(FromGame::GiftCounters);
        counters.ReadU16();
        counters.ReadU16();
        return counters.ReadU16();
    }
    static void Give(Player& from, UserNumber to, ItemTypeId id, uint16_t count = 1)
    {
        CPacketWriter gift = Packet(ToGame::Gift, to, std::string_view("Enjoy"), uint8_t{0}, count);
        for (uint16_t entry = 0; entry < count; ++entry) {
            gift.WriteU32(id);
            gift.WriteU16(0);
        }
        from.SendPacket(gift);
    }

    ManualClock clock;
    StandInServer server;
};

TEST_F(ShopDialogRequests, AGiftGoesOnlyToAMutualFriendWhoHasNoneOfItAndLandsInTheGiftList)
{
    Player alex(server, "alex");
    Player robin(server, "robin");
    const uint16_t before = GiftCount(robin);

    Give(alex, robin.record.info.userNumber, kCalmingTea, 3);
    CPacketReader& given = alex.Await(FromGame::GiftResult);
    EXPECT_EQ(given.ReadU32(), 0u);
    EXPECT_EQ(GiftCount(robin), before + 3);

    Give(alex, robin.record.info.userNumber, kDefaultClubSetId);
    EXPECT_EQ(alex.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{4})}) << "robin has the club set";
    Give(alex, alex.record.info.userNumber, kCalmingTea);
    EXPECT_EQ(alex.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{1})}) << "not to oneself";
    Give(robin, alex.record.info.userNumber + 1000, kCalmingTea);
    EXPECT_EQ(robin.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{1})}) << "nobody";
    EXPECT_EQ(GiftCount(robin), before + 3);
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

} // namespace
