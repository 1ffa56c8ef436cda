// My room's core on the sample content: the rooms, the wait for the server, the leave with its saves, and the
// dialogs that the core opens. With SCENE_PICTURES set, the screens are kept there for a person to look at.
#include "base/byte_writer.h"
#include "base/format.h"
#include "dialogs/item_rows.h"
#include "myroom/dialogs/delete_item_dialog.h"
#include "myroom/dialogs/enchant_dialog.h"
#include "myroom/dialogs/zel_gift_dialog.h"
#include "myroom/leave_saves.h"
#include "myroom/leave_state.h"
#include "myroom/myroom_messages.h"
#include "myroom/owned_changes.h"
#include "support/my_rooms/my_rooms_rig.h"
#include "support/my_rooms/owned_items.h"
#include "ui/controls/button.h"
#include "ui/controls/static.h"

#include <gtest/gtest.h>

namespace {

// The tab button of a room has the room's name in lower case, so this one list serves for both the
// rooms and their tabs.
constexpr std::string_view kRooms[] = {Room::kDress, Room::kItem, Room::kGift, Room::kSkin, Room::kCollection};

// Builds the answer to a successful save: the result 4, then the kind. An answer for skins also
// carries five ids, so this short form does not do for SaveKind::Skins.
CPacketWriter SaveAnswer(SaveKind kind)
{
    CPacketWriter answer(FromGame::EquipmentResult);
    answer.WriteU8(4);
    answer.WriteU8(static_cast<uint8_t>(kind));
    return answer;
}

TEST(MyRoomScreen, EachRoomShowsItsFrameWithItsOwnTabPressed)
{
    MyRoomsRig rig;
    for (const std::string_view room : kRooms) {
        rig.ShowRoom(room);
        EXPECT_EQ(rig.Main().CurrentRoom(), room);
        // The control's name is derived from the room's name, so a room whose name and tab no
        // longer match fails at the Find below.
        std::string tab(room);
        std::transform(tab.begin(), tab.end(), tab.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(rig.Find<FrButton>(tab).IsSelected()) << room;
        // The option button and the preview report a resting pointer at once.
        EXPECT_TRUE(rig.Find<FrButton>("option").HasStyle(FrStyle::kHoverEvents)) << room;
        rig.KeepPicture(FormatText("myroom_%s", tab));
    }
}

TEST(MyRoomScreen, TheTabOfTheShownRoomSendsNothingAndAnotherSwitches)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kItem);
    rig.Click("itemroom");
    rig.Settle();
    // Taking the packets also empties the list, so the checks after the next click see only what
    // that click sent.
    EXPECT_TRUE(rig.TakeSent().empty());
    rig.Click("giftroom");
    rig.Settle();
    EXPECT_EQ(rig.Main().CurrentRoom(), Room::kGift);
    const Sent sent = rig.TakeSent();
    ASSERT_FALSE(sent.empty());
    // Only the first and the last packet are fixed: the switch must come before the request for
    // the list, and other packets may lie between.
    EXPECT_EQ(sent.front(), SentPacket(ToGame::PageSwitch));
    EXPECT_EQ(sent.back(), SentPacket(ToGame::GiftListPage, {0, 0})) << "the gift room asks for its first page";
}

TEST(MyRoomScreen, LeavingWithNothingChangedGoesAtOnce)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kGift);
    // Showing the gift room asks for a gift page. That request is taken out here, or the check for
    // an empty list after the click would find it.
    rig.TakeSent();
    rig.Click("shop");
    EXPECT_TRUE(rig.IsLeaving());
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST(MyRoomScreen, ALeaveWaitsForTheAnswerToEachSave)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kGift);
    rig.TakeSent();
    // Two parts of the selection now differ from what was chosen when the room opened, so two
    // saves are due.
    rig.Game().user.selection.ballId = kDefaultBallId; // the account plays another
    rig.Game().user.selection.caddieSerial = 0;
    rig.Click("close");
    const Sent sent = rig.TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    // The first byte of the payload is the kind of the save: 1 for the caddie, 3 for ball and club
    // set. The order is that of the leave plan and not of the changes above.
    EXPECT_EQ(sent[0].payload.front(), 1) << "the caddie";
    EXPECT_EQ(sent[1].payload.front(), 3) << "then ball and club set";
    EXPECT_FALSE(rig.IsLeaving());
    // The target is fixed by the first click, while both answers are still due.
    EXPECT_EQ(GetMyRoomReplies().target, LeaveTarget::Lobby);
    // A leave that is under way ignores further clicks: they neither send the saves again nor turn
    // the target from the lobby to the shop.
    rig.Click("shop"); // before the wait box covers the buttons
    rig.Click("close");
    EXPECT_TRUE(rig.TakeSent().empty()) << "each save goes once";
    EXPECT_EQ(GetMyRoomReplies().target, LeaveTarget::Lobby);

    rig.Wait(0.6f);
    ASSERT_NE(rig.FindForm("wait"), nullptr) << "a late answer brings up the wait box";
    // The wait box comes up without a way out at first. After 0.6 seconds its cancel button is
    // still disabled.
    EXPECT_FALSE(rig.FindForm("wait")->FindChild("cancel")->IsEnabled());
    rig.KeepPicture("myroom_wait");

    // Two answers are due. This one brings the count from 2 to 1, and the next one to 0, which
    // lets the leave go on.
    rig.Receive(SaveAnswer(SaveKind::Caddie));
    EXPECT_FALSE(rig.IsLeaving());
    rig.Receive(SaveAnswer(SaveKind::BallAndClubs));
    EXPECT_TRUE(rig.IsLeaving());
}

TEST(MyRoomScreen, AVeryLateAnswerLetsThePlayerGiveUp)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kDress);
    // Starts the wait directly, with no save sent, so no answer can end it and only time passes.
    rig.Main().BeginWait();
    // By 15.2 seconds the cancel button must have become enabled, which it is not yet after 0.6
    // seconds in the test above.
    rig.Wait(15.2f);
    FrForm* wait = rig.FindForm("wait");
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->FindChild("cancel")->IsEnabled());
    rig.Click("cancel");
    EXPECT_TRUE(rig.IsLeaving()) << "back to the log-in";
}

TEST(MyRoomScreen, TheSaveBeforeARefundedWornPartStaysInMyRoom)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kDress);
    // Only the count is set, not the leaving flag. The answer brings the count to 0, and without
    // the flag that must not start a leave.
    GetMyRoomReplies().pending = 1; // as the refund of a worn part leaves it
    rig.Receive(SaveAnswer(SaveKind::Outfit));
    EXPECT_FALSE(rig.IsLeaving());
}

TEST(MyRoomScreen, ARefundedWornPartIsSavedWithoutLeavingEvenAfterALeaveWasGivenUp)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kDress);
    // The old flag is the danger here: if it stayed true while the count was set to 1 for the new
    // save, that save's answer would end the count and take the player out of my room.
    GetMyRoomReplies() = {.pending = 2, .target = LeaveTarget::Lobby, .leaving = true}; // a wait that was cancelled
    const ItemTypeId cap = PartId(0, 5, 1);
    rig.Game().inventory.parts = {Owned(700, cap)};
    // Only the worn outfit gets the cap. Since it then differs from the character's record, the
    // refund has an outfit to save first.
    rig.Game().GetCurrentEquip().parts[5] = cap; // worn, and not saved yet
    rig.Tell(MakeMessage<MR_REFUND_PART>(700u, cap));
    const Sent sent = rig.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, static_cast<uint8_t>(ToGame::ChangeEquipment));
    EXPECT_EQ(sent[0].payload.front(), 0) << "the outfit";
    // The part leaves the inventory as soon as the message is handled, before the server has
    // answered the save.
    EXPECT_TRUE(rig.Game().inventory.parts.empty());

    rig.Receive(SaveAnswer(SaveKind::Outfit));
    EXPECT_FALSE(rig.IsLeaving());
}

TEST(MyRoomScreen, TheUpgradeOverviewAsksForTheEnchantDialog)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kDress);
    rig.Click("upgrade");
    rig.Settle();
    ASSERT_NE(rig.FindForm("downgrade"), nullptr);
    rig.KeepPicture("myroom_upgrade_overview");
    rig.Click("help");
    rig.Settle();
    ASSERT_NE(rig.FindForm("help"), nullptr);
    rig.KeepPicture("myroom_help");
    rig.Click("view");
    rig.Settle();
    EXPECT_EQ(rig.FindForm("help"), nullptr) << "a click on the picture closes it";

    rig.Main().OnMessage(MakeMessage<MR_OPEN_ENCHANT>(uint8_t{1}, uint8_t{0}));
    rig.Settle();
    // The cast checks two things at once: that a form of this name is open and that it is the
    // enchant dialog. It gives null if either fails.
    auto* enchant = dynamic_cast<FrEnchantDlg*>(rig.FindForm("enchant"));
    ASSERT_NE(enchant, nullptr);
    rig.KeepPicture("myroom_enchant");
}

TEST(MyRoomScreen, AnEnchantWithoutAPriceStillOffersAWayOut)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kDress);
    rig.Game().user.selection.characterSerial = 99; // not owned: nothing to raise
    rig.Main().OnMessage(MakeMessage<MR_OPEN_ENCHANT>(uint8_t{0}, uint8_t{2}));
    rig.Settle();
    auto* enchant = dynamic_cast<FrEnchantDlg*>(rig.FindForm("enchant"));
    ASSERT_NE(enchant, nullptr);
    // The price is optional. It is empty here because no owned character has serial 99, and the
    // dialog must still open and close without sending a request.
    EXPECT_FALSE(enchant->Question().price);
    EXPECT_TRUE(enchant->FindChild("ok")->IsVisible());
    rig.Click("ok");
    rig.Settle();
    EXPECT_EQ(rig.FindForm("enchant"), nullptr);
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST(MyRoomScreen, AZelGiftShowsTheBalanceItLeavesAndMovesOnceOnOk)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kGift);
    rig.TakeSent();
    rig.Game().user.stats.zel = 1000;
    GiftRecord gift;
    gift.serial = 77;
    gift.itemId = kZelItemId;
    gift.amount = 500;
    rig.Main().OpenZelGift(gift);
    rig.Settle();
    ASSERT_NE(rig.FindForm("zelgift"), nullptr);
    // The label reads the 1000 set above and not 1500, so the gift's 500 are not yet added in it.
    EXPECT_EQ(GetShownText(rig.FindForm("zelgift")->FindChild("my_zel")), "1000 Zel");
    rig.KeepPicture("myroom_zelgift");
    rig.Click("yes");
    rig.Settle();
    // The request is the gift's serial and its item id, 4 bytes each. The amount is not sent.
    ByteWriter move;
    move.WriteU32(77);
    move.WriteU32(kZelItemId);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::TakeGift, move.Take()}}));
    // The gift counts as moving from the click until its answer. In that time MoveGift returns
    // false and sends nothing, so a gift cannot be asked for twice.
    EXPECT_TRUE(rig.Main().IsGiftMoving(77));
    EXPECT_FALSE(rig.Main().MoveGift(gift)) << "not again while its answer is due";
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST(MyRoomScreen, TheDeleteDialogStepsItsCountAndAsksOnceMore)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kItem);
    const ItemTypeId item = rig.Game().inventory.items.front().itemId;
    // The 120 lies above 99, so the stop at 99 checked below is the dialog's own limit and does
    // not come from this number.
    rig.Main().OpenDeleteItem(item, 120);
    rig.Settle();
    constexpr float kPause = 0.6f;
    auto* dialog = dynamic_cast<FrDeleteItemDlg*>(rig.FindForm("delete"));
    ASSERT_NE(dialog, nullptr);
    rig.KeepPicture("myroom_delete");
    // Clicks on one spot that come within half a second are a double click, which a button does not count: a person
    // who steps slower has each click counted.
    const auto press = [&](std::string_view button, int times) {
        for (int i = 0; i < times; ++i) {
            rig.Click(button);
            rig.Wait(kPause);
        }
    };
    // As the player would type it.
    const auto typeCount = [&](std::string_view count) { SetShownText(&rig.Find("num"), count); };
    press("num_prev", 2);
    EXPECT_EQ(dialog->Count(), 1) << "no fewer than one";
    // From 1 two steps up give 3. The two steps down before must not have been remembered as a
    // debt, or the count would be lower.
    press("num_next", 2);
    EXPECT_EQ(dialog->Count(), 3);
    // Three steps from 97 would give 100, so the last one has to be dropped at 99. The buttons go
    // on from the typed text and not from the count they last set.
    typeCount("97");
    press("num_next", 3);
    EXPECT_EQ(dialog->Count(), 99) << "the buttons stop at 99";
    // One step down from 5 gives 4, the number that the request at the end must carry.
    typeCount("5");
    press("num_prev", 1);
    EXPECT_EQ(dialog->Count(), 4);

    rig.Click("check");
    rig.Settle();
    ASSERT_NE(rig.FindForm("notify_okcancel"), nullptr);
    rig.Click("cancel");
    rig.Settle();
    EXPECT_NE(rig.FindForm("delete"), nullptr) << "cancelling the question keeps the dialog";
    EXPECT_TRUE(rig.TakeSent().empty());

    // The same button was clicked shortly before. The pause keeps the second click from being
    // taken as part of a double click and not counted.
    rig.Wait(1.0f);
    rig.Click("check");
    rig.Settle();
    rig.Click("ok");
    rig.Settle();
    // The item id, then the count of 4 as a 4-byte number. Only the second question's ok sends it,
    // and this also closes the dialog.
    ByteWriter request;
    request.WriteU32(item);
    request.WriteU32(4);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::DeleteItems, request.Take()}}));
    EXPECT_EQ(rig.FindForm("delete"), nullptr);
}

TEST(MyRoomScreen, TheRefundDialogSendsTheRefundOnOk)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kItem);
    // A reference and not a copy: it is read again after the click, so it relies on the ball
    // staying in the list until the server has answered.
    const OwnedItemRecord& ball = rig.Game().inventory.balls.front();
    rig.Main().OpenRefund(RefundKind::Other, ball.itemId, ball.serial);
    rig.Settle();
    ASSERT_NE(rig.FindForm("repay"), nullptr);
    rig.KeepPicture("myroom_repay");
    // The balances after a refund are no warning: they read as the balances before do.
    for (const char* left : {"money_left", "money_left_cookie"})
        EXPECT_EQ(rig.Find<FrStatic>(left).GetColor(), rig.Find<FrStatic>("my_money").GetColor()) << left;
    rig.Click("ok");
    rig.Settle();
    // The body is two single bytes, then the ball's id and serial as 4-byte numbers: 10 bytes in
    // all.
    ByteWriter request;
    request.WriteU8(2);
    request.WriteU8(1);
    request.WriteU32(ball.itemId);
    request.WriteU32(ball.serial);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::Refund, request.Take()}}));
}

TEST(MyRoomScreen, RightClickInformationOpensOneAtATime)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kItem);
    rig.Main().ShowItemInfo(kDefaultBallId);
    rig.Settle();
    ASSERT_NE(rig.FindForm("information"), nullptr);
    rig.KeepPicture("myroom_information");
    rig.Main().ShowItemInfo(kDefaultClubSetId);
    rig.Settle();
    // A window that is closing can still be among the desktop's children, so those are left out.
    // FindForm would not do here, since it cannot tell one window from two.
    size_t open = 0;
    for (const auto& window : rig.Desktop().GetChildren())
        open += window->GetName() == "information" && !window->IsClosing();
    EXPECT_EQ(open, 1u);
}

} // namespace

namespace {

TEST(MyRoomScreen, AKeptNoticeStaysWithItsFirstTextUntilAMovedGiftClosesIt)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kGift);
    rig.Tell(MakeMessage<MR_KEEP_NOTICE>(std::string_view("first")));
    // The first notice is still open, so this one must not bring up a second box.
    rig.Tell(MakeMessage<MR_KEEP_NOTICE>(std::string_view("second")));
    rig.Settle();
    size_t open = 0;
    for (const auto& window : rig.Desktop().GetChildren())
        open += window->GetName() == "notify" && !window->IsClosing();
    EXPECT_EQ(open, 1u);
    // The same message that a moved gift's reply sends, so a notice kept up during the move goes
    // away with it.
    rig.Tell(MakeMessage<MR_CLOSE_KEPT_NOTICE>());
    rig.Settle();
    EXPECT_EQ(rig.FindForm("notify"), nullptr);
}

TEST(MyRoomScreen, RowIconsHideWhileGiftsMoveAndComeBackWithTheLastAnswer)
{
    MyRoomsRig rig;
    rig.ShowRoom(Room::kGift);
    GiftRecord gift;
    gift.serial = 5;
    gift.itemId = kDefaultBallId;
    rig.Tell(MakeMessage<MR_SHOW_ROW_ICONS>(false));
    EXPECT_FALSE(rig.Main().RowIcons()[0].visible);
    // The move is sent and its answer becomes due, so the count of awaited answers goes from 0 to
    // 1.
    EXPECT_TRUE(rig.Main().MoveGift(gift));
    EXPECT_EQ(GetMyRoomReplies().pending, 1);

    // A refusal is the result code alone, with no item after it. It still counts as the answer:
    // nothing is awaited any more, so the icons return.
    CPacketWriter refused(FromGame::GiftMoved);
    refused.WriteU32(6); // the gift is gone
    rig.Receive(refused);
    EXPECT_TRUE(rig.Main().RowIcons()[0].visible);
    EXPECT_FALSE(rig.Main().IsGiftMoving(5)) << "it may be tried again";
}

} // namespace

namespace {

TEST(MyRoomScreen, TheGiftRoomsWayToTheShopDependsOnWhetherASaveIsAwaited)
{
    // With nothing to save, the gift room's shop button leads to the character shop. The rest of
    // the test shows that the same button leads to the item shop when a save has to be answered
    // first.
    EXPECT_EQ(ImmediateShopTargetOf(Room::kGift), LeaveTarget::CharacterShop);
    MyRoomsRig rig;
    rig.ShowRoom(Room::kGift);
    rig.TakeSent();
    // Taking the caddie away is the single change, so one save goes out and its one answer
    // completes the leave.
    rig.Game().user.selection.caddieSerial = 0;
    rig.Click("shop");
    EXPECT_EQ(rig.TakeSent().size(), 1u);
    EXPECT_EQ(GetMyRoomReplies().target, LeaveTarget::ItemShop);
    EXPECT_FALSE(rig.IsLeaving());
    rig.Receive(SaveAnswer(SaveKind::Caddie));
    EXPECT_TRUE(rig.IsLeaving());
}

} // namespace
