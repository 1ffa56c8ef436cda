// The dialogs that the shop and my room share, on the sample's shop.xml: a caddie's information with its re-hire, what
// a fortune box gave, a set's members, and the top-up page's hint and cover.
#include "base/encoding.h"
#include "dialogs/caddie_info_dialog.h"
#include "dialogs/fortune_dialogs.h"
#include "dialogs/set_item_dialog.h"
#include "dialogs/web_popup.h"
#include "engine/core/text/local_format.h"
#include "net/packet_writer.h"
#include "support/shop/shop_dialog_rig.h"
#include "ui/controls/area.h"
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr ItemTypeId kRestingCaddie = MakeItemId(ItemType::Caddie, 1);
// A costume of caddie 1, the one above: the bits from 21 up hold the caddie's number.
constexpr ItemTypeId kHat = MakeItemId(ItemType::CaddieItem, 1u << 21 | 1);
constexpr ItemTypeId kBall = MakeItemId(ItemType::Ball, 3);
constexpr ItemTypeId kCandy = MakeItemId(ItemType::Item, 1);
constexpr ItemTypeId kZelJuice = MakeItemId(ItemType::Item, 2);
constexpr ItemTypeId kSet = MakeItemId(ItemType::SetItem, 6u << 21 | 1);
// Gets no record in Tables, so that the set has a member which cannot be found.
constexpr ItemTypeId kMissingMember = MakeItemId(ItemType::Item, 99);

// The sample's tables plus one record for each kind of thing that the dialogs show. Only the ball
// and the candy are priced in cookies, the juice costs Zel, and the candy sets no pack size.
DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    CaddieData& caddie = tables.Add<CaddieData>(kRestingCaddie, "Poppy");
    caddie.icon = "caddie_poppy";
    caddie.rehireFee = 500;
    caddie.flags = 4;
    tables.Add<DescData>(kRestingCaddie, "Poppy knows every green.");
    tables.Add<CaddieItemData>(kHat, "Sun hat").flags = 4;
    BallData& ball = tables.Add<BallData>(kBall, "Comet");
    ball.icon = "ball_comet";
    ball.packSize = 10;
    ball.price = 30;
    ball.flags = 4 | ItemBaseData::kCookiePrice;
    ItemData& candy = tables.Add<ItemData>(kCandy, "Candy");
    candy.icon = "item_candy";
    candy.price = 25;
    candy.flags = 4 | ItemBaseData::kCookiePrice;
    ItemData& juice = tables.Add<ItemData>(kZelJuice, "Juice");
    juice.icon = "item_juice";
    juice.price = 300;
    juice.flags = 4;
    SetItemData& set = tables.Add<SetItemData>(kSet, "Picnic");
    set.icon = "item_tag";
    set.flags = 16;
    // Counts the member without a record too.
    set.itemCount = 3;
    set.itemIds = {kCandy, kMissingMember, kBall};
    tables.Add<DescData>(kSet, "Everything for a day out.");
    return tables;
}

// The serial is fixed, so that the re-hire packet can be checked for it. With 0 days left a caddie
// counts as on vacation, even with the contract flag set.
OwnedCaddieRecord Caddie(ItemTypeId id, uint8_t days, bool underContract = true)
{
    OwnedCaddieRecord caddie;
    caddie.serial = 321;
    caddie.caddieId = id;
    caddie.contract = underContract ? OwnedCaddieRecord::kUnderContract : 0;
    caddie.SetContractDaysLeft(days);
    return caddie;
}

// Removes colour codes, as the text read back from a control has none: "\c0xffff0000\c1일" becomes
// "1일".
std::string Plain(std::string_view korean)
{
    std::string text(korean);
    for (size_t at; (at = text.find("\\c0x")) != std::string::npos;) {
        // Starts behind the opening mark, which would otherwise be found as its own end. A code
        // that is never closed takes the rest of the text with it, so each pass shortens the text
        // and the loop ends.
        const size_t end = text.find("\\c", at + 2);
        text.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    return text;
}

/// Lines that a field wrapped, joined again.
std::string Flat(std::string text)
{
    // Breaks that belong to the text become spaces too, so this suits only messages without breaks
    // of their own.
    std::ranges::replace(text, '\n', ' ');
    return text;
}

// GoogleTest makes a new fixture for each test, so open forms and sent packets do not carry over.
class SharedDialogs : public testing::Test {
protected:
    FrCaddieInfoDlg& ShowCaddie(const OwnedCaddieRecord& caddie)
    {
        FrCaddieInfoDlg* dialog = OpenCaddieInfo(rig.Game(), nullptr, caddie);
        // Throws because GoogleTest's ASSERT macros need a function that returns nothing.
        if (!dialog)
            throw std::runtime_error("no caddie information");
        rig.Settle();
        return *dialog;
    }
    bool Shown(std::string_view path) { return rig.Manager().FindVisibleControl(path) != nullptr; }

    ShopDialogRig rig{Tables()};
};

// Goes through the forms by name, so that one missing from the layout is reported here under its
// name and not as a failure somewhere inside a dialog's test.
TEST_F(SharedDialogs, TheShopsLayoutHasEveryFormItOpens)
{
    for (std::string_view name :
         {"checkout", "send_gift", "friend_list_form", "information", "information_setitem", "caddie_info",
          "cad_contract", "fortune", "fortune_open", "notify", "notify_okcancel", "wait", "option", "userinfo"})
        EXPECT_NO_THROW(rig.Make<FrForm>(name).Close(FrResult::Cancel, false)) << name;
    rig.Settle();
}

// Walks through the question twice: a no must leave everything as it was, a yes must send one
// packet and close the information.
TEST_F(SharedDialogs, ACaddieOnVacationIsHiredAgainWithOnePacketAfterTheContractQuestion)
{
    FrCaddieInfoDlg& dialog = ShowCaddie(Caddie(kRestingCaddie, 0));
    EXPECT_EQ(OpenCaddieInfo(rig.Game(), nullptr, Caddie(kRestingCaddie, 0)), nullptr) << "one is open already";
    EXPECT_EQ(rig.TextOf("caddie_info.caddiefee"), FormatLocal("%d 젤"_ko, 500));
    EXPECT_NE(rig.TextOf("caddie_info.name").find(Plain(GetLocalText("\n휴가중"_ko))), std::string::npos);
    EXPECT_EQ(Flat(rig.MessageOf("caddie_info")),
              FormatLocal("현재 캐디는 휴가중이므로 캐디 꾸미기를 할 수 없습니다. %d 젤을 지급하여 캐디를 "
                          "휴가복귀시키시겠습니까?"_ko,
                          500));
    // While the re-hire is being asked, the plain ok button gives way to the answers.
    EXPECT_FALSE(Shown("caddie_info.ok"));
    EXPECT_FALSE(Shown("caddie_info.limit")) << "the player's level is high enough";
    rig.KeepPicture("caddie_info_vacation");

    rig.Press("caddie_info.signup");
    // The fee of 500 comes from the caddie's record, and 18400 - 500 leaves 17900.
    EXPECT_EQ(rig.TextOf("cad_contract.fee"), "500");
    EXPECT_EQ(rig.TextOf("cad_contract.myzel"), "18400");
    EXPECT_EQ(rig.TextOf("cad_contract.remainzel"), "17900");
    rig.KeepPicture("caddie_contract");
    rig.Answer("cad_contract", "cancel");
    EXPECT_TRUE(rig.Find("caddie_info.signup").IsEnabled()) << "the answers come back after a no";
    // A no sends nothing. This also shows that the packet found later comes from the second
    // answer.
    EXPECT_TRUE(rig.TakeSent().empty());

    rig.Press("caddie_info.signup");
    rig.Answer("cad_contract", "ok");
    CPacketWriter rehire(ToGame::RehireCaddie);
    // The packet names the caddie by the serial of the owned record, 321, and not by its item id.
    rehire.WriteU32(321);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::RehireCaddie, PayloadOf(rehire)}}));
    EXPECT_EQ(rig.TakeWaits(), 1);
    // The yes has closed the information as well, so `dialog` must not be used from here on.
    EXPECT_EQ(rig.FindForm("caddie_info"), nullptr);
    (void)dialog;
}

TEST_F(SharedDialogs, AHiredCaddieShowsItsDaysAndDecorationAndOnlyTheOkButton)
{
    OwnedCaddieRecord caddie = Caddie(kRestingCaddie, 12);
    caddie.costumeId = kHat;
    // Days are shown only above 24 hours and are rounded down: 30 hours read as 1 day, but exactly
    // 24 still as 24 hours.
    const struct {
        int16_t hours;
        std::string shown;
    } cases[] = {
        {30, Plain(FormatLocal("\n캐디꾸미기 남은 기간: \\c0xffff0000\\c%d일\\c0xff000000\\c"_ko, 1))},
        {24, Plain(FormatLocal("\n캐디꾸미기 남은 기간: \\c0xffff0000\\c%d시간\\c0xff000000\\c"_ko, 24))},
    };
    for (const auto& c : cases) {
        caddie.costumeHours = c.hours;
        FrCaddieInfoDlg& dialog = ShowCaddie(caddie);
        const std::string name = rig.TextOf("caddie_info.name");
        EXPECT_NE(name.find(Plain(FormatLocal("\n남은 고용기간: %d일"_ko, 12))), std::string::npos) << name;
        EXPECT_NE(name.find(c.shown), std::string::npos) << name;
        EXPECT_EQ(rig.MessageOf("caddie_info"), "Poppy knows every green.");
        // Everything that belongs to the vacation question must be gone, as there is nothing to
        // decide.
        for (std::string_view action : {"vacation", "contract", "caddiefee", "signup", "limit", "cancel"})
            EXPECT_FALSE(Shown(FormatText("caddie_info.%s", action))) << action;
        EXPECT_TRUE(Shown("caddie_info.ok"));
        if (c.hours == 30)
            rig.KeepPicture("caddie_info_hired");
        // Only one caddie information can be open at a time, so this one must be closed and
        // settled before the next case opens its own.
        dialog.Close(FrResult::Ok, false);
        rig.Settle();
    }
}

TEST_F(SharedDialogs, ACaddieWithoutARecordIsAMystery)
{
    ShowCaddie(Caddie(MakeItemId(ItemType::Caddie, 40), 0));
    // Makes sure that the picture exists: if it did not, both sides of the next comparison could
    // be null and it would pass without proof.
    ASSERT_NE(rig.Manager().GetImage("ITEMS", "hide"), nullptr);
    EXPECT_EQ(rig.Find<FrArea>("caddie_info.portrait").GetImage(), rig.Manager().GetImage("ITEMS", "hide"));
    EXPECT_EQ(rig.TextOf("caddie_info.name"), Plain(GetLocalText("이름: 불명\n\n레벨: 불명"_ko)));
    EXPECT_EQ(rig.MessageOf("caddie_info"), GetLocalText("베일에 싸인 정체불명의 존재"_ko));
}

TEST_F(SharedDialogs, AFortuneBoxListsOnlyCookieThingsMergedAndTheirWorth)
{
    auto& dialog = rig.Make<FrFortuneOpenDlg>("fortune_open");
    // Mixed on purpose: the first ball and the first candy fix the order of the rows, and later
    // ones only add to the count.
    const ItemTypeId ids[] = {kBall, kCandy, kBall, kZelJuice, kCandy, kBall};
    dialog.SetItems(ids);
    rig.OpenMade(dialog);
    auto& list = rig.Find<FrListBox>("fortune_open.list");
    std::vector<ItemTypeId> rows;
    for (const FrListItem* row : list.GetItems())
        rows.push_back(row->data.AsUint());
    EXPECT_EQ(rows, (std::vector<ItemTypeId>{kBall, kCandy})) << "the Zel juice is left out";
    // 30 balls at 30 cookies a pack of 10, and 2 candies at 25.
    EXPECT_EQ(rig.TextOf("fortune_open.total_price"), FormatLocal("아이템 가격 합계 : %d 쿠키"_ko, 90 + 50));
    rig.KeepPicture("fortune_open");
    dialog.Close(FrResult::Ok, false);
    rig.Settle();

    auto& wild = rig.Make<FrFortuneOpenDlg>("fortune_open");
    // Far more than the dialog takes: the total must stop at 128 * 25 = 3200 cookies and not reach
    // 5000.
    const std::vector<ItemTypeId> many(200, kCandy);
    wild.SetItems(many);
    rig.OpenMade(wild);
    EXPECT_EQ(rig.TextOf("fortune_open.total_price"), FormatLocal("아이템 가격 합계 : %d 쿠키"_ko, 128 * 25))
        << "no box holds more than 128 things";
}

TEST_F(SharedDialogs, ASetListsItsKnownMembersInOrderWithItsSaleNote)
{
    auto& dialog = rig.Make<FrSetItemDlg>("information_setitem");
    dialog.FillItems(kSet);
    rig.OpenMade(dialog);
    EXPECT_EQ(rig.TextOf("information_setitem.name"), "Picnic" + std::string(GetLocalText("(전시용)"_ko)));
    EXPECT_EQ(rig.MessageOf("information_setitem"), "Everything for a day out.");
    auto& list = rig.Find<FrListBox>("information_setitem.component");
    std::vector<ItemTypeId> rows;
    // These rows carry a pointer to the item's record, where the fortune list's rows carry the id
    // itself. The member without a record has no row, and the others keep their order.
    for (const FrListItem* row : list.GetItems())
        rows.push_back(row->data.AsPointer<const ItemBaseData>()->id);
    EXPECT_EQ(rows, (std::vector<ItemTypeId>{kCandy, kBall}));
    rig.KeepPicture("set_item");
    dialog.Close(FrResult::Ok, false);
    rig.Settle();

    auto& missing = rig.Make<FrSetItemDlg>("information_setitem");
    // A set without a record still opens, with the mystery picture and an empty list.
    missing.FillItems(MakeItemId(ItemType::SetItem, 77));
    rig.OpenMade(missing);
    EXPECT_EQ(rig.Find<FrArea>("information_setitem.portrait").GetImage(), rig.Manager().GetImage("ITEMS", "hide"));
    EXPECT_EQ(rig.Find<FrListBox>("information_setitem.component").GetItemCount(), 0);
}

// Stands in for the system's browser: it notes the address and reports success, so the popup goes
// on as if a page had opened.
class NoBrowser : public IWebPopupHost {
public:
    bool OpenUrl(std::string_view url) override
    {
        opened.emplace_back(url);
        return true;
    }
    void SendClosed() override {}

    std::vector<std::string> opened;
};

TEST_F(SharedDialogs, TheTopUpPageShowsItsHintThenItsCover)
{
    NoBrowser browser;
    // Made after `browser`, to which it holds a pointer, and therefore destroyed before it.
    CWebBrowserHost popup(&rig.Options(), &rig.Input(), &browser);
    rig.popup = &popup;
    popup.Open("http://127.0.0.1:1/FillUp/StartBill.asp?uid=alex");
    rig.Frame();
    EXPECT_EQ(rig.Pixel(10, 10), 0xFFFFFFu) << "the hint covers the screen";
    rig.KeepPicture("top_up_hint");

    // The hint has its time first. Only after this wait is the popup browsing, with the address
    // handed over exactly once.
    rig.Wait(0.3f);
    ASSERT_TRUE(popup.IsBrowsing());
    EXPECT_EQ(browser.opened, std::vector<std::string>{popup.GetUrl()});
    rig.Frame();
    const Vec2 button = popup.GetCloseButtonRect(rig.View()).Centre();
    EXPECT_EQ(rig.Pixel(10, 590), 0xFFFFFFu) << "the bar is white";
    // This point lies 40 pixels left of the button's centre. Any colour but the bar's white shows
    // that the picture is drawn there.
    EXPECT_NE(rig.Pixel(static_cast<int>(button.x) - 40, static_cast<int>(button.y)), 0xFFFFFFu)
        << "the close button's picture";
    rig.KeepPicture("top_up_cover");
    // The rig belongs to the fixture and outlives this local popup, so its pointer has to be
    // cleared before the test ends.
    rig.popup = nullptr;
    popup.Close();
}

} // namespace
