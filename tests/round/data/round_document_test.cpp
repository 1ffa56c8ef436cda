/*
 * Checks that prizes reach a player by connection id, and that an id nobody in the round has is
 * refused.
 */
#include "round/data/round_document.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RoundDocument, PrizesGoToPlayersOfTheRoundAndBeyondTheListAreDropped)
{
    RoundDocument round;
    round.AllocPlayers(2);
    round.players[1].connectionId = 100;

    EXPECT_FALSE(round.SetPrizeItems(5, {})) << "nobody of the round";
    EXPECT_TRUE(round.SetPrizeItems(100, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(round.players[1].prizes.prizeItems[5], 6u);

    const std::vector<ItemTypeId> many(255, 42);
    EXPECT_FALSE(round.AddPrizeItems(5, many));
    EXPECT_TRUE(round.AddPrizeItems(100, std::vector<ItemTypeId>{1, 2}));
    // Two items are held already, so only 14 of these 255 fit into the 16 places; the call still
    // succeeds, as the player was found.
    EXPECT_TRUE(round.AddPrizeItems(100, many));
    const RoundPrizes& prizes = round.players[1].prizes;
    EXPECT_EQ(prizes.extraCount, 16);
    EXPECT_EQ(prizes.extraValues[1], 2u);
    EXPECT_EQ(prizes.extraValues[15], 42u);
    EXPECT_EQ(round.FindPlayer(100), &round.players[1]);
    EXPECT_EQ(round.FindPlayer(5), nullptr);
}

} // namespace
