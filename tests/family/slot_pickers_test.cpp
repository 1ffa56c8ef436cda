/*
 * Moves a player's slot through the characters, caddies, club sets and balls of an inventory. A
 * pick changes the slot's selection, copies in the matching record where there is one, and returns
 * whether the choice is now first or last, or nothing if no pick was possible. The random source
 * is passed in, so the tests fix its number or fail if it is called at all.
 */
#include "family/slot_pickers.h"

#include "gamedata/state/inventory.h"
#include "gamedata/state/room_state.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kClubs = 0x10000000, kBall = 0x14000000, kCaddie = 0x1C000000;

int Never()
{
    ADD_FAILURE() << "only random picks draw";
    return 0;
}

PickRandom Drawing(int number)
{
    return [number] { return number; };
}

// Builds an inventory with serials that tell the kinds apart: characters from 10, caddies from 20,
// club sets from 30 and balls from 40. Characters and caddies are keyed by serial, while club sets
// and balls keep the order in which they are added.
Inventory Owned(size_t characters, size_t caddies, size_t clubSets, size_t balls)
{
    Inventory owned;
    for (uint32_t i = 0; i < characters; ++i) {
        EquipmentRecord character;
        character.serial = 10 + i, character.characterId = 0x04000000 + i;
        owned.characters[character.serial] = character;
    }
    for (uint32_t i = 0; i < caddies; ++i) {
        OwnedCaddieRecord caddie;
        caddie.serial = 20 + i, caddie.caddieId = kCaddie + i;
        owned.caddies[caddie.serial] = caddie;
    }
    for (uint32_t i = 0; i < clubSets; ++i) {
        OwnedItemRecord clubSet;
        // Ids fall as serials rise, the first set having kClubs + 3 and the second kClubs + 2, so
        // a picker that sorted by id would choose a different first set.
        clubSet.serial = 30 + i, clubSet.itemId = kClubs + 3 - i, clubSet.values = {int16_t(i), 1, 2, 3, 4};
        owned.clubSets.push_back(clubSet);
    }
    for (uint32_t i = 0; i < balls; ++i) {
        OwnedItemRecord ball;
        ball.serial = 40 + i, ball.itemId = kBall + i;
        owned.balls.push_back(ball);
    }
    return owned;
}

} // namespace

TEST(SlotPickers, CharactersStepInSerialOrderAndStopAtTheirEnds)
{
    const Inventory owned = Owned(3, 0, 0, 0);
    UserInfoRecord slot;
    slot.selection.characterSerial = 11;

    // The rows run on one slot, each starting where the row before it stopped. Stepping past an
    // end still returns a place and keeps the character, unlike a caddie step past the last, which
    // returns nothing.
    const struct {
        PickMode mode;
        PickRandom random;
        uint32_t serial;
        bool first, last;
    } steps[] = {
        {PickMode::Next, Never, 12, false, true},
        {PickMode::Next, Never, 12, false, true},
        {PickMode::Previous, Never, 11, false, false},
        {PickMode::Previous, Never, 10, true, false},
        {PickMode::Previous, Never, 10, true, false},
        {PickMode::Keep, Never, 10, true, false},
        {PickMode::Random, Drawing(32767), 11, false, false},
    };
    // For the random row, 32767 leaves 1 when divided by the three characters, and the entry at
    // index 1 has serial 11.
    for (const auto& step : steps) {
        const std::optional<PickPlace> place = PickCharacter(slot, owned, step.mode, step.random);
        ASSERT_TRUE(place);
        EXPECT_EQ(slot.selection.characterSerial, step.serial);
        EXPECT_EQ(slot.character.serial, step.serial) << "the record is copied in with its serial";
        EXPECT_EQ(slot.character.characterId, 0x04000000 + step.serial - 10);
        EXPECT_EQ(place->first, step.first) << step.serial;
        EXPECT_EQ(place->last, step.last) << step.serial;
    }
    EXPECT_FALSE(PickCharacter(slot, Inventory(), PickMode::Random, Never)) << "nothing without a character";
}

TEST(SlotPickers, KeepingAChoiceThatIsNotOwnedTakesTheFirstEntry)
{
    // Two of each kind are owned, so taking the first entry can be told from taking the last.
    const Inventory owned = Owned(2, 2, 2, 2);
    UserInfoRecord slot;
    slot.selection.characterSerial = 99;
    slot.selection.caddieSerial = 98;
    slot.selection.clubSetId = kDefaultClubSetId + 7; // the basic set, put in at a start, which nobody owns
    slot.selection.ballId = kBall + 9;

    EXPECT_TRUE(PickCharacter(slot, owned, PickMode::Keep, Never));
    EXPECT_TRUE(PickCaddie(slot, owned, PickMode::Keep, Never));
    EXPECT_TRUE(PickClubSet(slot, owned, PickMode::Keep, Never));
    EXPECT_TRUE(PickBall(slot, owned, PickMode::Keep, Never));
    EXPECT_EQ(slot.selection.characterSerial, 10u);
    EXPECT_EQ(slot.selection.caddieSerial, 20u);
    EXPECT_EQ(slot.caddie.caddieId, kCaddie);
    EXPECT_EQ(slot.selection.clubSetId, kClubs + 3) << "club sets keep the account's order, not their ids'";
    EXPECT_EQ(slot.clubSet.serial, 30u);
    // The upgrades come from the owned record's values, which begin with the set's index, here 0.
    EXPECT_EQ(slot.clubSet.upgrades, (ClubSetUpgrades{0, 1, 2, 3, 4}));
    EXPECT_EQ(slot.selection.ballId, kBall);
}

TEST(SlotPickers, GoingWithoutACaddieLiesBeforeTheFirst)
{
    const Inventory owned = Owned(0, 2, 0, 0);
    UserInfoRecord slot;
    slot.selection.caddieSerial = 20;
    // The record is filled in as well, so that the check for caddieId 0 proves the step clears it
    // along with the serial.
    slot.caddie = owned.caddies.at(20);

    std::optional<PickPlace> place = PickCaddie(slot, owned, PickMode::Previous, Never);
    ASSERT_TRUE(place);
    EXPECT_EQ(slot.selection.caddieSerial, 0u);
    EXPECT_EQ(slot.caddie.caddieId, 0u);
    EXPECT_TRUE(place->first);
    EXPECT_FALSE(place->last);

    // Serial 0 is a choice in its own right for Keep, whereas an unknown serial such as 98 falls
    // back to the first caddie.
    place = PickCaddie(slot, owned, PickMode::Keep, Never);
    ASSERT_TRUE(place);
    EXPECT_EQ(slot.selection.caddieSerial, 0u) << "none is kept";

    place = PickCaddie(slot, owned, PickMode::Next, Never);
    ASSERT_TRUE(place);
    EXPECT_EQ(slot.selection.caddieSerial, 20u);
    EXPECT_FALSE(place->first);
    place = PickCaddie(slot, owned, PickMode::Next, Never);
    ASSERT_TRUE(place);
    EXPECT_EQ(slot.selection.caddieSerial, 21u);
    EXPECT_TRUE(place->last);
    EXPECT_FALSE(PickCaddie(slot, owned, PickMode::Next, Never)) << "past the last nothing happens";
    EXPECT_EQ(slot.selection.caddieSerial, 21u);

    // The slot stands on 21 and the draw of 4 leads to 20, so the pick has visibly changed the
    // caddie.
    place = PickCaddie(slot, owned, PickMode::Random, Drawing(4));
    ASSERT_TRUE(place);
    EXPECT_EQ(slot.selection.caddieSerial, 20u) << "random never goes without";

    // A leftover record is put in on purpose: with no caddies at all the pick still succeeds, must
    // clear it, and must not draw a number.
    slot.caddie.caddieId = kCaddie;
    place = PickCaddie(slot, Inventory(), PickMode::Random, Never);
    ASSERT_TRUE(place);
    EXPECT_TRUE(place->first && place->last) << "both arrows off without any caddie";
    EXPECT_EQ(slot.caddie.caddieId, 0u);
}

TEST(SlotPickers, OneClubSetLeavesBothArrowsOff)
{
    const Inventory owned = Owned(0, 0, 1, 0);
    UserInfoRecord slot;
    // One slot goes through the four modes in turn. With a single set there is nowhere to step, so
    // whatever number is drawn, the place is both first and last.
    for (const PickMode mode : {PickMode::Previous, PickMode::Next, PickMode::Keep, PickMode::Random}) {
        const std::optional<PickPlace> place = PickClubSet(slot, owned, mode, Drawing(5));
        ASSERT_TRUE(place);
        EXPECT_TRUE(place->first && place->last);
    }
    EXPECT_FALSE(PickBall(slot, owned, PickMode::Keep, Never)) << "no ball is owned";
}
