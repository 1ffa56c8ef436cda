/*
 * Feeds hand-built packets from the game server to HandleGlobalPacket and checks what they leave
 * behind in the game data, the notice banner and the one-line board. Packet turns its arguments
 * into a payload and Deliver reads that payload back, so a test decides exactly which bytes
 * arrive, including too few. The fixture loads sample tables with a few things added for the
 * grants and counts to refer to.
 */
#include "base/encoding.h"
#include "client/packets/global_packets.h"
#include "community/notice_banner.h"
#include "community/oneline_board.h"
#include "gamedata/game_info.h"
#include "gamedata/state/friend_list.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "support/client/client_rig.h"
#include "support/common/damage.h"
#include "support/gamedata/game_data_rig.h"
#include "task/task_names.h"

#include <gmock/gmock.h>

namespace {

// The fixture adds table rows for kBall, kPotion and kDrop, but none for kRoundItem and kRing.
constexpr ItemTypeId kBall = MakeItemId(ItemType::Ball, 1);
constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 0x02000001);
constexpr ItemTypeId kRoundItem = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kRing = MakeItemId(ItemType::AuxPart, 2 << 21);
constexpr ItemTypeId kDrop = MakeItemId(ItemType::QuestDrop, 1);

// The type of an argument decides its bytes: string literals go out as text, everything else
// through WriteFields. A plain 7 is therefore written as an int, and narrower fields need Byte(7)
// or uint16_t{7}.
void Put(ByteWriter& out, const auto& field)
{
    if constexpr (std::is_convertible_v<decltype(field), const char*>)
        out.WriteString(field);
    else
        WriteFields(out, field);
}

struct Packet {
    Packet(FromGame packetId, const auto&... fields) : id(packetId)
    {
        // The fold writes the fields in the order of the arguments, which must be the packet's own
        // order.
        ByteWriter out;
        (Put(out, fields), ...);
        payload.assign(out.Data().begin(), out.Data().end());
    }

    /// Whether it was handled and whole.
    bool Deliver(CGameInfo& game) const
    {
        // The reader's failure flag is asked for after the handler has run, since it is the
        // handler's reading that can go past the end. An unhandled id and a short payload both
        // give false.
        CPacketReader packet(Link::Game, static_cast<uint8_t>(id), payload);
        return HandleGlobalPacket(game, packet) && !packet.Failed();
    }

    FromGame id;
    Bytes payload;
};

constexpr uint8_t Byte(int value)
{
    return static_cast<uint8_t>(value);
}

GrantRecord Granted(ItemTypeId id, uint32_t serial)
{
    // The fields not named here keep their defaults, so a grant carries no count of its own from
    // these tests.
    return {.itemId = id, .serial = serial};
}

ItemCountUpdate Counted(ItemTypeId id, uint32_t serial, uint16_t count)
{
    return {.itemId = id, .serial = serial, .count = count};
}

FriendRecord Friend(std::string_view name)
{
    FriendRecord record;
    record.loginName = name;
    record.flags = FriendRecord::kOnline | FriendRecord::kAccepted;
    return record;
}

struct GlobalPackets : testing::Test, ClientRig {
    GlobalPackets()
    {
        DataArchiveWriter tables = SampleTables();
        // With ten balls to a pack, two grants of kBall must add up to 20.
        tables.Add<BallData>(kBall).packSize = 10;
        tables.Add<ItemData>(kPotion);
        tables.Add<QuestDropData>(kDrop);
        game.GetDataTables().Load(tables.Seal());
        // Whisper lines show this name for the user's side, as in "Ann>Me".
        game.user.info.nickname = "Me";
    }

    // Refers into the client of the ClientRig base. Bases are built before members, and members
    // before the constructor's body, so the reference is ready when the tables are loaded through
    // it.
    CGameInfo& game = client->Game();
    Inventory& inventory = game.inventory;
};

TEST_F(GlobalPackets, BecomeChatLinesInARound)
{
    SwitchTo(kGolfTask);
    // What Pest says or whispers to the user leaves no line, but what the user whispers to Pest is
    // still shown.
    game.chat.ignored = {"Pest"};
    // The byte 0x11 in a chat text comes out as a semicolon, so "a\x11" reads "a;". In a whisper,
    // 1 marks one that came in and 0 one that the user sent. Rows without a line still count as
    // handled, such as system info 4.
    const struct {
        Packet packet;
        std::string line; ///< Empty for none.
        uint32_t colour;
    } cases[] = {
        {{FromGame::Chat, Byte(0), "Me", "a\x11"}, "Me : \ba;", 0xFFFFCC00},
        {{FromGame::Chat, Byte(0), "Pest", "hi"}},
        {{FromGame::Chat, Byte(8), "Ann", ""},
         "알림 : Ann 님이 퇴장해서 스트라이크포인트가 1포인트씩 올라갑니다."_ko,
         0xFFFF7878},
        {{FromGame::Chat, Byte(9), "Ann", "hi"}, "Ann : hi", 0xFFFFFFFF},
        {{FromGame::Whisper, Byte(1), "Ann", "hi"}, "Ann>Me : \b'\bhi'", 0xFFD2A2FF},
        {{FromGame::Whisper, Byte(0), "Pest", "hi"}, "Me>Pest : \b'\bhi'", 0xFFD2A2FF},
        {{FromGame::Whisper, Byte(1), "Pest", "hi"}},
        {{FromGame::UserLoggedIn, 7, Byte(200), "Ann"}, "Ann(레벨:7 성별:불명)님이 로그인 했습니다."_ko, 0xFFFF7878},
        {{FromGame::SystemInfo, 1, 50}, "< SYSTEM INFO > 현재 젤보너스는 50%입니다."_ko, 0xFFFF7878},
        {{FromGame::SystemInfo, 4, 50}},
    };
    for (const auto& c : cases) {
        // Without this, history[0] could be the line of an earlier row. An empty history is
        // compared as a default line, which matches the rows that give no text and no colour.
        game.chat.history.clear();
        EXPECT_TRUE(c.packet.Deliver(game));
        const ChatHistoryLine shown = game.chat.history.empty() ? ChatHistoryLine() : game.chat.history[0];
        EXPECT_EQ(shown.text, c.line);
        EXPECT_EQ(shown.colour, c.colour);
    }
}

TEST_F(GlobalPackets, TheCaddieLearnsWhatTheUserLearns)
{
    game.AddOwnedRecord({.serial = 5, .caddieId = kSampleCaddieId, .experience = 500});
    game.user.selection.caddieSerial = 5;
    game.user.stats.experience = 10;

    // The first two levels take 30 and 40, and the caddie's 520 and 680.
    const RoundStatsRecord stats{.experience = 700, .level = 2};
    // The user goes from 10 to 700 across two levels, a gain of 30 + 40 + 700 - 10 = 760. The
    // caddie's 500 grow to 1,260, which pays for 520 and 680 and leaves 60 at level 2. The closing
    // 255 means that no course record follows; other values, such as the 200 below, are followed
    // by one.
    EXPECT_TRUE(Packet(FromGame::OwnStats, stats, TrophyTable(), Byte(255)).Deliver(game));
    EXPECT_EQ(inventory.FindCaddie(5)->level, 2);
    EXPECT_EQ(inventory.FindCaddie(5)->experience, 500u + 760 - 520 - 680);

    // A level as wild as 250 must still be handled, and the caddie ends just one level higher.
    const RoundStatsRecord wild{.level = 250};
    EXPECT_TRUE(Packet(FromGame::OwnStats, wild, TrophyTable(), Byte(200), CourseRecordEntry()).Deliver(game));
    EXPECT_EQ(inventory.FindCaddie(5)->level, 3);
}

TEST_F(GlobalPackets, GrantsStackAndUsedUpThingsGo)
{
    // The two kBall grants stack under one entry, and kBall + 1, which the fixture adds to no
    // table, leaves no ball. kPotion and kRoundItem make the two items, and the character is filed
    // under its serial, 6.
    const std::array grants = {Granted(kBall, 1),         Granted(kBall, 1),     Granted(kPotion, 2),
                               Granted(kRoundItem, 3),    Granted(kBall + 1, 4), Granted(kDrop, 5),
                               Granted(CharacterId(1), 6)};
    EXPECT_TRUE(Packet(FromGame::ItemsGranted, uint16_t{grants.size()}, grants).Deliver(game));
    ASSERT_EQ(inventory.balls.size(), 1u);
    EXPECT_EQ(inventory.balls.front().Count(), 20);
    EXPECT_EQ(inventory.items.size(), 2u);
    EXPECT_EQ(inventory.FindItem(kPotion)->Count(), 1);
    EquipmentRecord& character = inventory.characters.at(6);
    // A character that is granted starts out in its default parts.
    EXPECT_EQ(character.parts[0], DefaultPartId(CharacterId(1), 0));

    // The ring is worn and the ball selected before they are used up, so that the removal has to
    // clear those places as well.
    inventory.AddItem({.serial = 7, .itemId = kRing});
    character.accessories[2] = kRing;
    game.user.selection.ballId = kBall;
    // A count is the new total and not a difference: the potion goes from 1 to 9. A count of 0
    // removes the ball, the round item and the ring, while the quest drop stays in its list.
    const std::array counts = {Counted(kBall, 1, 0), Counted(kPotion, 2, 9), Counted(kRoundItem, 3, 0),
                               Counted(kDrop, 5, 0), Counted(kRing, 7, 0)};
    EXPECT_TRUE(Packet(FromGame::ItemCounts, Byte(counts.size()), counts).Deliver(game));
    EXPECT_TRUE(inventory.balls.empty());
    // The selection does not become 0 when its ball is gone but goes to this fixed id.
    EXPECT_EQ(game.user.selection.ballId, 0x14000000u);
    ASSERT_EQ(inventory.items.size(), 1u);
    EXPECT_EQ(inventory.items.front().Count(), 9);
    EXPECT_EQ(inventory.questDrops.size(), 1u);
    EXPECT_TRUE(inventory.auxParts.empty());
    EXPECT_EQ(character.accessories[2], 0u);
}

TEST_F(GlobalPackets, AShortPacketChangesNothing)
{
    EXPECT_TRUE(Packet(FromGame::Friends, uint16_t{3}, Byte(1), Friend("ann")).Deliver(game));
    // Two friends are announced and one is sent. "ann" must survive, so the old list may not be
    // cleared before the packet has proved whole.
    EXPECT_FALSE(Packet(FromGame::Friends, uint16_t{3}, Byte(2), Friend("bob")).Deliver(game));
    EXPECT_NE(game.social.friends.Find("ann"), nullptr);

    // The first of the two grants is complete, yet it may not be carried out on its own.
    EXPECT_FALSE(Packet(FromGame::ItemsGranted, uint16_t{2}, Granted(kBall, 1)).Deliver(game));
    EXPECT_TRUE(inventory.balls.empty());
    EXPECT_FALSE(Packet(FromGame::QuestDrops, Byte(1), uint16_t{2}, kDrop).Deliver(game));
    EXPECT_EQ(game.server.eventRate, 1);
    // The 0 at the end calls for a course record that does not come, so even the stats read before
    // it are dropped.
    EXPECT_FALSE(Packet(FromGame::OwnStats, RoundStatsRecord{.zel = 9}, TrophyTable(), Byte(0)).Deliver(game));
    EXPECT_EQ(game.user.stats.zel, 0u);
    EXPECT_FALSE(Packet(FromGame::RewardRates, 3.0f).Deliver(game));
    EXPECT_EQ(game.aftermath.rewardRates.zel, 1);
}

TEST_F(GlobalPackets, NoticesGoToTheBannerAndBoughtLinesToTheBoard)
{
    CNoticeBanner& banner = CNoticeBanner::Instance();
    COneLineBoard& board = COneLineBoard::Instance();
    // The first packet stops after two bytes and the second lacks the message after the name;
    // neither may leave a trace.
    EXPECT_FALSE(Packet(FromGame::BannerNotice, uint16_t{9}).Deliver(game));
    EXPECT_FALSE(Packet(FromGame::OneLineMessage, "Ann").Deliver(game));
    EXPECT_TRUE(banner.GetNotices().empty());
    EXPECT_TRUE(board.GetMessages().empty());

    EXPECT_TRUE(Packet(FromGame::BannerNotice, "maintenance at noon").Deliver(game));
    ASSERT_EQ(banner.GetNotices().size(), 1u);
    EXPECT_EQ(banner.GetNotices().front().text, "maintenance at noon");
    EXPECT_EQ(banner.GetNotices().front().passesLeft, 1);
    // Byte 0x13 stands for an apostrophe and 0x12 for a double quote, and the sender's name is put
    // after the text.
    EXPECT_TRUE(Packet(FromGame::OneLineMessage, "Ann", "it\x13s \x12on\x12").Deliver(game));
    ASSERT_EQ(board.GetMessages().size(), 1u);
    EXPECT_EQ(board.GetMessages().front().line, "it's \"on\"  <Ann>") << "the quote marks come back";
}

TEST_F(GlobalPackets, SurviveDamage)
{
    // In a round the chat packets also go through the making of chat lines.
    SwitchTo(kGolfTask);
    // Each row must be whole, as it is delivered undamaged first. Friends comes three times
    // because its first number chooses the body: 3 takes a counted list, 7 one record and 12 a
    // name.
    const Packet packets[] = {
        {FromGame::Chat, Byte(0), "Ann", "hi"},
        {FromGame::ServerNotice, "hi"},
        {FromGame::UserLoggedIn, 7, Byte(1), "Ann"},
        {FromGame::OwnStats, RoundStatsRecord(), TrophyTable(), Byte(1), CourseRecordEntry()},
        {FromGame::Whisper, Byte(1), "Ann", "hi"},
        {FromGame::CaddieGranted, Byte(1), OwnedCaddieRecord()},
        {FromGame::UserInfo, UserInfoRecord(), 1, 2, Byte(1), SpecialTrophyEntry()},
        {FromGame::ServerClock, 1},
        {FromGame::Friends, uint16_t{3}, Byte(1), Friend("ann")},
        {FromGame::Friends, uint16_t{7}, Friend("ann")},
        {FromGame::Friends, uint16_t{12}, "ann"},
        {FromGame::OwnFlags, 2},
        {FromGame::FollowedPlayerRecord, UserInfoRecord()},
        {FromGame::SystemInfo, 1, 50},
        {FromGame::ItemsGranted, uint16_t{3}, Granted(kBall, 1), Granted(CharacterId(0), 2), Granted(kPotion, 3)},
        {FromGame::ItemsAdded, Byte(1), OwnedItemRecord{.serial = 7, .itemId = kRing}},
        {FromGame::ItemCounts, Byte(2), Counted(kBall, 1, 0), Counted(kRing, 7, 0)},
        {FromGame::SpecialTrophies, Byte(0), Byte(1), SpecialTrophyEntry()},
        {FromGame::ServerText, "2.15a"},
        {FromGame::NewRecord, Byte(1)},
        {FromGame::RoomExtra, UnknownBytes<16>()},
        {FromGame::EventBits, 1},
        {FromGame::CookieBalance, 1, 100},
        {FromGame::QuestDrops, Byte(0), uint16_t{1}, kDrop},
        {FromGame::RewardRates, RewardRates()},
        {FromGame::BannerNotice, "maintenance at noon"},
        {FromGame::OneLineMessage, "Ann", "hi"},
    };
    for (const Packet& sound : packets) {
        EXPECT_TRUE(sound.Deliver(game)) << "packet " << static_cast<int>(sound.id);
        Packet spoilt = sound;
        // Only the payload is swapped, the id stays. The result of Deliver is ignored, because a
        // damaged packet may be refused or still make sense; the test asks only that the handler
        // gets through it.
        DriveDamage(sound.payload, [&](const Bytes& payload) {
            spoilt.payload = payload;
            spoilt.Deliver(game);
        });
    }
}

} // namespace
