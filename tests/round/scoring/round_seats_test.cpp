/*
 * Checks the lookups that say which slot a user holds, who counts as playing and whose accessories
 * add a bonus. They draw on two sources, the room's records and maps in CGameInfo and the player
 * records in RoundDocument, and the online flag or the mode decides which one counts.
 * TwoPlayerRound fills both so that they disagree where it matters: the own user sits in slot 0
 * while the turn is with slot 1.
 */
#include "round/scoring/round_seats.h"

#include "gamedata/game_info.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kRing = 0x70000000;

DataArchiveWriter TablesWithARing()
{
    // The ring is added to the sample tables, and its bonus of 3 is what the accessory test looks
    // for.
    DataArchiveWriter tables = SampleTables();
    tables.Add<AuxPartData>(kRing).distanceBonus = 3;
    return tables;
}

/// Users 100 and 101 play a round of two; the second has left. The own user is 100 in slot 0 of the room, and it is
/// the turn of slot 1.
struct TwoPlayerRound {
    TwoPlayerRound() : data(TablesWithARing())
    {
        round.AllocPlayers(2);
        round.players[0].connectionId = 100;
        round.players[1].connectionId = 101;
        round.players[1].state = PlayerRoundRecord::kLeft;
        round.currentSlot = 1;
        data.game.user.info.userNumber = 100;
        data.game.room.slotOfUser = {{100, 0}, {101, 1}};
    }

    GameDataRig data;
    // A reference into the rig, which has to be declared first because members are initialised in
    // the order of declaration.
    CGameInfo& game = data.game;
    RoundDocument round;
};

TEST(RoundSeats, OfflineEverybodyIsThePlayerWhoseTurnItIsOnlineTheRoomsMapSays)
{
    TwoPlayerRound offline;
    EXPECT_EQ(LocalPlayerSlot(offline.game, offline.round, false), 1);
    EXPECT_EQ(SlotOfUser(offline.game, offline.round, 100, false), 1);
    offline.round.currentSlot = 0;
    EXPECT_EQ(LocalPlayerSlot(offline.game, offline.round, false), 0)
        << "the turn passes, and the local player with it";

    // A fresh set is needed, since the offline half has moved the turn to slot 0.
    TwoPlayerRound online;
    EXPECT_EQ(LocalPlayerSlot(online.game, online.round, true), 0);
    EXPECT_EQ(SlotOfUser(online.game, online.round, 101, true), 1);
    EXPECT_EQ(SlotOfUser(online.game, online.round, kNoUser, true), 1) << "nobody in particular: whose turn it is";
    // An unknown user gets no slot, unlike kNoUser, which falls back to the current one.
    EXPECT_EQ(SlotOfUser(online.game, online.round, 555, true), kNoPlayerSlot);
    online.game.user.info.flags.bits |= UserFlags::kObserver;
    EXPECT_EQ(LocalPlayerSlot(online.game, online.round, true), 1) << "one who watches sees the current player";

    EXPECT_EQ(TurnSlot(&online.round), 1);
    EXPECT_EQ(TurnSlot(nullptr), kNoPlayerSlot);
}

TEST(RoundSeats, WhoPlaysInTheRoundAsEachModeCountsIt)
{
    TwoPlayerRound seats;
    CGameInfo& game = seats.game;
    // User 300 has a room record but none in the round, while 100 and 101 are the reverse. The
    // answers therefore show which source a mode reads.
    game.room.players.emplace_back().userNumber = 300;
    // The three flags are the expected answers for users 100, 101 and 300. Having left the round
    // is enough to turn 101's answer to false.
    const struct {
        GameMode mode;
        bool active, left, roomOnly;
    } cases[] = {
        {GameMode::Stroke, true, false, false},      {GameMode::ZelBattle, true, false, false},
        {GameMode::Tournament, false, false, true}, // the room's records, not the round's
        {GameMode::GuildBattle, false, false, true}, {GameMode::CaddieLessons, false, false, false},
    };
    for (const auto& c : cases) {
        game.round.mode = c.mode;
        EXPECT_EQ(IsPlayerInRound(game, seats.round, 100), c.active) << int(c.mode);
        EXPECT_EQ(IsPlayerInRound(game, seats.round, 101), c.left) << int(c.mode);
        EXPECT_EQ(IsPlayerInRound(game, seats.round, 300), c.roomOnly) << int(c.mode);
    }
}

TEST(RoundSeats, AccessoriesCountOnlyForThePlayersOfTheRound)
{
    TwoPlayerRound seats;
    // Slot 1 belongs to the round, although its player has left, and slot 2 lies past the player
    // count of two.
    for (const size_t slot : {size_t{1}, size_t{2}})
        seats.game.room.slots[slot].character.accessories = {kRing};
    EXPECT_FLOAT_EQ(AccessoryBonus(seats.game, seats.round, 1, AuxBonusKind::Distance), 3);
    // The game's own lookup does find the ring on slot 2, so the 0 below comes from the check
    // against the round.
    EXPECT_FLOAT_EQ(seats.game.GetAuxPartBonus(2, AuxBonusKind::Distance), 3);
    EXPECT_FLOAT_EQ(AccessoryBonus(seats.game, seats.round, 2, AuxBonusKind::Distance), 0) << "a slot beyond them";
    // The answer without accessories depends on the kind: 1 for Zel, 0 for distance.
    EXPECT_FLOAT_EQ(AccessoryBonus(seats.game, seats.round, 2, AuxBonusKind::Zel), 1);
}

} // namespace
