// The stand-in's rankings: who is in them, and the pages around a name, a rank or a school, forward and back.
#include "devkit/server/rankings/sample_rankings.h"
#include "devkit/server/world/sample_world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace stand_in {
namespace {

constexpr uint8_t kAverage = 1, kBestScore = 4, kLadder = 7;

class SampleRankingsTest : public testing::Test {
protected:
    // Asks for one page. Only the name Alex is marked as the player's own, which decides the
    // answer when there is no record: status 2 with the top of the ranking instead of status 1
    // with no rows.
    RankUserPagePacket Users(std::string_view name, RankPaging paging, uint8_t category = kAverage, uint8_t course = 0)
    {
        RankUserRequestPacket request;
        request.courseIndex = course;
        request.category = category;
        request.name = name;
        request.isOwnName = name == "Alex";
        request.paging = paging;
        return rankings->AnswerUsers(request);
    }

    World world;
    // Runs while the fixture is being built. The world must be declared above, so that it exists
    // by now, and must be populated before the rankings are made from it.
    std::unique_ptr<SampleRankings> rankings = [this] {
        Populate(world);
        return std::make_unique<SampleRankings>(world);
    }();
};

TEST_F(SampleRankingsTest, RanksAboutAHundredAndTwentyGolfersInEveryCategorySomeWithoutARecord)
{
    EXPECT_EQ(rankings->GolferCount(), 120u);
    for (const uint8_t category : {0, 1, 2, 3, 4, 7}) {
        // A search by rank starts at that rank itself, so "1" gives ranks 1 to 22.
        const RankUserPagePacket top = Users(RankSearchName("1"), RankPaging::After, category);
        EXPECT_EQ(top.status, 0);
        EXPECT_EQ(top.rows.size(), kRowsPerPage);
        EXPECT_LT(top.total, 120u) << "some have no record";
        EXPECT_GT(top.total, 80u);
        EXPECT_EQ(top.rows.front().rank, 1u);
        EXPECT_EQ(top.rows.back().rank, 22u);
    }
    const RankUserPagePacket best = Users(RankSearchName("1"), RankPaging::After, kBestScore);
    // The order depends on the category: the best score rises down the page, while the ladder's
    // points fall.
    EXPECT_LE(best.rows[0].value.AsInt(), best.rows[1].value.AsInt()) << "fewest strokes first";
    const RankUserPagePacket ladder = Users(RankSearchName("1"), RankPaging::After, kLadder);
    EXPECT_GE(ladder.rows[0].count, ladder.rows[1].count) << "most points first";
    EXPECT_EQ(Users(RankSearchName("1"), RankPaging::After, 5).status, 1) << "not ranked";
}

TEST_F(SampleRankingsTest, PagesFollowEachOtherForwardAndBack)
{
    const RankUserPagePacket first = Users(RankSearchName("23"), RankPaging::After);
    ASSERT_EQ(first.rows.front().rank, 23u);
    // After a nickname the page starts behind that golfer: the last row here is rank 44, so the
    // next page begins at 45.
    const RankUserPagePacket next = Users(first.rows.back().nickname, RankPaging::After);
    EXPECT_EQ(next.rows.front().rank, 45u);
    // Before rank 45 come the 22 rows that end at 44.
    const RankUserPagePacket back = Users(next.rows.front().nickname, RankPaging::Before);
    EXPECT_EQ(back.rows.front().rank, 23u);
    EXPECT_EQ(back.rows.back().rank, 44u);

    // Around a name: the page of 22 that holds it.
    const RankUserPagePacket around = Users(next.rows[3].nickname, RankPaging::Around);
    // Pages start at 1, 23, 45 and so on. The name asked for is rank 48, three below the top of
    // its page, so the page begins at 45 and not at 48.
    EXPECT_EQ(around.rows.front().rank, 45u);

    // Before the first page is the first page; after the last is the last.
    EXPECT_EQ(Users(first.rows.front().nickname, RankPaging::Before).rows.front().rank, 1u);
    const uint32_t total = first.total;
    const RankUserPagePacket last = Users(RankSearchName(std::to_string(total)), RankPaging::After);
    EXPECT_EQ(last.rows.back().rank, total);
    // Nobody stands behind the last golfer, yet the answer is the last page and not an empty one.
    EXPECT_EQ(Users(last.rows.back().nickname, RankPaging::After).rows.back().rank, total);
    EXPECT_EQ(Users(RankSearchName(""), RankPaging::After).rows.front().rank, 1u) << "no digits: the top";
}

TEST_F(SampleRankingsTest, ANameWithoutARecord)
{
    const RankUserPagePacket nobody = Users("Nobody", RankPaging::Around);
    EXPECT_EQ(nobody.status, 1);
    EXPECT_TRUE(nobody.rows.empty());
    EXPECT_EQ(nobody.name, "Nobody");

    // The own name without a record gets the top of the ranking; some course leaves Alex out.
    bool seen = false;
    // Tries the courses in turn until one has no record of Alex; a status of 0 means that he is
    // ranked there. Without the check of seen at the end, the test would pass even if no course
    // left him out.
    for (uint8_t course = 0; course < 20 && !seen; ++course) {
        const RankUserPagePacket own = Users("Alex", RankPaging::Around, kAverage, course);
        if (own.status == 0)
            continue;
        seen = true;
        EXPECT_EQ(own.status, 2);
        EXPECT_EQ(own.rows.front().rank, 1u);
    }
    EXPECT_TRUE(seen);
}

TEST_F(SampleRankingsTest, OverAllCoursesAUsersRowHasTheAverageOfHisOwnRecord)
{
    const RoundStatsRecord& own = world.FindByLoginName("alex")->stats;
    // Must stop the test here, since the expected average below divides by this number.
    ASSERT_GT(own.holesPlayed, 0u) << "the sample's accounts have a career";
    const RankUserPagePacket page = Users("Alex", RankPaging::Around);
    const auto alex = std::ranges::find(page.rows, std::string("Alex"), &UserRankEntry::nickname);
    ASSERT_NE(alex, page.rows.end());
    // Strokes over par for each hole, taken to 18 holes on a par of 72: 10 over par in 90 holes is
    // 10 * 18 / 90 + 72 = 74.
    EXPECT_FLOAT_EQ(alex->value.AsFloat(),
                    static_cast<float>(own.strokesOverPar) * 18.0f / static_cast<float>(own.holesPlayed) + 72.0f);
    EXPECT_EQ(alex->count, own.holesPlayed);
}

TEST_F(SampleRankingsTest, SchoolsByKindAroundASchoolOrARank)
{
    // One request serves all the steps below, so each step has to set back what an earlier one
    // changed.
    RankSchoolRequestPacket request;
    request.category = 0;
    // With kSchoolRankKey the key's other bits are a rank, here the first; without it the key is a
    // school's id, as further down.
    request.key = kSchoolRankKey | 1;
    request.paging = RankPaging::After;
    const RankSchoolPagePacket all = rankings->AnswerSchools(request);
    EXPECT_EQ(all.status, 0);
    EXPECT_GT(all.rows.size(), 10u);
    // All schools fit on one page, which is why a page around the fifth school has the same number
    // of rows.
    EXPECT_EQ(all.total, all.rows.size());

    request.schoolKind = 3;
    for (const SchoolRankEntry& row : rankings->AnswerSchools(request).rows)
        EXPECT_EQ(SchoolKindOf(row.schoolId), 3u);

    // Kind 0 lifts the filter again, so schools of every kind are back.
    request.schoolKind = 0;
    request.key = all.rows[4].schoolId;
    request.paging = RankPaging::Around;
    EXPECT_EQ(rankings->AnswerSchools(request).rows.size(), all.rows.size());

    // Key 0 together with isOwnSchool stands for a player without a school, who is answered like a
    // golfer without a record: status 2 and the top rows.
    request.key = 0;
    request.isOwnSchool = true;
    const RankSchoolPagePacket unregistered = rankings->AnswerSchools(request);
    EXPECT_EQ(unregistered.status, 2) << "no school of the own: the top";
    EXPECT_FALSE(unregistered.rows.empty());
    request.category = 9;
    EXPECT_EQ(rankings->AnswerSchools(request).status, 1);
}

} // namespace
} // namespace stand_in
