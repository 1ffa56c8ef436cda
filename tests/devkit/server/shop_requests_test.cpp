// Purchases on the stand-in server: priced by the sample's tables, refused when too dear, owned or out of period,
// and delivered with their new serials and the balances that are left.
#include "devkit/server/world/world.h"
#include "gamedata/records/shop_records.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr ItemTypeId kCometBall = MakeItemId(ItemType::Ball, 1);      // 300 Zel for 20
constexpr ItemTypeId kRegattaShirt = PartId(0, 2, 2);                 // 2400 Zel, reduced to 1900
constexpr ItemTypeId kSpikedBoots = PartId(0, 4, 2);                  // 3200 Zel
constexpr ItemTypeId kSandals = PartId(1, 4, 2);                      // its sale is over
constexpr ItemTypeId kSunVisor = PartId(1, 5, 2);                     // only shown
constexpr ItemTypeId kClouds = MakeItemId(ItemType::Skin, 1);         // 8 cookies for 7 days
constexpr ItemTypeId kTeeBag = MakeItemId(ItemType::Item, 0x2000012); // 500 Zel for 10

class ShopRequests : public testing::Test {
protected:
    static CPacketReader& Buy(Player& player, std::initializer_list<std::pair<ItemTypeId, uint16_t>> entries)
    {
        CPacketWriter purchase = Packet(ToGame::Purchase, uint8_t{0}, static_cast<uint16_t>(entries.size()));
        for (const auto& [id, days] : entries) {
            purchase.WriteU32(id);
            purchase.WriteU16(days);
        }
        player.SendPacket(purchase);
        return player.Await(FromGame::PurchaseResult);
    }

    ManualClock clock;
    StandInServer server;
};

TEST_F(ShopRequests, APurchaseIsPricedByTheTablesAndDelivered)
{
    Player alex(server, "alex");
    ASSERT_EQ(alex.record.stats.zel, 18'400u);
    const uint32_t cookies = alex.record.stats.cookies;

    CPacketReader& answer = Buy(alex, {{kRegattaShirt, 7}, {kCometBall, 7}, {kClouds, 7}});
    ASSERT_EQ(answer.Read<PurchaseResult>(), PurchaseResult::Done);
    const auto bought = ReadRecords<PurchaseRecord>(answer, answer.ReadU16());
    ASSERT_EQ(bought.size(), 3u);
    EXPECT_EQ(bought[0].id, kRegattaShirt);
    EXPECT_NE(bought[0].serial, bought[1].serial);
    EXPECT_EQ(bought[2].extra, 7) << "a skin's days";
    // The reduced shirt and the ball in Zel, the skin's week in cookies.
    EXPECT_EQ(answer.ReadU32(), 18'400u - 1'900 - 300);
    EXPECT_EQ(answer.ReadU32(), cookies - 8);
    EXPECT_FALSE(answer.Failed());
}

TEST_F(ShopRequests, PacksOfBallsAndOfCountedItemsAddToTheRecordHeld)
{
    Player alex(server, "alex");
    const auto held = [&](ItemTypeId id) {
        std::vector<OwnedItemRecord> records;
        const auto& users = server.GetWorld().users;
        const auto user = std::ranges::find_if(users, [](const auto& u) { return u.info.loginName.View() == "alex"; });
        if (user != users.end())
            std::ranges::copy_if(user->items, std::back_inserter(records),
                                 [id](const OwnedItemRecord& item) { return item.itemId == id; });
        return records;
    };
    // Alex holds two entries of these balls; a pack goes into the first.
    const std::vector balls = held(kCometBall);
    ASSERT_FALSE(balls.empty());
    ASSERT_TRUE(held(kTeeBag).empty());

    CPacketReader& answer = Buy(alex, {{kCometBall, 7}, {kCometBall, 7}, {kTeeBag, 7}, {kTeeBag, 7}});
    ASSERT_EQ(answer.Read<PurchaseResult>(), PurchaseResult::Done);
    const auto bought = ReadRecords<PurchaseRecord>(answer, answer.ReadU16());
    ASSERT_EQ(bought.size(), 4u);
    // Each pack names the record that it went into.
    EXPECT_EQ(bought[0].serial, balls[0].serial);
    EXPECT_EQ(bought[1].serial, balls[0].serial);
    EXPECT_EQ(bought[2].serial, bought[3].serial);
    const std::vector ballsAfter = held(kCometBall);
    ASSERT_EQ(ballsAfter.size(), balls.size());
    EXPECT_EQ(ballsAfter[0].Count(), balls[0].Count() + 40);
    ASSERT_EQ(held(kTeeBag).size(), 1u);
    EXPECT_EQ(held(kTeeBag)[0].Count(), 20);
    EXPECT_EQ(held(kTeeBag)[0].serial, bought[2].serial);
}

TEST_F(ShopRequests, RefusalsSayWhy)
{
    Player alex(server, "alex");
    const struct {
        ItemTypeId id;
        PurchaseResult result;
    } cases[] = {
        {kSandals, PurchaseResult::OutOfPeriod},
        {kSunVisor, PurchaseResult::Failed},
        {MakeItemId(ItemType::Item, 0x777), PurchaseResult::UnknownItem},
        {kSpikedBoots, PurchaseResult::AlreadyOwned},
    };
    ASSERT_EQ(Buy(alex, {{kSpikedBoots, 7}}).Read<PurchaseResult>(), PurchaseResult::Done);
    for (const auto& c : cases)
        EXPECT_EQ(Buy(alex, {{c.id, 7}}).Read<PurchaseResult>(), c.result) << std::hex << c.id;
    // Two packs of balls and eight shirts come to 15,800 Zel, more than the 15,200 that the boots left.
    EXPECT_EQ(Buy(alex, {{kCometBall, 7},
                         {kCometBall, 7},
                         {kRegattaShirt, 7},
                         {kRegattaShirt, 7},
                         {kRegattaShirt, 7},
                         {kRegattaShirt, 7},
                         {kRegattaShirt, 7},
                         {kRegattaShirt, 7},
                         {kRegattaShirt, 7},
                         {kRegattaShirt, 7}})
                  .Read<PurchaseResult>(),
              PurchaseResult::ShortOfMoney);

    EXPECT_EQ(server.IgnoredRequests(), 0);
}

} // namespace
