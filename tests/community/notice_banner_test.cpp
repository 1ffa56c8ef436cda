/*
 * Tests the notice banner by stepping time in chosen amounts and reading its frame height, text
 * position and current notice. A notice first brings the frame down, then its text runs leftwards,
 * and when the queue is empty the frame goes back up. Other tests cover the cue, the board that
 * fades out in a round, and the drawn pixels.
 */
#include "feed_fixture.h"

#include <gtest/gtest.h>

namespace {

// Half of an 800 pixel wide screen. The text starts 150 further right, at 550, the right edge of
// the window that clips it.
constexpr float kHalfScreen = 400.0f;
constexpr float kTextStart = kHalfScreen + 150.0f;

class NoticeBannerTest : public testing::Test, public FeedFixture {
protected:
    /// The texts of the current notice each time one finishes a pass, until the banner is empty.
    std::vector<std::string> Passes()
    {
        // A pass has ended when the text jumps back to the right, as it otherwise moves left. The
        // current text is copied before the frame, since afterwards another notice may be current.
        // The frame limit keeps a banner that never empties from hanging the test.
        std::vector<std::string> order;
        for (int frame = 0; frame < 100'000 && !banner.GetNotices().empty(); ++frame) {
            const std::string current = banner.GetCurrent() ? banner.GetCurrent()->text : "";
            const float before = banner.GetTextX();
            Frames(1, 100);
            if (banner.GetTextX() > before)
                order.push_back(current);
        }
        return order;
    }
};

TEST_F(NoticeBannerTest, NoticesTakeTurnsUntilTheirPassesAreUsedUpAndTheFrameSlidesAway)
{
    banner.AddMessage("once", 1, false);
    banner.AddMessage("thrice", 3, false);
    EXPECT_EQ(banner.GetFrameY(), CNoticeBanner::kHiddenY);
    Frames(1, 1000);
    EXPECT_FLOAT_EQ(banner.GetFrameY(), -20.0f) << "the frame slides down at 30 pixels a second";
    // Two more seconds would carry the frame 60 pixels, from -20 to 40, but it stops at 0.
    Frames(1, 2000);
    EXPECT_EQ(banner.GetFrameY(), 0.0f);
    EXPECT_FLOAT_EQ(banner.GetTextX(), kTextStart - 60.0f)
        << "the text starts at the window's right edge once the frame is down, and moves in the same update";

    EXPECT_EQ(Passes(), (std::vector<std::string>{"once", "thrice", "thrice", "thrice"}));
    Frames(1, 1000);
    EXPECT_FLOAT_EQ(banner.GetFrameY(), -30.0f);
    Frames(1, 1000);
    EXPECT_EQ(banner.GetFrameY(), CNoticeBanner::kHiddenY) << "never above the hidden place";
}

TEST_F(NoticeBannerTest, OnlyAnImmediateNoticeInterruptsTheCurrentOne)
{
    banner.AddMessage("first", 1, false);
    Frames(1, 2000);
    Frames(1, 1000);
    Frames(1, 1000);
    ASSERT_EQ(banner.GetCurrent()->text, "first");
    const float x = banner.GetTextX();
    banner.AddMessage("second", 1, false);
    EXPECT_EQ(banner.GetCurrent()->text, "first");
    EXPECT_EQ(banner.GetTextX(), x);
    banner.AddMessage("urgent", 1, true);
    EXPECT_EQ(banner.GetCurrent()->text, "urgent");
    EXPECT_EQ(banner.GetTextX(), kTextStart);
}

TEST_F(NoticeBannerTest, TheCueSoundsOnlyForANoticeThatComesToAnEmptyHiddenBanner)
{
    banner.AddMessage("first", 1, false);
    EXPECT_TRUE(ui.Sounds().IsPlaying("notice_dingdong"));
    // Silences the first cue, so that the next check can only hear a new one.
    ui.Sounds().StopAll();
    banner.AddMessage("second", 1, false);
    EXPECT_FALSE(ui.Sounds().IsPlaying("notice_dingdong")) << "the banner already has a notice";
}

TEST_F(NoticeBannerTest, InARoundTheBoardMakesWayAndComesBackOnAnyScreen)
{
    EnterRound();
    banner.AddMessage("notice", 1, false);
    EXPECT_TRUE(board.IsFadingOut());
    Frames(10, 100);
    EXPECT_EQ(board.GetAlpha(), 0.0f);
    // The round ends while the notice is still running, so the fade back in has to work outside a
    // round too.
    tasks.SwitchTask("CLobbyTask");
    for (int frame = 0; frame < 10'000 && !banner.GetNotices().empty(); ++frame)
        Frames(1, 100);
    ASSERT_TRUE(banner.GetNotices().empty());
    Frames(15, 100);
    EXPECT_EQ(board.GetAlpha(), 1.0f) << "back in the lobby the board must fade in again";
    EXPECT_FALSE(board.IsFadingOut());
}

TEST_F(NoticeBannerTest, DrawsTheFrameAndClipsTheTextToTheWindow)
{
    banner.AddMessage(std::string(200, 'W'), 1, true);
    // Three seconds at 30 pixels each leave the text's start at about 460, so it covers the
    // columns 500 to 550 counted below.
    Frames(1, 2000);
    Frames(1, 1000);
    Draw();
    ui.SavePng(::testing::TempDir() + "notice_banner.png");
    const VDib screen = ui.Capture();
    EXPECT_EQ(RgbAt(screen, 235, 30) & 0xFF0000, 0xA00000u) << "the left piece, in its own colour at 0xa0 alpha";
    EXPECT_EQ(RgbAt(screen, 565, 30) & 0x0000FF, 0x0000A0u) << "the right piece ends the 320 pixels";
    const auto lit = [&](int x0, int x1) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 7; y < 25; ++y)
                count += (RgbAt(screen, x, y) & 0xFFFFFF) == 0xFFFFFF;
        return count;
    };
    EXPECT_GT(lit(500, 550), 0) << "the text shows inside the window";
    EXPECT_EQ(lit(551, 800), 0) << "a text wider than the window is cut at its edge";
}

} // namespace
