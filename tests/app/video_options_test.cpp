#include "support/app/app_rig.h"

#include <gtest/gtest.h>

namespace {

class VideoOptions : public testing::Test {
protected:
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
    EXPECT_EQ(options.GetHudBaseY(), 418);

    EXPECT_TRUE(options.ApplySafeVideoMode());
    EXPECT_EQ(GetAppState().GetScreenWidth(), 800);
}

TEST_F(VideoOptions, InARoundAListedSizeIsAppliedAtOnce)
{
    EXPECT_FALSE(Choose({700, 500, 32}, true).resized);
    EXPECT_EQ(rig.Video().GetWidth(), 800);

    EXPECT_TRUE(Choose({640, 480, 32}, true).resized);
    EXPECT_EQ(rig.Video().GetWidth(), 640);
    EXPECT_EQ(options.GetValues().screen.GetText(), "640x480x16") << "a window takes the first depth of the list";
}

} // namespace
