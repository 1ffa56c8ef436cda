/*
 * Keeps the tournament counts behind the caddie's lines and decides which line is due.
 * HoleFinished and PlayerLeft maintain the per-hole counts, and FarBehindTip reads them through
 * BusiestHole. The tip functions only build a line; it claims the billboard when Take accepts its
 * priority, where a smaller number is more important.
 */
#include "round/score/rank_tips.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"

#include <algorithm>

namespace {

constexpr int kPlacesWorthATip = 3;
constexpr int kHolesFarBehind = 5;
constexpr uint8_t kHoleInPriority = 1, kLastHolePriority = 1, kFarBehindPriority = 2, kLastPlacePriority = 3;

} // namespace

void RankBoardTips::PlayerLeft(int32_t index)
{
    if (playerCount > 0)
        --playerCount;
    if (index >= 0 && static_cast<size_t>(index) < holeCounts.size() && holeCounts[static_cast<size_t>(index)] > 0)
        --holeCounts[static_cast<size_t>(index)];
}

void RankBoardTips::HoleFinished(int32_t hole)
{
    if (hole < 1 || hole > static_cast<int32_t>(kCourseHoles))
        return;
    // Finishing hole 18 moves the player from index 17 to index 18, the count of those past the
    // end. The next count gains one even when the old one was already 0.
    uint8_t& from = holeCounts[static_cast<size_t>(hole - 1)];
    uint8_t& to = holeCounts[static_cast<size_t>(hole)];
    if (from > 0)
        --from;
    if (to < UINT8_MAX)
        ++to;
}

uint8_t RankBoardTips::BusiestHole() const
{
    const auto busiest = std::max_element(holeCounts.begin(), holeCounts.end());
    return *busiest == 0 ? 0 : static_cast<uint8_t>(busiest - holeCounts.begin() + 1);
}

bool RankBoardTips::Take(const TipLine& line)
{
    // A line of equal priority replaces the one there; only a larger number is refused.
    if (line.priority > priority)
        return false;
    priority = line.priority;
    return true;
}

std::optional<TipLine> HoleInTip(const std::deque<RoomPlayerRecord>& players, size_t shownSlot, int32_t strokesOverPar,
                                 std::string_view nickname)
{
    if (shownSlot >= players.size())
        return std::nullopt;
    const RoomPlayerRecord& shown = players[shownSlot];
    const int32_t score = shown.scoreTotal + strokesOverPar;
    const auto zel = static_cast<uint32_t>(shown.zelTotal);
    const auto ahead = std::count_if(players.begin(), players.end(), [&](const RoomPlayerRecord& other) {
        return other.scoreTotal < score || (other.scoreTotal == score && static_cast<uint32_t>(other.zelTotal) > zel);
    });
    // Rank 10 with six players still ahead of the new score gives 10 - 7 = 3, just enough for the
    // line; seven ahead gives 2 and no line. Equal scores are settled by the higher Zel.
    const int passed = shown.rank - static_cast<int>(1 + ahead);
    if (passed < kPlacesWorthATip)
        return std::nullopt;
    return TipLine{FormatText(GetLocalText("%s님 이번에 홀인하면 %d명을 이길 수 있습니다."_ko), nickname, passed),
                   kHoleInPriority, true};
}

TipLine LastHoleTip()
{
    return {GetLocalText("자~ 마지막 홀입니다. 막판 파이팅!"_ko), kLastHolePriority, false};
}

std::optional<TipLine> FarBehindTip(RankBoardTips& tips, uint8_t currentHole,
                                    const std::function<uint8_t(uint8_t)>& positionOf, std::string_view nickname)
{
    if (tips.priority <= kFarBehindPriority || tips.tipHole == currentHole)
        return std::nullopt;
    const uint8_t busiest = positionOf(tips.BusiestHole());
    // With the current hole at place 4, the busiest must be at place 9 or later.
    if (busiest < positionOf(currentHole) + kHolesFarBehind)
        return std::nullopt;
    // Marked as soon as the line is built, whether or not the caller then puts it up.
    tips.tipHole = currentHole;
    return TipLine{FormatText(GetLocalText("%s님 많이 뒤쳐져 있습니다. 서두르세요."_ko), nickname), kFarBehindPriority,
                   true};
}

std::optional<TipLine> LastPlaceTip(const RankBoardTips& tips, UserNumber shown, std::string_view nickname)
{
    if (tips.priority <= kLastPlacePriority || tips.lastPlace != shown)
        return std::nullopt;
    return TipLine{FormatText(GetLocalText("%s님 꼴찌예요. 힘내세요."_ko), nickname), kLastPlacePriority, false};
}
