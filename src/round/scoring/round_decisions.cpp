/*
 * Answers single questions of the round's flow from the values passed in and keeps no state
 * between calls. AdvanceToNextHole alone changes the document; the other functions return their
 * answer for the caller to apply. Hole numbers and positions in the order count from 1, while the
 * arrays behind them count from 0. ChooseWatchTarget ranks its candidates by comparing them with
 * one another, so the list may come in any order.
 */
#include "round/scoring/round_decisions.h"

#include "gamedata/state/room_state.h"

#include <algorithm>
#include <array>

int GiveUpLimit(int holeCount)
{
    // 18 holes allow 9, 9 holes allow 5 and 7 holes allow 4; 6 or fewer allow 3.
    return holeCount > 6 ? (holeCount + 1) / 2 : 3;
}

bool AdvanceToNextHole(RoundDocument& document, const RoundContext& context)
{
    // The 1-based position is also the 0-based index of the following hole. A hole outside the
    // order yields kNotInOrder, which lies past every valid count and so takes the play-off branch
    // too.
    const uint8_t position = context.PositionOf(document.holeNumber);
    if (position >= context.holeCount || position >= context.holeOrder.size()) {
        document.holeNumber = 1;
        document.playOff = 1;
        return true;
    }
    document.holeNumber = context.holeOrder[position];
    return false;
}

uint8_t CourseNumber(uint8_t course)
{
    constexpr uint8_t kVariantBit = 0x80, kTutorialCourse = 253;
    // 253 contains the variant bit itself; clearing it would turn the tutorial course into 125.
    return course == kTutorialCourse ? course : static_cast<uint8_t>(course & ~kVariantBit);
}

WeatherSounds PreviewWeatherSounds(uint8_t weather, uint8_t course)
{
    constexpr uint8_t kStorm = 1, kRain = 2, kStormCourse = 9, kRainCourse = 8;
    const uint8_t number = CourseNumber(course);
    if (weather == kStorm)
        return {.thunder = number != kStormCourse, .ambient = true};
    if (weather == kRain)
        return {.rain = number != kRainCourse && number != kStormCourse};
    return {.ambient = true};
}

uint32_t StrokeHoleBonus(const RoundDocument& document, const RoundContext& context, uint8_t course)
{
    static constexpr std::array<uint32_t, 12> kCourseFactors{10, 20, 22, 32, 28, 12, 20, 30, 20, 12, 10, 10};
    const uint8_t number = CourseNumber(course);
    if (number >= kCourseFactors.size())
        return 0;
    uint32_t weight = 0;
    for (uint8_t k = 0; k < context.holeCount && k < context.holeOrder.size(); ++k) {
        // A hole number of 0 or beyond the document's holes gives no entry and adds nothing.
        const HoleEntry* hole = document.holes.size() >= context.holeOrder[k] && context.holeOrder[k] >= 1
                                    ? &document.holes[context.holeOrder[k] - 1]
                                    : nullptr;
        // Each hole counts one less than its players, so a hole played alone is worth nothing.
        // Eighteen holes with four players weigh 54; on a course with factor 20 that makes 1080.
        if (hole && hole->activePlayers >= 2 && hole->activePlayers <= 4)
            weight += hole->activePlayers - 1u;
    }
    return weight * kCourseFactors[number];
}

uint32_t ZelBattleDonation(uint32_t zelGain)
{
    // Multiplying in 64 bits keeps gains above 858,993,459 from wrapping. A gain of 39 gives 1.
    return static_cast<uint32_t>(uint64_t{zelGain} * 5 / 100);
}

float PowerGaugeAfterTimeOut(float gauge)
{
    return std::max(0.0f, gauge - 30);
}

std::optional<uint8_t> GuildHoleState(const RoundContext& context, uint8_t holeNumber)
{
    const RoomPlayerRecord *first = context.guildSeats[0], *second = context.guildSeats[1];
    if (!first || !second || holeNumber < 1 || holeNumber > kCourseHoles)
        return std::nullopt;
    const int a = first->holeStrokeCount[holeNumber - 1], b = second->holeStrokeCount[holeNumber - 1];
    // Zero strokes mean that the hole has not been played yet; comparing them would hand that side
    // the win.
    if (a == 0 || b == 0)
        return std::nullopt;
    return static_cast<uint8_t>(a < b ? 0 : b < a ? 1 : 2);
}

namespace {

bool IsPlaying(const WatchCandidate& user)
{
    return user.status == 0;
}

// The lower running score is better; ties go to the higher secondTotal, then to the higher order.
bool IsBetter(const WatchCandidate& a, const WatchCandidate& b)
{
    if (a.runningScore != b.runningScore)
        return a.runningScore < b.runningScore;
    if (a.secondTotal != b.secondTotal)
        return a.secondTotal > b.secondTotal;
    return a.order > b.order;
}

// One more than the number of better playing users, so full ties share a rank: two leaders are
// both 1 and nobody is 2. Users who are not playing get 0.
int RankOf(std::span<const WatchCandidate> users, const WatchCandidate& user)
{
    if (!IsPlaying(user))
        return 0;
    return 1 + static_cast<int>(std::ranges::count_if(
                   users, [&](const WatchCandidate& other) { return IsPlaying(other) && IsBetter(other, user); }));
}

std::optional<uint32_t> UserRanked(std::span<const WatchCandidate> users, int rank)
{
    // Among users who share the rank, the first in the list is taken.
    for (const WatchCandidate& user : users)
        if (RankOf(users, user) == rank)
            return user.userId;
    return std::nullopt;
}

} // namespace

std::optional<uint32_t> ChooseWatchTarget(int key, std::span<const WatchCandidate> users, uint32_t ownId,
                                          uint32_t random)
{
    constexpr uint32_t kChampionTitle = 0x30000001;
    const int playing = static_cast<int>(std::ranges::count_if(users, IsPlaying));
    switch (key) {
    case 1:
        for (const WatchCandidate& user : users)
            if (user.featured)
                return user.userId;
        return std::nullopt;
    case 2: {
        // Nobody playing leaves nothing to draw from.
        if (playing == 0)
            return std::nullopt;
        const size_t index = random % static_cast<uint32_t>(playing);
        if (index >= users.size())
            return std::nullopt;
        const WatchCandidate& user = users[index];
        const int rank = RankOf(users, user);
        // A rejected pick returns nothing instead of drawing again. The first three ranks are
        // excluded here and have keys 3 to 5 of their own.
        if (user.userId == ownId || user.watchWord == 1 || !IsPlaying(user) || user.featured ||
            user.title == kChampionTitle || (rank >= 1 && rank <= 3))
            return std::nullopt;
        return user.userId;
    }
    case 3: return UserRanked(users, 1);
    case 4: return playing >= 2 ? UserRanked(users, 2) : std::nullopt;
    case 5: return playing >= 3 ? UserRanked(users, 3) : std::nullopt;
    case 6: return UserRanked(users, playing);
    case 7: return playing >= 2 ? UserRanked(users, playing - 1) : std::nullopt;
    default: return std::nullopt;
    }
}
