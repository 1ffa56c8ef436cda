#include "lobby/pages/game_room/player_order.h"

#include "gamedata/lobby/lobby_state.h"
#include "support/gamedata/game_data_rig.h"
#include "support/gamedata/room_players.h"
#include "support/packets/packet_trap.h"

#include <gtest/gtest.h>

namespace {

std::vector<UserNumber> FirstRows(const PlayerOrder& order, size_t count)
{
    std::vector<UserNumber> rows = order.GetRows();
    rows.resize(count);
    return rows;
}

constexpr UserNumber kFree = kNoUser;

} // namespace

TEST(PlayerOrder, TeamsStandSideBySideAndWhoeverChangesSidesGoesLast)
{
    GameDataRig rig;
    GetLobbyState().currentRoom.mode = GameMode::TeamTournament;
    GetLobbyState().roomPlayers = PlayersFromLetters("MRRbbbbbbbbbbbbbb");
    PlayerOrder order;
    order.Rebuild();
    EXPECT_EQ(order.GetRows().size(), 28u);
    EXPECT_EQ(FirstRows(order, 8), (std::vector<UserNumber>{1, 4, 2, 5, 3, 6, kFree, 7}));

    order.ChangeTeam(4, kRedTeam);
    order.ChangeTeam(4, kRedTeam);
    EXPECT_EQ(FirstRows(order, 9), (std::vector<UserNumber>{1, 5, 2, 6, 3, 7, 4, 8, kFree}));
}

TEST(PlayerOrder, AfterATournamentOnlyThoseWhoFinishedAreListedInThatOrder)
{
    GameDataRig rig;
    const GameLinkUp online;
    GetLobbyState().currentRoom.mode = GameMode::Tournament;
    GetLobbyState().roomPlayers = PlayersFromLetters("MRRR");
    rig.game.aftermath.showResults = true;
    rig.game.room.players = {
        {.status = RoomPlayerStatus::Finished, .finishRank = 2},
        {.status = RoomPlayerStatus::Playing},
        {.status = RoomPlayerStatus::Finished, .finishRank = 1},
    };
    // The fourth player has no score card.
    rig.game.room.slotOfUser = {{1, 0}, {2, 1}, {3, 2}};

    PlayerOrder order;
    order.Rebuild();
    EXPECT_EQ(FirstRows(order, 3), (std::vector<UserNumber>{3, 1, kFree}));
    EXPECT_TRUE(IsAnybodyStillPlaying());
    rig.game.room.players[1].status = RoomPlayerStatus::Left;
    EXPECT_FALSE(IsAnybodyStillPlaying());
}
