#include "base/format.h"
#include "benchmarks/support/targets.h"
#include "engine/core/devices/video_device.h"
#include "particles/emitter/particle_emitter.h"
#include "particles/particle_manager.h"
#include "support/common/allocation_counter.h"
#include "support/engine/engine_rig.h"
#include "support/engine/recording_rig.h"

namespace {

constexpr float kStepMs = 16;

/// A fountain whose particles are born again when they die, so their number stays.
std::vector<NamedBytes> Fountain(int64_t count)
{
    const std::string definition = FormatText(
        "source = dot.tga, 8, 8\nadd_generation = 0, 0, %d, 30d\nlifetime = 1000, 2000\nregenatsamepos = 1\n"
        "genpos = -1, 0, 30, 1, 1, 32\ninit_velocity = 0, 0.2, 0, 0, 0.4, 0\ngravity = 0, -0.01, 0\nfriction = 0.001\n"
        "ground = -2, 50, 0\nadd_fade = 0, 255, 255, 255, 255, 100, 0, 255, 0, 0\nadd_size = 0, 20, 100, 50",
        count);
    return {{"dot.tga", EncodeTga(SolidImage(8, 8, kWhite))}, {"fountain.spr", ToBytes(definition)}};
}

void StartFountain(CParticleManager& particles)
{
    particles.AddEmitter(particles.CreateEmitter("fountain.spr"));
    for (int step = 0; step < 100; ++step)
        particles.Update(kStepMs);
}

void StepParticles(benchmark::State& state)
{
    RecordingRig rig(Fountain(state.range(0)));
    CParticleManager particles;
    StartFountain(particles);
    size_t allocated = 0;
    for (auto _ : state) {
        const AllocationCounter allocations;
        particles.Update(kStepMs);
        allocated += allocations.Count();
    }
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(StepParticles)->Arg(2'000)->Arg(20'000);
CPU_RATIO_TARGET("a step of 20,000 particles against 2,000", "StepParticles/20000", "StepParticles/2000", 12);
COUNTER_TARGET("allocations in steady steps of particles", "StepParticles/20000", "allocations", 0);

/// Generation lines of one particle each, and keys that fade them one after the other over their lives.
std::vector<NamedBytes> ManyFades(int64_t lines, int64_t keys)
{
    std::string definition = "source = dot.tga, 8, 8\nlifetime = 1000, 2000\nregenatsamepos = 1\n";
    for (int64_t line = 0; line < lines; ++line)
        definition += FormatText("add_generation = 0, 0, 1, 30d\n");
    for (int64_t key = 0; key < keys; ++key) {
        const double start = 100.0 * static_cast<double>(key) / static_cast<double>(keys);
        const double end = 100.0 * static_cast<double>(key + 1) / static_cast<double>(keys);
        definition +=
            FormatText("add_fade = %.4f, 255, %d, 255, 255, %.4f, 255, 255, %d, 0\n", start, key % 256, end, key % 256);
    }
    return {{"dot.tga", EncodeTga(SolidImage(8, 8, kWhite))}, {"fades.spr", ToBytes(definition)}};
}

/// Arguments: the generation lines, the fade keys.
void StepManyFades(benchmark::State& state)
{
    RecordingRig rig(ManyFades(state.range(0), state.range(1)));
    CParticleManager particles;
    particles.AddEmitter(particles.CreateEmitter("fades.spr"));
    for (int step = 0; step < 10; ++step)
        particles.Update(kStepMs);
    for (auto _ : state)
        particles.Update(kStepMs);
}
BENCHMARK(StepManyFades)->Args({1'000, 1'000})->Args({1'000, 2'000})->Args({10'000, 10'000});
// Twice the keys for the same particles; and, as for every other growth, ten times the lines and keys with the margin
// of two. Doubling both would hold a step to perfect scaling, which a clock cannot show within its noise.
CPU_RATIO_TARGET("a step of 1,000 generation lines with 2,000 fade keys against 1,000 keys", "StepManyFades/1000/2000",
                 "StepManyFades/1000/1000", 2);
CPU_RATIO_TARGET("a step of 10,000 generation lines and fade keys against 1,000", "StepManyFades/10000/10000",
                 "StepManyFades/1000/1000", 12);

void DrawEmitter(benchmark::State& state)
{
    EngineRig rig(Fountain(2'000));
    CParticleManager particles;
    StartFountain(particles);
    for (auto _ : state) {
        particles.Render(rig.View());
        rig.NextFrame();
    }
    const int drawCalls = rig.Video().GetFrameStats().drawCalls;
    if (drawCalls == 0)
        state.SkipWithError("nothing was drawn");
    state.counters["drawCalls"] = drawCalls;
}
BENCHMARK(DrawEmitter);
COUNTER_TARGET("GL draw calls for a sprite emitter", "DrawEmitter", "drawCalls", 2);

} // namespace
