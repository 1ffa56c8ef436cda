// What the game modes change in a round that the stand-in plays: how many regulars come as guests, who shares a
// ball, what names a turn, what ends a hole and what ends the game. One row a mode; the turns themselves are the same
// for all (round_play.h).
#pragma once

#include "devkit/server/world/world.h"

#include <optional>
#include <vector>

namespace stand_in {

struct RoundInPlay;

/// A round's end as every player of it gets it.
using EndPackets = std::vector<CPacketWriter>;

struct ModeRules {
    GameMode mode;
    /// Regulars who come as guests when a real player opens such a room: 0 none, kUntilFull as many as it seats.
    uint8_t guests = 1;
    bool sidesShareBall = false; ///< A match: the two players of a side play one ball, by turns.
    bool namesTurns = true;      ///< Packet 48 names the next turn; else the player plays on until the hole is out.
    bool reportsHoles = true;    ///< Packet 52 ends a hole; else the next hole's 31 is the first word of it.
    bool playsOffCarriedPot = false;
    bool asksToGoOnAlone = false; ///< The ladder: the one left after the other went decides whether to play on.
    /// Packet 48 for the next shooter.
    CPacketWriter (*nextTurn)(const Room& room, const User& next);
    /// Packet 52 once the hole in play is over.
    CPacketWriter (*nextHole)(const Room& room);
    /// The game's end for the round's players.
    CPacketWriter (*gameEnd)(const Room& room);

    static constexpr uint8_t kUntilFull = 255;
};

const ModeRules& RulesOf(GameMode mode);
const ModeRules& RulesOf(const Room& room);

/// Whose ball a player plays: in a match the side's, held by its first player by seat; otherwise the player's own.
const User* BallHolder(const Room& room, const User& player);
/// The players who play this holder's ball, by seat.
std::vector<const User*> PlayersOfBall(const Room& room, const User& holder);

/// The connection id of the player with the fewest strokes on the hole just played, or -1 when that is shared.
int32_t HoleWinner(const Room& room);
/// Of the whole round, by the card.
int32_t RoundWinner(const Room& room);

/// Packet 80 for a player back in the room after the game's end: the experience of the place, the room's match, the
/// place and the winning side, and no awards.
CPacketWriter RoundResultsFor(const Room& room, const User& player);

/// After the game's end, each player's record takes in the gain of the results (in the ladder its points), and each
/// real player is sent the record (7).
void PayRound(Room& room);

/// A Zel battle's turn kind for the next shooter: 2 when holing this stroke wins the pot alone, 1 when it would share
/// the fewest strokes, else 0.
uint16_t ZelTurnKind(const Room& room, const User& next);

} // namespace stand_in
