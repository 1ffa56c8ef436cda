/*
 * Applies experience reports to an account and checks the stored count, the level and the message
 * returned, then reads a report from raw bytes. Results are held within bounds at both stages.
 */
#include "family/experience_report.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/levels.h"
#include "gamedata/records/user_record.h"

#include <gtest/gtest.h>

TEST(ExperienceReport, AGainWithinTheLevelOnlyCounts)
{
    RoundStatsRecord account;
    account.level = 5, account.experience = 100;
    const std::string text = ApplyExperience(account, {.level = 5, .gained = 30});
    EXPECT_EQ(account.experience, 130u);
    EXPECT_EQ(account.level, 5);
    EXPECT_EQ(text, FormatLocal("%d의 경험치를 얻었습니다."_ko, 30));
}

TEST(ExperienceReport, ARiseTakesOffOnlyTheOldLevelsNeedAndNamesTheNewLevel)
{
    RoundStatsRecord account;
    account.level = 5, account.experience = 160; // level 5 needs 168
    const std::string text = ApplyExperience(account, {.level = 7, .gained = 200});
    // 160 + 200 - 168 leaves 192. Level 6 is passed on the way, but its need isn't taken off.
    EXPECT_EQ(account.experience, 160u + 200 - 168);
    EXPECT_EQ(account.level, 7);
    EXPECT_EQ(text, FormatLocal("%d의 경험치를 얻어서, %s로 레벨업 하였습니다."_ko, 200, GetLevelName(7)));
}

TEST(ExperienceReport, WildReportsKeepTheCountAndTheLevelInBounds)
{
    RoundStatsRecord account;
    account.level = 5, account.experience = 3;
    // 3 + 1 - 168 would be negative, and in an unsigned count it would wrap to a huge number.
    ApplyExperience(account, {.level = 6, .gained = 1});
    EXPECT_EQ(account.experience, 0u) << "never below 0";

    account.level = 49, account.experience = 0;
    // The largest gain starts from a count of 0, so the sum just fits into 32 bits before level
    // 49's need comes off.
    const std::string text = ApplyExperience(account, {.level = 255, .gained = 0xFFFFFFFF});
    EXPECT_EQ(account.level, 50) << "a level beyond the table counts as the highest";
    EXPECT_EQ(account.experience, 0xFFFFFFFFu - GetPlayerLevel(49).needed);
    EXPECT_NE(text.find(GetLevelName(50)), std::string::npos);
}

TEST(ExperienceReport, ReadsLevelAndGainAndRefusesAShortOne)
{
    ByteWriter out;
    out.WriteU8(200);
    out.WriteU32(77);
    ByteReader whole(out.Data());
    const std::optional<ExperienceReport> report = ExperienceReport::Read(whole);
    ASSERT_TRUE(report);
    // Reading already brings the level 200 down to 50.
    EXPECT_EQ(report->level, 50);
    EXPECT_EQ(report->gained, 77u);

    // Three bytes hold the level and two of the gain's four bytes.
    const Bytes cut(out.Data().begin(), out.Data().begin() + 3);
    ByteReader shortReader(cut);
    EXPECT_FALSE(ExperienceReport::Read(shortReader));
}
