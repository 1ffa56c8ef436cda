/*
 * Tests the rules of a waiting room: when a round may start, where the course arrows lead, how
 * players are ranked and in which rows they stand. Players() turns a string of letters into a
 * player list, so that a case reads as one short word. The PlayerOrder tests create a GameDataRig
 * first and then fill the shared lobby state, which Rebuild() and IsAnybodyStillPlaying() read
 * without being handed it.
 */
#include "lobby/pages/game_room/room_rules.h"

#include "gamedata/lobby/lobby_state.h"
#include "lobby/pages/game_room/player_order.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

/// A letter for each player: M the red master, R and B red and blue and ready, r and b not ready.
RoomPlayerList Players(std::string_view letters)
{
    RoomPlayerList players;
    for (const char letter : letters) {
        UserListEntry& player = players.emplace_back();
        // The size already counts the new player, so user numbers and seats begin at 1.
        player.userNumber = player.seat = static_cast<uint8_t>(players.size());
        player.Set(UserListEntry::kMaster, letter == 'M');
        // The master never has the ready bit, so a start that is allowed with "MR" shows that the
        // master need not be ready.
        player.Set(UserListEntry::kReady, letter == 'R' || letter == 'B');
        player.SetField(UserListEntry::kTeamMask, letter == 'B' || letter == 'b');
    }
    return players;
}

std::vector<UserNumber> FirstRows(const PlayerOrder& order, size_t count)
{
    std::vector<UserNumber> rows = order.GetRows();
    rows.resize(count);
    return rows;
}

constexpr UserNumber kFree = kNoUser;

} // namespace

TEST(RoomRules, ARoundStartsOnlyWithEverybodyReadyAndAMatchOnlyFullAndEven)
{
    // A match needs all three conditions: "MB" is even but not full, "MRRB" is full but three to
    // one, and in "MRBb" one player is not ready. Privilege lets a master start a stroke round
    // alone, but does not replace the missing readiness in "MRr".
    const struct {
        GameMode mode;
        std::string_view players;
        bool privileged;
        bool canStart;
    } cases[] = {
        {GameMode::Stroke, "M", false, false},    {GameMode::Stroke, "M", true, true},
        {GameMode::Stroke, "MR", false, true},    {GameMode::Stroke, "MRr", true, false},
        {GameMode::Match, "MB", false, false},    {GameMode::Match, "MRRB", false, false},
        {GameMode::Match, "MRBb", false, false},  {GameMode::Match, "MRBB", false, true},
        {GameMode::Tournament, "M", false, true}, {GameMode::TeamTournament, "MRb", false, false},
    };
    for (const auto& c : cases) {
        LobbyRoomEntry room;
        room.mode = c.mode;
        room.maxPlayers = 4;
        EXPECT_EQ(CanStartRound(room, Players(c.players), c.privileged), c.canStart) << c.players;
    }
}

TEST(RoomRules, QuickCoursesSkipTheEighthAndStopAtTheirEnds)
{
    // The courses run 10, 0, 1 and so on to 7, then 9. A step beyond either end stays where it is.
    // Course 8 has no place in that order: from it, back leads to 10 and forward to 9.
    const struct {
        uint8_t course, previous, next;
    } cases[] = {{10, 10, 0}, {0, 10, 1}, {7, 6, 9}, {9, 7, 9}, {8, 10, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(StepQuickCourse(c.course, -1), c.previous);
        EXPECT_EQ(StepQuickCourse(c.course, +1), c.next);
    }
}

TEST(RoomRules, EqualPlayersShareARankAndThoseWhoLeftDoNotCount)
{
    // The score decides first and zel breaks a tie: of the three at -1, the one with 80 is first
    // and the two with 50 share rank 2. The next rank is then 4, whatever its zel. The best score,
    // -9, belongs to somebody who left and gets rank 0.
    std::deque<RoomPlayerRecord> players = {
        {.scoreTotal = -1, .zelTotal = 50}, {.status = RoomPlayerStatus::Left, .scoreTotal = -9},
        {.scoreTotal = -1, .zelTotal = 80}, {.scoreTotal = -1, .zelTotal = 50},
        {.scoreTotal = 2, .zelTotal = 900},
    };
    RankPlayers(players);
    std::vector<int> ranks;
    for (const RoomPlayerRecord& player : players)
        ranks.push_back(player.rank);
    EXPECT_EQ(ranks, (std::vector{2, 0, 1, 2, 4}));
}

TEST(PlayerOrder, TeamsStandSideBySideAndWhoeverChangesSidesGoesLast)
{
    GameDataRig rig;
    LobbyCurrentRoom.mode = GameMode::TeamTournament;
    LobbyRoomPlayers = Players("MRRbbbbbbbbbbbbbb");
    PlayerOrder order;
    order.Rebuild();
    // Both sides get as many rows as the longer one needs: 14 blues make 28.
    EXPECT_EQ(order.GetRows().size(), 28u);
    EXPECT_EQ(FirstRows(order, 8), (std::vector<UserNumber>{1, 4, 2, 5, 3, 6, kFree, 7}));

    order.ChangeTeam(4, kRedTeam);
    order.ChangeTeam(4, kRedTeam);
    // Player 4 is now the last of the reds, behind 3, and the blues have moved up by one.
    EXPECT_EQ(FirstRows(order, 9), (std::vector<UserNumber>{1, 5, 2, 6, 3, 7, 4, 8, kFree}));
}

TEST(PlayerOrder, AfterATournamentOnlyThoseWhoFinishedAreListedInThatOrder)
{
    GameDataRig rig(SampleTables(), [] { return SessionStatus{.gameLinkUp = true, .inLobbyOrShop = true}; });
    LobbyCurrentRoom.mode = GameMode::Tournament;
    LobbyRoomPlayers = Players("MRRR");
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
    // User 4, who has no record, does not count as playing.
    EXPECT_FALSE(IsAnybodyStillPlaying());
}
