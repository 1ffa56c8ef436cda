// A page of 200 outlined labels and 50 images, as fifty rows of an icon and four texts.
//
// Images and glyphs lie on different textures, and a later item may cover an earlier one. The target holds for the
// harder layout, which alternates them: there the device must see that they do not overlap.
#include "benchmarks/support/targets.h"
#include "support/ui/ui_rig.h"

namespace {

constexpr int kRows = 50;
constexpr int kLabelsPerRow = 4;

std::string PageLayout(bool imagesFirst)
{
    std::string images;
    std::string rows;
    for (int row = 0; row < kRows; ++row) {
        const int x = row % 2 * 400;
        const int y = row / 2 * 24;
        (imagesFirst ? images : rows) += FormatText(
            R"(<item type="AREA" id="ART" pos="%d %d"><param name="bgimg" var="icon%d"/></item>)", x, y, row);
        for (int label = 0; label < kLabelsPerRow; ++label) {
            rows += FormatText(R"(<item type="STATIC" pos="%d %d" caption="Player %d">
                                  <param name="style" var="2"/><param name="color2" var="ffffffff"/></item>)",
                               x + 30 + label * 90, y, row * kLabelsPerRow + label);
        }
    }
    return R"(<element type="RESOURCE" name="ART" filename="art.bres"/><element type="LAYOUT" name="PAGE"><base/>)" +
           images + rows + "</element>";
}

void DrawPage(benchmark::State& state, bool imagesFirst)
{
    std::vector<NamedBytes> icons;
    for (int row = 0; row < kRows; ++row)
        icons.push_back(PackImage(FormatText("icon%d", row), 20, 20, MakeArgb(255, row * 5, 128, 0)));
    UiRig ui(PageLayout(imagesFirst), {{"art.bres", MakeZip(icons)}});
    ui.Show("PAGE");
    ui.Frame();

    for (auto _ : state)
        ui.Frame();
    state.counters["drawCalls"] = ui.Video().GetFrameStats().drawCalls;
}

BENCHMARK_CAPTURE(DrawPage, ImagesFirst, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawPage, Alternating, false)->Unit(benchmark::kMillisecond);
COUNTER_TARGET("GL draw calls for 200 outlined labels and 50 images", "DrawPage/Alternating", "drawCalls", 50);

} // namespace
