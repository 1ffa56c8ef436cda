// Chance. Each thread has a source of its own, and a seed repeats it exactly.
#pragma once

#include <cstdint>

constexpr int kRandomMax = 32767;

void SeedRandom(uint32_t seed);

/// 0 to `kRandomMax`.
int Random();

/// One of 1,023 even steps from `low` towards `high`, which is never reached. `n` picks it; a negative one leaves it to
/// chance.
float RandomRange(int n, float low, float high);
