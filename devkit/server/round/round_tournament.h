// The field of a thirty-player round: the regulars of such a room play their own rounds beside the real players', off
// every client's course, and the clients hear how they go: their balls (66), each hole they finish (65), their
// standing for the medals (124), whether they finish or give up (64), and in a guild battle the guilds' scores (168).
// When the game time runs out everybody still playing finishes (105); once everybody has finished, each real player
// back in the room gets the results (80). All of it from the round's own seed.
#pragma once

#include "devkit/server/world/world.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace stand_in {

struct RoundInPlay;

/// A player of the field, regular or real, as its round goes.
struct FieldEntry {
    const User* user = nullptr;
    // A regular's plan, drawn when the round starts.
    std::vector<int8_t> plannedOverPar; ///< For each hole of the round, in the order of play.
    std::vector<uint16_t> plannedZel;
    uint32_t holeMs = 0;     ///< How long it takes for a hole.
    size_t givesUpAfter = 0; ///< Holes played before it gives up; 0 for one who plays to the end.
    uint8_t strokeOnHole = 0;
    uint64_t nextStrokeUs = 0;

    uint32_t standing = 0;             ///< Its packet 124 value: above 3 it wins no medal.
    std::vector<int8_t> overParByHole; ///< Of the holes played, in order.
    uint8_t strokeTotal = 0;
    int32_t scoreTotal = 0; ///< Over par.
    int32_t zelTotal = 0;
    uint8_t status = 0;     ///< 0 playing, 2 finished, 3 gave up.
    uint8_t pairPoints = 0; ///< Holes won against the other player of the pair, in a guild battle.

    bool IsRegular() const;
};

struct TournamentField {
    std::vector<FieldEntry> entries; ///< By seat.
    std::vector<MatchPair> pairs;    ///< Of a guild battle.
    std::array<uint16_t, kTeams> guildScores{};
    std::vector<size_t> pairHolesScored; ///< Holes of each pair counted so far.
    std::vector<UserNumber> finishers;   ///< In the order in which they finished.
    std::set<const User*> resultsTo;     ///< The real players who have had the results.
    bool timeUp = false;

    FieldEntry* Find(const User& user);
};

/// A guild battle's pairs (165), which the clients take in the lobby, before the round's start.
void AnnouncePairs(Room& room);
/// The room's regulars leave the turns to the real players and begin their own rounds; everybody hears the standings.
void StartField(World& world, Room& room);
/// A real player has finished a hole of the round: everybody hears the totals.
void FieldHoleDone(Room& room, const User& player, uint8_t hole, uint8_t strokes, int par);
/// The real players have played the round's last hole: finished, and the round ends for them.
void FieldRoundDone(World& world, Room& room);
/// A real player has left the round before its end: given up (64 {3}).
void FieldPlayerLeft(Room& room, const User& player);
/// The game time is over: everybody still playing finishes with five over par on each hole left.
void RunOutFieldTime(World& world, Room& room);
/// A real player of a thirty-player round is back in the room: the results come once the whole field has
/// finished.
void FieldPlayerBack(Room& room, User& player);
/// A regular's master starts the room's round once every real player in it is ready.
void StartWhenReady(World& world, Room& room);

/// The place of each player of the field by the tournament's order: the lower score first, then more Zel, then
/// whoever finished first; one who gave up comes after all who did not.
std::map<const User*, uint8_t> FieldPlaces(const TournamentField& field);

} // namespace stand_in
