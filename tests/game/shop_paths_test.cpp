// The shop's ways, by clicks and keys against the stand-in: a gift to a friend, the refusals of the check-out and the
// gift dialog, the ways in, and choosing, trying on and buying on the character, caddie, item and skin pages.
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/world/shop_prices.h"
#include "devkit/server/world/world.h"
#include "dialogs/item_rows.h"
#include "engine/core/images/dib.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "screens/money_text.h"
#include "shop/pages/item_list.h"
#include "shop/shop_cart.h"
#include "shop/shop_main.h"
#include "task/messages/shop_messages.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_button.h"
#include "ui/controls/viewer.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using stand_in::User;
using stand_in::World;

/// For the pages and pop-ups to have faded in before a picture.
constexpr uint32_t kSettleMs = 2000;

constexpr ItemTypeId kStillFeather = MakeItemId(ItemType::Item, 3);   // two cookies, to buy or give
constexpr ItemTypeId kWeatherVane = MakeItemId(ItemType::Item, 0x16); // 400 Zel
// Finn's clothes of the shop's own.
constexpr ItemTypeId kSpikedBoots = PartId(0, 4, 2); // from level 19
constexpr ItemTypeId kPompomHat = PartId(0, 5, 2);   // only to give
constexpr ItemTypeId kSunglasses = PartId(0, 6, 2);  // only to buy
// The slot sits from bit 22 upwards and the number below it: SkinId(2, 1) packs 2 << 22 | 1, which
// is 8388609. A number of 4194304 or more would run into the slot's bits.
constexpr ItemTypeId SkinId(uint32_t slot, uint32_t number)
{
    return MakeItemId(ItemType::Skin, slot << 22 | number);
}
// The shirt and the trousers differ in the second argument, the slot, so both can be tried on
// together and neither takes the other's place.
constexpr ItemTypeId kRegattaShirt = PartId(0, 2, 2);
constexpr ItemTypeId kLinenTrousers = PartId(0, 3, 2);

class ShopPaths : public testing::Test {
protected:
    /// Into the shop's item page from the room list.
    void EnterTheShop()
    {
        walk.ToRoomList();
        walk.EnterTheShop();
    }

    // This runs while game and player are still alive, so the screen at the time of the failure
    // can be saved. An exception out of a wait that GoogleTest has caught counts as a failure too.
    // The picture has the same name for every test.
    void TearDown() override
    {
        if (HasFailure())
            Photograph("failed");
    }

    /// For a person to look at.
    void Photograph(std::string_view name)
    {
        // The wait stands before the look at the variable, so the game runs through the same time
        // with pictures and without.
        player.Wait(kSettleMs);
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            player.SavePng(std::string(folder) + "/shop_" + std::string(name) + ".png");
    }

    /// Once the page takes clicks again: a dialog that closes holds them while it fades.
    void ClickIcon(std::string_view page, ItemTypeId item, Walk::ShopIcon icon)
    {
        player.WaitFor(FormatText("%s.left_item", page));
        std::optional<Vec2> spot;
        // The place is asked for anew at each look and kept in spot as part of the condition, so
        // that after the wait spot holds the place found by the last look.
        player.WaitUntil("the item's cell", [&] { return (spot = Walk::ShopIconOf(page, item, icon)).has_value(); });
        player.ClickAt(*spot);
    }

    /// The notice's text, without the breaks and spaces between its lines.
    std::string NoticeText()
    {
        // The cast is to a reference, so a control of another kind throws and ends the test there.
        const auto& edit = dynamic_cast<const FrEdit&>(player.WaitFor("notify.message"));
        std::string text;
        for (int line = 1; line <= edit.GetLineCount(); ++line)
            text += edit.GetLineText(line);
        return Squeezed(text);
    }

    // Where a text is wrapped depends on the width of its box, so both sides of a comparison go
    // through this: "a b\nc" and "a\nb c" both become "abc". Other characters, tabs included,
    // stay.
    static std::string Squeezed(std::string_view text)
    {
        std::string out;
        std::ranges::copy_if(text, std::back_inserter(out), [](char c) { return c != ' ' && c != '\n'; });
        return out;
    }

    /// Reads the notice, which must say that, and lets it go; photographs it when named.
    void ExpectNotice(const char* koreanText, std::string_view picture = {})
    {
        // The whole text has to match, not a part of it. The picture must be taken before the OK,
        // which takes the notice away.
        EXPECT_EQ(NoticeText(), Squeezed(GetLocalText(koreanText)));
        if (!picture.empty())
            Photograph(picture);
        player.Click("notify.ok");
    }

    /// An entry of the page's category strip, by its text.
    void ChooseCategory(std::string_view page, std::string_view entry)
    {
        const auto& strip = dynamic_cast<const FrTextButton&>(player.WaitFor(FormatText("%s.category", page)));
        const auto& entries = strip.GetEntries();
        // An entry's start and end are measured from the strip's left edge. With the strip at x
        // 100 and an entry from 40 to 80, the click goes to 100 + 60 = 160, halfway down the
        // strip.
        const auto chosen = std::ranges::find(entries, entry, &FrTextButton::Entry::text);
        // This keeps the end iterator from being dereferenced below. A fatal assertion leaves this
        // method only, not the test that called it.
        ASSERT_NE(chosen, entries.end()) << entry;
        const Rect& place = strip.GetScreenRect();
        player.ClickAt({place.x + (chosen->start + chosen->end) / 2, place.y + place.height / 2});
    }

    /// The shop's icon on the welcome poster of the announcements in that dialog, which may open on any poster.
    /// The welcome poster is the first.
    void ClickPosterShopIcon(std::string_view dialog)
    {
        // Measured from the viewer's corner, so the viewer's position is added at the click.
        constexpr Vec2 kIconInPoster = {330 + 6, 190 + 6};
        const auto& viewer = dynamic_cast<const FrViewer&>(player.WaitFor(FormatText("%s.view", dialog)));
        // The first of the page numbers.
        player.ClickRow(FormatText("%s.num", dialog),
                        [](const FrListItem& row) { return !row.data.IsEmpty() && row.data.AsUint() == 0; });
        // The offset is right for this one poster only, so the image is checked before anything is
        // clicked.
        ASSERT_EQ(viewer.GetImageName(), "poster_welcome.jpg");
        player.Wait(kSettleMs);
        player.ClickAt(viewer.GetPosition() + kIconInPoster);
    }

    /// The item page, showing that category.
    void ExpectItemPageOn(std::string_view category)
    {
        walk.WaitForShopPage(ShopPageName::kItems);
        const auto& strip = dynamic_cast<const FrTextButton&>(player.WaitFor("ITEMSHOP.category"));
        // The selected entry's data is a pointer and is dereferenced on the next line.
        ASSERT_NE(strip.GetSelectedData(), nullptr);
        EXPECT_EQ(*strip.GetSelectedData(), category);
    }

    // The shop closes to the page it was entered from, so callers name the top page or the room
    // list according to their way in.
    void LeaveTheShopFor(std::string_view page)
    {
        player.Click("close");
        player.WaitForPage(page);
    }

    // The wait matters as much as the click: the helpers that follow look for controls by the new
    // page's name.
    void ToPage(const char* button, std::string_view page)
    {
        player.Click(button);
        walk.WaitForShopPage(page);
    }

    /// A click on the item's cell away from its icons, which tries it on.
    void ClickCell(std::string_view page, ItemTypeId item)
    {
        // A row may have no record behind it; such rows are passed over before the id is compared.
        player.ClickRow(FormatText("%s.left_item", page), [item](const FrListItem& row) {
            const ItemBaseData* record = RecordOf(&row);
            return record && record->id == item;
        });
    }

    // The answer is false both for a row that is not selected and for an item that the list does
    // not show at all. The list itself is waited for.
    bool IsSelected(std::string_view page, ItemTypeId item)
    {
        const auto& list = dynamic_cast<const FrListBox&>(player.WaitFor(FormatText("%s.left_item", page)));
        const FrListItem* row = list.FindIf([item](const FrListItem& entry) {
            const ItemBaseData* record = RecordOf(&entry);
            return record && record->id == item;
        });
        return row && row->selected;
    }

    /// Through the check-out and its question, until the server has answered.
    void CheckOut()
    {
        // Both balances are taken before the first click, and a change in either ends the wait. So
        // the thing bought must cost something, and callers check the exact amount themselves. The
        // goods may need a wait of their own, as the balance is all that is watched here.
        const uint32_t zel = player.Game().user.stats.zel;
        const uint32_t cookies = player.Game().user.stats.cookies;
        player.Click("checkout.checkout");
        player.Click("notify_okcancel.ok");
        // The old balances are captured by value while this reaches the running game, so each look
        // compares the present with the time before the purchase.
        player.WaitUntil("the purchase", [=, this] {
            return player.Game().user.stats.zel != zel || player.Game().user.stats.cookies != cookies;
        });
    }

    /// The ids in the shop's cart, in its order.
    static std::vector<ItemTypeId> CartIds()
    {
        // The list is also empty when there is no shop, so an empty result alone does not prove
        // that the shop is open.
        std::vector<ItemTypeId> ids;
        if (CShopMain* shop = CShopMain::Find())
            for (const ItemBaseData* entry : shop->Cart().Entries())
                ids.push_back(entry->id);
        return ids;
    }

    /// A character of the chooser above the list.
    void ChooseCharacter(ItemTypeId character)
    {
        player.ClickRow("CHARSHOP.char", [character](const FrListItem& row) {
            const ItemBaseData* record = RecordOf(&row);
            return record && record->id == character;
        });
    }

    // An index counted from 0, or -1 when the strip is not visible. It looks once and does not
    // wait, so the page has to be up already.
    static int SelectedCategory(std::string_view page)
    {
        const auto* strip =
            dynamic_cast<const FrTextButton*>(GetUIManager()->FindVisibleControl(FormatText("%s.category", page)));
        return strip ? strip->GetSelectedIndex() : -1;
    }

    /// What the stand-in asks for one of that thing, for the days that the check-out sends with it.
    static stand_in::Cost StandInPrice(ItemTypeId item, uint16_t days = 7)
    {
        const ItemBaseData* record = stand_in::ShopTables().FindAny(item);
        const std::optional<stand_in::Cost> cost = record ? stand_in::PriceOf(*record, days) : std::nullopt;
        if (!cost)
            throw std::runtime_error("the stand-in does not sell that");
        return *cost;
    }

    /// The copies of that thing in the records, each counted by its own count when it has one.
    template <typename Records>
    static int CopiesIn(const Records& records, ItemTypeId item, bool counted)
    {
        // Two records of 20 and 10 give 30 when counted and 2 when not. Stacked things such as
        // balls need the first way, things that come as one record each the second.
        int copies = 0;
        for (const OwnedItemRecord& record : records)
            if (record.itemId == item)
                copies += counted ? record.Count() : 1;
        return copies;
    }

    // The rows of the bag carry the item's id itself, unlike those of the shop's list, which lead
    // to a record. Empty cells have to be ruled out before the id is read. A bag that is not
    // visible gives false.
    static bool BagShows(ItemTypeId item)
    {
        const auto* bag = dynamic_cast<const FrListBox*>(GetUIManager()->FindVisibleControl("ITEMSHOP.right_item"));
        return bag && bag->FindIf([item](const FrListItem& row) {
            return !row.data.IsEmpty() && row.data.AsUint() == item;
        }) != nullptr;
    }

    /// A caddie of the chooser above the list, whose own record and costumes the list then shows.
    void ChooseCaddie(ItemTypeId caddie)
    {
        player.ClickRow("CADDIESHOP.mycaddie", [caddie](const FrListItem& row) {
            const ItemBaseData* record = RecordOf(&row);
            return record && record->id == caddie;
        });
    }

    // The caddies are keyed by serial, so this searches by caddie id and returns the first match,
    // or null when there is none. The pointer leads into the client's inventory; look it up again
    // after a purchase instead of keeping it.
    const OwnedCaddieRecord* OwnedCaddie(ItemTypeId caddie)
    {
        for (const auto& [serial, record] : player.Game().inventory.caddies)
            if (record.caddieId == caddie)
                return &record;
        return nullptr;
    }

    // Tells only whether there is a record of the item, whatever its count.
    static bool Holds(const OwnedItemList& list, ItemTypeId item)
    {
        return std::ranges::find(list, item, &OwnedItemRecord::itemId) != list.end();
    }

    const User& UserNamed(std::string_view loginName)
    {
        const World& world = game.Server().GetWorld();
        const auto user = std::ranges::find_if(
            world.users, [&](const User& entry) { return entry.info.loginName.View() == loginName; });
        if (user == world.users.end())
            throw std::runtime_error("no such user on the stand-in");
        return *user;
    }

    // player refers into game and walk is built on player, so this order must stay.
    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
};

TEST_F(ShopPaths, ACookieItemGivenToRobinThroughTheFriendPickerWaitsInRobinsGiftList)
{
    EnterTheShop();
    const UserNumber robin = UserNamed("robin").Number();
    const uint32_t cookies = player.Game().user.stats.cookies;

    ClickIcon(ShopPageName::kItems, kStillFeather, Walk::ShopIcon::Gift);
    player.Click("send_gift.friend");
    player.ClickRow("friend_list_form.friend_listbox",
                    [robin](const FrListItem& row) { return row.data.AsUint() == robin; });
    player.Click("friend_list_form.ok");
    // The message field has to be clicked before typing, so that the text goes there.
    player.Click("send_gift.message");
    player.Type("For the windy ninth");
    Photograph("gift");
    player.Click("send_gift.checkout");
    player.Click("notify_okcancel.ok");
    // A gift is paid in its own dialog and not through CheckOut(), so the wait is written out
    // here, for the exact price of two cookies.
    player.WaitUntil("the cookies paid", [this, cookies] { return player.Game().user.stats.cookies == cookies - 2; });

    // The gifts are kept by the receiver's number. The two assertions guard the uses below: the
    // first the iterator, the second the element at index 0.
    const auto gifts = game.Server().GetWorld().gifts.find(robin);
    ASSERT_NE(gifts, game.Server().GetWorld().gifts.end());
    ASSERT_EQ(gifts->second.size(), 1u);
    EXPECT_EQ(gifts->second[0].itemId, kStillFeather);
    EXPECT_EQ(gifts->second[0].sender.View(), "Alex"); // by nickname
    EXPECT_EQ(gifts->second[0].message.View(), "For the windy ninth");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, TrousersForACharacterThatDaisyLacksAreRefusedByTheServer)
{
    EnterTheShop();
    ToPage("character_shop", ShopPageName::kCharacters);
    // The trousers' cell must be in the list before ClickIcon() can find it, so their category is
    // chosen first.
    ChooseCategory(ShopPageName::kCharacters, "Bottoms");
    // Daisy plays Mia only; the trousers are Finn's.
    const UserNumber daisy = UserNamed("daisy").Number();
    const uint32_t cookies = player.Game().user.stats.cookies;

    ClickIcon(ShopPageName::kCharacters, kLinenTrousers, Walk::ShopIcon::Gift);
    player.Click("send_gift.friend");
    player.ClickRow("friend_list_form.friend_listbox",
                    [daisy](const FrListItem& row) { return row.data.AsUint() == daisy; });
    player.Click("friend_list_form.ok");
    player.Click("send_gift.checkout");
    player.Click("notify_okcancel.ok");
    ExpectNotice("상대방에게 해당 캐릭터가 없습니다"_ko, "gift_refused_no_character");
    EXPECT_EQ(player.Game().user.stats.cookies, cookies);
    EXPECT_FALSE(game.Server().GetWorld().gifts.contains(daisy));
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

// Each case but the last clears up after itself, cancelling the check-out where one was opened and
// resetting what is tried on. A leftover in the cart could bring the next case a different refusal
// from the one it expects.
TEST_F(ShopPaths, EachRefusalOfTheCheckOutAndTheGiftShowsItsText)
{
    EnterTheShop();
    // Ninety-nine weather vanes cost more Zel than Alex has.
    ClickIcon(ShopPageName::kItems, kWeatherVane, Walk::ShopIcon::Buy);
    player.Click("checkout.num");
    // The backspace takes away the digit already in the field, so that 99 stands alone. At 400 Zel
    // each that makes 39,600 Zel.
    player.Tap(Key::kBackspace);
    player.Type("99");
    player.Click("checkout.checkout");
    ExpectNotice("젤이 모자랍니다.\n게임에 참여해서 젤을 모으세요."_ko, "refusal_short_zel");
    player.Click("checkout.cancel");

    // Finn, whom Alex has already.
    ToPage("character_shop", ShopPageName::kCharacters);
    ChooseCategory(ShopPageName::kCharacters, "Golfers");
    ClickIcon(ShopPageName::kCharacters, CharacterId(0), Walk::ShopIcon::Buy);
    player.Click("checkout.checkout");
    ExpectNotice("이미 가지고 있는 물건을 구입할 수 없습니다"_ko);
    player.Click("checkout.cancel");
    player.Click("CHARSHOP.reset");

    // Boots for level 19; Alex is at 12.
    ChooseCategory(ShopPageName::kCharacters, "Shoes");
    ClickIcon(ShopPageName::kCharacters, kSpikedBoots, Walk::ShopIcon::Buy);
    player.Click("checkout.checkout");
    ExpectNotice("현재 레벨로는 구입할 수 없습니다"_ko);
    player.Click("checkout.cancel");
    player.Click("CHARSHOP.reset");

    // A hat that is only given, tried on, cannot be bought with the rest.
    ChooseCategory(ShopPageName::kCharacters, "Accessories");
    player.ClickRow("CHARSHOP.left_item", [](const FrListItem& row) {
        const ItemBaseData* record = RecordOf(&row);
        return record && record->id == kPompomHat;
    });
    // The hat cannot be bought by itself, so the purchase goes through the page's own button for
    // all that is tried on. The refusal comes there, with no check-out to cancel afterwards.
    player.Click("CHARSHOP.buy");
    ExpectNotice("구매할 수 없는 상품이 포함되어 있습니다."_ko);
    player.Click("CHARSHOP.reset");

    // Glasses that are only sold, tried on, cannot go with a gift.
    player.ClickRow("CHARSHOP.left_item", [](const FrListItem& row) {
        const ItemBaseData* record = RecordOf(&row);
        return record && record->id == kSunglasses;
    });
    // The glasses are in slot 6 and the hat in slot 5, so the glasses stay on while the hat is
    // given, and they are what the notice is about.
    ClickIcon(ShopPageName::kCharacters, kPompomHat, Walk::ShopIcon::Gift);
    ExpectNotice("선물할 수 없는 상품이 포함되어 있습니다."_ko, "refusal_buy_only");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

// Every way in is followed by a way out, which shows that the shop remembers where it was entered:
// the top page three times, then the room list after the chat command.
TEST_F(ShopPaths, TheTopPageTheNewsTheChannelsPostersAndGoEachLeadToTheirPage)
{
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    player.WaitForPage(Page::kTop);
    walk.ReadTheGuildsNews();

    player.Click("shop");
    ExpectItemPageOn("Bag items");
    LeaveTheShopFor(Page::kTop);

    // The poster's icon stands for a pack of balls.
    player.Click("notice");
    ClickPosterShopIcon("notice_popup");
    ExpectItemPageOn("Ball");
    LeaveTheShopFor(Page::kTop);

    player.Click("gameplay");
    // The same poster is shown in the channel dialog, so the same helper serves with another
    // dialog's name.
    ClickPosterShopIcon("channel");
    ExpectItemPageOn("Ball");
    LeaveTheShopFor(Page::kTop);

    walk.EnterChannel();
    // The chat line needs the click before the command is typed, and Enter sends it.
    player.Click("chatinput");
    player.Type("/go charshop");
    player.Tap(Key::kEnter);
    walk.WaitForShopPage(ShopPageName::kCharacters);
    Photograph("entered_by_go");
    LeaveTheShopFor(Page::kRoomList);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, OnTheCharacterPageATopTriedOverACoatTakesItsPlaceAndGivesTheTrousersBack)
{
    // The coat's id names only slot 2, yet wearing it also empties slot 3; that is what the test
    // is about.
    constexpr ItemTypeId kDuffleCoat = PartId(0, 2, 3); // the shirt's slot and the trousers'
    // The indices into the outfit's parts are the same numbers as the second argument of PartId:
    // the shirt is PartId(0, 2, 2) and is found in parts[2].
    constexpr size_t kShirtSlot = 2, kTrousersSlot = 3;
    EnterTheShop();
    ToPage("character_shop", ShopPageName::kCharacters);
    ChooseCategory(ShopPageName::kCharacters, "Tops");
    const CharacterEquip& outfit = player.Game().GetCurrentEquip();
    // Copied before anything is tried on, because outfit follows the game and its trousers will be
    // gone once the coat is on.
    const ItemTypeId ownTrousers = outfit.parts[kTrousersSlot];

    ClickCell(ShopPageName::kCharacters, kDuffleCoat);
    player.WaitUntil("the coat on", [&] { return outfit.parts[kShirtSlot] == kDuffleCoat; });
    // An id of 0 stands for an empty slot.
    EXPECT_EQ(outfit.parts[kTrousersSlot], 0u);
    Photograph("coat_tried_on");

    ClickCell(ShopPageName::kCharacters, kRegattaShirt);
    player.WaitUntil("the shirt on", [&] { return outfit.parts[kShirtSlot] == kRegattaShirt; });
    // The coat has to leave the cart as well as the body, or it would be bought along with the
    // shirt. The last check in this group shows that the trousers come back as they were, not
    // merely that the slot is filled.
    EXPECT_EQ(CartIds(), std::vector{kRegattaShirt});
    EXPECT_FALSE(IsSelected(ShopPageName::kCharacters, kDuffleCoat));
    EXPECT_EQ(outfit.parts[kTrousersSlot], ownTrousers);
    Photograph("top_over_coat");

    player.Click("CHARSHOP.reset");
    player.WaitUntil("nothing tried on", [] { return CartIds().empty(); });
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, OnTheCharacterPageResetTakesOffWhatIsTriedOnAndTwoPartsAreBought)
{
    EnterTheShop();
    ToPage("character_shop", ShopPageName::kCharacters);
    ChooseCategory(ShopPageName::kCharacters, "All");

    // Tried on, then taken off again by the reset.
    ClickCell(ShopPageName::kCharacters, kRegattaShirt);
    ClickCell(ShopPageName::kCharacters, kLinenTrousers);
    // The cart keeps the order in which things were tried on, so this compares the sequence and
    // not just the contents.
    EXPECT_EQ(CartIds(), (std::vector{kRegattaShirt, kLinenTrousers}));
    Photograph("tried_on");
    player.Click("CHARSHOP.reset");
    player.WaitUntil("nothing tried on", [] { return CartIds().empty(); });
    EXPECT_FALSE(IsSelected(ShopPageName::kCharacters, kRegattaShirt));

    // The same two parts again, which also shows that a reset leaves them free to be chosen once
    // more.
    ClickCell(ShopPageName::kCharacters, kRegattaShirt);
    ClickCell(ShopPageName::kCharacters, kLinenTrousers);
    player.Click("CHARSHOP.buy");
    CheckOut();
    // CheckOut() returns when the balance changes, so the arrival of the parts in the inventory is
    // waited for separately.
    player.WaitUntil("both parts", [&] {
        const Inventory& inventory = player.Game().inventory;
        return Holds(inventory.parts, kRegattaShirt) && Holds(inventory.parts, kLinenTrousers);
    });
    player.Click("notify.ok"); // where to put them on

    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, AHairDyeColoursTheCharacterShownAndNoOtherCopy)
{
    EnterTheShop();
    ToPage("character_shop", ShopPageName::kCharacters);
    ChooseCategory(ShopPageName::kCharacters, "Hair dyes");
    CGameInfo& client = player.Game();
    // Several copies share one character id, so the serial is what tells the copy on show from the
    // others.
    const uint32_t serial = client.user.selection.characterSerial;
    // A copy by value: it has to keep the old hair colour for the comparisons after the client's
    // record has changed.
    const EquipmentRecord shown = client.inventory.characters.at(serial);
    // Alex has copies of the character in other colours; one of the dyes for it is of a colour that the copy shown
    // does not have, and that is bought.
    const CGameDataTables& tables = GetGameDataTables();
    const HairStyleData* dye = nullptr;
    // The loop does not stop at the first match, so the last fitting dye in the table is the one
    // bought.
    for (const HairStyleData& hair : tables.Table<HairStyleData>())
        if (CharacterId(hair.characterSerial) == shown.characterId && hair.hairColour != shown.HairColour())
            dye = &hair;
    ASSERT_NE(dye, nullptr);
    const auto copies = [&](uint8_t colour) {
        return std::ranges::count_if(client.inventory.characters, [&](const auto& entry) {
            return entry.second.characterId == shown.characterId && entry.second.HairColour() == colour;
        });
    };
    // At least one other copy must have the new colour already, as the comment above says of
    // Alex's copies. With one such copy the count has to go from 1 to 2 after the purchase; a dye
    // that coloured further copies too would give more.
    ASSERT_GT(copies(dye->hairColour), 0);
    const auto others = copies(dye->hairColour);

    ClickIcon(ShopPageName::kCharacters, dye->id, Walk::ShopIcon::Buy);
    CheckOut();
    ExpectNotice("염색이 예쁘게 잘 되었습니다"_ko, "hair_dyed");
    EXPECT_EQ(client.inventory.characters.at(serial).HairColour(), dye->hairColour);
    EXPECT_EQ(client.GetCurrentEquip().hairColour, dye->hairColour);
    EXPECT_EQ(copies(dye->hairColour), others + 1);
    const User& alex = UserNamed("alex");
    const auto onServer = std::ranges::find(alex.characters, serial, &EquipmentRecord::serial);
    ASSERT_NE(onServer, alex.characters.end());
    EXPECT_EQ(onServer->HairColour(), dye->hairColour);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, OnTheSkinPageABackdropAFrameAndAStickerAreTriedOnAndOneIsBought)
{
    EnterTheShop();
    ToPage("skin_shop", ShopPageName::kSkins);
    // One skin from each of the slots 0, 1 and 2, so that none takes another's place and all three
    // stay in the cart in this order.
    const std::vector kTried = {SkinId(0, 1), SkinId(1, 1), SkinId(2, 1)};
    for (ItemTypeId skin : kTried)
        ClickCell(ShopPageName::kSkins, skin);
    EXPECT_EQ(CartIds(), kTried);
    // The frame is drawn at its own size from the picture's corner, so it is as large as the picture.
    const VDib* frame = GetUIManager()->GetImage("SKINS", "skin_gold");
    ASSERT_NE(frame, nullptr);
    const Rect picture = player.WaitFor("SKINSHOP.pet").GetScreenRect();
    EXPECT_EQ(frame->Width(), picture.width);
    EXPECT_EQ(frame->Height(), picture.height);
    // The skins owned, four to a row beside their scroll bar.
    EXPECT_EQ(dynamic_cast<const FrListBox&>(player.WaitFor("SKINSHOP.right_item")).GetColumns(), 4);
    Photograph("skins_tried_on");

    const uint32_t cookies = player.Game().user.stats.cookies;
    // The icon is clicked with all three still tried on, and the sticker is the one that is waited
    // for in the inventory.
    ClickIcon(ShopPageName::kSkins, SkinId(2, 1), Walk::ShopIcon::Buy);
    CheckOut();
    EXPECT_LT(player.Game().user.stats.cookies, cookies);
    player.WaitUntil("the sticker", [&] { return Holds(player.Game().inventory.skins, SkinId(2, 1)); });
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

constexpr ItemTypeId kBramble = MakeItemId(ItemType::Caddie, 2); // 9,000 Zel and a fee of 800 a month

TEST_F(ShopPaths, OnTheCaddiePageRobinHiresBrambleForAMonth)
{
    // The second account is used because its player must not have the caddie yet; Alex's record of
    // the same caddie is the subject of the next test.
    walk.LogIn(StandInServer::Accounts()[1]);
    walk.ChooseServer();
    walk.EnterChannel();
    walk.EnterTheShop();
    ToPage("caddie_shop", ShopPageName::kCaddies);
    ChooseCaddie(kBramble);
    const uint32_t zel = player.Game().user.stats.zel;
    ClickIcon(ShopPageName::kCaddies, kBramble, Walk::ShopIcon::Buy);
    CheckOut();
    // Only the price of 9,000 is taken. The monthly fee of 800 does not come on top for the first
    // month.
    EXPECT_EQ(player.Game().user.stats.zel, zel - 9000);
    const OwnedCaddieRecord* hired = OwnedCaddie(kBramble);
    ASSERT_NE(hired, nullptr);
    // The contract field is a set of bits, so the flag is masked out and the field is not compared
    // as a whole.
    EXPECT_TRUE(hired->contract & OwnedCaddieRecord::kUnderContract);
    EXPECT_EQ(hired->ContractDaysLeft(), 30);
    Photograph("caddie_hired");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, AlexHiresBrambleAgainFromHisVacationForTheFee)
{
    EnterTheShop();
    ToPage("caddie_shop", ShopPageName::kCaddies);
    ChooseCaddie(kBramble);
    // These two set the stage: Alex must have the caddie, with no days left. The first also guards
    // the pointer used by the second.
    ASSERT_NE(OwnedCaddie(kBramble), nullptr);
    ASSERT_EQ(OwnedCaddie(kBramble)->ContractDaysLeft(), 0);
    const uint32_t zel = player.Game().user.stats.zel;
    ClickIcon(ShopPageName::kCaddies, kBramble, Walk::ShopIcon::Buy); // the icon to hire again
    // The same icon that opens the check-out for a new caddie opens his information here, so
    // CheckOut() does not fit and the steps are clicked one by one.
    player.WaitFor("caddie_info.signup");
    Photograph("caddie_on_vacation");
    player.Click("caddie_info.signup");
    player.Click("cad_contract.ok");
    // Waiting for the exact sum shows that the fee of 800 is asked and not the full 9,000 again.
    player.WaitUntil("the fee paid", [this, zel] { return player.Game().user.stats.zel == zel - 800; });
    player.Click("notify.ok");
    EXPECT_EQ(OwnedCaddie(kBramble)->ContractDaysLeft(), 30);
    const User& alex = UserNamed("alex");
    const auto onServer = std::ranges::find(alex.caddies, kBramble, &OwnedCaddieRecord::caddieId);
    ASSERT_NE(onServer, alex.caddies.end());
    EXPECT_EQ(onServer->ContractDaysLeft(), 30);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, OnTheCaddiePageADecorationIsBoughtForTheRentalPeriodChosen)
{
    // The caddie's number sits from bit 21 upwards and the decoration's own number below it. Here
    // they are 0 and 2, and CaddieOfItem() gets the caddie back from the id further down.
    constexpr ItemTypeId kRainCoat = MakeItemId(ItemType::CaddieItem, 0 << 21 | 2); // Pip's, for cookies
    EnterTheShop();
    ToPage("caddie_shop", ShopPageName::kCaddies);
    const uint32_t cookies = player.Game().user.stats.cookies;
    ClickIcon(ShopPageName::kCaddies, kRainCoat, Walk::ShopIcon::Buy);
    // It starts at 15 days; a month is chosen instead.
    const auto& period = dynamic_cast<const FrComboBox&>(player.WaitFor("checkout.days"));
    EXPECT_EQ(period.GetLineText(1), GetLocalText("15일"_ko));
    EXPECT_EQ(GetShownText(&player.WaitFor("checkout.price_cookie")), CookieText(StandInPrice(kRainCoat, 15).cookies));
    // The list of periods is opened by the box's own button, and its rows can be clicked only once
    // it is visible.
    player.ClickAt(period.GetButton().GetScreenRect().Centre());
    player.WaitUntil("the periods", [&] { return period.GetList().IsVisible(); });
    const std::string_view month = GetLocalText("30일"_ko);
    // The row is found by its text, so the test does not depend on where the month stands among
    // the periods.
    const FrListItem* row =
        period.GetList().FindIf([&](const FrListItem& entry) { return entry.data.AsText() == month; });
    ASSERT_NE(row, nullptr);
    player.ClickAt(period.GetList().GetItemRect(*row).Centre());
    player.WaitUntil("a month chosen", [&] { return period.GetLineText(1) == month; });
    EXPECT_EQ(GetShownText(&player.WaitFor("checkout.price_cookie")), CookieText(StandInPrice(kRainCoat, 30).cookies));
    Photograph("decoration_checkout");
    CheckOut();
    EXPECT_EQ(player.Game().user.stats.cookies, cookies - StandInPrice(kRainCoat, 30).cookies);
    const User& alex = UserNamed("alex");
    const auto pip = std::ranges::find(alex.caddies, CaddieOfItem(kRainCoat), &OwnedCaddieRecord::caddieId);
    ASSERT_NE(pip, alex.caddies.end());
    EXPECT_EQ(pip->costumeId, kRainCoat);
    // The server keeps the rental time in hours where the check-out offers days: 30 days are 720
    // hours.
    EXPECT_EQ(pip->costumeHours, 30 * 24);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, OnTheCharacterPageCaseyChoosesAGolferSheLacksIntoTheCartAndHerOwnBack)
{
    walk.LogIn(StandInServer::Accounts().back());
    // This account has no character yet, so one is created before a server can be chosen. That
    // leaves exactly one in the inventory, which the test relies on below.
    walk.CreateCharacter();
    walk.ChooseServer();
    walk.LeaveTheFirstLesson();
    player.WaitForPage(Page::kTop);
    player.Click("shop");
    walk.WaitForShopPage(ShopPageName::kItems);
    ToPage("character_shop", ShopPageName::kCharacters);
    CGameInfo& client = player.Game();
    ASSERT_EQ(client.inventory.characters.size(), 1u);
    const EquipmentRecord own = client.inventory.characters.begin()->second;
    // Picks a golfer that differs from her own: 1 when she has 0, and 0 in every other case. As
    // she has only one character, the other is sure not to be hers.
    const ItemTypeId other = CharacterId(own.characterId == CharacterId(0) ? 1 : 0);
    player.WaitUntil("her own on show", [&] { return client.GetCurrentEquip().characterId == own.characterId; });

    // Not hers: shown and put in the cart on its own, with the chooser on the golfers themselves.
    ChooseCharacter(other);
    player.WaitUntil("the other on show", [&] { return client.GetCurrentEquip().characterId == other; });
    EXPECT_EQ(CartIds(), std::vector{other});
    EXPECT_EQ(SelectedCategory(ShopPageName::kCharacters), 0);
    // Looking at another golfer must not change which of her own is selected. The cart and the
    // outfit on show change; the selection stays.
    EXPECT_EQ(client.user.selection.characterSerial, own.serial);
    EXPECT_TRUE(IsSelected(ShopPageName::kCharacters, other));
    Photograph("character_not_owned");

    // Hers: shown again as she owns it, with the chooser on all her clothes.
    ChooseCharacter(own.characterId);
    player.WaitUntil("her own on show again", [&] { return client.GetCurrentEquip().characterId == own.characterId; });
    // The strip moves by itself with the chooser, to index 0 for a golfer she lacks and to index 1
    // for her own.
    EXPECT_EQ(SelectedCategory(ShopPageName::kCharacters), 1);
    EXPECT_EQ(client.user.selection.characterSerial, own.serial);
    EXPECT_EQ(client.GetCurrentEquip().hairColour, own.HairColour());
    // Her own golfer must not be put in the cart when shown, since a character already owned
    // cannot be bought.
    EXPECT_EQ(std::ranges::count(CartIds(), own.characterId), 0);
    Photograph("character_owned");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

TEST_F(ShopPaths, OnTheItemPageAClubSetABallPackATypedNumberOfVanesAndTeesAreBoughtAndTheBagShowsThem)
{
    constexpr ItemTypeId kMeadowSet = MakeItemId(ItemType::ClubSet, 3); // Zel
    constexpr ItemTypeId kBerryBall = MakeItemId(ItemType::Ball, 2);    // cookies, a pack of twenty
    constexpr int kVanes = 3;
    EnterTheShop();
    const CGameInfo& client = player.Game();
    // Both client and alex are references to live data, so the same names serve before and after
    // each purchase.
    const User& alex = UserNamed("alex");

    ChooseCategory(ShopPageName::kItems, "Club sets");
    ClickCell(ShopPageName::kItems, kMeadowSet);
    // The description has to have at least one line, as the control can be visible while still
    // empty.
    player.WaitUntil("the set's description", [] {
        const auto* text = dynamic_cast<const FrEdit*>(GetUIManager()->FindVisibleControl("ITEMSHOP.desc"));
        return text && text->GetLineCount() > 0;
    });
    Photograph("club_set_chosen");
    uint32_t zel = client.user.stats.zel;
    ClickIcon(ShopPageName::kItems, kMeadowSet, Walk::ShopIcon::Buy);
    CheckOut();
    EXPECT_EQ(client.user.stats.zel, zel - StandInPrice(kMeadowSet).zel);
    // The client's balance and the server's must agree, as the client could otherwise show a sum
    // of its own reckoning.
    EXPECT_EQ(alex.stats.zel, client.user.stats.zel);
    EXPECT_TRUE(Holds(client.inventory.clubSets, kMeadowSet));
    EXPECT_EQ(CopiesIn(alex.items, kMeadowSet, false), 1);
    // Now his, it is not sold to him again.
    ClickIcon(ShopPageName::kItems, kMeadowSet, Walk::ShopIcon::Buy);
    player.Click("checkout.checkout");
    ExpectNotice("이미 가지고 있는 물건을 구입할 수 없습니다"_ko);
    player.Click("checkout.cancel");

    ChooseCategory(ShopPageName::kItems, "Ball");
    const uint32_t cookies = client.user.stats.cookies;
    // Alex may have such balls already, so both sides are compared with their own count from
    // before the purchase.
    const int balls = CopiesIn(client.inventory.balls, kBerryBall, true);
    const int ballsOnServer = CopiesIn(alex.items, kBerryBall, true);
    const int pack = stand_in::ShopTables().FindBall(kBerryBall)->packSize;
    ClickIcon(ShopPageName::kItems, kBerryBall, Walk::ShopIcon::Buy);
    player.WaitFor("checkout.checkout");
    EXPECT_EQ(GetUIManager()->FindVisibleControl("checkout.num"), nullptr) << "a pack is bought whole";
    CheckOut();
    EXPECT_EQ(client.user.stats.cookies, cookies - StandInPrice(kBerryBall).cookies);
    EXPECT_EQ(CopiesIn(client.inventory.balls, kBerryBall, true), balls + pack);
    // The pack must be added to the existing record; a second record beside it would give the
    // right sum above but fail here.
    EXPECT_EQ(std::ranges::count(client.inventory.balls, kBerryBall, &OwnedItemRecord::itemId), 1) << "one stack";
    EXPECT_EQ(CopiesIn(alex.items, kBerryBall, true), ballsOnServer + pack);

    // Vanes, which Alex has none of, by the number typed into the check-out.
    ChooseCategory(ShopPageName::kItems, "Bag items");
    // The vanes must be absent beforehand, or their appearance in the bag at the end would prove
    // nothing.
    ASSERT_FALSE(BagShows(kWeatherVane));
    ClickIcon(ShopPageName::kItems, kWeatherVane, Walk::ShopIcon::Buy);
    player.Click("checkout.num");
    player.Tap(Key::kBackspace);
    player.Type(FormatText("%d", kVanes));
    EXPECT_EQ(GetShownText(&player.WaitFor("checkout.num")), FormatText("%d", kVanes));
    // Three vanes at 400 Zel make 1,200, which the check-out has to show as the total before
    // anything is paid.
    const uint64_t vanesCost = kVanes * StandInPrice(kWeatherVane).zel;
    EXPECT_EQ(GetShownText(&player.WaitFor("checkout.price")), ZelText(static_cast<int64_t>(vanesCost)));
    Photograph("vanes_checkout");
    // Taken again, because the club set bought earlier has already changed the balance.
    zel = client.user.stats.zel;
    CheckOut();
    EXPECT_EQ(client.user.stats.zel, zel - vanesCost);
    // Vanes do not stack: three of them are three records, so records are counted here and not the
    // counts inside them.
    EXPECT_EQ(CopiesIn(alex.items, kWeatherVane, false), kVanes);
    EXPECT_EQ(CopiesIn(client.inventory.items, kWeatherVane, false), kVanes);
    player.WaitUntil("the vanes in the bag", [] { return BagShows(kWeatherVane); });
    Photograph("vanes_in_bag");

    // Tees come ten to a bag, which is bought whole, and a second bag adds to the first.
    constexpr ItemTypeId kTeeBag = MakeItemId(ItemType::Item, 0x2000012);
    const int tees = stand_in::ShopTables().FindItem(kTeeBag)->packSize;
    ChooseCategory(ShopPageName::kItems, "Held items");
    // With ten tees to a bag, both sides must stand at 10 after the first round and at 20 after
    // the second. The wait for the bag has meaning in the first round only, as the tees are
    // already shown in the second.
    for (int bags = 1; bags <= 2; ++bags) {
        ClickIcon(ShopPageName::kItems, kTeeBag, Walk::ShopIcon::Buy);
        player.WaitFor("checkout.checkout");
        EXPECT_EQ(GetUIManager()->FindVisibleControl("checkout.num"), nullptr);
        CheckOut();
        player.WaitUntil("the tees in the bag", [] { return BagShows(kTeeBag); });
        EXPECT_EQ(CopiesIn(client.inventory.items, kTeeBag, true), bags * tees);
        EXPECT_EQ(CopiesIn(alex.items, kTeeBag, true), bags * tees);
    }
    // Both bags have to end up in a single record, as with the balls and unlike the vanes.
    EXPECT_EQ(std::ranges::count(client.inventory.items, kTeeBag, &OwnedItemRecord::itemId), 1);
    // Eight cells, two rows of four, beside the bag's scroll bar.
    const auto& bag = dynamic_cast<const FrListBox&>(player.WaitFor("ITEMSHOP.right_item"));
    // The number of cells does not follow the number of things owned, so empty cells count as
    // well.
    EXPECT_EQ(bag.GetItemCount(), 8);
    EXPECT_EQ(bag.GetColumns(), 4);
    Photograph("tees_in_bag");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
