// The rules behind the round's result rows and experience bars: the order in which a round's players are listed, the
// experience that holes of two, three or four players are worth, and the stepper that counts a gain into a level bar.
// The award form, the scorecard and the lobby's result windows share them.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "round/data/round_document.h"

#include <array>
#include <cstdint>
#include <span>

/// A row of the order that no player fills.
constexpr int32_t kNoRow = -1;
using RowOrder = std::array<int32_t, 4>;

/// The players (or, in a match, the two teams; in a guild battle the two seats) in the order of the result rows.
/// Positions outside 1 to 4 are not placed, and their rows stay kNoRow.
RowOrder FillOrder(GameMode mode, std::span<const PlayerRoundRecord> players,
                   std::span<const PlayerInfoRecord> sides = {});

/// The experience of `holes` holes (0 to 18) in column `column` (0 to 10): the match's win and loss, then the places
/// of holes played by two (2-3), three (4-6) and four players (7-10). Zero outside the table.
int32_t ExperienceOf(size_t holes, size_t column);

/// How many holes of the order were played by two, three and four players.
struct HoleCounts {
    size_t two = 0, three = 0, four = 0;
};
HoleCounts CountHolesByPlayers(const RoundDocument& round, std::span<const uint8_t> holeOrder, uint8_t holeCount);

/// What the first place earns for the round's holes, those of the order's first `holeCount` entries.
int32_t FirstPlaceExperience(const RoundDocument& round, std::span<const uint8_t> holeOrder, uint8_t holeCount);

/// The gain that an offline round works out itself: in stroke play by place (1-based), in match play by whether the
/// team won or halved.
int32_t OfflineStrokeGain(const HoleCounts& holes, int place);
int32_t OfflineMatchGain(const HoleCounts& holes, bool wonOrHalved);

/// One player's experience bar while a gain is counted in, in tenths of a point.
struct ExperienceBar {
    int level = 0;      ///< From 0.
    int remaining = 0;  ///< The gain still to count; negative for a loss.
    int experience = 0; ///< Within the level.
    bool done = false;

    /// Starts from the room's level and experience (whole points) and the gain; a gain of 0 is done at once.
    static ExperienceBar Start(int level, int experience, int gain);
    /// The bar's end: ten times what the level needs.
    int Full() const;
};

/// What one step did.
struct ExperienceStep {
    bool levelledUp = false;
    bool finished = false; ///< Became done in this step.
};

/// Moves the bar by `step` tenths towards its gain, and raises the level once when the bar is full. A loss stops at 0
/// without losing a level; the highest level of the table stops full.
ExperienceStep StepExperience(ExperienceBar& bar, int step);
