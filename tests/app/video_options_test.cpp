/*
 * Changes the screen mode through the options and checks the size the video device really has. The
 * mode that is chosen and the size that is applied are separate: a choice goes through the pending
 * set and is stored, but the picture changes only when it is applied at once or by a later call.
 * The shared application state has to follow the real size.
 */
#include "support/app/app_rig.h"

#include <gtest/gtest.h>

namespace {

class VideoOptions : public testing::Test {
protected:
    // Copies the current values, so the screen mode is the only difference in the pending set.
    OptionChanges Choose(const ScreenMode& mode, bool applyNow)
    {
        OptionValues next = options.GetValues();
        next.screen = mode;
        options.SetPending(next, applyNow);
        return options.ApplyPending();
    }

    AppRig rig;
    COptions& options = rig.Options();
};

TEST_F(VideoOptions, ASizeChosenInTheLobbyWaitsForTheRound)
{
    EXPECT_FALSE(Choose({640, 480, 32}, false).resized);
    EXPECT_EQ(rig.Video().GetWidth(), 800);

    EXPECT_TRUE(options.ApplyVideoMode());
    EXPECT_EQ(rig.Video().GetWidth(), 640);
    EXPECT_EQ(GetAppState().GetScreenHeight(), 480);
    // The base line follows the new height: 480 - 62 = 418.
    EXPECT_EQ(options.GetHudBaseY(), 418);

    EXPECT_TRUE(options.ApplySafeVideoMode());
    EXPECT_EQ(GetAppState().GetScreenWidth(), 800);
}

TEST_F(VideoOptions, InARoundAListedSizeIsAppliedAtOnce)
{
    // This size is not among the listed modes, so it is not applied even when that is asked for at
    // once.
    EXPECT_FALSE(Choose({700, 500, 32}, true).resized);
    EXPECT_EQ(rig.Video().GetWidth(), 800);

    EXPECT_TRUE(Choose({640, 480, 32}, true).resized);
    EXPECT_EQ(rig.Video().GetWidth(), 640);
    EXPECT_EQ(options.GetValues().screen.GetText(), "640x480x32") << "the depth that was picked";
    EXPECT_EQ(options.GetValues().FindModeText({640, 480, 32}), "640x480x32");

    options.GetValues().modes = {{640, 480, 16}};
    EXPECT_EQ(options.GetValues().FindModeText({640, 480, 32}), "640x480x16") << "a window takes any depth it has";
    options.GetValues().windowed = false;
    EXPECT_EQ(options.GetValues().FindModeText({640, 480, 32}), "") << "a full screen takes only the depth asked for";
}

TEST_F(VideoOptions, LeavingFullScreenInTheLobbyGivesAWindowOfTheLobbysSize)
{
    options.GetValues().windowed = false;
    // Brings the picture to 640 wide first, so that the 800 found later must come from leaving
    // full screen.
    options.SetVideoModeValues({640, 480, 32}, false);
    ASSERT_TRUE(options.ApplyVideoMode());

    options.ToggleWindowMode();
    EXPECT_FALSE(options.ApplyPending().resized);
    EXPECT_TRUE(GetAppState().windowed);
    // The window takes the lobby's size, while the chosen mode is kept for the round.
    EXPECT_EQ(rig.Video().GetWidth(), 800);
    EXPECT_EQ(options.GetValues().screen.GetText(), "640x480x32");
}

TEST_F(VideoOptions, AStoredSizeThatNoScreenHasLeavesThePictureAsItIs)
{
    // Covers zero, a negative width, and sides whose product of 4 * 10^18 is far beyond 32 bits.
    // The refusal must leave the current size in place.
    for (const ScreenMode& mode : {ScreenMode{0, 0, 32}, {-800, 600, 32}, {2'000'000'000, 2'000'000'000, 32}}) {
        options.SetVideoModeValues(mode, false);
        EXPECT_FALSE(options.ApplyVideoMode()) << mode.GetText();
        EXPECT_EQ(GetAppState().GetScreenWidth(), 800) << mode.GetText();
    }
}

} // namespace
