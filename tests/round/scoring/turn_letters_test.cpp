/*
 * Checks which letter announces a turn, by game mode, and whether the caddie appears with it. One
 * table drives ChooseTurnLetter: each row starts from the same putt on the green and changes a few
 * facts. The result has independent parts, so a row can expect the caddie without a letter, or a
 * decided turn whose letter is empty.
 */
#include "round/scoring/turn_letters.h"

#include "base/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TurnLetters, TheGreensLettersByModeAndWhatFallsToTheCommonOnes)
{
    using enum GameMode;
    // The strokes include the putt about to be played: 3 on a par 4 is a birdie chance, 2 an eagle
    // chance. Two holes left is what the match rows weigh their leads against.
    const TurnLetterFacts green{
        .ownTurn = true, .onGreen = true, .hasCaddie = true, .strokes = 3, .par = 4, .holesLeft = 2};
    // Builds a row from a fresh copy of the base facts, so no change leaks into the next row. The
    // mode is set before the change runs.
    const auto with = [&](GameMode mode, auto change) {
        TurnLetterFacts facts = green;
        facts.mode = mode;
        change(facts);
        return facts;
    };
    const auto same = [](TurnLetterFacts&) {};
    // With two holes left, a lead of 2 becomes decisive if this hole is won, while a lead of 3 is
    // decisive already, even at 5 strokes against 3. An undecided row leaves the turn to the
    // common letters; the zel battle rows are decided even when their letter is empty, which keeps
    // the common letters out.
    const struct {
        const char* what;
        TurnLetterFacts facts;
        std::string letter;
        bool caddie, decided;
    } cases[] = {
        {"a birdie chance", with(Stroke, same), "버디찬스"_ko, true, true},
        {"an eagle chance", with(Stroke, [](auto& f) { f.strokes = 2; }), "이글찬스"_ko, true, true},
        {"par to play: the common letter", with(Stroke, [](auto& f) { f.strokes = 4; }), "", false, false},
        {"another's birdie chance: the caddie, not the letter", with(Stroke, [](auto& f) { f.ownTurn = false; }), "",
         true, false},
        {"match: fewer strokes than the finished side wins the hole",
         with(Match, [](auto& f) { f.ownStrokes = 3, f.otherStrokes = 4, f.otherFinished = true; }), "winningshot",
         true, true},
        {"match: level with the finished side wins nothing",
         with(Match, [](auto& f) { f.ownStrokes = 4, f.otherStrokes = 4, f.otherFinished = true; }), "", false, false},
        {"match: level with a side still out may win",
         with(Match, [](auto& f) { f.ownStrokes = 4, f.otherStrokes = 4; }), "winningshot", true, true},
        {"match: a win that decides the round",
         with(Match, [](auto& f) { f.ownStrokes = 3, f.otherStrokes = 4, f.lead = 2; }), "matchshot", true, true},
        {"match: a lead the holes left cannot catch, even behind on the hole",
         with(Match, [](auto& f) { f.ownStrokes = 5, f.otherStrokes = 3, f.otherFinished = true, f.lead = 3; }),
         "matchshot", false, true},
        {"match: off the green nothing",
         with(Match, [](auto& f) { f.onGreen = false, f.ownStrokes = 3, f.otherStrokes = 4; }), "", false, false},
        {"ladder: the ladder's own letters",
         with(Ladder, [](auto& f) { f.ownStrokes = 3, f.otherStrokes = 4, f.lead = 2; }), "matchshot2", true, true},
        {"zel battle: a putt for the pot alone", with(ZelBattle, [](auto& f) { f.zelTurnKind = 2; }), "winningshot3",
         true, true},
        {"zel battle: a putt to share", with(ZelBattle, [](auto& f) { f.zelTurnKind = 1; }), "matchshot3", false, true},
        {"zel battle: any other putt", with(ZelBattle, same), "차례표시"_ko, false, true},
        {"zel battle: another's putt for the pot",
         with(ZelBattle, [](auto& f) { f.zelTurnKind = 2, f.ownTurn = false; }), "", true, true},
        {"zel battle: a play-off's approach",
         with(ZelBattle, [](auto& f) { f.onGreen = false, f.playOff = true, f.distanceCategory = 3; }),
         "어프로치60_연장"_ko, false, true},
        {"zel battle: a play-off's long shot",
         with(ZelBattle, [](auto& f) { f.onGreen = false, f.playOff = true, f.distanceCategory = 4; }), "", false,
         true},
        {"zel battle: no approach letter outside the play-off",
         with(ZelBattle, [](auto& f) { f.onGreen = false, f.distanceCategory = 1; }), "", false, true},
    };
    for (const auto& c : cases) {
        const TurnLetter turn = ChooseTurnLetter(c.facts);
        // The letter is turned into a string so that the text is compared.
        EXPECT_EQ(std::string(turn.letter), c.letter) << c.what;
        EXPECT_EQ(turn.caddieScene, c.caddie) << c.what;
        EXPECT_EQ(turn.decided, c.decided) << c.what;
        // The pot goes with a single letter, so the expectation is derived from the row's letter
        // and needs no column.
        EXPECT_EQ(turn.withPot, c.letter == "winningshot3") << c.what;
    }
}

} // namespace
