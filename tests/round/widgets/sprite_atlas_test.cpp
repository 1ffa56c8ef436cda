/*
 * Checks an atlas that cuts named rectangles out of one picture. A rectangle is given in pixels,
 * kept as fractions of the picture's size, then placed by scale and alignment and drawn with the
 * atlas's rotation and colour. The size comes from the picture, so the picture has to load before
 * a rectangle can be added. The tests compare both the computed places and the pixels on the
 * screen, where a red patch on blue shows whether the right part was cut out.
 */
#include "round/widgets/sprite_atlas.h"
#include "tests/round/widgets/widget_pictures.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

bool Near(uint32_t seen, uint32_t wanted)
{
    return ColourDistance(seen, wanted) < 40;
}

Bytes Damaged(Bytes file)
{
    // A third of the file keeps the header whole but lacks most of the pixels, so the loader meets
    // a picture that starts out valid.
    file.resize(file.size() / 3);
    return file;
}

class SpriteAtlasTest : public testing::Test {
protected:
    EngineRig rig{{{"data/sheet.bmp", EncodeBmp(PictureWithPatch(256, 128, 0xFF0000FF, {64, 32, 32, 16}, kRed))},
                   {"data/broken.bmp", Damaged(EncodeBmp(SolidImage(256, 128, 0xFFFF0000, 24)))}}};
};

TEST_F(SpriteAtlasTest, ARectangleIsKeptInTextureUnitsAndDrawnScaledAndAligned)
{
    CSpriteAtlas atlas("sheet.bmp");
    ASSERT_TRUE(atlas.HasPicture());
    atlas.AddRect("cell", {64, 32, 32, 16});
    ASSERT_TRUE(atlas.Find("cell"));
    // In a 256 by 128 picture, 64 / 256 and 32 / 128 are both 0.25, and 32 / 256 and 16 / 128 are
    // both 0.125.
    EXPECT_EQ(*atlas.Find("cell"), (AtlasRect{0.25f, 0.25f, 0.125f, 0.125f}));
    EXPECT_EQ(atlas.Find("Cell"), nullptr) << "names are compared exactly";

    // Scaled by 2 the cell is 64 by 32, and centring takes half of that from 100, 100. Right and
    // bottom alignment at scale 1 takes off the whole 32 by 16 and reaches the same corner.
    const Rect placed = *atlas.Place("cell", 100, 100, 2, ATLAS_HCENTRE | ATLAS_VCENTRE);
    EXPECT_EQ(placed.Position(), (Vec2{68, 84}));
    EXPECT_EQ(placed.Size(), (Vec2{64, 32}));
    EXPECT_EQ(atlas.Place("cell", 100, 100, 1, ATLAS_RIGHT | ATLAS_BOTTOM)->Position(), (Vec2{68, 84}));
    EXPECT_EQ(atlas.Place("cell", 100, 100, 1, 0)->Position(), (Vec2{100, 100}));

    atlas.Draw(rig.View(), "cell", 100, 100, 2, ATLAS_HCENTRE | ATLAS_VCENTRE);
    const VDib screen = rig.Capture();
    KeepPicture(rig, "atlas_cell");
    // The cell covers 68 to 132 across and 84 to 116 down. These points lie at least two pixels
    // inside its edges, and the next ones three pixels or more outside.
    for (const auto& [x, y] : {std::pair{70, 86}, {130, 114}, {100, 100}})
        EXPECT_TRUE(Near(RgbAt(screen, x, y), kRed)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{65, 100}, {135, 100}, {100, 81}, {100, 119}})
        EXPECT_EQ(RgbAt(screen, x, y), 0u) << x << "," << y << " lies outside the cell";

    // A newer rectangle of the same name wins.
    atlas.AddRect("cell", {0, 0, 16, 16});
    rig.NextFrame();
    atlas.Draw(rig.View(), "cell", 10, 10, 1, 0);
    EXPECT_TRUE(Near(rig.Pixel(18, 18), kBlue));
}

TEST_F(SpriteAtlasTest, ARotationTurnsTheRectangleAboutItsCentreAndATinyOneDoesNot)
{
    CSpriteAtlas atlas("sheet.bmp");
    atlas.AddRect("cell", {64, 32, 32, 16});
    atlas.rotation = 0.000005f;
    atlas.Draw(rig.View(), "cell", 100, 100, 2, ATLAS_HCENTRE | ATLAS_VCENTRE);
    EXPECT_TRUE(Near(rig.Pixel(70, 86), kRed)) << "unturned";

    rig.NextFrame();
    // Half a radian is about 29 degrees, enough to take the point 30 left of and 14 above the
    // centre out of the rectangle whichever way it turns.
    atlas.rotation = 0.5f;
    atlas.Draw(rig.View(), "cell", 100, 100, 2, ATLAS_HCENTRE | ATLAS_VCENTRE);
    KeepPicture(rig, "atlas_turned");
    EXPECT_TRUE(Near(rig.Pixel(100, 100), kRed)) << "the centre stays";
    EXPECT_EQ(rig.Pixel(70, 86), 0u) << "a corner has turned away";
}

TEST_F(SpriteAtlasTest, AMissingPictureUnknownNameOrClearColourDrawsNothing)
{
    for (const char* picture : {"nothing.bmp", "broken.bmp"}) {
        CSpriteAtlas missing(picture);
        EXPECT_FALSE(missing.HasPicture()) << picture;
        missing.AddRect("cell", {64, 32, 32, 16});
        EXPECT_EQ(missing.Find("cell"), nullptr) << picture << ": no size to measure the rectangle by";
        missing.Draw(rig.View(), "cell", 100, 100, 1, 0);
    }

    CSpriteAtlas atlas("sheet.bmp");
    atlas.AddRect("cell", {64, 32, 32, 16});
    atlas.Draw(rig.View(), "other", 100, 100, 1, 0);
    // The alpha of zero makes the colour clear; the white in the other channels must not show.
    atlas.colour = 0x00FFFFFF;
    atlas.Draw(rig.View(), "cell", 100, 100, 1, 0);
    const VDib screen = rig.Capture();
    // The grid covers the whole 32 by 16 area from 100, 100 where both draws would have landed.
    for (int y = 90; y < 130; y += 3)
        for (int x = 90; x < 140; x += 3)
            ASSERT_EQ(RgbAt(screen, x, y), 0u) << x << "," << y;

    // Releasing drops the rectangles as well, and drawing afterwards is still allowed.
    atlas.Release();
    atlas.Draw(rig.View(), "cell", 100, 100, 1, 0);
    EXPECT_EQ(atlas.Find("cell"), nullptr);
}

} // namespace
