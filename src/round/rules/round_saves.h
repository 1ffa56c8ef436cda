// The files that keep a shot or a round to play again: the shot save of one player's shot, the round recording of
// every hole's wind and every shot, and the round state of course, hole and players. Each has an explicit layout,
// little-endian. A player's round record takes 1480 bytes: its fields in their order, each on a 4-byte boundary with
// zero bytes between, and every held value as a 16-byte cell whose first four bytes hold the value and the rest zero.
// A reader takes a file whole or refuses it: a short or overlong file, an impossible count, hole or slot changes
// nothing.
#pragma once

#include "base/bytes.h"
#include "base/math/vec3.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/records/user_record.h"
#include "round/data/round_document.h"
#include "round/data/swing_gauge_values.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The set-up of one shot, taken at its impact, from which the same shot can be flown again.
struct ShotSnapshot {
    static constexpr size_t kSize = 104;

    uint8_t hole = 0;
    Vec3 wind;
    uint8_t weather = 0;
    uint8_t shotNumber = 0; ///< The stroke being played.
    SwingGaugeValues gauge;
    Vec3 ballPosition;
    float aimYaw = 0;
    float spinX = 0, spinY = 0;
    uint32_t objectClock = 0; ///< The movers' clock at the shot; 0 before the first recorded shot.
    uint32_t shotFlags = 0;
    uint32_t powerShotArmed = 0;
    std::array<char, 4> clubName{}; ///< Zero-terminated unless it fills all four.
    uint8_t lieVariant = 0;
    uint32_t armedItem = 0;

    std::string ClubName() const;
    /// Longer names keep their first four characters.
    void SetClubName(std::string_view name);
};

void WriteShotSnapshot(ByteWriter& out, const ShotSnapshot& snapshot);
/// False, with the snapshot unchanged, when the reader holds too few bytes.
bool ReadShotSnapshot(ByteReader& in, ShotSnapshot& snapshot);

constexpr size_t kRoundRecordSize = 1480;

void WriteRoundRecord(ByteWriter& out, const PlayerRoundRecord& record);
/// The fields of the layout; the others keep what `record` had. False, and no change, on too few bytes.
bool ReadRoundRecord(ByteReader& in, PlayerRoundRecord& record);

/// "save/zelvo_%03d.sav": one player's shot with all it needs to be flown again.
struct ShotSaveFile {
    static constexpr size_t kSize = 2945;
    static constexpr size_t kVersionSize = 32;

    std::string version; ///< The server's; cut to 31 bytes so that it ends in a zero.
    uint8_t course = 0;
    PlayerRoundRecord player;
    UserInfoRecord roomSlot;
    CharacterEquip equip;
    ShotSnapshot snapshot;
    uint8_t holeVariant = 0;

    Bytes Encode() const;
    static std::optional<ShotSaveFile> Decode(ByteSpan bytes);
};

/// "%s.sav": course, hole, every player and whose turn it is.
struct RoundStateFile {
    uint8_t course = 0;
    uint8_t hole = 0;
    std::vector<PlayerRoundRecord> players;
    uint8_t currentSlot = 0;

    Bytes Encode() const;
    static std::optional<RoundStateFile> Decode(ByteSpan bytes);
};

/// The parts of a round recording, "save/save_%03d.dat", one after the other without tags.
struct RecordingStart {
    uint8_t course = 0;
    uint8_t hole = 0; ///< The first of the hole order.
    std::vector<PlayerRoundRecord> players;
};

Bytes EncodeRecordingStart(const RecordingStart& start);
Bytes EncodeRecordingWind(const Vec3& wind);
Bytes EncodeRecordingShot(const ShotSnapshot& snapshot);
/// Each reads its part at the reader's position; on a refusal the position is where it was.
std::optional<RecordingStart> ReadRecordingStart(ByteReader& in);
std::optional<Vec3> ReadRecordingWind(ByteReader& in);
std::optional<ShotSnapshot> ReadRecordingShot(ByteReader& in);
