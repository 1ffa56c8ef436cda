/*
 * Tests the order in which a room lists its players, by team or by the result of a tournament.
 * Each test fills the game data of a rig, has a PlayerOrder rebuild itself from that data and
 * compares the first rows by user number, with kFree for an empty place.
 */
#include "lobby/pages/game_room/player_order.h"

#include "gamedata/lobby/lobby_state.h"
#include "support/gamedata/game_data_rig.h"
#include "support/gamedata/room_players.h"
#include "support/packets/packet_trap.h"

#include <gtest/gtest.h>

namespace {

std::vector<UserNumber> FirstRows(const CGameInfo& game, const PlayerOrder& order, size_t count)
{
    std::vector<UserNumber> rows = order.GetRows(game);
    rows.resize(count);
    return rows;
}

constexpr UserNumber kFree = kNoUser;

} // namespace

TEST(PlayerOrder, TeamsStandSideBySideAndWhoeverChangesSidesGoesLast)
{
    GameDataRig rig;
    rig.game.lobby.currentRoom.mode = GameMode::TeamTournament;
    rig.game.lobby.roomPlayers = PlayersFromLetters("MRRbbbbbbbbbbbbbb");
    PlayerOrder order;
    order.Rebuild(rig.game);
    EXPECT_EQ(order.GetRows(rig.game).size(), 28u);
    // Reds 1 to 3 take every other row from the first, blues from 4 on the rows between; the
    // fourth red place is free.
    EXPECT_EQ(FirstRows(rig.game, order, 8), (std::vector<UserNumber>{1, 4, 2, 5, 3, 6, kFree, 7}));

    order.ChangeTeam(rig.game, 4, kRedTeam);
    // Repeating the change must neither move player 4 again nor list the player twice.
    order.ChangeTeam(rig.game, 4, kRedTeam);
    EXPECT_EQ(FirstRows(rig.game, order, 9), (std::vector<UserNumber>{1, 5, 2, 6, 3, 7, 4, 8, kFree}));
}

TEST(PlayerOrder, AfterATournamentOnlyThoseWhoFinishedAreListedInThatOrder)
{
    GameDataRig rig;
    const GameLinkUp online;
    rig.game.lobby.currentRoom.mode = GameMode::Tournament;
    rig.game.lobby.roomPlayers = PlayersFromLetters("MRRR");
    rig.game.aftermath.showResults = true;
    rig.game.room.players = {
        {.status = RoomPlayerStatus::Finished, .finishRank = 2},
        {.status = RoomPlayerStatus::Playing},
        {.status = RoomPlayerStatus::Finished, .finishRank = 1},
    };
    // The fourth player has no score card.
    rig.game.room.slotOfUser = {{1, 0}, {2, 1}, {3, 2}};

    PlayerOrder order;
    order.Rebuild(rig.game);
    // User 3 finished first and user 1 second; user 2 is still playing and user 4 has no slot.
    EXPECT_EQ(FirstRows(rig.game, order, 3), (std::vector<UserNumber>{3, 1, kFree}));
    EXPECT_TRUE(IsAnybodyStillPlaying(rig.game));
    rig.game.room.players[1].status = RoomPlayerStatus::Left;
    EXPECT_FALSE(IsAnybodyStillPlaying(rig.game));
}
