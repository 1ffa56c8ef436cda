/*
 * Tests the frame loop's time steps, the reading of the command line and the decoding of the
 * launcher's block, all within the test's own process. `CountingLoop` takes its time from a number
 * that the test moves and records the steps and frames it is given. The block tests encode a block
 * with a known seed and decode it again, with the seed coming from the settings file or, if that
 * is unusable, from the default.
 */
#include "base/crypto/xor_chain.h"
#include "client/frame_loop.h"
#include "client/start/launch.h"
#include "platform/log.h"
#include "support/common/temp_folder.h"

#include <cmath>
#include <gmock/gmock.h>

namespace {

struct CountingLoop : CFrameLoop {
    uint32_t GetTime() const override { return now; }
    void Update(float seconds) override { stepsMs.push_back(std::lround(seconds * 1000)); }
    void Render() override { ++frames; }

    uint32_t now = 0;
    std::vector<long> stepsMs;
    int frames = 0;
};

TEST(FrameLoop, CatchesUpInExactStepsHoweverLongItHasRun)
{
    // Steps are at most 100 ms long and the rest comes last: 250 gives 100, 100 and 50. A gap of
    // 1500 is still caught up in 15 steps, while 1501 is dropped whole.
    const struct {
        uint32_t gapMs;
        std::vector<long> stepsMs;
    } cases[] = {{250, {100, 100, 50}}, {0, {}}, {1, {1}}, {1501, {}}, {1500, std::vector<long>(15, 100)}};

    // The second start is beyond what a float holds to the millisecond. The third wraps:
    // 0xFFFFFFF0 + 250 is 234, and the gap must still come out as 250.
    for (const uint32_t start : {0u, 100'000'001u, 0xFFFFFFF0u}) {
        CountingLoop loop;
        loop.now = start;
        loop.Reset();
        for (const auto& c : cases) {
            loop.now += c.gapMs;
            EXPECT_TRUE(loop.RunSteps());
            EXPECT_EQ(std::exchange(loop.stepsMs, {}), c.stepsMs) << start << " + " << c.gapMs;
        }
        loop.Quit();
        EXPECT_FALSE(loop.RunSteps());
        // One frame for each of the five cases, even those without a step, and none after `Quit`.
        EXPECT_EQ(loop.frames, 5);
    }
}

TEST(Launch, ReadsTheCommandLineAndKeepsThePasswordOutOfIt)
{
    const std::string longWord(40, 'w');
    // A log-in needs all four words: without the number, or with "y" in its place, nothing is
    // filled in. Words of 40 letters are cut to 31.
    const struct {
        std::string line;
        bool needsUpdater, autoLogin;
        std::string userId, password;
        int number;
    } cases[] = {
        {"*ann  s3cret x -7 -safe", false, true, "ann", "s3cret", -7},
        {"*ann s3cret x", false, false, "", "", 0},
        {"*ann s3cret x y", false, false, "", "", 0},
        {"-babo *ann s3cret x 1", true, true, "ann", "s3cret", 1},
        {"-babo -rhemddj", false, false, "", "", 0},
        {"*" + longWord + " " + longWord + " x 1", false, true, longWord.substr(0, 31), longWord.substr(0, 31), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Launch launch = ReadLaunch(c.line);
        EXPECT_EQ(launch.needsUpdater, c.needsUpdater);
        EXPECT_EQ(launch.values.autoLogin, c.autoLogin);
        EXPECT_EQ(launch.values.userId, c.userId);
        EXPECT_EQ(launch.values.password, c.password);
        EXPECT_EQ(launch.values.number, c.number);
        // This holds for the refused lines too, where the password was not taken.
        EXPECT_THAT(launch.commandLine, testing::Not(testing::HasSubstr("s3cret")));
    }
    EXPECT_THAT(ReadLaunch(cases[0].line).commandLine, testing::HasSubstr("-safe"));
}

TEST(Launch, DecodesTheLaunchersBlock)
{
    TempGameFolder folder;
    folder.WriteSettings("hand_off_seed = 1F2E3D4C");
    Bytes block = {0x34, 0x12, 0, 0};
    block.resize(kHandOffSize, 'x');
    // The literal's closing zero is copied too and ends the name; the password after it has only
    // x's and no end.
    std::ranges::copy("ann", block.begin() + 4);
    // The first four bytes stay outside the encoded part, so the change to `block[0]` below needs
    // no new encoding.
    XorChainEncode(std::span(block).subspan(4, 160), 0x1F2E3D4C);

    LaunchValues values;
    ASSERT_TRUE(DecodeHandOff(block, values));
    EXPECT_TRUE(values.handOff);
    EXPECT_EQ(values.userId, "ann");
    EXPECT_EQ(values.password, std::string(31, 'x')) << "a text without its end is cut";

    values = {};
    block[0] = 0x35;
    EXPECT_FALSE(DecodeHandOff(block, values));
    EXPECT_FALSE(values.handOff);
}

TEST(Launch, AnUnusableSeedIsLoggedAndTheDefaultDecodes)
{
    TempGameFolder folder;
    folder.WriteSettings("hand_off_seed = zz");
    Bytes block = {0x34, 0x12, 0, 0};
    block.resize(kHandOffSize, 0);
    std::ranges::copy("ann", block.begin() + 4);
    XorChainEncode(std::span(block).subspan(4, 160), 0x4B617672);

    const LogRecorder log;
    LaunchValues values;
    ASSERT_TRUE(DecodeHandOff(block, values));
    EXPECT_EQ(values.userId, "ann");
    EXPECT_EQ(log.Count("zelvo.ini: hand_off_seed is not"), 1);
    // The complaint above is the only message.
    EXPECT_EQ(log.Count(), 1);
}

} // namespace
