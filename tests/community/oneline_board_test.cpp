/*
 * Tests the scrolling one-line chat board: where lines enter and queue, how fast they move, when
 * they are dropped, and when the board fades, halts or draws nothing. The lines move half a pixel
 * per fixed step of kStepMs, so many tests pass whole multiples of it and compare exact positions.
 * Lines move only in Frames; Draw paints the present state, so drawing twice moves nothing. The
 * banner is switched off for all these tests, and those about a round enter it first.
 */
#include "feed_fixture.h"

#include "task/task_scene.h"

#include <gtest/gtest.h>

namespace {

// Covers x from 100 to 500 and y from 50 to 70, the bounds that the pixel loops below spell out.
constexpr Rect kStrip{100, 50, 400, 20};

/// The round's lean drawing, switched by hand.
struct SwingScene : ITaskScene {
    // Installs itself for its own lifetime; the destructor takes the pointer out again, so no
    // later test meets a scene that is gone.
    SwingScene() { InstallTaskScene(this); }
    ~SwingScene() override { InstallTaskScene(nullptr); }
    bool IsSwingViewOn() const override { return on; }

    bool on = false;
};

class OneLineBoardTest : public testing::Test, public FeedFixture {
protected:
    OneLineBoardTest()
    {
        bannerRuns = false;
        board.SetRect(kStrip);
        Frames(1, 0); // the steps due since the board was made
    }

    float X(size_t index) const { return board.GetX(board.GetMessages().at(index)); }
};

TEST_F(OneLineBoardTest, LinesAddedAtOnceQueueBehindEachOtherWithAGap)
{
    board.AddMessage("alex", "hello");
    board.AddMessage("robin", "(smile) anyone for a round?");
    ASSERT_EQ(board.GetMessages().size(), 2u);
    const COneLineBoard::Message& first = board.GetMessages()[0];
    EXPECT_EQ(first.line, "hello  <alex>");
    EXPECT_GT(first.width, 0.0f);
    EXPECT_EQ(X(0), kStrip.Right()) << "a line enters at the strip's right edge";
    EXPECT_EQ(X(1), X(0) + first.width + COneLineBoard::kGap)
        << "the second line must not lie over the first before a step has passed";
}

TEST_F(OneLineBoardTest, ALineAddedWhileOthersMoveQueuesBehindTheLastAndMovesWithThem)
{
    board.AddMessage("alex", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    const float first = board.GetMessages()[0].width;
    ASSERT_GT(first, 100.0f);
    Frames(1, 100 * COneLineBoard::kStepMs); // 50 pixels
    board.AddMessage("robin", "hello");
    EXPECT_EQ(X(1), X(0) + first + COneLineBoard::kGap) << "behind the first, which is still coming in";
    EXPECT_EQ(board.GetTailX(), X(1) + board.GetMessages()[1].width + COneLineBoard::kGap);
    // The first line has then moved 110 steps of half a pixel, hence the 55 below.
    Frames(1, 10 * COneLineBoard::kStepMs);
    EXPECT_EQ(X(0), kStrip.Right() - 55.0f);
    EXPECT_EQ(X(1), X(0) + first + COneLineBoard::kGap) << "the lines move together";

    Frames(1, 4000 * COneLineBoard::kStepMs); // both out at the left
    ASSERT_TRUE(board.GetMessages().empty());
    // Steps on an empty board must not shift the place where the next line enters.
    Frames(1, 40 * COneLineBoard::kStepMs);
    board.AddMessage("alex", "hello");
    EXPECT_EQ(X(0), kStrip.Right()) << "an empty board's next line enters at the right edge";
}

TEST_F(OneLineBoardTest, LinesMoveTwentyPixelsASecondAtAnyFrameRate)
{
    // 7 and 16 ms are shorter than a step, so the board has to carry the remainder from frame to
    // frame. At 33 ms there are 60 frames and a rest of 20 ms, together the 2000 ms that give 40
    // pixels.
    for (const uint32_t frameMs : {7u, 16u, 33u, 40u, 250u}) {
        board.Clear();
        board.AddMessage("alex", "hello");
        const float start = X(0);
        Frames(static_cast<int>(2000 / frameMs), frameMs);
        Frames(1, 2000 % frameMs);
        EXPECT_NEAR(start - X(0), 40.0f, 0.5f) << frameMs << " ms a frame";
    }
}

TEST_F(OneLineBoardTest, ALineGoesOnlyOnceItHasLeftTheStripWhole)
{
    board.AddMessage("alex", "hello");
    const float width = board.GetMessages()[0].width;
    const float travel = kStrip.width + width; // right edge to fully past the left edge
    // Turns a distance into time by whole steps of half a pixel: 430 pixels are 860 steps.
    const auto msFor = [](float pixels) { return static_cast<uint32_t>(pixels / 0.5f) * COneLineBoard::kStepMs; };
    Frames(1, msFor(travel));
    ASSERT_EQ(board.GetMessages().size(), 1u) << "its right end is exactly at the strip's left edge";
    EXPECT_FLOAT_EQ(X(0) + width, kStrip.x);
    Frames(1, COneLineBoard::kStepMs);
    EXPECT_TRUE(board.GetMessages().empty());
    EXPECT_EQ(board.GetTailX(), 0.0f);
}

TEST_F(OneLineBoardTest, FadingLinesKeepTheirPlacesAndTheAlphaReturnsToOne)
{
    board.AddMessage("alex", "hello");
    Frames(1, 100);
    const float x = X(0);
    EXPECT_EQ(board.GetAlpha(), 1.0f);
    board.FadeOut();
    Frames(5, 100);
    EXPECT_FLOAT_EQ(board.GetAlpha(), 0.5f);
    Frames(10, 100);
    EXPECT_EQ(board.GetAlpha(), 0.0f) << "never below 0";
    EXPECT_EQ(X(0), x);
    board.FadeIn();
    // A full fade takes ten such frames; the eleventh leaves room for rounding in the added
    // seconds.
    Frames(11, 100);
    EXPECT_EQ(board.GetAlpha(), 1.0f);
    EXPECT_FALSE(board.IsFadingOut());
    Frames(1, 100);
    EXPECT_LT(X(0), x) << "the lines move again after the fade";
}

TEST_F(OneLineBoardTest, LinesStandStillWhileTheRoundsCameraAnimationPlays)
{
    EnterRound();
    board.AddMessage("alex", "hello");
    const float x = X(0);
    board.SetCameraAnimating(true);
    Frames(10, 100);
    EXPECT_EQ(X(0), x);
    board.SetCameraAnimating(false);
    // Only these 100 ms count: four steps, or 2 pixels. The second spent standing still is not
    // made up.
    Frames(1, 100);
    EXPECT_FLOAT_EQ(X(0), x - 2.0f);
}

TEST_F(OneLineBoardTest, DrawsItsLinesInsideTheStripOnly)
{
    board.AddMessage("alex", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // The line's start goes from 500 to 0; as the line is wider than 100 pixels, part of it still
    // lies in the strip.
    Frames(1, 1000 * COneLineBoard::kStepMs); // 500 pixels: through the strip and out at its left edge
    ASSERT_FALSE(board.GetMessages().empty());
    ASSERT_LT(X(0), kStrip.x);
    Draw(0xFF808080);
    ui.SavePng(::testing::TempDir() + "oneline_board.png");
    const VDib screen = ui.Capture();
    EXPECT_LT(RgbAt(screen, 300, 51) & 0xFF, 0x80u) << "the dark background lies over the strip";
    EXPECT_EQ(RgbAt(screen, 300, 40), 0x808080u) << "and nowhere else";
    int inside = 0;
    int outside = 0;
    for (int y = 50; y < 70; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Pure white comes only from the text, as the ground is grey; the bool adds 0 or 1 to
            // the counter picked by x.
            const bool white = RgbAt(screen, x, y) == 0xFFFFFF;
            (x >= 100 && x < 500 ? inside : outside) += white;
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0) << "lines are clipped to the strip";
}

/// The lean drawing keeps the last picture of the world and draws the HUD over it each frame: a board drawn then would
/// lie over that picture, so it draws nothing until the lean drawing ends, and its lines keep moving meanwhile.
TEST_F(OneLineBoardTest, DrawsNothingWhileTheRoundDrawsLean)
{
    EnterRound();
    SwingScene swing;
    board.AddMessage("alex", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    Frames(1, 200 * COneLineBoard::kStepMs); // 100 pixels into the strip
    // Draws a fresh frame and counts the strip's pixels that differ from the grey, so the dark
    // background counts as well as the letters.
    const auto strip = [&] {
        Draw(0xFF808080);
        const VDib screen = ui.Capture();
        int drawn = 0;
        for (int y = 50; y < 70; ++y) {
            for (int x = 100; x < 500; ++x)
                drawn += RgbAt(screen, x, y) != 0x808080u;
        }
        return drawn;
    };
    ASSERT_GT(strip(), 0) << "the board draws in a round";

    swing.on = true;
    const float x = X(0);
    EXPECT_EQ(strip(), 0) << "neither background nor lines while the round draws lean";
    Frames(1, 10 * COneLineBoard::kStepMs);
    EXPECT_FLOAT_EQ(X(0), x - 5.0f) << "hidden lines still move";

    swing.on = false;
    EXPECT_GT(strip(), 0) << "the board shows again";
}

} // namespace
