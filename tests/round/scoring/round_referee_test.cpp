/*
 * Plays whole rounds through RoundReferee from scripted shot outcomes and checks the strokes, hole
 * results, totals and Zel left in its document. A script gives a par and one list of outcomes per
 * slot for each hole, in the order of play rather than by hole number. The referee draws from a
 * slot's list when that slot's turn comes, so a list may hold more than a decided hole uses.
 * Results are stored by hole number, which is why the tests with shuffled orders look them up
 * there.
 */
#include "round/scoring/round_referee.h"

#include "round/scoring/standings.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using enum ShotOutcome;

// The length of the order becomes the hole count, so the order must fit into the context's hole
// array.
RoundContext Context(GameMode mode, std::initializer_list<uint8_t> order)
{
    RoundContext context;
    context.mode = mode;
    context.holeCount = static_cast<uint8_t>(order.size());
    std::copy(order.begin(), order.end(), context.holeOrder.begin());
    return context;
}

// Takes a hole number counted from 1, not a place in the order. With the order 3, 1 the first hole
// played is found at index 2.
int Strokes(RoundReferee& referee, uint8_t slot, uint8_t hole)
{
    return referee.Document().players[slot].holeStrokes[hole - 1].GetInt();
}

TEST(RoundReferee, PlaysAStrokeRoundOfFourWithPenaltiesAndTheStrokeLimit)
{
    RoundReferee referee(Context(GameMode::Stroke, {3, 1}), 4);
    // The first row is hole 3 with par 4, the second is hole 1 with par 3. Slot 1's four shots on
    // hole 3 include a penalty, which makes 4 + 1 = 5 strokes.
    const RefereeHole holes[] = {
        {4, {{{Rest, Rest, Holed}, {Rest, Penalty, Rest, Holed}, {Holed}, {Rest, Rest, Rest, Rest, Rest, Rest, Rest}}}},
        {3, {{{Rest, Rest, Rest, Holed}, {GiveUp}, {Rest, Holed}, {Rest, TimeOut, Holed}}}},
    };
    EXPECT_EQ(referee.PlayRound(holes), 2);
    EXPECT_TRUE(referee.Over());
    EXPECT_EQ(Strokes(referee, 0, 3), 3);
    EXPECT_EQ(Strokes(referee, 1, 3), 5) << "water costs a stroke";
    EXPECT_EQ(Strokes(referee, 2, 3), 1);
    EXPECT_EQ(Strokes(referee, 3, 3), 9) << "given up at par + 5 once par + 4 is reached unholed";
    // Giving up on the first shot books par + 5, here 3 + 5 = 8.
    EXPECT_EQ(Strokes(referee, 1, 1), 8);
    EXPECT_EQ(Strokes(referee, 3, 1), 3) << "a time-out costs a stroke";
    // The total is stored unsigned, so a score under par has to be cast back before it reads as a
    // negative number.
    const auto totals = [&](uint8_t slot) { return static_cast<int32_t>(referee.Document().players[slot].totalScore); };
    // Each sum adds the two holes relative to par, in the order of play: slot 0 has 3 - 4 = -1 and
    // 4 - 3 = +1.
    EXPECT_EQ(totals(0), -1 + 1);
    EXPECT_EQ(totals(1), 1 + 5);
    EXPECT_EQ(totals(2), -3 - 1);
    EXPECT_EQ(totals(3), 5 + 0);
    // The high digit is the place in the standings. The totals 0, 6, -4 and 5 put slot 2 first and
    // slot 1 last.
    EXPECT_EQ(referee.Document().players[2].turnNibbles >> 4, 1) << "the best total leads";
    EXPECT_EQ(referee.Document().players[1].turnNibbles >> 4, 4);
}

TEST(RoundReferee, DecidesALadderHoleBeforeTheLoserHolesOut)
{
    RoundReferee referee(Context(GameMode::Ladder, {1, 2, 3}), 2);
    const RefereeHole holes[] = {
        {4, {{{Rest, Holed}, {Rest, Rest, Rest, Rest, Holed}}}}, // decided when player 0 holes in 2
        {4, {{{Rest, Rest, Rest, Holed}, {Rest, Rest, Rest, Holed}}}},
        {3, {{{Rest, Rest, Holed}, {Holed}}}},
    };
    EXPECT_EQ(referee.PlayRound(holes), 3);
    EXPECT_EQ(Strokes(referee, 1, 1), 3) << "the loser took one stroke more and stopped";
    // The state names the winning slot, 0 or 1, and 2 stands for a shared hole. Here slot 0 wins 2
    // strokes to 3, both then take 4, and slot 1 wins with a hole in one.
    EXPECT_EQ(referee.Document().GetHole(1)->holeState, 0);
    EXPECT_EQ(referee.Document().GetHole(2)->holeState, 2);
    EXPECT_EQ(referee.Document().GetHole(3)->holeState, 1);
    // In a ladder the total counts holes won, not strokes, and the shared hole adds nothing to
    // either player.
    EXPECT_EQ(referee.Document().players[0].totalScore, 1u);
    EXPECT_EQ(referee.Document().players[1].totalScore, 1u);
}

TEST(RoundReferee, PlaysAMatchOfTwoSidesTakingTurns)
{
    RoundReferee referee(Context(GameMode::Match, {1, 2}), 4);
    // On hole 2 slot 2 holes its side's first shot, so slot 3 never gets a turn and its list can
    // be empty.
    const RefereeHole holes[] = {
        // Side 0 alternates 0, 1, 0; side 1 alternates 2, 3, 2, 3.
        {4, {{{Rest, Holed}, {Rest}, {Rest, Rest}, {Rest, Holed}}}},
        {4, {{{Rest, Rest}, {Rest, Holed}, {Holed}, {}}}},
    };
    EXPECT_EQ(referee.PlayRound(holes), 2);
    const RoundDocument& round = referee.Document();
    EXPECT_EQ(round.sides[0].holeStrokes[0].GetInt(), 3);
    EXPECT_EQ(round.sides[1].holeStrokes[0].GetInt(), 4) << "decided: the other side took its last stroke";
    EXPECT_EQ(round.sides[1].holeStrokes[1].GetInt(), 1);
    EXPECT_EQ(round.sides[0].holesWon, 1u);
    EXPECT_EQ(round.sides[1].holesWon, 1u);
}

TEST(RoundReferee, CarriesAZelBattlePotAlongAShuffledOrderToTheNextWinner)
{
    RoundContext context = Context(GameMode::ZelBattle, {5, 2, 9});
    // The last argument is the Zel that each player brings into the room, the 1000 from which the
    // balances below are counted.
    RoundReferee referee(context, 3, 1000);
    const RefereeHole holes[] = {
        {4, {{{Rest, Holed}, {Rest, Holed}, {Rest, Rest, Holed}}}}, // shared: carried
        {4, {{{Rest, Rest, Holed}, {Rest, Holed}, {Rest, Rest, Holed}}}},
        {3, {{{Holed}, {Holed}, {Holed}}}},
    };
    EXPECT_EQ(referee.PlayRound(holes), 3);
    RoundDocument& round = referee.Document();
    // The arguments 1 and 2 are places in the order, which contains no hole 1.
    const uint32_t first = GetHolePot(context, 1), second = GetHolePot(context, 2);
    // This is what each loser pays when hole 2 is won after hole 5 was shared. The winner collects
    // it from two losers, hence 2 * carried, and the payments cancel out.
    const uint32_t carried = 2 * (first + second);
    EXPECT_EQ(round.GetHole(2)->potCarried, 1);
    EXPECT_EQ(round.players[1].holeValues[1].GetInt(), static_cast<int32_t>(2 * carried));
    EXPECT_EQ(round.players[1].holeZelResult, 0) << "the last hole was settled without a winner";
    EXPECT_EQ(round.players[0].holeValues[1].GetInt(), -static_cast<int32_t>(carried));
    EXPECT_EQ(referee.RoomZel()[1], 1000 + 2 * carried);
    EXPECT_EQ(referee.RoomZel()[2], 1000 - carried);
    EXPECT_EQ(round.players[1].roundBalance, static_cast<int32_t>(2 * carried));
    EXPECT_EQ(round.players[1].turnNibbles >> 4, 1);
    EXPECT_EQ(round.zelPot.carryOverCount, 1) << "the last hole was shared and carries nowhere";
    // Hole 10 follows hole 9 by number but is not in the order, so a pot there would mean that the
    // carry ignored the order.
    EXPECT_EQ(round.GetHole(10)->pot, 0u);
}

TEST(RoundReferee, PlaysTheThirtyPlayerModesAndTheGuildBattleAlone)
{
    for (const GameMode mode : {GameMode::Tournament, GameMode::TeamTournament, GameMode::GuildBattle}) {
        RoundReferee referee(Context(mode, {1, 2}), 1);
        // A par 4 in four strokes adds 0 and a par 5 given up at 5 + 5 = 10 adds 5, so each mode
        // must end on a total of 5.
        const RefereeHole holes[] = {{4, {{{Rest, Rest, Rest, Holed}}}}, {5, {{{GiveUp}}}}};
        EXPECT_EQ(referee.PlayRound(holes), 2);
        EXPECT_EQ(Strokes(referee, 0, 1), 4);
        EXPECT_EQ(Strokes(referee, 0, 2), 10);
        EXPECT_EQ(static_cast<int32_t>(referee.Document().players[0].totalScore), 5) << int(mode);
        EXPECT_TRUE(referee.Over());
    }
}

} // namespace
