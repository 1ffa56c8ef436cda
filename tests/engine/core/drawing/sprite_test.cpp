/*
 * Draws 2D sprites and plain shapes into an 800 x 600 view and compares the recorded vertices.
 * Filled shapes are moved half a pixel up and left, so a rectangle at 100 starts at 99.5. OnlyDraw
 * and TakeDraws remove what they return, which is why a later check for an empty list concerns
 * only the calls after them.
 */
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/drawing/drawing_checks.h"

namespace {

class Sprite : public RecordedDrawing {
protected:
    VSprite sprite;
};

TEST_F(Sprite, MapsAnchorsAndTheReferenceScreen)
{
    // In the second case offset and size are scaled by 1.25 and x counts from the right edge: 800
    // - 100 * 1.25 = 675, and 64 becomes 80. The last case scales the offset alone, giving -125
    // and 300 + 12.5, while the size stays 64 x 32.
    const std::pair<uint32_t, Rect> cases[] = {{0x2200, {-100, 10, 64, 32}},
                                               {0x1104, {675, 12.5f, 80, 40}},
                                               {0x46, {300, 610, 64, 32}},
                                               {0x160, {-125, 312.5f, 64, 32}}};
    for (const auto& [flags, expected] : cases)
        EXPECT_EQ(VMapScreenRect(view, {-100, 10, 64, 32}, flags), expected) << std::hex << flags;
}

TEST_F(Sprite, IsCutWithItsTexture)
{
    sprite.Draw(view, kWholeTexture, {-50, 100, 100, 100});
    const RecordedDraw atEdge = OnlyDraw();
    EXPECT_TRUE(IsAt(atEdge, Box(0, 99.5f, 50, 199.5f)));
    EXPECT_TRUE(HasUvs(atEdge, Box(0.505f, 0, 1.005f, 1)));
    EXPECT_EQ(atEdge.flags, 0x30300000u);

    // The clip rectangle reaches past the screen at the top and right, so the screen still limits
    // it. The sprite starts at 749 and is cut at 799.5, leaving 50.5 / 100 = 0.505 of its width,
    // and at 49.5 below, leaving 40 / 80 = 0.5 of its height.
    VSetClipRectInView(sprite, &view, {700, -20, 500, 70});
    sprite.Draw(view, kWholeTexture, {749.5f, 10, 100, 80});
    const RecordedDraw clipped = OnlyDraw();
    EXPECT_TRUE(IsAt(clipped, Box(749, 9.5f, 799.5f, 49.5f)));
    EXPECT_TRUE(HasUvs(clipped, Box(0, 0, 0.505f, 0.5f)));
    sprite.Draw(view, kWholeTexture, {10, 10, 20, 20});
    EXPECT_TRUE(device.draws.empty());

    VSetClipRectInView(sprite, &view, {900, 0, 50, 50});
    sprite.Draw(view, kWholeTexture, {10, 10, 20, 20});
    EXPECT_EQ(device.draws.size(), 1u) << "a clip rectangle off the screen should end clipping";
}

TEST_F(Sprite, SnapsFlipsTurnsAndSkews)
{
    // The half pixel is taken off first and the turn is made about the unshifted centre (120,
    // 110). The corner (99.5, 99.5) is (-20.5, -10.5) from it and goes to (10.5, -20.5), which is
    // (130.5, 89.5).
    sprite.Draw(view, kWholeTexture, {100, 100, 40, 20}, 0, kWhite, kPi / 2);
    EXPECT_TRUE(IsAt(OnlyDraw(), {{130.5f, 89.5f}, {130.5f, 129.5f}, {110.5f, 129.5f}, {110.5f, 89.5f}}));
    sprite.DrawSkewed(view, kWholeTexture, {100, 100, 40, 20}, 5);
    EXPECT_TRUE(IsAt(OnlyDraw(), {{99.5f, 99.5f}, {139.5f, 99.5f}, {144.5f, 119.5f}, {104.5f, 119.5f}}));

    // Half a turn about (790, 100) maps x to 1580 - x, so the sprite would span 780 to 820.
    // Cutting it at 800 removes half the texture, which shows that clipping also works on turned
    // sprites.
    sprite.DrawEx(view, kWholeTexture, {760.5f, 100.5f, 40, 20}, {790, 100}, kPi);
    const RecordedDraw overEdge = OnlyDraw();
    EXPECT_TRUE(IsAt(overEdge, {{800, 100}, {780, 100}, {780, 80}, {800, 80}}));
    EXPECT_TRUE(HasUvs(overEdge, Box(0.5f, 0, 1, 1)));
    // Turned about a point of its top edge, so that one corner lands exactly on the screen's left edge.
    sprite.DrawEx(view, kWholeTexture, {20.5f, 100.5f, 40, 20}, {30, 100}, -kPi);
    EXPECT_TRUE(IsAt(OnlyDraw(), {{40, 100}, {0, 100}, {0, 80}, {40, 80}}));

    sprite.SetFlags(SpriteFlag::kSnap);
    sprite.Draw(view, {0.25f, 0, 0.5f, 1}, {0.7f, 10.7f, 10, 10}, 0, kWhite, 0.000001f, SpriteFlip::kHorizontal);
    const RecordedDraw snapped = OnlyDraw();
    EXPECT_TRUE(IsAt(snapped, Box(0.5f, 9.5f, 10.5f, 19.5f)));
    EXPECT_TRUE(HasUvs(snapped, Box(0.75f, 0, 0.25f, 1)));
}

// The outline starts at the middle, then follows the border from one angle to the other, with an
// extra vertex at each corner passed. Angle 0 points right and a quarter turn points up, where v
// is 0. A start beyond the end wraps through 0, equal angles give the full circle, and a start
// exactly on a corner must not produce that corner twice.
TEST_F(Sprite, SweepsCounterClockwise)
{
    const Vec2 middle{0.5f, 0.5f};
    const struct {
        float from, to;
        std::vector<Vec2> uvs;
    } cases[] = {
        {0, kPi / 2, {middle, {1, 0.5f}, {1, 0}, {0.5f, 0}}},
        {3 * kPi / 2, kPi / 2, {middle, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {kPi, kPi, {middle, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0.5f}}},
        {std::atan(1.0f), kPi, {middle, {1, 0}, {0, 0}, {0, 0.5f}}},
        {std::atan(0.5f), 2 * kPi - std::atan(0.5f), {middle, {1, 0.25f}, {1, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0.75f}}},
    };
    for (const auto& c : cases) {
        sprite.DrawSweep(view, kWholeTexture, {100, 100, 64, 64}, c.from, c.to);
        EXPECT_TRUE(HasUvs(OnlyDraw(), c.uvs)) << c.from << " to " << c.to;
    }
}

TEST_F(Sprite, PlainShapesNeedNoSprite)
{
    VDrawRectGradient(view, {10, 20, 100, 50}, {1, 2, 3, 4}, 7);
    const RecordedDraw rect = OnlyDraw();
    ASSERT_TRUE(IsAt(rect, Box(9.5f, 19.5f, 109.5f, 69.5f)));
    EXPECT_TRUE(HasUvs(rect, Box(1, 1, 0, 0)));
    // Colours are given row by row but vertices run round the rectangle, so the last two change
    // places.
    EXPECT_EQ(rect.vertices[2].colour, 4u);
    EXPECT_EQ(rect.vertices[3].colour, 3u);

    VDrawRectOutline(view, {10, 20, 100, 50}, 0, kWhite);
    // The count must hold before the fourth draw is indexed. Lines keep whole coordinates, without
    // the half pixel taken off filled shapes.
    ASSERT_EQ(device.draws.size(), 4u);
    EXPECT_TRUE(IsAt(device.draws[3], {{10, 70}, {10, 20}}));
    EXPECT_EQ(TakeDraws()[3].flags, 0x4300000u);

    view.DrawImage2D(kWholeTexture, {50, 50, -10, 10}, 0, kWhite);
    EXPECT_TRUE(device.draws.empty());
}

} // namespace
