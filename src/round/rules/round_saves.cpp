/*
 * Turns shot saves, round states and the pieces of a recording into bytes and back. One list of
 * fields per record serves both directions: AlignedWriter or AlignedReader is passed through it,
 * so reading cannot get out of step with writing. A record is read from a part of fixed size into
 * a local copy, which reaches the caller only if every field was good. The decoders of whole files
 * also check the total size and the ranges of the numbers used as a hole, a count or a slot.
 * Changing a field list changes the stored format.
 */
#include "round/rules/round_saves.h"

#include "base/math/finite.h"
#include "round/data/vec3_bytes.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

constexpr size_t kAlignment = 4;
// A CValueHolder takes this much: four bytes of number, then twelve of zeros.
constexpr size_t kCellSize = 16;
constexpr size_t kWindSize = 12;

/// Writes a record's fields each on its boundary from the record's start, with zero bytes between.
class AlignedWriter {
public:
    // Boundaries count from where the record starts, not from the start of the output. A record
    // that begins at byte 33 therefore begins aligned, with no filler before its first field.
    explicit AlignedWriter(ByteWriter& out) : m_out(out), m_start(out.Size()) {}

    template <class T>
    void operator()(T value)
    {
        // Single bytes are packed; anything larger goes on a boundary of four, 16-bit numbers
        // included. After one byte at offset 4, a 32-bit number gets three zeros and lands at 8.
        if constexpr (sizeof(T) > 1)
            Align();
        m_out.Write(value);
    }
    void operator()(const Vec3& v)
    {
        Align();
        WriteVec3(m_out, v);
    }
    void operator()(const CValueHolder& held)
    {
        Align();
        m_out.WriteI32(held.GetInt());
        m_out.WriteZeros(kCellSize - sizeof(int32_t));
    }
    template <class T, size_t N>
    void operator()(const std::array<T, N>& values)
    {
        // Elements go through the overloads one by one: three bytes take 3 bytes, while three
        // 16-bit numbers have two zeros between neighbours.
        for (const T& value : values)
            (*this)(value);
    }
    void Align()
    {
        while ((m_out.Size() - m_start) % kAlignment)
            m_out.WriteU8(0);
    }

private:
    ByteWriter& m_out;
    size_t m_start;
};

/// A number of a save or a recording: one that is not finite fails the reader, as a ball or a wind made of it could
/// not fly.
template <class T>
T ReadChecked(ByteReader& in)
{
    const T value = in.Read<T>();
    // Integers pass as they are. The zero returned for a bad float is only a filler, as the
    // callers look at Failed() before they hand the record on.
    if constexpr (std::is_floating_point_v<T>) {
        if (!AllFinite(value)) {
            in.Fail();
            return T{};
        }
    }
    return value;
}

Vec3 ReadFiniteVec3(ByteReader& in)
{
    const Vec3 v = ReadVec3(in);
    if (!AllFinite(v.x, v.y, v.z)) {
        in.Fail();
        return {};
    }
    return v;
}

/// Reads what AlignedWriter wrote; the reader holds exactly the record.
class AlignedReader {
public:
    // Boundaries are taken from the reader's own position, so it must be given a part cut out by
    // TakePart; with a whole file's reader they would be counted from the start of the file.
    explicit AlignedReader(ByteReader& in) : m_in(in) {}

    template <class T>
    void operator()(T& value)
    {
        if constexpr (sizeof(T) > 1)
            Align();
        value = ReadChecked<T>(m_in);
    }
    void operator()(Vec3& v)
    {
        Align();
        v = ReadFiniteVec3(m_in);
    }
    void operator()(CValueHolder& held)
    {
        Align();
        held.Set(m_in.ReadI32());
        m_in.Skip(kCellSize - sizeof(int32_t));
    }
    template <class T, size_t N>
    void operator()(std::array<T, N>& values)
    {
        for (T& value : values)
            (*this)(value);
    }
    // At position 5 this skips 4 - 1 = 3 bytes. The outer remainder is for a position already on a
    // boundary: at 8 it turns 4 into 0.
    void Align() { m_in.Skip((kAlignment - m_in.Position() % kAlignment) % kAlignment); }

private:
    ByteReader& m_in;
};

/// The record's fields in their stored order; `io` reads or writes each.
template <class Record, class Io>
void RoundRecordFields(Record& r, Io& io)
{
    // The order and the types are the format: moving a field or changing its width shifts what
    // follows, and earlier data would be read wrongly. The total must also stay at
    // kRoundRecordSize, which ReadRoundRecord cuts out. When writing, `Record` is deduced as
    // const.
    io(r.state), io(r.order), io(r.teePosition), io(r.ballPosition);
    io(r.holeStrokes), io(r.holePutts), io(r.holeScores), io(r.holeValues);
    io(r.playerColour), io(r.connectionId), io(r.hasItems), io(r.armedItem), io(r.presentBefore), io(r.powerGauge);
    io(r.lieVariant), io(r.timeOutsOnHole), io(r.giveUps), io(r.shotEventFlags), io(r.despairShown);
    io(r.penaltyCount), io(r.team), io(r.partner), io(r.playTimeMs), io(r.turnNibbles), io(r.totalStrokesByte);
    io(r.totalScore), io(r.roundZel), io(r.roundValue), io(r.holePosition);
    io(r.statPower), io(r.statImpact), io(r.statControl), io(r.statSpin), io(r.statCurve);
    io(r.chatBlocked), io(r.prizes.prizeItems), io(r.prizes.extraCount), io(r.prizes.extraValues);
    io(r.shotBonusKind), io(r.shotBonusFlag), io(r.zelGain), io(r.roundBalance), io(r.holeZelResult), io(r.level);
}

/// The snapshot's fields in their stored order, each on its boundary; `io` reads or writes each.
template <class Snapshot, class Io>
void ShotSnapshotFields(Snapshot& s, Io& io)
{
    io(s.hole), io(s.wind), io(s.weather), io(s.shotNumber);
    // A reference, not a copy: when reading, the values have to land in the snapshot itself.
    auto& gauge = s.gauge;
    io(gauge.gaugePower), io(gauge.gaugeImpact), io(gauge.gaugeCursor), io(gauge.gaugeCursorRounded);
    io(gauge.impactGrade), io(gauge.impactFlag), io(gauge.swingWord), io(gauge.idealImpact), io(gauge.presetPower);
    io(s.ballPosition), io(s.aimYaw), io(s.spinX), io(s.spinY), io(s.objectClock), io(s.shotFlags);
    io(s.powerShotArmed), io(s.clubName), io(s.lieVariant), io(s.armedItem);
}

/// The next `size` bytes as a reader of their own, or nothing (and no move) when fewer remain.
std::optional<ByteReader> TakePart(ByteReader& in, size_t size)
{
    if (in.Failed() || in.Remaining() < size)
        return std::nullopt;
    // Moves `in` past the whole part at once, so what follows is found at its place however much
    // of the part the fields use.
    return ByteReader(in.ReadBytes(size));
}

constexpr bool IsHoleNumber(uint8_t hole)
{
    // Holes count from 1, so a zero is refused.
    return hole >= 1 && hole <= kCourseHoles;
}

constexpr bool IsPlayerCount(uint8_t count)
{
    return count >= 1 && count <= 4;
}

void WriteEquip(ByteWriter& out, const CharacterEquip& equip)
{
    // Packed without filler, unlike the records above. ReadEquip must keep the same order.
    out.WriteU32(equip.characterId);
    out.WriteU8(equip.partSlotCount);
    out.WriteU8(equip.slotCount);
    out.WriteU8(equip.hairColour);
    out.WriteU8(equip.shirtColour);
    for (ItemTypeId part : equip.parts)
        out.WriteU32(part);
}

void ReadEquip(ByteReader& in, CharacterEquip& equip)
{
    equip.characterId = in.ReadU32();
    equip.partSlotCount = in.ReadU8();
    equip.slotCount = in.ReadU8();
    equip.hairColour = in.ReadU8();
    equip.shirtColour = in.ReadU8();
    for (ItemTypeId& part : equip.parts)
        part = in.ReadU32();
}

// The 8 is the character id's four bytes and four single bytes, which leaves 96 for the parts. A
// change to PartList that would alter the saved size stops the build below.
constexpr size_t kEquipSize = 8 + sizeof(PartList);
static_assert(kEquipSize == 104, "a slot's equipment takes 104 bytes");

} // namespace

std::string ShotSnapshot::ClubName() const
{
    // A name that fills the array has no zero behind it; the search then ends at the array's end
    // and the whole array is the name.
    return std::string(clubName.data(), std::find(clubName.begin(), clubName.end(), '\0'));
}

void ShotSnapshot::SetClubName(std::string_view name)
{
    // Cleared first, so that a shorter name leaves nothing of the longer one before it. A name
    // longer than the array is cut.
    clubName.fill('\0');
    std::memcpy(clubName.data(), name.data(), std::min(name.size(), clubName.size()));
}

void WriteShotSnapshot(ByteWriter& out, const ShotSnapshot& s)
{
    AlignedWriter writer(out);
    ShotSnapshotFields(s, writer);
}

bool ReadShotSnapshot(ByteReader& whole, ShotSnapshot& snapshot)
{
    std::optional<ByteReader> part = TakePart(whole, ShotSnapshot::kSize);
    if (!part)
        return false;
    ShotSnapshot read;
    AlignedReader reader(*part);
    ShotSnapshotFields(read, reader);
    if (part->Failed())
        return false;
    // On failure the caller's snapshot is unchanged, but `whole` has moved past the part unless
    // there were too few bytes for it.
    snapshot = read;
    return true;
}

void WriteRoundRecord(ByteWriter& out, const PlayerRoundRecord& record)
{
    AlignedWriter writer(out);
    RoundRecordFields(record, writer);
    // Fills up the end, so that a record's length is a multiple of four. The snapshot is written
    // without this step.
    writer.Align();
}

bool ReadRoundRecord(ByteReader& whole, PlayerRoundRecord& record)
{
    std::optional<ByteReader> part = TakePart(whole, kRoundRecordSize);
    if (!part)
        return false;
    // Starts from the caller's record, so members that are not in the field list keep their
    // values.
    PlayerRoundRecord read = record;
    AlignedReader reader(*part);
    RoundRecordFields(read, reader);
    if (part->Failed())
        return false;
    record = read;
    return true;
}

Bytes ShotSaveFile::Encode() const
{
    ByteWriter out;
    const std::string_view text(version);
    // Cut to one character less than the field, so its last byte stays free.
    out.WriteFixedString(text.substr(0, std::min(text.size(), kVersionSize - 1)), kVersionSize);
    out.WriteU8(course);
    WriteRoundRecord(out, player);
    roomSlot.Write(out);
    WriteEquip(out, equip);
    WriteShotSnapshot(out, snapshot);
    out.WriteU8(holeVariant);
    return out.Take();
}

std::optional<ShotSaveFile> ShotSaveFile::Decode(ByteSpan bytes)
{
    // The exact size is required before anything is read, so a save that is cut short or has extra
    // bytes is refused at once.
    if (bytes.size() != kSize)
        return std::nullopt;
    ByteReader in(bytes);
    ShotSaveFile file;
    file.version = in.ReadFixedString(kVersionSize);
    file.course = in.ReadU8();
    if (!ReadRoundRecord(in, file.player))
        return std::nullopt;
    file.roomSlot = UserInfoRecord::Read(in);
    ReadEquip(in, file.equip);
    if (!ReadShotSnapshot(in, file.snapshot))
        return std::nullopt;
    file.holeVariant = in.ReadU8();
    // The hole to check is the one in the snapshot. The variant may be 0, 1 or 2.
    if (in.Failed() || !in.AtEnd() || !IsHoleNumber(file.snapshot.hole) || file.holeVariant >= 3)
        return std::nullopt;
    return file;
}

Bytes RoundStateFile::Encode() const
{
    ByteWriter out;
    out.WriteU8(course);
    out.WriteU8(hole);
    // The count is stored in one byte, and Decode takes back only one to four players.
    out.WriteU8(static_cast<uint8_t>(players.size()));
    for (const PlayerRoundRecord& player : players)
        WriteRoundRecord(out, player);
    out.WriteU8(currentSlot);
    return out.Take();
}

std::optional<RoundStateFile> RoundStateFile::Decode(ByteSpan bytes)
{
    ByteReader in(bytes);
    RoundStateFile file;
    file.course = in.ReadU8();
    file.hole = in.ReadU8();
    const uint8_t count = in.ReadU8();
    // Three bytes of head, the records and one byte for the current slot: two players need 3 + 2 *
    // kRoundRecordSize + 1. Checking this first means the list is sized only from a good count.
    if (in.Failed() || !IsHoleNumber(file.hole) || !IsPlayerCount(count) ||
        bytes.size() != 3 + count * kRoundRecordSize + 1)
        return std::nullopt;
    file.players.resize(count);
    for (PlayerRoundRecord& player : file.players)
        if (!ReadRoundRecord(in, player))
            return std::nullopt;
    file.currentSlot = in.ReadU8();
    // The slot is an index into the players: with two of them it may be 0 or 1.
    if (in.Failed() || file.currentSlot >= count)
        return std::nullopt;
    return file;
}

Bytes EncodeRecordingStart(const RecordingStart& start)
{
    ByteWriter out;
    // The same head and records as a round state, but no current slot at the end.
    out.WriteU8(start.course);
    out.WriteU8(start.hole);
    out.WriteU8(static_cast<uint8_t>(start.players.size()));
    for (const PlayerRoundRecord& player : start.players)
        WriteRoundRecord(out, player);
    return out.Take();
}

Bytes EncodeRecordingWind(const Vec3& wind)
{
    ByteWriter out;
    WriteVec3(out, wind);
    return out.Take();
}

Bytes EncodeRecordingShot(const ShotSnapshot& snapshot)
{
    ByteWriter out;
    WriteShotSnapshot(out, snapshot);
    return out.Take();
}

std::optional<RecordingStart> ReadRecordingStart(ByteReader& in)
{
    if (in.Failed() || in.Remaining() < 3)
        return std::nullopt;
    const size_t before = in.Position();
    RecordingStart start;
    start.course = in.ReadU8();
    start.hole = in.ReadU8();
    const uint8_t count = in.ReadU8();
    if (!IsHoleNumber(start.hole) || !IsPlayerCount(count) || in.Remaining() < count * kRoundRecordSize) {
        // Puts the reader back before the head, so the caller can go on from where it stood.
        in.Seek(before);
        return std::nullopt;
    }
    start.players.resize(count);
    for (PlayerRoundRecord& player : start.players)
        ReadRoundRecord(in, player);
    return start;
}

std::optional<Vec3> ReadRecordingWind(ByteReader& in)
{
    // Too few bytes leave `in` where it was. A wind that is not finite also gives nothing, but its
    // 12 bytes have then been passed.
    std::optional<ByteReader> part = TakePart(in, kWindSize);
    if (!part)
        return std::nullopt;
    const Vec3 wind = ReadFiniteVec3(*part);
    if (part->Failed())
        return std::nullopt;
    return wind;
}

std::optional<ShotSnapshot> ReadRecordingShot(ByteReader& in)
{
    ShotSnapshot snapshot;
    if (!ReadShotSnapshot(in, snapshot))
        return std::nullopt;
    return snapshot;
}
