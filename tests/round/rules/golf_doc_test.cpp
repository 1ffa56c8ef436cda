#include "round/rules/golf_doc.h"

#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

TEST(GolfDoc, PowerAboveTwentyCostsControlAndImpactBeforeTheRanges)
{
    const struct {
        ShotStats tables, played;
    } cases[] = {
        {{0, 12, 12, 0, 0}, {-15, 12, 12, 1, 1}},
        {{20, 12, 12, 5, 5}, {5, 12, 12, 5, 5}},
        {{25, 12, 12, 5, 5}, {10, 7, 7, 5, 5}},
        {{200, 50, 90, 40, 31}, {85, 0, 10, 30, 30}},
    };
    for (const auto& c : cases) {
        const ShotStats played = AdjustShotStats(c.tables);
        EXPECT_EQ(played.power, c.played.power);
        EXPECT_EQ(played.control, c.played.control) << "power " << c.tables.power;
        EXPECT_EQ(played.impact, c.played.impact) << "power " << c.tables.power;
        EXPECT_EQ(played.spin, c.played.spin);
        EXPECT_EQ(played.curve, c.played.curve);
    }
}

TEST(GolfDoc, IsTheGameStatesRoundForAsLongAsItLives)
{
    GameDataRig rig;
    {
        CGolfDoc round;
        EXPECT_EQ(rig.game.GetRoundDocument(), &round);
        EXPECT_EQ(GetGolfDoc(), &round);
        EXPECT_TRUE(round.courseData) << "the document owns the hole's course data";

        round.AllocPlayers(3);
        round.players[1].connectionId = 20;
        round.players[2].connectionId = 30;
        round.players[2].state = PlayerRoundRecord::kLeft;
        round.CountActivePlayers();
        EXPECT_EQ(round.activePlayerCount, 2);
        EXPECT_TRUE(round.IsActivePlayer(20));
        EXPECT_FALSE(round.IsActivePlayer(30)) << "who has left";

        EXPECT_TRUE(rig.game.SetPlayerRoundItems(20, {1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(round.players[1].prizes.prizeItems[5], 6u);
        EXPECT_FALSE(rig.game.SetPlayerRoundItems(40, {}));

        round.ResetSides();
        EXPECT_EQ(round.sides[0].colour, 0xff0000u);
        EXPECT_EQ(round.sides[1].colour, 0x0060ffu);
        EXPECT_EQ(round.sides[1].state, 2u);

        {
            RoundDocument plain;
            EXPECT_EQ(GetGolfDoc(), nullptr) << "a plain round document made later is the running round";
        }
        EXPECT_EQ(GetGolfDoc(), nullptr) << "nor is the golf document the running round again once it has gone";
    }
    EXPECT_EQ(rig.game.GetRoundDocument(), nullptr);
    EXPECT_EQ(GetGolfDoc(), nullptr);
}

} // namespace
