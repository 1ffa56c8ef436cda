/*
 * Picks the caption for a turn by comparing strokes, lead and holes left, with a routine chosen by
 * the mode. The match and the ladder share one routine and differ in the letters passed in. The
 * caddie's scene is worked out apart from the letter, so it can open a turn that shows none.
 */
#include "round/scoring/turn_letters.h"

#include "base/encoding.h"

namespace {

/// The match's and the ladder's letters on the green: the winning putt, or the one that decides the round.
TurnLetter HeadToHead(const TurnLetterFacts& facts, std::string_view matchShot, std::string_view winningShot)
{
    TurnLetter turn;
    // Once the other has finished, the shooter's strokes must be fewer; until then a tie counts as
    // well.
    const bool winning =
        facts.otherFinished ? facts.ownStrokes < facts.otherStrokes : facts.ownStrokes <= facts.otherStrokes;
    // Winning this hole adds one to the lead: a lead of 1 with 1 hole left decides the round, as 1
    // < 2. Otherwise the present lead must already exceed the holes left.
    const bool deciding = winning ? facts.holesLeft < facts.lead + 1 : facts.holesLeft < facts.lead;
    if (winning)
        turn.caddieScene = facts.hasCaddie;
    if (!facts.ownTurn || (!winning && !deciding))
        return turn;
    turn.letter = deciding ? matchShot : winningShot;
    turn.decided = true;
    return turn;
}

TurnLetter ZelBattle(const TurnLetterFacts& facts)
{
    constexpr int16_t kSharesThePot = 1, kWinsThePot = 2;
    constexpr uint8_t kNear = 3;
    // Set from the start, so the common letters do not follow in this mode even when no letter is
    // chosen.
    TurnLetter turn{.decided = true};
    if (!facts.onGreen) {
        if (facts.ownTurn && facts.playOff && facts.distanceCategory <= kNear)
            turn.letter = facts.distanceCategory < kNear ? "어프로치30_연장"_ko : "어프로치60_연장"_ko;
        return turn;
    }
    turn.caddieScene = facts.zelTurnKind == kWinsThePot && facts.hasCaddie;
    if (!facts.ownTurn)
        return turn;
    if (facts.zelTurnKind == kSharesThePot) {
        turn.letter = "matchshot3";
    } else if (facts.zelTurnKind == kWinsThePot) {
        turn.letter = "winningshot3";
        turn.withPot = true;
    } else {
        turn.letter = "차례표시"_ko;
    }
    return turn;
}

} // namespace

TurnLetter ChooseTurnLetter(const TurnLetterFacts& facts)
{
    switch (facts.mode) {
    case GameMode::Match: return facts.onGreen ? HeadToHead(facts, "matchshot", "winningshot") : TurnLetter{};
    case GameMode::Ladder: return facts.onGreen ? HeadToHead(facts, "matchshot2", "winningshot2") : TurnLetter{};
    case GameMode::ZelBattle: return ZelBattle(facts);
    default: break;
    }
    TurnLetter turn;
    const int underPar = facts.par - facts.strokes;
    if (facts.onGreen && underPar > 0) {
        turn.caddieScene = facts.hasCaddie;
        // Three or more under par keeps the scene but leaves the turn undecided.
        if (facts.ownTurn && (underPar == 1 || underPar == 2)) {
            turn.letter = underPar == 2 ? "이글찬스"_ko : "버디찬스"_ko;
            turn.decided = true;
        }
    }
    return turn;
}
