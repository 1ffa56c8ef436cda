/*
 * Orders a round's result rows, prices its holes in experience and counts a gain into a level bar.
 * FillOrder picks one ordering rule by game mode, and each row of its answer holds a player's or
 * side's slot. The experience functions sort holes into groups by how many played them and add one
 * table column per group through ExperienceOf, which turns out-of-range input into 0.
 * StepExperience works on a bar that the caller keeps and steps until it is done.
 */
#include "round/score/award_rules.h"

#include "gamedata/levels.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr size_t kTableRows = kCourseHoles + 1;
constexpr std::array<int32_t, 11> kExperienceFactors = {2, 1, 2, 1, 3, 2, 1, 4, 3, 2, 1};
constexpr size_t kColumnOfTwo = 2, kColumnOfThree = 4, kColumnOfFour = 7;
constexpr int kTenths = 10;
constexpr int64_t kTenthsLimit = std::numeric_limits<int32_t>::max() / 4;

int32_t Signed(uint32_t value)
{
    return static_cast<int32_t>(value);
}

void AddHole(HoleCounts& counts, const HoleEntry& hole)
{
    switch (hole.activePlayers) {
    case 2: ++counts.two; break;
    case 3: ++counts.three; break;
    case 4: ++counts.four; break;
    default: break;
    }
}

// A leaver is listed second whatever the score. With both present the score decides, then the zel,
// and a full tie keeps slot 0 first.
RowOrder LadderOrder(std::span<const PlayerRoundRecord> players)
{
    if (players.size() < 2)
        return {players.empty() ? kNoRow : 0, kNoRow, kNoRow, kNoRow};
    const PlayerRoundRecord &a = players[0], &b = players[1];
    if (a.HasLeft())
        return {1, 0, kNoRow, kNoRow};
    if (b.HasLeft())
        return {0, 1, kNoRow, kNoRow};
    // The score is stored unsigned, so it is compared through Signed: a -1 held as 0xFFFFFFFF
    // would otherwise beat 5.
    const bool secondFirst = Signed(b.totalScore) > Signed(a.totalScore) ||
                             (b.totalScore == a.totalScore && b.roundZel.GetInt() > a.roundZel.GetInt());
    return secondFirst ? RowOrder{1, 0, kNoRow, kNoRow} : RowOrder{0, 1, kNoRow, kNoRow};
}

// Lists those present by place, equal places in slot order, then the leavers: places 2, 1, left, 1
// give the slots 1, 3, 0, 2.
RowOrder ZelBattleOrder(std::span<const PlayerRoundRecord> players)
{
    RowOrder order{kNoRow, kNoRow, kNoRow, kNoRow};
    size_t next = 0;
    const auto add = [&](size_t slot) {
        if (next < order.size())
            order[next++] = static_cast<int32_t>(slot);
    };
    for (int place = 1; place <= static_cast<int>(players.size()); ++place)
        for (size_t slot = 0; slot < players.size(); ++slot)
            if (!players[slot].HasLeft() && players[slot].Place() == place)
                add(slot);
    for (size_t slot = 0; slot < players.size(); ++slot)
        if (players[slot].HasLeft())
            add(slot);
    return order;
}

RowOrder MatchOrder(std::span<const PlayerInfoRecord> sides)
{
    if (sides.size() < 2)
        return {0, 1, kNoRow, kNoRow};
    const PlayerInfoRecord &red = sides[0], &blue = sides[1];
    const bool blueFirst = blue.holesWon > red.holesWon ||
                           (blue.holesWon == red.holesWon && blue.roundZel.GetInt() > red.roundZel.GetInt());
    return blueFirst ? RowOrder{1, 0, kNoRow, kNoRow} : RowOrder{0, 1, kNoRow, kNoRow};
}

} // namespace

RowOrder FillOrder(GameMode mode, std::span<const PlayerRoundRecord> players, std::span<const PlayerInfoRecord> sides)
{
    switch (mode) {
    case GameMode::Match: return MatchOrder(sides);
    case GameMode::Ladder: return LadderOrder(players);
    case GameMode::ZelBattle: return ZelBattleOrder(players);
    case GameMode::GuildBattle: return {0, 1, kNoRow, kNoRow};
    default: break;
    }
    // The loop runs by slot and the position picks the row: positions 3, 1, 2 give 1, 2, 0,
    // kNoRow. A leaver is not listed at all here.
    RowOrder order{kNoRow, kNoRow, kNoRow, kNoRow};
    for (size_t slot = 0; slot < players.size(); ++slot) {
        const int position = players[slot].Position();
        if (!players[slot].HasLeft() && position >= 1 && position <= static_cast<int>(order.size()))
            order[position - 1] = static_cast<int32_t>(slot);
    }
    return order;
}

// The first hole of a group earns nothing: 18 holes in column 7 give 17 * 4 = 68. The zero test
// keeps the unsigned holes - 1 from wrapping.
int32_t ExperienceOf(size_t holes, size_t column)
{
    if (holes >= kTableRows || column >= kExperienceFactors.size() || holes == 0)
        return 0;
    return static_cast<int32_t>(holes - 1) * kExperienceFactors[column];
}

HoleCounts CountHolesByPlayers(const RoundDocument& round, std::span<const uint8_t> holeOrder, uint8_t holeCount)
{
    HoleCounts counts;
    for (size_t i = 0; i < holeCount && i < holeOrder.size(); ++i) {
        const auto& holes = round.holes;
        // Entries are hole numbers from 1, so 0 and numbers past the round's holes are skipped
        // before they become an index.
        const uint8_t number = holeOrder[i];
        if (number < 1 || number > holes.size())
            continue;
        AddHole(counts, holes[number - 1]);
    }
    return counts;
}

int32_t FirstPlaceExperience(const RoundDocument& round, std::span<const uint8_t> holeOrder, uint8_t holeCount)
{
    const HoleCounts counts = CountHolesByPlayers(round, holeOrder, holeCount);
    return ExperienceOf(counts.two, kColumnOfTwo) + ExperienceOf(counts.three, kColumnOfThree) +
           ExperienceOf(counts.four, kColumnOfFour);
}

int32_t OfflineStrokeGain(const HoleCounts& holes, int place)
{
    // A place beyond the holes' columns earns nothing there, as a place of 0 does.
    const auto column = [place](size_t first, size_t columns) {
        return place >= 1 && place <= static_cast<int>(columns) ? first + static_cast<size_t>(place - 1) : size_t{99};
    };
    // Second place with 10 holes of four and 3 of two gets 9 * 3 + 2 * 1 = 29. Third place gets 9
    // * 2 = 18, because column 99 makes the holes of two worth 0.
    return ExperienceOf(holes.two, column(kColumnOfTwo, 2)) + ExperienceOf(holes.three, column(kColumnOfThree, 3)) +
           ExperienceOf(holes.four, column(kColumnOfFour, 4));
}

int32_t OfflineMatchGain(const HoleCounts& holes, bool wonOrHalved)
{
    return ExperienceOf(holes.four, wonOrHalved ? 0 : 1);
}

ExperienceBar ExperienceBar::Start(int level, int experience, int gain)
{
    // Values from the server in tenths, held well inside an int so that the steps' sums cannot overflow.
    const auto tenths = [](int points) {
        return static_cast<int>(std::clamp<int64_t>(int64_t{points} * kTenths, -kTenthsLimit, kTenthsLimit));
    };
    ExperienceBar bar{level, tenths(gain), tenths(experience), gain == 0};
    return bar;
}

int ExperienceBar::Full() const
{
    return static_cast<int>(GetPlayerLevel(static_cast<size_t>(std::max(level, 0))).needed) * kTenths;
}

// The step must be above 0, or a bar with nothing remaining never ends. `finished` is true only in
// the call that ends the bar; one started with a gain of 0 never reports it.
ExperienceStep StepExperience(ExperienceBar& bar, int step)
{
    ExperienceStep result;
    if (bar.done)
        return result;
    // The test is strict, so a gain that divides evenly needs one more call: 20 tenths in steps of
    // 10 reach 0 in the second call and are done in the third.
    if (step > std::abs(bar.remaining)) {
        bar.experience += bar.remaining;
        bar.remaining = 0;
        bar.done = true;
    } else {
        const int move = bar.remaining > 0 ? step : -step;
        bar.experience += move;
        bar.remaining -= move;
    }
    if (bar.experience < 0) {
        bar.experience = 0;
        bar.remaining = 0;
        bar.done = true;
    }
    const bool topLevel = bar.level + 1 >= static_cast<int>(kPlayerLevels);
    if (bar.experience >= bar.Full()) {
        if (topLevel) {
            // The table ends here: the bar stays full and the rest of the gain is not counted.
            bar.experience = bar.Full();
            bar.remaining = 0;
            bar.done = true;
        } else {
            // Full depends on the level, so it is subtracted before the level rises: with a Full
            // of 1000, 1005 becomes 5 in the next level.
            bar.experience -= bar.Full();
            ++bar.level;
            result.levelledUp = true;
        }
    }
    result.finished = bar.done;
    return result;
}
