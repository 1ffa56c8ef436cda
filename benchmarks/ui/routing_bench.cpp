// Owner draw is routed for every row of every list in every frame, through the hundreds of rows of a large screen.
#include "base/format.h"
#include "benchmarks/support/targets.h"
#include "ui/events/event_handler.h"

#include <vector>

namespace {

void RouteEvent(benchmark::State& state)
{
    constexpr int kPages = 8;
    FrEventHandler receiver;
    int64_t calls = 0;
    std::vector<std::string> paths;
    for (int page = 0; page < kPages; ++page) {
        const std::string screen = FormatText("PAGE%d", page);
        auto on = receiver.AddEvents(&receiver, screen);
        for (int64_t row = page; row < state.range(0); row += kPages) {
            const std::string control = FormatText("control%03d", row);
            on.Draw(control, [&calls] { ++calls; });
            paths.push_back(screen + '.' + control);
        }
    }

    size_t next = 0;
    for (auto _ : state) {
        receiver.Dispatch(paths[next], FrEvent::OwnerDraw, {});
        next = (next + 1) % paths.size();
    }
    if (calls != state.iterations())
        state.SkipWithError("an event missed its row");
}

BENCHMARK(RouteEvent)->Arg(10)->Arg(500);
RATIO_TARGET("routing an event through 500 rows against 10", "RouteEvent/500", "RouteEvent/10", 2.0);

} // namespace
