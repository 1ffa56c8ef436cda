#include "title/title_blink.h"

#include <gtest/gtest.h>

namespace {

TEST(TitleBlink, ShowsThenFadesOutAndBackIn)
{
    TitleBlink blink{.shown = false, .stampMs = 1000};
    const struct {
        uint32_t now;
        uint32_t colour;
    } steps[] = {
        {1000, 0x80FFFFFF}, // the fading phase starts at half
        {1250, 0x01FFFFFF}, // 250 ms in: v is 127, nearly invisible
        {1500, 0x7FFFFFFF}, // 500 ms is still within it (v 255)
        {1501, 0xFFFFFFFF}, // past it: shown, from now on for 800 ms
        {2301, 0xFFFFFFFF},
        {2302, 0x7FFFFFFF},       // past 800 ms: fading again, measured from the old stamp (v cut at 255)
        {2302 + 100, 0x4DFFFFFF}, // v 51
    };
    for (const auto& step : steps)
        EXPECT_EQ(blink.Step(step.now), step.colour) << step.now;
}

} // namespace
