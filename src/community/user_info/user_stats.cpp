/*
 * Turns a shown user's record, compared with the viewer's own, into the coloured lines of the
 * three statistics pages. The page functions build their texts through small helpers and take most
 * colours from StatColour, which passes on to a rule for the page. That rule is picked by row
 * number, so a value's index in the page array and its case in the colour switches must move
 * together. No state is kept here between calls.
 */
#include "community/user_info/user_stats.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/levels.h"
#include "gamedata/school_names.h"

#include <charconv>
#include <cmath>

namespace user_stats {
namespace {

constexpr uint8_t kNoRoomNumber = 0xFF;
constexpr uint32_t kRateMinimumGames = 50; ///< The rate is shown once more games than this have been counted,
constexpr uint8_t kRateMinimumLevel = 6;   ///< from this level on.
constexpr uint8_t kTopLevel = 51;          ///< From here on the experience has no goal.
// Distances are floats, so a magnitude below this counts as "no record" instead of a test for
// exactly 0.
constexpr float kNoDistance = 0.00001f;

/// Sums of two or three 32-bit counts overflow 64 bits when multiplied by another count.
__extension__ using Wide = __int128;

/// A quotient compared exactly, by cross-multiplying: equal ratios are equal.
struct Ratio {
    // May be negative, as strokes over par can be; the order still holds because only the
    // denominator's sign could turn it round.
    int64_t numerator;
    int64_t denominator; ///< Positive.

    // 1/3 against 2/6 compares 6 with 6, so neither is greater. A denominator of 0 does no harm in
    // RecordColour: nothing is divided, and Compare drops the result when either base is 0.
    bool operator>(const Ratio& other) const
    {
        return Wide{numerator} * other.denominator > Wide{other.numerator} * denominator;
    }
};

const RoundStatsRecord& Stats(const UserProfile& user)
{
    return user.stats;
}

// Widened before the addition, so that two large 32-bit counts do not wrap. It is the divisor for
// the time and out-of-bounds rows, and 0 there means "no record".
int64_t Strokes(const UserProfile& user)
{
    return int64_t{Stats(user).shots} + Stats(user).putts;
}

int64_t LadderGames(const UserProfile& user)
{
    const RoundStatsRecord& s = Stats(user);
    return int64_t{s.ladderWins} + s.ladderLosses + s.ladderDraws;
}

/// The holes that count in the averages; a record that claims fewer than none has none.
int64_t CountedHoles(const UserProfile& user)
{
    // 18 holes played with 20 not counted gives -2, which becomes 0, so the rows that divide by it
    // show "no record" rather than a negative average.
    return std::max<int64_t>(0, int64_t{Stats(user).holesPlayed} - Stats(user).holesNotCounted);
}

/// Wins and half the draws, in percent of the games; 0 without games.
int64_t LadderScore(const UserProfile& user)
{
    const RoundStatsRecord& s = Stats(user);
    const int64_t games = LadderGames(user);
    // Whole-number arithmetic: 3 wins, 3 draws and 1 loss give (3 + 1) * 100 / 7 = 57. Players
    // whose scores round down to the same percent count as equal.
    return games == 0 ? 0 : (int64_t{s.ladderWins} + s.ladderDraws / 2) * 100 / games;
}

int64_t MedalSum(const UserProfile& user, int medal)
{
    int64_t sum = 0;
    for (const auto& kind : user.trophies.medals)
        sum += kind[static_cast<size_t>(medal)];
    return sum;
}

/// The usual shape of a rule: nothing to show, the viewer has nothing, or who is better.
uint32_t Compare(int64_t shownBase, int64_t viewerBase, bool shownBetter)
{
    // The shown user's base is tested first, so two empty records stay plain. With a base of 10
    // against 0 the value is highlighted whatever `shownBetter` says.
    if (shownBase == 0)
        return kPlainColour;
    if (viewerBase == 0)
        return kHighlight;
    return shownBetter ? kHighlight : kPlainColour;
}

uint32_t Higher(bool shownHigher)
{
    return shownHigher ? kHighlight : kPlainColour;
}

uint32_t RateColour(const UserProfile& shown)
{
    const RoundStatsRecord& s = Stats(shown);
    if (s.gamesPlayed == 0)
        return kWhite;
    // Green and blue fade as the share of quits grows: 25 quits in 100 games give 63, a fade of
    // 192 and the colour 0xFFFFC0C0. No quits give white, and quitting every game gives pure red.
    const int64_t redness = int64_t{s.forcedQuits} * 255 / s.gamesPlayed;
    // The mask holds the fade to one byte, so that a record with more quits than games cannot
    // spill into the other channels.
    const auto fade = static_cast<uint32_t>((255 - redness) & 0xFF);
    return 0xFFFF0000 | fade << 8 | fade;
}

// The rows are the indices of RecordPage. Row 0 has no case because MedalColour colours its lines
// one by one, and row 9 is never compared.
uint32_t RecordColour(int row, const UserProfile& shown, const UserProfile& viewer)
{
    const RoundStatsRecord& s = Stats(shown);
    const RoundStatsRecord& v = Stats(viewer);
    switch (row) {
    case 1:
        return Compare(s.recordRateTries, v.recordRateTries,
                       Ratio{s.recordRateHits, s.recordRateTries} > Ratio{v.recordRateHits, v.recordRateTries});
    case 2: return Compare(LadderGames(shown), LadderGames(viewer), LadderScore(shown) > LadderScore(viewer));
    // Fewer strokes over par are better, so the viewer's ratio stands on the left; the rows for
    // time and out of bounds are swapped likewise. Shown -4 in 36 holes against 0 in 18 compares 0
    // * 36 with -4 * 18, and is highlighted.
    case 3:
        return Compare(CountedHoles(shown), CountedHoles(viewer),
                       Ratio{v.strokesOverPar, CountedHoles(viewer)} > Ratio{s.strokesOverPar, CountedHoles(shown)});
    case 4:
        return Compare(Strokes(shown), Strokes(viewer),
                       Ratio{v.shotSeconds, Strokes(viewer)} > Ratio{s.shotSeconds, Strokes(shown)});
    case 5: return Compare(s.shots, v.shots, Ratio{s.perfectImpacts, s.shots} > Ratio{v.perfectImpacts, v.shots});
    case 6:
        return Compare(CountedHoles(shown), CountedHoles(viewer),
                       Ratio{s.fairwayHits, CountedHoles(shown)} > Ratio{v.fairwayHits, CountedHoles(viewer)});
    case 7: return Compare(s.putts, v.putts, Ratio{s.holedPutts, s.putts} > Ratio{v.holedPutts, v.putts});
    case 8:
        return Compare(Strokes(shown), Strokes(viewer),
                       Ratio{v.outOfBounds, Strokes(viewer)} > Ratio{s.outOfBounds, Strokes(shown)});
    default: return kPlainColour;
    }
}

// Plain totals need no base: a viewer without a record has 0 and loses to any positive value. Row
// 7 has no case because StarLine writes its colours into the text.
uint32_t TotalColour(int row, const UserProfile& shown, const UserProfile& viewer)
{
    const RoundStatsRecord& s = Stats(shown);
    const RoundStatsRecord& v = Stats(viewer);
    switch (row) {
    case 0: return Higher(s.playSeconds > v.playSeconds);
    case 1: return Higher(s.totalDistance > v.totalDistance);
    case 2: return Higher(Strokes(shown) > Strokes(viewer));
    case 3: return Higher(s.holesPlayed > v.holesPlayed);
    case 4: return Higher(s.longestShot > v.longestShot);
    case 5: return Higher(s.longestPutt > v.longestPutt);
    case 6: return Higher(s.longestChipIn > v.longestChipIn);
    case 8: return Higher(s.holesInOne > v.holesInOne);
    case 9: return Higher(s.albatrosses > v.albatrosses);
    default: return kPlainColour;
    }
}

std::string NoRecord()
{
    return "기록 없음"_local;
}

StatLine One(std::string text, uint32_t colour = kPlainColour)
{
    return {std::move(text), colour};
}

// The pages' own fields are written straight away, as the formatter writes them: a page holds a few dozen of them.

/// "%.Nf"
std::string Fixed(double value, int precision)
{
    char digits[64];
    const auto written =
        std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, precision);
    // A value too long for the buffer, an infinity or a NaN goes to the formatter instead. That
    // path knows one or two decimals only, so a caller with another precision would need a format
    // added here.
    if (written.ec != std::errc() || !std::isfinite(value))
        return FormatText(precision == 1 ? "%.1f" : "%.2f", value);
    return {digits, written.ptr};
}

/// "%d" of a 32-bit word, which shows it signed.
std::string Signed(uint32_t value)
{
    return std::to_string(static_cast<int32_t>(value));
}

/// "%x" of a colour.
std::string Hex(uint32_t value)
{
    // Eight digits hold any 32-bit value, so the conversion cannot run out of room, and the string
    // is made from two pointers without a terminator. Leading zeros are not written.
    char digits[8];
    return {digits, std::to_chars(std::begin(digits), std::end(digits), value, 16).ptr};
}

/// The rule's value, or "no record" while its divisor is 0; the text is raw.
StatLine Percent(double numerator, int64_t divisor, uint32_t colour, const std::string& none)
{
    // 45 of 60 gives "75.0 %". The zero test must come before the division.
    if (divisor == 0)
        return One(none, colour);
    return One(Fixed(numerator / static_cast<double>(divisor) * 100, 1) + " %", colour);
}

StatLine Distance(float yards, uint32_t colour, const std::string& none)
{
    if (std::fabs(yards) < kNoDistance)
        return One(none, colour);
    return One(Fixed(yards, 2) + " y", colour);
}

StatLine CountOrNone(int64_t count, uint32_t colour, const std::string& none)
{
    return One(count == 0 ? none : std::to_string(count), colour);
}

std::string Location(const UserProfile& shown, const Viewer& viewer)
{
    // The lobby number is tested before the room, since a user in the lobby has no room to find. A
    // room number that the lobby does not list ends as "unknown".
    if (shown.roomNumber == kNoRoomNumber)
        return "대기실에 접속중"_local;
    const LobbyRoomEntry* room = viewer.room;
    if (!room)
        return "알 수 없음"_local;
    // Stands before the text with the room's number and state, so that an unprivileged viewer
    // learns neither about a private room.
    if (room->isPublic == 0 && !viewer.IsPrivileged())
        return "비공개방에 접속중"_local;
    // Idle counts only in a waiting room, and the observer flag only once the room has stopped
    // waiting.
    const char* state = room->isWaiting ? (room->isIdle ? "잠수중"_local : "대기중"_local)
                                        : (shown.info.flags.IsObserver() ? "관전중"_local : "게임중"_local);
    return FormatPlain("[%d]번 방에서 %s"_local, room->roomNumber, state);
}

StatLine Rate(const UserProfile& shown, const Viewer& viewer)
{
    const RoundStatsRecord& s = Stats(shown);
    if (s.level == 0)
        return One(NoRecord(), kWhite);
    // Exactly 50 games are still too few; 51 games at level 6 are enough. This also keeps 0 games
    // away from the division below.
    const bool tooFew = s.gamesPlayed <= kRateMinimumGames || s.level < kRateMinimumLevel;
    const double percent = tooFew ? 0 : s.forcedQuits * 100.0 / s.gamesPlayed;
    const uint32_t colour = tooFew ? kWhite : StatColour(kGeneralPage, 7, shown, viewer);
    // Only the user himself and privileged viewers see the counts: 3 quits in 51 games read "5.9 %
    // [3 / 51]" for them and "5.9 %" for others.
    if (viewer.self || viewer.IsPrivileged()) {
        if (tooFew)
            return One("- - -  [" + Signed(s.forcedQuits) + " / " + Signed(s.gamesPlayed) + "]", colour);
        return One(Fixed(percent, 1) + " %  [" + Signed(s.forcedQuits) + " / " + Signed(s.gamesPlayed) + "]", colour);
    }
    return One(tooFew ? std::string("- - -") : Fixed(percent, 1) + " %", colour);
}

// Puts three colours into one line by colour codes in its text: white for the label, then one each
// for score and points. `stars` counts from 0, so 2 means three stars.
std::string StarLine(int stars, const UserProfile& shown, const Viewer& viewer)
{
    const auto index = static_cast<size_t>(stars);
    const std::string_view label = index == 0 ? "★       : "_local : index == 1 ? "★★    : "_local : "★★★ : "_local;
    const int8_t best = Stats(shown).bestScoreByStars[index];
    const uint32_t points = Stats(shown).pointsByStars[index];
    // Without a best score the line ends here, and the points are not shown even if there are
    // some.
    if (best == kNoBestScore)
        return FormatPlain("\\c0xffffffff\\c%s기록없음"_local, label);
    const uint32_t par = ParColour(stars, shown, viewer);
    const uint32_t pointsColour = PointsColour(stars, shown, viewer);
    // The points as "%d" shows them: a 32-bit word, signed.
    const std::string bestText = (best > 0 ? "+" : "") + std::to_string(best);
    const std::string pointsText = std::to_string(static_cast<int32_t>(points));
    std::string line;
    // Everything but the label takes at most 61 characters, so the line is built in one
    // allocation.
    line.reserve(64 + label.size());
    line.append("\\c0xffffffff\\c").append(label).append("\\c0x").append(Hex(par)).append("\\c").append(bestText);
    line.append(" \\c0x").append(Hex(pointsColour)).append("\\c[").append(pointsText).append("p]");
    return line;
}

} // namespace

uint32_t StatColour(Page page, int row, const UserProfile& shown, const Viewer& viewer)
{
    // Comes before the test for the viewer's own record, because the rate's colour compares
    // nobody: users see their own rate redden too.
    if (page == kGeneralPage && row == 7)
        return RateColour(shown);
    if (viewer.self)
        return kWhite;
    switch (page) {
    case kGeneralPage:
        if (row != 5)
            return kPlainColour;
        // The base is the number of ladder games, not the points, so points without any game are
        // never highlighted.
        return Compare(LadderGames(shown), LadderGames(viewer.own),
                       Stats(shown).ladderPoints > Stats(viewer.own).ladderPoints);
    case kRecordPage: return RecordColour(row, shown, viewer.own);
    case kTotalPage: return TotalColour(row, shown, viewer.own);
    }
    return kPlainColour;
}

uint32_t MedalColour(int medal, const UserProfile& shown, const Viewer& viewer)
{
    if (viewer.self)
        return kWhite;
    return Higher(MedalSum(shown, medal) > MedalSum(viewer.own, medal));
}

uint32_t ParColour(int stars, const UserProfile& shown, const Viewer& viewer)
{
    if (viewer.self)
        return kWhite;
    // `mine` is the shown user's score and `theirs` the viewer's. Lower is better: -4 against -2
    // is highlighted. The marker for no score must be ruled out on both sides before the two are
    // compared.
    const int8_t mine = Stats(shown).bestScoreByStars[static_cast<size_t>(stars)];
    const int8_t theirs = Stats(viewer.own).bestScoreByStars[static_cast<size_t>(stars)];
    if (mine == kNoBestScore)
        return kWhite;
    return theirs == kNoBestScore || mine < theirs ? kHighlight : kWhite;
}

uint32_t PointsColour(int stars, const UserProfile& shown, const Viewer& viewer)
{
    if (viewer.self)
        return kWhite;
    const auto index = static_cast<size_t>(stars);
    return Stats(shown).pointsByStars[index] > Stats(viewer.own).pointsByStars[index] ? kHighlight : kWhite;
}

std::string FormatPlayTime(uint32_t seconds)
{
    const uint32_t hours = seconds / 3600;
    // 93784 seconds make 26 hours and 3 minutes, shown as 1 day, 2 hours and 3 minutes. Left-over
    // seconds are dropped, so 59 seconds read as 0 minutes.
    const uint32_t minutes = seconds % 3600 / 60;
    if (hours == 0)
        return FormatPlain("%d 분"_local, minutes);
    if (hours < 24)
        return FormatPlain("%d 시간 %d 분"_local, hours, minutes);
    return FormatPlain("%d 일 %d 시간 %d 분"_local, hours / 24, hours % 24, minutes);
}

std::array<StatValue, 12> GeneralPage(const UserProfile& shown, const Viewer& viewer)
{
    const RoundStatsRecord& s = Stats(shown);
    const UserInfoBlock& info = shown.info;
    // This is the shown user's flag, not the viewer's: a privileged user's login name and guild
    // stay unknown to everyone who looks.
    const bool hidden = info.flags.IsPrivileged();
    const std::string unknown = hidden ? "알 수 없음"_local : "";

    std::array<StatValue, 12> page;
    page[0] = One(hidden ? unknown : info.loginName.Str());
    page[1] = One(FormatPlain("%s"_local, info.IsFemale() ? "여"_local : "남"_local));
    const std::string school = FindSchoolName(info.schoolId);
    page[2] = One(school.empty() ? std::string("소속 학교 없음"_local) : school);
    if (hidden)
        page[3] = One(unknown);
    else
        page[3] = One(FormatPlain("%s"_local, info.guildName.Empty() ? std::string_view("소속 길드 없음"_local)
                                                                     : info.guildName.View()));
    // Tested first, so in a ladder channel other users' experience is hidden at every level, even
    // from privileged viewers.
    if (viewer.ladderChannel && !viewer.self)
        page[4] = One("???");
    else if (s.level >= kTopLevel)
        page[4] = One(FormatPlain("%d"_local, s.experience));
    else
        page[4] = One(FormatPlain("%d / %d"_local, s.experience, GetPlayerLevel(s.level).needed));
    // The games decide, not the points: without a ladder game it says "no record" whatever the
    // points are.
    page[5] = One(LadderGames(shown) == 0 ? NoRecord() : FormatPlain("%d"_local, s.ladderPoints),
                  StatColour(kGeneralPage, 5, shown, viewer));
    page[6] = One(Location(shown, viewer));
    page[7] = Rate(shown, viewer);
    page[8] = One(FormatPlain("%d / %d"_local, s.generalPair[0], s.generalPair[1]), kWhite);
    page[9] = One(FormatPlain("%d"_local, s.generalCount), kWhite);
    const bool zelShown = viewer.self || viewer.IsPrivileged() || viewer.channelShowsZel;
    page[10] = One(zelShown ? FormatThousands(s.zel) : std::string("???"), kWhite);
    page[11] = One(FormatPlain("%d"_local, s.generalShortCount), kWhite);
    return page;
}

std::array<StatValue, 10> RecordPage(const UserProfile& shown, const Viewer& viewer)
{
    const RoundStatsRecord& s = Stats(shown);
    // Fixes the page, so only the row varies. The number passed must be the index of the value
    // being written.
    const auto colour = [&](int row) { return StatColour(kRecordPage, row, shown, viewer); };
    const int64_t strokes = Strokes(shown);
    const int64_t counted = CountedHoles(shown);
    const std::string none = NoRecord();

    std::array<StatValue, 10> page;
    const char* const medalLines[] = {"금 : %d 개"_local, "은 : %d 개"_local, "동 : %d 개"_local};
    // Appends to a value that starts empty. Three medals fill it completely; a fourth line would
    // throw.
    for (int medal = 0; medal < 3; ++medal)
        page[0].push_back({FormatPlain(medalLines[medal], MedalSum(shown, medal)), MedalColour(medal, shown, viewer)});
    page[1] = Percent(s.recordRateHits, s.recordRateTries, colour(1), none);
    page[2] =
        One(LadderGames(shown) == 0 ? none
                                    : FormatPlain("%d승-%d패-%d무"_local, s.ladderWins, s.ladderLosses, s.ladderDraws),
            colour(2));
    // The average is scaled to 18 holes and added to 72: 8 under par in 36 counted holes gives -4
    // + 72, shown as "68.00".
    page[3] =
        One(counted == 0 ? none : Fixed(s.strokesOverPar * 18.0 / static_cast<double>(counted) + 72, 2), colour(3));
    page[4] =
        One(strokes == 0 ? none : FormatText("%.1f 초"_local, s.shotSeconds / static_cast<double>(strokes)), colour(4));
    page[5] = Percent(s.perfectImpacts, s.shots, colour(5), none);
    // Divided by the counted holes, not by shots, and coloured on the same base, so text and
    // colour agree on when there is no record.
    page[6] = Percent(s.fairwayHits, counted, colour(6), none);
    page[7] = Percent(s.holedPutts, s.putts, colour(7), none);
    page[8] = Percent(s.outOfBounds, strokes, colour(8), none);
    page[9] = CountOrNone(s.recordCount, kPlainColour, none);
    return page;
}

std::array<StatValue, 10> TotalPage(const UserProfile& shown, const Viewer& viewer)
{
    const RoundStatsRecord& s = Stats(shown);
    const auto colour = [&](int row) { return StatColour(kTotalPage, row, shown, viewer); };
    const int64_t strokes = Strokes(shown);
    const std::string none = NoRecord();

    std::array<StatValue, 10> page;
    // Has no "no record" text: a play time of 0 reads as 0 minutes.
    page[0] = One(FormatPlayTime(s.playSeconds), colour(0));
    page[1] = One(s.totalDistance == 0 ? none : FormatThousands(s.totalDistance) + " y", colour(1));
    page[2] = One(strokes == 0 ? none : FormatThousands(strokes) + " 타"_local, colour(2));
    // All holes played, including those that the averages on the record page leave out.
    page[3] = One(s.holesPlayed == 0 ? none : FormatThousands(s.holesPlayed) + " 홀"_local, colour(3));
    page[4] = Distance(s.longestShot, colour(4), none);
    page[5] = Distance(s.longestPutt, colour(5), none);
    page[6] = Distance(s.longestChipIn, colour(6), none);
    // Runs downwards so that the three-star line comes first. The lines are passed as plain
    // because their colours are already in the text.
    for (int stars = 2; stars >= 0; --stars)
        page[7].push_back({StarLine(stars, shown, viewer), kPlainColour});
    page[8] = CountOrNone(s.holesInOne, colour(8), none);
    page[9] = CountOrNone(s.albatrosses, colour(9), none);
    return page;
}

} // namespace user_stats
