#include "base/random.h"

namespace {

thread_local uint32_t state = 1;

} // namespace

void SeedRandom(uint32_t seed)
{
    state = seed;
}

int Random()
{
    state = state * 214013 + 2531011;
    return static_cast<int>(state >> 16) & kRandomMax;
}

float RandomRange(int n, float low, float high)
{
    if (n < 0)
        n = Random();
    return low + (high - low) * static_cast<float>(n % 1023) / 1024;
}
