/*
 * Checks how drawn frames reach the device's picture and the window, how large frames, swing mode
 * and mode changes are handled, how long a frame lasts, and which devices a manager creates. Most
 * tests draw flat quads at chosen depths, where 0 is nearest, and read back with rig.Pixel for the
 * picture or WindowPixel for the window. Tests that read the window show it first and present
 * before they read.
 */
#include "video_fixture.h"

#include "device/video/pipeline.h"
#include "engine/core/devices/plugin.h"

#include <SDL.h>

#include <optional>

namespace {

/// What the window's back buffer holds at a pixel counted from its top left, as 0xRRGGBB.
uint32_t WindowPixel(int x, int y, int windowHeight)
{
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    using BindFramebuffer = void (*)(unsigned, unsigned);
    constexpr unsigned kReadFramebuffer = 0x8CA8, kBgra = 0x80E1, kUnsignedByte = 0x1401;
    const auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    const auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
    uint32_t pixel = 0;
    bind(kReadFramebuffer, 0);
    // OpenGL counts rows from the bottom, hence the flip. BGRA bytes read into a little-endian
    // integer give 0xAARRGGBB, and the mask drops the alpha.
    read(x, windowHeight - 1 - y, 1, 1, kBgra, kUnsignedByte, &pixel);
    return pixel & kRgbMask;
}

using Frame = VideoTest;

TEST_F(Frame, ThePictureOutlastsPresentingAndADepthClear)
{
    rig.GetWindow().Show();
    Draw(Quad(kRed, 0.1f), 0);
    video.Present();
    video.BeginScene();
    video.Clear(kBlue, VClear::Depth);
    // Green at 0.9 can cover red at 0.1 only because the depth was cleared. The middle must stay
    // red: a depth clear ignores the colour it is given.
    Draw(Quad(kGreen, 0.9f, {0, 0, 4, 4}), 0);
    EXPECT_THAT(Middle(), IsColour(kRed));
    EXPECT_THAT(rig.Pixel(1, 1), IsColour(kGreen));
}

TEST_F(Frame, TheWindowShowsTheScreenUpright)
{
    // The window's rows run upward. (The rig's window keeps its first size, so the scaled copy is not seen here.)
    rig.GetWindow().Show();
    ClearTo(kBlue);
    Draw(Quad(kRed, 0.5f, {0, 0, 1, 1}), 0);
    Draw(Quad(kGreen, 0.5f, {kSide - 1, kSide - 1, 1, 1}), 0);
    video.Present();
    EXPECT_THAT(WindowPixel(0, 0, kSide), IsColour(kRed));
    EXPECT_THAT(WindowPixel(kSide - 1, kSide - 1, kSide), IsColour(kGreen));
    EXPECT_THAT(WindowPixel(kSide - 1, 0, kSide), IsColour(kBlue));
}

TEST_F(Frame, GettingReadyToPresentChangesNeitherTheNextFrameNorItsFigures)
{
    rig.GetWindow().Show();
    const auto frame = [this] {
        video.BeginScene();
        ClearTo(kBlue);
        Draw(Quad(kRed, 0.5f, {0, 0, 1, 1}), 0);
        video.EndScene();
        video.Present();
        return video.GetFrameStats();
    };
    const VFrameStats plain = frame();
    // Called between two equal frames, so any work it leaves behind or counts would make the
    // second frame's figures differ from the first's.
    video.PrepareToPresent();
    const VFrameStats prepared = frame();
    EXPECT_EQ(prepared.drawCalls, plain.drawCalls);
    EXPECT_EQ(prepared.stateChanges, plain.stateChanges);
    EXPECT_EQ(prepared.flushes, plain.flushes);
    EXPECT_THAT(WindowPixel(0, 0, kSide), IsColour(kRed));
    EXPECT_THAT(WindowPixel(kSide - 1, 0, kSide), IsColour(kBlue));
}

TEST_F(Frame, WhatWaitsWhenGettingReadyToPresentIsDrawnOnTheScreen)
{
    rig.GetWindow().Show();
    ClearTo(kBlue);
    Draw(Quad(kRed, 0.5f, {0, 0, 1, 1}), 0);
    video.PrepareToPresent();
    Draw(Quad(kGreen, 0.5f, {kSide - 1, 0, 1, 1}), 0);
    video.Present();
    EXPECT_THAT(WindowPixel(0, 0, kSide), IsColour(kRed));
    EXPECT_THAT(WindowPixel(kSide - 1, 0, kSide), IsColour(kGreen));
    EXPECT_THAT(WindowPixel(kSide / 2, kSide / 2, kSide), IsColour(kBlue));
}

TEST_F(Frame, TheScreenIsOpaqueWhateverItIsClearedTo)
{
    // The clear colour has an alpha of 0, yet the capture must read 0xFF.
    ClearTo(0x00102030);
    VDib screen(kSide, kSide, 32);
    ASSERT_TRUE(video.CaptureScreen(screen.AsTarget()));
    EXPECT_EQ(screen.GetPixel32(1, 1), (VBgra{0x30, 0x20, 0x10, 0xFF}));
}

TEST_F(Frame, AFrameOfManyDrawsKeepsTheirOrderAndDepth)
{
    // Thousands of triangles, which the driver is given in several parts.
    const uint32_t red = Texture(1, {kRed});
    const uint32_t blue = Texture(1, {kBlue});
    constexpr int kQuads = 2500;
    video.BeginScene();
    ClearTo(kBlack);
    for (int i = 0; i < kQuads; ++i) {
        const float depth = 0.9f - 0.8f * static_cast<float>(i) / kQuads; // each nearer than the one before
        Draw(Quad(kWhite, depth), i % 2 ? blue : red);
        Draw(Quad(kGreen, depth + 0.05f, {0, 0, 4, 4}), 0); // behind the quad just drawn
    }
    // Behind everything, so it must not show, but it still counts: 4 x 2500 triangles from the
    // loop and 2 from here. The loop's last i is 2499, an odd number, which leaves blue on top.
    Draw(Quad(kGreen, 0.95f), 0);
    video.EndScene();
    video.Present();
    EXPECT_THAT(Middle(), IsColour(kBlue));
    EXPECT_THAT(rig.Pixel(1, 1), IsColour(kBlue));
    EXPECT_EQ(video.GetFrameStats().triangles, 4 * kQuads + 2);
}

TEST_F(Frame, ADrawLargerThanAPartIsDrawnWholeBetweenTheDrawsAroundIt)
{
    // A part that holds some changes of state, then one draw of more triangles than a part holds.
    const uint32_t red = Texture(1, {kRed});
    const uint32_t blue = Texture(1, {kBlue});
    constexpr int kChanges = 6;
    constexpr int kQuads = 2000;
    static_assert(2 * kQuads > kTrianglesPerPart);
    video.BeginScene();
    ClearTo(kBlack);
    for (int i = 0; i < kChanges; ++i)
        Draw(Quad(kWhite, 0.9f), i % 2 ? blue : red);
    // With the corner quad after them these share one texture and make one draw of 4000 triangles.
    // Their depths fall from 0.8 to just above 0.4, so blue at 0.4 wins the middle, while the
    // corner at 0.1 stays red.
    for (int i = 0; i < kQuads - 1; ++i)
        Draw(Quad(kWhite, 0.8f - 0.4f * static_cast<float>(i) / kQuads), red);
    Draw(Quad(kWhite, 0.1f, {0, 0, 4, 4}), red); // the last of the large draw
    Draw(Quad(kWhite, 0.4f), blue);              // as near as the large draw's last full quad, and after it
    video.EndScene();
    video.Present();
    EXPECT_THAT(Middle(), IsColour(kBlue));
    EXPECT_THAT(rig.Pixel(1, 1), IsColour(kRed));
    EXPECT_EQ(video.GetFrameStats().triangles, 2 * (kChanges + kQuads + 1));
}

TEST_F(Frame, SwingModeShowsTheWorldOfItsFirstSceneWithoutItsHud)
{
    // The HUD is a single white pixel whose column the caller moves, so that one left over from an
    // earlier frame would show beside the new one.
    const auto frame = [&](bool swinging, std::optional<uint32_t> world, int hudX) {
        video.BeginScene();
        video.Clear(0, VClear::Depth);
        EXPECT_TRUE(video.SetSwingMode(swinging));
        if (world) {
            Draw(Quad(*world), 0);
            video.Clear(0, VClear::Depth);
        }
        Draw(Quad(kWhite, 0, {hudX, 0, 1, 1}), Prim::kScreenImage);
        video.Clear(0, VClear::Depth); // As a model in the HUD does.
        video.EndScene();
        video.Present();
    };
    frame(false, kRed, 0);
    // This frame's world is the one that is kept, without the white pixel at column 0. The next
    // two frames draw no world, yet the column where the last HUD pixel was must be green again.
    frame(true, kGreen, 0);
    for (int hudX = 1; hudX <= 2; ++hudX) {
        frame(true, std::nullopt, hudX);
        EXPECT_THAT(rig.Pixel(hudX - 1, 0), IsColour(kGreen));
        EXPECT_THAT(rig.Pixel(hudX, 0), IsColour(kWhite));
    }
    frame(false, kBlue, 0);
    EXPECT_THAT(Middle(), IsColour(kBlue));

    // The next swing has no world until it draws one, and never the last swing's.
    frame(true, std::nullopt, 1);
    // Blue is the picture of the plain frame before. Green would be the world of the swing that
    // this frame ended.
    EXPECT_THAT(Middle(), IsColour(kBlue));
}

TEST_F(Frame, AModeChangeResizesThePictureAndKeepsTheTextures)
{
    const uint32_t texture = Texture(1, {kGreen});
    VDib oldSize(kSide, kSide, 24);
    ASSERT_TRUE(rig.Manager().SetDisplayMode({.windowed = false, .width = 50, .height = 40, .depth = 16}));
    Draw(Quad(kWhite, 0, {49, 39, 1, 1}), texture);
    EXPECT_THAT(rig.Pixel(49, 39), IsColour(kGreen));
    EXPECT_FALSE(video.CaptureScreen(oldSize.AsTarget()));

    // One pixel wider than the desktop: a window of that size is refused and leaves the width at
    // 50, while a full-screen mode of that size counts as supported.
    const int tooWide = video.GetDesktopMode().value().width + 1;
    EXPECT_FALSE(video.SetDisplayMode({.windowed = true, .width = tooWide, .height = 40}));
    EXPECT_EQ(video.GetWidth(), 50);
    EXPECT_TRUE(video.IsModeSupported({.windowed = false, .width = tooWide, .height = 40}));
}

TEST_F(Frame, PresentingSleepsAwayOnlyTheRestOfTheFrame)
{
    rig.Time().SetHeld(false);
    // Gives the next Present a moment to count from. After 5 ms of work a frame is drawn out by 11
    // to 16; after 40 ms it is already late, and nothing is added.
    video.Present();
    const auto frameMs = [&](uint32_t workMs) {
        const uint32_t start = Clock::NowMs();
        rig.Time().Advance(workMs);
        video.Present();
        return Clock::NowMs() - start;
    };
    EXPECT_EQ(frameMs(5), 16u);
    EXPECT_EQ(frameMs(40), 40u);
}

TEST(DeviceManager, CreatesOnlyWhatItScannedForAndKnows)
{
    const std::unique_ptr<Window> window = Window::Create(16, 16);
    VDeviceManager inputOnly(VDeviceManager::kScanInput);
    inputOnly.SetWindow(*window);
    EXPECT_NE(inputOnly.CreateInputDevice("directINPUT", "mouse"), nullptr);
    EXPECT_EQ(inputOnly.CreateInputDevice("DirectInput", "joystick"), nullptr);
    // An empty name asks the descriptors in turn. DirectInput has no joystick, as the line above
    // shows, so the search must go on to Ime. Given names match in any case.
    EXPECT_EQ(inputOnly.CreateInputDevice({}, "joystick")->GetName(), "Ime") << "the next descriptor was not tried";
    EXPECT_EQ(inputOnly.CreateVideoDevice({}, kWindowVideoKind, VVertexProcessing::Software), nullptr);
    EXPECT_FALSE(inputOnly.SetDisplayMode({.width = 16, .height = 16}));

    const VDeviceManager both;
    EXPECT_THAT(both.GetVideoDeviceNames(), testing::ElementsAre("OpenGL"));
    EXPECT_EQ(both.FindVideoDeviceInfo("opengl"), 33);
    EXPECT_EQ(both.FindVideoDeviceInfo("other"), 0);
}

} // namespace
