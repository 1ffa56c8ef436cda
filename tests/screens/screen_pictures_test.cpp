// The pictures that the screens of several tasks draw alike, probed in a real render.
#include "avatar/view/skin_backdrop.h"
#include "gamedata/tables/avatar_data.h"
#include "screens/item_cell.h"
#include "screens/name_card.h"
#include "support/ui/ui_rig.h"

#include <gtest/gtest.h>

namespace {

// Opaque colours as 0xAARRGGBB, the form in which Pixel returns a probe.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kGrey = 0xFF808080;

/// 16 x 16, red on the left half and green on the right.
NamedBytes TwoToneSky()
{
    VDib sky = SolidImage(16, 16, kRed);
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x)
            sky.SetPixel32(x, y, VBgra{0, 255, 0, 255});
    }
    return {"sky.tga", EncodeTga(sky)};
}

// Draws into the "canvas" area of a page and then reads single pixels back. Each picture in the
// packs has a colour of its own within a test's scene, so one probe tells which picture was drawn
// there.
struct ScreenPictures : testing::Test {
    void SetUp() override { ui.Show("PAGE"); }

    /// One frame, with `draw` as the owner drawing of the canvas.
    void Draw(std::function<void()> draw)
    {
        FrEventHandler receiver;
        // The callback runs inside ui.Frame(), so whatever it captures by reference is filled in
        // by the time Draw returns.
        receiver.AddEvents(&receiver, "PAGE").Draw("canvas", draw);
        ui.Find("canvas").SetEventTarget(&receiver);
        ui.Frame();
    }

    // Forces the alpha bits on, so that a comparison with the opaque constants looks at the colour
    // alone.
    uint32_t Pixel(int x, int y) { return ui.Pixel(x, y) | kAlphaMask; }

    // The RESOURCE names are what the drawing code asks for, and the archives hold plain blocks of
    // known size. The canvas rect is left, top, right, bottom: it starts at 500, 300 and is 200 by
    // 200.
    UiRig ui{
        R"(<element type="RESOURCE" name="NEW_SHOP" filename="shop.bres"/>
                <element type="RESOURCE" name="SKINS" filename="skins.bres"/>
                <element type="RESOURCE" name="ICONS" filename="card_icons.bres"/>
                <element type="RESOURCE" name="LEVELS" filename="levels.bres"/>
                <element type="LAYOUT" name="PAGE"><base/><item type="AREA" name="canvas" rect="500 300 700 500"/>
                </element>)",
        {{"shop.bres", MakeZip({PackImage("item_base02", 40, 30, kRed), PackImage("item_base02_click", 40, 30, kBlue),
                                PackImage("item_base02_empty", 40, 30, kGrey), PackImage("tip01", 50, 10, kGreen),
                                PackImage("tip02", 50, 4, kWhite), PackImage("tip03", 50, 10, kYellow)})},
         {"skins.bres", MakeZip({TwoToneSky(), PackImage("sticker", 10, 8, kYellow)})},
         {"card_icons.bres", MakeZip({PackImage("team_base", 120, 120, kGrey), PackImage("i_male", 6, 6, kBlue),
                                      PackImage("i_female", 6, 6, kRed), PackImage("master_sign", 20, 4, kYellow)})},
         {"levels.bres", MakeZip({PackImage("level_004", 10, 10, kGreen)})}}};
    // Declared after ui because it is taken from the rig's manager.
    FrRenderer& renderer = ui.Manager().GetRenderer();
};

TEST_F(ScreenPictures, AChosenCellLooksPressedAndABubbleStretchesItsMiddle)
{
    const ItemCellImages cells = ItemCellImages::Load(ui.Manager());
    const BubblePicture bubble = BubblePicture::Load(ui.Manager(), "NEW_SHOP", "tip%02d");
    std::vector<float> shifts;
    Draw([&] {
        // The three cells are 40 wide and 50 apart, so they don't overlap, and each probe lies one
        // pixel inside its cell. The returned value is 3 for the selected cell and 0 for the other
        // two.
        shifts.push_back(DrawItemCell(renderer, cells, {100, 100}, ItemCellState::Selected));
        shifts.push_back(DrawItemCell(renderer, cells, {150, 100}, ItemCellState::Normal));
        shifts.push_back(DrawItemCell(renderer, cells, {200, 100}, ItemCellState::Empty));
        bubble.Draw(renderer, {300, 100}, 28);
    });
    EXPECT_EQ(shifts, (std::vector<float>{3, 0, 0}));
    EXPECT_EQ(Pixel(101, 101), kBlue);
    EXPECT_EQ(Pixel(151, 101), kRed);
    EXPECT_EQ(Pixel(201, 101), kGrey);

    // The top is 10 high and covers rows 100 to 109, the middle is stretched from 4 to the 28
    // asked for and covers 110 to 137, and the bottom covers 138 to 147. Row 137 is thus the last
    // white one, and 149 is already below the bubble.
    EXPECT_EQ(Pixel(310, 105), kGreen);
    EXPECT_EQ(Pixel(310, 112), kWhite);
    EXPECT_EQ(Pixel(310, 137), kWhite);
    EXPECT_EQ(Pixel(310, 140), kYellow);
    EXPECT_NE(Pixel(310, 149), kYellow);

    // Without its top, a bubble starts with its middle.
    const BubblePicture headless{.middle = bubble.middle, .bottom = bubble.bottom};
    Draw([&] { headless.Draw(renderer, {400, 100}, 10); });
    // With a middle of 10, white covers rows 100 to 109 and the bottom begins at 110.
    EXPECT_EQ(Pixel(410, 101), kWhite);
    EXPECT_EQ(Pixel(410, 111), kYellow);
}

TEST_F(ScreenPictures, TheBackdropTilesFromItsOffsetAndKeepsTheCornerPictureInTheCorner)
{
    const VDib* sky = ui.Manager().GetImage("SKINS", "sky");
    const VDib* sticker = ui.Manager().GetImage("SKINS", "sticker");
    const Rect area{100, 300, 60, 40};
    SkinData drifting;
    drifting.scrollX = SkinScroll::Forwards;
    SkinBackdrop backdrop;
    backdrop.SetBackground(&drifting);
    // 34.5 pixels a second: half the picture in a little under a quarter of a second.
    backdrop.Update(8 / 34.5f);
    Draw([&] {
        backdrop.DrawBackground(renderer, sky, area);
        DrawSkinCorner(renderer, sticker, area);
    });
    // An offset of 8 in a picture 16 wide makes green cover columns 100 to 107, red 108 to 115 and
    // green again 116 to 123. The probe at row 320 lies in the second row of tiles, which begins
    // at 316.
    EXPECT_EQ(Pixel(102, 301), kGreen) << "the first column starts halfway into the picture";
    EXPECT_EQ(Pixel(110, 301), kRed);
    EXPECT_EQ(Pixel(118, 320), kGreen);
    // The 10 by 8 sticker ends at the area's lower right corner, so it covers columns 150 to 159
    // and rows 332 to 339.
    EXPECT_EQ(Pixel(155, 335), kYellow);
    EXPECT_EQ(Pixel(159, 339), kYellow);
    EXPECT_NE(Pixel(160, 339), kYellow) << "the corner picture stays inside";
    // Tiles are cut at the area's edges: just outside it, the frame stays black.
    EXPECT_EQ(Pixel(99, 299), kBlack);
    EXPECT_EQ(Pixel(161, 320), kBlack);
}

TEST_F(ScreenPictures, ANameCardWithoutATitleShowsTheLevel)
{
    // The level in the card counts from 0, so 3 selects the picture level_004.
    const NameCard card{.female = false, .level = 3, .titleId = kNoTitleId, .nickname = "Alice"};
    Draw([&] { DrawNameCard(ui.Find("canvas"), card); });
    EXPECT_EQ(Pixel(501, 301), kGrey);
    EXPECT_EQ(Pixel(507, 400), kBlue) << "the sex sign of a man";
    EXPECT_EQ(Pixel(590, 378), kGreen) << "level 4, centred";
    // The sign is 20 wide on a base of 120 that starts at 500, so centred it covers columns 550 to
    // 569.
    EXPECT_EQ(Pixel(564, 306), kYellow) << "the master sign, centred across";
}

} // namespace
