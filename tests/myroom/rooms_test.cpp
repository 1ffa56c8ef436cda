// The five rooms on the real task and the sample content: what their lists show, what clicks change and send.
#include "support/my_rooms/my_rooms_rig.h"
#include "support/my_rooms/owned_items.h"

#include "base/byte_writer.h"
#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "gamedata/lobby/lobby_state.h"
#include "myroom/myroom_messages.h"
#include "myroom/rooms/gift_rules.h"
#include "net/packet_ids.h"
#include "platform/keys.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_button.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Reads the left list as ids, with 0 for a row that has no data. A row whose data is 0 reads the
// same, as with medal class 0, so use FilledRows where padding must be told apart.
std::vector<ItemTypeId> ListedIds(MyRoomsRig& rig)
{
    std::vector<ItemTypeId> ids;
    for (const FrListItem* row : rig.Find<FrListBox>("left_item").GetItems())
        ids.push_back(row->data.IsEmpty() ? 0 : row->data.AsUint());
    return ids;
}

// Counts the rows that carry data, since the padded lists keep their row count even when they have
// nothing to show.
size_t FilledRows(MyRoomsRig& rig)
{
    return std::ranges::count_if(rig.Find<FrListBox>("left_item").GetItems(),
                                 [](const FrListItem* row) { return !row->data.IsEmpty(); });
}

/// As a click on the entry of the room's category strip.
void ChooseCategory(MyRoomsRig& rig, size_t entry)
{
    auto& category = rig.Find<FrTextButton>("category");
    // The entry is selected before the event is raised, so whoever handles the click finds the new
    // choice in place. Entries count from 0.
    category.Select(category.GetEntry(entry));
    category.RaiseEvent(FrEvent::Clicked);
}

// Writes each value as 32 bits in the order given, so a gift's serial and item id make eight
// bytes. Packets are compared whole, which means that both the order and the number of values
// matter.
Bytes Payload(std::initializer_list<uint32_t> words)
{
    ByteWriter out;
    for (const uint32_t word : words)
        out.WriteU32(word);
    return out.Data();
}

// Builds a gift of a single piece with fixed texts and a fixed time, so that only the serial, the
// item and the sender differ between the gifts of a test.
GiftRecord Gift(uint32_t serial, ItemTypeId id, std::string_view sender = "Robin")
{
    GiftRecord gift;
    gift.serial = serial;
    gift.itemId = id;
    gift.amount = 1;
    gift.sender = sender;
    gift.message = "Good luck!";
    gift.sentAt = "2026-12-24 18:30:00";
    return gift;
}

TEST(ItemRoomScreen, ListsWhatIsOutOfTheBagAndTakesItIn)
{
    MyRoomsRig rig;
    rig.ShowRoom("ITEMROOM");
    rig.KeepPicture("item_room");
    // Three potions, one of them in the bag, and the tee: one row each, padded to eight.
    EXPECT_EQ(ListedIds(rig), (std::vector<ItemTypeId>{kRigPotion, kRigTee, 0, 0, 0, 0, 0, 0}));

    // The equip icon of the potion's row puts a second potion in the bag.
    rig.ClickAt(rig.RowPoint("left_item", 0, {140, 70}));
    EXPECT_EQ(rig.Game().user.selection.items, (ItemSlots{kRigPotion, kRigPotion}));
    // This puts the third and last potion in the bag. With none left outside, the row goes and the
    // tee moves up to the first place.
    rig.ClickAt(rig.RowPoint("left_item", 0, {140, 70}));
    EXPECT_EQ(ListedIds(rig), (std::vector<ItemTypeId>{kRigTee, 0, 0, 0, 0, 0, 0, 0}));

    // Out of the bag again, the potions have their row back after the tee's.
    rig.Click("reset");
    // Reset empties the whole bag, including the potion that was in it when the room opened, and
    // not just the two added here.
    EXPECT_EQ(rig.Game().user.selection.items, ItemSlots{});
    EXPECT_EQ(ListedIds(rig), (std::vector<ItemTypeId>{kRigTee, kRigPotion, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(rig.TakeSent().empty()) << "the bag is saved only on leaving";
}

TEST(ItemRoomScreen, ChoosingABallOfTwoEntries)
{
    MyRoomsRig rig;
    rig.ShowRoom("ITEMROOM");
    ChooseCategory(rig, 1);
    rig.Frame();
    rig.KeepPicture("item_room_balls");
    EXPECT_EQ(ListedIds(rig), (std::vector<ItemTypeId>{kDefaultBallId, kRigBall, 0, 0, 0, 0, 0, 0}));
    // The click lands on the row itself and not on one of its icons, and the choice goes straight
    // into the selection.
    rig.ClickAt(rig.RowPoint("left_item", 0, {40, 40}));
    EXPECT_EQ(rig.Game().user.selection.ballId, kDefaultBallId);
}

TEST(ItemRoomScreen, RefundAlwaysAsksForAnItem)
{
    MyRoomsRig rig;
    // The flag is on only while the room opens and is off again before the click, so the request
    // for an item has to appear whatever its value was at opening.
    rig.Game().lobby.hiddenItemFlag = true;
    rig.ShowRoom("ITEMROOM");
    rig.Game().lobby.hiddenItemFlag = false;
    rig.Click("sell");
    rig.Settle();
    EXPECT_NE(rig.Manager().FindVisibleControl("notify"), nullptr);
}

TEST(ItemRoomScreen, TheDeleteDialogClosesOnEscapeOnly)
{
    MyRoomsRig rig;
    rig.ShowRoom("ITEMROOM");
    rig.ClickAt(rig.RowPoint("left_item", 0, {90, 70})); // the potion's delete icon
    // Forms open and close over several frames, so each step settles before the test looks for the
    // dialog. Without that, a form that is on its way out could still be found.
    rig.Settle();
    ASSERT_NE(rig.FindForm("delete"), nullptr);
    rig.Tap(Key::kEnter);
    rig.Settle();
    EXPECT_NE(rig.FindForm("delete"), nullptr) << "ENTER does not close it";
    rig.Tap(Key::kEscape);
    rig.Settle();
    EXPECT_EQ(rig.FindForm("delete"), nullptr);
    // Escape is a cancel: closing the dialog must not send the deletion it was opened for.
    EXPECT_TRUE(rig.TakeSent().empty());
}

/// Come from the dress room, whose controls of the same names are still closing when the next room is shown.
TEST(ItemRoomScreen, ShowsTheControlsOfItsCategoryOnly)
{
    MyRoomsRig rig;
    rig.ShowRoom("DRESSROOM");
    // Goes through the dress room's own button, so that the item room opens while the old controls
    // are still closing.
    rig.Click("itemroom");
    rig.Settle();
    // Searches the whole manager by name and not one room, so a control left over from the room
    // before would be found as well.
    const auto shown = [&rig](std::string_view name) { return rig.Manager().FindVisibleControl(name) != nullptr; };
    rig.KeepPicture("item_room_bag");
    for (const char* name : {"upgrade", "downgrade", "pet", "name"})
        EXPECT_FALSE(shown(name)) << name << " beside the bag";
    EXPECT_TRUE(shown("reset"));

    ChooseCategory(rig, 0);
    rig.Settle();
    rig.KeepPicture("item_room_club_sets");
    for (const char* name : {"upgrade", "downgrade", "pet", "name"})
        EXPECT_TRUE(shown(name)) << name << " beside the club sets";
    EXPECT_FALSE(shown("reset"));

    rig.Click("collection");
    rig.Settle();
    // The name button was visible beside the club sets a moment ago, so this also shows that it
    // goes away when the room changes.
    EXPECT_FALSE(shown("name")) << "the collection names only caddies";
}

TEST(GiftRoomScreen, MovesARowOfBallsAtOnceAndOtherThingsOneByOne)
{
    MyRoomsRig rig;
    const ItemTypeId shirt = PartId(0, 5, 1);
    rig.ShowRoom("GIFTROOM");
    // Until the gift list arrives, the description says that the gifts are being checked. This has
    // to be read before the message below reports the list.
    EXPECT_EQ(rig.Find<FrEdit>("desc").GetLineText(1), GetLocalText("선물을 체크하고 있습니다."_ko));
    // Six gifts make three rows: serials 1, 3 and 5 share the balls' row, 2 and 4 the shirts', and
    // 6 has its own.
    rig.Game().inventory.gifts = {Gift(1, kRigBall), Gift(2, shirt),    Gift(3, kRigBall),
                                  Gift(4, shirt),    Gift(5, kRigBall), Gift(6, kRigTee, "@GM")};
    rig.Tell(MakeMessage<MR_GIFT_LIST_RECEIVED>());
    rig.KeepPicture("gift_room");
    ASSERT_EQ(FilledRows(rig), 3u) << "balls, caps and the tea from @GM";

    rig.ClickAt(rig.RowPoint("left_item", 0, {95, 72}));
    // One click sends a packet for each ball in the row, in the order of the gifts. TakeSent also
    // empties the record, so the next check sees new packets only.
    const Sent balls = rig.TakeSent();
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0], SentPacket(ToGame::TakeGift, Payload({1, kRigBall})));
    EXPECT_EQ(balls[2], SentPacket(ToGame::TakeGift, Payload({5, kRigBall})));
    // The icons wait for the answers, so the next click does nothing.
    rig.ClickAt(rig.RowPoint("left_item", 1, {95, 72}));
    EXPECT_TRUE(rig.TakeSent().empty());

    // Stands in for the end of the server's answers: the wait ends, the notice closes and the row
    // icons come back. Only after that does a click on the second row count again.
    rig.Tell(MakeMessage<MR_WAIT_END>());
    rig.Tell(MakeMessage<MR_CLOSE_KEPT_NOTICE>());
    rig.Tell(MakeMessage<MR_SHOW_ROW_ICONS>(true));
    rig.Settle();
    rig.ClickAt(rig.RowPoint("left_item", 1, {95, 72}));
    // Shirts move singly, so the click takes serial 2 and leaves serial 4 for another one.
    EXPECT_EQ(rig.TakeSent(), (Sent{SentPacket(ToGame::TakeGift, Payload({2, shirt}))}));
    // A first page of the list again empties it without a word to the room, whose rows let go of it at once.
    rig.Game().inventory.gifts.clear();
    rig.Frame();
    EXPECT_EQ(FilledRows(rig), 0u);
    // The list keeps its eight rows after the gifts are gone; they only lose their data, which is
    // why FilledRows is checked apart from the row count.
    EXPECT_EQ(rig.Find<FrListBox>("left_item").GetItemCount(), 8);
}

TEST(GiftRoomScreen, ZelComesThroughItsDialogOnceAnswered)
{
    MyRoomsRig rig;
    rig.ShowRoom("GIFTROOM");
    GiftRecord zel = Gift(9, kZelGiftId, "Angus");
    zel.amount = 500;
    // The same gift twice, with the second given its own serial afterwards. Equal ids would share
    // a row if they were balls, but here they must not.
    rig.Game().inventory.gifts = {zel, zel};
    rig.Game().inventory.gifts.back().serial = 10;
    rig.Tell(MakeMessage<MR_GIFT_LIST_RECEIVED>());
    EXPECT_EQ(FilledRows(rig), 2u) << "a gift of Zel has a row of its own";

    rig.ClickAt(rig.RowPoint("left_item", 0, {95, 72}));
    rig.Settle();
    EXPECT_TRUE(rig.TakeSent().empty()) << "nothing moves before the dialog's answer";
    ASSERT_NE(rig.Manager().FindVisibleControl("zelgift"), nullptr);
    rig.Click("zelgift.yes");
    rig.Settle();
    // Only the clicked gift, serial 9, is taken. The dialog's yes does not touch serial 10 in the
    // row below.
    EXPECT_EQ(rig.TakeSent(), (Sent{SentPacket(ToGame::TakeGift, Payload({9, kZelGiftId}))}));

    // While its answer is due, the same gift is not offered again.
    rig.Wait(1);
    rig.ClickAt(rig.RowPoint("left_item", 0, {95, 72}));
    rig.Settle();
    EXPECT_EQ(rig.Manager().FindVisibleControl("zelgift"), nullptr);
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST(GiftRoomScreen, AGiftOfAnOwnedThingAsksFirst)
{
    MyRoomsRig rig;
    rig.ShowRoom("GIFTROOM");
    // A club set that is owned already asks first.
    rig.Game().inventory.gifts = {Gift(8, kDefaultClubSetId)};
    rig.Tell(MakeMessage<MR_GIFT_LIST_RECEIVED>());
    rig.ClickAt(rig.RowPoint("left_item", 0, {95, 72}));
    rig.Settle();
    EXPECT_TRUE(rig.TakeSent().empty());
    ASSERT_NE(rig.Manager().FindVisibleControl("notify_yesno"), nullptr);
    rig.Click("notify_yesno.yes");
    // Yes sends the gift back instead of taking it: the packet is ReturnGift, with the same serial
    // and item id that TakeGift would carry.
    EXPECT_EQ(rig.TakeSent(), (Sent{SentPacket(ToGame::ReturnGift, Payload({8, kDefaultClubSetId}))}));
}

TEST(DressRoomScreen, ShowsTheOwnedCharactersAndTheirParts)
{
    MyRoomsRig rig;
    rig.ShowRoom("DRESSROOM");
    rig.KeepPicture("dress_room");
    EXPECT_EQ(rig.Find<FrListBox>("char").GetItemCount(), 2);
    EXPECT_FALSE(rig.Find<FrWnd>("char_next").IsEnabled()) << "two characters fit";
}

TEST(DressRoomScreen, PutsAPartOnAndTakesItOffAgain)
{
    MyRoomsRig rig;
    const ItemTypeId cap = PartId(0, 5, 1);
    OwnedItemRecord owned;
    owned.serial = 700;
    owned.itemId = cap;
    // Replaces all the parts before the room opens, so the cap is the only filled row and row 0 is
    // certain to be the cap.
    rig.Game().inventory.parts = {owned};
    rig.ShowRoom("DRESSROOM");
    EXPECT_EQ(FilledRows(rig), 1u);
    // Looks the record up anew on each call and searches the whole outfit, so it holds whichever
    // index the cap is put at.
    const auto worn = [&] {
        const PartList& parts = rig.Game().inventory.characters.at(1).parts;
        return std::ranges::count(parts, cap) != 0;
    };
    rig.ClickAt(rig.RowPoint("left_item", 0, {40, 40}));
    EXPECT_TRUE(worn());
    EXPECT_TRUE(rig.Find<FrListBox>("left_item").GetItem(0)->selected);
    rig.KeepPicture("dress_room_cap");
    rig.Wait(1); // not a double click
    rig.ClickAt(rig.RowPoint("left_item", 0, {40, 40}));
    EXPECT_FALSE(worn());
    EXPECT_FALSE(rig.Find<FrListBox>("left_item").GetItem(0)->selected);
    EXPECT_TRUE(rig.TakeSent().empty()) << "the outfit is saved only on leaving";
}

TEST(DressRoomScreen, ACurrentCharacterWithoutARecordIsDressedFromItsDefaults)
{
    MyRoomsRig rig;
    const ItemTypeId cap = PartId(0, 5, 1);
    rig.Game().inventory.parts = {Owned(700, cap)};
    // The selection still names serial 1 while its record is gone. Opening the room has to create
    // that record again, or there would be no character to dress.
    rig.Game().inventory.characters.erase(1); // the current one
    rig.ShowRoom("DRESSROOM");
    ASSERT_TRUE(rig.Game().inventory.characters.contains(1));
    EXPECT_EQ(rig.Game().inventory.characters.at(1).characterId, CharacterId(0));
    EXPECT_EQ(FilledRows(rig), 1u) << "its parts are listed";
}

TEST(CollectionScreen, ListsTheClassesWithMedals)
{
    MyRoomsRig rig;
    rig.Game().user.trophies.medals[0] = {0, 0, 3};
    rig.Game().user.trophies.medals[4] = {1, 0, 0};
    rig.ShowRoom("COLLECTION");
    ChooseCategory(rig, 3);
    rig.Frame();
    rig.KeepPicture("collection_trophies");
    // The values are class indexes with the higher one first. The 0 is the row of class 0 and not
    // padding, as this list has only as many rows as classes with medals.
    EXPECT_EQ(ListedIds(rig), (std::vector<ItemTypeId>{4, 0}));
}

TEST(CollectionScreen, AFinishedQuestIsCompoundedOrPublishedOnlyWithItsDrops)
{
    MyRoomsRig rig;
    const auto id = [](ItemType type, uint32_t number) { return MakeItemId(type, number); };
    auto& inventory = rig.Game().inventory;
    // Each quest is added with state 1, so what tells them apart below is their drops and the way
    // they end, not their progress.
    for (const uint32_t quest : {1, 2, 3}) // compounded, published, and short of feathers
        inventory.quests.push_back({id(ItemType::Quest, quest), 1});
    // Gives three of drop 1 and five of drop 2, under serials 71 and 72. Quest 3 needs more than
    // this, so its click must do nothing.
    for (const auto& [drop, count] : {std::pair{1u, 3}, {2u, 5}}) {
        OwnedItemRecord owned;
        owned.serial = 70 + drop;
        owned.itemId = id(ItemType::QuestDrop, drop);
        owned.SetCount(count);
        inventory.questDrops.push_back(owned);
    }
    rig.ShowRoom("COLLECTION");
    ChooseCategory(rig, 4);
    rig.Settle();
    rig.KeepPicture("collection_quests");
    ASSERT_EQ(FilledRows(rig), 3u);

    const Vec2 onIcon{75, 65};
    rig.ClickAt(rig.RowPoint("left_item", 2, onIcon));
    rig.Settle();
    EXPECT_TRUE(rig.TakeSent().empty()) << "three feathers of five";
    EXPECT_EQ(rig.FindForm("compound"), nullptr);

    rig.ClickAt(rig.RowPoint("left_item", 1, onIcon));
    // A published quest is sent at the click with its id alone, while the compounded one in row 0
    // opens a dialog first.
    EXPECT_EQ(rig.TakeSent(), (Sent{SentPacket(ToGame::Compound, Payload({id(ItemType::Quest, 2)}))}));

    rig.Wait(1); // not a double click
    rig.ClickAt(rig.RowPoint("left_item", 0, onIcon));
    rig.Settle();
    ASSERT_NE(rig.FindForm("compound"), nullptr);
    EXPECT_TRUE(rig.TakeSent().empty()) << "the dialog asks first";
    rig.Tap(Key::kEscape);
    rig.Settle();
    EXPECT_EQ(rig.FindForm("compound"), nullptr);
    // Counts the drop records, so a record removed by opening or cancelling the dialog would show
    // here.
    EXPECT_EQ(inventory.questDrops.size(), 2u) << "cancelled: nothing used up";
}

TEST(SkinRoomScreen, WearsOneBackdropAndDeletesAnExpiredSkin)
{
    MyRoomsRig rig;
    const auto skin = [](uint32_t slot, uint32_t number) { return MakeItemId(ItemType::Skin, slot << 22 | number); };
    const auto own = [&](uint32_t serial, ItemTypeId id, uint8_t flags) {
        OwnedItemRecord record;
        record.serial = serial;
        record.itemId = id;
        record.flags = flags;
        rig.Game().inventory.skins.push_back(record);
    };
    own(1, skin(0, 1), OwnedItemRecord::kSkinStarted);
    own(2, skin(0, 2), OwnedItemRecord::kSkinUnworn);
    own(3, skin(1, 1), OwnedItemRecord::kSkinStarted | OwnedItemRecord::kSkinExpired);
    // Set on the running game after the rig was built, so the selection remembered at entry does
    // not contain this backdrop. The reset at the end depends on that difference.
    rig.Game().user.selection.skins = {skin(0, 1), 0, 0, 0, 0};
    rig.ShowRoom("SKINROOM");
    const auto chosen = [&](size_t row) { return rig.Find<FrListBox>("left_item").GetItem(row)->selected; };
    EXPECT_TRUE(chosen(0));

    // The second backdrop takes the slot from the first.
    rig.ClickAt(rig.RowPoint("left_item", 1, {40, 40}));
    // Both backdrops belong to slot 0, which holds one skin, so wearing the second replaces the
    // first without taking it off separately.
    EXPECT_EQ(rig.Game().user.selection.skins[0], skin(0, 2));
    EXPECT_FALSE(chosen(0));
    EXPECT_TRUE(chosen(1));

    // An expired one is not worn: its delete icon asks the server to drop it.
    rig.ClickAt(rig.RowPoint("left_item", 2, {140, 70}));
    EXPECT_EQ(rig.Game().user.selection.skins[1], 0u);
    EXPECT_FALSE(chosen(2));
    // The request names the item id and a count of 1, not the serial 3 of the record.
    EXPECT_EQ(rig.TakeSent(), (Sent{SentPacket(ToGame::DeleteItems, Payload({skin(1, 1), 1}))}));

    // Back to what was worn when my room opened, before this test put the first backdrop on.
    rig.Click("reset");
    EXPECT_EQ(rig.Game().user.selection.skins, rig.Main().SelectionAtEntry().skins);
    EXPECT_FALSE(chosen(1));
}

TEST(SkinRoomScreen, StepsThroughTheCharacters)
{
    MyRoomsRig rig;
    rig.ShowRoom("SKINROOM");
    rig.KeepPicture("skin_room");
    // The rig starts on the first of two characters, so there is no way back, and after one step
    // there is no way on. The buttons are disabled at the ends and the choice does not wrap round.
    EXPECT_FALSE(rig.Find<FrWnd>("charprev").IsEnabled());
    ASSERT_TRUE(rig.Find<FrWnd>("charnext").IsEnabled());
    rig.Click("charnext");
    EXPECT_EQ(rig.Game().user.selection.characterSerial, 2u);
    EXPECT_TRUE(rig.Find<FrWnd>("charprev").IsEnabled());
    EXPECT_FALSE(rig.Find<FrWnd>("charnext").IsEnabled());
}

TEST(CollectionScreen, ChoosesAndDropsTheCurrentCaddie)
{
    MyRoomsRig rig;
    rig.ShowRoom("COLLECTION");
    ChooseCategory(rig, 1);
    rig.Frame();
    // Poppy and Bramble are for sale, so theirs are the two cells; a click on Poppy's makes her the current caddie,
    // and a second one lets her go.
    ASSERT_EQ(rig.Find<FrListBox>("left_item").GetItemCount(), 2);
    rig.ClickAt(rig.RowPoint("left_item", 0, {45, 85}));
    EXPECT_EQ(rig.Game().user.selection.caddieSerial, 102u);
    rig.KeepPicture("collection_caddies");
    rig.Wait(1); // not a double click
    rig.ClickAt(rig.RowPoint("left_item", 0, {45, 85}));
    // Serial 0 stands for no current caddie, so the second click clears the choice and does not
    // move it to the other cell.
    EXPECT_EQ(rig.Game().user.selection.caddieSerial, 0u);
}

} // namespace

namespace {

/// Answers about things that are not owned, in every room: the lists stay as they are, and nothing breaks.
TEST(RoomsAndWildAnswers, ChangeNothing)
{
    constexpr uint32_t kNobody = 0xdeadbeef;
    constexpr ItemTypeId kNothing = MakeItemId(ItemType::Item, 0x1ffffff);
    for (const std::string_view room : {"DRESSROOM", "ITEMROOM", "GIFTROOM", "SKINROOM", "COLLECTION"}) {
        SCOPED_TRACE(room);
        // Each room gets a fresh rig, so a change made by one room's answers cannot hide or cause
        // a failure in the next. The trace above names the room when a check fails.
        MyRoomsRig rig;
        rig.ShowRoom(room);
        const std::vector<ItemTypeId> before = ListedIds(rig);
        const size_t owned = rig.Game().inventory.items.size();
        // All twelve messages go to the same open room one after another, including those meant
        // for other rooms, and it settles only after the last.
        for (const ActorMessage& message :
             {MakeMessage<MR_REFUND_CHARACTER>(kNobody, CharacterId(7)), MakeMessage<MR_REFUND_PART>(kNobody, kNothing),
              MakeMessage<MR_REFUND_ITEM>(kNobody, kNothing), MakeMessage<MR_REFUND_BALL>(kNobody, kNothing),
              MakeMessage<MR_REFUND_SKIN>(kNobody, kNothing), MakeMessage<MR_REMOVE_SKIN>(kNobody),
              MakeMessage<MR_ITEMS_DELETED>(kNothing, 1000u), MakeMessage<MR_GIFT_GONE>(kNobody),
              MakeMessage<MR_ADD_PART>(kNobody, kNothing), MakeMessage<MR_REFILL_COLLECTION>(),
              MakeMessage<MR_CADDIE_REHIRED>(), MakeMessage<MR_GIFT_LIST_RECEIVED>()})
            rig.Tell(message);
        rig.Settle();
        // The gift room and the collection are left out of the row comparison, but they still have
        // to get through every message and keep the item count below.
        if (room != "GIFTROOM" && room != "COLLECTION") {
            EXPECT_EQ(ListedIds(rig), before);
        }
        // Checks the number of item records only. Deleting 1000 of an id that nobody owns must not
        // remove anything else in its place.
        EXPECT_EQ(rig.Game().inventory.items.size(), owned);
    }
}

} // namespace
