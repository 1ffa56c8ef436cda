/*
 * Unit tests for the rules that score a round: pots, standings, the end of a hole, stroke limits,
 * time-outs, tee resets and ladder items. Most tests build a small `Round`, pair it with a
 * `RoundContext` from `Context` and a `RuleFacts`, call one of the free functions, then read the
 * result back from the document or the facts. The functions keep no result of their own here:
 * scores live in the document, while `RuleFacts` carries flags such as `holeTallied`,
 * `roundFinished` and `firstSide` from one call to the next. Several tests therefore depend on
 * reusing the same facts object, and the order of their calls matters.
 */
#include "round/scoring/standings.h"

#include "gamedata/records/user_record.h"
#include "gamedata/state/room_state.h"
#include "round/scoring/player_setup.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// `holeOrder` is filled to its end whatever `holeCount` says, so position p holds hole p and a
// nine-hole context still lists hole 12, at a position past the end of its round. The ladder item
// test relies on that.
RoundContext Context(GameMode mode, uint8_t holeCount = 18, bool online = false)
{
    RoundContext context;
    context.mode = mode;
    context.online = online;
    context.holeCount = holeCount;
    std::iota(context.holeOrder.begin(), context.holeOrder.end(), uint8_t{1});
    return context;
}

/// A round of `count` players on hole `hole` of par `par`, with every player in play.
struct Round {
    RoundDocument document;

    // The allocations come first because the lines below index into what they create, and
    // `holeNumber` is set before `CurrentHole()` so that the par lands on the hole under test.
    // Setting `order` to the slot makes ties fall in slot order unless a test changes it.
    Round(uint8_t count, uint8_t hole = 1, uint8_t par = 4)
    {
        document.AllocPlayers(count);
        document.AllocSides();
        document.AllocHoles();
        document.holeNumber = hole;
        document.CurrentHole()->par = par;
        for (uint8_t slot = 0; slot < count; ++slot)
            document.players[slot].order = slot;
    }
    PlayerRoundRecord& operator[](size_t slot) { return document.players[slot]; }
    // Hole numbers start at 1 and the stroke array at 0, so hole 5 writes index 4. `holeNumber`
    // must be at least 1 here.
    void Strokes(size_t slot, int strokes) { document.players[slot].holeStrokes[document.holeNumber - 1].Set(strokes); }
    void SideStrokes(size_t side, int strokes)
    {
        document.sides[side].holeStrokes[document.holeNumber - 1].Set(strokes);
    }
    // The low four bits hold a rank no two ranked players share, the high four bits one that tied
    // players share: 0x12 means joint first, but second once the tie is broken.
    uint8_t Unique(size_t slot) const { return document.players[slot].turnNibbles & 0xF; }
    uint8_t Shared(size_t slot) const { return document.players[slot].turnNibbles >> 4; }
};

TEST(HolePot, GrowsEveryThreePositionsAndDoublesOnTheLastHole)
{
    struct Case {
        uint32_t flags;
        uint8_t holeCount;
        int position;
        uint32_t pot;
    };
    // Without flags the pot is 20 plus 10 for each full three positions passed: position 12 gives
    // 20 + 3 * 10 = 50, and position 18 gives 70, doubled to 140. With 0x2000 the base is 100 and
    // the step 50, so hole 9 of 9 gives (100 + 2 * 50) * 2 = 400.
    const Case cases[] = {
        {0, 18, 1, 20},      {0, 18, 3, 20},      {0, 18, 4, 30},      {0, 18, 12, 50},
        {0, 18, 17, 70},     {0, 18, 18, 140},    {0x2000, 9, 1, 100}, {0x2000, 9, 9, 400},
        {0x1000, 18, 1, 50}, {0x3800, 18, 1, 20}, // the lowest base wins
    };
    for (const Case& c : cases) {
        RoundContext context = Context(GameMode::Stroke, c.holeCount);
        context.roomFlags = c.flags;
        EXPECT_EQ(GetHolePot(context, c.position), c.pot) << c.flags << " " << c.position;
    }
}

TEST(Standings, StrokePlayRanksByScoreThenZelAndBreaksTiesByOrderOnlyInTheUniqueRank)
{
    Round round(4);
    round[0].totalScore = 2;
    round[1].totalScore = 2;
    // The orders run against the slots, so a tie broken by slot number instead of `order` would
    // fail the checks on slots 0 and 1.
    round[0].order = 1;
    round[1].order = 0;
    // `totalScore` is unsigned but holds a score relative to par, so one under par is stored
    // wrapped round. The ranking has to compare it as signed, or this leader would come last.
    round[2].totalScore = static_cast<uint32_t>(-1);
    round[3].totalScore = 2;
    round[3].roundZel.Set(50); // better than the others at +2
    RuleFacts facts;
    UpdateStandings(round.document, Context(GameMode::Stroke), facts);
    EXPECT_EQ(round.Shared(2), 1);
    EXPECT_EQ(round.Unique(2), 1);
    EXPECT_EQ(round.Shared(3), 2);
    // Slots 0 and 1 tie on both score and zel, so they share rank 3, while their unique ranks are
    // 4 and 3.
    EXPECT_EQ(round.Shared(0), 3);
    EXPECT_EQ(round.Shared(1), 3);
    EXPECT_EQ(round.Unique(1), 3);
    EXPECT_EQ(round.Unique(0), 4);
    EXPECT_TRUE(facts.standingsChanged);
}

TEST(Standings, LeftPlayersNeitherRankNorCount)
{
    Round round(3);
    round[0].totalScore = 5;
    round[1].totalScore = 1;
    round[1].state = PlayerRoundRecord::kLeft;
    // A marker value that no ranking of three players could produce; finding it unchanged proves
    // the byte of a player who left is not written. Slot 0 then ranks second, not third, although
    // slot 1 has a better score.
    round[1].turnNibbles = 0x77;
    RuleFacts facts;
    UpdateStandings(round.document, Context(GameMode::Stroke), facts);
    EXPECT_EQ(round[1].turnNibbles, 0x77);
    EXPECT_EQ(round[0].turnNibbles, 0x22);
    EXPECT_EQ(round[2].turnNibbles, 0x11);
}

TEST(Standings, OfflineStrokePlayOrdersTheNextTeesByStrokesAndKeepsTiesInTheEarlierOrder)
{
    Round round(4);
    const int strokes[] = {5, 3, 5, 4};
    for (size_t slot = 0; slot < 4; ++slot) {
        round.Strokes(slot, strokes[slot]);
        round[slot].presentBefore = static_cast<uint8_t>(slot);
    }
    // The earlier order is now slot 2, slot 1, slot 0, slot 3. The two players on 5 strokes must
    // therefore come out with slot 2 ahead of slot 0, against their slot numbers.
    round[2].presentBefore = 0; // teed off first on this hole
    round[0].presentBefore = 2;
    RuleFacts facts;
    UpdateStandings(round.document, Context(GameMode::Stroke), facts);
    // A reference, not a copy, so the check after the second update sees the rewritten order.
    // Entries are tee positions counted from 1 and indexed by slot: strokes 3, 4, 5, 5 belong to
    // slots 1, 3, 2, 0, which gives {4, 1, 3, 2}. `presentBefore` receives the same order counted
    // from 0.
    const auto& order = round.document.CurrentHole()->teeOrderBySlot;
    EXPECT_EQ(order, (std::array<uint8_t, 4>{4, 1, 3, 2}));
    EXPECT_EQ(round[0].presentBefore, 3);
    EXPECT_EQ(round[1].presentBefore, 0);

    // A player who left tees off last; online the server orders the tees and nothing is rewritten.
    round[1].state = PlayerRoundRecord::kLeft;
    UpdateStandings(round.document, Context(GameMode::Stroke), facts);
    EXPECT_EQ(order[1], 4);
    Round online(2);
    online.Strokes(0, 6);
    online.Strokes(1, 3);
    UpdateStandings(online.document, Context(GameMode::Stroke, 18, true), facts);
    EXPECT_EQ(online.document.CurrentHole()->teeOrderBySlot, (std::array<uint8_t, 4>{}));
}

TEST(Standings, LadderAndMatchCountEachPlayedHoleOnceAndAPlayOffAgain)
{
    for (const GameMode mode : {GameMode::Ladder, GameMode::Match}) {
        Round round(mode == GameMode::Match ? 4 : 2, 18);
        // Holes won are kept in different places: on the side in a match, but in the player's
        // `totalScore` in ladder play, where that field is no score against par.
        auto wins = [&](size_t who) {
            return mode == GameMode::Match ? round.document.sides[who].holesWon : round[who].totalScore;
        };
        if (mode == GameMode::Match) {
            round.SideStrokes(0, 5);
            round.SideStrokes(1, 4);
        } else {
            round.Strokes(0, 5);
            round.Strokes(1, 4);
        }
        const RoundContext context = Context(mode);
        // One facts object per mode goes through all the calls below, since it is what remembers
        // that the hole has been counted. A fresh one for the second update would not test the
        // repeat.
        RuleFacts facts;
        UpdateStandings(round.document, context, facts); // the score board
        UpdateStandings(round.document, context, facts); // and the end of the game, for the same last hole
        EXPECT_EQ(round.document.CurrentHole()->holeState, 1);
        EXPECT_EQ(wins(1), 1u);
        EXPECT_EQ(wins(0), 0u);

        // The strokes are not entered again, so the second win also shows that the reset leaves
        // the 5:4 result in place while reopening the hole for counting.
        ResetHolePlayers(round.document, context, facts, {}); // a play-off on the same hole
        UpdateStandings(round.document, context, facts);
        EXPECT_EQ(wins(1), 2u);

        ResetHolePlayers(round.document, context, facts, {});
        // Once the round is finished, even a hole reopened by the reset adds no win.
        facts.roundFinished = true;
        UpdateStandings(round.document, context, facts);
        EXPECT_EQ(wins(1), 2u);
    }
}

TEST(Standings, LadderRanksMoreHolesWonFirstAndZelBattleByBalance)
{
    Round ladder(2);
    ladder.Strokes(0, 3);
    ladder.Strokes(1, 3);
    RuleFacts facts;
    UpdateStandings(ladder.document, Context(GameMode::Ladder), facts);
    // `holeState` names the winner, 0 or 1, and is 2 when the hole is halved, as here with 3
    // strokes each.
    EXPECT_EQ(ladder.document.CurrentHole()->holeState, 2);
    ladder[1].totalScore = 1;
    UpdateStandings(ladder.document, Context(GameMode::Ladder), facts);
    EXPECT_EQ(ladder[1].turnNibbles, 0x11);
    EXPECT_EQ(ladder[0].turnNibbles, 0x22);

    Round zel(3);
    zel[0].roundBalance = -10;
    zel[1].roundBalance = 30;
    zel[2].roundBalance = 30;
    UpdateStandings(zel.document, Context(GameMode::ZelBattle), facts);
    EXPECT_EQ(zel[0].turnNibbles, 0x33);
    EXPECT_EQ(zel[1].turnNibbles, 0x11);
    // Slots 1 and 2 tie on 30, so both have shared rank 1 and `order` gives slot 2 unique rank 2.
    // Slot 0 takes rank 3 in both halves, because a tie uses up the places it covers.
    EXPECT_EQ(zel[2].turnNibbles, 0x12);
}

TEST(Standings, MatchSwitchesTheFirstSideWhenItLostTheHoleAndSwapsTheTurnBytes)
{
    Round round(4);
    round.SideStrokes(0, 6);
    round.SideStrokes(1, 4);
    round.document.sides[0].sideTurnBytes = {1, 2};
    RuleFacts facts;
    UpdateStandings(round.document, Context(GameMode::Match), facts);
    // Side 0 teed first and lost 6:4, so the honour passes to side 1, and the two turn bytes trade
    // places with it.
    EXPECT_EQ(facts.firstSide, 1);
    EXPECT_EQ(round.document.sides[0].sideTurnBytes, (std::array<uint8_t, 2>{2, 1}));
    round.SideStrokes(1, 3); // side 1 tees first now and wins again: it keeps the honour
    UpdateStandings(round.document, Context(GameMode::Match), facts);
    EXPECT_EQ(facts.firstSide, 1);
}

TEST(Standings, GuildBattleComparesTheRepresentativesUpToTheFirstUnplayedHole)
{
    Round round(1, 3);
    RoomPlayerRecord a, b;
    // Lower strokes win: 3 against 4 gives hole 1 to the first seat, and 5 against 5 halves hole
    // 2. On hole 3 the 0 in the second record must not count as a winning score, which the
    // not-played mark prevents.
    a.holeStrokeCount = {3, 5, 4};
    b.holeStrokeCount = {4, 5, 0};
    RoundContext context = Context(GameMode::GuildBattle);
    context.guildSeats = {&a, &b};
    round.document.GetHole(3)->holeState = HoleEntry::kNotPlayed;
    RuleFacts facts;
    UpdateStandings(round.document, context, facts);
    EXPECT_EQ(round.document.GetHole(1)->holeState, 0);
    EXPECT_EQ(round.document.GetHole(2)->holeState, 2);
    EXPECT_EQ(round.document.GetHole(3)->holeState, HoleEntry::kNotPlayed);
}

TEST(HoleOver, EachModeEndsTheHoleByItsOwnRule)
{
    struct Case {
        GameMode mode;
        // State 0 is still playing, 1 has finished the hole, 2 is waiting for the first tee shot,
        // and `kLeft` is out of the round. A player who left does not hold up the others.
        uint32_t state0, state1;
        int strokes0, strokes1;
        bool over;
    };
    // For match play, a finished side 0 ends the hole even at 9:2, while a finished side 1 on 4
    // ends it when side 0 already has 5 but not when it has 3. In the tournament row slot 0 is
    // done and slot 1 is not, yet the hole is over. The last two modes do not end it even with
    // both players finished.
    const Case cases[] = {
        {GameMode::Stroke, 1, 1, 4, 5, true},
        {GameMode::Stroke, 1, 0, 4, 5, false},
        {GameMode::Stroke, 1, 2, 4, 0, false}, // set up, not yet teed off
        {GameMode::Stroke, 1, PlayerRoundRecord::kLeft, 4, -1, true},
        {GameMode::Ladder, 1, 1, 4, 5, true},
        {GameMode::Ladder, 1, 0, 4, 4, true},  // player 1 can at best halve
        {GameMode::Ladder, 1, 0, 4, 3, false}, // player 1 can still win
        {GameMode::ZelBattle, 0, 1, 4, 4, true},
        {GameMode::ZelBattle, 0, 1, 3, 4, false},
        {GameMode::Match, 1, 0, 9, 2, true}, // side 0 done, whatever side 1 has
        {GameMode::Match, 0, 1, 5, 4, true},
        {GameMode::Match, 0, 1, 3, 4, false},
        {GameMode::Tournament, 1, 0, 4, 0, true},
        {GameMode::GuildBattle, 0, 0, 4, 0, false},
        {GameMode::FirstStart, 1, 1, 4, 4, false},
        {GameMode::CaddieLessons, 1, 1, 4, 4, false},
    };
    for (const Case& c : cases) {
        const bool match = c.mode == GameMode::Match;
        Round round(match ? 4 : 2);
        if (match) {
            round.document.sides[0].state = c.state0;
            round.document.sides[1].state = c.state1;
            round.SideStrokes(0, c.strokes0);
            round.SideStrokes(1, c.strokes1);
        } else {
            round[0].state = c.state0;
            round[1].state = c.state1;
            round.Strokes(0, c.strokes0);
            round.Strokes(1, c.strokes1);
        }
        // Fresh for each row, because `IsHoleOver` writes to it: in stroke play a positive answer
        // also raises `standingsChanged`, and a flag left from an earlier row would spoil the
        // check below.
        RuleFacts facts;
        EXPECT_EQ(IsHoleOver(round.document, Context(c.mode), facts), c.over)
            << static_cast<int>(c.mode) << " " << c.state0 << c.state1 << " " << c.strokes0 << ":" << c.strokes1;
        if (c.mode == GameMode::Stroke) {
            EXPECT_EQ(facts.standingsChanged, c.over);
        }
    }
}

TEST(HoleOver, APlayerWithoutAResultIsOneStillInPlay)
{
    Round round(2);
    // A stroke count of -1 stands for no result. It matters while the player is in play: once slot
    // 0 is finished too, the same -1 no longer counts.
    round.Strokes(0, -1);
    round.Strokes(1, -1);
    round[1].state = 1;
    RuleFacts facts;
    EXPECT_TRUE(HasPlayerWithoutHoleResult(round.document, Context(GameMode::Stroke), facts));
    round[0].state = 1;
    EXPECT_FALSE(HasPlayerWithoutHoleResult(round.document, Context(GameMode::Stroke), facts));

    Round match(4);
    // Side 0 has no result and side 1 has one. The answer is false while side 0 tees first and
    // true once `firstSide` is 1, so it follows the side that tees second.
    match.SideStrokes(0, -1);
    match.SideStrokes(1, 3);
    EXPECT_FALSE(HasPlayerWithoutHoleResult(match.document, Context(GameMode::Match), facts));
    facts.firstSide = 1;
    EXPECT_TRUE(HasPlayerWithoutHoleResult(match.document, Context(GameMode::Match), facts));
}

TEST(FinishHole, TalliesTheNextHoleOfTheOrderOnceAndMarksThePlayerFinished)
{
    Round round(2, 5, 4);
    RoundContext context = Context(GameMode::Stroke);
    context.holeOrder[0] = 5; // the round begins on hole 5
    // Holes 1 and 5 trade places so that the order still lists each hole once. After the first
    // call the next hole in the order is 2, not 5, which is how a repeated report of hole 5 adds
    // nothing.
    context.holeOrder[4] = 1;
    round.Strokes(0, 6);
    RuleFacts facts;
    EXPECT_TRUE(FinishHole(round.document, context, facts, 0));
    EXPECT_TRUE(FinishHole(round.document, context, facts, 0)); // a second report of the same hole
    EXPECT_EQ(round[0].totalStrokesByte, 6);
    // Six strokes on a par 4 give +2; a second tally would have made it +4 and the stroke total
    // 12.
    EXPECT_EQ(static_cast<int32_t>(round[0].totalScore), 2);
    EXPECT_EQ(round[0].holePosition, 1u);
    EXPECT_EQ(round[0].state, 1u);

    EXPECT_FALSE(FinishHole(round.document, context, facts, 2)); // no such slot
    round[1].state = PlayerRoundRecord::kLeft;
    // The call succeeds for a player who left but keeps the left state, so a late report cannot
    // bring that player back into the round.
    EXPECT_TRUE(FinishHole(round.document, context, facts, 1));
    EXPECT_EQ(round[1].state, PlayerRoundRecord::kLeft);

    Round ended(1, 1, 4);
    ended.Strokes(0, 3);
    // After the end of the round the hole is no longer tallied, so the position stays 0, but the
    // player is still marked finished.
    facts.roundFinished = true;
    FinishHole(ended.document, Context(GameMode::Stroke), facts, 0);
    EXPECT_EQ(ended[0].holePosition, 0u);
    EXPECT_EQ(ended[0].state, 1u);
}

TEST(FinishHole, InAMatchTheSideAndThePartnerFinishTooAndTakeTheSidesWins)
{
    Round round(4, 1, 4);
    for (uint8_t slot = 0; slot < 4; ++slot)
        round[slot].team = slot / 2;
    round[0].partner = 1;
    round[1].partner = 0;
    round.SideStrokes(0, 5);
    round.document.sides[0].holesWon = 3;
    RuleFacts facts;
    const RoundContext context = Context(GameMode::Match);
    // Outside match play there is no side to finish, so the call is refused.
    EXPECT_FALSE(FinishSide(round.document, Context(GameMode::Stroke), facts, 0));
    EXPECT_TRUE(FinishSide(round.document, context, facts, 0));
    EXPECT_EQ(round.document.sides[0].state, 1u);
    EXPECT_EQ(round.document.sides[0].strokeSum, 5);
    for (size_t slot : {0, 1}) {
        EXPECT_EQ(round[slot].state, 1u);
        // In a match the players take over the side's 3 holes won as their total, not a score from
        // the 5 strokes.
        EXPECT_EQ(round[slot].totalScore, 3u);
    }
    EXPECT_EQ(round[2].state, 0u);
}

TEST(StrokeLimit, ParPlusFourStopsAPlayerInPlayAndGivingUpRecordsParPlusFive)
{
    Round round(1, 1, 4);
    const RoundContext context = Context(GameMode::Stroke);
    // The limit depends on the state: on a par 4, 8 strokes stop a player still in play, since
    // another stroke would make 9, while a player who finished with 8 is within it and one with 9
    // is not.
    round.Strokes(0, 8);
    EXPECT_TRUE(IsOverStrokeLimit(round.document, context));
    round[0].state = 1;
    EXPECT_FALSE(IsOverStrokeLimit(round.document, context));
    round.Strokes(0, 9);
    EXPECT_TRUE(IsOverStrokeLimit(round.document, context));
    GiveUpHole(round.document, context, 0);
    EXPECT_EQ(round[0].holeStrokes[0].GetInt(), 9);
    EXPECT_EQ(round[0].giveUps, 1);

    Round match(2, 1, 3);
    // Slot 0 belongs to side 1, so a mix-up of slot and side would show. On this par 3 the limit
    // is 7 and giving up records 8, on the side alone; the player's own count stays 0.
    match[0].team = 1;
    match.SideStrokes(1, 7);
    EXPECT_TRUE(IsOverStrokeLimit(match.document, Context(GameMode::Match)));
    GiveUpHole(match.document, Context(GameMode::Match), 0);
    EXPECT_EQ(match.document.sides[1].holeStrokes[0].GetInt(), 8);
    EXPECT_EQ(match[0].holeStrokes[0].GetInt(), 0);
}

TEST(TimeOuts, ThreeOnAHoleAreTooManyAndOfflineThePlayerLeaves)
{
    Round round(4);
    // In a match the partners' time-outs are added, 2 + 1 = 3, which reaches the limit; in stroke
    // play slot 0 has just its own 2.
    round[0].partner = 1;
    round[0].timeOutsOnHole = 2;
    round[1].timeOutsOnHole = 1;
    EXPECT_EQ(HasTooManyTimeOuts(round.document, Context(GameMode::Stroke)), TimeOutVerdict::Within);
    EXPECT_EQ(HasTooManyTimeOuts(round.document, Context(GameMode::Match)), TimeOutVerdict::TooManyAndLeaves);
    EXPECT_EQ(HasTooManyTimeOuts(round.document, Context(GameMode::Match, 18, true)), TimeOutVerdict::TooMany);
    // `FirstStart` does not add the partner's time-out either, and at 3 the player leaves even
    // though the context is online.
    EXPECT_EQ(HasTooManyTimeOuts(round.document, Context(GameMode::FirstStart, 18, true)), TimeOutVerdict::Within);
    round[0].timeOutsOnHole = 3;
    EXPECT_EQ(HasTooManyTimeOuts(round.document, Context(GameMode::FirstStart, 18, true)),
              TimeOutVerdict::TooManyAndLeaves);
}

TEST(ResetHolePlayers, PutsThePresentPlayersOnTheTee)
{
    Round round(3);
    round[1].state = PlayerRoundRecord::kLeft;
    round[0].timeOutsOnHole = 2;
    round[0].shotBonusKind = round.document.sides[1].shotBonusKind = 9; // the last hole's power spin
    round[0].shotBonusFlag = round.document.sides[1].shotBonusFlag = 2;
    RuleFacts facts;
    // Set beforehand so that the last check can see the reset clear it; that clearing is what
    // allows the next hole to be counted.
    facts.holeTallied = true;
    // Three different coordinates, so a swapped axis shows up. The player who left keeps a ball
    // position of 0.
    const Vec3 tee{1, 2, 3};
    ResetHolePlayers(round.document, Context(GameMode::Match), facts, tee, uint8_t{2});
    EXPECT_EQ(round.document.CurrentHole()->activePlayers, 2);
    EXPECT_EQ(round[0].ballPosition.z, 3);
    EXPECT_EQ(round[0].timeOutsOnHole, 0);
    EXPECT_EQ(round[0].lieVariant, 2);
    EXPECT_EQ(round[1].ballPosition.z, 0);
    EXPECT_EQ(round.document.sides[1].teePosition.y, 2);
    EXPECT_EQ(round[0].shotBonusKind, 0) << "a new hole's bonus is earned on it";
    EXPECT_EQ(round[0].shotBonusFlag, 0);
    EXPECT_EQ(round.document.sides[1].shotBonusKind, 0);
    EXPECT_EQ(round.document.sides[1].shotBonusFlag, 0);
    EXPECT_FALSE(facts.holeTallied);
}

TEST(LadderItems, RewardAtEveryHoleOfNineAndEverySecondOfEighteenButNeverOutsideTheOrder)
{
    // One value repeated throughout, so the result does not depend on which entry a position
    // reads; 20 entries cover all 18 positions.
    const std::vector<uint32_t> randoms(20, 42); // 42 % 100 falls in the weight of item 10
    struct Case {
        uint8_t holeCount, hole;
        bool rewarded;
    };
    // The last row asks for hole 12 in a nine-hole round: it is in the filled array but beyond the
    // first nine positions, so there is no reward.
    const Case cases[] = {{9, 1, true}, {9, 9, true}, {18, 1, false}, {18, 2, true}, {18, 18, true}, {9, 12, false}};
    for (const Case& c : cases) {
        Round round(2, c.hole);
        RoundContext context = Context(GameMode::Ladder, c.holeCount);
        context.positionRandoms = randoms;
        EXPECT_EQ(LadderRewardItem(round.document, context).has_value(), c.rewarded)
            << int(c.holeCount) << " " << int(c.hole);
    }

    struct Roll {
        uint32_t random;
        ItemTypeId item;
    };
    // The values sit at the edges of the weight bands: 0 to 14, 15 to 27, 28 to 45 and 46 to 57
    // each give one item, and a new one starts at 76. 199 is reduced to 99 and lands in the last
    // band. Changing one weight shifts the edges after it.
    for (const Roll roll : {Roll{0, 0x18000000}, Roll{14, 0x18000000}, Roll{15, 0x18000001}, Roll{27, 0x18000001},
                            Roll{28, 0x1800000A}, Roll{45, 0x1800000A}, Roll{46, 0x1800000B}, Roll{57, 0x1800000B},
                            Roll{75, 0x18000004}, Roll{76, 0x1800000C}, Roll{199, 0x1800000C}}) {
        Round round(2, 2);
        RoundContext context = Context(GameMode::Ladder, 9);
        const std::vector<uint32_t> table(10, roll.random);
        context.positionRandoms = table;
        EXPECT_EQ(LadderRewardItem(round.document, context), roll.item) << roll.random;
    }

    Round round(3, 4);
    round[2].state = PlayerRoundRecord::kLeft;
    RoundContext context = Context(GameMode::Ladder, 9);
    context.positionRandoms = randoms;
    std::array<UserInfoRecord, 4> slots{};
    for (auto& slot : slots)
        slot.selection.items = {0x18000010, 0x1800000D, 0x1800000D};
    GrantLadderItems(round.document, context, slots);
    EXPECT_EQ(slots[0].selection.items[1], 0x1800000Au);
    EXPECT_EQ(slots[0].selection.items[2], 0x1800000Du);
    EXPECT_EQ(slots[2].selection.items[1], 0x1800000Du);
    // Slot 1 already received an item at index 1, so index 2 is where another grant would land; it
    // stays unchanged because stroke play grants nothing.
    GrantLadderItems(round.document, Context(GameMode::Stroke, 9), slots);
    EXPECT_EQ(slots[1].selection.items[2], 0x1800000Du);
}

} // namespace
