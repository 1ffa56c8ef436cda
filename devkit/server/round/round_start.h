// How the stand-in starts a round in a room and sees its players through the loading: the start, the equipment of
// each player, the full records and the rules, the players' loading progress and the guest's, whose loading the
// server reports itself, and the first knowledge of the course. The turns follow in round_play.h.
#pragma once

#include "devkit/server/round/round_play.h"
#include "devkit/server/round/round_tournament.h"
#include "devkit/server/round/round_turns.h"

#include <set>

namespace stand_in {

/// What the server keeps of the hole from a client's packet 50: the only course knowledge it has.
struct KnownHole {
    uint8_t par = 0;
    float teeX = 0, teeZ = 0, pinX = 0, pinZ = 0;
};

struct RoundInPlay {
    explicit RoundInPlay(uint32_t seed) : turns(seed) {}

    Room* room = nullptr; ///< Whose round it is; the room outlives it.
    RoundTurns turns;
    RoundPlay play;
    bool started = false;               ///< The rules have gone out; before, the players send their equipment.
    std::set<const User*> equipped;     ///< Sent their equipment.
    std::set<const User*> loaded;       ///< Have loaded the round.
    std::set<const User*> out;          ///< Left the round.
    std::map<uint8_t, KnownHole> holes; ///< By hole number.
    std::vector<User*> watchers;        ///< Observers, who get what the players get and are awaited for nothing.
    TournamentField field;              ///< The regulars of a thirty-player round, and everybody's score.
};

/// The master's request, with nothing speaking against it: the players are asked for their equipment.
void PrepareRound(World& world, Room& room);
/// A player's equipment for the round; once every real player has sent theirs the round starts.
void TakeRoundEquipment(World& world, User& player);
/// A client's loading step, which the others see, not in the thirty-player modes.
void RelayLoading(const User& player, uint8_t progress);
void MarkLoaded(User& player);
void KeepHole(User& player, uint8_t hole, const KnownHole& known);
/// The player leaves the round (and then the room): the others are told.
void LeaveRound(User& player);

/// The round is over for every real player of the room, who goes back to the room list.
void EndRound(Room& room);
/// Every real player of the room is sent out of the round for that reason.
void KickFromRound(Room& room, uint16_t reason);
/// A player whom the round has let go is back in the lobby, and leaves the room.
void ComeBackFromRound(User& player);

} // namespace stand_in
