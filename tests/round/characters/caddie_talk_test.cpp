/*
 * Feeds small talk, motion and run-parameter strings to the caddie's parsers, then asks a
 * CaddieTalk to speak lines parsed the same way. The parser tests fix where reading stops, what is
 * logged and what garbage counts as. The CaddieSay fixture holds the line map, the hearing, the
 * generator and the talk object, and its Say passes them together. The talk remembers what was
 * said and which bubble shows, so the order of Say, BubbleClosed and Reset within a test matters.
 */
#include "round/characters/caddie_talk.h"

#include "platform/log.h"
#include "round/data/round_random.h"

#include <gtest/gtest.h>

namespace {

// Five lines give four entries because "ob3" comes twice, and the last line needs no line end.
// Line ends are cut from a text that has characters before them.
TEST(CaddieTalkFile, ReadsKeysLevelsAndTextsOfCrLfLines)
{
    const CaddieTalkMap lines = ParseCaddieTalk("ob3:0:Out of bounds there!\r\n"
                                                "  wind1 : 2 :  Feel the wind?\r\n"
                                                "ob3:1:Replaced\r\n"
                                                "empty1:0:\r\n"
                                                "last1:3:no line end",
                                                "sample.talk");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.at("ob3").level, 1) << "a later line of the key replaces the earlier one";
    EXPECT_EQ(lines.at("ob3").text, "Replaced");
    EXPECT_EQ(lines.at("wind1").level, 2) << "blanks inside tokens are dropped";
    EXPECT_EQ(lines.at("wind1").text, "Feel the wind?") << "leading blanks of the text are skipped";
    EXPECT_EQ(lines.at("empty1").text, "\r") << "an empty text takes the carriage return";
    EXPECT_EQ(lines.at("last1").text, "no line end");
}

// A line without a usable key ends the file silently, while a missing or empty level ends it with
// one log line. An unreadable level is logged too, but its line is kept and reading goes on, so
// "b1" still appears after "a1:x:".
TEST(CaddieTalkFile, StopsAtBadLinesWithALogLine)
{
    const struct {
        const char* text;
        std::vector<std::string> keys;
        int logLines;
    } cases[] = {
        {"", {}, 0},
        {"no colon at all\r\n", {}, 0},
        {"a1:0:first\r\nno colon\r\n", {"a1"}, 0},
        {"a1:0:first\r\n:0:empty key\r\nb1:0:never\r\n", {"a1"}, 0},
        {"a1::empty level\r\nb1:0:never\r\n", {}, 1},
        {"a1:x:garbage level\r\nb1:2:next\r\n", {"a1", "b1"}, 1},
        {"a1:0\r\n", {}, 1},
    };
    for (const auto& c : cases) {
        LogRecorder log;
        const CaddieTalkMap lines = ParseCaddieTalk(c.text, "bad.talk");
        std::vector<std::string> keys;
        // The keys come in the map's iteration order, so an expected list must name them in that
        // order.
        for (const auto& [key, line] : lines)
            keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << c.text;
        EXPECT_EQ(log.Count("bad.talk"), c.logLines) << c.text;
    }
    EXPECT_EQ(ParseCaddieTalk("a1:x:garbage\r\n", "bad.talk").at("a1").level, 0) << "a garbage level counts as 0";
}

// "run" comes twice and the later level 3 replaces 2. The blank line does not end the file, but
// "0:" with nothing after it does, so "9:never" is not reached.
TEST(CaddieMotionFile, ReadsLevelsByMotionAndStopsAtBadLines)
{
    const CaddieMotionLevels levels =
        ParseCaddieMotionLevels("2:run\r\n 1 :  wait\r\n3:run\r\n\r\n1:after blank\r\n0:\r\n9:never", "c.mot");
    EXPECT_EQ(levels.at("run"), 3);
    EXPECT_EQ(levels.at("wait"), 1);
    EXPECT_EQ(levels.at("after blank"), 1) << "a blank line's carriage return joins the next level token";
    EXPECT_FALSE(levels.contains("never")) << "an empty name ends the file";

    // Both calls share one recorder, so the count of 1 is their total: a file without a colon and
    // a level that is no number.
    LogRecorder log;
    EXPECT_TRUE(ParseCaddieMotionLevels("x\r\n", "c.mot").empty());
    EXPECT_EQ(ParseCaddieMotionLevels("two:hurry", "c.mot").at("hurry"), 0);
    EXPECT_EQ(log.Count("c.mot"), 1);
}

// Distances and speeds are given in yards at 3.2 units each, so 5 becomes 16 and 10 becomes 32,
// while the delay stays in seconds.
TEST(CaddieRunParameters, ReadsTheRunMotionsKeyWithYardsInWorldUnits)
{
    const CaddieRunParameters run =
        ParseCaddieRunParameters("*ring ring01.dds *stop_dist 5 *start_delay 1.5 *pet_speed 10", "dog");
    EXPECT_TRUE(run.hasRing);
    EXPECT_EQ(run.ringTexture, "ring01.dds");
    EXPECT_FLOAT_EQ(run.stopDistance, 16.0f);
    EXPECT_FLOAT_EQ(run.startDelay, 1.5f);
    EXPECT_FLOAT_EQ(run.petSpeed, 32.0f);
    EXPECT_TRUE(run.caddieViewAllowed);

    LogRecorder log;
    // "2x" is refused as a whole and not read as 2. Each of the two bad numbers leaves 0 and adds
    // a log line.
    const CaddieRunParameters garbage = ParseCaddieRunParameters("*stop_dist far *pet_speed 2x *no_caddie_view", "dog");
    EXPECT_EQ(garbage.stopDistance, 0);
    EXPECT_EQ(garbage.petSpeed, 0);
    EXPECT_FALSE(garbage.caddieViewAllowed);
    EXPECT_FALSE(garbage.hasRing);
    EXPECT_EQ(log.Count("dog"), 2);
}

class CaddieSay : public testing::Test {
protected:
    // The variant defaults to 1 so that a test gets a fixed line; std::nullopt leaves the draw to
    // the generator.
    const CaddieLine* Say(CaddieSituationCode code, bool force = false, std::optional<int> variant = 1)
    {
        return talk.Say(code, force, variant, lines, hearing, random);
    }

    // A key is the situation's name followed by the variant number. "ob1" carries level 2 for the
    // online test, the others level 0.
    CaddieTalkMap lines = ParseCaddieTalk("noitem1:0:No items!\r\nwind1:0:Windy.\r\nob1:2:Out!\r\n"
                                          "danger1:0:Look out\r\n",
                                          "t.talk");
    CaddieHearing hearing;
    CMersenneTwister random;
    CaddieTalk talk;
};

TEST_F(CaddieSay, SpeaksEachSituationOnceAndARepeatableOneAgainAfterItsBubble)
{
    ASSERT_NE(Say(kTalkWind), nullptr);
    talk.BubbleClosed();
    EXPECT_EQ(Say(kTalkWind), nullptr) << "wind speaks once until a reset";

    ASSERT_NE(Say(kTalkNoItem), nullptr);
    EXPECT_EQ(talk.Talking(), kTalkNoItem);
    EXPECT_EQ(Say(kTalkNoItem), nullptr) << "not while its bubble shows";
    talk.BubbleClosed();
    EXPECT_NE(Say(kTalkNoItem), nullptr) << "a repeatable situation speaks again";

    // The bubble of the second kTalkNoItem is still open here, which is what holds the danger line
    // back.
    EXPECT_EQ(Say(kTalkDanger), nullptr) << "a line never interrupts another";
    EXPECT_NE(Say(kTalkDanger, true), nullptr) << "unless forced";

    // The forced danger bubble was not closed, so the wind line below also shows that a reset
    // forgets the bubble that was showing.
    talk.Reset(1000);
    EXPECT_NE(Say(kTalkWind), nullptr) << "a reset lets every situation speak again";
    EXPECT_EQ(talk.resetMs, 1000u);
}

// A null result therefore does not mean that the situation may be tried again: it stays said until
// a reset, although no bubble opens.
TEST_F(CaddieSay, CountsASituationWithoutALineAsSaid)
{
    EXPECT_EQ(Say(kTalkBunker), nullptr);
    EXPECT_TRUE(talk.HasSaid(kTalkBunker));
    EXPECT_EQ(talk.Talking(), kTalkNone) << "nothing is shown, so others may speak";
    EXPECT_EQ(Say(kTalkWind, false, 4), nullptr) << "variant 4 has no line";
    EXPECT_TRUE(talk.HasSaid(kTalkWind));
}

// Offline the level is ignored. Online an unknown owner level refuses the line, and so does 1
// against the line's level 2, while an equal level is enough.
TEST_F(CaddieSay, OnlineOnlyLinesUpToTheOwnersLevel)
{
    const struct {
        bool online;
        std::optional<uint8_t> owner;
        bool says;
    } cases[] = {{false, std::nullopt, true}, {true, std::nullopt, false}, {true, 1, false}, {true, 2, true}};
    for (const auto& c : cases) {
        hearing = {c.online, c.owner};
        // Without the reset, a line spoken in one case could silence the next.
        talk.Reset(0);
        EXPECT_EQ(Say(kTalkOutOfBounds) != nullptr, c.says) << c.online << " " << int(c.owner.value_or(99));
    }
}

TEST_F(CaddieSay, DrawsTheVariantFromTheRoundsGenerator)
{
    // Both generators are default-constructed and start alike, so twin foretells each draw as long
    // as Say takes exactly one number per line.
    CMersenneTwister twin;
    // All five variants must have a line, since a draw of a missing one would return null and fail
    // the test.
    for (int i = 1; i <= 5; ++i)
        lines[FormatText("noitem%d", i)] = {0, FormatText("line %d", i)};
    for (int round = 0; round < 6; ++round) {
        const CaddieLine* line = talk.Say(kTalkNoItem, false, std::nullopt, lines, hearing, random);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, FormatText("line %d", 1 + twin.Next() % 5));
        talk.BubbleClosed();
    }
}

} // namespace
