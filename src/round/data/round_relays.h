// The records that the game server relays between the players of a round, beside the shot's own two
// (shot_records.h), as the wire has them.
#pragma once

#include "base/math/vec3.h"
#include "gamedata/basics/wire.h"

#include <array>
#include <cstdint>

/// Three floats on the wire.
using WireVec3 = std::array<float, 3>;

constexpr Vec3 ToVec3(const WireVec3& v)
{
    return {v[0], v[1], v[2]};
}

constexpr WireVec3 ToWire(const Vec3& v)
{
    return {v.x, v.y, v.z};
}

/// One player's result at the end of the game, which the rule applies to his round record when the game ends.
struct FinalResultRecord : WireRecord<FinalResultRecord, 21> {
    uint32_t connectionId = 0;
    uint8_t finalRank = 0;
    int8_t totalScore = 0;
    uint8_t totalStrokes = 0;
    int16_t experienceGain = 0; ///< In the ladder, the ladder points gained.
    int32_t roundZel = 0;
    int32_t roundValue = 0;
    uint32_t zelGain = 0; ///< The Zel battle's.

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.connectionId, r.finalRank, r.totalScore, r.totalStrokes, r.experienceGain, r.roundZel, r.roundValue,
           r.zelGain);
    }
};

/// What the shooter does while the others look on: a kind and its value.
struct ShooterEvent : WireRecord<ShooterEvent, 5> {
    uint8_t kind = 0;
    float value = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.kind, r.value); }
};

/// A snapshot of one player's round, which carries a running round to an observer.
struct PlayerSyncRecord : WireRecord<PlayerSyncRecord, 167> {
    float aimYaw = 0;
    WireVec3 teePosition{};
    WireVec3 ballPosition{};
    std::array<uint8_t, 18> holeStrokes{};
    std::array<uint8_t, 18> holePutts{};
    std::array<int32_t, 18> holeScores{};
    uint32_t totalScore = 0;
    uint8_t totalStrokes = 0;
    int32_t roundZel = 0;
    uint8_t hasItems = 0;
    uint32_t armedItem = 0;
    float powerGauge = 0;
    uint8_t lieVariant = 0;
    uint8_t penaltyCount = 0;
    uint8_t powerShot = 0; ///< 1 while armed.
    uint8_t club = 0;      ///< The index in the club set.
    uint32_t contactValue = 0;
    uint8_t state = 0;
    int32_t roundValue = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.aimYaw, r.teePosition, r.ballPosition, r.holeStrokes, r.holePutts, r.holeScores, r.totalScore);
        io(r.totalStrokes, r.roundZel, r.hasItems, r.armedItem, r.powerGauge, r.lieVariant, r.penaltyCount);
        io(r.powerShot, r.club, r.contactValue, r.state, r.roundValue);
    }
};
