// The round's own generator, which its document holds and from which its actors draw (the caddie's choice among the
// variants of a line). A given seed gives the same sequence on every client, and drawing from it moves no other source
// of chance.
#pragma once

#include <array>
#include <cstdint>

class CMersenneTwister {
public:
    static constexpr uint32_t kDefaultSeed = 4357;

    /// 0 stands for the seed given last.
    void Seed(uint32_t seed);
    uint32_t Next();

    uint32_t LastSeed() const { return m_seed; }

private:
    static constexpr uint32_t kWords = 624;
    static constexpr uint32_t kUnseeded = kWords + 1;

    void Regenerate();

    std::array<uint32_t, kWords> m_state{};
    uint32_t m_index = kUnseeded;
    uint32_t m_seed = kDefaultSeed;
};
