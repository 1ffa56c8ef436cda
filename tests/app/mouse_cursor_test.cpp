/*
 * Moves a simulated mouse over a small made-up scene and checks which pointer kind is chosen,
 * where it is drawn and when it is hidden. The fixture is itself the scene: on a step the pointer
 * asks it what lies under the current position, and combines the answer with the buttons held.
 * Kind and position are therefore read after a step, while drawing is checked by the pixels of a
 * new frame. The images come from memory, one of them damaged on purpose.
 */
#include "support/app/app_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLeftButtonRegion = 5;
constexpr int kRightButtonRegion = 6;

/// A red frame and a green one.
Bytes TwoFrames()
{
    // The left half stays red and the right half turns green, which makes two frames of 32 by 32
    // side by side.
    VDib strip = SolidImage(64, 32, 0xFFFF0000, 24);
    for (int y = 0; y < 32; ++y) {
        for (int x = 32; x < 64; ++x)
            strip.SetPixel24(x, y, 0, 255, 0);
    }
    return EncodePng(strip);
}

/// A round whose only hot spots are two bands at the left of the screen.
class Pointer : public testing::Test, IPointerScene {
protected:
    Pointer()
    {
        pointer.Reset(true);
        pointer.SetScreenMode(PointerMode::Round);
        pointer.SetScene(this);
    }

    PointerHit Classify(CMouseCursor& cursor) override
    {
        // Below 100 is the left region, from 100 up to 200 the right one, and beyond that there is
        // none.
        const float x = cursor.GetPosition().x;
        if (x >= 200)
            return {.region = kNoRegion};
        return {.kind = kPointerHover, .region = x < 100 ? kLeftButtonRegion : kRightButtonRegion};
    }
    bool IsQuitMenuOpen() const override { return false; }
    bool HidesPointer() const override { return false; }

    PointerKind KindAt(float x)
    {
        rig.PointAt({x, 300});
        rig.Step();
        return pointer.GetKind();
    }

    uint32_t DrawnAt(int x, int y)
    {
        // A new frame comes first, so that a pixel left by an earlier drawing cannot be taken for
        // this one.
        rig.NextFrame();
        pointer.Draw();
        return rig.Pixel(x, y);
    }

    // The rig has to be declared before the reference below, which is taken from it during
    // construction.
    AppRig rig{{{"data/[s_pointer1.png", TwoFrames()},
                {"data/[s_pointer2.png", "damaged"},
                {"data/[s_pointer_down.png", EncodePng(SolidImage(32, 32, 0xFFFFFFFF))}}};
    CMouseCursor& pointer = rig.Pointer();
};

TEST_F(Pointer, DrawsTheFramesOfItsImageAndNothingForADamagedOne)
{
    EXPECT_EQ(DrawnAt(500, 300), 0xFF0000u);
    // The image spans 500 to 531 across and 300 to 331 down, so 531 is its last column and 532 is
    // outside.
    EXPECT_EQ(DrawnAt(531, 331), 0xFF0000u);
    EXPECT_EQ(DrawnAt(532, 331), 0u);
    rig.Step(180);
    EXPECT_EQ(DrawnAt(500, 300), 0x00FF00u);

    pointer.SetKind(kPointerScrollDown);
    // This image sits 28 pixels above the pointer's position: it covers rows 272 to 303, and row
    // 304 is empty again.
    EXPECT_EQ(DrawnAt(500, 272), 0xFFFFFFu);
    EXPECT_EQ(DrawnAt(500, 304), 0u);

    pointer.SetKind(kPointerHoverWithTip);
    // The kind with a tip is stored as plain hover. Its image is the damaged one, which draws
    // nothing and raises no error.
    EXPECT_EQ(pointer.GetKind(), kPointerHover);
    EXPECT_EQ(DrawnAt(500, 300), 0u);
}

TEST_F(Pointer, APressShowsOnlyOnTheRegionWhereItBegan)
{
    EXPECT_EQ(KindAt(50), kPointerHover);
    rig.PressButton();
    EXPECT_EQ(KindAt(60), kPointerPressed);
    // The button went down on the left region, so the right one shows no press, although it is
    // reported as the region under the pointer.
    EXPECT_EQ(KindAt(150), kPointerNormal);
    EXPECT_EQ(pointer.GetRegion(), kRightButtonRegion);
    EXPECT_EQ(pointer.GetPressedRegion(MouseButton::kLeft), kLeftButtonRegion);
    EXPECT_EQ(KindAt(400), kPointerDrag);

    rig.ReleaseButton();
    rig.Step();
    rig.PressButton(MouseButton::kRight);
    // With the right button held, a region shows a drag and not a press.
    EXPECT_EQ(KindAt(150), kPointerDrag);

    pointer.EnableRegion(kRightButtonRegion, false);
    // The scene still returns this region, but a disabled one is treated as none, and the drag is
    // no longer shown there.
    EXPECT_EQ(KindAt(150), kPointerNormal);
    EXPECT_EQ(pointer.GetRegion(), kNoRegion);
}

TEST_F(Pointer, HidesWhileTheMouseRestsAndWhileItIsHeld)
{
    pointer.SetIdleHiding(true);
    rig.Step(2900);
    EXPECT_TRUE(pointer.IsVisible());
    rig.Step(200);
    EXPECT_EQ(DrawnAt(510, 310), 0u);
    // Only the movement matters here: it brings the resting pointer back.
    KindAt(400);
    EXPECT_NE(DrawnAt(410, 310), 0u);

    pointer.SetHold(false);
    KindAt(700);
    EXPECT_EQ(DrawnAt(410, 310), 0u);
    pointer.SetHold(true);
    rig.Step();
    // The move to 700 made after SetHold(false) is not kept. After SetHold(true) and a step the
    // pointer is back at 400, where it was before.
    EXPECT_EQ(pointer.GetPosition(), (Vec2{400, 300}));
}

TEST_F(Pointer, AGlideOverrulesTheMouse)
{
    pointer.SetCameraDial(true);
    rig.MoveMouse(-300, 0);
    rig.Step(65);
    // The glide runs from 500, 300 to 520, 450, so 65 ms brings it half way, to 510, 375. The
    // mouse's own move to the left has no effect, and the end point is handed back to the input
    // object.
    EXPECT_NEAR(pointer.GetPosition().x, 510, 0.01f);
    EXPECT_NEAR(pointer.GetPosition().y, 375, 0.01f);
    rig.Step(100);
    EXPECT_EQ(rig.Input().GetCursorPosition(), (Vec2{520, 450}));

    pointer.MoveTo(300, 20, 0);
    // With a last argument of 0 the move must be complete even in a step in which no time passes.
    rig.Step(0);
    EXPECT_EQ(pointer.GetPosition(), (Vec2{300, 20}));
}

} // namespace
