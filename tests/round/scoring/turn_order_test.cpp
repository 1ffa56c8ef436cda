/*
 * Checks who shoots next offline and what a finished shot adds to the round's statistics and
 * replay flags. The turn order tests fill a Hole and ask FirstShooterOffline or NextShooterOffline
 * for a slot, changing the document between questions. The statistics tests pass facts to
 * RecordShotStats, which adds to the record it is given, so the order of shots matters where a
 * record is shared. Replay flags depend on one shot's facts alone.
 */
#include "round/scoring/turn_order.h"

#include "gamedata/records/user_record.h"

#include <gtest/gtest.h>

namespace {

// Stroke value of a player or side that has not yet played from the tee, as opposed to 1 or more.
constexpr int kNotTeedOff = -1;

/// Four players on hole 1, pin at the origin, each `distance` units from it and with `strokes` on the hole.
struct Hole {
    RoundDocument document;
    RoundContext context;
    RuleFacts facts;

    // Fills the slots in list order. presentBefore equals the slot, so slot 0 starts first until a
    // test renumbers it. With hole number 1, the strokes go into entry 0.
    Hole(std::initializer_list<std::pair<float, int>> players)
    {
        document.AllocPlayers(static_cast<uint8_t>(players.size()));
        document.AllocSides();
        document.AllocHoles();
        document.holeNumber = 1;
        uint8_t slot = 0;
        for (const auto& [distance, strokes] : players) {
            PlayerRoundRecord& player = document.players[slot];
            player.presentBefore = slot;
            // The height of 5 is the same for all players, so the order by distance follows the z
            // value alone.
            player.ballPosition = {0, 5, distance};
            player.holeStrokes[0].Set(strokes);
            ++slot;
        }
    }
    PlayerRoundRecord& operator[](size_t slot) { return document.players[slot]; }
};

TEST(TurnOrder, TheFirstShooterIsWhoStartsFirstOrElseAPresentPlayerNeverAMissingSlot)
{
    Hole hole{{10, 0}, {20, 0}, {30, 0}};
    EXPECT_EQ(FirstShooterOffline(hole.document, hole.context, hole.facts), 0);
    // The player with presentBefore 0 starts, whatever the slot: the order 2, 0, 1 makes slot 1
    // the first.
    hole[0].presentBefore = 2;
    hole[1].presentBefore = 0;
    hole[2].presentBefore = 1;
    EXPECT_EQ(FirstShooterOffline(hole.document, hole.context, hole.facts), 1);

    // Nobody starts first once the first has left and the order was not renumbered.
    hole[1].state = PlayerRoundRecord::kLeft;
    // Now slots 0 and 2 hold 2 and 1, and no present player holds 0. The choice falls back to
    // distance: slot 2 at 30 beats slot 0 at 10.
    hole[1].presentBefore = 3;
    EXPECT_EQ(FirstShooterOffline(hole.document, hole.context, hole.facts), 2) << "the present one farthest away";
}

TEST(TurnOrder, WhileSomeoneHasNotTeedOffThePlayersFollowTheirStartingOrder)
{
    Hole hole{{100, 1}, {100, kNotTeedOff}, {100, kNotTeedOff}};
    // Slot 0 has presentBefore 0, so the search goes on from there to 1 and then 2, skipping a
    // player whose state is not playing.
    hole.document.currentSlot = 0;
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 1);

    // The next in order is done with the hole: the one after him.
    hole[1].state = 1;
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 2);

    // The order has a gap that nobody fills: the scan finds nobody, and a player on the hole shoots.
    hole[2].presentBefore = 3;
    // Brings slot 0 nearer than slot 2, which is still at 100. Without this the two would tie, and
    // a tie goes to the lower slot.
    hole[0].ballPosition = {0, 0, 50};
    const uint8_t next = NextShooterOffline(hole.document, hole.context, hole.facts);
    EXPECT_LT(next, hole.document.playerCount);
    EXPECT_EQ(next, 2) << "the one who has not teed off, farthest from the pin";
}

TEST(TurnOrder, OnceAllHaveTeedOffTheFarthestFromThePinPlaysAndTheLowerSlotOnATie)
{
    // Slots 1 and 2 tie at 90, so slot 1 plays first, and slot 2 follows once slot 1 is out of
    // play.
    Hole hole{{40, 2}, {90, 2}, {90, 2}, {10, 3}};
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 1);
    hole[1].state = 1; // holed
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 2);
    for (uint8_t slot : {0, 2, 3})
        hole[slot].state = 1;
    hole.document.currentSlot = 3;
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 3) << "nobody plays: the current player";

    Hole alone{{40, kNotTeedOff}};
    EXPECT_EQ(NextShooterOffline(alone.document, alone.context, alone.facts), 0);
}

TEST(TurnOrder, AMatchLetsTheOtherSideTeeOffThenTheSideFartherAwayAlternatesItsPartners)
{
    Hole hole{{0, 1}, {0, 1}, {0, kNotTeedOff}, {0, kNotTeedOff}};
    hole.context.mode = GameMode::Match;
    hole.facts.firstSide = 0;
    // The entry holding 1 marks the partner who is up: slot 1 for side 0, and slot 2 for side 1,
    // whose players are slots 2 and 3.
    hole.document.sides[0].sideTurnBytes = {0, 1};
    hole.document.sides[1].sideTurnBytes = {1, 0};
    hole.document.sides[0].holeStrokes[0].Set(1);
    // Side 1 has yet to tee off, so it gets the turn before distances are compared.
    hole.document.sides[1].holeStrokes[0].Set(kNotTeedOff);
    EXPECT_EQ(FirstShooterOffline(hole.document, hole.context, hole.facts), 1);
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 2) << "side 1 tees off";

    hole.document.sides[1].holeStrokes[0].Set(1);
    // The sides' own positions decide here; the players' balls all lie at distance 0. Side 0 is
    // farther, 200 against 150.
    hole.document.sides[0].teePosition = {0, 0, 200};
    hole.document.sides[1].teePosition = {0, 0, 150};
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 1);
    // The same question gets a different answer: in a match, asking for the next shooter also
    // passes the turn to the partner. Call it once for each turn.
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 0) << "the partners alternate";
    hole.document.sides[1].teePosition = {0, 0, 200};
    // Slot 2 is still up for side 1, so being picked for the tee shot above did not pass the turn
    // to slot 3.
    EXPECT_EQ(NextShooterOffline(hole.document, hole.context, hole.facts), 2) << "a tie goes to side 1";
}

TEST(ShotStats, AShotAddsItsDistanceAndItsFinishAndAPenaltyAreaOnlyItsCount)
{
    // 300 and 400 make 500 units on the ground, times 0.3125 is 156.25. The height of 90 does not
    // count.
    EXPECT_FLOAT_EQ(ShotDistanceYards({0, 0, 0}, {300, 90, 400}), 156.25f) << "horizontal, 0.3125 yards a unit";

    // One record takes all four shots, so each expectation below includes the shots before it.
    RoundStatsRecord record;
    ShotStatsFacts drive{.distance = 250.7f, .canStand = true, .strokes = 1, .par = 4, .surfaceKind = 1};
    RecordShotStats(record, drive);
    EXPECT_FLOAT_EQ(record.longestShot, 250.7f);
    EXPECT_EQ(record.totalDistance, 250u) << "each shot's distance cut to whole yards";
    EXPECT_EQ(record.fairwayHits, 1u);
    EXPECT_EQ(record.shots, 1u);

    // surfaceKind 3 counts as a bunker finish for the next shot but not here, because the penalty
    // area takes precedence.
    ShotStatsFacts water{.distance = 300, .canStand = true, .inPenaltyArea = true, .strokes = 2, .surfaceKind = 3};
    RecordShotStats(record, water);
    EXPECT_FLOAT_EQ(record.longestShot, 300.0f) << "a penalty area where the player can stand still counts";
    EXPECT_EQ(record.outOfBounds, 1u);
    EXPECT_EQ(record.totalDistance, 250u) << "but adds no distance";
    EXPECT_EQ(record.bunkerFinishes, 0u);
    EXPECT_EQ(record.shots, 2u) << "a shot all the same";

    // The block holds back the longest shot only: 400 still goes into the total, 250 + 400 = 650.
    ShotStatsFacts blocked{.distance = 400, .longestBlocked = true, .canStand = true, .strokes = 2, .surfaceKind = 3};
    RecordShotStats(record, blocked);
    EXPECT_FLOAT_EQ(record.longestShot, 300.0f);
    EXPECT_EQ(record.totalDistance, 650u);
    EXPECT_EQ(record.bunkerFinishes, 1u);

    ShotStatsFacts putt{.distance = 3, .canStand = true, .putter = true, .perfect = true, .strokes = 4};
    RecordShotStats(record, putt);
    EXPECT_EQ(record.shots, 3u) << "a putt is counted apart";
    EXPECT_EQ(record.putts, 1u);
    EXPECT_EQ(record.perfectImpacts, 1u);
}

TEST(ShotStats, HoledShotsCountAsPuttsChipInsAcesAndAlbatrossesByMode)
{
    // In a match the side's strokes decide an ace: the player's 2 with a side count of 1 is one.
    // Outside a match, 2 strokes on a par 5 make an albatross; the match row with the same numbers
    // does not. A ball holed without the putter also sets the longest chip-in, aces included.
    struct Case {
        std::string_view name;
        ShotStatsFacts shot;
        uint32_t holedPutts, aces, albatrosses;
        float longestPutt, longestChipIn;
    };
    for (const Case& c : {
             Case{"a putt", {.distance = 8, .holed = true, .putter = true, .strokes = 3, .par = 4}, 1, 0, 0, 8, 0},
             Case{"an ace", {.distance = 150, .holed = true, .strokes = 1, .par = 3}, 0, 1, 0, 0, 150},
             Case{"an albatross", {.distance = 200, .holed = true, .strokes = 2, .par = 5}, 0, 0, 1, 0, 200},
             Case{"a match's side ace",
                  {.distance = 9, .holed = true, .strokes = 2, .sideStrokes = 1, .par = 5, .match = true},
                  0,
                  1,
                  0,
                  0,
                  9},
             Case{"no albatross in a match",
                  {.distance = 9, .holed = true, .strokes = 2, .sideStrokes = 2, .par = 5, .match = true},
                  0,
                  0,
                  0,
                  0,
                  9},
         }) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so that counts of 1 and longest distances belong to this
        // shot alone.
        RoundStatsRecord record;
        RecordShotStats(record, c.shot);
        EXPECT_EQ(record.holedBalls, 1u);
        EXPECT_EQ(record.holedPutts, c.holedPutts);
        EXPECT_EQ(record.holesInOne, c.aces);
        EXPECT_EQ(record.albatrosses, c.albatrosses);
        EXPECT_FLOAT_EQ(record.longestPutt, c.longestPutt);
        EXPECT_FLOAT_EQ(record.longestChipIn, c.longestChipIn);
    }
}

TEST(ReplayFlags, AHoledShotIsReplayedWholeFromAfarOrItsEndTwiceFromTheMiddleDistance)
{
    // Distance picks the flag for a holed ball: a putt from 70 gets the whole replay and one from
    // 30 none, while a chip from 200 shows its end twice and one from 400 the whole. A penalty
    // area cancels this. A special shot needs no holing, but an armed power shot must be both
    // perfect and at full power.
    struct Case {
        std::string_view name;
        ReplayFacts shot;
        uint32_t flags;
    };
    for (const Case& c : {
             Case{"a short putt", {.holeDistance = 30, .holed = true, .putter = true}, 0},
             Case{"a long putt", {.holeDistance = 70, .holed = true, .putter = true}, kReplayHoleIn},
             Case{"a chip from the middle", {.holeDistance = 200, .holed = true}, kReplayEndTwice},
             Case{"a spun chip", {.holeDistance = 50, .holed = true, .flightFlags = 0x2}, kReplayEndTwice},
             Case{"an ace from afar", {.holeDistance = 400, .holed = true, .flightFlags = 0x1}, kReplayHoleIn},
             Case{"holed but in a penalty area", {.holeDistance = 400, .holed = true, .inPenaltyArea = true}, 0},
             Case{"not holed", {.holeDistance = 200, .flightFlags = 0x3}, 0},
             Case{"a special shot", {.holeDistance = 200, .shotFlags = 0x20}, kReplaySpecial},
             Case{"a perfect power shot",
                  {.holeDistance = 200, .powerShotArmed = true, .impactGrade = 4, .fullPower = true},
                  kReplaySpecial},
             Case{"a power shot short of full", {.holeDistance = 200, .powerShotArmed = true, .impactGrade = 4}, 0},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplayFlagsOf(c.shot), c.flags);
    }
}

} // namespace
