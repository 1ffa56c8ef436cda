// Alex's waiting gifts taken or returned on the stand-in server, and items deleted.
#include "devkit/server/world/sample_my_room.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

namespace {

using Payloads = std::vector<Bytes>;

constexpr ItemTypeId kCometBall = MakeItemId(ItemType::Ball, 1);
constexpr ItemTypeId kCalmingTea = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kLuckyCap = PartId(0, 5, 1);

class Gifts : public testing::Test {
protected:
    // Declared before the server, so it is built first and outlives it.
    ManualClock clock;
    StandInServer server;
};

TEST_F(Gifts, AGiftIsTakenOnceAndAnOwnedOneTurnsIntoCookies)
{
    Player alex(server, "alex");
    // A request names both the gift's serial and its item, and the server checks that the two
    // agree.
    alex.Send(ToGame::TakeGift, uint32_t{1}, kCometBall);
    CPacketReader& moved = alex.Await(FromGame::GiftMoved);
    EXPECT_EQ(moved.ReadU32(), 0u);
    EXPECT_EQ(moved.ReadU32(), 1u) << "the gift's serial";
    // This value is read only to reach the item id behind it.
    moved.ReadU32();
    EXPECT_EQ(moved.ReadU32(), kCometBall);
    EXPECT_EQ(moved.ReadU16(), 1u);

    alex.Send(ToGame::TakeGift, uint32_t{1}, kCometBall);
    // A refusal is the code alone, with no gift data after it.
    EXPECT_EQ(alex.Collect(FromGame::GiftMoved), Payloads{Payload(uint32_t{6})}) << "it has gone";
    alex.Send(ToGame::TakeGift, uint32_t{2}, kLuckyCap);
    EXPECT_EQ(alex.Collect(FromGame::GiftMoved), Payloads{Payload(uint32_t{6})}) << "not that gift's item";

    alex.Send(ToGame::ReturnGift, uint32_t{7}, kLuckyCap);
    EXPECT_EQ(alex.Collect(FromGame::GiftConverted),
              Payloads{Payload(int32_t{0}, stand_in::SampleCookieValue(kLuckyCap), uint32_t{7}, uint32_t{0})});
    // The two refusals above were answered, so they do not count as ignored.
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(Gifts, DeletingItemsNamesTheCopiesThatWent)
{
    Player alex(server, "alex");
    alex.Send(ToGame::DeleteItems, kCalmingTea, uint32_t{2});
    CPacketReader& deleted = alex.Await(FromGame::ItemsDeleted);
    EXPECT_EQ(deleted.ReadU32(), kCalmingTea);
    ASSERT_EQ(deleted.ReadU32(), 2u);
    // The two reads may run in either order, which does not matter as the serials need only
    // differ.
    EXPECT_NE(deleted.ReadU32(), deleted.ReadU32());
    // Shows that both serials were really in the packet and not read past its end.
    EXPECT_FALSE(deleted.Failed());

    alex.Send(ToGame::DeleteItems, kCalmingTea, uint32_t{0});
    // No answer is awaited for a malformed request, so this lets the server handle it before the
    // count is read.
    alex.Settle();
    EXPECT_EQ(server.IgnoredRequests(), 1) << "a count of 0 is malformed";
}

} // namespace
