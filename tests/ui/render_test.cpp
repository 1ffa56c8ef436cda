/*
 * Draws pictures, text, emoticons and wallpapers through a UiRig and checks the pixels that reach
 * the screen, or counts textures and polygon draws to tell when a picture is loaded, shared or let
 * go. The Rendering fixture mounts small pictures in plain colours, so that one pixel tells which
 * picture, or which half of it, is shown. Its Draw hooks a lambda to the area "canvas" and runs
 * one frame, and Pixel then reads the result. Texture counts are compared with a count taken
 * earlier in the same test, so textures that were there before do not matter.
 */
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/viewer.h"
#include "ui/render/emoticon_renderer.h"
#include "ui/render/renderer.h"
#include "ui/render/screen_overlay.h"
#include "ui/render/texture_atlas.h"

#include "platform/clock.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Packed with alpha in the high byte, then red, green and blue, while VBgra lists its bytes the
// other way round: kBlue is VBgra{255, 0, 0, 255}.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

/// Two emoticons side by side: the first all red, the second green with a blue right half.
NamedBytes EmoticonSheet()
{
    VDib sheet = SolidImage(256, 256, kRed);
    // A cell is 26 pixels wide and 24 high, so the second one spans x 26 to 51 and its right half
    // starts at 26 + 13 = 39.
    for (int y = 0; y < 24; ++y) {
        for (int x = 26; x < 52; ++x)
            sheet.SetPixel32(x, y, x < 39 ? VBgra{0, 255, 0, 255} : VBgra{255, 0, 0, 255});
    }
    // The first one's animation: a green cell, then a blue one.
    VDib frames = SolidImage(52, 24, kGreen);
    for (int y = 0; y < 24; ++y) {
        for (int x = 26; x < 52; ++x)
            frames.SetPixel32(x, y, VBgra{255, 0, 0, 255});
    }
    return {"icons.bres", MakeZip({{"Emoticon.tga", EncodeTga(sheet)}, {"Throb.tga", EncodeTga(frames)}})};
}

/// Red on the left half, green on the right.
VDib HalvesImage()
{
    VDib image = SolidImage(8, 8, kRed);
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x)
            image.SetPixel32(x, y, VBgra{0, 255, 0, 255});
    }
    return image;
}

struct Rendering : testing::Test {
    /// One frame, with `draw` as the owner drawing of an area.
    void Draw(std::function<void()> draw)
    {
        // The receiver dies when this call returns, so the frame has to run in here, and the
        // drawing lasts for that one frame.
        FrEventHandler receiver;
        receiver.AddEvents(&receiver, "PAGE").Draw("canvas", draw);
        ui.Find("canvas").SetEventTarget(&receiver);
        ui.Frame();
    }

    // Alpha is forced to full, so that a pixel can be compared with the opaque colour constants
    // whatever alpha the screen holds.
    uint32_t Pixel(int x, int y) { return ui.Pixel(x, y) | kAlphaMask; }

    void SetUp() override { ui.Show("PAGE"); }

    // "mad" is emoticon 0 and "smile" emoticon 1, in the order of the cells in the sheet; only
    // "mad" has an animation. The halves picture is mounted twice: inside the pack, for the
    // element ART, and as a loose file for the overlays.
    UiRig ui{R"(<element type="LAYOUT" name="PAGE"><base/><item type="AREA" name="canvas"/></element>
                <element type="RESOURCE" name="ART" filename="art.bres"/>)",
             {{"Emoticon.xml", R"(<emoticon fps="10"><def name="mad"><anim res="Throb.tga" frame="0 1 1"/></def>
                                  <def name="smile" alias="joy"/></emoticon>)"},
              EmoticonSheet(),
              {"art.bres", MakeZip({{"halves.tga", EncodeTga(HalvesImage())}})},
              {"wall.tga", EncodeTga(SolidImage(8, 8, kGreen))},
              {"halves.tga", EncodeTga(HalvesImage())}}};
    // These references are taken from ui, so they must stay declared after it: members are
    // initialised in the order of their declaration.
    FrRenderer& renderer = ui.Manager().GetRenderer();
    FrEmoticonRenderer& emoticons = ui.Manager().GetEmoticonRenderer();
};

TEST(AtlasGrid, BlocksNeverOverlap)
{
    const std::pair<int, int> sizes[] = {{124, 60}, {192, 52}, {28, 4}, {60, 64}, {56, 12}, {5, 4}, {1, 1}, {256, 9}};
    FrAtlasGrid grid;
    std::vector<FrAtlasEntry> placed;
    // Goes round the eight sizes until the grid has no room for the next one; the empty result
    // ends the loop.
    for (size_t i = 0; const auto block = grid.Allocate(sizes[i % 8].first, sizes[i % 8].second); ++i) {
        EXPECT_TRUE(block->x + block->width <= 256 && block->y + block->height <= 256);
        for (const FrAtlasEntry& other : placed) {
            // Two blocks are apart if one ends at or before the start of the other on either axis,
            // so touching edges are allowed.
            EXPECT_TRUE(block->x >= other.x + other.width || other.x >= block->x + block->width ||
                        block->y >= other.y + other.height || other.y >= block->y + block->height);
        }
        placed.push_back(*block);
    }
    // More than eight blocks means that the sizes came round at least once, so the overlap check
    // had a well filled page to work on.
    EXPECT_GT(placed.size(), 8u);
}

TEST_F(Rendering, PagesAreEvictedInTurnButNeverForAnOversizedImage)
{
    FrTextureAtlas atlas;
    // All nine have the same pixels and each fills a page, so finding one but not another shows
    // that the atlas tells images apart by more than their content.
    const std::vector<VDib> images(9, SolidImage(256, 256, kRed));
    for (int i = 0; i < 8; ++i)
        atlas.Add(images[i]);
    // One pixel too wide for a page: it must be turned down before any page is emptied for it,
    // which the next line checks through the oldest image.
    EXPECT_EQ(atlas.Add(SolidImage(257, 4, kRed)), nullptr);
    EXPECT_NE(atlas.Find(images[0]), nullptr);

    // The ninth image takes page 0 although images[0] was looked up just before: pages go in turn,
    // not by their last use.
    EXPECT_EQ(atlas.Add(images[8])->page, 0);
    EXPECT_EQ(atlas.Find(images[0]), nullptr);
    EXPECT_NE(atlas.Find(images[1]), nullptr);
}

TEST_F(Rendering, ImagesShowTheirOwnPixelsWhateverTheirDepthOrAddress)
{
    Draw([&] {
        // Each emplace destroys the previous image and builds the next in the same storage, so all
        // three share one address. A renderer that knew images by address alone would show red
        // three times.
        std::optional<VDib> image;
        renderer.DrawImageAt(&image.emplace(SolidImage(10, 10, kRed)), Vec2{0, 0});
        renderer.DrawImageAt(&image.emplace(SolidImage(10, 10, kGreen)), Vec2{10, 0});
        renderer.DrawImage(&image.emplace(SolidImage(3, 3, kBlue, 24)), {20, 0, 10, 10});
    });
    EXPECT_EQ(Pixel(9, 9), kRed);
    EXPECT_EQ(Pixel(10, 0), kGreen);
    EXPECT_EQ(Pixel(29, 9), kBlue);
    EXPECT_EQ(Pixel(30, 10), kBlack);
}

TEST_F(Rendering, AnImageStaysOnScreenWhenItsPageIsReusedInTheSameFrame)
{
    Draw([&] {
        // One image more than there are pages, so the last one takes the page of the first while
        // the first is still waiting to be shown in this frame. With eight pages the last is drawn
        // at x 80 to 89.
        for (int i = 0; i <= FrTextureAtlas::kPageCount; ++i) {
            const VDib page = SolidImage(256, 256, i == 0 ? kRed : kGreen);
            renderer.DrawImage(&page, {10.0f * static_cast<float>(i), 0, 10, 10});
        }
    });
    EXPECT_EQ(Pixel(5, 5), kRed);
    EXPECT_EQ(Pixel(85, 5), kGreen);
}

TEST_F(Rendering, APacksPictureHasPixelsOnlyOnItsWayToAPageAndIsDecodedAgainWhenThePageIsEmptied)
{
    const VDib* halves = ui.Manager().GetImage("ART", "halves");
    ASSERT_NE(halves, nullptr);
    EXPECT_FALSE(halves->HasPixels()) << "a picture not drawn yet keeps only its measures";
    EXPECT_EQ(halves->Width(), 8);
    Draw([&] { renderer.DrawImageAt(halves, Vec2{0, 0}); });
    EXPECT_FALSE(halves->HasPixels());
    EXPECT_EQ(halves->Pixels().data(), nullptr) << "the pixels' memory is freed, not only emptied";
    EXPECT_EQ(halves->Width(), 8);
    EXPECT_EQ(Pixel(1, 1), kRed);
    EXPECT_EQ(Pixel(6, 6), kGreen);

    // Full pages go round every page, the picture's own too, before it is drawn again.
    Draw([&] {
        // Each of these fills a page, so after kPageCount of them the page that held the picture
        // has been overwritten and its pixels have to come from the pack once more.
        for (int i = 0; i < FrTextureAtlas::kPageCount; ++i) {
            const VDib page = SolidImage(256, 256, kBlue);
            renderer.DrawImage(&page, {100, 100, 10, 10});
        }
        renderer.DrawImageAt(halves, Vec2{20, 0});
    });
    EXPECT_EQ(Pixel(21, 1), kRed);
    EXPECT_EQ(Pixel(26, 6), kGreen);
    EXPECT_EQ(Pixel(105, 105), kBlue);
}

TEST_F(Rendering, AScreenFadesInByBoundedSteps)
{
    const VDib image = SolidImage(4, 4, kRed);
    ui.Root().ShowScreen("PAGE", nullptr);
    // Each of these frames lasts 0.1 but counts as 0.05 at most, and the frame run by Draw adds
    // 0.03. That makes 0.45 + 0.03 = 0.48 of full red, about 122.
    for (int frame = 0; frame < 9; ++frame)
        ui.Frame(0.1f);
    Draw([&] { renderer.DrawImageAt(&image, Vec2{0, 0}); });
    EXPECT_NEAR(RedOf(Pixel(1, 1)), 255 * (9 * 0.05 + 0.03), 2);
}

TEST_F(Rendering, OutlinedTextEndsAtItsPointWhenAlignedRight)
{
    float width = 0;
    Draw([&] {
        renderer.SetStyle(FrTextStyle::Outlined);
        renderer.SetColors(kRed, kBlue);
        width = renderer.DrawText({100, 20}, FrAlign::Right, "Hole");
    });
    const VDib screen = ui.Capture();
    int text = 0;
    int outline = 0;
    for (int y = 15; y < 45; ++y) {
        for (int x = 0; x < 150; ++x) {
            const uint32_t pixel = RgbAt(screen, x, y) | kAlphaMask;
            text += pixel == kRed;
            outline += pixel == kBlue;
            // The outline may reach one pixel to the left of the text, hence 99 instead of 100,
            // and on the right up to the column of the point itself.
            if (x < 99 - static_cast<int>(width) || x > 100) {
                ASSERT_EQ(pixel, kBlack) << x;
            }
        }
    }
    EXPECT_GT(text, 0);
    EXPECT_GT(outline, 0);
}

TEST_F(Rendering, OnlyKnownCodesInClosedBracketsBecomePictures)
{
    // The plain column is what remains as text once the pictures are taken out. Codes match in
    // either case and by alias, a minus may stand before them, and in "(x(mad)" the second bracket
    // starts the code while the first stays text.
    const struct {
        std::string_view text, plain;
        int pictures;
    } cases[] = {
        {"a(smile)b(MAD)", "ab", 2}, {"(-joy)", "", 1},       {"(x(mad)", "(x", 1}, {"(smile", "(smile", 0},
        {"(what) a", "(what) a", 0}, {"a)()((", "a)()((", 0}, {"(-)", "(-)", 0},    {"ab(", "ab(", 0},
    };
    for (const auto& c : cases) {
        // A picture adds the 26 pixels of its cell: "a(smile)b(MAD)" is as wide as "ab" plus 52.
        const float expected = renderer.GetTextWidth(c.plain) + 26.0f * static_cast<float>(c.pictures);
        EXPECT_EQ(emoticons.GetTextWidth(c.text), expected) << c.text;
    }
}

TEST_F(Rendering, AnEmoticonListNestedTooDeeplyIsRefusedWhole)
{
    std::string deep = "<emoticon>";
    // The elements are never closed, so a loader that went down without a limit would go 60,000
    // levels deep.
    for (int level = 0; level < 60'000; ++level)
        deep += "<def name='mad'>";
    ui.Content().Mount({{"deep.xml", deep}});
    FrEmoticonRenderer fresh(renderer);
    // Created after the mount and the renderer, so that it hears only what Load has to say: one
    // message, and no second one about the unclosed elements.
    const LogRecorder log;
    EXPECT_FALSE(fresh.Load("deep.xml"));
    EXPECT_EQ(fresh.GetCount(), 0);
    EXPECT_EQ(log.Count("deep.xml: its elements nest deeper than"), 1);
    EXPECT_EQ(log.Count(), 1);
}

TEST_F(Rendering, EmoticonsComeFromTheirCellsAndMirror)
{
    Draw([&] { ui.Manager().DrawText({0, 40}, FrAlign::Left, "(mad)(smile)(-smile)"); });
    // Three emoticons of two 13 pixel halves, each sampled near its middle, at x 6, 19, 32 and so
    // on. The minus mirrors the last one, which turns green and blue into blue and green.
    const uint32_t halves[] = {kRed, kRed, kGreen, kBlue, kBlue, kGreen};
    for (int half = 0; half < 6; ++half)
        EXPECT_EQ(Pixel(half * 13 + 6, 40), halves[half]) << half;
}

TEST_F(Rendering, AnAnimatedEmoticonPlaysItsFramesOnlyWhileAskedTo)
{
    ManualClock& clock = ui.Time();
    const uint32_t start = Clock::NowMs();
    // Takes its time from the start, not from the previous call, so two calls can ask for the same
    // moment. The times must not go down, because the difference is unsigned.
    const auto drawnAt = [&](uint32_t ms, bool animated) {
        clock.Advance(start + ms - Clock::NowMs());
        Draw([&] {
            if (animated)
                emoticons.AnimateFrom(start);
            emoticons.DrawEmoticonAt(0, {0, 40});
            // The emoticon renderer is shared by every frame of the test, so a start time left in
            // it would animate the next still drawing too.
            emoticons.AnimateFrom(std::nullopt);
        });
        return Pixel(6, 50);
    };
    // At ten frames a second a frame lasts 100 ms and the round "0 1 1" 300 ms. So 150 and 250
    // fall on the second and third entries, both blue, and 320 is 20 ms into the next round, green
    // again.
    EXPECT_EQ(drawnAt(0, false), kRed) << "the common sheet's cell";
    EXPECT_EQ(drawnAt(0, true), kGreen) << "its first frame";
    EXPECT_EQ(drawnAt(150, true), kBlue) << "ten frames a second";
    EXPECT_EQ(drawnAt(250, true), kBlue);
    EXPECT_EQ(drawnAt(320, true), kGreen) << "round again";
    EXPECT_EQ(drawnAt(320, false), kRed);
}

TEST_F(Rendering, EmoticonsAreReadWhenATextFirstShowsOneAndKeepTheClipAskedForBefore)
{
    // This first frame loads whatever plain text needs, so that a later rise in the count can come
    // only from the emoticons.
    Draw([&] { ui.Manager().DrawText({0, 40}, FrAlign::Left, "plain"); });
    const int textures = ui.Video().GetUsage().textures;
    Draw([&] { ui.Manager().DrawText({0, 40}, FrAlign::Left, "plain"); });
    EXPECT_EQ(ui.Video().GetUsage().textures, textures) << "no text has shown an emoticon yet";
    EXPECT_EQ(emoticons.GetTextWidth("(mad)"), emoticons.GetTextWidth("(smile)")) << "one cell each";
    EXPECT_EQ(ui.Video().GetUsage().textures, textures) << "a text measured for its emoticons shows none";

    // Half a cell wide, so x 6 of the emoticon is inside and x 19 outside.
    const Rect clip{0, 0, 13, 100};
    Draw([&] {
        emoticons.SetClipRect(&clip);
        emoticons.DrawText({0, 40}, FrAlign::Left, "(mad)");
        emoticons.SetClipRect(nullptr);
    });
    EXPECT_EQ(ui.Video().GetUsage().textures, textures + 1);
    EXPECT_EQ(Pixel(6, 40), kRed);
    EXPECT_EQ(Pixel(19, 40), kBlack) << "cut at the clip that was set before the sheet was read";
}

TEST_F(Rendering, TheWallpaperCoversTheScreenAndScrollsRound)
{
    const int textures = ui.Video().GetUsage().textures;
    ui.Desktop().SetWallpaper("wall.tga");
    EXPECT_EQ(ui.Video().GetUsage().textures, textures) << "a wallpaper is decoded only when it is first shown";
    ui.Frame();
    EXPECT_EQ(ui.Video().GetUsage().textures, textures + 1);
    EXPECT_EQ(Pixel(799, 599), kGreen);
    // The same file under another case, now with showing switched off: the last pixel of the 800
    // by 600 screen goes back to black.
    ui.Desktop().SetWallpaper("WALL.TGA", false);
    ui.Frame();
    EXPECT_EQ(Pixel(799, 599), kBlack);

    CScreenOverlay overlay("wall.tga", VImageLayerMode::Backdrop);
    overlay.SetScrollSpeed({0.2f, -0.2f});
    // 4.75 seconds at 0.2 give 0.95, and half a second more gives 1.05, which wraps to 0.05. The
    // vertical offset goes the other way and keeps its sign.
    overlay.Update(4.75f);
    overlay.Update(0.5f);
    EXPECT_NEAR(overlay.GetScrollOffset().x, 0.05f, 1e-5);
    EXPECT_NEAR(overlay.GetScrollOffset().y, -0.05f, 1e-5);
}

TEST_F(Rendering, OverlaysOfOnePictureShareItButEachScrollsItsOwnWay)
{
    const int textures = ui.Video().GetUsage().textures;
    auto scrolled = std::make_unique<CScreenOverlay>("halves.tga", VImageLayerMode::Backdrop);
    CScreenOverlay still("HALVES.TGA", VImageLayerMode::Backdrop);
    EXPECT_EQ(ui.Video().GetUsage().textures, textures + 1) << "one picture is decoded and uploaded once";
    CScreenOverlay document("halves.tga", VImageLayerMode::Document);
    EXPECT_EQ(ui.Video().GetUsage().textures, textures + 2) << "one shown texel for pixel is a picture of its own";

    // Stretched over the screen the picture is red up to x 400 and green beyond. Half a picture of
    // scrolling brings green to x 100.
    scrolled->SetScrollSpeed({0.5f, 0});
    scrolled->Update(1);
    still.Update(1);
    Draw([&] { scrolled->Draw(kWhite); });
    EXPECT_EQ(Pixel(100, 300), kGreen) << "scrolled by half the picture";
    Draw([&] { still.Draw(kWhite); });
    EXPECT_EQ(Pixel(100, 300), kRed) << "the other's scrolling does not show in this one";

    scrolled.reset();
    Draw([&] { still.Draw(kWhite); });
    EXPECT_EQ(Pixel(700, 300), kGreen) << "the picture outlives the overlay that loaded it";
}

TEST_F(Rendering, APictureLoadedAheadIsTheOneThatItsFirstShowingTakes)
{
    const int textures = ui.Video().GetUsage().textures;
    // Two pictures are loaded ahead and only the second is asked for, so just one texture may be
    // left when the overlay takes it.
    Resources().LoadImageLayerAhead("halves.tga", VImageLayerMode::Backdrop);
    Resources().LoadImageLayerAhead("wall.tga", VImageLayerMode::Backdrop);
    {
        CScreenOverlay wall("WALL.TGA", VImageLayerMode::Backdrop);
        EXPECT_EQ(ui.Video().GetUsage().textures, textures + 1)
            << "the picture is decoded once, and the one that nobody took is dropped";
        Draw([&] { wall.Draw(kWhite); });
        EXPECT_EQ(Pixel(100, 300), kGreen);
    }
    EXPECT_EQ(ui.Video().GetUsage().textures, textures) << "a picture taken is shared like any other";

    ui.Content().Mount({{"bad.jpg", "no picture at all"}});
    const LogRecorder log;
    Resources().LoadImageLayerAhead("bad.jpg", VImageLayerMode::Backdrop);
    // The file is asked for twice, ahead and now, but the failure may be logged only once.
    EXPECT_EQ(Resources().ShareImageLayer("bad.jpg", VImageLayerMode::Backdrop), nullptr);
    EXPECT_EQ(log.Count("bad.jpg: not a picture that can be shown"), 1);
    Resources().LoadImageLayerAhead("absent.jpg", VImageLayerMode::Backdrop);
    EXPECT_EQ(log.Count("absent.jpg"), 0) << "a missing file is told by the showing that wants it";
    EXPECT_EQ(Resources().ShareImageLayer("absent.jpg", VImageLayerMode::Backdrop), nullptr);
    EXPECT_EQ(log.Count("absent.jpg"), 1);
    EXPECT_EQ(ui.Video().GetUsage().textures, textures);
}

TEST_F(Rendering, TheDesktopTakesOverThePictureOfTheScreenBeforeIt)
{
    const int textures = ui.Video().GetUsage().textures;
    auto loadingScreen = std::make_unique<CScreenOverlay>("wall.tga", VImageLayerMode::Backdrop);
    ui.Desktop().SetWallpaper("wall.tga");
    // A name that is not the wallpaper's must change nothing, while the next one matches in spite
    // of its case. The desktop takes its share while the loading screen still holds the picture.
    ui.Desktop().TakeOverWallpaper("other.tga");
    ui.Desktop().TakeOverWallpaper("WALL.tga");
    loadingScreen.reset();
    ui.Frame();
    EXPECT_EQ(ui.Video().GetUsage().textures, textures + 1);
    EXPECT_EQ(Pixel(799, 599), kGreen);

    // With showing switched off, taking over loads nothing, and the previous wallpaper's picture
    // goes too, which brings the count back to where it began.
    ui.Desktop().SetWallpaper("halves.tga", false);
    ui.Desktop().TakeOverWallpaper("halves.tga");
    ui.Frame();
    EXPECT_EQ(ui.Video().GetUsage().textures, textures) << "a wallpaper that is not shown is not loaded";
}

TEST(Wallpaper, IsLeftOutOnlyWhereAPageOfItsOwnHidesItWhole)
{
    // Only an opaque picture of the full 800 by 600 hides the wallpaper: the second has alpha
    // 0x80, and the third leaves the bottom ten rows free.
    const struct {
        const char* image;
        bool hidden;
    } cases[] = {{"opaque.tga", true}, {"translucent.tga", false}, {"small.tga", false}};
    UiRig ui(R"(<element type="LAYOUT" name="PAGE"><base/>
                <item type="VIEWER" name="page" rect="0 0 800 600"/></element>)",
             {{"wall.tga", EncodeTga(SolidImage(8, 8, kGreen))},
              {"opaque.tga", EncodeTga(SolidImage(800, 600, kRed))},
              {"translucent.tga", EncodeTga(SolidImage(800, 600, 0x80FF0000))},
              {"small.tga", EncodeTga(SolidImage(800, 590, kRed))}});
    ui.Show("PAGE");
    const auto draws = [&](bool wallpaper) {
        ui.Desktop().SetWallpaper("wall.tga", wallpaper);
        ui.Frame();
        ui.Frame();
        return ui.Video().GetFrameStats().polygonDraws;
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ui.Find<FrViewer>("page").SetImage(c.image));
        const int withWallpaper = draws(true);
        // A wallpaper that is drawn costs one polygon draw more than none at all; a hidden one
        // must cost nothing even while switched on.
        EXPECT_EQ(withWallpaper - draws(false), c.hidden ? 0 : 1) << c.image;
    }
    draws(true);
    EXPECT_EQ(ui.Pixel(400, 595) | kAlphaMask, kGreen) << "the wallpaper shows below the small page";

    // Counted with small.tga and the wallpaper both loaded. The opaque page then replaces the
    // small one, one for one, so the missing texture is the wallpaper's.
    const int shown = ui.Video().GetUsage().textures;
    ASSERT_TRUE(ui.Find<FrViewer>("page").SetImage("opaque.tga"));
    draws(true);
    EXPECT_EQ(ui.Video().GetUsage().textures, shown - 1) << "a hidden wallpaper lets go of its picture";
    ASSERT_TRUE(ui.Find<FrViewer>("page").SetImage("small.tga"));
    draws(true);
    EXPECT_EQ(ui.Pixel(400, 595) | kAlphaMask, kGreen) << "and shows it again once the page no longer hides it";
}

} // namespace
