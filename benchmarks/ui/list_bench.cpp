// A list's frame must cost what its rows in view cost, however many items it holds. Nothing is painted here, so that
// the device's time cannot hide the list's own.
#include "benchmarks/support/targets.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"

namespace {

void ListFrame(benchmark::State& state)
{
    UiRig ui(R"(<element type="LAYOUT" name="PAGE"><base/>
        <item type="LISTBOX" name="rooms" rect="0 0 300 400"><param name="itemsize" var="280 20"/>
            <param name="show_scrollbar" var="0"/></item></element>)");
    FrEventHandler page;
    int64_t rowsDrawn = 0;
    page.AddEvents(&page, "PAGE").Draw("rooms", [&](const FrListItem&) { ++rowsDrawn; });
    ui.Show("PAGE", &page);

    auto& list = ui.Find<FrListBox>("rooms");
    for (int64_t i = 0; i < state.range(0); ++i)
        list.AddItem(i);
    list.GetScrollBar().ScrollToEnd();

    // The list scrolls, and the pointer moves over it, in every frame.
    bool up = true;
    for (auto _ : state) {
        up ? list.GetScrollBar().ScrollUp(1) : list.GetScrollBar().ScrollDown(1);
        up = !up;
        ui.Manager().Update(UiRig::kFrameSeconds);
        list.OnMouseMove({100, 200});
        ui.Manager().Draw(false);
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rowsDrawn), benchmark::Counter::kAvgIterations);
}

BENCHMARK(ListFrame)->Arg(100)->Arg(10000);
RATIO_TARGET("a frame of a list of 10,000 items against 100", "ListFrame/10000", "ListFrame/100", 1.2);

} // namespace
