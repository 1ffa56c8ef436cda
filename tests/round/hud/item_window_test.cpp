// The item window: which items may be used, how a use (the own one, another player's confirmed by the server, every
// remainder of its random value) changes the slots and the item in use, and how the window slides in.
#include "gamedata/game_info.h"
#include "platform/keys.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/hud/item_window.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/widgets/round_overlays.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kSure = 0x18000001;   ///< Takes effect 100 times in 100.
constexpr ItemTypeId kChancy = 0x18000002; ///< 70 times in 100.
// Gets no row in Tables(); a confirmed use of it is expected to fail for every remainder.
constexpr ItemTypeId kUnknown = 0x18000003;
constexpr ItemTypeId kOutOfPlayItem = 0x1800000E + 0; ///< Index 14.
// Has a row with the full chance, yet CanUseItem() is expected to refuse it: the chance alone does
// not make an item usable.
constexpr ItemTypeId kGuideItem = 0x18000005;

DataArchiveWriter Tables()
{
    DataArchiveWriter tables = SampleTables();
    tables.Add<ItemData>(kSure, "Sure").successPercent = 100;
    tables.Add<ItemData>(kChancy, "Chancy").successPercent = 70;
    tables.Add<ItemData>(kGuideItem, "Guide").successPercent = 100;
    return tables;
}

// Tests write the item slots through the game and armedItem through the round, call the window,
// and then read the same places to see what it changed.
class ItemWindowRound : public testing::Test {
protected:
    ItemWindowRound()
    {
        window.TakeRound(round);
        window.TakeGame(game);
        window.TakeServices(rig.TaskServices());
        round.AllocPlayers(2);
        round.AllocHoles();
        round.stateBits = RS_AIM;
        game.round.playType = PlayType::Family;
        // The ball starts in play; the test of refused items sets this to 1 to allow
        // kOutOfPlayItem.
        WorldOf(round).collision.Ball().lost = 0;
    }

    // Empties the whole row first, then fills it from the left, so unused slots are 0. hasItems
    // takes the count of items, not just a flag. The list must not be longer than the row, as the
    // copy does not check.
    void GiveItems(uint8_t slot, std::initializer_list<ItemTypeId> items)
    {
        ItemSlots& slots = game.room.slots[slot].selection.items;
        slots = {};
        std::ranges::copy(items, slots.begin());
        round.GetPlayer(slot)->hasItems = static_cast<uint8_t>(items.size());
    }

    const ItemSlots& Slots(uint8_t slot) { return game.room.slots[slot].selection.items; }

    AppRig rig;
    // Must stay above game, which refers into it, and above round, which is built from game.
    GameDataRig data{Tables()};
    CGameInfo& game = data.game;
    TestRound round;
    CItemWindow window;
};

TEST_F(ItemWindowRound, AConfirmedUseTakesEffectByTheItemsChanceForEveryRemainder)
{
    for (const ItemTypeId item : {kSure, kChancy, kUnknown}) {
        for (uint32_t remainder = 0; remainder < 100; ++remainder) {
            // Filled anew for each remainder, because every use takes an item away. With kSure the
            // first two slots are equal and with kChancy the last two, so the test also shows that
            // only one copy of a duplicate goes.
            GiveItems(0, {kSure, item, kChancy});
            round.GetPlayer(0)->armedItem = 0;
            // Adds a varying number of hundreds, so that the result can depend only on the value
            // modulo 100. Remainder 3 gives 3 * 7919 % 1000 = 757 and so 75703.
            const uint32_t random = remainder + 100 * (remainder * 7919u % 1000u);
            ASSERT_TRUE(window.ApplyItemUse(0, item, false, random));
            // At 70 percent the remainders 0 to 69 work and 70 to 99 fail.
            const bool works = item == kSure || (item == kChancy && remainder < 70);
            SCOPED_TRACE(testing::Message() << std::hex << item << std::dec << " remainder " << remainder);
            // A failed use is not free: armedItem gets the failure mark and the item is still
            // taken from its slot.
            EXPECT_EQ(round.GetPlayer(0)->armedItem, works ? item : CItemWindow::kFailedItem);
            EXPECT_EQ(window.Failed(), !works);
            EXPECT_EQ(round.GetPlayer(0)->hasItems, 2);
            // The first slot holding the item goes; the ones after it move up.
            const ItemSlots expected = item == kSure     ? ItemSlots{item, kChancy}
                                       : item == kChancy ? ItemSlots{kSure, kChancy}
                                                         : ItemSlots{kSure, kChancy};
            EXPECT_EQ(Slots(0), expected);
        }
    }
}

TEST_F(ItemWindowRound, AUseOutsideTheCurrentPlayersTurnOrOfAMissingItemChangesNothing)
{
    GiveItems(0, {kSure});
    // The second player holds the same item, so only the turn can be the reason for the refusal.
    GiveItems(1, {kSure});
    round.currentSlot = 0;
    EXPECT_FALSE(window.ApplyItemUse(1, kSure, false, 0)) << "not the current player";
    EXPECT_FALSE(window.ApplyItemUse(5, kSure, false, 0)) << "no such slot";
    EXPECT_FALSE(window.ApplyItemUse(0, 0x14000001, false, 0)) << "a ball, which no slot holds";
    // The third argument marks an own use, which needs one begun before it.
    EXPECT_FALSE(window.ApplyItemUse(0, kSure, true, 0)) << "an own use that was never begun";
    EXPECT_EQ(Slots(0)[0], kSure);
    EXPECT_EQ(Slots(1)[0], kSure);
    EXPECT_EQ(round.GetPlayer(0)->armedItem, 0u);
}

TEST_F(ItemWindowRound, AnOwnUseOfflineAppliesAtOnceAndTheSpecialShotPracticeKeepsTheItem)
{
    GiveItems(0, {kChancy, kSure});
    // The play type is Family here, so no answer from a server is awaited: the item is armed and
    // its slot emptied within the call, without an Update().
    window.TryUseItem(1);
    EXPECT_EQ(round.GetPlayer(0)->armedItem, kSure);
    EXPECT_EQ(Slots(0), (ItemSlots{kChancy}));
    // No use is left pending once it has been applied.
    EXPECT_EQ(window.UsedSlot(), CItemWindow::kNone);
    EXPECT_TRUE(window.Flying()) << "the icon flies to the golfer's head";

    game.round.playType = PlayType::SpecialShotPractice;
    GiveItems(0, {kSure});
    window.TryUseItem(0);
    EXPECT_EQ(round.GetPlayer(0)->armedItem, kSure);
    EXPECT_EQ(Slots(0), (ItemSlots{kSure}));
}

TEST_F(ItemWindowRound, ItemsAreRefusedWhereTheyCannotWork)
{
    struct Case {
        ItemTypeId item;
        bool usable;
    };
    // 0 is what an empty slot holds, and 0x14000001 is the ball from the test above. The ball is
    // in play during this loop, which is why kOutOfPlayItem is refused.
    for (const Case& c :
         {Case{0, false}, Case{0x14000001, false}, Case{0x18000017, false}, Case{0x1800000D, false},
          Case{kOutOfPlayItem, false}, Case{0x18000009, true}, Case{kSure, true}, Case{kGuideItem, false}})
        EXPECT_EQ(window.CanUseItem(c.item), c.usable) << std::hex << c.item;
    WorldOf(round).collision.Ball().lost = 1;
    EXPECT_TRUE(window.CanUseItem(kOutOfPlayItem)) << "only while the ball is out of play";

    // A refused use keeps everything as it was.
    WorldOf(round).collision.Ball().lost = 0;
    GiveItems(0, {kOutOfPlayItem});
    window.TryUseItem(0);
    EXPECT_EQ(Slots(0)[0], kOutOfPlayItem);
    EXPECT_EQ(round.GetPlayer(0)->armedItem, 0u);
}

TEST_F(ItemWindowRound, TheWindowOvershootsByAtMostTwentyPixelsThenRestsOpen)
{
    GiveItems(0, {kSure, kChancy, kSure});
    window.OnMessage(MakeMessage<ITEM_HOLD_FOR_QUESTION>());
    ASSERT_EQ(GetItemWindowState(&round), ItemWindowState::Opening);
    // The target grows with the number of items: three at 49 each and 64 more make 211.
    EXPECT_EQ(window.TargetOffset(), 3 * 49 + 64);
    float widest = 0;
    // The limit of 200 frames makes a window that never opens fail the check below instead of
    // hanging the test. The widest offset is gathered on the way, as the overshoot is over once
    // the window rests.
    for (int frame = 0; frame < 200 && GetItemWindowState(&round) != ItemWindowState::Open; ++frame) {
        window.Update(0.01f);
        widest = std::max(widest, window.Offset());
    }
    EXPECT_EQ(GetItemWindowState(&round), ItemWindowState::Open);
    // Compared exactly: at rest the offset has to be set to the target, not merely come near it.
    EXPECT_EQ(window.Offset(), 211);
    EXPECT_GT(widest, 211);
    // 231 is the target of 211 and the 20 pixels of overshoot.
    EXPECT_LE(widest, 231);
    EXPECT_EQ(window.WindowX(), 65 - 458 + 211);

    window.OnMessage(MakeMessage<ITEM_CLOSE>());
    for (int frame = 0; frame < 100 && !IsItemWindowClosed(&round); ++frame)
        window.Update(0.01f);
    EXPECT_TRUE(IsItemWindowClosed(&round));
    EXPECT_EQ(window.Offset(), 0);
}

TEST_F(ItemWindowRound, TheKeysOpenTheWindowChooseAnItemAndUseIt)
{
    GiveItems(0, {kChancy, kSure});
    // The window is updated between press and release, so it meets the key while it is down. The
    // step after the release lets the next tap of the same key count as a new press.
    const auto tap = [&](int key) {
        rig.PressKey(key);
        rig.Step();
        window.Update(0.01f);
        rig.ReleaseKey(key);
        rig.Step();
    };
    // An item in use for the shot keeps the window shut.
    round.GetPlayer(0)->armedItem = kSure;
    tap('I');
    EXPECT_TRUE(IsItemWindowClosed(&round));
    round.GetPlayer(0)->armedItem = 0;

    tap('I');
    ASSERT_EQ(GetItemWindowState(&round), ItemWindowState::Opening);
    // The arrow and space keys are tried only after the window has come to rest open.
    for (int frame = 0; frame < 200 && GetItemWindowState(&round) != ItemWindowState::Open; ++frame)
        window.Update(0.01f);
    ASSERT_EQ(GetItemWindowState(&round), ItemWindowState::Open);
    EXPECT_EQ(window.SelectedSlot(), 0);
    tap(Key::kRight);
    EXPECT_EQ(window.SelectedSlot(), 1);
    // With two items slot 1 is the last, so the selection stays there and does not wrap round to
    // 0.
    tap(Key::kRight);
    EXPECT_EQ(window.SelectedSlot(), 1) << "not beyond the last item";
    // Uses the selected slot 1, which holds kSure; kChancy stays in slot 0 and the window begins
    // to close by itself.
    tap(Key::kSpace);
    EXPECT_EQ(round.GetPlayer(0)->armedItem, kSure);
    EXPECT_EQ(Slots(0), (ItemSlots{kChancy}));
    EXPECT_EQ(GetItemWindowState(&round), ItemWindowState::Closing);

    // Outside the aiming states the key does nothing.
    for (int frame = 0; frame < 100 && !IsItemWindowClosed(&round); ++frame)
        window.Update(0.01f);
    // With the window shut and no item armed, the state bits are the only thing left that can keep
    // it closed.
    round.GetPlayer(0)->armedItem = 0;
    round.stateBits = RS_BALL_FLIGHT;
    tap('I');
    EXPECT_TRUE(IsItemWindowClosed(&round));
}

} // namespace
