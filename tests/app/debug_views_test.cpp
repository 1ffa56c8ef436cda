/*
 * Draws the traffic graph, the line graph and the console through a test rig and reads single
 * pixels back. The positions depend on the layout of each view, so moving a view means working
 * them out again.
 */
#include "app/debug/graph_overlay.h"
#include "app/debug/value_graph.h"
#include "engine/core/fonts/glyph_font.h"
#include "support/app/app_rig.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

TEST(TrafficGraph, ShowsEachSecondCutAtFullScaleAndForgetsItAfterThirty)
{
    EngineRig rig;
    CGraphOverlay graph;
    graph.AddReceived(1000);
    graph.AddSent(40);
    graph.Tick(2.5f);
    graph.Draw(rig.View());
    EXPECT_EQ(rig.Pixel(38, 205), kRed);
    EXPECT_EQ(rig.Pixel(38, 185), kBlue);
    EXPECT_EQ(rig.Pixel(38, 175), 0u);
    EXPECT_EQ(rig.Pixel(39, 205), 0u);

    // Together with the first tick this makes 2.5 + 29 = 31.5 seconds.
    for (int second = 0; second < 29; ++second)
        graph.Tick(1);
    rig.NextFrame();
    graph.Draw(rig.View());
    EXPECT_EQ(rig.Pixel(39, 205), 0u);
}

TEST(ValueGraph, RepeatsASampleAcrossTheEndOfTheRing)
{
    EngineRig rig;
    CLineGraph graph;
    graph.Init(20, 200, {10, 300, 20, 100});
    // Only the first sample has a value; the other 44 repeat it, running past the end of a ring of
    // 20 twice.
    for (int i = 0; i < 45; ++i) {
        graph.SetSample(i == 0 ? 50 : CValueGraph::kRepeatSample);
        graph.Advance();
    }
    graph.Draw(rig.View());
    const VDib picture = rig.Capture();
    // 50 of 200 is a quarter of the 100 pixel height, so the line lies 25 above the bottom at 400.
    for (int x = 11; x < 28; ++x)
        EXPECT_EQ(RgbAt(picture, x, 375), kRed) << x;
}

TEST(Console, IsHiddenUntilShownAndThenHasAShortLogAtTheBottom)
{
    // Declared before the rig, so it is destroyed after it.
    struct Host : IAppHost {
        VFontBase* font = nullptr;
        VFontBase* GetConsoleFont() const override { return font; }
    } host;
    AppRig rig;
    host.font = Resources().CreateGlyphFont(kTestGlyphFont);
    GetAppState().host = &host;

    CConsole& console = rig.Console();
    console.ResetInput();
    console.Print("A line");
    rig.NextFrame(0xFFFF0000);
    console.Render();
    EXPECT_EQ(rig.Pixel(400, 100), kRed);

    console.SetShownFraction(1);
    console.Render();
    // The shown console darkens the red behind it to about half, 0xFF to 0x7F, with 1 allowed for
    // rounding.
    EXPECT_LE(ColourDistance(rig.Pixel(400, 100), 0x7F0000), 1);
    EXPECT_EQ(rig.Pixel(7, 206), 0xFFFFFFu);
    // Still the full red, so the log ends above this row.
    EXPECT_EQ(rig.Pixel(400, 236), kRed);
    Resources().ReleaseFont(host.font);
}

} // namespace
