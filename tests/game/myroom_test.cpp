// My room on the stand-in server: from the room list through every room and back, with nothing that needs saving; a
// visit that changes every part of the equipment and leaves for the shop, which the saves hold up until the server
// has taken each; and the sample's quests, skins and gifts turned into what Alex owns.
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/world/sample_my_room.h"
#include "devkit/server/world/world.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/records/social_records.h"
#include "lobby/core/shown_page.h"
#include "myroom/rooms/gift_rules.h"
#include "platform/keys.h"
#include "task/messages/myroom_entry.h"
#include "task/messages/shop_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_button.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// A visit of Alex's; the pictures go where SCENE_PICTURES says, for a person to look at.
class MyRoomWalk : public testing::Test {
protected:
    void TearDown() override
    {
        if (HasFailure())
            Keep(FormatText("stuck-%s", testing::UnitTest::GetInstance()->current_test_info()->name()));
    }

    void Keep(std::string_view name)
    {
        if (m_pictures)
            player.SavePng(FormatText("%s/%s.png", m_pictures, name));
    }

    const char* m_pictures = std::getenv("SCENE_PICTURES");
    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, m_pictures ? m_pictures : ""};
};

TEST_F(MyRoomWalk, EveryRoomAndBackToTheRoomList)
{
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    walk.EnterChannel();
    walk.VisitMyRoom();
    EXPECT_EQ(walk.LayoutFaultCount(), 0u)
        << "texts cut or drawn over each other, or buttons out of place, logged above";
    EXPECT_TRUE(IsCurrentTask(kLobbyTask));
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

void WaitForRoom(ScriptedPlayer& player, std::string_view room);

void Say(ScriptedPlayer& player, std::string_view line)
{
    player.Click("chatinput");
    player.Type(line);
    player.Tap(Key::kEnter);
}

TEST_F(MyRoomWalk, TheTopPageAndTheChatLeadInOnTheRoomNamed)
{
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    player.WaitForPage(Page::kTop);
    walk.ReadTheGuildsNews();
    player.Click("myroom");
    WaitForRoom(player, MyRoomName::kDress);
    player.Click("close");
    player.WaitForPage(Page::kTop); // outside a channel

    walk.EnterChannel();
    // The places that "/go" names are the translations of the room names.
    const struct {
        std::string_view place;
        std::string_view room;
    } kPlaces[] = {{"collection", MyRoomName::kCollection}, {"giftroom", MyRoomName::kGift}};
    for (const auto& place : kPlaces) {
        Say(player, FormatText("/go %s", place.place));
        WaitForRoom(player, place.room);
        player.Click("close");
        player.WaitForPage(Page::kRoomList);
    }
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

// The ways of the rooms that change the equipment, by clicks.

void WaitForRoom(ScriptedPlayer& player, std::string_view room)
{
    player.WaitUntil(room, [room] {
        const CTask* task = CurrentTask();
        return task && task->IsStarted() && IsCurrentTask(kMyRoomTask) && IsPageShown(room);
    });
}

void SwitchRoom(ScriptedPlayer& player, std::string_view tab, std::string_view room)
{
    player.Click(tab);
    WaitForRoom(player, room);
}

void ChooseCategory(ScriptedPlayer& player, size_t entry)
{
    auto& category = dynamic_cast<FrTextButton&>(player.WaitFor("category"));
    const FrTextButton::Entry& chosen = category.GetEntries().at(entry);
    const Rect place = category.GetRect();
    player.ClickAt({place.x + (chosen.start + chosen.end) * 0.5f, place.y + place.height * 0.5f});
}

/// Two clicks at one place count as one double click within this time.
constexpr uint32_t kPastADoubleClickMs = 600;

const FrListBox& List(ScriptedPlayer& player, std::string_view name)
{
    return dynamic_cast<const FrListBox&>(player.WaitFor(name));
}

/// From the room list, into the dress room.
void EnterMyRoomAsAlex(Walk& walk, ScriptedPlayer& player)
{
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    walk.EnterChannel();
    player.WaitForPage(Page::kRoomList);
    player.Click("my_room");
    WaitForRoom(player, MyRoomName::kDress);
}

const stand_in::User& ServerAlex(SampleGame& game)
{
    const auto& users = game.Server().GetWorld().users;
    const auto alex =
        std::ranges::find(users, "alex", [](const stand_in::User& user) { return user.info.loginName.View(); });
    if (alex == users.end())
        throw std::runtime_error("Alex is not on the server");
    return *alex;
}

TEST_F(MyRoomWalk, ALeaveForTheShopSavesEachChangeInTheServersOrder)
{
    EnterMyRoomAsAlex(walk, player);

    CGameInfo& client = player.Game();
    const SelectionBlock before = client.user.selection;

    // Another character of the first kind, who puts on the spare cap.
    const EquipmentRecord* first = client.inventory.FindCharacter(before.characterSerial);
    ASSERT_NE(first, nullptr);
    const ItemTypeId boy = first->characterId;
    player.ClickRow("char", [&](const FrListItem& row) {
        const EquipmentRecord* record =
            row.data.IsEmpty() ? nullptr : client.inventory.FindCharacter(row.data.AsUint());
        return record && record->serial != before.characterSerial && record->characterId == boy;
    });
    const uint32_t dressed = client.user.selection.characterSerial;
    ASSERT_NE(dressed, before.characterSerial);
    const PartList defaults = client.inventory.FindCharacter(dressed)->parts;
    player.ClickRow("left_item", [](const FrListItem& row) {
        const auto* part = row.data.IsEmpty() ? nullptr : row.data.AsPointer<const OwnedItemRecord>();
        return part && part->itemId == PartId(0, 5, 1) && !row.selected; // a lucky cap
    });
    ASSERT_NE(client.inventory.FindCharacter(dressed)->parts, defaults) << "a part is put on";

    // The other club set and ball, and one more item in the bag.
    SwitchRoom(player, "itemroom", MyRoomName::kItem);
    ChooseCategory(player, 0);
    player.ClickRow("left_item", [&](const FrListItem& row) {
        return !row.data.IsEmpty() && row.data.AsUint() != before.clubSetId;
    });
    ChooseCategory(player, 1);
    player.Wait(kPastADoubleClickMs); // the ball's row lies where the club set's did
    player.ClickRow("left_item",
                    [&](const FrListItem& row) { return !row.data.IsEmpty() && row.data.AsUint() != before.ballId; });
    ChooseCategory(player, 2);
    player.WaitUntil("the items out of the bag", [&] { return List(player, "left_item").GetItemCount() > 0; });
    const FrListBox& items = List(player, "left_item");
    const FrListItem* item = items.FindIf([](const FrListItem& row) { return !row.data.IsEmpty(); });
    ASSERT_NE(item, nullptr);
    const Rect cell = items.GetItemRect(*item);
    player.ClickAt({cell.x + 140, cell.y + 70}); // its "equip" icon

    // Poppy, from the collection's caddies.
    SwitchRoom(player, "collection", MyRoomName::kCollection);
    ChooseCategory(player, 1);
    constexpr ItemTypeId kPoppy = MakeItemId(ItemType::Caddie, 1);
    const OwnedCaddieRecord* chosen = client.inventory.FindCaddie(before.caddieSerial);
    ASSERT_TRUE(chosen && chosen->caddieId != kPoppy);
    player.ClickRow("left_item", [](const FrListItem& row) {
        return !row.data.IsEmpty() && row.data.AsPointer<const CaddieData>()->id == kPoppy;
    });

    // The portrait frame that Alex has not worn yet.
    SwitchRoom(player, "skinroom", MyRoomName::kSkin);
    constexpr ItemTypeId kSunflowerPortrait = MakeItemId(ItemType::Skin, 4u << 22 | 1);
    player.ClickRow("left_item", [](const FrListItem& row) {
        const auto* skin = row.data.IsEmpty() ? nullptr : row.data.AsPointer<const OwnedItemRecord>();
        return skin && skin->itemId == kSunflowerPortrait;
    });
    ASSERT_EQ(client.user.selection.skins[4], kSunflowerPortrait);

    const SelectionBlock after = client.user.selection;
    ASSERT_NE(after.clubSetId, before.clubSetId);
    ASSERT_NE(after.ballId, before.ballId);
    ASSERT_NE(after.items, before.items);
    ASSERT_NE(after.caddieSerial, before.caddieSerial);
    ASSERT_NE(after.skins, before.skins);

    player.Click("shop");
    walk.WaitForShopPage(ShopPageName::kSkins);

    const stand_in::World& world = game.Server().GetWorld();
    const auto alex =
        std::ranges::find(world.users, "alex", [](const stand_in::User& user) { return user.info.loginName.View(); });
    ASSERT_NE(alex, world.users.end());
    EXPECT_EQ(alex->equipmentSaves, (std::vector<uint8_t>{5, 0, 1, 2, 3, 4}));
    EXPECT_EQ(alex->selection.characterSerial, dressed);
    EXPECT_EQ(alex->selection.caddieSerial, after.caddieSerial);
    EXPECT_EQ(alex->selection.items, after.items);
    EXPECT_EQ(alex->selection.ballId, after.ballId);
    EXPECT_EQ(alex->selection.clubSetId, after.clubSetId);
    EXPECT_EQ(alex->selection.skins, after.skins);
    EXPECT_EQ(client.user.selection.skins, after.skins) << "the echo of the skins is worn";
    const auto saved = std::ranges::find(alex->characters, dressed, &EquipmentRecord::serial);
    ASSERT_NE(saved, alex->characters.end());
    EXPECT_EQ(saved->parts, client.inventory.FindCharacter(dressed)->parts);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

/// Clicks the row's icon, at that place from the row's corner.
void ClickRowIcon(ScriptedPlayer& player, const std::function<bool(const FrListItem&)>& wanted, Vec2 icon)
{
    const FrListBox& list = List(player, "left_item");
    const FrListItem* row = list.FindIf(wanted);
    ASSERT_NE(row, nullptr);
    const Rect cell = list.GetItemRect(*row);
    player.ClickAt({cell.x + icon.x, cell.y + icon.y});
}

size_t FilledRows(const FrListBox& list)
{
    return std::ranges::count_if(list.GetItems(), [](const FrListItem* row) { return !row->data.IsEmpty(); });
}

template <class Record>
bool RowOf(const FrListItem& row, ItemTypeId id)
{
    const auto* record = row.data.IsEmpty() ? nullptr : row.data.AsPointer<const Record>();
    return record && record->itemId == id;
}

TEST_F(MyRoomWalk, AlexsQuestsSkinsAndGiftsTurnIntoWhatHeOwns)
{
    EnterMyRoomAsAlex(walk, player);
    Inventory& owned = player.Game().inventory;
    const auto owns = [&owned](ItemTypeId id) {
        return std::ranges::any_of(owned.auxParts, [id](const OwnedItemRecord& r) { return r.itemId == id; }) ||
               std::ranges::any_of(owned.skins, [id](const OwnedItemRecord& r) { return r.itemId == id; });
    };

    // The clovers' quest pays at once; the feathers' quest asks through the compound dialog.
    SwitchRoom(player, "collection", MyRoomName::kCollection);
    ChooseCategory(player, 4);
    player.WaitUntil("the quests", [&] { return List(player, "left_item").GetItemCount() >= 3; });
    const auto quest = [](ItemTypeId id) {
        return [id](const FrListItem& row) {
            const auto* listed = row.data.IsEmpty() ? nullptr : row.data.AsPointer<const OwnedQuest>();
            return listed && listed->questId == id;
        };
    };
    const Vec2 rewardIcon{75, 65};
    constexpr ItemTypeId kWindCharm = MakeItemId(ItemType::AuxPart, 1u << 21 | 1);
    const auto charms = [&owned] {
        int held = 0;
        for (const OwnedItemRecord& accessory : owned.auxParts)
            held += accessory.itemId == kWindCharm ? accessory.Count() : 0;
        return held;
    };
    const int charmsBefore = charms();
    ClickRowIcon(player, quest(MakeItemId(ItemType::Quest, 2)), rewardIcon);
    player.WaitUntil("another wind charm", [&] { return charms() > charmsBefore; });

    player.Wait(kPastADoubleClickMs);
    constexpr ItemTypeId kSilverRing = MakeItemId(ItemType::AuxPart, 1);
    ClickRowIcon(player, quest(MakeItemId(ItemType::Quest, 1)), rewardIcon);
    player.Click("compound.yes");
    player.WaitUntil("the ring", [&] { return owns(kSilverRing); });
    player.WaitUntil("the outcome", [&] { return player.WaitFor("compound.ok").IsEnabled(); });
    Keep("myroom-compounded");
    player.Click("compound.ok");
    // Both quests used their drops up, the clovers too: the dialog's close drops what has run out.
    player.WaitUntil("the drops used up", [&] { return owned.questDrops.empty(); });

    // The name card whose days are over goes.
    SwitchRoom(player, "skinroom", MyRoomName::kSkin);
    constexpr ItemTypeId kOceanCard = MakeItemId(ItemType::Skin, 3u << 22 | 1);
    ClickRowIcon(player, [](const FrListItem& row) { return RowOf<OwnedItemRecord>(row, kOceanCard); }, {140, 70});
    player.WaitUntil("the card deleted", [&] { return !owns(kOceanCard); });
    player.Click("notify.ok"); // what was deleted

    // Daisy's frame comes into the skins.
    SwitchRoom(player, "giftroom", MyRoomName::kGift);
    constexpr ItemTypeId kGoldFrame = MakeItemId(ItemType::Skin, 1u << 22 | 1);
    player.WaitUntil("the gifts", [&] { return FilledRows(List(player, "left_item")) >= 6; });
    std::list<GiftRecord> gifts = owned.gifts;
    const std::vector<GiftGroup> groups = GroupGifts(gifts); // a row's data is its group's place
    const auto frame = std::ranges::find_if(groups, [](const GiftGroup& g) { return g.front()->itemId == kGoldFrame; });
    ASSERT_NE(frame, groups.end());
    const size_t place = static_cast<size_t>(frame - groups.begin());
    ClickRowIcon(player, [place](const FrListItem& row) { return !row.data.IsEmpty() && row.data.AsUint() == place; },
                 {95, 72});
    player.WaitUntil("the frame among the skins", [&] { return owns(kGoldFrame); });
    Keep("myroom-gift-moved");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

constexpr ItemTypeId kFortuneBox = MakeItemId(ItemType::Item, 0x2000004);
/// Two copies in Alex's locker, out of the bag.
constexpr ItemTypeId kClover = MakeItemId(ItemType::Item, 2);
/// Alex's caddie on vacation.
constexpr ItemTypeId kBramble = MakeItemId(ItemType::Caddie, 2);

bool IsShown(std::string_view path)
{
    return GetUIManager()->FindVisibleControl(path) != nullptr;
}

/// Once the dialog's outcome is shown, its "ok" takes the click.
void AwaitOutcome(ScriptedPlayer& player, std::string_view dialog)
{
    const std::string ok = FormatText("%s.ok", dialog);
    player.WaitUntil(FormatText("the outcome of \"%s\"", dialog), [&] {
        const FrWnd* button = GetUIManager()->FindVisibleControl(ok);
        return button && button->IsEnabled();
    });
}

TEST_F(MyRoomWalk, AnAbilityGoesUpAndDownAFortuneBoxOpensAndTheCaddieOnVacationIsHiredAgain)
{
    EnterMyRoomAsAlex(walk, player);
    CGameInfo& client = player.Game();
    const stand_in::User& alex = ServerAlex(game);
    const uint32_t serial = client.user.selection.characterSerial;
    const auto power = [&] { return client.inventory.FindCharacter(serial)->upgrades[0]; };
    const auto serversPower = [&] {
        return std::ranges::find(alex.characters, serial, &EquipmentRecord::serial)->upgrades[0];
    };

    // The power of the character worn: one level up through the upgrade overview, and down again through the
    // downgrade overview, each step asked, paid and shown by the enchant dialog.
    const auto step = [&](std::string_view overview, std::string_view picture) {
        player.Click(overview);
        player.Click("downgrade.power");
        player.Click("enchant.yes");
        AwaitOutcome(player, "enchant");
        Keep(picture);
        player.Click("enchant.ok");
        player.WaitUntil("the enchant dialog to close", [] { return !IsShown("enchant"); });
        player.Click("downgrade.cancel");
        player.WaitUntil("the overview to close", [] { return !IsShown("downgrade.power"); });
    };
    const int level = power();
    const uint32_t zel = client.user.stats.zel;
    step("upgrade", "myroom-ability-raised");
    EXPECT_EQ(power(), level + 1);
    EXPECT_EQ(serversPower(), level + 1);
    EXPECT_LT(client.user.stats.zel, zel);
    EXPECT_EQ(client.user.stats.zel, alex.stats.zel);
    step("downgrade", "myroom-ability-lowered");
    EXPECT_EQ(power(), level);
    EXPECT_EQ(serversPower(), level);
    EXPECT_EQ(client.user.stats.zel, alex.stats.zel);

    // The fortune box among the counted items: a right click offers to open it, and what came out is shown.
    const auto boxes = [&client]() -> int {
        const auto box = std::ranges::find(client.inventory.items, kFortuneBox, &OwnedItemRecord::itemId);
        return box == client.inventory.items.end() ? 0 : box->Count();
    };
    ASSERT_EQ(boxes(), 1);
    SwitchRoom(player, "itemroom", MyRoomName::kItem);
    ChooseCategory(player, 3);
    player.WaitUntil("the fortune box", [&] {
        return List(player, "left_item").FindIf([](const FrListItem& row) {
            return !row.data.IsEmpty() && row.data.AsUint() == kFortuneBox;
        }) != nullptr;
    });
    const FrListBox& counted = List(player, "left_item");
    player.RightClickAt(counted
                            .GetItemRect(*counted.FindIf([](const FrListItem& row) {
                                return !row.data.IsEmpty() && row.data.AsUint() == kFortuneBox;
                            }))
                            .Centre());
    player.Click("fortune.ok");
    player.WaitFor("fortune_open.ok");
    const auto& found = dynamic_cast<const FrListBox&>(player.WaitFor("fortune_open.list"));
    EXPECT_EQ(found.GetItemCount(), 2u) << "the feathers merged, and the charm";
    player.Wait(Walk::kSettleMs);
    Keep("myroom-fortune-opened");
    player.Click("fortune_open.ok");
    player.WaitUntil("the box used up", [&] { return boxes() == 0; });
    EXPECT_EQ(std::ranges::count(alex.items, kFortuneBox, &OwnedItemRecord::itemId), 0);

    // Bramble rests: the collection offers to hire him again, which the contract question confirms.
    SwitchRoom(player, "collection", MyRoomName::kCollection);
    ChooseCategory(player, 1);
    player.ClickRow("left_item", [](const FrListItem& row) {
        return !row.data.IsEmpty() && row.data.AsPointer<const CaddieData>()->id == kBramble;
    });
    player.Click("reemploy");
    player.Click("caddie_info.signup");
    player.WaitFor("cad_contract.ok");
    Keep("myroom-rehire-contract");
    const uint32_t zelBeforeHire = client.user.stats.zel;
    player.Click("cad_contract.ok");
    const auto bramble = std::ranges::find_if(client.inventory.caddies,
                                              [](const auto& owned) { return owned.second.caddieId == kBramble; });
    ASSERT_NE(bramble, client.inventory.caddies.end());
    const CaddieData* record = client.GetDataTables().FindCaddie(kBramble);
    ASSERT_NE(record, nullptr);
    player.WaitUntil("Bramble back from his vacation", [&] { return !bramble->second.IsResting(*record); });
    EXPECT_EQ(client.user.stats.zel, zelBeforeHire - record->rehireFee);
    player.WaitUntil("the offer gone", [] { return !IsShown("reemploy"); });
    player.Wait(Walk::kSettleMs); // Bramble's figure comes into the preview
    Keep("myroom-rehired");
    player.Click("notify.ok"); // hired for another month
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

/// The refund phrase typed into the room list's chat line, and "shop" clicked with the right and middle buttons held,
/// open the refund mode, in which the dress room refunds a part and a character for Zel.
TEST_F(MyRoomWalk, TheRefundPhraseLetsThePlayerRefundAPartAndACharacter)
{
    walk.ToRoomList();
    player.Click("chatinput");
    player.Type("Grab my red APEX");
    player.PointAt("shop");
    player.HoldButton(MouseButton::kRight);
    player.HoldButton(MouseButton::kMiddle);
    player.ClickHere();
    player.ReleaseButton(MouseButton::kMiddle);
    player.ReleaseButton(MouseButton::kRight);
    walk.WaitForShopPage(ShopPageName::kItems);
    player.Click("my_room");
    WaitForRoom(player, MyRoomName::kItem);
    SwitchRoom(player, "dressroom", MyRoomName::kDress);

    CGameInfo& client = player.Game();
    const stand_in::User& alex = ServerAlex(game);
    const auto refund = [&](std::string_view picture) {
        player.WaitFor("repay.ok");
        player.Wait(Walk::kSettleMs);
        Keep(picture);
        const uint32_t zel = client.user.stats.zel;
        player.Click("repay.ok");
        player.WaitUntil("the refund", [&] { return client.user.stats.zel > zel; });
        EXPECT_EQ(client.user.stats.zel, alex.stats.zel);
        player.Click("notify.ok"); // the refund is done
    };

    // The spare round glasses, by the recycling icon of their row.
    constexpr ItemTypeId kRoundGlasses = PartId(0, 6, 1);
    const auto glasses = [](const FrListItem& row) {
        const auto* owned = row.data.IsEmpty() ? nullptr : row.data.AsPointer<const OwnedItemRecord>();
        return owned && owned->itemId == kRoundGlasses;
    };
    player.WaitUntil("the glasses", [&] { return List(player, "left_item").FindIf(glasses) != nullptr; });
    const uint32_t glassesSerial =
        List(player, "left_item").FindIf(glasses)->data.AsPointer<const OwnedItemRecord>()->serial;
    ClickRowIcon(player, glasses, {125, 70});
    refund("myroom-refund-part");
    EXPECT_EQ(std::ranges::count(client.inventory.parts, glassesSerial, &OwnedItemRecord::serial), 0);
    EXPECT_EQ(std::ranges::count(alex.items, glassesSerial, &OwnedItemRecord::serial), 0);

    // A Finn who is not worn: chosen, then sold.
    const uint32_t worn = client.user.selection.characterSerial;
    const ItemTypeId finn = client.inventory.FindCharacter(worn)->characterId;
    player.Wait(kPastADoubleClickMs);
    uint32_t sold = 0;
    player.ClickRow("char", [&](const FrListItem& row) {
        const EquipmentRecord* record =
            row.data.IsEmpty() ? nullptr : client.inventory.FindCharacter(row.data.AsUint());
        if (!record || record->serial == worn || record->characterId != finn)
            return false;
        sold = record->serial;
        return true;
    });
    const size_t characters = client.inventory.characters.size();
    player.Click("sell");
    refund("myroom-refund-character");
    EXPECT_EQ(client.inventory.characters.size(), characters - 1);
    EXPECT_EQ(client.inventory.FindCharacter(sold), nullptr);
    EXPECT_EQ(std::ranges::count(alex.characters, sold, &EquipmentRecord::serial), 0);
    EXPECT_NE(client.user.selection.characterSerial, sold) << "a neighbour is worn";
    player.Wait(Walk::kSettleMs);
    Keep("myroom-refunded");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

/// Whatever the lines that the box wraps the text into.
bool NoticeSays(std::string_view text)
{
    const auto* message = dynamic_cast<const FrEdit*>(GetUIManager()->FindVisibleControl("notify.message"));
    if (!message)
        return false;
    const auto unspaced = [](std::string_view words) {
        std::string kept;
        std::ranges::copy_if(words, std::back_inserter(kept), [](char c) { return c != ' ' && c != '\n'; });
        return kept;
    };
    std::string shown;
    for (int line = 1; line <= message->GetLineCount(); ++line)
        shown += message->GetLineText(line);
    return Contains(unspaced(shown), unspaced(text));
}

/// The dress room refuses the spikes that ask for a higher level and wears the wind charm, whose bonus the bars
/// show; the gift room answers Robin's note with a note of its own.
TEST_F(MyRoomWalk, APartAboveTheLevelIsRefusedAnAccessoryIsWornAndAGiftsNoteIsAnswered)
{
    EnterMyRoomAsAlex(walk, player);
    CGameInfo& client = player.Game();
    const uint32_t serial = client.user.selection.characterSerial;

    constexpr ItemTypeId kTourSpikes = PartId(0, 4, 1);
    const auto spikes = [](const FrListItem& row) {
        const auto* owned = row.data.IsEmpty() ? nullptr : row.data.AsPointer<const OwnedItemRecord>();
        return owned && owned->itemId == kTourSpikes;
    };
    player.ClickRow("left_item", spikes);
    player.WaitFor("notify.ok");
    EXPECT_TRUE(NoticeSays(GetLocalText("레벨이 충분하지 않습니다. 레벨업 후에 착용해주세요."_ko)));
    player.Wait(Walk::kSettleMs);
    Keep("myroom-level-refused");
    player.Click("notify.ok");
    EXPECT_EQ(std::ranges::count(client.inventory.FindCharacter(serial)->parts, kTourSpikes), 0);
    EXPECT_FALSE(List(player, "left_item").FindIf(spikes)->selected);

    // The accessories: the charm goes on, and off again.
    constexpr ItemTypeId kWindCharm = MakeItemId(ItemType::AuxPart, 1u << 21 | 1);
    const auto charm = [](const FrListItem& row) {
        const auto* owned = row.data.IsEmpty() ? nullptr : row.data.AsPointer<const OwnedItemRecord>();
        return owned && owned->itemId == kWindCharm;
    };
    const auto wearsCharm = [&] {
        return std::ranges::count(client.inventory.FindCharacter(serial)->accessories, kWindCharm) == 1;
    };
    ChooseCategory(player, 4);
    player.Wait(kPastADoubleClickMs);
    player.ClickRow("left_item", charm);
    player.WaitUntil("the charm worn", wearsCharm);
    player.Wait(Walk::kSettleMs);
    Keep("myroom-accessory-worn");
    player.Wait(kPastADoubleClickMs);
    player.ClickRow("left_item", charm);
    player.WaitUntil("the charm taken off", [&] { return !wearsCharm(); });

    // Robin's balls came with a note, which is answered for the stamp; the GM's gift cannot be answered.
    SwitchRoom(player, "giftroom", MyRoomName::kGift);
    player.WaitUntil("the gifts", [&] { return FilledRows(List(player, "left_item")) >= 6; });
    std::list<GiftRecord> gifts = client.inventory.gifts;
    const std::vector<GiftGroup> groups = GroupGifts(gifts);
    const auto rowOf = [&](std::string_view sender) {
        const auto group =
            std::ranges::find_if(groups, [&](const GiftGroup& g) { return g.front()->sender.View() == sender; });
        const size_t place = static_cast<size_t>(group - groups.begin());
        return [place](const FrListItem& row) { return !row.data.IsEmpty() && row.data.AsUint() == place; };
    };
    player.ClickRow("left_item", rowOf("@GM"));
    EXPECT_FALSE(IsShown("reply")) << "the GM takes no notes";
    player.Wait(kPastADoubleClickMs);
    player.ClickRow("left_item", rowOf("Robin"));
    player.Click("reply");
    player.Click("note.note");
    player.Type("Thanks for the balls!");
    Keep("myroom-gift-note");
    const uint32_t zel = client.user.stats.zel;
    const auto& mail = game.Server().GetWorld().mail;
    const UserNumber robin = std::ranges::find(game.Server().GetWorld().users, "robin", [](const stand_in::User& u) {
                                 return u.info.loginName.View();
                             })->Number();
    const size_t notes = mail.contains(robin) ? mail.at(robin).size() : 0;
    player.Click("note.ok");
    player.WaitUntil("the stamp paid", [&] { return client.user.stats.zel == zel - kNotePostage; });
    ASSERT_EQ(mail.at(robin).size(), notes + 1) << "one note for one OK";
    EXPECT_EQ(mail.at(robin).back().text, "Thanks for the balls!");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

/// Every kind of waiting gift comes in by its row's move icon: the balls at once, a pair of glasses, the Zel through
/// its dialog, the GM's tea. A thing that Alex owns already asks first: the second pair stays, the cap goes.
TEST_F(MyRoomWalk, EachKindOfGiftComesInAndAnOwnedOneAsksFirst)
{
    EnterMyRoomAsAlex(walk, player);
    CGameInfo& client = player.Game();
    Inventory& owned = client.inventory;
    const stand_in::User& alex = ServerAlex(game);
    SwitchRoom(player, "giftroom", MyRoomName::kGift);
    player.WaitUntil("the gifts", [&] { return FilledRows(List(player, "left_item")) >= 6; });

    const auto waiting = [&](std::string_view sender, ItemTypeId id) {
        return std::ranges::count_if(
            owned.gifts, [&](const GiftRecord& gift) { return gift.sender.View() == sender && gift.itemId == id; });
    };
    const auto move = [&](std::string_view sender, ItemTypeId id) {
        player.Wait(kPastADoubleClickMs);
        std::list<GiftRecord> gifts = owned.gifts;
        const std::vector<GiftGroup> groups = GroupGifts(gifts); // a row's data is its group's place
        const auto group = std::ranges::find_if(
            groups, [&](const GiftGroup& g) { return g.front()->sender.View() == sender && g.front()->itemId == id; });
        ASSERT_NE(group, groups.end()) << sender;
        const size_t place = static_cast<size_t>(group - groups.begin());
        ClickRowIcon(player,
                     [place](const FrListItem& row) { return !row.data.IsEmpty() && row.data.AsUint() == place; },
                     {95, 72});
    };
    const auto count = [](const OwnedItemList& list, ItemTypeId id) {
        int held = 0;
        for (const OwnedItemRecord& item : list)
            held += item.itemId == id ? std::max<int>(item.Count(), 1) : 0;
        return held;
    };

    constexpr ItemTypeId kCometBall = MakeItemId(ItemType::Ball, 1);
    const int balls = count(owned.balls, kCometBall);
    move("Robin", kCometBall);
    player.WaitUntil("the balls in", [&] { return waiting("Robin", kCometBall) == 0; });
    EXPECT_GT(count(owned.balls, kCometBall), balls);

    constexpr ItemTypeId kMiasGlasses = PartId(1, 6, 1);
    ASSERT_EQ(count(owned.parts, kMiasGlasses), 0);
    move("Daisy", kMiasGlasses); // a click a pair
    player.WaitUntil("a pair of glasses in", [&] { return waiting("Daisy", kMiasGlasses) == 1; });
    EXPECT_EQ(count(owned.parts, kMiasGlasses), 1);
    // The second pair is one that he owns now: he is asked, and keeps the gift.
    move("Daisy", kMiasGlasses);
    player.Click("notify_yesno.no");
    player.WaitUntil("the question to close", [] { return !IsShown("notify_yesno"); });
    EXPECT_EQ(waiting("Daisy", kMiasGlasses), 1);

    const uint32_t zel = client.user.stats.zel;
    move("Angus", stand_in::kSampleZelGiftId);
    player.WaitFor("zelgift.yes");
    Keep("myroom-zel-gift");
    player.Click("zelgift.yes");
    player.WaitUntil("the Zel", [&] { return client.user.stats.zel == zel + 500; });
    EXPECT_EQ(alex.stats.zel, client.user.stats.zel);

    constexpr ItemTypeId kCalmingTea = MakeItemId(ItemType::Item, 1);
    move("@GM", kCalmingTea);
    player.WaitUntil("the tea in", [&] { return waiting("@GM", kCalmingTea) == 0; });

    // The cap is owned already, and bought for Zel: it leaves the gift box for nothing.
    constexpr ItemTypeId kLuckyCap = PartId(0, 5, 1);
    const uint32_t cookies = client.user.stats.cookies;
    move("Robin", kLuckyCap);
    player.WaitFor("notify_yesno.yes");
    Keep("myroom-owned-gift");
    player.Click("notify_yesno.yes");
    player.WaitUntil("the cap turned in", [&] { return waiting("Robin", kLuckyCap) == 0; });
    EXPECT_EQ(client.user.stats.cookies, cookies);
    EXPECT_EQ(alex.stats.cookies, cookies);
    EXPECT_EQ(count(owned.parts, kLuckyCap), 2) << "the two he had";
    player.Wait(Walk::kSettleMs);
    Keep("myroom-gifts-taken");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

/// In the item room the bag is emptied by its reset, and two of the lucky clovers are thrown away through the delete
/// dialog and its question.
TEST_F(MyRoomWalk, TheBagIsEmptiedAndItemsAreDeleted)
{
    EnterMyRoomAsAlex(walk, player);
    CGameInfo& client = player.Game();
    const stand_in::User& alex = ServerAlex(game);
    SwitchRoom(player, "itemroom", MyRoomName::kItem);
    ChooseCategory(player, 2);
    ASSERT_NE(client.user.selection.items, ItemSlots{});
    player.Click("reset");
    player.WaitUntil("the bag emptied", [&] { return client.user.selection.items == ItemSlots{}; });

    const auto clovers = [](const auto& items) { return std::ranges::count(items, kClover, &OwnedItemRecord::itemId); };
    ASSERT_EQ(clovers(client.inventory.items), 2);
    player.Wait(kPastADoubleClickMs);
    ClickRowIcon(player, [](const FrListItem& row) { return !row.data.IsEmpty() && row.data.AsUint() == kClover; },
                 {95, 72});
    player.WaitFor("delete.check");
    player.Click("delete.num_next");
    player.Wait(Walk::kSettleMs);
    Keep("myroom-delete");
    player.Click("delete.check");
    player.Click("notify_okcancel.ok");
    player.WaitUntil("the clovers gone", [&] { return clovers(client.inventory.items) == 0; });
    EXPECT_EQ(clovers(alex.items), 0);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
