// What the server says between the turns of a round: the wind before each turn, and the club that a player holds to
// the others. The round script calls these; they only read and change the round's own state.
#pragma once

#include "devkit/server/world/world.h"
#include "gamedata/records/round_rules.h"

#include <array>
#include <cstdint>
#include <optional>

namespace stand_in {

/// The wind as the room's clients have it after the packets so far.
struct RoundWind {
    static constexpr int kWeakest = 1, kStrongest = 9;

    int strength = kWeakest;
    float direction = 0; ///< Radians, 0 to 2 pi.
};

/// The round's state that these turns read and change.
struct RoundTurns {
    explicit RoundTurns(uint32_t seed) : chance(seed) {}

    uint32_t chance;                               ///< The round's own sequence, so that a round repeats from its seed.
    std::array<uint8_t, kCourseHoles> holeOrder{}; ///< Hole numbers in the order of play, all eighteen.
    std::array<uint32_t, kCourseHoles> seeds{};    ///< Of the order's entries, as the round's start gave them.
    bool holeHadATurn = false;                     ///< Cleared when a hole begins.
    RoundWind wind;

    /// 0 to `below` - 1.
    uint32_t Draw(uint32_t below);
    /// Any 32-bit value: the next step of the same sequence.
    uint32_t Value();
};

inline constexpr uint8_t kLastClub = 14;

/// A room's rules as a round's start and an observer's way in tell them.
RoundRules RulesOf(const LobbyRoomEntry& room);

/// Packet 30, which starts the round in every client of the room: the room's rules, and for each of the eighteen
/// entries of the hole order a seed (which also picks the hole's pin) and a hole number. The room's holes come first,
/// from hole 1 on a front selection, ending at hole 18 on a back one, and shuffled on a random one; the rest of the
/// eighteen follow, so that every entry names a hole. Fills the round's hole order.
CPacketWriter RoundStart(const LobbyRoomEntry& room, RoundTurns& round);

/// Packet 39 before a turn: an absolute wind before a hole's first turn, and a small step from the last before the
/// others. No byte is ever 255, which would let each client draw a wind of its own.
CPacketWriter WindBeforeTurn(RoundTurns& round);

/// A player's packet 40 as the room's other players get it: 37 {connection id, club}. Nothing for a report that is cut
/// short or names a club past the last: a client takes the index as it stands.
std::optional<CPacketWriter> RelayedClub(const User& player, CPacketReader& report);

/// Sends the relay to everybody in the room but the player.
bool RelayClub(const Room& room, const User& player, CPacketReader& report);

/// A player's packet 37 as the room's other players get it: 34 {connection id, aim}. Nothing for a report that is cut
/// short or whose aim is no finite number.
std::optional<CPacketWriter> RelayedAim(const User& player, CPacketReader& report);

/// Sends the relay to everybody in the room but the player.
bool RelayAim(const Room& room, const User& player, CPacketReader& report);

} // namespace stand_in
