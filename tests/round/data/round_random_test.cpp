/*
 * Pins the generator's output to known numbers, since the same seed must give the same sequence.
 */
#include "round/data/round_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Outputs of an independent generator of the same recurrence, started from the same seeding.
TEST(RoundRandom, UnseededItGivesTheSequenceOfSeed4357)
{
    CMersenneTwister generator;
    std::vector<uint32_t> outputs;
    // The state has 624 words, so 626 draws run past the first refill.
    for (int i = 0; i < 626; ++i)
        outputs.push_back(generator.Next());
    EXPECT_EQ(outputs[0], 2867219139u);
    EXPECT_EQ(outputs[1], 1585203162u);
    EXPECT_EQ(outputs[2], 3113124129u);
    EXPECT_EQ(outputs[623], 589403970u);
    EXPECT_EQ(outputs[624], 1044672925u) << "the second block";
    EXPECT_EQ(outputs[625], 1965277612u);
}

TEST(RoundRandom, SeedZeroRepeatsTheLastSeed)
{
    CMersenneTwister generator;
    generator.Seed(1234);
    EXPECT_EQ(generator.Next(), 3307127570u);
    EXPECT_EQ(generator.Next(), 39586550u);
    // Zero is not used as a seed itself: it restarts the sequence of 1234 and leaves LastSeed
    // unchanged.
    generator.Seed(0);
    EXPECT_EQ(generator.Next(), 3307127570u);
    EXPECT_EQ(generator.LastSeed(), 1234u);
}

} // namespace
