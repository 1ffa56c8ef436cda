// A whole frame of a game room, input, update and drawing: it grows no faster than the number of its figures, and on
// the real device it costs little more than the driver's share of its drawing.
#include "avatar/avatar_view.h"
#include "benchmarks/lobby/game_room/game_room_frame.h"
#include "benchmarks/support/gl_replay/gl_recorder.h"
#include "benchmarks/support/hot_functions/hot_functions.h"
#include "benchmarks/support/in_turn.h"
#include "benchmarks/support/targets.h"
#include "platform/window.h"
#include "support/lobby/lobby_rig.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace {

// Few enough that the idle player is not reported away, which takes a minute of the game's time.
constexpr int kUndrawnFrames = 1000;
constexpr int kDrawnFrames = 100;
/// A frame that makes or fills a texture cannot be played again; the next one is tried.
constexpr int kFramesToRecord = 20;
/// How many of the hottest functions of the frame, and of its replay, are named beside their times.
constexpr size_t kHotFunctionsShown = 5;
constexpr int kFrameSamples = 0;
constexpr int kReplaySamples = 1;

void RoomFrameOnRealDevice(benchmark::State& state)
{
    Room room(state, RigVideo::Real);
    for (auto _ : state)
        room.Rig().Frame();
    room.Report(state);
}

/// Times each frame against what the driver alone makes of the same frame: its OpenGL calls as recorded, played
/// again, and the window's buffers swapped where the device swaps them. The two take turns, and each waits for the
/// driver to finish, so that neither is charged for the other's pixels. The hottest functions of each, on every
/// thread, are named beside the times.
void RoomFrameAgainstItsReplay(benchmark::State& state)
{
    Room room(state, RigVideo::Real);
    GlFrameRecording frame;
    for (int tries = 0; tries < kFramesToRecord && !(frame.repeatable && frame.draws > 0); ++tries) {
        GlRecorder recorder;
        room.Rig().Frame();
        frame = recorder.Finish();
    }
    if (!frame.repeatable) {
        state.SkipWithError("every frame made or filled a texture");
        return;
    }
    const VDib drawn = room.Rig().Capture();
    frame.Play();
    if (!std::ranges::equal(room.Rig().Capture().Pixels(), drawn.Pixels())) {
        state.SkipWithError("the replayed frame looks other than the recorded one");
        return;
    }

    Window& window = room.Rig().GetWindow();
    const auto frameDrawn = [&] {
        room.Rig().Frame();
        glFinish();
    };
    const auto replayed = [&] {
        frame.Play();
        if (window.IsVisible())
            SDL_GL_SwapWindow(window.GetNative());
        glFinish();
    };
    std::vector<double> frameMs, replayMs;
    HotFunctionSampler sampler;
    for (auto _ : state) {
        sampler.KeepUnder(kFrameSamples);
        frameMs.push_back(Timed(frameDrawn).wallMs);
        sampler.KeepUnder(kReplaySamples);
        replayMs.push_back(Timed(replayed).wallMs);
    }
    room.Report(state);
    state.counters["frameMs"] = Median(frameMs);
    state.counters["replayMs"] = Median(replayMs);
    state.counters["frameAgainstReplay"] = Median(frameMs) / Median(replayMs);
    sampler.KeepUnder(HotFunctionSampler::kNone);
    const auto hottest = [&](int tag) {
        return HotFunctionSampler::Describe(sampler.Hottest(tag, kHotFunctionsShown));
    };
    state.SetLabel("hottest in a frame: " + hottest(kFrameSamples) +
                   "\n            in its replay: " + hottest(kReplaySamples));
}

BENCHMARK(RoomFrame)->Arg(1)->Arg(4)->Iterations(kUndrawnFrames);
BENCHMARK(RoomFrameOnRealDevice)->Arg(4)->Iterations(kDrawnFrames);
BENCHMARK(RoomFrameAgainstItsReplay)->Arg(4)->Iterations(kDrawnFrames)->Repetitions(1);
RATIO_TARGET("a game room's frame with four animated figures against one", "RoomFrame/4", "RoomFrame/1", 4.5);
COUNTER_TARGET("a game room's frame on the device against its own draws replayed, medians in turn",
               "RoomFrameAgainstItsReplay/4", "frameAgainstReplay", 1.25);

} // namespace
