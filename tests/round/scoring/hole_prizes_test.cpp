/*
 * Checks HoleScorePrize against six distinct prize ids, so that a prize taken from the wrong slot
 * shows.
 */
#include "round/scoring/hole_prizes.h"

#include <gtest/gtest.h>

namespace {

TEST(HolePrizes, EachScoreHasItsPrizeAndAHoleInOneTakesItsOwnWhateverThePar)
{
    const std::array<ItemTypeId, 6> prizes{100, 103, 102, 101, 110, 111};
    struct Case {
        int overPar, par;
        ItemTypeId prize;
    };
    // -2 on par 3 and -3 on par 4 both mean one stroke and pay 100, while -2 on par 5 pays 102.
    for (const Case& c : {Case{0, 4, 110}, Case{1, 4, 111}, Case{-1, 4, 101}, Case{-2, 5, 102}, Case{-3, 5, 103},
                          Case{-2, 3, 100}, Case{-3, 4, 100}, Case{2, 4, 0}, Case{-4, 6, 0}}) {
        SCOPED_TRACE(testing::Message() << c.overPar << " on par " << c.par);
        EXPECT_EQ(HoleScorePrize(prizes, c.overPar, c.par), c.prize);
    }
}

} // namespace
