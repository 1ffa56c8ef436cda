// A whole frame of a game room, input, update and drawing, grows no faster than the number of its figures.
#include "avatar/avatar_view.h"
#include "benchmarks/support/targets.h"
#include "support/lobby/lobby_rig.h"

#include <algorithm>

namespace {

/// Until the page has faded in and the last figure has begun to move.
constexpr float kWarmUpSeconds = 5;

// Few enough that the idle player is not reported away, which takes a minute of the game's time.
constexpr int kUndrawnFrames = 1000;
constexpr int kDrawnFrames = 100;

int64_t CountAnimatedFigures()
{
    return std::ranges::count_if(GetGameInfo().room.avatars, [](const auto& seat) {
        return seat.second.view && !seat.second.view->GetAnimationName().empty();
    });
}

void RunFrames(benchmark::State& state, RigVideo video)
{
    const int64_t players = state.range(0);
    LobbyRig rig(video);
    rig.EnterRoom(static_cast<size_t>(players));
    rig.Wait(kWarmUpSeconds);

    for (auto _ : state)
        rig.Frame();

    if (CountAnimatedFigures() != players)
        state.SkipWithError("not every player has a figure that moves");
    const VFrameStats stats = rig.Video().GetFrameStats();
    state.counters["draws"] = stats.polygonDraws + stats.indexedDraws + stats.bufferDraws;
}

void RoomFrame(benchmark::State& state)
{
    RunFrames(state, RigVideo::DrawsNothing);
}

/// Has no target: its time is mostly the graphics driver's.
void RoomFrameOnRealDevice(benchmark::State& state)
{
    RunFrames(state, RigVideo::Real);
}

BENCHMARK(RoomFrame)->Arg(1)->Arg(4)->Iterations(kUndrawnFrames);
BENCHMARK(RoomFrameOnRealDevice)->Arg(4)->Iterations(kDrawnFrames);
RATIO_TARGET("a game room's frame with four animated figures against one", "RoomFrame/4", "RoomFrame/1", 4.5);

} // namespace
