// My room on the stand-in server: from the room list through every room and back, with nothing that needs saving; a
// visit that changes every part of the equipment and leaves for the shop, which the saves hold up until the server
// has taken each; and the sample's quests, skins and gifts turned into what Alex owns.
#include "base/format.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/world/world.h"
#include "gamedata/game_info.h"
#include "gamedata/myroom_entry.h"
#include "gamedata/shop_messages.h"
#include "lobby/core/shown_page.h"
#include "myroom/rooms/gift_rules.h"
#include "platform/keys.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/list_box.h"
#include "ui/controls/text_button.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(MyRoomWalk, EveryRoomAndBackToTheRoomList)
{
    SampleGame game;
    const char* pictures = std::getenv("SCENE_PICTURES"); // for a person to look at
    Walk walk{game.Player(), pictures ? pictures : ""};
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    walk.EnterChannel();
    walk.VisitMyRoom();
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

TEST(MyRoomWalk, TheTopPageAndTheChatLeadInOnTheRoomNamed)
{
    SampleGame game;
    const char* pictures = std::getenv("SCENE_PICTURES");
    Walk walk{game.Player(), pictures ? pictures : ""};
    ScriptedPlayer& player = game.Player();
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

TEST(MyRoomWalk, ALeaveForTheShopSavesEachChangeInTheServersOrder)
{
    SampleGame game;
    const char* pictures = std::getenv("SCENE_PICTURES");
    Walk walk{game.Player(), pictures ? pictures : ""};
    ScriptedPlayer& player = game.Player();
    EnterMyRoomAsAlex(walk, player);

    CGameInfo& client = GetGameInfo();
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
    player.ClickRow("left_item", [](const FrListItem& row) { return !row.data.IsEmpty() && !row.selected; });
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

TEST(MyRoomWalk, AlexsQuestsSkinsAndGiftsTurnIntoWhatHeOwns)
{
    SampleGame game;
    const char* pictures = std::getenv("SCENE_PICTURES");
    Walk walk{game.Player(), pictures ? pictures : ""};
    ScriptedPlayer& player = game.Player();
    EnterMyRoomAsAlex(walk, player);
    const auto keep = [&](std::string_view name) {
        if (pictures)
            player.SavePng(FormatText("%s/%s.png", pictures, name));
    };
    Inventory& owned = GetGameInfo().inventory;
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
    keep("myroom-compounded");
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
    keep("myroom-gift-moved");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
