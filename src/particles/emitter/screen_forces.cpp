/*
 * Turns an emitter's clock into a flash alpha and a camera shake. The flash is worked out anew
 * from the clock, while the shake is held between jolts and depends on m_lastJolts, so Update has
 * to be called with a clock that moves forward.
 */
#include "particles/emitter/screen_forces.h"

#include <algorithm>

namespace {

constexpr int64_t kFull = 255;

/// How far a flash has come from one of its times towards the next, in 255ths.
int64_t Ramp(int from, int to, float clock)
{
    // The product is in 64 bits, so long times cannot overflow it. For times 0 to 200, clock 50
    // gives 50 * 255 / 200 = 63.
    return to > from ? Truncate(clock - static_cast<float>(from)) * kFull / (to - from) : 0;
}

int64_t FlashAt(const Flash& flash, float clock)
{
    const double time = clock;
    if (flash.start <= time && time <= flash.peak)
        return Ramp(flash.start, flash.peak, clock);
    if (flash.peak < time && time <= flash.end)
        return kFull - Ramp(flash.peak, flash.end, clock);
    return 0;
}

} // namespace

void ScreenForces::Update(const EmitterDefinition& definition, float clock)
{
    UpdateShake(definition.quakes, clock);

    int64_t alpha = 0;
    for (const Flash& flash : definition.flashes)
        alpha += FlashAt(flash, clock);
    m_flashAlpha = static_cast<uint8_t>(std::min(alpha, kFull));
}

void ScreenForces::UpdateShake(const std::vector<Quake>& quakes, float clock)
{
    m_lastJolts.resize(quakes.size());
    m_source = {};
    Vec3 weights;
    bool anyActive = false;

    for (size_t i = 0; i < quakes.size(); ++i) {
        const Quake& quake = quakes[i];
        // Before its start a quake's last jolt follows the clock, so the first jolt waits a full
        // interval from the last such step.
        if (clock < quake.amplitude.start)
            m_lastJolts[i] = clock;
        if (!quake.amplitude.Covers(clock))
            continue;
        anyActive = true;
        if (clock - m_lastJolts[i] < quake.interval)
            continue;

        m_lastJolts[i] = clock;
        const Vec3 amplitude = quake.amplitude.At(clock);
        for (int axis = 0; axis < 3; ++axis) {
            m_shake[axis] = RandomSigned() * amplitude[axis] / 2;
            m_source[axis] += amplitude[axis] * quake.source[axis];
        }
        weights += amplitude;
    }

    for (int axis = 0; axis < 3; ++axis) {
        // An axis that no jolt moved has no weight to divide by.
        if (!IsNearZero(weights[axis]))
            m_source[axis] /= weights[axis];
    }
    if (!anyActive)
        m_shake = {};
}
