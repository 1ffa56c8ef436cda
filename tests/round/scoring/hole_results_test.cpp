/*
 * Exercises the rules that end a golf hole: what is shown for it, who wins it, how the zel battle
 * pot is paid out or carried, which hole comes next and whom a spectator watches. The rules that
 * alter a round work on a RoundDocument, set up by Round, and read mode and hole order from the
 * RoundContext that Context makes. Such a test puts strokes and states in place, calls a rule and
 * reads the document back. holeNumber has to be right before strokes are written, because Strokes
 * and StrokesOf both index by it.
 */
#include "round/scoring/hole_results.h"

#include "base/encoding.h"
#include "round/scoring/round_decisions.h"
#include "round/scoring/standings.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The order starts as 1, 2, 3 and so on over the array's full length, whatever holeCount is. Tests
// with a shorter count overwrite the leading entries themselves.
RoundContext Context(GameMode mode, uint8_t holeCount = 18)
{
    RoundContext context;
    context.mode = mode;
    context.holeCount = holeCount;
    std::iota(context.holeOrder.begin(), context.holeOrder.end(), uint8_t{1});
    return context;
}

// Slot n gets connection id 10 + n, so the winner 10 passed in the zel battle tests is slot 0. The
// allocations come first because the loop writes into the player array.
struct Round {
    RoundDocument document;
    explicit Round(uint8_t count)
    {
        document.AllocPlayers(count);
        document.AllocSides();
        document.AllocHoles();
        document.playerCount = count;
        for (uint8_t slot = 0; slot < count; ++slot) {
            document.players[slot].order = slot;
            document.players[slot].connectionId = 10u + slot;
        }
    }
    void Strokes(size_t slot, int strokes) { document.players[slot].holeStrokes[document.holeNumber - 1].Set(strokes); }
    int StrokesOf(size_t slot) const { return document.players[slot].holeStrokes[document.holeNumber - 1].GetInt(); }
};

TEST(StrokeHoleResult, NamesTheScoreAgainstParAndTellsAGiveUpFromAHighHoledScore)
{
    // Two rows have 9 strokes on par 4 and differ in holed alone: holed out gives +5, not holed
    // gives the word for giving up. One stroke on par 3 is -2, the same margin as 2 on par 4, yet
    // it gets a word of its own.
    const struct {
        int strokes, par;
        bool holed;
        const char* word;
        const char* pose;
    } cases[] = {
        {1, 3, true, "홀인원"_ko, "홀인원승리포즈"_ko}, // not an eagle
        {2, 5, true, "알바트로스"_ko, "홀인원승리포즈"_ko}, {2, 4, true, "이글"_ko, "홀인원승리포즈"_ko},
        {3, 4, true, "버디"_ko, "이글버디승리포즈"_ko},     {4, 4, true, "파"_ko, "세이브파승리포즈"_ko},
        {5, 4, true, "보기"_ko, "보기실격실망포즈"_ko},     {7, 4, true, "트리플보기"_ko, "보기실격실망포즈"_ko},
        {9, 4, true, "+5", "보기실격실망포즈"_ko},          {9, 4, false, "포기"_ko, "보기실격실망포즈"_ko},
    };
    for (const auto& c : cases) {
        const HoleResultShow show = StrokeHoleResult(c.strokes, c.par, c.holed);
        EXPECT_EQ(show.word, c.word) << c.strokes << " on par " << c.par;
        EXPECT_EQ(show.pose, std::string_view(c.pose)) << c.strokes << " on par " << c.par;
        EXPECT_EQ(show.music, c.strokes > c.par ? "bgm_over_par.mp3" : "bgm_under_par.mp3");
    }
}

TEST(LadderHole, GoesOnUntilTheFinisherCannotBeCaughtThenFinishesTheOther)
{
    const RoundContext context = Context(GameMode::Ladder);
    RuleFacts facts;
    {
        Round round(2);
        // State 1 marks a player as done with the hole. Slot 0 is done in 4 and slot 1 lies at 3,
        // so one more stroke can still make it 4 against 4. The result is empty and slot 1 stays
        // in state 0.
        round.document.players[0].state = 1;
        round.Strokes(0, 4);
        round.Strokes(1, 3); // can still halve the hole
        EXPECT_FALSE(DecideLadderHole(round.document, context, facts, 0));
        EXPECT_EQ(round.document.players[1].state, 0u);
    }
    {
        Round round(2);
        round.document.players[0].state = 1;
        round.Strokes(0, 3);
        round.Strokes(1, 3);
        EXPECT_EQ(DecideLadderHole(round.document, context, facts, 0), HoleOutcome::Win);
        // Slot 1 already had 3 strokes against a finished 3, so his next stroke makes 4 at best.
        // The decision writes that stroke and sets his state to 1.
        EXPECT_EQ(round.StrokesOf(1), 4);
        EXPECT_EQ(round.document.players[1].state, 1u);
    }
    {
        // One stroke behind, but too far ahead in holes won for the rest of the round to matter: halved.
        Round round(2);
        // Hole 17 of 18 leaves two holes counting this one, fewer than the lead of 5. The strokes
        // are the same as in the first block, where the hole stayed open.
        round.document.holeNumber = 17;
        round.document.players[0].state = 1;
        round.document.players[0].totalScore = 5;
        round.Strokes(0, 4);
        round.Strokes(1, 3);
        EXPECT_EQ(DecideLadderHole(round.document, context, facts, 1), HoleOutcome::Draw);
    }
}

TEST(LadderHole, ShowsTheViewersPoseByHisScore)
{
    EXPECT_EQ(LadderHoleShow(HoleOutcome::Lose, 2, 4).word, "lose");
    EXPECT_EQ(LadderHoleShow(HoleOutcome::Win, 2, 5).caddieMotion, std::string_view("홀인원"_ko));
    // The score decides this pose even in a draw: level par gets the pose StrokeHoleResult gives
    // for par, and the draw at one under below gets its birdie pose.
    EXPECT_EQ(LadderHoleShow(HoleOutcome::Draw, 4, 4).pose, std::string_view("세이브파승리포즈"_ko));
    EXPECT_EQ(MatchHoleShow(HoleOutcome::Win, 3, 4).caddieMotion, std::string_view("1등모션"_ko));
    EXPECT_EQ(MatchHoleShow(HoleOutcome::Draw, 3, 4).pose, std::string_view("이글버디승리포즈"_ko));
}

TEST(ZelBattleShow, ChangesWithTheHolesCarriedBeforeIt)
{
    // The viewer is connection 10 in each row, so winner 10 gives result 1, winner 11 gives -1,
    // and -1, meaning no winner, gives 0. The rows with three carried holes have kind 0, the
    // others kind 1.
    const struct {
        int32_t winner;
        uint8_t carried;
        const char* pose;
        const char* caddie;
        uint32_t kind;
        int32_t result;
    } cases[] = {
        {10, 1, "이글버디승리포즈"_ko, "홀인"_ko, 1, 1},  {10, 3, "1등모션"_ko, "홀인원"_ko, 0, 1},
        {10, 4, "홀인원승리포즈"_ko, "홀인원"_ko, 1, 1},  {11, 3, "3등모션"_ko, "벙커"_ko, 0, -1},
        {11, 0, "보기실격실망포즈"_ko, "실격"_ko, 1, -1}, {-1, 3, "2등모션"_ko, "홀인"_ko, 0, 0},
    };
    for (const auto& c : cases) {
        const ZelBattleShow zel = ZelBattleHoleShow(c.winner, 10, c.carried);
        EXPECT_EQ(zel.show.pose, std::string_view(c.pose)) << c.winner << " after " << int(c.carried);
        EXPECT_EQ(zel.show.caddieMotion, std::string_view(c.caddie)) << c.winner << " after " << int(c.carried);
        EXPECT_EQ(zel.poseKind, c.kind);
        EXPECT_EQ(zel.result, c.result);
    }
}

TEST(ZelBattlePot, AWinnerTakesWhatEachLoserHasAndTheForfeits)
{
    const RoundContext context = Context(GameMode::ZelBattle);
    Round round(3);
    round.document.zelPot.currentPot = 100;
    round.document.zelPot.forfeitPool = 7;
    std::array<uint32_t, 3> zel{500, 40, 300};
    // A loser pays at most what he owns. Slot 1 has 40 of the 100 asked and pays 40, slot 2 pays
    // 100, and the forfeit pool adds 7, which makes 147.
    EXPECT_EQ(ZelBattleWinnings(round.document, zel, 10), 40u + 100u + 7u);
    // The third has holed out in three already; the second is still out.
    round.Strokes(2, 3);
    round.document.players[2].state = 1;

    SettleZelBattleHole(round.document, context, {}, zel, 10);
    // 500 + 147 = 647, 40 - 40 = 0 and 300 - 100 = 200. The sum over the players rises from 840 to
    // 847 because the 7 forfeited comes from the pool.
    EXPECT_EQ(zel, (std::array<uint32_t, 3>{647, 0, 200}));
    EXPECT_EQ(round.document.players[0].holeZelResult, 147);
    EXPECT_EQ(round.document.players[1].roundBalance, -40);
    EXPECT_EQ(round.document.players[2].holeValues[0].GetInt(), -100);
    EXPECT_EQ(round.document.players[0].totalScore, 1u);
    EXPECT_EQ(round.StrokesOf(1), 1) << "a loser still out takes the stroke that holes him out";
    EXPECT_EQ(round.StrokesOf(2), 3) << "a loser who holed out keeps his card";
    for (const PlayerRoundRecord& player : round.document.players)
        EXPECT_EQ(player.state, 1u);
    EXPECT_EQ(round.document.zelPot.currentPot, 0u);
    EXPECT_EQ(round.document.zelPot.forfeitPool, 0u);
}

TEST(ZelBattlePot, ACarriedPotGoesToTheNextHoleOfTheOrderAndStopsDoublingAtEight)
{
    RoundContext context = Context(GameMode::ZelBattle, 3);
    context.holeOrder[0] = 7;
    context.holeOrder[1] = 2;
    context.holeOrder[2] = 12;
    Round round(2);
    round.document.holeNumber = 7;
    round.document.zelPot.potBase = 20;
    round.document.zelPot.potMultiplier = 4;
    std::array<uint32_t, 2> zel{500, 500};
    // Winner -1 means nobody took the pot. The multiplier goes from 4 to 8 and applies to the next
    // hole's own pot plus the base of 20.
    SettleZelBattleHole(round.document, context, {}, zel, -1);
    EXPECT_EQ(round.document.GetHole(2)->potCarried, 1);
    EXPECT_EQ(round.document.GetHole(2)->pot, (GetHolePot(context, 2) + 20) * 8);
    EXPECT_EQ(round.document.GetHole(8)->pot, 0u) << "the hole after in number is not the next one played";
    EXPECT_EQ(round.document.players[0].holeValues[6].GetInt(), -1);
    EXPECT_EQ(round.document.zelPot.carryOverCount, 1);

    // The last hole of the order carries nowhere.
    round.document.holeNumber = 12;
    for (PlayerRoundRecord& player : round.document.players)
        player.state = 0;
    SettleZelBattleHole(round.document, context, {}, zel, -1);
    EXPECT_EQ(round.document.GetHole(13)->pot, 0u);
    EXPECT_EQ(round.document.GetHole(13)->potCarried, 0);

    // Opening a hole after a carried one grows the pot with a doubled multiplier, at most eight.
    round.document.holeNumber = 2;
    round.document.zelPot = {.currentPot = 80, .potBase = 20, .potMultiplier = 4};
    // The pot is worked out afresh from base, hole pot and multiplier; the 80 already in it is not
    // added on top.
    OpenZelBattlePot(round.document, context, 0);
    EXPECT_EQ(round.document.zelPot.potMultiplier, 8u);
    EXPECT_EQ(round.document.zelPot.currentPot, 8 * (20 + GetHolePot(context, 2)));
}

TEST(RoundDecisions, GiveUpLimitNextHoleAndBonus)
{
    EXPECT_EQ(GiveUpLimit(9), 5);
    EXPECT_EQ(GiveUpLimit(18), 9);
    EXPECT_EQ(GiveUpLimit(6), 3);
    EXPECT_EQ(PowerGaugeAfterTimeOut(20), 0);
    // The values fit a twentieth with the fraction dropped: 19 gives 0 and 1000 gives 50.
    EXPECT_EQ(ZelBattleDonation(19), 0u);
    EXPECT_EQ(ZelBattleDonation(1000), 50u);

    RoundContext context = Context(GameMode::Stroke, 3);
    context.holeOrder[0] = 4;
    context.holeOrder[1] = 9;
    context.holeOrder[2] = 1;
    Round round(2);
    round.document.holeNumber = 4;
    // The return value tells whether the order has run out. False means holeNumber moved on, here
    // from 4 to 9. True leaves holeNumber at 1 and sets playOff, which is why playOff is put back
    // to 0 before the next case.
    EXPECT_FALSE(AdvanceToNextHole(round.document, context));
    EXPECT_EQ(round.document.holeNumber, 9);
    round.document.holeNumber = 1;
    EXPECT_TRUE(AdvanceToNextHole(round.document, context)) << "after the last of the order comes the play-off";
    EXPECT_EQ(round.document.holeNumber, 1);
    EXPECT_EQ(round.document.playOff, 1);
    round.document.playOff = 0;
    round.document.holeNumber = 15; // not in the order
    EXPECT_TRUE(AdvanceToNextHole(round.document, context));

    round.document.GetHole(4)->activePlayers = 2;
    round.document.GetHole(9)->activePlayers = 2;
    round.document.GetHole(1)->activePlayers = 4;
    round.document.GetHole(5)->activePlayers = 4; // outside the order
    EXPECT_EQ(StrokeHoleBonus(round.document, context, 3), 160u);
    // The top bit of the last argument does not count: 0x83 acts as 3, and 253 as 125, which is
    // beyond the table.
    EXPECT_EQ(StrokeHoleBonus(round.document, context, 0x83), 160u);
    EXPECT_EQ(StrokeHoleBonus(round.document, context, 11), 50u);
    EXPECT_EQ(StrokeHoleBonus(round.document, context, 12), 0u) << "no factor beyond the table";
    EXPECT_EQ(StrokeHoleBonus(round.document, context, 253), 0u);
}

TEST(RoundDecisions, TheWeatherOpensTheHoleUnlessTheCourseHasItsOwn)
{
    // Course 0x89 behaves like 9, so the top bit does not count here either. Weather 1 loses its
    // thunder on course 9, and weather 2 its rain on courses 8 and 9.
    const struct {
        uint8_t weather, course;
        bool thunder, rain, ambient;
    } cases[] = {
        {1, 3, true, false, true},  {1, 9, false, false, true},  {1, 0x89, false, false, true},
        {2, 3, false, true, false}, {2, 8, false, false, false}, {2, 9, false, false, false},
        {0, 8, false, false, true},
    };
    for (const auto& c : cases) {
        const WeatherSounds sounds = PreviewWeatherSounds(c.weather, c.course);
        EXPECT_EQ(sounds.thunder, c.thunder) << int(c.weather) << " on " << int(c.course);
        EXPECT_EQ(sounds.rain, c.rain) << int(c.weather) << " on " << int(c.course);
        EXPECT_EQ(sounds.ambient, c.ambient) << int(c.weather) << " on " << int(c.course);
    }
}

TEST(WatchTarget, PicksByRankAndDrawsNothingFromAnEmptyField)
{
    // Among users in status 0 a lower running score ranks higher, which gives the order 2, 4, 1,
    // 5. The first argument picks from it: 3 gives the first, 4 the second, 6 the last, and 7
    // gives user 1, who is third of four.
    const std::vector<WatchCandidate> users{
        {.userId = 1, .runningScore = 3}, {.userId = 2, .runningScore = -2},
        {.userId = 3, .status = 1},       {.userId = 4, .runningScore = 3, .secondTotal = 5, .featured = true},
        {.userId = 5, .runningScore = 6},
    };
    EXPECT_EQ(ChooseWatchTarget(1, users, 0, 0), 4u);
    EXPECT_EQ(ChooseWatchTarget(3, users, 0, 0), 2u);
    EXPECT_EQ(ChooseWatchTarget(4, users, 0, 0), 4u) << "a larger second total breaks the tie";
    EXPECT_EQ(ChooseWatchTarget(6, users, 0, 0), 5u);
    EXPECT_EQ(ChooseWatchTarget(7, users, 0, 0), 1u);
    EXPECT_EQ(ChooseWatchTarget(8, users, 0, 0), std::nullopt);
    // A draw that lands on the featured user or on the one ranked third gives nobody; it does not
    // move on to another user.
    EXPECT_EQ(ChooseWatchTarget(2, users, 0, 3), std::nullopt) << "featured";
    EXPECT_EQ(ChooseWatchTarget(2, users, 0, 8), std::nullopt) << "ranked third";
    const std::vector<WatchCandidate> field{
        {.userId = 7, .runningScore = 9}, {.userId = 8}, {.userId = 9, .runningScore = 1}, {.userId = 10}};
    EXPECT_EQ(ChooseWatchTarget(2, field, 0, 4), 7u);
    EXPECT_EQ(ChooseWatchTarget(2, field, 7, 4), std::nullopt) << "never the own user";

    const std::vector<WatchCandidate> alone{{.userId = 9}};
    // A lone candidate fills the first and the last rank but not the second, so 4 finds nobody
    // while 6 finds user 9.
    EXPECT_EQ(ChooseWatchTarget(4, alone, 0, 0), std::nullopt);
    EXPECT_EQ(ChooseWatchTarget(7, alone, 0, 0), std::nullopt);
    EXPECT_EQ(ChooseWatchTarget(6, alone, 0, 0), 9u);

    const std::vector<WatchCandidate> nobody{{.userId = 9, .status = 2}};
    EXPECT_EQ(ChooseWatchTarget(2, nobody, 0, 12345), std::nullopt);
}

} // namespace
