// How the stand-in plays a round turn by turn once it has loaded: each hole starts when every player has loaded it,
// the shooter's aim, swing and shot go to the others, the shooter's report is everybody's, and once every player has
// seen the shot out the next turn, the next hole or the end of the game follows. A guest has no client: the server
// makes up its shots and their ends.
#pragma once

#include "devkit/server/world/world.h"

#include <array>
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

    // What some modes and rooms add. Balls and cards are kept by the player who holds the ball (`BallHolder`).
    bool playOff = false;              ///< The extra stage on hole 1 after a carried last pot.
    std::array<uint8_t, 2> holesWon{}; ///< A match's sides' by team, the ladder's two players' by seat.
    uint32_t turnSerial = 0;           ///< Counts the turns named, so that a late shot clock knows its own.
    bool firstTurnOfHole = false;      ///< The clock of the hole's first turn waits for the opening.
    /// The balls' holders in the order they tee off on the hole in play: by seat on the first hole, then as the
    /// clients order the next tees after a hole (`teePartner` is the partner of each side who tees off, by seat).
    std::vector<const User*> teeOrder;
    std::map<const User*, size_t> teePartner;
    std::map<const User*, uint8_t> timeOuts;     ///< On the hole in play.
    std::map<const User*, uint8_t> givenUp;      ///< Holes given up at the stroke limit, in the round.
    std::map<const User*, uint8_t> replaysLeft;  ///< Of the shot replays that the round allows each player.
    std::set<const User*> reportedChat;          ///< Who has reported the round's chat.
    bool awaitingGoStop = false;                 ///< The ladder waits for the one left to say whether to play on.
    std::map<const User*, const User*> followed; ///< Each observer's player.
    /// Each shooter's round Zel and second round value, as his last shot report had them; the game's end sends them.
    std::map<const User*, std::pair<int32_t, int32_t>> reportedZel;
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
/// The shooter has declared the ball unplayable and chosen where to drop it: everybody drops it there, the drop costs
/// a stroke, and the shooter aims afresh with a new shot clock.
bool DropBall(World& world, const User& player, CPacketReader& place);
/// The shooter's report of where the ball came to rest goes to everybody, and counts.
bool TakeShotEnd(const User& player, CPacketReader& report);
/// A player has seen the shot out; once every real player has, the round goes on.
void ShotSeenBy(World& world, const User& player);
/// A player has left the round: it goes on without whatever it awaited of them, unless the one left is asked first
/// whether to play on alone.
void GoOnWithout(World& world, Room& room, const User& leaver);
/// Goes on with whatever the round waits for that it does not need any more.
void Resume(World& world, Room& room);
/// The player leaves a round in play, by request or with a lost link: the others are told, and it goes on.
void LeaveRoundInPlay(World& world, User& player);

/// The hole number in play.
uint8_t HoleInPlayNumber(const RoundInPlay& round);
/// To every player of the round who has not left it, and to its observers.
void SendToRound(const Room& room, const CPacketWriter& packet);
/// Counts a shot that never came: the shot clock ran out on the turn holder, who loses the stroke.
void CountTimeOut(World& world, Room& room);
/// The player's answer to whether to play on alone: on (the turn in play is named again, since the client waits for
/// it), or the game ends.
void GoOnOrStop(World& world, User& player, bool goOn);

} // namespace stand_in
