// A match of four: the real client opens a match room, three regulars come as guests and take the other seats, two a
// side, and the round starts with the master's own turn on the tee. The shortest match that the room allows is also
// played to its end: the client counts each side's strokes and holes won as the server does.
#include "devkit/player/sample_game.h"

#include "devkit/player/walk.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/shown_page.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/widgets/running_round.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

/// A match takes the scripted player's shots, its flights and poses, and the guests' turns, over six holes.
constexpr uint32_t kMatchPatienceMs = 1'800'000;

/// The real client opens a match room with the form's own hole count, and three guests fill it.
void OpenMatchRoom(ScriptedPlayer& player, Walk& walk)
{
    walk.ToRoomList();
    player.Click("makeroom");
    player.Click("typenext"); // from stroke play to a match
    player.Click("ok");
    player.WaitForPage(Page::kGameRoom);
    EXPECT_EQ(player.Game().lobby.currentRoom.mode, GameMode::Match);
    player.WaitUntil("three guests, ready", [&] {
        const auto& players = player.Game().lobby.roomPlayers;
        return players.size() == 4 && std::count_if(players.begin(), players.end(), [](const UserListEntry& p) {
                                          return p.IsReady() && !p.IsMaster();
                                      }) == 3;
    });
    int red = 0;
    for (const UserListEntry& entry : player.Game().lobby.roomPlayers)
        red += entry.GetTeam() == kRedTeam;
    EXPECT_EQ(red, 2) << "two a side";
}

TEST(MatchOfFour, ThreeGuestsFillTheSidesAndTheMasterTeesOff)
{
    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
    OpenMatchRoom(player, walk);
    player.Click("start");
    player.WaitUntil("the own turn on the tee", [] {
        const RoundDocument* round = RunningRound();
        return round && round->stateBits == RS_AIM && round->currentSlot == 0;
    });
    const RoundDocument& round = *RunningRound();
    EXPECT_EQ(round.playerCount, 4);
    ASSERT_EQ(round.players.size(), 4u);
    EXPECT_EQ(round.players[0].team, round.players[2].team) << "the seats alternate the sides";
    EXPECT_NE(round.players[0].team, round.players[1].team);
    game.Server().EndRounds();
    player.WaitForPage(Page::kRoomList);
}

TEST(MatchOfFour, TheShortestMatchPlayedOutCountsTheServersStrokesAndHolesWon)
{
    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
    // Its shots land where the short frames put them, stroke for stroke, in a tenth of the gauge's frames (about
    // half of the match's).
    walk.PaceTheGauge();
    OpenMatchRoom(player, walk);
    const uint8_t holes = player.Game().lobby.currentRoom.holeCount;
    player.Click("start");

    // Each side's strokes by hole of the order, its holes won, and the side of each player, as the client counted them
    // at the game's end.
    std::array<std::vector<uint8_t>, 2> cards;
    std::array<uint32_t, 2> holesWon{};
    std::map<UserNumber, uint8_t> teamOf;
    // The holes won that each side has when each hole opens, as the client counted them in play.
    std::vector<std::array<uint32_t, 2>> wonBefore;
    player.WaitUntil(
        "the end of the match",
        [&] {
            const CGolfTask* task = CurrentGolfTask();
            const auto* rule = task ? dynamic_cast<const CGolfRule*>(task->GetMain()) : nullptr;
            RoundDocument* round = RunningRound();
            if (!rule || !round)
                return !teamOf.empty();
            if (round->stateBits == RS_PLAYER_PREVIEW && round->sides.size() >= 2 &&
                rule->context.PositionOf(round->holeNumber) == wonBefore.size() + 1)
                wonBefore.push_back({round->sides[0].holesWon, round->sides[1].holesWon});
            if (round->stateBits == RS_GAME_OVER && teamOf.empty() && round->sides.size() >= 2) {
                for (const PlayerRoundRecord& record : round->players)
                    teamOf[record.connectionId] = record.team & 1;
                for (uint8_t team = 0; team < 2; ++team) {
                    for (uint8_t i = 0; i < rule->context.holeCount; ++i)
                        cards[team].push_back(static_cast<uint8_t>(
                            round->sides[team].holeStrokes[rule->context.holeOrder[i] - 1].GetInt()));
                    holesWon[team] = round->sides[team].holesWon;
                }
            }
            if (round->stateBits == RS_AIM && round->currentSlot == rule->context.ownSlot && !rule->wait.Waiting())
                walk.Shoot();
            return false;
        },
        kMatchPatienceMs);
    player.WaitUntil("the room", [] { return CurrentGolfTask() == nullptr; });

    // The server keeps a card for the player who holds each side's ball.
    std::array<std::vector<uint8_t>, 2> served;
    for (const auto& [id, card] : game.Server().LastRoundCards())
        if (!card.empty() && teamOf.contains(id))
            served[teamOf[id]] = card;
    EXPECT_EQ(cards, served);
    ASSERT_EQ(served[0].size(), holes);
    ASSERT_EQ(served[1].size(), holes);
    std::array<uint32_t, 2> servedWins{};
    std::vector<std::array<uint32_t, 2>> servedBefore;
    for (size_t hole = 0; hole < holes; ++hole) {
        servedBefore.push_back(servedWins);
        if (served[0][hole] != served[1][hole])
            ++servedWins[served[0][hole] < served[1][hole] ? 0 : 1];
    }
    EXPECT_EQ(holesWon, servedWins);
    EXPECT_EQ(wonBefore, servedBefore) << "holes won are counted in play, hole by hole";
}

} // namespace
