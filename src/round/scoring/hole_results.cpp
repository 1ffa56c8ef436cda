/*
 * Settles a hole for the ladder, match and zel battle modes and picks the poses, caddie motions,
 * words and music that go with a result. Ladder and match share Decide, which waits until the hole
 * can be called, finishes the one still out and then reads the outcome. In a zel battle
 * OpenZelBattlePot sets the pot for a hole and SettleZelBattleHole pays it out or carries it on,
 * so opening must come first. Both work on the pot kept in the round document. The functions that
 * return a show change nothing.
 */
#include "round/scoring/hole_results.h"

#include "base/encoding.h"
#include "base/format.h"
#include "round/scoring/standings.h"

#include <algorithm>

namespace {

bool IsPresent(const PlayerRoundRecord& player)
{
    return !player.HasLeft();
}

// The count is capped at the array's size, so a larger player count can't run past the records.
std::span<PlayerRoundRecord> Players(RoundDocument& document)
{
    return std::span(document.players).first(std::min<size_t>(document.playerCount, document.players.size()));
}

// Holes count from 1, so hole 1 is cell 0. Number 0 and numbers past the card give null, and
// callers must test for that. It serves the cards of hole values as well as those of strokes.
CValueHolder* StrokesCell(PlayerRoundRecord::HeldBytes& strokes, uint8_t holeNumber)
{
    return holeNumber >= 1 && holeNumber <= strokes.size() ? &strokes[holeNumber - 1] : nullptr;
}

// A missing cell gives -1, which keeps it apart from a hole with no strokes yet.
int StrokesOn(PlayerRoundRecord::HeldBytes& strokes, uint8_t holeNumber)
{
    const CValueHolder* cell = StrokesCell(strokes, holeNumber);
    return cell ? cell->GetInt() : -1;
}

void AddStroke(PlayerRoundRecord::HeldBytes& strokes, uint8_t holeNumber)
{
    if (CValueHolder* cell = StrokesCell(strokes, holeNumber))
        cell->Set(cell->GetInt() + 1);
}

const char* const kHoleInOnePose = "홀인원승리포즈"_ko;

struct Pose {
    const char* pose;
    const char* caddie;
};

/// The winner's pose by his score on the hole: shared by the ladder and the match.
Pose WinningPose(int strokes, int par)
{
    const int d = strokes - par;
    // The single stroke is tested by itself because an ace on a par three is only two under and
    // would otherwise get the plain caddie motion below.
    if (strokes == 1 || d == -3)
        return {"홀인원승리포즈"_ko, "홀인원"_ko};
    if (d == -2)
        return {"홀인원승리포즈"_ko, "홀인"_ko};
    if (d == -1)
        return {"이글버디승리포즈"_ko, "홀인"_ko};
    // Also the pose for a hole won over par, as when a bogey beats a double bogey.
    return {"세이브파승리포즈"_ko, "홀인"_ko};
}

/// Two players or sides, with who has finished and their strokes and running totals.
struct Contest {
    bool finished[2];
    int strokes[2];
    int32_t totals[2];
};

/// Whether a contest where one has finished is decided; both finished always is, neither never.
bool IsDecided(const Contest& c, int holesLeft)
{
    if (c.finished[0] == c.finished[1])
        return c.finished[0];
    const int f = c.finished[0] ? 0 : 1, o = 1 - f;
    // The one still out needs at least one more stroke, so a finisher on 4 against 4 has won
    // already. On 5 against 4 the other can still halve with a 5, so the hole is called early only
    // if the finisher's total is out of reach: with two holes left, 5 against 2 is decided, but 4
    // against 2 is played on.
    return c.strokes[f] <= c.strokes[o] || (c.strokes[f] == c.strokes[o] + 1 && c.totals[f] > c.totals[o] + holesLeft);
}

HoleOutcome OutcomeFor(const Contest& c, int viewer)
{
    const int other = 1 - (viewer & 1);
    // Keeping only the lowest bit holds the index within the two-entry arrays whatever slot is
    // passed.
    viewer &= 1;
    if (c.finished[0] && c.finished[1])
        return c.strokes[viewer] > c.strokes[other]   ? HoleOutcome::Lose
               : c.strokes[viewer] < c.strokes[other] ? HoleOutcome::Win
                                                      : HoleOutcome::Draw;
    return c.finished[viewer] ? HoleOutcome::Win : HoleOutcome::Lose;
}

// PositionOf counts from 1, so the hole being played is not among those left: position 16 of 18
// leaves 2, the last hole 0.
int HolesLeft(const RoundDocument& document, const RoundContext& context)
{
    return context.holeCount - context.PositionOf(document.holeNumber);
}

} // namespace

// In a match the strokes are on the side's shared card, found by the player's team; otherwise on
// the player's own. A missing player, side or hole cell gives -1.
int HoleStrokesOf(RoundDocument& document, const RoundContext& context, uint8_t slot)
{
    PlayerRoundRecord* player = document.GetPlayer(slot);
    if (!player)
        return -1;
    if (context.mode == GameMode::Match) {
        PlayerInfoRecord* side = document.GetPlayerInfo(player->team);
        return side ? StrokesOn(side->holeStrokes, document.holeNumber) : -1;
    }
    return StrokesOn(player->holeStrokes, document.holeNumber);
}

HoleResultShow StrokeHoleResult(int strokes, int par, bool holed)
{
    struct Row {
        const char* pose;
        const char* caddie;
        const char* word;
    };
    const Row bogeys{"보기실격실망포즈"_ko, "실격"_ko, nullptr};
    const int d = strokes - par;
    // The row starts as the one for over par, so the branches for one, two and three over change
    // only the word.
    Row row = bogeys;
    // This comes before the score against par, so an ace on a par three is called a hole in one
    // and not an eagle.
    if (strokes == 1)
        row = {kHoleInOnePose, "홀인원"_ko, "홀인원"_ko};
    else if (d == -3)
        row = {kHoleInOnePose, "홀인원"_ko, "알바트로스"_ko};
    else if (d == -2)
        row = {kHoleInOnePose, "홀인"_ko, "이글"_ko};
    else if (d == -1)
        row = {"이글버디승리포즈"_ko, "홀인"_ko, "버디"_ko};
    else if (d == 0)
        row = {"세이브파승리포즈"_ko, "홀인"_ko, "파"_ko};
    else if (d == 1)
        row.word = "보기"_ko;
    else if (d == 2)
        row.word = "더블보기"_ko;
    else if (d == 3)
        row.word = "트리플보기"_ko;
    // Whether the ball was holed matters only when no word was chosen: four over shows "+4" if
    // holed, and the word for giving up if not.
    std::string word = row.word ? row.word : holed ? FormatText("+%d", d) : std::string("포기"_ko);
    // A score of exactly par gets the under-par music.
    return {row.pose, row.caddie, std::move(word), row.pose, d > 0 ? "bgm_over_par.mp3" : "bgm_under_par.mp3"};
}

namespace {

/// Decides a contest of two players or sides and, when decided, gives the one still out his last stroke and finishes
/// him. The outcome is read afterwards, so a finisher one stroke behind halves the hole.
template <class Finish>
std::optional<HoleOutcome> Decide(std::array<PlayerRoundRecord::HeldBytes*, 2> strokes,
                                  std::array<const uint32_t*, 2> states, std::array<int32_t, 2> totals,
                                  uint8_t holeNumber, int holesLeft, int viewer, Finish finish)
{
    // Strokes and states are read through pointers and change between the two calls. The totals
    // were copied by the caller and stay as they were before the hole was finished. A state other
    // than 1 counts as still out.
    auto read = [&] {
        return Contest{{*states[0] == 1, *states[1] == 1},
                       {StrokesOn(*strokes[0], holeNumber), StrokesOn(*strokes[1], holeNumber)},
                       {totals[0], totals[1]}};
    };
    const Contest before = read();
    if (!IsDecided(before, holesLeft))
        return std::nullopt;
    // When both have finished there is nothing to complete, so no stroke is added and finish isn't
    // called.
    if (before.finished[0] != before.finished[1]) {
        const int other = before.finished[0] ? 1 : 0;
        // The stroke goes on the card before finish runs, so that the finishing code works with
        // the full count. From 5 against 4 this gives 5 each, a draw; from 4 against 4 it gives
        // the finisher the win.
        AddStroke(*strokes[other], holeNumber);
        finish(static_cast<uint8_t>(other));
    }
    return OutcomeFor(read(), viewer);
}

} // namespace

// No value means the hole isn't decided yet, the mode is another one, or there are fewer than two
// players. The contest is between slots 0 and 1, with total scores as the running totals. The
// callback runs only when FinishHole reports success.
std::optional<HoleOutcome> DecideLadderHole(RoundDocument& document, const RoundContext& context,
                                            const RuleFacts& facts, uint8_t viewerSlot,
                                            const std::function<void()>& finished)
{
    if (context.mode != GameMode::Ladder || document.players.size() < 2 || document.playerCount < 2)
        return std::nullopt;
    PlayerRoundRecord* p = document.players.data();
    return Decide({&p[0].holeStrokes, &p[1].holeStrokes}, {&p[0].state, &p[1].state},
                  {static_cast<int32_t>(p[0].totalScore), static_cast<int32_t>(p[1].totalScore)}, document.holeNumber,
                  HolesLeft(document, context), viewerSlot, [&](uint8_t slot) {
                      if (FinishHole(document, context, facts, slot) && finished)
                          finished();
                  });
}

// Works as DecideLadderHole does, but on the two sides' shared cards with holes won as the totals.
// The outcome is told from the viewer's team, so a viewer without a player record gets no value.
std::optional<HoleOutcome> DecideMatchHole(RoundDocument& document, const RoundContext& context, const RuleFacts& facts,
                                           uint8_t viewerSlot, const std::function<void()>& finished)
{
    const PlayerRoundRecord* viewer = document.GetPlayer(viewerSlot);
    if (context.mode != GameMode::Match || document.sides.size() < 2 || !viewer)
        return std::nullopt;
    PlayerInfoRecord* s = document.sides.data();
    return Decide({&s[0].holeStrokes, &s[1].holeStrokes}, {&s[0].state, &s[1].state},
                  {static_cast<int32_t>(s[0].holesWon), static_cast<int32_t>(s[1].holesWon)}, document.holeNumber,
                  HolesLeft(document, context), viewer->team, [&](uint8_t side) {
                      if (FinishSide(document, context, facts, side) && finished)
                          finished();
                  });
}

HoleResultShow LadderHoleShow(HoleOutcome outcome, int strokes, int par)
{
    // A loss looks the same whatever the score; strokes and par count only for a win or a draw.
    if (outcome == HoleOutcome::Lose)
        return {"보기실격실망포즈"_ko, "실격"_ko, "lose", "보기실격실망포즈"_ko, {}};
    const Pose pose = WinningPose(strokes, par);
    return {pose.pose, pose.caddie, outcome == HoleOutcome::Win ? "win" : "draw", pose.pose, {}};
}

HoleResultShow MatchHoleShow(HoleOutcome outcome, int sideStrokes, int par)
{
    if (outcome == HoleOutcome::Lose)
        return {"보기실격실망포즈"_ko, "3등모션"_ko, "lose", "보기실격실망포즈"_ko, {}};
    const Pose pose = WinningPose(sideStrokes, par);
    const bool win = outcome == HoleOutcome::Win;
    // Only the player's pose comes from the score. The caddie's motion from WinningPose is dropped
    // for one that tells win from draw.
    return {pose.pose, win ? "1등모션"_ko : "2등모션"_ko, win ? "win" : "draw", pose.pose, {}};
}

ZelBattleShow ZelBattleHoleShow(int32_t winnerId, uint32_t viewerId, uint8_t c)
{
    ZelBattleShow zel;
    // No winner is tested before the cast, since -1 as an unsigned id would be the largest number
    // and could be compared with the viewer's.
    if (winnerId == -1) {
        zel.show = {
            c > 2 ? "2등모션"_ko : "세이브파승리포즈"_ko, "홀인"_ko, {}, "세이브파승리포즈"_ko, "skins_draw.mp3"};
        // In all three outcomes kind 0 goes with the first pose being one of the numbered place
        // motions, and kind 1 with the other poses. Change the two together.
        zel.poseKind = c > 2 ? 0 : 1;
        zel.result = 0;
    } else if (static_cast<uint32_t>(winnerId) == viewerId) {
        // The pose changes above 1 and above 3, but the caddie and the closing pose change above
        // 2. So 2 and 3 share a first pose and differ in the rest.
        const char* pose = c <= 1 ? "이글버디승리포즈"_ko : c <= 3 ? "1등모션"_ko : kHoleInOnePose;
        zel.show = {
            pose, c > 2 ? "홀인원"_ko : "홀인"_ko, {}, c > 2 ? kHoleInOnePose : "이글버디승리포즈"_ko, "skins_win.mp3"};
        zel.poseKind = c <= 1 || c > 3 ? 1 : 0;
        zel.result = 1;
    } else {
        zel.show = {c > 2 ? "3등모션"_ko : "보기실격실망포즈"_ko,
                    c > 2 ? "벙커"_ko : "실격"_ko,
                    {},
                    "보기실격실망포즈"_ko,
                    "skins_lose.mp3"};
        zel.poseKind = c > 2 ? 0 : 1;
        zel.result = -1;
    }
    return zel;
}

// Each other present player puts in the current pot or all he has, whichever is less, on top of
// the forfeit pool. With a pot of 100, a pool of 50 and two others holding 300 and 40, the winner
// gets 50 + 100 + 40 = 190. A player without an entry in roomZel adds nothing.
uint32_t ZelBattleWinnings(const RoundDocument& document, std::span<const uint32_t> roomZel, uint32_t connectionId)
{
    uint32_t sum = document.zelPot.forfeitPool;
    const size_t count = std::min<size_t>(document.playerCount, document.players.size());
    for (size_t slot = 0; slot < count; ++slot) {
        const PlayerRoundRecord& player = document.players[slot];
        if (!IsPresent(player) || player.connectionId == connectionId)
            continue;
        sum += std::min(document.zelPot.currentPot, slot < roomZel.size() ? roomZel[slot] : 0u);
    }
    return sum;
}

// A winner id of -1 means a tied hole: nothing is paid and the pot carries on. Any other id takes
// the winnings from the players present. Those who have left are skipped in both cases.
void SettleZelBattleHole(RoundDocument& document, const RoundContext& context, const RuleFacts& facts,
                         std::span<uint32_t> roomZel, int32_t winnerId, const std::function<void()>& finished)
{
    ZelBattlePot& pot = document.zelPot;
    const uint8_t number = document.holeNumber;
    auto players = Players(document);
    auto finish = [&](size_t slot) {
        // Only a player still out is finished, so one whose hole is already closed isn't counted
        // twice.
        if (players[slot].state == 0 && FinishHole(document, context, facts, static_cast<uint8_t>(slot)) && finished)
            finished();
    };
    if (winnerId == -1) {
        for (size_t slot = 0; slot < players.size(); ++slot) {
            if (!IsPresent(players[slot]))
                continue;
            // The -1 marks a hole without a winner; OpenZelBattlePot later reads it to count the
            // hole as worth nothing.
            if (CValueHolder* value = StrokesCell(players[slot].holeValues, number))
                value->Set(-1);
            players[slot].holeZelResult = 0;
            finish(slot);
        }
        if (document.playOff)
            return;
        ++pot.carryOverCount;
        HoleEntry* hole = document.CurrentHole();
        if (hole)
            hole->potCarried = 1;
        // The pot carries to the next hole of the order; the last hole's carries nowhere.
        const uint8_t position = context.PositionOf(number);
        // Positions count from 1 while the order's index counts from 0, so holeOrder[position] is
        // the next hole, and the last hole must leave before that lookup.
        if (!hole || position >= context.holeCount)
            return;
        hole->pot = hole->potInitial;
        if (HoleEntry* next = document.GetHole(context.holeOrder[position])) {
            next->potCarried = 1;
            // The same sum that OpenZelBattlePot makes on reaching that hole. With a base of 100
            // at multiplier 1 and a next hole worth 100, it is (100 + 100) * 2 = 400 if the cap
            // allows 2.
            next->pot = (GetHolePot(context, position + 1) + pot.potBase) *
                        std::min(2 * pot.potMultiplier, ZelBattlePot::kMaxMultiplier);
        }
        // The current pot stays as it is, which tells the next opening that a pot was carried
        // over.
        return;
    }

    // Worked out before the loop, because the payments below lower the balances it is summed from.
    const int32_t won = static_cast<int32_t>(ZelBattleWinnings(document, roomZel, static_cast<uint32_t>(winnerId)));
    // A play-off's result goes to the last hole of the order. The lower bound of 1 keeps the index
    // at 0 when the hole count is 0.
    const uint8_t resultHole =
        document.playOff ? context.holeOrder[std::max(context.holeCount, uint8_t{1}) - 1] : number;
    for (size_t slot = 0; slot < players.size(); ++slot) {
        PlayerRoundRecord& player = players[slot];
        if (!IsPresent(player))
            continue;
        uint32_t* zel = slot < roomZel.size() ? &roomZel[slot] : nullptr;
        int32_t change = won;
        if (player.connectionId == static_cast<uint32_t>(winnerId)) {
            ++player.totalScore;
            if (zel)
                *zel += static_cast<uint32_t>(won);
        } else {
            // One still out is given the stroke that would hole him out; a card already holed out stays as the
            // server counted it.
            if (player.state == 0)
                AddStroke(player.holeStrokes, number);
            // The same limit as in ZelBattleWinnings, so payments and winnings agree. It also
            // keeps the unsigned balance from wrapping: with 40 left and a pot of 100, 40 is paid
            // and the change is -40.
            const uint32_t paid = std::min(pot.currentPot, zel ? *zel : 0u);
            change = -static_cast<int32_t>(paid);
            if (zel)
                *zel -= paid;
        }
        player.holeZelResult = change;
        if (CValueHolder* value = StrokesCell(player.holeValues, resultHole))
            value->Set(change);
        player.roundBalance += change;
        // Finishing comes last, when this player's strokes, result and balance are already up to
        // date.
        finish(slot);
    }
    pot.carryOverCount = 0;
    // A pot of 0 makes the next opening start afresh with its own hole's pot and multiplier 1.
    pot.currentPot = 0;
    pot.forfeitPool = 0;
}

// Call it once for each hole: a second call before settling would find the pot open and take it
// for a carried one.
void OpenZelBattlePot(RoundDocument& document, const RoundContext& context, uint8_t viewerSlot)
{
    if (context.mode != GameMode::ZelBattle || document.playOff)
        return;
    ZelBattlePot& pot = document.zelPot;
    const uint8_t position = context.PositionOf(document.holeNumber);
    const uint32_t holePot = GetHolePot(context, position);
    // A pot still standing was carried from a tied hole. With every hole worth 100, one tie gives
    // 200 * 2 = 400 and a second gives 300 * 4 = 1200, as far as the cap allows.
    if (pot.currentPot != 0) {
        pot.potBase += holePot;
        pot.potMultiplier = std::min(2 * pot.potMultiplier, ZelBattlePot::kMaxMultiplier);
        pot.currentPot = pot.potMultiplier * pot.potBase;
    } else {
        pot.potBase = pot.currentPot = holePot;
        pot.potMultiplier = 1;
    }
    // What the order's holes are worth: those played so far at the pot they were played for (none when it carried),
    // the rest at their opening pots.
    pot.remainingPot = 0;
    PlayerRoundRecord* viewer = document.GetPlayer(viewerSlot);
    for (uint8_t k = 0; k < context.holeCount && k < context.holeOrder.size(); ++k) {
        const uint8_t number = context.holeOrder[k];
        const HoleEntry* hole = document.GetHole(number);
        if (!hole)
            continue;
        // Position counts from 1, so this takes in the hole now being opened. A hole whose pot is
        // still 0 is counted at its opening pot below.
        if (k < position && hole->pot != 0) {
            const CValueHolder* value = viewer ? StrokesCell(viewer->holeValues, number) : nullptr;
            // A hole that the viewer's card marks with -1 adds nothing, since its pot moved on.
            // Without a viewer or a cell the pot is counted.
            if (!value || value->GetInt() != -1)
                pot.remainingPot += hole->pot;
        } else {
            pot.remainingPot += hole->potInitial;
        }
    }
}
