// Gifts on the stand-in server: only to a mutual friend who does not own the thing, paid with the fee, and into that
// friend's gift list; and a resting caddie hired again for its fee.
#include "devkit/server/world/world.h"
#include "platform/clock.h"
#include "tests/devkit/server/visitor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Payloads = std::vector<Bytes>;

// Its price is what the balance sum relies on: one piece given away costs 200 plus a fee of 10, so
// 210.
constexpr ItemTypeId kCalmingTea = MakeItemId(ItemType::Item, 1); // 200 Zel
constexpr ItemTypeId kBramble = MakeItemId(ItemType::Caddie, 2);  // 25 cookies, and a fee of 800 Zel
constexpr uint32_t kAlexZel = 18'400;

class ShopDialogRequests : public testing::Test {
protected:
    /// How many gifts wait for the player.
    static uint16_t GiftCount(Player& player)
    {
        // The counters arrive as three 16-bit numbers ahead of the page's records. The total is
        // the third, so the first two are read only to get past them, and the records are left
        // unread.
        player.Send(ToGame::GiftListPage, uint16_t{0});
        CPacketReader& counters = player.Await(FromGame::GiftCounters);
        counters.ReadU16();
        counters.ReadU16();
        return counters.ReadU16();
    }
    // Sends the gift without reading the answer, so each caller takes the GiftResult off the
    // sender's link itself.
    static void Give(Player& from, UserNumber to, ItemTypeId id, uint16_t count = 1)
    {
        // The head carries the count once, and then each piece has its own six bytes of id and a
        // zero. Three teas are therefore three equal entries and not one entry with an amount; the
        // count and the number of entries must agree.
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
    // Robin may already have gifts waiting, so later counts are compared with this one and not
    // with fixed numbers.
    const uint16_t before = GiftCount(robin);

    Give(alex, robin.record.info.userNumber, kCalmingTea, 3);
    CPacketReader& given = alex.Await(FromGame::GiftResult);
    EXPECT_EQ(given.ReadU32(), 0u);
    // 18,400 - 3 * 210 leaves 17,770 Zel, the balance that the next gift is measured against.
    EXPECT_EQ(given.ReadU32(), kAlexZel - 3 * (200 + 10)) << "each piece with its fee of five percent";
    EXPECT_EQ(GiftCount(robin), before + 3);
    // Asking with the old count is expected to bring a page that opens with one of Alex's gifts,
    // so the first record can be checked for its sender.
    robin.Send(ToGame::GiftListPage, before);
    CPacketReader& page = robin.Await(FromGame::GiftCounters);
    page.ReadU16();
    // The middle counter is the number of records on this page. The third must be read as well
    // before the records begin.
    const uint16_t shown = page.ReadU16();
    page.ReadU16();
    const std::vector<GiftRecord> arrived = ReadRecords<GiftRecord>(page, shown);
    ASSERT_FALSE(arrived.empty());
    EXPECT_EQ(arrived.front().sender.View(), alex.record.info.nickname.View()) << "a gift names its sender's nickname";
    EXPECT_NE(alex.record.info.nickname.View(), alex.record.info.loginName.View());
    // The count of three makes this fail for money: 3 * 9,450 is 28,350 against 17,770, while a
    // single one would be within Alex's means.
    Give(alex, robin.record.info.userNumber, kBramble, 3);
    EXPECT_EQ(alex.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{2})})
        << "three at 9,450 Zel are more than Alex has";

    Give(alex, robin.record.info.userNumber, CharacterId(0));
    EXPECT_EQ(alex.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{4})}) << "robin has Finn";
    Give(alex, robin.record.info.userNumber, kDefaultClubSetId);
    EXPECT_EQ(alex.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{1})}) << "not sold";
    Give(alex, alex.record.info.userNumber, kCalmingTea);
    EXPECT_EQ(alex.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{1})}) << "not to oneself";
    Give(robin, alex.record.info.userNumber + 1000, kCalmingTea);
    EXPECT_EQ(robin.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{1})}) << "nobody";
    // Several of the refused gifts were addressed to robin, so an unchanged count shows that a
    // refusal delivers nothing.
    EXPECT_EQ(GiftCount(robin), before + 3);
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(ShopDialogRequests, AFriendWhoLacksTheCaddieOrTheCharacterIsGivenNothing)
{
    // The caddie's index sits above bit 21 and the item's own number below it; index 0 with number
    // 2 makes this item one for the first caddie.
    constexpr ItemTypeId kRainCoat = MakeItemId(ItemType::CaddieItem, 0 << 21 | 2); // Pip's
    constexpr ItemTypeId kLinenTrousers = PartId(0, 3, 2);                          // Finn's
    Player alex(server, "alex");
    Player robin(server, "robin");
    // Daisy plays Mia and has no caddie.
    const auto& users = server.GetWorld().users;
    // Daisy does not log in during this test, so her number comes from the server's world and not
    // from a Player's record.
    const auto daisy =
        std::ranges::find_if(users, [](const auto& user) { return user.info.loginName.View() == "daisy"; });
    ASSERT_NE(daisy, users.end());
    // Copied before any gift, so that the last check can tell what the trousers cost.
    const auto cookies = alex.record.stats.cookies;

    Give(alex, daisy->Number(), kRainCoat);
    EXPECT_EQ(alex.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{12})});
    Give(alex, daisy->Number(), kLinenTrousers);
    EXPECT_EQ(alex.Collect(FromGame::GiftResult), Payloads{Payload(uint32_t{14})});
    // Robin has both.
    Give(alex, robin.record.info.userNumber, kLinenTrousers);
    CPacketReader& given = alex.Await(FromGame::GiftResult);
    EXPECT_EQ(given.ReadU32(), 0u);
    given.ReadU32();
    // After the result come the Zel and then the cookies. The trousers take 12 cookies from the
    // giver.
    EXPECT_EQ(given.ReadU32(), cookies - 12);
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

TEST_F(ShopDialogRequests, ARestingCaddieIsHiredAgainForItsFeeAndOnlyOnce)
{
    // The log-in is done step by step here, because the caddie list that the game server sends
    // after it has to be read for the serials.
    Visitor login = KnockAtLogin(server, "alex");
    Visitor alex = KnockAtGame(server, "alex", Admission::Await(login));
    CPacketReader& list = alex.Await(FromGame::OwnedCaddies);
    list.ReadU16();
    const std::vector<OwnedCaddieRecord> caddies = ReadRecords<OwnedCaddieRecord>(list, list.ReadU16());
    const auto resting = std::ranges::find(caddies, kBramble, &OwnedCaddieRecord::caddieId);
    ASSERT_NE(resting, caddies.end());
    // No days left is the precondition of the whole test: a contract still running would have the
    // fee refused.
    ASSERT_EQ(resting->ContractDaysLeft(), 0);
    alex.Settle();

    alex.Send(ToGame::RehireCaddie, caddies.front().serial);
    EXPECT_EQ(alex.Collect(FromGame::CaddieRehired), Payloads{Payload(uint8_t{1})}) << "a caddie without a contract";
    alex.Send(ToGame::RehireCaddie, resting->serial);
    // The answer holds the new balance, 18,400 - 800 = 17,600 Zel. The same serial sent again gets
    // the result 1, the one that the caddie without a contract got.
    EXPECT_EQ(alex.Collect(FromGame::CaddieRehired), Payloads{Payload(uint8_t{2}, resting->serial, kAlexZel - 800)});
    alex.Send(ToGame::RehireCaddie, resting->serial);
    EXPECT_EQ(alex.Collect(FromGame::CaddieRehired), Payloads{Payload(uint8_t{1})}) << "hired for a month now";
    alex.Send(ToGame::RehireCaddie, uint32_t{1});
    EXPECT_EQ(alex.Collect(FromGame::CaddieRehired), Payloads{Payload(uint8_t{0})}) << "no such caddie";
    EXPECT_EQ(server.IgnoredRequests(), 0);
}

} // namespace
