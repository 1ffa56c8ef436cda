#include "round/data/shot_records.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "round/data/vec3_bytes.h"

#include <algorithm>

Bytes ShotRecord::Write() const
{
    ByteWriter out;
    out.Reserve(kSize);
    out.WriteFloat(gaugePower);
    out.WriteFloat(gaugeImpact);
    out.WriteFloat(sideSpin);
    out.WriteFloat(backSpin);
    out.WriteU8(impactGrade);
    out.WriteU32(shotFlags);
    out.WriteU32(objectClock);
    out.WriteFloat(facing);
    out.WriteU32(timeUsedMs);
    out.WriteFloat(idealImpact);
    out.WriteU8(clubIndex);
    out.WriteFloat(aimDistanceOffset);
    out.WriteFloat(spotAimOffset);
    return out.Take();
}

std::optional<ShotRecord> ShotRecord::Read(ByteSpan bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    ByteReader in(bytes);
    ShotRecord r;
    r.gaugePower = in.ReadFloat();
    r.gaugeImpact = in.ReadFloat();
    r.sideSpin = in.ReadFloat();
    r.backSpin = in.ReadFloat();
    r.impactGrade = in.ReadU8();
    r.shotFlags = in.ReadU32();
    r.objectClock = in.ReadU32();
    r.facing = in.ReadFloat();
    r.timeUsedMs = in.ReadU32();
    r.idealImpact = in.ReadFloat();
    r.clubIndex = in.ReadU8();
    r.aimDistanceOffset = in.ReadFloat();
    r.spotAimOffset = in.ReadFloat();
    return r;
}

Bytes ShotEndReport::Write() const
{
    ByteWriter out;
    out.Reserve(kSize);
    out.WriteU32(connectionId);
    WriteVec3(out, restingPosition);
    out.WriteU8(result);
    out.WriteU8(lieVariant);
    out.WriteU8(replayFlags);
    out.WriteI32(roundZel);
    out.WriteI32(roundValue);
    out.WriteU32(shotEvents);
    out.WriteU16(lastSample);
    return out.Take();
}

std::optional<ShotEndReport> ShotEndReport::Read(ByteSpan bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    ByteReader in(bytes);
    ShotEndReport r;
    r.connectionId = in.ReadU32();
    r.restingPosition = ReadVec3(in);
    r.result = in.ReadU8();
    r.lieVariant = in.ReadU8();
    r.replayFlags = in.ReadU8();
    r.roundZel = in.ReadI32();
    r.roundValue = in.ReadI32();
    r.shotEvents = in.ReadU32();
    r.lastSample = in.ReadU16();
    return r;
}

Bytes WriteSwingKeys(std::span<const uint32_t> codes)
{
    const size_t count = std::min(codes.size(), kMaxSwingKeys);
    ByteWriter out;
    out.Reserve(1 + 4 * count);
    out.WriteU8(uint8_t(count));
    for (size_t i = 0; i < count; ++i)
        out.WriteU32(codes[i]);
    return out.Take();
}
