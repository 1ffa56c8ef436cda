/*
 * Checks a shot's list of ball samples, which starts over with sample 0 at a given point and grows
 * from fixed storage into blocks added on demand. sampleCount holds the newest sample's index, so
 * it is 0 while one sample exists.
 */
#include "round/sim/ball_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BallState, ResetStartsAShotWithSampleZeroAtThePoint)
{
    auto ball = std::make_unique<CBallState>();
    ball->lie = 3;
    ball->contactMaterial = 4;
    ball->AppendSample()->event = 2;
    ball->ResetShot({1, 2, 3});

    EXPECT_EQ(ball->lie, 1);
    EXPECT_EQ(ball->contactMaterial, -1);
    EXPECT_EQ(ball->sampleCount, 0);
    const BallSample* first = ball->GetSample(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->position, (Vec3{1, 2, 3}));
    EXPECT_EQ(first->event, 0);
    EXPECT_EQ(ball->GetSample(1), nullptr) << "one past the newest sample";
    EXPECT_EQ(ball->GetSample(-1), nullptr);
}

TEST(BallState, SamplesPastTheStoredOnesGrowInBlocksAndKeepTheirValues)
{
    auto ball = std::make_unique<CBallState>();
    ball->ResetShot({});
    // Sample 0 is there from the reset, so the 1500 stored places end at index 1499 and the next
    // append is the first to overflow.
    for (int i = 1; i < CBallState::kStoredSamples; ++i)
        ball->AppendSample();
    EXPECT_EQ(ball->OverflowBlocks(), 0);

    BallSample* overflow = ball->AppendSample();
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(ball->sampleCount, 1500);
    EXPECT_EQ(ball->OverflowBlocks(), 1);
    EXPECT_EQ(overflow->motion, 0) << "a new block is zeroed";
    for (int i = 1501; i < 1600; ++i)
        ball->AppendSample()->position = {float(i), 0, 0};
    // Samples 1500 to 1599 fill the first block of 100, so sample 1600 needs another.
    ball->AppendSample();
    EXPECT_EQ(ball->OverflowBlocks(), 2);
    for (int i = 1501; i < 1600; ++i)
        ASSERT_EQ(ball->GetSample(i)->position.x, float(i)) << "growing lost sample " << i;

    ball->ResetShot({});
    EXPECT_EQ(ball->OverflowBlocks(), 0);
}

} // namespace
