// The Zel battle's pot pays out a burst of coins for each hole it carried, a tenth of a second apart.
#include "round/rules/coin_burst.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CoinBurst, PaysEachCarriedHoleATenthOfASecondApartAndAFrameAtMostOne)
{
    CoinBurst burst;
    EXPECT_FALSE(burst.Step(1.0f)) << "nothing pending";
    burst.Start(30, 3);
    std::vector<int> paidAt;
    for (int frame = 0; frame < 40; ++frame)
        if (const std::optional<int32_t> coins = burst.Step(0.03f)) {
            EXPECT_EQ(*coins, 30);
            paidAt.push_back(frame);
        }
    EXPECT_EQ(paidAt, (std::vector<int>{3, 7, 11})) << "one burst a carried hole, a tenth of a second apart";

    burst.Start(30, 2);
    EXPECT_TRUE(burst.Step(5.0f));
    EXPECT_TRUE(burst.Step(5.0f)) << "a long frame takes one burst, not the whole pot";
    EXPECT_FALSE(burst.Step(5.0f));
}

} // namespace
