// A match of four: the real client opens a match room, three regulars come as guests and take the other seats, two a
// side, and the round starts with the master's own turn on the tee.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/shown_page.h"
#include "round/data/round_document.h"
#include "round/rules/golf_task.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(MatchOfFour, ThreeGuestsFillTheSidesAndTheMasterTeesOff)
{
    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
    walk.ToRoomList();
    player.Click("makeroom");
    player.Click("typenext"); // from stroke play to a match
    player.Click("ok");
    player.WaitForPage(Page::kGameRoom);
    EXPECT_EQ(GetLobbyState().currentRoom.mode, GameMode::Match);
    player.WaitUntil("three guests, ready", [] {
        const auto& players = GetLobbyState().roomPlayers;
        return players.size() == 4 && std::count_if(players.begin(), players.end(), [](const UserListEntry& p) {
                                          return p.IsReady() && !p.IsMaster();
                                      }) == 3;
    });
    int red = 0;
    for (const UserListEntry& entry : GetLobbyState().roomPlayers)
        red += entry.GetTeam() == kRedTeam;
    EXPECT_EQ(red, 2) << "two a side";

    player.Click("start");
    player.WaitUntil("the own turn on the tee", [] {
        const RoundDocument* round = CurrentRound();
        return round && round->stateBits == RS_AIM && round->currentSlot == 0;
    });
    const RoundDocument& round = *CurrentRound();
    EXPECT_EQ(round.playerCount, 4);
    ASSERT_EQ(round.players.size(), 4u);
    EXPECT_EQ(round.players[0].team, round.players[2].team) << "the seats alternate the sides";
    EXPECT_NE(round.players[0].team, round.players[1].team);
    game.Server().EndRounds();
    player.WaitForPage(Page::kRoomList);
}

} // namespace
