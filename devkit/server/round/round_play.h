// How the stand-in plays a round turn by turn once it has loaded: each hole starts when every player has loaded it,
// the shooter's aim, swing and shot go to the others, the shooter's report is everybody's, and once every player has
// seen the shot out the next turn, the next hole or the end of the game follows. A guest has no client: the server
// makes up its shots and their ends.
#pragma once

#include "devkit/server/world/world.h"

#include <map>
#include <set>
#include <vector>

namespace stand_in {

/// One player's ball on the hole in play.
struct BallOnHole {
    bool teedOff = false;
    bool finished = false; ///< Holed, or given up at the stroke limit.
    uint8_t strokes = 0;
    float x = 0, z = 0; ///< Where it rests.
    uint8_t plan = 0;   ///< A guest's strokes for the hole, chosen when the hole starts.
};

/// What the turns of a round have come to.
struct RoundPlay {
    enum class Step { HoleStart, Turn, AfterShot, Over };

    Step step = Step::HoleStart;
    size_t holeIndex = 0;                               ///< Into the round's hole order.
    std::map<const User*, size_t> holesLoaded;          ///< How many holes each player has loaded, in order.
    std::map<uint8_t, std::set<const User*>> holeKnown; ///< Who sent what each hole is, by hole number.
    std::map<const User*, BallOnHole> balls;
    std::map<const User*, std::vector<uint8_t>> card; ///< Strokes of each hole played, in order.
    std::vector<uint8_t> pars;                        ///< Of the holes played, in order.
    const User* shooter = nullptr;
    bool struck = false;            ///< The shooter's shot has gone out.
    std::set<const User*> seenShot; ///< Players who have seen the last shot out.
    std::set<const User*> back;     ///< After the game end: players back in the room.
};

/// A player has loaded the hole (the round itself at its start) or sent what the hole is: once both are in from every
/// real player, and every guest has loaded, the hole starts.
void HoleLoadedBy(World& world, const User& player);
void HoleKnownBy(World& world, const User& player, uint8_t hole);
/// Starts the hole in play if nobody is awaited any more.
void StartHoleIfReady(World& world, Room& room);

/// The shooter's aim and swing, as the others get them. False for a report that is cut short or wild.
bool RelaySwingClick(const User& player, CPacketReader& report);
bool RelayPowerShot(const User& player, CPacketReader& report);
bool RelayShotClub(const User& player, CPacketReader& report);
bool RelayShotAim(const User& player, CPacketReader& report);

/// The shooter's shot goes to everybody; the swing's keys to the others.
bool TakeShot(const User& player, CPacketReader& shot);
bool RelaySwingKeys(const User& player, CPacketReader& keys);
/// The shooter uses an item: everybody in the round hears of it, with a random value of the round's sequence that
/// decides on every client whether the use takes effect.
bool UseItem(const User& player, CPacketReader& request);
/// The shooter's report of where the ball came to rest goes to everybody, and counts.
bool TakeShotEnd(const User& player, CPacketReader& report);
/// A player has seen the shot out; once every real player has, the round goes on.
void ShotSeenBy(World& world, const User& player);
/// A player has left the round: it goes on without whatever it awaited of them.
void GoOnWithout(World& world, Room& room, const User& leaver);
/// The player leaves a round in play, by request or with a lost link: the others are told, and it goes on.
void LeaveRoundInPlay(World& world, User& player);

} // namespace stand_in
