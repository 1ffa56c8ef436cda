/*
 * Two free functions are run over small case tables: one decides whether a round may start, the
 * other steps through the quick courses.
 */
#include "gamedata/room_rules.h"

#include "support/gamedata/room_players.h"

#include <gtest/gtest.h>

TEST(RoomRules, ARoundStartsOnlyWithEverybodyReadyAndAMatchOnlyFullAndEven)
{
    // "MRRB" fills a room for 4 but splits three to one, while "MRBB" is even because M counts
    // with R. "MRr" is refused even with the privilege that lets "M" start alone.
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
        EXPECT_EQ(CanStartRound(room, PlayersFromLetters(c.players), c.privileged), c.canStart) << c.players;
    }
}

TEST(RoomRules, QuickCoursesSkipTheEighthAndStopAtTheirEnds)
{
    // The order runs 10, 0, 1 and on to 7, 9. Course 8 is outside it, yet steps back to 10 and
    // forward to 9.
    const struct {
        uint8_t course, previous, next;
    } cases[] = {{10, 10, 0}, {0, 10, 1}, {7, 6, 9}, {9, 7, 9}, {8, 10, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(StepQuickCourse(c.course, -1), c.previous);
        EXPECT_EQ(StepQuickCourse(c.course, +1), c.next);
    }
}
