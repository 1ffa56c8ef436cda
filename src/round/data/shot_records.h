// The two records of one shot that cross the network: what the shooter struck (sent in packet 35, relayed to every
// client in packet 33) and where the ball came to rest (sent in packet 51, the shooter's relayed in packet 50), and the
// swing's key list that goes with the shot (packet 107). Little-endian and packed, field after field.
#pragma once

#include "base/bytes.h"
#include "base/math/vec3.h"

#include <cstdint>
#include <optional>
#include <span>

/// Everything that decides a shot, so that every client simulates the same flight.
struct ShotRecord {
    static constexpr size_t kSize = 46;

    float gaugePower = 0;
    float gaugeImpact = 0;
    float sideSpin = 0;
    float backSpin = 0;
    uint8_t impactGrade = 0;
    uint32_t shotFlags = 0;
    uint32_t objectClock = 0;
    float facing = 0;
    uint32_t timeUsedMs = 0;
    float idealImpact = 0;
    uint8_t clubIndex = 0;
    float aimDistanceOffset = 0;
    float spotAimOffset = 0;

    /// The fields in their order on the wire.
    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.gaugePower, r.gaugeImpact, r.sideSpin, r.backSpin, r.impactGrade, r.shotFlags, r.objectClock, r.facing,
           r.timeUsedMs, r.idealImpact, r.clubIndex, r.aimDistanceOffset, r.spotAimOffset);
    }

    Bytes Write() const;
    /// None unless exactly `kSize` bytes or more are there; extra bytes are left alone.
    static std::optional<ShotRecord> Read(ByteSpan bytes);
};

/// Where a shot ended and what it left on the player's record.
struct ShotEndReport {
    static constexpr size_t kSize = 33;

    uint32_t connectionId = 0;
    Vec3 restingPosition;
    uint8_t result = 0; ///< 2 playable, 3 penalty area, 4 holed, 5 unplayable; 0 no report.
    uint8_t lieVariant = 0;
    uint8_t replayFlags = 0;
    int32_t roundZel = 0;
    int32_t roundValue = 0;
    uint32_t shotEvents = 0;
    uint16_t lastSample = 0;

    /// The fields in their order on the wire.
    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.connectionId, r.restingPosition.x, r.restingPosition.y, r.restingPosition.z, r.result, r.lieVariant,
           r.replayFlags, r.roundZel, r.roundValue, r.shotEvents, r.lastSample);
    }

    Bytes Write() const;
    static std::optional<ShotEndReport> Read(ByteSpan bytes);
};

/// The most key codes that one list carries: its count is a single byte.
inline constexpr size_t kMaxSwingKeys = 255;
/// The count byte and the codes; a longer list sends its first `kMaxSwingKeys` codes.
Bytes WriteSwingKeys(std::span<const uint32_t> codes);
