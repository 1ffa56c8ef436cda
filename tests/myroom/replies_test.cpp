/*
 * Checks how the server's replies to my room are read and applied. A test writes the body of a
 * packet, and Replies::Take passes it with its id to HandleMyRoomReply, which changes the game and
 * reports to the screen through a callback. The callback collects these messages in told, and
 * Codes reduces them to their order. A false result means that the packet is left to others. The
 * count of awaited answers and the target of a leave are global, so Replies clears them before and
 * after each use.
 */
#include "base/byte_writer.h"
#include "gamedata/basics/wire.h"
#include "myroom/leave_saves.h"
#include "myroom/leave_state.h"
#include "myroom/myroom_messages.h"
#include "myroom/owned_changes.h"
#include "myroom/packets/replies.h"
#include "net/packet_ids.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kSkin = MakeItemId(ItemType::Skin, 1u << 22 | 2);
constexpr ItemTypeId kPotion = MakeItemId(ItemType::Item, 1);

DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<SkinData>(kSkin, "Frame");
    tables.Add<ItemData>(kPotion, "Potion");
    return tables;
}

/// The replies of my room, and what they tell the screen.
struct Replies {
    GameDataRig rig{Tables()};
    CGameInfo& game = rig.game;
    std::vector<ActorMessage> told;

    // The state outlives a test, so it is cleared at both ends: a count left over by one test
    // would turn the next one's first answer into a different one.
    Replies() { GetMyRoomReplies() = {}; }
    ~Replies() { GetMyRoomReplies() = {}; }

    // The packet holds the body alone, since the id is passed beside it. The result tells whose
    // reply it is and not whether it could be read: one cut short also gives true.
    bool Take(FromGame id, const ByteWriter& packet)
    {
        ByteReader in(packet.Data());
        return HandleMyRoomReply(game, static_cast<uint8_t>(id), in,
                                 [this](const ActorMessage& m) { told.push_back(m); });
    }

    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const ActorMessage& message : told)
            codes.push_back(message.code);
        return codes;
    }
};

// The head of a page is the index of its first gift, the number of gifts on it and the total of
// the whole list. GiftPage(4, 6, {9, 10}) is thus the last two of six.
ByteWriter GiftPage(uint16_t first, uint16_t total, std::initializer_list<uint32_t> serials)
{
    ByteWriter page;
    page.WriteU16(first);
    page.WriteU16(static_cast<uint16_t>(serials.size()));
    page.WriteU16(total);
    for (const uint32_t serial : serials) {
        GiftRecord gift;
        gift.serial = serial;
        gift.Write(page);
    }
    return page;
}

ByteWriter SavedAnswer(SaveKind kind)
{
    ByteWriter answer;
    // 4 is the result of a successful save. A skin save needs its five ids written after the kind.
    answer.WriteU8(4);
    answer.WriteU8(static_cast<uint8_t>(kind));
    return answer;
}

TEST(MyRoomReplies, ALeaveGoesOnWithTheLastAnswerToItsSaves)
{
    Replies replies;
    MyRoomReplies& leave = GetMyRoomReplies();
    // Two saves are out. The first answer brings the count to 1 and tells nothing; the second
    // brings it to 0, ends the wait and clears the leaving flag.
    leave = {.pending = 2, .target = LeaveTarget::Lobby, .leaving = true};

    EXPECT_TRUE(replies.Take(FromGame::EquipmentResult, SavedAnswer(SaveKind::Character)));
    EXPECT_TRUE(replies.told.empty()) << "the first answer only counts down";
    EXPECT_TRUE(leave.leaving);

    replies.Take(FromGame::EquipmentResult, SavedAnswer(SaveKind::Outfit));
    EXPECT_EQ(replies.Codes(), std::vector<int>{MR_WAIT_END});
    EXPECT_FALSE(leave.leaving);
}

TEST(MyRoomReplies, AnAnswerToASaveOutsideALeaveStaysInMyRoom)
{
    Replies replies;
    GetMyRoomReplies().pending = 1; // the save before a worn part's refund
    // The count goes to 0 here too, but without the leaving flag no end of a wait is told.
    replies.Take(FromGame::EquipmentResult, SavedAnswer(SaveKind::Outfit));
    EXPECT_TRUE(replies.told.empty());
    EXPECT_EQ(GetMyRoomReplies().pending, 0);
}

TEST(MyRoomReplies, SavedSkinsAreWornAndFailuresAreShown)
{
    Replies replies;
    ByteWriter skins = SavedAnswer(SaveKind::Skins);
    // The server's list replaces the selection as it is, including the slots that held other
    // values.
    WriteFields(skins, SkinList{1, kSkin, 3, 4, 5});
    replies.Take(FromGame::EquipmentResult, skins);
    EXPECT_EQ(replies.game.user.selection.skins, (SkinList{1, kSkin, 3, 4, 5}));
    EXPECT_TRUE(replies.told.empty());

    // Each of these results differs from 4 and carries nothing more, so each gives one notice.
    for (const uint8_t result : {0, 1, 2, 5, 9}) {
        ByteWriter failure;
        failure.WriteU8(result);
        replies.Take(FromGame::EquipmentResult, failure);
    }
    // A successful save of a kind that is not known is shown as a failure as well. With the five
    // results above, that makes six notices.
    replies.Take(FromGame::EquipmentResult, SavedAnswer(static_cast<SaveKind>(6)));
    EXPECT_EQ(replies.Codes(), std::vector<int>(6, MR_NOTIFY));
}

TEST(MyRoomReplies, TheGiftListIsPagedUntilItHoldsTheTotal)
{
    Replies replies;
    auto& gifts = replies.game.inventory.gifts;
    // Four of six gifts are held after this page, so the list is not complete and the screen is
    // not told yet.
    replies.Take(FromGame::GiftCounters, GiftPage(0, 6, {1, 2, 3, 4}));
    EXPECT_EQ(gifts.size(), 4u);
    EXPECT_TRUE(replies.told.empty()) << "the next page is asked for";

    replies.Take(FromGame::GiftCounters, GiftPage(0, 6, {5, 6, 7, 8}));
    EXPECT_EQ(gifts.front().serial, 5u) << "a first page again starts the list again";
    EXPECT_EQ(gifts.size(), 4u);
    // The list holds 4 gifts and this page begins at 2, so it does not continue the list and its
    // gifts are dropped. Adding them would reach the total of 6 with doubled entries.
    replies.Take(FromGame::GiftCounters, GiftPage(2, 6, {9, 9}));
    EXPECT_EQ(gifts.size(), 4u) << "a page that the list holds already";
    EXPECT_TRUE(replies.told.empty());

    // This page begins at 4, exactly where the list ends. It brings the list to 6, the total, and
    // only now is the screen told.
    replies.Take(FromGame::GiftCounters, GiftPage(4, 6, {9, 10}));
    EXPECT_EQ(gifts.size(), 6u);
    EXPECT_EQ(replies.Codes(), std::vector<int>{MR_GIFT_LIST_RECEIVED});
}

TEST(MyRoomReplies, PagingEndsWhenThePagesStopAddingOrTheTotalIsMiscounted)
{
    // The end cannot depend on reaching the exact total. With an empty page the list would stay at
    // 0 of 50 and the same page would be asked for again and again; with 3 gifts for a total of 2
    // the sizes would not become equal.
    const struct {
        const char* what;
        ByteWriter page;
    } cases[] = {
        {"an empty page below the total", GiftPage(0, 50, {})},
        {"a total below what the list holds", GiftPage(0, 2, {1, 2, 3})},
    };
    for (const auto& c : cases) {
        Replies replies;
        replies.Take(FromGame::GiftCounters, c.page);
        EXPECT_EQ(replies.Codes(), std::vector<int>{MR_GIFT_LIST_RECEIVED}) << c.what;
    }
}

TEST(MyRoomReplies, AnEnhancementOfAnUnknownStatOrTargetChangesNothing)
{
    Replies replies;
    EquipmentRecord character;
    character.serial = 10;
    character.characterId = CharacterId(0);
    replies.game.inventory.characters.emplace(10, character);
    replies.game.user.stats.zel = 500;

    const struct {
        uint8_t stat;
        uint32_t serial;
    } raises[] = {{5, 10}, {255, 10}, {2, 10}, {1, 99}};
    for (const auto& raise : raises) {
        ByteWriter raised;
        raised.WriteU8(1);
        raised.WriteU8(0);
        raised.WriteU8(raise.stat);
        raised.WriteU32(raise.serial);
        raised.WriteU32(100);
        replies.Take(FromGame::Enhanced, raised);
    }
    EXPECT_EQ(replies.game.inventory.characters.at(10).upgrades, (CharacterUpgrades{0, 0, 1, 0, 0}));
    // 500 less one price of 100. Charging all four would have left 100.
    EXPECT_EQ(replies.game.user.stats.zel, 400u) << "only the change that was made is paid";

    // A refusal has no stat, serial or price after its result. It is told like the four raises
    // before it, which makes five messages.
    ByteWriter refused;
    refused.WriteU8(3);
    replies.Take(FromGame::Enhanced, refused);
    EXPECT_EQ(replies.Codes(), std::vector<int>(5, MR_ENCHANT_RESULT));
}

TEST(MyRoomReplies, AFortuneBoxShowsAtMost128Items)
{
    Replies replies;
    ByteWriter result;
    // All 200 ids are really in the packet, so it is not cut short, and the 128 comes from the
    // limit on what is shown.
    result.WriteU8(200);
    for (uint32_t i = 0; i < 200; ++i)
        result.WriteU32(kPotion);
    replies.Take(FromGame::FortuneResult, result);
    ASSERT_EQ(replies.Codes(), std::vector<int>{MR_FORTUNE_OPENED});
    EXPECT_EQ(Unpack<MR_FORTUNE_OPENED>(replies.told[0]).count, 128u);
}

TEST(MyRoomReplies, DeletedSkinsGoOneAtATime)
{
    Replies replies;
    AddGiftSkin(replies.game, 1, kSkin, 1);
    AddGiftSkin(replies.game, 2, kSkin, 1);
    ByteWriter deleted;
    deleted.WriteU32(kSkin);
    // The reply speaks of 5 copies and lists no serials. For a skin that is still complete, and
    // one of the two goes, whatever the number says.
    deleted.WriteU32(5);
    replies.Take(FromGame::ItemsDeleted, deleted);
    EXPECT_EQ(replies.game.inventory.skins.size(), 1u);
    EXPECT_EQ(replies.Codes(), (std::vector<int>{MR_ITEMS_DELETED, MR_WAIT_END, MR_NOTIFY}));
}

TEST(MyRoomReplies, MoneyFromGiftsAndNotesNeverTakesABalanceBelowZero)
{
    Replies replies;
    replies.game.user.stats.zel = 5;
    replies.game.user.stats.cookies = 3;
    ByteWriter converted;
    // Both changes go further down than the balances of 5 and 3 allow, so both stop at 0.
    converted.WriteI32(-50);
    converted.WriteI32(-4);
    converted.WriteU32(77);
    converted.WriteU32(0);
    replies.Take(FromGame::GiftConverted, converted);
    EXPECT_EQ(replies.game.user.stats.zel, 0u);
    EXPECT_EQ(replies.game.user.stats.cookies, 0u);
    ASSERT_EQ(replies.Codes(), std::vector<int>{MR_GIFT_GONE});
    EXPECT_EQ(Unpack<MR_GIFT_GONE>(replies.told[0]).giftSerial, 77u);

    replies.game.user.stats.zel = 4;
    ByteWriter note;
    // 14 marks the answer to a note, the only news of this packet that my room takes. The balance
    // of 4 falls to 0 and not below.
    note.WriteU16(14);
    note.WriteU8(1);
    note.WriteU8(0);
    EXPECT_TRUE(replies.Take(FromGame::Friends, note));
    EXPECT_EQ(replies.game.user.stats.zel, 0u);

    ByteWriter otherNews;
    otherNews.WriteU16(3);
    EXPECT_FALSE(replies.Take(FromGame::Friends, otherNews)) << "the friends' list is every screen's";
}

TEST(MyRoomReplies, AMovedGiftBringsItsItemAndLeavesTheList)
{
    Replies replies;
    // The moved gift is the one answer awaited, so its reply also ends the wait, which is told
    // first.
    GetMyRoomReplies().pending = 1;
    ByteWriter moved;
    moved.WriteU32(0);
    moved.WriteU32(77);             // the gift
    moved.WriteU32(9);              // the new serial
    moved.WriteU32(kDefaultBallId); // a ball
    moved.WriteU16(3);
    replies.Take(FromGame::GiftMoved, moved);
    // The order matters to the screen: the wait and the kept notice close before the new item is
    // added, and the row icons return last.
    EXPECT_EQ(replies.Codes(),
              (std::vector<int>{MR_WAIT_END, MR_CLOSE_KEPT_NOTICE, MR_ADD_COUNTED, MR_GIFT_GONE, MR_SHOW_ROW_ICONS}));
}

TEST(MyRoomReplies, CutShortRepliesChangeNothingAndTellNothing)
{
    // Each body is complete, so that every shorter length of it is a broken packet. The full
    // length itself is not tried.
    const struct {
        FromGame id;
        Bytes whole;
    } cases[] = {
        {FromGame::RefundResult, {0, 1, 1, 0, 0, 4, 9, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0}},
        {FromGame::EquipmentResult, {4, 4, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0}},
        {FromGame::GiftMoved, {0, 0, 0, 0, 77, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0x14, 3, 0}},
        {FromGame::CaddieRehired, {2, 4, 0, 0, 0, 100, 0, 0, 0}},
        {FromGame::Enhanced, {1, 0, 0, 10, 0, 0, 0, 100, 0, 0, 0}},
        {FromGame::GiftConverted, {10, 0, 0, 0, 10, 0, 0, 0, 77, 0, 0, 0, 0, 0, 0, 0}},
        {FromGame::FortuneResult, {2, 1, 0, 0, 0x18, 2, 0, 0, 0x18}},
        {FromGame::ItemsDeleted, {1, 0, 0, 0x18, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
        {FromGame::CompoundResult, {0, 9, 0, 0, 0, 1, 0, 0, 0x18, 1, 0}},
        {FromGame::GiftCounters, GiftPage(0, 1, {78}).Take()},
    };
    for (const auto& c : cases) {
        // A reply has to be read to its end before it is applied. GiftConverted, for one, has 16
        // bytes: cut at 4 its change of 10 zel is already readable, but the balance must stay at
        // 7.
        for (size_t size = 0; size < c.whole.size(); ++size) {
            // A fresh game for every length, so a change made by one cut cannot hide in the next.
            Replies replies;
            replies.game.user.stats.zel = 7;
            AddCounted(replies.game, 1, kPotion, 1);
            // Zel, an item and a gift are put in beforehand, so that a loss shows as well as an
            // addition.
            replies.game.inventory.gifts.emplace_back().serial = 77;
            ByteWriter cut;
            cut.WriteBytes(std::span(c.whole).first(size));
            // The reply is still my room's although it is broken, so it must not be passed on to
            // the rest of the application.
            EXPECT_TRUE(replies.Take(c.id, cut));
            EXPECT_TRUE(replies.told.empty()) << static_cast<int>(c.id) << " cut at " << size;
            EXPECT_EQ(replies.game.user.stats.zel, 7u);
            EXPECT_EQ(replies.game.inventory.items.size(), 1u);
            EXPECT_EQ(replies.game.user.selection.skins, SkinList{});
            EXPECT_EQ(replies.game.inventory.gifts.size(), 1u) << "a first page cut short keeps the gifts held";
        }
    }
}

TEST(MyRoomReplies, OtherIdsAreLeftToTheApplication)
{
    Replies replies;
    // The bodies are empty, so the id alone has to decide that these packets are not my room's.
    EXPECT_FALSE(replies.Take(FromGame::UserInfo, ByteWriter()));
    EXPECT_FALSE(replies.Take(FromGame::Chat, ByteWriter()));

    // Of the friends' news only the answer to a note is my room's: the friend list and a take-over of the account
    // are every screen's.
    ByteWriter friendList;
    friendList.WriteU16(3);
    friendList.WriteU8(0);
    EXPECT_FALSE(replies.Take(FromGame::Friends, friendList));
    ByteWriter noteAnswer;
    noteAnswer.WriteU16(14);
    // Any result must be taken here, not just success: this one gives a notice, while the friend
    // list above is refused by its leading 3.
    noteAnswer.WriteU8(7);
    EXPECT_TRUE(replies.Take(FromGame::Friends, noteAnswer));
    EXPECT_EQ(replies.Codes(), std::vector<int>{MR_NOTIFY});
}

} // namespace
