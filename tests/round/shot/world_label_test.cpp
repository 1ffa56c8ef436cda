#include "round/shot/world_label.h"

#include "round/shot/aid_flags.h"
#include "support/engine/recording_rig.h"

#include <gtest/gtest.h>

namespace {

struct WorldLabelTest : testing::Test {
    WorldLabelTest()
    {
        // A 64 x 32 sheet of 16 x 16 cells: "0123" on the first row, "45ym" on the second.
        label.SetFont(kTexture, 64, 32, 16, 16, "012345ym", 3, -30);
        label.SetCharSize(10, 12);
    }

    static constexpr int kTexture = 7;
    RecordingRig rig;
    WorldLabel label;
};

TEST_F(WorldLabelTest, TwoCharactersSpanTheirWidthsAndSpacingCentredOnTheAnchor)
{
    label.SetPosition({0, 0, 100}); // the screen's centre, (400, 300)
    label.Print(rig.view, 2, "%d", 14);
    const auto draws = rig.TakeDraws();
    ASSERT_EQ(draws.size(), 2u);
    // 10 + 2 + 10 = 22 pixels around 403, from 392 to 414.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 392);
    EXPECT_FLOAT_EQ(draws[0].vertices[1].x, 402);
    EXPECT_FLOAT_EQ(draws[1].vertices[0].x, 404);
    EXPECT_FLOAT_EQ(draws[1].vertices[1].x, 414);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].y, 264); // 300 - 30 - 6
    EXPECT_EQ(draws[0].flags, Prim::WithTexture(AidFlags::kLabel, kTexture));
    // "1" is the second cell of the first row, "4" the first of the second.
    EXPECT_FLOAT_EQ(draws[0].vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(draws[1].vertices[0].u, 0.0f);
    EXPECT_FLOAT_EQ(draws[1].vertices[0].v, 0.5f);
}

TEST_F(WorldLabelTest, ALabelBehindTheEyeDrawsNothingAndOneAtTheEdgeIsCut)
{
    label.SetPosition({0, 0, -50});
    label.PrintText(rig.view, 0, "1");
    EXPECT_TRUE(rig.TakeDraws().empty());

    // Projected onto the left edge: the glyph runs from -5 to 5 and is drawn from 0.5 with its cell cut to match.
    label.SetPosition({-100 - 0.75f, 0, 100}); // x = 400 - 400 - 3 = -3 before the offset of 3
    label.PrintText(rig.view, 0, "1");
    const auto draws = rig.TakeDraws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].x, 0.5f);
    EXPECT_FLOAT_EQ(draws[0].vertices[1].x, 5.0f);
    const float cellPerPixel = 0.25f / 10;
    EXPECT_NEAR(draws[0].vertices[0].u, 0.25f + 5.5f * cellPerPixel, 1e-5f);
    EXPECT_FLOAT_EQ(draws[0].vertices[1].u, 0.5f);

    label.SetPosition({-300, 0, 100}); // wholly off the screen
    label.PrintText(rig.view, 0, "1");
    EXPECT_TRUE(rig.TakeDraws().empty());
}

} // namespace
