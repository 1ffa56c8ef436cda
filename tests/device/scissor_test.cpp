// The scissor: what it cuts, how long a primitive keeps it, and the depth clear within it.
#include "video_fixture.h"

namespace {

using Scissor = VideoTest;

TEST_F(Scissor, CutsEachPrimitiveAtTheRectangleItWasDrawnWith)
{
    ClearTo(kBlack);
    const VPixelRect left{2, 2, 8, 8}, right{20, 2, 8, 8};
    video.SetScissor(&left);
    Draw(Quad(kRed), 0);
    video.SetScissor(&right);
    DrawIndexed(Quad(kGreen, 0.4f), Prim::kDeferred); // drawn at the flush, still within its own rectangle
    video.SetScissor(nullptr);
    Draw(Quad(kBlue, 0.5f, {28, 28, 4, 4}), 0); // the red quad's state, but not its rectangle
    const VDib screen = rig.Capture();
    EXPECT_THAT(RgbAt(screen, 5, 5), IsColour(kRed));
    EXPECT_THAT(RgbAt(screen, 24, 5), IsColour(kGreen));
    EXPECT_THAT(RgbAt(screen, 30, 30), IsColour(kBlue));
    for (const auto& [x, y] : {std::pair{1, 1}, {10, 5}, {15, 15}, {24, 11}, {19, 5}})
        EXPECT_THAT(RgbAt(screen, x, y), IsColour(kBlack)) << x << ", " << y;

    // Another target starts without it.
    video.SetScissor(&left);
    video.SetRenderTarget(0);
    Draw(Quad(kWhite), 0);
    EXPECT_THAT(rig.Pixel(20, 20), IsColour(kWhite));
}

TEST_F(Scissor, ADepthClearWithinItKeepsTheRestOfTheDepthAndIsNotTheSwingsWorld)
{
    ClearTo(kBlack);
    Draw(Quad(kRed, 0.2f), 0);
    const VPixelRect view{8, 8, 8, 8};
    video.SetScissor(&view);
    video.Clear(kBlue, VClear::Depth);
    video.SetScissor(nullptr);
    Draw(Quad(kGreen, 0.5f), 0);
    EXPECT_THAT(rig.Pixel(10, 10), IsColour(kGreen)) << "nearer than what the clear left";
    EXPECT_THAT(rig.Pixel(4, 4), IsColour(kRed)) << "the depth outside stays";
    EXPECT_THAT(rig.Pixel(17, 17), IsColour(kRed));

    // In swing mode the world is what the screen holds at the first whole depth clear.
    video.EndScene();
    video.Present();
    video.BeginScene();
    video.Clear(0, VClear::Depth);
    ASSERT_TRUE(video.SetSwingMode(true));
    Draw(Quad(kRed), 0);
    video.SetScissor(&view);
    video.Clear(0, VClear::Depth);
    video.SetScissor(nullptr);
    Draw(Quad(kGreen, 0.1f), 0);
    video.Clear(0, VClear::Depth);
    video.EndScene();
    video.Present();
    video.BeginScene();
    EXPECT_THAT(rig.Pixel(2, 2), IsColour(kGreen)) << "the world kept at the whole clear";
    video.SetSwingMode(false);
}

} // namespace
