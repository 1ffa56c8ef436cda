/*
 * Makes up rankings of golfers and schools and cuts pages from them to answer requests. The
 * constructor takes in the world's users, adds invented golfers and gives each golfer and school a
 * seed. Each request then builds its whole ranking anew, one row per golfer or school that has a
 * record, sorts and numbers it, and lets AnswerPage choose the page. The draws depend on nothing
 * but seed and salt, so equal requests get equal answers and successive pages fit together.
 */
#include "devkit/server/rankings/sample_rankings.h"

#include "base/format.h"

#include <algorithm>
#include <bit>
#include <charconv>

namespace stand_in {
namespace {

constexpr size_t kGolfers = 120;
/// The kinds of the sample's "school.txt", and one that it does not list.
constexpr uint32_t kSchoolIds[] = {100001, 100002, 100003, 100004, 100005, 200001, 200002, 200003, 300001,
                                   300002, 300003, 300004, 400001, 400002, 400003, 400004, 400009};
constexpr std::string_view kRankSearch = "\x01\x02mabrek:";
/// Of the first place's record.
constexpr uint16_t kFirstPlaceWins = 12;

// Scrambles a number so that neighbouring seeds give unrelated draws. Each step can be undone, so
// two different values never give the same result, and 0 stays 0.
uint32_t Mix(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

/// A draw from 0 to range - 1 that belongs to the seed and the salt.
uint32_t Draw(uint32_t seed, uint32_t salt, uint32_t range)
{
    // The product may wrap, which does no harm to unsigned numbers, but range must not be 0.
    // Different salts draw different things from one seed: for seed 2, salts 1 and 2 mix 63 and
    // 64.
    return Mix(seed * 31 + salt) % range;
}

uint32_t Bits(float value)
{
    // A row's value is one 32-bit field that holds a float's bit pattern in some categories and a
    // whole number in others. This is for the former: 1.0f gives 0x3F800000, not 1.
    return std::bit_cast<uint32_t>(value);
}

/// Lower is better in these.
bool IsFewerBetter(UserCategory category)
{
    return category == UserCategory::AverageStrokes || category == UserCategory::BestScore;
}

/// The page of rows that the paging asks for, at most 22, from the row at `at` (which may be the end).
template <class Row>
std::vector<Row> PageOf(const std::vector<Row>& rows, size_t at, RankPaging paging)
{
    size_t first = 0;
    // With 22 rows to a page and `at` 50, Around starts at 44, the page that contains the row,
    // After at 50 and Before at 28, so that it ends just ahead of the row. Before never starts
    // below 0: from 10 it gives the first full page.
    switch (paging) {
    case RankPaging::Around: first = at / kRowsPerPage * kRowsPerPage; break;
    case RankPaging::After: first = at; break;
    case RankPaging::Before: first = at >= kRowsPerPage ? at - kRowsPerPage : 0; break;
    }
    // Past the end there is only the last page again.
    if (first >= rows.size())
        first = rows.size() > kRowsPerPage ? rows.size() - kRowsPerPage : 0;
    // The last page may be short, and an empty ranking gives an empty page, as `first` is then 0
    // as well.
    const size_t end = std::min(rows.size(), first + kRowsPerPage);
    return {rows.begin() + static_cast<std::ptrdiff_t>(first), rows.begin() + static_cast<std::ptrdiff_t>(end)};
}

/// The rank asked for by a search, from 1; 0 for none.
std::optional<uint32_t> SearchedRank(std::string_view name)
{
    // No value means that the text is a plain name, which is not the same as a search whose rank
    // is 0.
    if (!name.starts_with(kRankSearch))
        return std::nullopt;
    name.remove_prefix(kRankSearch.size());
    uint32_t rank = 0;
    // The result of the parse is not looked at: without leading digits, or with a number too large
    // for 32 bits, rank stays 0. Text after the digits is ignored, so "12ab" gives 12.
    std::from_chars(name.data(), name.data() + name.size(), rank);
    return rank;
}

/// Fills the answer's rows and status from the row at a searched rank (from 1), or else from the row that `named`
/// finds, the one after it when the request pages on. Where no row answers, the status says so, and the own user
/// (or the own school) sees the top of the ranking all the same.
template <class Page, class Row, class Named>
void AnswerPage(Page& page, const std::vector<Row>& rows, std::optional<uint32_t> searchedRank, Named named,
                RankPaging paging, bool own)
{
    size_t at = rows.size();
    if (searchedRank) {
        // Rank 1 is row 0, and rank 0 also leads to the top instead of wrapping below it. A rank
        // beyond the last is held at the end: 500 among 120 rows gives 120.
        at = *searchedRank == 0 ? 0 : std::min<size_t>(*searchedRank - 1, rows.size());
    } else {
        const auto found = std::ranges::find_if(rows, named);
        at = static_cast<size_t>(found - rows.begin());
        // A named row was the last one the client saw, so the next page starts behind it: a name
        // at row 21 gives 22. A searched rank is itself the start and is not moved on.
        if (paging == RankPaging::After && found != rows.end())
            ++at;
    }
    // Paging on from the last row stands exactly at the end, and that still counts as an answer:
    // at 120 of 120 rows, PageOf repeats the last page from row 98. For the other pagings the end
    // means that there is no record.
    if (rows.empty() || at >= rows.size() + (paging == RankPaging::After ? 1 : 0)) {
        page.status = static_cast<uint8_t>(own && !rows.empty() ? RankStatus::NoRecordTop : RankStatus::NoRecord);
        if (page.HasRows())
            page.rows = PageOf(rows, 0, RankPaging::Around);
        return;
    }
    page.rows = PageOf(rows, at, paging);
}

/// A round's holes and par, to which the average strokes are counted.
constexpr float kRoundHoles = 18, kRoundPar = 72;

/// The averages that the user's own record gives, the same way the rankings screen shows them to him.
void TakeCareer(const RoundStatsRecord& stats, RankedGolfer& golfer)
{
    // The smaller of the two is taken off, so the difference cannot fall below zero: 10 holes
    // played with 12 not counted give 0. The early return then keeps the divisions below from
    // dividing by zero.
    golfer.holesCounted = stats.holesPlayed - std::min(stats.holesNotCounted, stats.holesPlayed);
    if (golfer.holesCounted == 0)
        return;
    const auto counted = static_cast<float>(golfer.holesCounted);
    // Strokes over par are scaled to one round and added to its par: 9 over in 54 holes gives 9 *
    // 18 / 54 + 72 = 75.
    golfer.averageStrokes = static_cast<float>(stats.strokesOverPar) * kRoundHoles / counted + kRoundPar;
    golfer.fairwayRate = static_cast<float>(stats.fairwayHits) * 100.0f / counted;
    if (stats.putts > 0)
        golfer.puttingRate = static_cast<float>(stats.holedPutts) * 100.0f / static_cast<float>(stats.putts);
}

} // namespace

SampleRankings::SampleRankings(const World& world)
{
    // The users are copied as they are now, so later changes to the world do not show in these
    // rankings.
    for (const User& user : world.users) {
        RankedGolfer golfer;
        golfer.nickname = user.info.nickname.Str();
        golfer.female = user.info.IsFemale();
        golfer.level = user.stats.level;
        golfer.experience = user.stats.experience;
        TakeCareer(user.stats, golfer);
        m_golfers.push_back(golfer);
    }
    // 120 is a floor and not a limit: with 3 users, 117 golfers are added, the first named
    // "Golfer004", and with more than 120 users none.
    for (size_t index = m_golfers.size(); index < kGolfers; ++index) {
        RankedGolfer golfer;
        golfer.nickname = FormatText("Golfer%03d", index + 1);
        golfer.female = index % 3 == 0;
        // The level runs from 0 to 49. A golfer who draws 0 is left out of the rankings by
        // UserRow.
        golfer.level = static_cast<uint16_t>(Draw(static_cast<uint32_t>(index), 1, 50));
        golfer.experience = Draw(static_cast<uint32_t>(index), 2, 900);
        m_golfers.push_back(golfer);
    }
    for (size_t index = 0; index < m_golfers.size(); ++index) {
        RankedGolfer& golfer = m_golfers[index];
        // The seed comes from the place in the list, so the order of the world's users decides
        // everybody's made-up results. The added 1 keeps the first golfer's seed from being 0.
        golfer.seed = Mix(static_cast<uint32_t>(index) + 1);
        golfer.wins = Draw(golfer.seed, 3, 40);
        golfer.losses = Draw(golfer.seed, 4, 40);
        golfer.draws = Draw(golfer.seed, 5, 6);
    }
    for (const uint32_t id : kSchoolIds)
        m_schools.push_back({id, Mix(id)});
}

// Builds the golfer's row without rank, or nothing if he has no record here. What `value` and
// `count` hold depends on the category, and the sort key in UserRanking has to match it.
std::optional<UserRankEntry> SampleRankings::UserRow(const RankedGolfer& golfer, uint8_t course, uint8_t category) const
{
    // One in seven has no record of the category, on that course; the account without a character none at all.
    const uint32_t seed = golfer.seed + course * 977u;
    UserRankEntry row;
    row.female = golfer.female;
    row.nickname = golfer.nickname;
    row.level = golfer.level;
    row.experience = golfer.experience;
    row.count = 10 + Draw(seed, 10 + category, 2'000);
    // Over all courses a user's own averages stand in his row, as his record shows them to him.
    const auto own = [&](const std::optional<float>& value) -> std::optional<UserRankEntry> {
        // An average that the record does not give leaves the user out of that category, and no
        // made-up figure takes its place: without a putt he has no putting rate.
        if (!value)
            return std::nullopt;
        row.value.bits = Bits(*value);
        row.count = golfer.holesCounted;
        return row;
    };
    // Comes before the test of the level, so a user with counted holes shows his own averages even
    // at level 0, and the one-in-seven draw cannot hide them.
    if (course == 0 && golfer.holesCounted > 0) {
        switch (static_cast<UserCategory>(category)) {
        case UserCategory::AverageStrokes: return own(golfer.averageStrokes);
        case UserCategory::FairwayRate: return own(golfer.fairwayRate);
        case UserCategory::PuttingRate: return own(golfer.puttingRate);
        default: break;
        }
    }
    if (golfer.level == 0 || Draw(seed, category, 7) == 0)
        return std::nullopt;
    switch (static_cast<UserCategory>(category)) {
    case UserCategory::Experience:
        row.value.bits = Bits(70.0f + static_cast<float>(Draw(seed, 20, 1'500)) / 100);
        // This count decides the order, and the level outweighs the invented golfers' experience,
        // which stays below 900: level 3 with 100 gives 15,100 and stands above level 2 with 899,
        // which gives 10,899.
        row.count = golfer.experience + 5'000 * golfer.level;
        break;
    case UserCategory::AverageStrokes:
        row.value.bits = Bits(68.0f + static_cast<float>(Draw(seed, 21, 2'000)) / 100);
        break;
    case UserCategory::FairwayRate:
    case UserCategory::PuttingRate:
        // Draws hundredths, from 35.00 to 94.99. The category is part of the salt, so a golfer's
        // two rates differ in their draws.
        row.value.bits = Bits(35.0f + static_cast<float>(Draw(seed, 22 + category, 6'000)) / 100);
        break;
    // A whole number from 62 to 81, stored as it is and not as a float's pattern.
    case UserCategory::BestScore: row.value.bits = 62 + Draw(seed, 25, 20); break;
    case UserCategory::LadderPoints: {
        const uint32_t games = golfer.wins + golfer.losses + golfer.draws;
        // The loss is capped at the starting 900, so the unsigned sum cannot wrap below zero. 5
        // wins and 10 losses give 900 + 150 - 200 = 850.
        row.count = 900 + golfer.wins * 30 - std::min(golfer.losses * 20, 900u);
        // Two draws count as one win, and an odd one is dropped: 10 wins, 9 losses and 5 draws
        // give (10 + 2) * 100 / 24 = 50 percent. No games give 0 instead of a division by zero.
        row.value.bits =
            Bits(games == 0 ? 0.0f : (golfer.wins + golfer.draws / 2) * 100.0f / static_cast<float>(games));
        row.wins = golfer.wins;
        row.losses = golfer.losses;
        row.draws = golfer.draws;
        break;
    }
    // An unknown category gives no rows at all, which AnswerPage reports as no record.
    default: return std::nullopt;
    }
    return row;
}

std::vector<UserRankEntry> SampleRankings::UserRanking(uint8_t course, uint8_t category) const
{
    std::vector<UserRankEntry> rows;
    for (const RankedGolfer& golfer : m_golfers)
        if (std::optional<UserRankEntry> row = UserRow(golfer, course, category))
            rows.push_back(std::move(*row));

    const auto cat = static_cast<UserCategory>(category);
    // Reads the field that UserRow filled for the category: a whole number for the best score, the
    // count for experience and ladder points, and a float for the rest. Reading a score as a float
    // would take its bits for a tiny fraction.
    const auto key = [cat](const UserRankEntry& row) -> float {
        if (cat == UserCategory::BestScore)
            return static_cast<float>(row.value.AsInt());
        if (cat == UserCategory::Experience || cat == UserCategory::LadderPoints)
            return static_cast<float>(row.count);
        return row.value.AsFloat();
    };
    // The sort is stable, so golfers with equal keys keep the order of the list and no row changes
    // its place between two requests for pages.
    std::stable_sort(rows.begin(), rows.end(), [&](const UserRankEntry& a, const UserRankEntry& b) {
        return IsFewerBetter(cat) ? key(a) < key(b) : key(a) > key(b);
    });
    for (size_t index = 0; index < rows.size(); ++index) {
        UserRankEntry& row = rows[index];
        row.rank = static_cast<uint32_t>(index + 1);
        // Some are new, and the others have moved a little since last week.
        const uint32_t move = Draw(Mix(row.rank) + category, course, 9);
        // 0 marks a new entry. Otherwise the draws 1 to 8 shift the rank by -3 to +4, so rank 10
        // with a draw of 7 was 13. The sum is signed because rank 1 with a draw of 1 gives -2,
        // which is then raised to 1.
        row.previousRank = move == 0 ? 0 : std::max<int64_t>(1, int64_t{row.rank} + move - 4);
    }
    return rows;
}

RankUserPagePacket SampleRankings::AnswerUsers(const RankUserRequestPacket& request) const
{
    RankUserPagePacket page;
    page.category = request.category;
    page.name = request.name;
    const std::vector<UserRankEntry> rows = UserRanking(request.courseIndex, request.category);
    // The total counts the whole ranking, not the rows of the page sent.
    page.total = static_cast<uint32_t>(rows.size());
    page.firstPlaceWins = static_cast<uint16_t>(kFirstPlaceWins + request.courseIndex);
    AnswerPage(
        page, rows, SearchedRank(request.name), [&](const UserRankEntry& row) { return row.nickname == request.name; },
        request.paging, request.isOwnName);
    return page;
}

std::optional<SchoolRankEntry> SampleRankings::SchoolRow(const RankedSchool& school, uint8_t category) const
{
    // The range has to be checked here, because the switch below has a default that would make up
    // a value for any number. One school in nine has no record of a category.
    if (category > static_cast<uint8_t>(SchoolCategory::HolesInOne) || Draw(school.seed, category, 9) == 0)
        return std::nullopt;
    SchoolRankEntry row;
    row.schoolId = school.id;
    row.count = 3 + Draw(school.seed, 30, 40);
    row.wholeValue = 10'000 + Draw(school.seed, 31, 900'000);
    switch (static_cast<SchoolCategory>(category)) {
    case SchoolCategory::AverageStrokes:
        row.value.bits = Bits(70.0f + static_cast<float>(Draw(school.seed, 32, 1'500)) / 100);
        break;
    case SchoolCategory::LongestDrive:
        row.value.bits = Bits(240.0f + static_cast<float>(Draw(school.seed, 33, 9'000)) / 100);
        break;
    // Whole numbers from here on, while the two cases above store a float's pattern; the key in
    // SchoolRanking draws the same line.
    case SchoolCategory::HolesPlayed: row.value.bits = 100 + Draw(school.seed, 34, 20'000); break;
    default: row.value.bits = Draw(school.seed, 35, 30); break;
    }
    return row;
}

std::vector<SchoolRankEntry> SampleRankings::SchoolRanking(uint8_t kind, uint8_t category) const
{
    std::vector<SchoolRankEntry> rows;
    // Kind 0 takes in all schools, and any other only those whose id belongs to that kind.
    for (const RankedSchool& school : m_schools)
        if (kind == 0 || SchoolKindOf(school.id) == kind)
            if (std::optional<SchoolRankEntry> row = SchoolRow(school, category))
                rows.push_back(*row);

    const auto cat = static_cast<SchoolCategory>(category);
    const auto key = [cat](const SchoolRankEntry& row) -> float {
        switch (cat) {
        case SchoolCategory::Experience: return static_cast<float>(row.wholeValue);
        // Negated so that the lowest average comes first under the one descending sort: -71.5
        // stands before -80.
        case SchoolCategory::AverageStrokes: return -row.value.AsFloat();
        case SchoolCategory::LongestDrive: return row.value.AsFloat();
        default: return static_cast<float>(row.value.bits);
        }
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const SchoolRankEntry& a, const SchoolRankEntry& b) { return key(a) > key(b); });
    for (size_t index = 0; index < rows.size(); ++index) {
        rows[index].rank = static_cast<uint32_t>(index + 1);
        // Drawn from the school's id and not from its rank, so a school's shift, -1 to +2, is the
        // same in a category whether all kinds are listed or only its own.
        const uint32_t move = Draw(rows[index].schoolId, category, 5);
        rows[index].previousRank = move == 0 ? 0 : std::max<int64_t>(1, int64_t{rows[index].rank} + move - 2);
    }
    return rows;
}

RankSchoolPagePacket SampleRankings::AnswerSchools(const RankSchoolRequestPacket& request) const
{
    RankSchoolPagePacket page;
    page.schoolKind = request.schoolKind;
    page.category = request.category;
    page.schoolId = request.key;
    const std::vector<SchoolRankEntry> rows = SchoolRanking(request.schoolKind, request.category);
    page.total = static_cast<uint32_t>(rows.size());
    page.firstPlaceWins = kFirstPlaceWins;
    // The key is either a school's id or, when all the bits of the mark are set, a rank from 1 in
    // the remaining bits. No school's id may therefore contain the whole mark.
    const bool byRank = (request.key & kSchoolRankKey) == kSchoolRankKey;
    AnswerPage(
        page, rows, byRank ? std::optional(request.key & ~kSchoolRankKey) : std::nullopt,
        [&](const SchoolRankEntry& row) { return row.schoolId == request.key; }, request.paging, request.isOwnSchool);
    return page;
}

} // namespace stand_in
