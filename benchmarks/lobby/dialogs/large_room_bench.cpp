// A thirty-player room's frame, with its long list full, costs little more than a small room's with four figures.
#include "benchmarks/lobby/game_room/game_room_frame.h"

namespace {

void LargeRoomFrame(benchmark::State& state)
{
    LobbyRig rig(RigVideo::DrawsNothing);
    rig.EnterRoom(static_cast<size_t>(state.range(0)), GameMode::Tournament);
    rig.Wait(kRoomWarmUpSeconds);
    for (auto _ : state)
        rig.Frame();
}

BENCHMARK(RoomFrame)->Arg(4)->Iterations(200);
BENCHMARK(LargeRoomFrame)->Arg(30)->Iterations(200);
RATIO_TARGET("a thirty-player room's frame against a game room's with four figures", "LargeRoomFrame/30", "RoomFrame/4",
             1.5);

} // namespace
