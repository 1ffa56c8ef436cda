// What the tournament's rank board counts for the caddie's lines, and the lines themselves: how many players are on
// each hole, who is last, and the encouragements that the score boards put on the board's billboard. The billboard
// takes a line only above its priority: 1 is the most important, 4 means free.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/state/room_state.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct TipLine {
    std::string text;
    uint8_t priority = 0;
    bool scrolling = false; ///< Else held.
};

struct RankBoardTips {
    static constexpr size_t kCounts = kCourseHoles + 1;
    static constexpr uint8_t kFree = 4;

    /// Players by the hole they play, hole number h at index h - 1; the last counts those past the order's end.
    std::array<uint8_t, kCounts> holeCounts{};
    uint8_t playerCount = 0;
    uint8_t priority = kFree;
    uint8_t tipHole = 0;            ///< The hole on which the far-behind line was shown.
    UserNumber lastPlace = kNoUser; ///< Kept by the board's ranking.

    /// A player left while on the hole at `index` (hole number - 1). An index outside the counts changes only the
    /// player count, and no count falls below 0.
    void PlayerLeft(int32_t index);
    /// A player finished hole number `hole`: one player moves from its count to the next, and no count falls below
    /// 0. Nothing for a number outside 1..18.
    void HoleFinished(int32_t hole);
    /// The hole number with the most players, the first on ties; 0 when nobody is counted.
    uint8_t BusiestHole() const;

    /// Puts the line on the billboard when it is more important than the one there.
    bool Take(const TipLine& line);
};

/// Holing out now would pass three or more players: "%s님 이번에 홀인하면 %d명을 이길 수 있습니다.".
std::optional<TipLine> HoleInTip(const std::deque<RoomPlayerRecord>& players, size_t shownSlot, int32_t strokesOverPar,
                                 std::string_view nickname);
/// "자~ 마지막 홀입니다. 막판 파이팅!"
TipLine LastHoleTip();
/// The busiest hole is five or more holes of the order ahead of the current one: once a hole, and only over the
/// less important lines. `positionOf` gives a hole number's place in the order, 19 when it is not there.
std::optional<TipLine> FarBehindTip(RankBoardTips& tips, uint8_t currentHole,
                                    const std::function<uint8_t(uint8_t)>& positionOf, std::string_view nickname);
/// The shown user is last: "%s님 꼴찌예요. 힘내세요.".
std::optional<TipLine> LastPlaceTip(const RankBoardTips& tips, UserNumber shown, std::string_view nickname);
