// The check-out and the gift dialogs on the sample's shop.xml, worked by clicks and keys: what each confirmation sends,
// the refusals' notices, the quantity and period choosers, the gift's fee and the friend picker.
#include "base/encoding.h"
#include "dialogs/web_popup.h"
#include "engine/core/text/local_text.h"
#include "net/packet_writer.h"
#include "platform/settings.h"
#include "shop/dialogs/checkout_dialog.h"
#include "shop/dialogs/gift_dialog.h"
#include "shop/shop_checks.h"
#include "support/shop/shop_dialog_rig.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

namespace {

// Two fixtures drive a real check-out dialog and a real gift dialog through a test rig, then
// compare the packets, notices and texts that come out with expected ones. Tables() builds the
// item records that both fixtures load, and their prices are chosen against a starting balance of
// 18,400 Zel and 120 cookies. Purchase() and Gift() rebuild the expected payloads field by field.
// Plain() reduces localised messages to the text a message box reports. A test first changes the
// player's money or belongings, then opens the dialog, clicks, lets the rig settle and takes what
// was sent or shown.
constexpr uint8_t kCookies = ItemBaseData::kCookiePrice;
constexpr uint8_t kForSale = 4;
constexpr ItemTypeId kJuice = MakeItemId(ItemType::Item, 1);     // 300 Zel
constexpr ItemTypeId kTea = MakeItemId(ItemType::Item, 2);       // 30 cookies
constexpr ItemTypeId kPack = MakeItemId(ItemType::Item, 3);      // 5 pieces for 40 cookies
constexpr ItemTypeId kPresent = MakeItemId(ItemType::Item, 4);   // 999 Zel
constexpr ItemTypeId kCrown = MakeItemId(ItemType::Item, 5);     // 50,000 Zel
constexpr ItemTypeId kGolden = MakeItemId(ItemType::Item, 6);    // 900 cookies
constexpr ItemTypeId kGrown = MakeItemId(ItemType::Item, 7);     // level 20 and up
constexpr ItemTypeId kHat = MakeItemId(ItemType::CaddieItem, 1); // of the sample caddie, by period
constexpr ItemTypeId kClubs = MakeItemId(ItemType::ClubSet, 5);
constexpr ItemTypeId kRestingCaddie = MakeItemId(ItemType::Caddie, 1);
// The bits from 21 up name the caddie, here 1 as in kRestingCaddie, and the low part 2 is the
// item's own number. kHat leaves those upper bits at 0.
constexpr ItemTypeId kRestingHat = MakeItemId(ItemType::CaddieItem, 1u << 21 | 2); // for the resting caddie

DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    // Fills the fields common to the plain items and returns the new record, so that a caller can
    // set one more field in the same statement, as the pack size and the level do.
    const auto item = [&](ItemTypeId id, std::string_view name, std::string_view icon, uint32_t price, uint8_t flags) {
        ItemData& record = tables.Add<ItemData>(id, name);
        record.icon = icon;
        record.price = price;
        record.flags = flags;
        return &record;
    };
    item(kJuice, "Juice", "item_juice", 300, kForSale);
    item(kTea, "Tea", "item_tea", 30, kForSale | kCookies);
    item(kPack, "Clover pack", "item_clover", 40, kForSale | kCookies)->packSize = 5;
    item(kPresent, "Feather", "item_feather", 999, kForSale);
    item(kCrown, "Crown", "item_candy", 50'000, kForSale);
    item(kGolden, "Golden", "item_compass", 900, kForSale | kCookies);
    // The record's 19 stands for the shown level 20. The price of 10 Zel is well within the
    // balance, so a refusal of this item can only come from the level.
    item(kGrown, "Grown-up", "item_vane", 10, kForSale)->level = 19;
    CaddieItemData& hat = tables.Add<CaddieItemData>(kHat, "Sun hat");
    hat.icon = "item_tag";
    hat.flags = kForSale;
    // The first four prices belong to 1, 7, 15 and 30 days. The 7 days have a price on purpose, to
    // show that the dialog leaves them out even so, and the 0 at the end marks a period without a
    // price.
    hat.rentalPrices = {100, 400, 900, 1500, 0};
    tables.Add<CaddieData>(kRestingCaddie, "Poppy").rehireFee = 500;
    CaddieItemData& restingHat = tables.Add<CaddieItemData>(kRestingHat, "Party hat");
    restingHat.flags = kForSale;
    restingHat.rentalPrices = {100, 0, 900, 0, 0};
    ClubSetData& clubs = tables.Add<ClubSetData>(kClubs, "Sunrise clubs");
    clubs.icon = "clubs_sunrise";
    clubs.flags = kForSale;
    clubs.price = 1200;
    return tables;
}

// Looks up the localised text and cuts out its colour marks, each running from "\c0x" to the next
// "\c" inclusive. For "\c0xffff0000\cAB" the closing mark is at 12, so 14 characters go and "AB"
// stays.
std::string Plain(std::string_view korean)
{
    std::string text(GetLocalText(korean));
    for (size_t at; (at = text.find("\\c0x")) != std::string::npos;) {
        // The search starts past the opening "\c", which would otherwise be found as its own end.
        // A mark that is never closed takes the rest of the text with it, so each pass shortens
        // the text and the loop ends.
        const size_t end = text.find("\\c", at + 2);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    return text;
}

// The expected purchase payload: a flag byte, a 16-bit count, then a 32-bit id and 16-bit days for
// each entry. The count comes from the list itself, so a quantity of three is written as three
// equal entries. The flag is 1 for a lone item sold by unit count and 0 in the other purchases
// here.
Bytes Purchase(uint8_t flag, std::initializer_list<std::pair<ItemTypeId, uint16_t>> entries)
{
    CPacketWriter packet(ToGame::Purchase);
    packet.WriteU8(flag);
    packet.WriteU16(static_cast<uint16_t>(entries.size()));
    for (const auto& [id, days] : entries) {
        packet.WriteU32(id);
        packet.WriteU16(days);
    }
    return PayloadOf(packet);
}

/// What a button waits between presses.
constexpr float kButtonRest = 1.3f;

class CheckoutDialog : public testing::Test {
protected:
    // Makes the dialog, gives it its lines and money, and only then opens it. The inventory and
    // the balance are read during this call, so a test must enter owned things or change the
    // cookies beforehand.
    FrCheckoutDlg& Open(std::initializer_list<ItemTypeId> cart)
    {
        auto& dialog = rig.Make<FrCheckoutDlg>(FrCheckoutDlg::kLayoutName);
        std::vector<const ItemBaseData*> records;
        for (ItemTypeId id : cart)
            records.push_back(GetGameDataTables().FindAny(id));
        dialog.GetLines() = MakeCheckoutLines(rig.Game().inventory, GetGameDataTables(), records);
        dialog.SetMoney(rig.Game().user.stats.zel, rig.Game().user.stats.cookies);
        rig.OpenMade(dialog);
        return dialog;
    }
    /// The check-out's button, then the answer to its question.
    void CheckOut(std::string_view answer = "ok")
    {
        // A press within the button's rest would be lost, so the wait comes first, whatever the
        // test clicked before.
        rig.Wait(kButtonRest);
        rig.Click("checkout.checkout");
        rig.Settle();
        // An empty answer leaves the question standing, for a test that wants to look at it.
        if (!answer.empty())
            rig.Answer("notify_okcancel", answer);
    }

    // GoogleTest builds a new fixture for each test, so balances, belongings and sent packets do
    // not carry over from one test to the next.
    ShopDialogRig rig{Tables()};
};

TEST_F(CheckoutDialog, OneConfirmationSendsOnePurchaseOfEveryLineAndTheDialogClosesAsItSends)
{
    Open({kJuice, kTea});
    EXPECT_EQ(rig.TextOf("checkout.price"), ZelText(300));
    EXPECT_EQ(rig.TextOf("checkout.price_cookie"), CookieText(30));
    // 18,400 - 300 Zel, and below it 120 - 30 cookies: each currency has its own sum.
    EXPECT_EQ(rig.TextOf("checkout.money_left"), ZelText(18'100));
    EXPECT_EQ(rig.TextOf("checkout.money_left_cookie"), CookieText(90));
    EXPECT_EQ(rig.Manager().FindVisibleControl("checkout.num"), nullptr) << "two lines have no quantity";
    rig.KeepPicture("checkout_two_lines");

    rig.Click("checkout.checkout");
    rig.Settle();
    // The purchase question and the top-up question use the same form, so only the message tells
    // which one is open.
    EXPECT_EQ(rig.MessageOf("notify_okcancel"), Plain("\\c0xffff0000\\c정말 구입하시겠습니까?"_ko));
    rig.KeepPicture("checkout_question");
    rig.Answer("notify_okcancel", "cancel");
    EXPECT_TRUE(rig.TakeSent().empty()) << "a cancelled question leaves the dialog open";
    ASSERT_NE(rig.FindForm("checkout"), nullptr);

    CheckOut();
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::Purchase, Purchase(0, {{kJuice, 7}, {kTea, 7}})}}))
        << "lines that are neither skins nor decorations carry 7 days";
    EXPECT_EQ(rig.TakeWaits(), 1);
    EXPECT_EQ(rig.FindForm("checkout"), nullptr);
    // TakeSent has emptied the record of packets, so anything found after these keys would be a
    // second purchase from a dialog that is already closed.
    rig.Tap(Key::kEnter);
    rig.Tap(Key::kEnter);
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST_F(CheckoutDialog, TheQuantityOfASingleItemIsClampedAndRepeatsTheLine)
{
    FrCheckoutDlg& dialog = Open({kJuice});
    ASSERT_NE(rig.Manager().FindVisibleControl("checkout.num"), nullptr);
    // The quantity is held within 1 to 99, and text that is no number counts as 1. The order
    // matters at the end: 62 comes last because the checks after the loop go on with that
    // quantity.
    const struct {
        std::string_view typed;
        int quantity;
    } cases[] = {{"3", 3}, {"150", 99}, {"0", 1}, {"-4", 1}, {"abc", 1}, {"62", 62}};
    for (const auto& c : cases) {
        rig.SetField("checkout.num", c.typed);
        EXPECT_EQ(dialog.GetQuantity(), c.quantity) << c.typed;
        EXPECT_EQ(rig.TextOf("checkout.num"), FormatText("%d", c.quantity)) << "rewritten with the clamped value";
    }
    // 62 x 300 = 18,600 Zel, 200 more than the balance. It is the smallest quantity that is too
    // dear, as 61 pieces cost 18,300.
    EXPECT_EQ(rig.TextOf("checkout.money_left"), FormatText("%s", MoneyLeftText(Pay(18'400, 62 * 300), false)))
        << "62 pieces cost more than the balance";
    rig.Wait(kButtonRest);
    rig.Click("checkout.checkout");
    EXPECT_EQ(rig.TakeNotices(),
              std::vector<std::string>{Plain("젤이 모자랍니다.\n게임에 참여해서 젤을 모으세요."_ko)});
    // The money is checked before the question is asked, so a refused purchase never reaches it.
    EXPECT_EQ(rig.FindForm("notify_okcancel"), nullptr);

    rig.SetField("checkout.num", "1");
    rig.Click("checkout.num_prev");
    EXPECT_EQ(dialog.GetQuantity(), 1) << "the steps stop at 1";
    // From 1, the two clicks give 2 and then 3, and 3 x 300 makes the 900 Zel expected below.
    rig.Click("checkout.num_next");
    rig.Wait(kButtonRest); // not a double click
    rig.Click("checkout.num_next");
    EXPECT_EQ(dialog.GetQuantity(), 3) << "the steps take every click";
    EXPECT_EQ(rig.TextOf("checkout.price"), ZelText(900));
    rig.KeepPicture("checkout_quantity");
    CheckOut();
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::Purchase, Purchase(0, {{kJuice, 7}, {kJuice, 7}, {kJuice, 7}})}}));
}

TEST_F(CheckoutDialog, AUnitCountIsTheQuantityOnlyOfAOneLineCart)
{
    // The pack costs 5 x 40 = 200 cookies. With the starting 120 the top-up question would come up
    // in place of the purchase. Set before Open, which hands the balance to the dialog.
    rig.Game().user.stats.cookies = 500;
    FrCheckoutDlg& single = Open({kPack});
    EXPECT_EQ(single.GetQuantity(), 5);
    EXPECT_EQ(rig.Manager().FindVisibleControl("checkout.num"), nullptr) << "the count is not to be changed";
    EXPECT_EQ(rig.TextOf("checkout.price_cookie"), CookieText(5 * 40));
    CheckOut();
    // The pack's five pieces go as five equal entries, and flag 1 tells them from five pieces
    // chosen by hand, which would carry 0.
    EXPECT_EQ(rig.TakeSent(),
              (Sent{{ToGame::Purchase, Purchase(1, {{kPack, 7}, {kPack, 7}, {kPack, 7}, {kPack, 7}, {kPack, 7}})}}));

    FrCheckoutDlg& two = Open({kPack, kJuice});
    EXPECT_EQ(two.GetQuantity(), 1);
    EXPECT_EQ(rig.TextOf("checkout.price_cookie"), CookieText(40)) << "each line once";
    CheckOut();
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::Purchase, Purchase(0, {{kPack, 7}, {kJuice, 7}})}}))
        << "every line goes, not the first one five times";
}

TEST_F(CheckoutDialog, RefusalsAreNoticesAndLeaveTheDialogOpen)
{
    // Owning the clubs is what gets them refused: at 1,200 Zel the player could pay for them. The
    // other cases each have their own single reason, such as the Crown at 50,000 Zel or the hat
    // whose caddie is not owned.
    OwnedItemRecord clubs;
    clubs.serial = 900;
    clubs.itemId = kClubs;
    rig.Game().inventory.AddItem(clubs);
    const struct {
        ItemTypeId id;
        std::string text;
    } cases[] = {
        {kCrown, Plain("젤이 모자랍니다.\n게임에 참여해서 젤을 모으세요."_ko)},
        {kGrown, Plain("현재 레벨로는 구입할 수 없습니다"_ko)},
        {kClubs, Plain("이미 가지고 있는 물건을 구입할 수 없습니다"_ko)},
        {kHat, Plain("꾸미기할 캐디를 가지고 있지 않습니다."_ko)},
    };
    for (const auto& c : cases) {
        Open({c.id});
        rig.Wait(kButtonRest);
        rig.Click("checkout.checkout");
        rig.Settle();
        EXPECT_EQ(rig.TakeNotices(), std::vector<std::string>{c.text}) << c.id;
        EXPECT_EQ(rig.FindForm("notify_okcancel"), nullptr);
        EXPECT_NE(rig.FindForm("checkout"), nullptr);
        if (c.id == kGrown)
            rig.KeepPicture("checkout_level_refused");
        // A refusal leaves the dialog open, so it is closed here. Otherwise the next case could
        // find this one's form under the same name.
        rig.FindForm("checkout")->Close(FrResult::Cancel, false);
        rig.Settle();
    }
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST_F(CheckoutDialog, ShortOfCookiesOffersTheTopUpPageInsteadOfThePurchase)
{
    // The new line is added to the text already in the settings file, which keeps the rig's other
    // settings. The reload must follow the write for the new value to be read.
    rig.Folder().Write(Settings::kFileName,
                       rig.Folder().ReadText(Settings::kFileName) + "\nbilling_url = https://bill.example\n");
    Settings::Reload();
    // Stands ready before the dialog opens, so that the test can see both that a cancelled
    // question opens no page and that a confirmed one does.
    CWebBrowserHost popup(&rig.Options(), &rig.Input());
    Open({kGolden});
    // 900 cookies against 120. Cancelling the top-up question leaves the check-out open, so the
    // same dialog can be asked again below.
    CheckOut("cancel");
    EXPECT_NE(rig.FindForm("checkout"), nullptr);
    EXPECT_FALSE(popup.IsOpen());

    rig.Wait(kButtonRest);
    rig.Click("checkout.checkout");
    rig.Settle();
    EXPECT_EQ(rig.MessageOf("notify_okcancel"),
              Plain("\\c0xffff0000\\c쿠키\\c0xff000000\\c가 모자랍니다.\n지금 쿠키를 충전하시겠습니까?"_ko));
    rig.Answer("notify_okcancel", "ok");
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.GetUrl(), "https://bill.example/FillUp/StartBill.asp?uid=alex");
    EXPECT_EQ(rig.FindForm("checkout"), nullptr);
    EXPECT_TRUE(rig.TakeSent().empty()) << "no purchase";
    popup.Close();
}

TEST_F(CheckoutDialog, ADecorationOffersItsPricedPeriodsButSevenDaysAndStartsAtFifteen)
{
    // The hat's caddie must be owned before the dialog opens, or the check-out would be refused as
    // in the test of the refusals.
    OwnedCaddieRecord caddie;
    caddie.serial = 300;
    caddie.caddieId = kSampleCaddieId;
    rig.Game().AddOwnedRecord(caddie);
    Open({kHat});
    auto& days = rig.Find<FrComboBox>("checkout.days");
    std::vector<std::string> offered;
    for (const FrListItem* entry : days.GetList().GetItems())
        offered.emplace_back(entry->data.AsText());
    // Seven days are missing although they cost 400 Zel, and so is the last period, whose price is
    // 0.
    EXPECT_EQ(offered,
              (std::vector<std::string>{std::string(GetLocalText("1일"_ko)), std::string(GetLocalText("15일"_ko)),
                                        std::string(GetLocalText("30일"_ko))}));
    EXPECT_EQ(days.GetLineText(1), GetLocalText("15일"_ko));
    // The third price of the hat, for 15 days.
    EXPECT_EQ(rig.TextOf("checkout.price"), ZelText(900));
    rig.KeepPicture("checkout_decoration");

    // Stands in for a choice from the drop-down list: the text is set directly, and the event
    // after it makes the dialog read the period and show its price.
    days.SetLineText(1, GetLocalText("30일"_ko));
    days.RaiseEvent(FrEvent::LeftPressed, nullptr);
    rig.Frame();
    EXPECT_EQ(rig.TextOf("checkout.price"), ZelText(1500));
    CheckOut();
    // Here the days are the chosen period, not the 7 that ordinary items carry.
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::Purchase, Purchase(0, {{kHat, 30}})}}));
}

TEST_F(CheckoutDialog, ADecorationForARestingCaddieOpensTheCaddieInsteadOfTheQuestion)
{
    // An owned caddie under contract with no days left. Were she not owned, the check-out would
    // show a notice, but a resting one brings up her own form, where she can be hired again.
    OwnedCaddieRecord caddie;
    caddie.serial = 301;
    caddie.caddieId = kRestingCaddie;
    caddie.contract = OwnedCaddieRecord::kUnderContract; // and no days left
    rig.Game().AddOwnedRecord(caddie);
    Open({kRestingHat});
    rig.Press("checkout.checkout");
    ASSERT_NE(rig.FindForm("caddie_info"), nullptr);
    EXPECT_EQ(rig.FindForm("notify_okcancel"), nullptr);
    EXPECT_TRUE(rig.TakeNotices().empty());
    rig.KeepPicture("checkout_resting_caddie");

    EXPECT_TRUE(rig.TakeSent().empty());
}

// The gift

constexpr UserNumber kRobin = 21;
constexpr UserNumber kSam = 22;

// A friend record whose two numbers are the same, so that it can be found by the number given
// here. The flags decide whether the friendship is mutual.
FriendRecord Friend(std::string_view name, std::string_view nickname, UserNumber number, uint8_t flags)
{
    FriendRecord entry;
    entry.loginName = name;
    entry.nickname = nickname;
    entry.memo = "Pal";
    entry.userNumber = entry.infoNumber = number;
    entry.flags = flags;
    return entry;
}

// The expected gift payload: receiver, message, flag and count, then the same id and days repeated
// count times. The days stay 0 by default, unlike the 7 of an ordinary purchase.
Bytes Gift(UserNumber receiver, std::string_view message, uint8_t flag, ItemTypeId id, int count, uint16_t days = 0)
{
    CPacketWriter packet(ToGame::Gift);
    packet.WriteU32(receiver);
    packet.WriteString(message);
    packet.WriteU8(flag);
    packet.WriteU16(static_cast<uint16_t>(count));
    for (int entry = 0; entry < count; ++entry) {
        packet.WriteU32(id);
        packet.WriteU16(days);
    }
    return PayloadOf(packet);
}

class GiftDialog : public testing::Test {
protected:
    GiftDialog()
    {
        // Three friends for three roles: Robin is mutual and can receive gifts, Sam has only been
        // asked by the player and must not be listed, and Alex is the player himself, listed so
        // that a gift to oneself can be tried.
        rig.Friends().AddFriend(Friend("robin", "Robin", kRobin, FriendRecord::kAccepted | FriendRecord::kOnline));
        rig.Friends().AddFriend(Friend("sam", "Sam", kSam, FriendRecord::kRequestedByUs));
        rig.Friends().AddFriend(Friend("alex", "Alex", 7, FriendRecord::kAccepted));
    }

    // The gift dialog takes a single record, not a list of lines. As with the check-out, item and
    // balance are set before it opens, so changes to the money must come first.
    FrGiftDlg& Open(ItemTypeId id)
    {
        auto& dialog = rig.Make<FrGiftDlg>(FrGiftDlg::kLayoutName);
        dialog.SetCart(*GetGameDataTables().FindAny(id), rig.Game().user.stats.zel, rig.Game().user.stats.cookies);
        rig.OpenMade(dialog, FrOpen::kEscapeCancels);
        return dialog;
    }
    /// Picks the friend of that nickname in the picker.
    void Pick(std::string_view nickname, std::string_view answer = "ok")
    {
        rig.Wait(kButtonRest);
        rig.Click("send_gift.friend");
        rig.Settle();
        rig.Frame();
        auto& list = rig.Find<FrListBox>("friend_list_form.friend_listbox");
        // A row carries the friend's number, not the name, so the record is looked up to compare
        // nicknames. A row whose number finds no friend is passed over.
        const FrListItem* row = list.FindIf([&](const FrListItem& item) {
            const FriendRecord* record = rig.Friends().FindById(item.data.AsUint());
            return record && record->nickname.View() == nickname;
        });
        // A fatal assertion leaves only this helper, not the test that called it, so the test goes
        // on with its next steps after a failure here.
        ASSERT_NE(row, nullptr) << nickname;
        rig.ClickAt(list.GetItemRect(*row).Centre());
        rig.KeepPicture("gift_friend_picker");
        rig.Answer("friend_list_form", answer);
    }

    ShopDialogRig rig{Tables()};
};

TEST_F(GiftDialog, AZelGiftCarriesTheFeeAndOneConfirmationSendsOneGiftToTheMutualFriend)
{
    FrGiftDlg& dialog = Open(kPresent);
    // One Feather costs 999 Zel and a fee of 49, together 1,048, which leaves 17,352 of the
    // 18,400.
    EXPECT_EQ(rig.TextOf("send_gift.price"), ZelText(999 + 49));
    EXPECT_EQ(rig.TextOf("send_gift.money_left"), ZelText(18'400 - 1048));
    rig.SetField("send_gift.num", "3");
    // The fee is reckoned for one piece and then multiplied: 3 x 1,048 = 3,144 Zel.
    EXPECT_EQ(rig.TextOf("send_gift.price"), ZelText(3 * 1048)) << "the typed quantity is priced";

    Pick("Robin");
    EXPECT_EQ(dialog.GetReceiverId(), kRobin);
    EXPECT_EQ(rig.TextOf("send_gift.nick"), "Robin");
    rig.SetField("send_gift.message", "Happy birthday");
    rig.KeepPicture("gift_ready");
    rig.Wait(kButtonRest);
    rig.Click("send_gift.checkout");
    rig.Settle();
    // The question names the receiver by login name, "robin", while the dialog's field shows the
    // nickname. Plain() runs on the pattern before the name is filled in, and it leaves the %s in
    // place.
    EXPECT_EQ(
        rig.MessageOf("notify_okcancel"),
        FormatText(Plain("'\\c0xffff0000\\c%s\\c0xff000000\\c'님에게 선물을 보내시겠습니까?"_ko).c_str(), "robin"));
    rig.Answer("notify_okcancel", "ok");
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::Gift, Gift(kRobin, "Happy birthday", 0, kPresent, 3)}}))
        << "gift lines carry no days";
    EXPECT_EQ(rig.TakeWaits(), 1);
    EXPECT_EQ(rig.FindForm("send_gift"), nullptr);
}

TEST_F(GiftDialog, RefusalsComeInTheirOrder)
{
    // Tea costs 30 cookies, which the player has, so lack of money never hides the refusals tested
    // here.
    Open(kTea);
    rig.Wait(kButtonRest);
    rig.Click("send_gift.checkout");
    EXPECT_EQ(rig.TakeNotices(),
              std::vector<std::string>{Plain("보내기 전에 받는 이가 확실히 맞는지\n꼭 \\c0xffff0000\\c'아이디확인'"
                                             "\\c0xff000000\\c 버튼을 눌러 확인해 주세요"_ko)});
    Pick("Robin");
    // The picker lists mutual friends only, so Robin is picked first and loses the mutual flag
    // afterwards. The refusal shows that the friendship is checked again when the gift is sent.
    rig.Friends().Find("robin")->flags = FriendRecord::kRequestedByUs;
    rig.Wait(kButtonRest);
    rig.Click("send_gift.checkout");
    EXPECT_EQ(rig.TakeNotices(), std::vector<std::string>{Plain("서로 친구로 등록된 유저에게만 선물할 수 있습니다"_ko)})
        << "a friend only one way";
    Pick("Alex");
    rig.Wait(kButtonRest);
    rig.Click("send_gift.checkout");
    EXPECT_EQ(rig.TakeNotices(), std::vector<std::string>{Plain("자기 자신에게는 선물을 보낼 수 없습니다."_ko)});
    // The receiver is still Alex himself, so two refusals apply at once. The notice about the
    // account shows that this check comes before the one for a gift to oneself.
    rig.Game().account.giftsForbidden = true;
    rig.Wait(kButtonRest);
    rig.Click("send_gift.checkout");
    EXPECT_EQ(rig.TakeNotices(), std::vector<std::string>{Plain("선물하기를 할 수 없는 계정입니다."_ko)});
    EXPECT_TRUE(rig.TakeSent().empty());
    EXPECT_NE(rig.FindForm("send_gift"), nullptr);
}

TEST_F(GiftDialog, CancellingThePickerPutsBackTheTextsOfBeforeTheFirstPick)
{
    Open(kTea);
    Pick("Robin");
    const std::string picked = rig.TextOf("send_gift.nick");
    rig.Wait(kButtonRest);
    rig.Click("send_gift.friend");
    rig.Settle();
    rig.Frame();
    auto& list = rig.Find<FrListBox>("friend_list_form.friend_listbox");
    // Robin and Alex. Sam has only been asked and is left out.
    EXPECT_EQ(list.GetItemCount(), 2) << "only mutual friends are listed";
    // Clicking both rows makes sure that someone other than Robin was selected before the cancel,
    // so the field really has something to put back.
    for (const FrListItem* row : list.GetItems())
        rig.ClickAt(list.GetItemRect(*row).Centre());
    rig.Answer("friend_list_form", "cancel");
    EXPECT_EQ(rig.TextOf("send_gift.nick"), picked);
    EXPECT_EQ(picked, "Robin");
}

TEST_F(GiftDialog, TheQuantityStaysWithinTheStepsAndAUnitCountGoesAsItsFlag)
{
    FrGiftDlg& dialog = Open(kTea);
    // A gift goes up to 10 pieces, where the check-out allows 99, and the step button stops at the
    // same limit.
    rig.SetField("send_gift.num", "25");
    EXPECT_EQ(dialog.GetQuantity(), 10);
    rig.Click("send_gift.num_next");
    EXPECT_EQ(dialog.GetQuantity(), 10);
    EXPECT_EQ(rig.TextOf("send_gift.price_cookie"), CookieText(300));
    // 10 x 30 = 300 cookies against 120, so the amount left is 180 short and is shown in the form
    // for a missing balance.
    EXPECT_EQ(rig.TextOf("send_gift.money_left_cookie"), MoneyLeftText(Pay(120, 300), true));
    Pick("Robin");
    rig.Wait(kButtonRest);
    rig.Click("send_gift.checkout");
    rig.Settle();
    EXPECT_NE(rig.FindForm("notify_okcancel"), nullptr) << "the top-up question";
    rig.Answer("notify_okcancel", "cancel");
    // 4 x 30 = 120 cookies, exactly the balance: spending everything is still allowed, and the
    // question is now the one that sends the gift.
    rig.SetField("send_gift.num", "4");
    rig.Wait(kButtonRest);
    rig.Click("send_gift.checkout");
    rig.Settle();
    rig.Answer("notify_okcancel", "ok");
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::Gift, Gift(kRobin, "", 0, kTea, 4)}}));

    // Five pieces at 40 cookies need 200, more than the 120 at the start. The new balance counts
    // only for the dialog opened after it.
    rig.Game().user.stats.cookies = 500;
    FrGiftDlg& pack = Open(kPack);
    EXPECT_EQ(pack.GetQuantity(), 5);
    Pick("Robin");
    rig.Wait(kButtonRest);
    rig.Click("send_gift.checkout");
    rig.Settle();
    rig.Answer("notify_okcancel", "ok");
    // As in a purchase, the pack goes as five equal entries under flag 1. The message is empty
    // because none was typed.
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::Gift, Gift(kRobin, "", 1, kPack, 5)}}));
}

} // namespace
