/*
 * Checks the texts and colours of the user info pages without any form. A test fills the profile
 * being shown and the viewer's own, calls a page function for the rows, or a colour function for
 * one value, and compares. A row is a list of coloured pieces, and the same profile may read
 * differently with the viewer's identity, privileges and channel. The rigs supply the translations
 * and game tables that the functions look up.
 */
#include "base/encoding.h"
#include "base/format.h"
#include "community/user_info/user_stats.h"
#include "devkit/formats/translation_writer.h"
#include "engine/core/text/local_text.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

using namespace user_stats;

namespace {

// Opaque full red, the end of the quit rate's scale, reached at 100 %.
constexpr uint32_t kRed = 0xFFFF0000;

// The two profiles that are compared. Other and Self build a viewer when they are called, so the
// tests call them again after changing `own`.
struct Users {
    UserProfile shown;
    UserProfile own;

    Viewer Other() const { return {.own = own}; }
    Viewer Self() const { return {.own = own, .self = true}; }
};

// The first piece's text. A row without pieces gives an empty string, so the comparison fails in
// the ordinary way; front() on an empty container is undefined.
std::string Text(const StatValue& value)
{
    return value.empty() ? std::string() : value.front().text;
}

std::string Ko(const char* text)
{
    return text;
}

/// The texts are looked up in the translations, and the experience in the tables.
struct UserStats : testing::Test {
    // Members are built in this order and destroyed in reverse, so the app exists for the whole
    // life of the game data.
    AppRig app;
    GameDataRig data;
};

} // namespace

// The cases lie on both sides of a change of unit, and started minutes are cut off: 3599 seconds
// are 59 minutes. The last one uses every unit: 90061 = 86400 + 3600 + 60 + 1. Once a larger unit
// appears, the smaller ones are written even when they are 0.
TEST_F(UserStats, PlayTimeInMinutesHoursAndDays)
{
    const struct {
        uint32_t seconds;
        std::string text;
    } cases[] = {
        {59, Ko("0 분"_ko)},
        {3599, Ko("59 분"_ko)},
        {3600, Ko("1 시간 0 분"_ko)},
        {86399, Ko("23 시간 59 분"_ko)},
        {86400, Ko("1 일 0 시간 0 분"_ko)},
        {90061, Ko("1 일 1 시간 1 분"_ko)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPlayTime(c.seconds), c.text) << c.seconds;
}

TEST_F(UserStats, TheRateNeedsFiftyOneGamesAndLevelSixAndReddensWithTheRate)
{
    Users users;
    RoundStatsRecord& s = users.shown.stats;
    s.level = 10;
    s.gamesPlayed = 50;
    s.forcedQuits = 3;
    EXPECT_EQ(GeneralPage(users.shown, users.Other())[7], (StatValue{{"- - -", user_stats::kWhite}}));
    // The counts in brackets are for the user himself and for a privileged viewer. They are shown
    // even while the rate is still held back.
    EXPECT_EQ(GeneralPage(users.shown, users.Self())[7], (StatValue{{"- - -  [3 / 50]", user_stats::kWhite}}));
    users.own.info.flags.bits = UserFlags::kPrivileged;
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Other())[7]), "- - -  [3 / 50]");
    users.own.info.flags.bits = 0;

    s.gamesPlayed = 51;
    s.forcedQuits = 0;
    EXPECT_EQ(GeneralPage(users.shown, users.Other())[7], (StatValue{{"0.0 %", user_stats::kWhite}}));
    s.forcedQuits = 51;
    EXPECT_EQ(GeneralPage(users.shown, users.Self())[7], (StatValue{{"100.0 %  [51 / 51]", kRed}}));
    s.forcedQuits = 17; // a third: 85 of 255
    // Green and blue lose the rate's share of 255: 17 / 51 * 255 = 85, and 255 - 85 = 170, which
    // is 0xAA. Red stays at 0xFF, so no quits give white and 100 % gives full red.
    EXPECT_EQ(GeneralPage(users.shown, users.Other())[7], (StatValue{{"33.3 %", 0xFFFFAAAA}}));

    // Level 5 hides the rate although the 51 games would do, so both conditions must hold. Level 0
    // is a case of its own and reads as no record.
    s.level = 5;
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Other())[7]), "- - -");
    s.level = 0;
    EXPECT_EQ(GeneralPage(users.shown, users.Other())[7], (StatValue{{Ko("기록 없음"_ko), user_stats::kWhite}}));
}

TEST_F(UserStats, ExperienceZelAndTheLadderOnTheGeneralPage)
{
    Users users;
    RoundStatsRecord& s = users.shown.stats;
    s.experience = 1234;
    // At level 51 the experience stands alone; at level 0 the amount from the tables follows it,
    // 30 here. A ladder channel hides both from another viewer.
    s.level = 51;
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Other())[4]), "1234");
    s.level = 0;
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Other())[4]), "1234 / 30");
    Viewer ladder = users.Other();
    ladder.ladderChannel = true;
    EXPECT_EQ(Text(GeneralPage(users.shown, ladder)[4]), "???");

    s.zel = 1234567;
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Other())[10]), "???");
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Self())[10]), "1.234.567");
    Viewer zelChannel = users.Other();
    zelChannel.channelShowsZel = true;
    EXPECT_EQ(Text(GeneralPage(users.shown, zelChannel)[10]), "1.234.567");

    // A user without a win, loss or draw has no ladder record. One draw is enough to have the
    // points written.
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Other())[5]), Ko("기록 없음"_ko));
    s.ladderDraws = 1;
    s.ladderPoints = 1500;
    EXPECT_EQ(GeneralPage(users.shown, users.Other())[5], (StatValue{{"1500", kHighlight}})) << "the viewer has none";
    // With equal points the highlight goes: the shown user must have more, or the viewer no ladder
    // record.
    users.own.stats.ladderDraws = 1;
    users.own.stats.ladderPoints = 1500;
    EXPECT_EQ(GeneralPage(users.shown, users.Other())[5], (StatValue{{"1500", kPlainColour}}));
}

TEST_F(UserStats, LoneFieldsFollowTheirTranslatedFormatsAndShowWordsSigned)
{
    Users users;
    RoundStatsRecord& s = users.shown.stats;
    s.level = 60;
    // The bit patterns sit at the signed limits: 0xFFFFFFFF reads as -1 and 0x80000000 as
    // -2147483648. The 16-bit 65535 of the pair is widened first and stays positive.
    s.experience = 0xFFFFFFFF;
    s.gamesPlayed = 0x80000000, s.forcedQuits = 0xFFFFFFFF;
    s.generalPair = {1, 65535};
    s.generalCount = 0x80000000;
    users.shown.info.guildName = "Eagles";
    auto page = GeneralPage(users.shown, users.Self());
    EXPECT_EQ(Text(page[4]), "-1");
    // There are more quits than games, and the rate is not held at 100 %: 4294967295 * 100 /
    // 2147483648 is written as 200.0 %.
    EXPECT_EQ(Text(page[7]),
              FormatText("%.1f %%  [%d / %d]", s.forcedQuits * 100.0 / s.gamesPlayed, s.forcedQuits, s.gamesPlayed));
    EXPECT_EQ(Text(page[8]), "1 / 65535");
    EXPECT_EQ(Text(page[9]), "-2147483648");
    EXPECT_EQ(Text(page[3]), "Eagles");

    const std::string& folder = app.Folder().Path();
    // The translations are keyed by the format strings themselves, so a lone number or name passes
    // through the lookup too.
    ASSERT_TRUE(WriteTranslationFiles(folder, {{"%d", "n.%d"}, {"%d / %d", "%d de %d"}, {"%s", "<%s>"}}));
    ReloadLocalTexts();
    // The page is built again, because the earlier one holds finished strings that a reload does
    // not touch.
    page = GeneralPage(users.shown, users.Self());
    EXPECT_EQ(Text(page[4]), "n.-1");
    EXPECT_EQ(Text(page[8]), "1 de 65535");
    EXPECT_EQ(Text(page[3]), "<Eagles>");
    // Writes an empty set and reloads, so that the replaced formats do not stay loaded beyond this
    // test.
    ASSERT_TRUE(WriteTranslationFiles(folder, {}));
    ReloadLocalTexts();
}

TEST_F(UserStats, HiddenNamesAndTheLocation)
{
    Users users;
    users.shown.info.loginName = "robin";
    users.shown.info.guildName = "Eagles";
    // 0xFF stands for no room: the user is in the waiting room, and no room entry is needed for
    // the text.
    users.shown.roomNumber = 0xFF;
    auto page = GeneralPage(users.shown, users.Other());
    EXPECT_EQ(Text(page[0]), "robin");
    EXPECT_EQ(Text(page[3]), "Eagles");
    EXPECT_EQ(Text(page[6]), Ko("대기실에 접속중"_ko));

    // A privileged user's login name and guild are hidden from an ordinary viewer. The guild name
    // is empty here and still reads as unknown, not as no guild; with the observer flag below, the
    // same empty name reads as no guild.
    users.shown.info.flags.bits = UserFlags::kPrivileged;
    users.shown.info.guildName = "";
    page = GeneralPage(users.shown, users.Other());
    EXPECT_EQ(Text(page[0]), Ko("알 수 없음"_ko));
    EXPECT_EQ(Text(page[3]), Ko("알 수 없음"_ko));
    users.shown.info.flags.bits = UserFlags::kObserver;
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Other())[3]), Ko("소속 길드 없음"_ko));

    users.shown.roomNumber = 4;
    EXPECT_EQ(Text(GeneralPage(users.shown, users.Other())[6]), Ko("알 수 없음"_ko)) << "a room the lobby lacks";
    LobbyRoomEntry room;
    room.roomNumber = 4;
    // A private room gives away neither its number nor its state, except to a privileged viewer.
    // In the third case idle wins over waiting. The shown user still carries kObserver from above,
    // and in the last case, where the room is not waiting, he reads as watching.
    const struct {
        uint8_t isPublic, isWaiting, isIdle;
        bool privilegedViewer;
        std::string text;
    } cases[] = {
        {0, 1, 0, false, Ko("비공개방에 접속중"_ko)},
        {0, 1, 0, true, Ko("[4]번 방에서 대기중"_ko)},
        {1, 1, 1, false, Ko("[4]번 방에서 잠수중"_ko)},
        {1, 0, 1, false, Ko("[4]번 방에서 관전중"_ko)}, // the shown user watches
    };
    for (const auto& c : cases) {
        room.isPublic = c.isPublic;
        room.isWaiting = c.isWaiting;
        room.isIdle = c.isIdle;
        users.own.info.flags.bits = c.privilegedViewer ? uint32_t{UserFlags::kPrivileged} : 0u;
        Viewer viewer = users.Other();
        // The viewer gets the address of `room`, so the changes made to it in each turn are what
        // the page reads.
        viewer.room = &room;
        EXPECT_EQ(Text(GeneralPage(users.shown, viewer)[6]), c.text);
    }
}

TEST_F(UserStats, EqualRatiosAreNeverHighlightedAndLowerIsBetterWhereItShouldBe)
{
    Users users;
    RoundStatsRecord& s = users.shown.stats;
    RoundStatsRecord& v = users.own.stats;
    // One in three against two in six: the same rate, whatever rounding a division would do.
    s.shots = 3, s.perfectImpacts = 1, s.putts = 3, s.holedPutts = 1;
    // Every count of the viewer is twice the shown user's, including shots plus putts, 12 against
    // 6, by which the shot time and the out of bounds are divided.
    v.shots = 6, v.perfectImpacts = 2, v.putts = 6, v.holedPutts = 2;
    s.holesPlayed = 3, s.fairwayHits = 1, v.holesPlayed = 6, v.fairwayHits = 2;
    s.shotSeconds = 10, v.shotSeconds = 20;
    s.outOfBounds = 2, v.outOfBounds = 4;
    s.strokesOverPar = -1, v.strokesOverPar = -2;
    s.recordRateHits = 1, s.recordRateTries = 3, v.recordRateHits = 2, v.recordRateTries = 6;
    for (const int row : {1, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(StatColour(kRecordPage, row, users.shown, users.Other()), kPlainColour) << row;

    // The new rates against the viewer's: power shots 2/3 to 2/6, out of bounds 1/6 to 4/12,
    // strokes over par -2/3 to -2/6. With outOfBounds at 3 the rate is 3/6, worse than 4/12, and
    // the highlight goes.
    s.perfectImpacts = 2;  // more power shots is better
    s.outOfBounds = 1;     // fewer out of bounds is better
    s.strokesOverPar = -2; // fewer strokes over par is better
    EXPECT_EQ(StatColour(kRecordPage, 5, users.shown, users.Other()), kHighlight);
    EXPECT_EQ(StatColour(kRecordPage, 8, users.shown, users.Other()), kHighlight);
    EXPECT_EQ(StatColour(kRecordPage, 3, users.shown, users.Other()), kHighlight);
    s.outOfBounds = 3;
    EXPECT_EQ(StatColour(kRecordPage, 8, users.shown, users.Other()), kPlainColour);

    // A missing value on the viewer's side counts as beaten, but a missing value of the shown user
    // is never highlighted, even when both are missing.
    v.shots = 0;
    EXPECT_EQ(StatColour(kRecordPage, 5, users.shown, users.Other()), kHighlight) << "the viewer has no strokes";
    s.shots = 0;
    EXPECT_EQ(StatColour(kRecordPage, 5, users.shown, users.Other()), kPlainColour) << "the shown user has none";
}

TEST_F(UserStats, TheViewersOwnFormIsWhiteButForTheRate)
{
    Users users;
    users.shown.stats.playSeconds = 100;
    users.shown.stats.longestShot = 250;
    users.shown.stats.shots = 5;
    users.shown.stats.gamesPlayed = 60;
    users.shown.stats.level = 8;
    users.shown.trophies.medals[3][0] = 2;
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(StatColour(kRecordPage, row, users.shown, users.Self()), user_stats::kWhite) << row;
        EXPECT_EQ(StatColour(kTotalPage, row, users.shown, users.Self()), user_stats::kWhite) << row;
        // The viewer's profile is compared with itself here, so each total is equal, and equal
        // totals take the plain colour, not the white of the user's own form.
        EXPECT_EQ(StatColour(kTotalPage, row, users.own, users.Other()), kPlainColour) << "equal totals, " << row;
    }
    // The quit rate is coloured by its own value, not by a comparison. It is white here because 0
    // of 60 games were quit.
    EXPECT_EQ(StatColour(kGeneralPage, 7, users.shown, users.Self()), 0xFFFFFFFF) << "no quits";
    EXPECT_EQ(MedalColour(0, users.shown, users.Self()), user_stats::kWhite);
    EXPECT_EQ(MedalColour(0, users.shown, users.Other()), kHighlight);
    EXPECT_EQ(StatColour(kTotalPage, 0, users.shown, users.Other()), kHighlight);
}

TEST_F(UserStats, RecordAndTotalTexts)
{
    Users users;
    RoundStatsRecord& s = users.shown.stats;
    // The statistics are still zero, so a row that divides by a count of strokes, holes or tries
    // must read as no record and not as a division by zero.
    auto record = RecordPage(users.shown, users.Other());
    auto total = TotalPage(users.shown, users.Other());
    for (const size_t row : {1, 2, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_EQ(Text(record[row]), Ko("기록 없음"_ko)) << row;
    for (const size_t row : {1, 2, 3, 4, 5, 6, 8, 9})
        EXPECT_EQ(Text(total[row]), Ko("기록 없음"_ko)) << row;

    // Shots and putts together are the 40 strokes: 100 s / 40 = 2.5 s, and 2 / 40 = 5 % out of
    // bounds. Power shots use the shots alone (3 / 30), holed putts the putts (4 / 10).
    s.shots = 30, s.putts = 10, s.shotSeconds = 100, s.perfectImpacts = 3;
    // Two of the 20 holes do not count, which leaves 18: 9 / 18 = 50 % of fairways, and the
    // average is 9 * 18 / 18 + 72 = 81.00.
    s.holesPlayed = 20, s.holesNotCounted = 2, s.strokesOverPar = 9, s.fairwayHits = 9;
    s.holedPutts = 4, s.outOfBounds = 2, s.recordCount = 7, s.recordRateHits = 1, s.recordRateTries = 8;
    s.ladderWins = 3, s.ladderLosses = 2, s.ladderDraws = 1;
    // The medals are added up by metal over the kinds: gold is 1 + 4 = 5.
    users.shown.trophies.medals[0] = {1, 2, 3};
    users.shown.trophies.medals[10] = {4, 0, 0};
    record = RecordPage(users.shown, users.Self());
    const std::vector<std::string> expected = {Ko("금 : 5 개"_ko),
                                               "12.5 %",
                                               Ko("3승-2패-1무"_ko),
                                               "81.00",
                                               Ko("2.5 초"_ko),
                                               "10.0 %",
                                               "50.0 %",
                                               "40.0 %",
                                               "5.0 %",
                                               "7"};
    for (size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(Text(record[row]), expected[row]) << row;
    EXPECT_EQ(record[0], (StatValue{{Ko("금 : 5 개"_ko), user_stats::kWhite},
                                    {Ko("은 : 2 개"_ko), user_stats::kWhite},
                                    {Ko("동 : 3 개"_ko), user_stats::kWhite}}));

    // A distance of 0 and one as tiny as 0.000001 read as no record, while a negative one is
    // written. The dot in 12.345 separates thousands.
    s.totalDistance = 12345, s.longestShot = 0.0f, s.longestPutt = -1.5f, s.longestChipIn = 0.000001f;
    s.holesInOne = 2, s.albatrosses = 1;
    // Index 0 is one star, but the row lists three stars first, so its first piece comes from
    // index 2. A score of 0 is written without a sign, 2 as +2, and without a score the points are
    // left out as well.
    s.bestScoreByStars = {kNoBestScore, 2, 0};
    s.pointsByStars = {0, 80, 120};
    total = TotalPage(users.shown, users.Self());
    EXPECT_EQ(Text(total[1]), "12.345 y");
    EXPECT_EQ(Text(total[2]), Ko("40 타"_ko));
    EXPECT_EQ(Text(total[3]), Ko("20 홀"_ko));
    EXPECT_EQ(Text(total[4]), Ko("기록 없음"_ko));
    EXPECT_EQ(Text(total[5]), "-1.50 y");
    EXPECT_EQ(Text(total[6]), Ko("기록 없음"_ko));
    EXPECT_EQ(Text(total[8]), "2");
    // These pieces carry their colours as codes inside the text, so one line can hold different
    // colours for the label, the score and the points.
    const std::string white = "\\c0xffffffff\\c";
    ASSERT_EQ(total[7].size(), 3u);
    EXPECT_EQ(total[7][0].text, white + Ko("★★★ : "_ko) + white + "0 " + white + "[120p]");
    EXPECT_EQ(total[7][1].text, white + Ko("★★    : "_ko) + white + "+2 " + white + "[80p]");
    EXPECT_EQ(total[7][2].text, white + Ko("★       : 기록없음"_ko));
}

// For scores the lower one wins, for points the higher, and a value that does not win is white,
// not the plain colour. At index 2 the shown user has no score, so the viewer's -5 does not
// matter.
TEST_F(UserStats, StarColoursCompareScoresAndPoints)
{
    Users users;
    users.shown.stats.bestScoreByStars = {-2, 1, kNoBestScore};
    users.own.stats.bestScoreByStars = {-1, kNoBestScore, -5};
    users.shown.stats.pointsByStars = {10, 10, 10};
    users.own.stats.pointsByStars = {10, 9, 11};
    const Viewer other = users.Other();
    EXPECT_EQ(ParColour(0, users.shown, other), kHighlight) << "lower is better";
    EXPECT_EQ(ParColour(1, users.shown, other), kHighlight) << "the viewer has none";
    EXPECT_EQ(ParColour(2, users.shown, other), user_stats::kWhite) << "the shown user has none";
    EXPECT_EQ(PointsColour(0, users.shown, other), user_stats::kWhite) << "equal";
    EXPECT_EQ(PointsColour(1, users.shown, other), kHighlight);
    EXPECT_EQ(PointsColour(2, users.shown, other), user_stats::kWhite);
}

// The pages write their numbers themselves; each field reads as the formatter writes it, at the ends of its range too.
TEST_F(UserStats, ExtremeValuesReadAsTheFormatterWritesThem)
{
    Users users;
    RoundStatsRecord& s = users.shown.stats;
    s.shots = 3, s.perfectImpacts = 2, s.putts = 0xFFFFFFFF, s.holedPutts = 1;
    s.holesPlayed = 3, s.strokesOverPar = -0x7FFFFFFF, s.recordCount = 0xFFFFFFFF;
    // Floats at awkward places: 123456789 is stored as 123456792, and 0.005f lies just below
    // 0.005, so two decimals give 0.00 and not 0.01. Even -0.004 is written, unlike the 0.000001
    // of the test above.
    s.longestShot = 123456789.0f, s.longestPutt = 0.005f, s.longestChipIn = -0.004f;
    // None of the scores is 0, because %+d would write +0 where the page writes a bare 0.
    s.bestScoreByStars = {-128, 126, -1};
    s.pointsByStars = {0xFFFFFFFF, 0x80000000, 7};
    users.own.stats.pointsByStars = {0, 0, 0};
    const auto record = RecordPage(users.shown, users.Other());
    EXPECT_EQ(Text(record[3]), FormatText("%.2f", s.strokesOverPar * 18.0 / 3 + 72));
    EXPECT_EQ(Text(record[5]), FormatText("%.1f %%", 2 / 3.0 * 100));
    EXPECT_EQ(Text(record[7]), FormatText("%.1f %%", 1 / 4294967295.0 * 100));
    // The 64-bit value holds 4294967295 as a positive number; as a signed 32-bit word the same
    // bits would be -1.
    EXPECT_EQ(Text(record[9]), FormatText("%d", int64_t{0xFFFFFFFF}));
    const auto total = TotalPage(users.shown, users.Other());
    for (const size_t row : {4, 5, 6}) {
        const float yards = row == 4 ? s.longestShot : row == 5 ? s.longestPutt : s.longestChipIn;
        EXPECT_EQ(Text(total[row]), FormatText("%.2f y", yards)) << row;
    }
    const char* const labels[] = {"★       : "_ko, "★★    : "_ko, "★★★ : "_ko};
    ASSERT_EQ(total[7].size(), 3u);
    for (int stars = 0; stars < 3; ++stars) {
        const auto index = static_cast<size_t>(stars);
        const std::string expected =
            FormatText("\\c0xffffffff\\c%s\\c0x%x\\c%+d \\c0x%x\\c[%dp]", GetLocalText(labels[index]),
                       ParColour(stars, users.shown, users.Other()), s.bestScoreByStars[index],
                       PointsColour(stars, users.shown, users.Other()), s.pointsByStars[index]);
        // The labels and the loop run from one star up and the pieces from three stars down, hence
        // 2 - index.
        EXPECT_EQ(total[7][2 - index].text, expected) << stars;
    }
}
