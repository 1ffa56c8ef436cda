// Emblems are looked up by name in every frame of every list that shows players, and the one-line board moves all of
// its lines in each step: neither may grow with what the cache or the board holds.
#include "base/format.h"
#include "benchmarks/support/targets.h"
#include "community/emblem_cache.h"
#include "community/oneline_board.h"
#include "engine/core/images/dib.h"
#include "engine/core/images/image_writers.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/list_box.h"
#include "ui/render/renderer.h"

#include <thread>

namespace {

constexpr int kCachedNames = 5'000;
constexpr int kRows = 30;
constexpr int kWarmUpFrames = 20;

/// A cache that holds `kCachedNames` emblems, read from its folder.
struct FullCache {
    explicit FullCache(const TempFolder& folder) : cache({folder.Path()})
    {
        VDib picture(24, 24, 32);
        const Bytes png = EncodePng(picture);
        for (int guild = 1; guild <= kCachedNames; ++guild)
            folder.Write(FormatText("emblem/%d_1.png", guild), png);
        for (int guild = 1; guild <= kCachedNames; ++guild)
            GetIconImage(guild, 1);
        while (!cache.IsIdle())
            std::this_thread::yield();
    }

    CEmblemCache cache;
};

void RoomListRows(benchmark::State& state)
{
    const bool throughCache = state.range(0) != 0;
    UiRig ui(R"(<element type="LAYOUT" name="PAGE"><base/>
        <item type="LISTBOX" name="user" rect="0 0 231 800"><param name="itemsize" var="218 26"/>
            <param name="show_scrollbar" var="0"/></item></element>)");
    TempFolder folder;
    FullCache full(folder);
    // The rows' guilds lie all over the cache.
    std::vector<int> guilds;
    std::vector<const VDib*> pictures;
    for (int row = 0; row < kRows; ++row) {
        guilds.push_back(1 + row * (kCachedNames / kRows));
        pictures.push_back(GetIconImage(guilds.back(), 1));
    }

    FrEventHandler page;
    page.AddEvents(&page, "PAGE").Draw("user", [&](FrListBox& list, const FrListItem& row) {
        const auto index = static_cast<size_t>(row.data.AsInt());
        const VDib* emblem = throughCache ? GetEmblem({static_cast<uint32_t>(guilds[index]), 1}) : pictures[index];
        list.GetRenderer().DrawImageAt(emblem, row.Position() + Vec2{85, 1});
        list.GetManager().DrawText(row.Position() + Vec2{117, 7}, FrAlign::Left, "Nickname", 97);
    });
    ui.Show("PAGE", &page);
    auto& list = ui.Find<FrListBox>("user");
    for (int row = 0; row < kRows; ++row)
        list.AddItem(row);
    // The first frames have the driver compile the code of each of their draw states, on either side.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        ui.Manager().Update(UiRig::kFrameSeconds);
        ui.Manager().Draw(false);
    }

    for (auto _ : state) {
        ui.Manager().Update(UiRig::kFrameSeconds);
        ui.Manager().Draw(false);
    }
}

BENCHMARK(RoomListRows)->Arg(0)->Arg(1);
RATIO_TARGET("30 user rows with emblems among 5,000 cached names against the same pictures handed over",
             "RoomListRows/1", "RoomListRows/0", 1.2);

void BoardRun(benchmark::State& state)
{
    UiRig ui(R"(<element type="LAYOUT" name="PAGE"><base/></element>)");
    ui.Show("PAGE");
    for (auto _ : state) {
        COneLineBoard board;
        board.SetRect({100, 50, 400, 20});
        for (int64_t line = 0; line < state.range(0); ++line)
            board.AddMessage("alex", "Lessons at the range tonight (smile)");
        for (int step = 0; step < 1'000; ++step) {
            ui.Time().Advance(COneLineBoard::kStepMs);
            board.Update(0.025f);
        }
        benchmark::DoNotOptimize(board.GetTailX());
    }
}

BENCHMARK(BoardRun)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
RATIO_TARGET("10,000 board lines and 1,000 steps against 1,000 lines", "BoardRun/10000", "BoardRun/1000", 15.0);

} // namespace
