#include "base/random.h"

namespace {

// A linear congruential generator. Its low bits repeat soon, so only high ones are handed out.
constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;

thread_local uint32_t state = 1;

} // namespace

void SeedRandom(uint32_t seed)
{
    state = seed;
}

int Random()
{
    state = state * kMultiplier + kIncrement;
    return static_cast<int>(state >> 16) & kRandomMax;
}

float RandomRange(int n, float low, float high)
{
    if (n < 0)
        n = Random();
    return low + (high - low) * static_cast<float>(n % 1023) / 1024;
}
