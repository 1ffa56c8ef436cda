/*
 * Keeps the state of one shot and its path of samples. ResetShot starts a path whose sample 0 is
 * the starting point, and AppendSample then moves sampleCount on and hands out the next slot. The
 * first 1,500 samples lie in a fixed array, later ones in a heap array that grows by blocks of
 * 100.
 */
#include "round/sim/ball_state.h"

#include <algorithm>
#include <cstring>
#include <utility>

void BallSample::SetSound(const char* cue)
{
    sound.fill('\0');
    // The fill above leaves the last byte zero, so a cue of 64 or more characters is cut to 63 and
    // stays terminated.
    if (cue)
        std::strncpy(sound.data(), cue, sound.size() - 1);
}

CBallState::CBallState() = default;

void CBallState::ResetShot(const Vec3& point)
{
    m_samples.fill(BallSample{});
    FreeSampleBlocks();
    position = point;
    m_samples[0].position = point;
    velocity = {};
    spinAngles = {};
    motion = kBallAtRest;
    shotFlags = activeFlags = 0;
    sideSpin = backSpin = curveForce = liftSpin = 0;
    hazardKind = 0;
    stillSteps = 0;
    sampleCount = 0;
    lost = 0;
    stanceCount = 0;
    lie = 1;
    holed.Set(0);
    contactMaterial = -1;
    replayIndex = -1;
    landingStep = apexStep = nearMissStep = cupEntryStep = cupExitStep = greenLandingStep = -1;
    checkStartStep = rollStartStep = cupDropStep = riseStep = flagEndStep = -1;
    objectRow = -1;
    objectTriangle = -1;
}

const BallSample* CBallState::GetSample(int index) const
{
    if (index < 0 || index > sampleCount)
        return nullptr;
    if (index < kStoredSamples)
        return &m_samples[static_cast<size_t>(index)];
    const int overflowIndex = index - kStoredSamples;
    if (overflowIndex >= m_overflowBlocks * kBlockSamples)
        return nullptr;
    return &m_overflow[static_cast<size_t>(overflowIndex)];
}

BallSample* CBallState::GetSample(int index)
{
    if (index < 0 || index > sampleCount)
        return nullptr;
    // Growth happens only at the first index past the blocks: 1500 adds 1500 to 1599, then 1600
    // adds the next hundred.
    if (index >= kStoredSamples && index - kStoredSamples == m_overflowBlocks * kBlockSamples) {
        if (m_overflowBlocks == 255)
            return nullptr;
        const size_t oldCount = size_t(m_overflowBlocks) * kBlockSamples;
        auto grown = std::make_unique<BallSample[]>(oldCount + kBlockSamples);
        // The samples move to a new array, so pointers to overflow samples taken before a growth
        // are no longer valid.
        std::copy(m_overflow.get(), m_overflow.get() + oldCount, grown.get());
        m_overflow = std::move(grown);
        ++m_overflowBlocks;
    }
    return const_cast<BallSample*>(std::as_const(*this).GetSample(index));
}

BallSample* CBallState::AppendSample()
{
    // Raised first, because GetSample refuses an index above sampleCount.
    ++sampleCount;
    return GetSample(sampleCount);
}

void CBallState::FreeSampleBlocks()
{
    m_overflow.reset();
    m_overflowBlocks = 0;
}
