/*
 * Tests the moving background behind an avatar in its two halves: Update lets the offset drift in
 * the directions the skin gives, and LayTiles turns an offset into the pieces of the picture that
 * fill an area. Neither needs a renderer.
 */
#include "avatar/view/skin_backdrop.h"

#include "gamedata/tables/avatar_data.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinBackdrop, ABackgroundDriftsInItsDirectionsAndAStillAxisStaysAtItsStart)
{
    const struct {
        SkinScroll x, y;
        // In two seconds x moves by 69 and y by 114, which makes 34.5 and 57 a second. Backwards
        // only changes the sign.
        Vec2 afterTwoSeconds;
    } cases[] = {
        {SkinScroll::Still, SkinScroll::Still, {0, 0}},
        {SkinScroll::Forwards, SkinScroll::Still, {69, 0}},
        {SkinScroll::Backwards, SkinScroll::Forwards, {-69, 114}},
    };
    for (const auto& c : cases) {
        SkinData skin;
        skin.scrollX = c.x;
        skin.scrollY = c.y;
        SkinBackdrop backdrop;
        backdrop.SetBackground(&skin);
        for (int step = 0; step < 4; ++step)
            backdrop.Update(0.5f);
        EXPECT_FLOAT_EQ(backdrop.GetOffset().x, c.afterTwoSeconds.x);
        EXPECT_FLOAT_EQ(backdrop.GetOffset().y, c.afterTwoSeconds.y);
    }

    // A new background starts from the picture's corner; none stands still.
    SkinData drifting;
    drifting.scrollX = SkinScroll::Forwards;
    SkinBackdrop backdrop;
    backdrop.SetBackground(&drifting);
    backdrop.Update(1);
    backdrop.SetBackground(nullptr);
    backdrop.Update(1);
    EXPECT_EQ(backdrop.GetOffset(), (Vec2{0, 0}));
}

TEST(SkinBackdrop, TilesStartInsideThePictureAtTheOffsetAndAreCutAtTheEdges)
{
    using Tile = SkinBackdrop::Tile;
    // The picture is 10 by 8 and starts at (4, 6), so the first tile has 6 by 2 left to show. The
    // columns are 6 + 10 + 7 = 23 wide and the rows 2 + 8 + 2 = 12 high, laid row by row from the
    // top left.
    const auto tiles = SkinBackdrop::LayTiles({10, 8}, {4, 6}, {100, 50, 23, 12});
    const std::vector<Rect> sources = {
        {4, 6, 6, 2}, {0, 6, 10, 2}, {0, 6, 7, 2},  {4, 0, 6, 8}, {0, 0, 10, 8},
        {0, 0, 7, 8}, {4, 0, 6, 2},  {0, 0, 10, 2}, {0, 0, 7, 2},
    };
    const std::vector<Rect> destinations = {
        {100, 50, 6, 2}, {106, 50, 10, 2}, {116, 50, 7, 2},  {100, 52, 6, 8}, {106, 52, 10, 8},
        {116, 52, 7, 8}, {100, 60, 6, 2},  {106, 60, 10, 2}, {116, 60, 7, 2},
    };
    std::vector<Rect> laidSources, laidDestinations;
    for (const Tile& tile : tiles) {
        laidSources.push_back(tile.source);
        laidDestinations.push_back(tile.destination);
    }
    EXPECT_EQ(laidSources, sources);
    EXPECT_EQ(laidDestinations, destinations);

    // A picture without a size gives no tiles; stepping by its width would never reach the edge.
    EXPECT_TRUE(SkinBackdrop::LayTiles({0, 0}, {}, {0, 0, 50, 50}).empty());
    // An offset of a full width wraps to 0, so one whole tile is enough and no strip of zero width
    // comes before it.
    EXPECT_EQ(SkinBackdrop::LayTiles({10, 10}, {10, 0}, {0, 0, 10, 10}).size(), 1u);
}

} // namespace
