/*
 * Draws a round's chance events and wraps players' reports for the rest of the room. RoundStart
 * has to run first, since it fills the hole order and seeds; WindBeforeTurn then moves the same
 * number sequence on, so an added, dropped or reordered draw changes what follows for a given
 * seed. The wind is kept twice, as the bytes of a packet and as the server's own value in
 * RoundTurns, and both must change together. The relay functions touch no round state: they parse
 * a report and pass it to SendToOthers.
 */
#include "devkit/server/round/round_turns.h"

#include "gamedata/records/round_rules.h"
#include "gamedata/records/turn_relays.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stand_in {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
/// A direction byte of a step turns the wind by (byte - 128) x 20 / 128 degrees.
constexpr int kNoTurn = 128;
constexpr int kLargestTurn = 32; ///< 5 degrees.

// An empty relay stands for a rejected report and gives false, with nothing sent. True means that
// the report was good, even when the player is alone in the room and nobody hears it.
bool SendToOthers(const Room& room, const User& player, const std::optional<CPacketWriter>& relay)
{
    if (!relay)
        return false;
    for (const User* other : room.players)
        if (other != &player)
            other->Send(*relay);
    return true;
}

} // namespace

uint32_t RoundTurns::Draw(uint32_t below)
{
    // A 32-bit linear congruential step; the high bits are the well mixed ones.
    chance = chance * 1664525u + 1013904223u;
    // Scales the upper 24 bits of the state to the range: with those bits at 0x800000, half of
    // their span, and below at 3, the result is 1. The 64-bit product keeps a large below from
    // overflowing.
    return static_cast<uint32_t>((uint64_t{chance >> 8} * below) >> 24);
}

uint32_t RoundTurns::Value()
{
    chance = chance * 1664525u + 1013904223u;
    return chance;
}

RoundRules RulesOf(const LobbyRoomEntry& room)
{
    return {.course = room.course,
            .mode = room.mode,
            .holeSelection = room.holeSelection,
            .holeCount = room.holeCount,
            .matchId = room.matchId,
            .shotTimeMs = room.shotTimeMs,
            .gameTimeMs = room.gameTimeMs};
}

CPacketWriter RoundStart(const LobbyRoomEntry& room, RoundTurns& round)
{
    constexpr int kHoles = static_cast<int>(kCourseHoles);
    const int count = std::clamp<int>(room.holeCount, 1, kHoles);
    // A back round of 9 holes starts at index 9, so the order runs 10 to 18 and then wraps to 1 to
    // 9. With 18 holes the index is 0, as for a front round.
    const int first = room.holeSelection == HoleSelection::Back ? kHoles - count : 0;
    for (int i = 0; i < kHoles; ++i)
        round.holeOrder[i] = static_cast<uint8_t>((first + i) % kHoles + 1);
    if (room.holeSelection == HoleSelection::Random) {
        // Swaps from the last entry down, drawing from the entries up to and including i, so that
        // an entry can also stay where it is. The shuffle uses up draws before the seeds do.
        for (int i = kHoles - 1; i > 0; --i)
            std::swap(round.holeOrder[i], round.holeOrder[round.Draw(static_cast<uint32_t>(i) + 1)]);
    }

    CPacketWriter packet = Packet(FromGame::RoundStart, RulesOf(room));
    for (size_t entry = 0; entry < round.holeOrder.size(); ++entry) {
        const uint32_t seed = round.Draw(1u << 24) << 8 | round.Draw(256);
        round.seeds[entry] = seed;
        WriteFields(packet, PlannedHole{.seed = seed, .number = round.holeOrder[entry]});
    }
    return packet;
}

CPacketWriter WindBeforeTurn(RoundTurns& round)
{
    RoundWind& wind = round.wind;
    if (!round.holeHadATurn) {
        round.holeHadATurn = true;
        const auto strength = static_cast<uint8_t>(round.Draw(RoundWind::kStrongest)); // 0 to 8: a wind of 1 to 9
        const auto direction = static_cast<uint8_t>(round.Draw(255));                  // 0 to 254
        wind.strength = strength + 1;
        wind.direction = static_cast<float>(direction) * std::numbers::pi_v<float> / 127.5f;
        return Packet(FromGame::Wind,
                      WindPacket{.strength = strength, .direction = direction, .absolute = WindPacket::kAbsolute});
    }
    // A strength byte s changes the wind by s / 2 - 2: 2, 4 and 6 weaken it by one, keep it, or strengthen it.
    const int change = static_cast<int>(round.Draw(3)) - 1;
    const auto strength = static_cast<uint8_t>(2 * (change + 2));
    const int turn = static_cast<int>(round.Draw(2 * kLargestTurn + 1)) - kLargestTurn;
    const auto direction = static_cast<uint8_t>(kNoTurn + turn);
    // At the limits the server's value stays put while the packet still carries the step: at
    // strength 9 a change of +1 sends byte 6 and leaves 9.
    wind.strength = std::clamp(wind.strength + change, RoundWind::kWeakest, RoundWind::kStrongest);
    wind.direction += static_cast<float>(turn) * 20 / 128 * std::numbers::pi_v<float> / 180;
    // A turn is at most 5 degrees either way, so one correction brings the direction back into
    // range.
    if (wind.direction > kTwoPi)
        wind.direction -= kTwoPi;
    else if (wind.direction < 0)
        wind.direction += kTwoPi;
    return Packet(FromGame::Wind,
                  WindPacket{.strength = strength, .direction = direction, .absolute = WindPacket::kStep});
}

std::optional<CPacketWriter> RelayedClub(const User& player, CPacketReader& report)
{
    const uint8_t club = report.ReadU8();
    if (report.Failed() || club > kLastClub)
        return std::nullopt;
    return Packet(FromGame::PlayerClub, ClubRelay{.player = player.Number(), .club = club});
}

bool RelayClub(const Room& room, const User& player, CPacketReader& report)
{
    return SendToOthers(room, player, RelayedClub(player, report));
}

std::optional<CPacketWriter> RelayedAim(const User& player, CPacketReader& report)
{
    const float aim = report.ReadFloat();
    // NaN and the infinities would pass as well-formed floats, so they are stopped here before
    // they reach the other clients.
    if (report.Failed() || !std::isfinite(aim))
        return std::nullopt;
    return Packet(FromGame::PlayerAim, AimRelay{.player = player.Number(), .aim = aim});
}

bool RelayAim(const Room& room, const User& player, CPacketReader& report)
{
    return SendToOthers(room, player, RelayedAim(player, report));
}

} // namespace stand_in
