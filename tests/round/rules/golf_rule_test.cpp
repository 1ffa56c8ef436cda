#include "round/rules/golf_rule.h"

#include "round/data/round_document.h"

#include <gtest/gtest.h>

namespace {

TEST(GolfRule, EnteringAStateStoresItInTheRunningRoundsDocument)
{
    CGolfRule rule;
    rule.SetState(RS_AIM); // without a round: nothing to store, and no harm
    EXPECT_EQ(rule.State(), 0u);

    RoundDocument round;
    rule.SetState(RS_SCORE_BOARD);
    EXPECT_EQ(round.stateBits, 0x2000u);
    EXPECT_EQ(rule.State(), uint32_t{RS_SCORE_BOARD});
    rule.SetState(0x400); // no such state: the word alone
    EXPECT_EQ(round.stateBits, 0x400u);
}

} // namespace
