// The codes of the round's score boards, "Score": what the rules, the HUD and the round's packets ask of the
// scorecard, the rank boards and the award form.
#pragma once

#include "task/typed_messages.h"

#include <cstdint>
#include <string_view>

constexpr std::string_view kScoreActor = "Score";

enum ScoreMessage : int {
    SCORE_AWARD = 0,          ///< The award ceremony's flag.
    SCORE_HOLE_CARD = 1,      ///< Hides (0) or shows the end-of-hole scorecard.
    SCORE_ROUND_CARD = 2,     ///< The round's scorecard and the rank board.
    SCORE_ROWS_CHANGED = 3,   ///< Players left or joined: the scorecard counts its rows again.
    SCORE_HOLE_VALUES = 4,    ///< The scorecard takes the local player's Zel of the hole.
    SCORE_HOLE_SETTLED = 5,   ///< The hole's result is shown.
    SCORE_STATUS_CHANGED = 6, ///< A tournament player's status or totals changed.
    SCORE_GAVE_UP = 7,        ///< On the hole before the one that the player would play next.
    SCORE_HOLE_IN_CHANCE = 8, ///< How many the shown player would pass by holing out now.
    SCORE_LAST_HOLE = 9,      ///< The last hole of the order begins.
    SCORE_HOLE_FINISHED = 10,
    SCORE_RANKS_CHANGED = 11,
    SCORE_PODIUM_DONE = 12,            ///< Answers 1 once the podium's show is over.
    SCORE_POINTER_OVER_BOARD = 13,     ///< Answers 1 while a board takes the pointer.
    SCORE_FIRST_PLACE_EXPERIENCE = 14, ///< Answers what the first place would earn for the round's holes.
    SCORE_SECOND_BOARD = 15,           ///< Hides (0), shows (1) or toggles (-1) the second rank board.
    SCORE_GUILD_SCORES = 16,
};

template <>
inline constexpr bool kTypedCodes<ScoreMessage> = true;

DEFINE_MESSAGE(SCORE_AWARD, (int32_t, on));
DEFINE_MESSAGE(SCORE_HOLE_CARD, (int32_t, show));
DEFINE_MESSAGE(SCORE_ROUND_CARD);
DEFINE_MESSAGE(SCORE_HOLE_SETTLED);
DEFINE_MESSAGE(SCORE_ROWS_CHANGED);
DEFINE_MESSAGE(SCORE_HOLE_VALUES);
DEFINE_MESSAGE(SCORE_HOLE_IN_CHANCE, (int32_t, strokesOverPar));
DEFINE_MESSAGE(SCORE_LAST_HOLE);
DEFINE_MESSAGE(SCORE_POINTER_OVER_BOARD, (uint8_t*, over));
DEFINE_MESSAGE(SCORE_PODIUM_DONE, (uint8_t*, done));
DEFINE_MESSAGE(SCORE_FIRST_PLACE_EXPERIENCE, (int32_t*, experience));
DEFINE_MESSAGE(SCORE_SECOND_BOARD, (int32_t, show));
DEFINE_MESSAGE(SCORE_STATUS_CHANGED);
DEFINE_MESSAGE(SCORE_GAVE_UP, (int32_t, hole));
DEFINE_MESSAGE(SCORE_HOLE_FINISHED, (uint8_t, hole));
DEFINE_MESSAGE(SCORE_RANKS_CHANGED);
DEFINE_MESSAGE(SCORE_GUILD_SCORES, (uint16_t, first), (uint16_t, second));
