// The shop's pages on the sample content: what each lists and shows, how a page is chosen, and what the server's
// answers change, also when they are cut short or wild.
#include "base/encoding.h"
#include "dialogs/fortune_dialogs.h"
#include "engine/core/text/local_text.h"
#include "gamedata/lobby/lobby_state.h"
#include "screens/preview_stage.h"
#include "shop/pages/item_list.h"
#include "shop/shop_cart.h"
#include "support/shop_pages/shop_rig.h"
#include "support/ui/screen_reading.h"
#include "task/messages/shop_messages.h"
#include "ui/controls/area.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_button.h"

#include <gtest/gtest.h>

namespace {

int FilledRows(ShopRig& rig, std::string_view list)
{
    return rig.Find<FrListBox>(list).GetItemCount(false);
}

TEST(ShopPages, EachPageListsWhatItSells)
{
    ShopRig rig;
    const struct {
        std::string_view request, page, picture;
        int rows;
    } cases[] = {
        // Finn, whom Alex owns, opens on all his clothes: eight for sale now, the one not for sale left out.
        {"CHARSHOP", "CHARSHOP", "character_shop", 8},
        // Pip is not for sale himself: his two costumes.
        {"CADDIESHOP", "CADDIESHOP", "caddie_shop", 2},
        // The lobby leaves the tab in the requested page: the four balls for sale.
        {"ITEMSHOP_BALL", "ITEMSHOP", "item_shop", 4},
        {"SKINSHOP_ANYTHING", "SKINSHOP", "skin_shop", 6},
    };
    for (const auto& c : cases) {
        rig.Game().lobby.shopStartPage = c.request;
        rig.ShowPage(c.request);
        EXPECT_EQ(rig.Shop().Page(), c.page);
        EXPECT_EQ(FilledRows(rig, std::string(c.page) + ".left_item"), c.rows) << c.page;
        EXPECT_EQ(rig.Find<FrListBox>(std::string(c.page) + ".left_item").GetItemCount(), 8) << c.page;
        // The option button and the preview report a resting pointer at once.
        for (const std::string_view control : {".option", ".pet"})
            EXPECT_TRUE(rig.Find<FrWnd>(std::string(c.page) + std::string(control)).HasStyle(FrStyle::kHoverEvents))
                << c.page << control;
        rig.KeepPicture(c.picture);
    }
    // The item page took the requested tab, once.
    EXPECT_TRUE(rig.Game().lobby.shopStartPage.empty() || rig.Game().lobby.shopStartPage == "SKINSHOP_ANYTHING");
    // Each page switch tells the server, and only that.
    EXPECT_EQ(rig.TakeSent().size(), std::size(cases));
}

TEST(ShopItemPage, TheLabelOfTheClubSetAndBallTabsEndsAtTheRightEdge)
{
    ShopRig rig;
    // Another page between the two, so that the item page opens anew on the tab asked for.
    for (const char* request : {"ITEMSHOP_CLUBSET", "CHARSHOP", "ITEMSHOP_BALL"}) {
        rig.Game().lobby.shopStartPage = request;
        rig.ShowPage(request);
        if (rig.Shop().Page() != "ITEMSHOP")
            continue;
        const auto& label = rig.Find<FrArea>("ITEMSHOP.type");
        ASSERT_NE(label.GetImage(), nullptr) << request;
        const Rect place = label.GetScreenRect();
        EXPECT_TRUE(label.IsVisible()) << request;
        EXPECT_EQ(place.width, label.GetImage()->Width()) << request;
        EXPECT_EQ(place.x + place.width, 785) << request;
        EXPECT_EQ(place.y, 67) << request;
    }
}

constexpr ItemTypeId kShirt = PartId(0, 2, 2); // Finn's regatta shirt
constexpr ItemTypeId kChestnutDye = MakeItemId(ItemType::HairStyle, 1);

/// One well-formed packet of each id that the shop handles.
std::vector<CPacketWriter> ShopPackets()
{
    std::vector<CPacketWriter> packets;
    auto& chat = packets.emplace_back(FromGame::Chat);
    chat.WriteU8(0);
    chat.WriteString("Robin");
    chat.WriteString("hello");
    auto& bought = packets.emplace_back(FromGame::PurchaseResult);
    bought.WriteU32(0);
    bought.WriteU16(2);
    for (const auto& [id, serial] : {std::pair{kShirt, 900u}, std::pair{kChestnutDye, 901u}}) {
        bought.WriteU32(id);
        bought.WriteU32(serial);
        bought.WriteU16(0);
        bought.WriteU8(0);
    }
    bought.WriteU32(16'500);
    bought.WriteU32(60);
    auto& given = packets.emplace_back(FromGame::GiftResult);
    given.WriteU32(0);
    given.WriteU32(17'000);
    given.WriteU32(50);
    auto& whisper = packets.emplace_back(FromGame::Whisper);
    whisper.WriteU8(1);
    whisper.WriteString("Robin");
    whisper.WriteString("see you on the green");
    auto& rehired = packets.emplace_back(FromGame::CaddieRehired);
    rehired.WriteU8(2);
    rehired.WriteU32(ShopRig::kRestingSerial);
    rehired.WriteU32(99'999); // more than Alex has: the balance never rises
    auto& friends = packets.emplace_back(FromGame::Friends);
    friends.WriteU16(3);
    friends.WriteU8(1);
    friends.WriteZeros(FriendRecord::kWireSize);
    auto& entry = packets.emplace_back(FromGame::ShopEntry);
    entry.WriteU32(75);
    entry.WriteZeros(SystemTime::kWireSize);
    auto& found = packets.emplace_back(FromGame::UserLookup);
    found.WriteU8(0);
    found.WriteU32(8);
    found.WriteZeros(UserInfoBlock::kWireSize);
    packets.emplace_back(FromGame::TeamChat);
    auto& value = packets.emplace_back(FromGame::ShopValue);
    value.WriteU32(3);
    // It claims 200 things and holds the 128 that a box gives at most; the rest would go unread.
    auto& fortune = packets.emplace_back(FromGame::FortuneResult);
    fortune.WriteU8(200);
    for (uint32_t i = 0; i < 128; ++i)
        fortune.WriteU32(MakeItemId(ItemType::Item, i % 5));
    return packets;
}

/// The packet cut after `size` bytes of its payload.
CPacketWriter Cut(const CPacketWriter& packet, size_t size)
{
    CPacketWriter cut(packet.Id(), Route::Game);
    cut.WriteBytes(ByteSpan(packet.Data()).first(size));
    return cut;
}

struct Holdings {
    uint32_t zel, cookies;
    size_t parts, characters;
    uint8_t hairColour;

    static Holdings Of(CGameInfo& game)
    {
        return {game.user.stats.zel, game.user.stats.cookies, game.inventory.parts.size(),
                game.inventory.characters.size(), game.inventory.characters.begin()->second.HairColour()};
    }
    bool operator==(const Holdings&) const = default;
};

TEST(ShopPackets, CutShortTheyChangeNothingOnAnyPageAndWithADialogOpen)
{
    ShopRig rig;
    const std::vector<CPacketWriter> packets = ShopPackets();
    for (const std::string_view page : {"CHARSHOP", "CADDIESHOP", "ITEMSHOP", "SKINSHOP"}) {
        rig.ShowPage(page);
        // A check-out of a ball stays open over the page.
        rig.Shop().Cart().PutAlone(*GetGameDataTables().FindAny(MakeItemId(ItemType::Ball, 1)));
        rig.Shop().OpenCheckout();
        rig.Settle();
        ASSERT_NE(rig.FindForm("checkout"), nullptr) << page;
        const Holdings before = Holdings::Of(rig.Game());
        for (const CPacketWriter& packet : packets) {
            // Every cut of the short ones; of a long one the first bytes and the last.
            const size_t whole = packet.Data().size();
            for (size_t size = 0; size < whole; size = size < 40 ? size + 1 : std::max(size + 1, whole - 1)) {
                EXPECT_TRUE(rig.Receive(Cut(packet, size)));
                ASSERT_EQ(Holdings::Of(rig.Game()), before) << int{packet.Id()} << " cut at " << size << " on " << page;
            }
        }
        rig.Settle();
        EXPECT_NE(rig.FindForm("checkout"), nullptr) << page;
        EXPECT_EQ(rig.FindForm("fortune_open"), nullptr) << page;
    }
}

TEST(ShopPackets, WholeTheyUpdateWhatThePlayerOwnsAndNeverRaiseZelForARehire)
{
    ShopRig rig;
    rig.ShowPage("CHARSHOP");
    for (const CPacketWriter& packet : ShopPackets())
        EXPECT_TRUE(rig.Receive(packet)) << int{packet.Id()};
    rig.Settle();
    CGameInfo& game = rig.Game();
    // The purchase set the balances and the gift's answer set them again; the re-hire's higher Zel was not taken,
    // and the shop entry's cookies came last.
    EXPECT_EQ(game.user.stats.zel, 17'000u);
    EXPECT_EQ(game.user.stats.cookies, 75u);
    EXPECT_EQ(game.inventory.parts.size(), 1u);
    EXPECT_EQ(game.inventory.characters.at(ShopRig::kFinnSerial).HairColour(), 1);
    EXPECT_EQ(game.inventory.FindCaddie(ShopRig::kRestingSerial)->ContractDaysLeft(), 30);
    // A box gives at most 128 things, whatever the packet claims.
    const auto* fortune = dynamic_cast<const FrFortuneOpenDlg*>(rig.FindForm("fortune_open"));
    ASSERT_NE(fortune, nullptr);
    int shown = 0;
    for (const FortuneEntry& entry : fortune->GetEntries())
        shown += entry.quantity;
    EXPECT_EQ(shown, 128);
}

TEST(ShopPackets, EachAnswerToAGiftShowsItsText)
{
    ShopRig rig;
    rig.ShowPage("ITEMSHOP");
    const std::pair<uint32_t, const char*> answers[] = {
        {1, "선물하기가 실패하였습니다"_ko},
        {2, "금액이 부족합니다"_ko},
        {3, "잘못된 상품 코드입니다"_ko},
        {4, "상대방이 이미 아이템을 가지고 있습니다"_ko},
        {7, "주민번호가 잘못 입력되었습니다"_ko},
        {8, "선물하기를 할 수 없는 계정입니다."_ko},
        {12, "상대방에게 해당 캐디가 없습니다"_ko},
        {14, "상대방에게 해당 캐릭터가 없습니다"_ko},
        {5, ""},
        {13, ""},
        {15, ""},
    };
    const uint32_t zel = rig.Game().user.stats.zel;
    for (const auto& [result, text] : answers) {
        CPacketWriter answer(FromGame::GiftResult);
        answer.WriteU32(result);
        EXPECT_TRUE(rig.Receive(answer));
        rig.Settle();
        EXPECT_EQ(TakeNotice(rig), std::string(GetLocalText(std::string_view(text)))) << result;
    }
    EXPECT_EQ(rig.Game().user.stats.zel, zel);
}

/// The cell of the record in the list, or throws.
Rect CellOf(ShopRig& rig, std::string_view list, ItemTypeId id)
{
    auto& box = rig.Find<FrListBox>(list);
    for (const FrListItem* row : box.GetItems())
        if (const ItemBaseData* record = RecordOf(row); record && record->id == id)
            return box.GetItemRect(*row);
    throw std::runtime_error("no such row");
}

TEST(ShopCharacterPage, OpensOnTheChosenCopyOfACharacterOwnedTwice)
{
    ShopRig rig;
    EquipmentRecord second = rig.Game().inventory.characters.at(ShopRig::kFinnSerial);
    second.serial = 50;
    second.SetColours(4, 0);
    rig.Game().AddOwnedCharacter(second);
    rig.Game().user.selection.characterSerial = second.serial;
    rig.ShowPage("CHARSHOP");
    rig.Wait(1);
    EXPECT_EQ(rig.Game().GetCurrentEquip().characterId, second.characterId);
    EXPECT_EQ(rig.Game().GetCurrentEquip().hairColour, 4);
}

TEST(ShopCharacterPage, ATriedTopIsWornUntilResetAndAnotherCharacterEmptiesTheCart)
{
    ShopRig rig;
    rig.ShowPage("CHARSHOP");
    CharacterEquip& equip = rig.Game().GetCurrentEquip();
    const PartList before = equip.parts;

    // Away from its icons, a click tries the shirt on.
    rig.ClickAt(CellOf(rig, "CHARSHOP.left_item", kShirt).Position() + Vec2{40, 20});
    rig.Wait(1);
    EXPECT_TRUE(rig.Shop().Cart().Contains(kShirt));
    EXPECT_TRUE(equip.FindPart(kShirt));
    rig.KeepPicture("character_shop_tried");

    // Finn is Alex's: the check-out opens for what the cart holds.
    rig.Click("CHARSHOP.buy");
    rig.Settle();
    FrForm* checkout = rig.FindForm("checkout");
    ASSERT_NE(checkout, nullptr);
    checkout->Close(FrResult::Cancel);
    rig.Settle();

    rig.Click("CHARSHOP.reset");
    rig.Wait(1);
    EXPECT_FALSE(rig.Shop().Cart().Contains(kShirt));
    EXPECT_EQ(equip.parts, before);

    // Mia is not Alex's: she goes into the cart alone, and the chooser of categories shows her own entry.
    rig.ClickAt(CellOf(rig, "CHARSHOP.left_item", kShirt).Position() + Vec2{40, 20});
    rig.Wait(1);
    rig.ClickAt(CellOf(rig, "CHARSHOP.char", CharacterId(1)).Centre());
    rig.Wait(1);
    ASSERT_EQ(rig.Shop().Cart().Entries().size(), 1u);
    EXPECT_EQ(rig.Shop().Cart().Entries().front()->id, CharacterId(1));
    EXPECT_EQ(rig.Find<FrTextButton>("CHARSHOP.category").GetSelectedIndex(), 0);
}

TEST(ShopSkinPage, OneSkinASlotIsTriedAndAnUnchosenOneGivesTheOwnBack)
{
    ShopRig rig;
    rig.ShowPage("SKINSHOP");
    constexpr ItemTypeId kClouds = MakeItemId(ItemType::Skin, 1);
    constexpr ItemTypeId kStars = MakeItemId(ItemType::Skin, 2);
    constexpr ItemTypeId kGoldFrame = MakeItemId(ItemType::Skin, 1 << 22 | 1);
    const auto away = [](Rect cell) { return cell.Position() + Vec2{40, 20}; };

    rig.ClickAt(away(CellOf(rig, "SKINSHOP.left_item", kClouds)));
    rig.Wait(0.6f);
    rig.ClickAt(away(CellOf(rig, "SKINSHOP.left_item", kStars)));
    rig.Wait(0.6f);
    rig.ClickAt(away(CellOf(rig, "SKINSHOP.left_item", kGoldFrame)));
    rig.Wait(1);
    rig.KeepPicture("skin_shop_tried");
    // The second background replaced the first, in the cart too.
    EXPECT_FALSE(rig.Shop().Cart().Contains(kClouds));
    EXPECT_TRUE(rig.Shop().Cart().Contains(kStars));
    EXPECT_TRUE(rig.Shop().Cart().Contains(kGoldFrame));

    // The frame unchosen: the cart lets it go.
    rig.ClickAt(away(CellOf(rig, "SKINSHOP.left_item", kGoldFrame)));
    rig.Wait(0.6f);
    EXPECT_FALSE(rig.Shop().Cart().Contains(kGoldFrame));
    rig.Click("SKINSHOP.reset");
    EXPECT_TRUE(rig.Shop().Cart().Empty());
}

TEST(ShopSkinPage, OwnedSkinsShowInTheOrderOwnedAndByIdOnceOneIsBought)
{
    ShopRig rig;
    constexpr ItemTypeId kClouds = MakeItemId(ItemType::Skin, 1);
    constexpr ItemTypeId kStars = MakeItemId(ItemType::Skin, 2);
    constexpr ItemTypeId kGoldFrame = MakeItemId(ItemType::Skin, 1 << 22 | 1);
    for (const ItemTypeId id : {kGoldFrame, kStars}) {
        OwnedItemRecord skin;
        skin.serial = 70 + static_cast<uint32_t>(rig.Game().inventory.skins.size());
        skin.itemId = id;
        rig.Game().inventory.skins.push_back(skin);
    }
    rig.ShowPage("SKINSHOP");
    const auto ownedIds = [&rig] {
        std::vector<ItemTypeId> ids;
        for (const FrListItem* row : rig.Find<FrListBox>("SKINSHOP.right_item").GetItems())
            if (row->data.Holds<const OwnedItemRecord>())
                ids.push_back(row->data.AsPointer<const OwnedItemRecord>()->itemId);
        return ids;
    };
    EXPECT_EQ(ownedIds(), (std::vector{kGoldFrame, kStars}));

    CPacketWriter bought(FromGame::PurchaseResult);
    bought.WriteU32(0);
    bought.WriteU16(1);
    bought.WriteU32(kClouds);
    bought.WriteU32(80);
    bought.WriteU16(7);
    bought.WriteU8(0);
    bought.WriteU32(rig.Game().user.stats.zel);
    bought.WriteU32(rig.Game().user.stats.cookies);
    EXPECT_TRUE(rig.Receive(bought));
    rig.Settle();
    EXPECT_EQ(ownedIds(), (std::vector{kClouds, kStars, kGoldFrame}));
    EXPECT_EQ(rig.Find<FrListBox>("SKINSHOP.right_item").GetItemCount(), 8);
}

TEST(ShopCaddiePage, AnOwnedCaddieWhoseContractRanOutIsHiredAgainFromItsIcon)
{
    ShopRig rig;
    rig.ShowPage("CADDIESHOP");
    constexpr ItemTypeId kBramble = MakeItemId(ItemType::Caddie, 2);
    rig.ClickAt(CellOf(rig, "CADDIESHOP.mycaddie", kBramble).Centre());
    rig.Wait(1);
    rig.KeepPicture("caddie_shop_resting");
    // Her own cell leads with her re-hire icon, at the buy icon's place.
    const Rect cell = CellOf(rig, "CADDIESHOP.left_item", kBramble);
    rig.ClickAt(cell.Position() + Vec2{150, 73});
    rig.Settle();
    EXPECT_NE(rig.FindForm("caddie_info"), nullptr);
    EXPECT_TRUE(rig.Shop().Cart().Empty()) << "a re-hire is not a purchase";
}

} // namespace
