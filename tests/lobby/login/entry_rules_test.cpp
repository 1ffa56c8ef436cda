// Who gets into a server or a channel, how full it looks, and the file of the announcements.
#include "base/random.h"
#include "lobby/dialogs/choice_cells.h"
#include "lobby/dialogs/entry_rules.h"
#include "lobby/dialogs/picture_pages.h"

#include <gtest/gtest.h>

namespace {

using Channel = LobbyChannelEntry;

// Every server here has 1200 places, more than the 1050 users at which entry ends.
ServerEntry MakeServer(uint32_t flags, uint32_t users = 0)
{
    ServerEntry server;
    server.capacity = 1200;
    server.users = users;
    server.flags = flags;
    return server;
}

TEST(EntryRules, ServersAskForLevelAndAge)
{
    // Both ends of each range are tried: rookie servers take levels 1 to 5, ladder servers 6 and
    // up. Adult servers ask for the age alone, so level 0 gets in.
    const struct {
        uint32_t flags;
        int level;
        bool adult, admitted;
    } cases[] = {
        {ServerEntry::kRookiesOnly, 0, true, false}, {ServerEntry::kRookiesOnly, 1, true, true},
        {ServerEntry::kRookiesOnly, 5, true, true},  {ServerEntry::kRookiesOnly, 6, true, false},
        {ServerEntry::kLadder, 5, true, false},      {ServerEntry::kLadder, 6, false, true},
        {ServerEntry::kAdultsOnly, 9, false, false}, {ServerEntry::kAdultsOnly, 0, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindServerRefusal(MakeServer(c.flags), c.level, c.adult).empty(), c.admitted) << &c - cases;
}

TEST(EntryRules, AServerThatHasJustBecomeFullTakesOneInThree)
{
    // A fixed seed makes the draws, and so the counts below, the same in every run.
    SeedRandom(1);
    const auto admittedOf300 = [](uint32_t users) {
        int admitted = 0;
        for (int attempt = 0; attempt < 300; ++attempt)
            admitted += FindServerRefusal(MakeServer(0, users), 10, true).empty();
        return admitted;
    };
    EXPECT_EQ(admittedOf300(999), 300);
    // A third of 300 is 100. The spread of such a count is about 8, so 30 leaves ample room for
    // chance and still tells a third from a half.
    EXPECT_NEAR(admittedOf300(1000), 100, 30);
    EXPECT_NEAR(admittedOf300(1049), 100, 30);
    EXPECT_EQ(admittedOf300(1050), 0);
}

TEST(EntryRules, ChannelsTakeARangeOfLevelsThatDependsOnTheServer)
{
    // On a battle server the limits move up: rookies reach level 10 instead of 5, the middle is 11
    // to 20, and high levels begin at 21. A ladder channel there drops its lower limit of 6.
    const struct {
        uint32_t flag;
        bool battle;
        int lowest, highest;
    } cases[] = {
        {Channel::kRookie, false, 0, 5},
        {Channel::kRookie, true, 0, 10},
        {Channel::kMiddleLevels, false, 6, 15},
        {Channel::kMiddleLevels, true, 11, 20},
        {Channel::kHighLevels, false, 16, 50},
        {Channel::kHighLevels, true, 21, 50},
        {Channel::kLadder, false, 6, 50},
        {Channel::kLadder, true, 0, 50},
        {Channel::kBeginnersAndBelow, false, 0, 10},
    };
    for (const auto& c : cases)
        for (int level = 0; level <= 50; ++level)
            EXPECT_EQ(FindChannelRefusal(c.flag, level, c.battle).empty(), level >= c.lowest && level <= c.highest)
                << "case " << &c - cases << ", level " << level;
}

TEST(LoadGauge, RoundsUpAndCopesWithPlacesSmallerThanItself)
{
    // The fields are ticks, users and limit. 21 of 1100 on 55 ticks is 1.05 and shows 2. With
    // fewer places than ticks each user is one tick, so 12 of 30 shows 12; the gauge's own length
    // is the most it shows.
    const std::pair<LoadGauge, int> cases[] = {
        {{40, 0, 80}, 0},   {{40, 1, 80}, 1}, {{40, 79, 80}, 40},   {{55, 21, 1100}, 2},
        {{65, 12, 30}, 12}, {{40, 3, 0}, 3},  {{55, 99, -100}, 55},
    };
    for (const auto& [gauge, ticks] : cases)
        EXPECT_EQ(gauge.FilledTicks(), ticks) << gauge.users << " of " << gauge.limit;
}

TEST(PicturePages, ALineIsAPictureWithItsSpots)
{
    const std::string longName(300, 'n');
    // Spaces inside a name vanish, a spot with two numbers or without its closing bracket is
    // dropped, an empty line is still a page, and a name of 300 letters is not cut.
    const std::vector<ChannelPage> expected = {
        {"sale.jpg", {{335544321, {120, 80}}, {7, {1.5f, 2}}}},
        {"", {}},
        {longName, {}},
        {"last.jpg", {}},
    };
    EXPECT_EQ(ParsePicturePages("sa le.jpg (335544321 120.0 80.0) (5 6)( 7  1.5 2)\r\n\r\n" + longName +
                                "\r\nlast.jpg (1 2 3"),
              expected);
    // Twelve lines give ten pages, the most that are read.
    EXPECT_EQ(ParsePicturePages(std::string(12, '\n')).size(), 10u);
}

} // namespace
