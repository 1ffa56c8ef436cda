/*
 * Turns the bytes of a hole file into records, one static Read per record type, each taking its
 * fields from a shared ByteReader in stored order. The reader's position is the only link between
 * the calls, so a field read out of turn, or with another width, shifts everything after it. Only
 * the path reader checks a count itself. The byte totals of the reads must stay equal to the size
 * constants in the header.
 */
#include "round/data/hole_records.h"

#include "base/text.h"
#include "round/data/vec3_bytes.h"

#include <algorithm>
#include <cmath>

namespace {

template <size_t Width>
void ReadText(ByteReader& in, FixedText<Width>& text)
{
    // The field always takes Width bytes from the file, however short its text is. No terminator
    // is added, so a name may fill the whole width.
    const ByteSpan bytes = in.ReadBytes(Width);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(text.bytes.data()));
}

BoundingBox ReadBox(ByteReader& in)
{
    BoundingBox box;
    box.min = ReadVec3(in);
    box.max = ReadVec3(in);
    return box;
}

} // namespace

HoleFileHeader HoleFileHeader::Read(ByteReader& in)
{
    HoleFileHeader header;
    header.checkSumWord = in.ReadU32();
    header.version = in.ReadU32();
    header.commonObjects = in.ReadI32();
    header.variant1Objects = in.ReadI32();
    header.variant2Objects = in.ReadI32();
    header.placements = in.ReadI32();
    header.markers = in.ReadI32();
    header.areas = in.ReadI32();
    header.textures = in.ReadI32();
    header.paths = in.ReadI32();
    return header;
}

HolePlacement HolePlacement::Read(ByteReader& in)
{
    HolePlacement placement;
    ReadText(in, placement.name);
    placement.eye = ReadVec3(in);
    placement.target = ReadVec3(in);
    placement.fieldOfView = in.ReadFloat();
    in.ReadInto(placement.extra);
    return placement;
}

HoleMarker HoleMarker::Read(ByteReader& in)
{
    HoleMarker marker;
    marker.type = in.ReadU8();
    ReadText(in, marker.name);
    marker.position = ReadVec3(in);
    // The type byte decides the length: a plain marker ends after 1 + 32 + 12 = 45 bytes, any
    // other type has 64 more, 109 in all.
    if (marker.type != kPlain)
        ReadText(in, marker.text);
    return marker;
}

HoleArea HoleArea::Read(ByteReader& in)
{
    HoleArea area;
    area.type = in.ReadU8();
    ReadText(in, area.name);
    area.box = ReadBox(in);
    return area;
}

bool HoleArea::Contains(const Vec3& point) const
{
    // A box whose min exceeds its max on some axis is not reordered.
    for (int axis = 0; axis < 3; ++axis) {
        if (point[axis] < box.min[axis] || point[axis] > box.max[axis])
            return false;
    }
    return true;
}

HoleTextureRecord HoleTextureRecord::Read(ByteReader& in)
{
    HoleTextureRecord record;
    ReadText(in, record.fileName);
    return record;
}

HolePathKind PathKindOf(std::string_view name)
{
    // Each word that the name holds overrides the ones tested before it.
    static constexpr struct {
        std::string_view word;
        HolePathKind kind;
    } kWords[] = {
        {"outline", HolePathKind::Outline}, {"ib", HolePathKind::InsideOut}, {"ob", HolePathKind::OutsideOut},
        {"auto", HolePathKind::Auto},       {"beach", HolePathKind::Beach},  {"river", HolePathKind::River},
        {"sea", HolePathKind::Sea},         {"wave", HolePathKind::Wave},    {"npc", HolePathKind::Npc},
        {"camera", HolePathKind::Camera},
    };
    // The loop has no early exit, so table order is priority: "river_camera" first becomes River,
    // then Camera. A name with none of the words stays None.
    HolePathKind kind = HolePathKind::None;
    for (const auto& word : kWords) {
        if (Contains(name, word.word))
            kind = word.kind;
    }
    return kind;
}

HolePath HolePath::Read(ByteReader& in)
{
    HolePath path;
    ReadText(in, path.name);
    const int32_t count = in.ReadI32();
    path.reserved = in.ReadU32();
    path.kind = PathKindOf(path.name.View());
    // The sign test comes before the cast, which would turn -1 into a huge size. Checking before
    // the reserve keeps a corrupt count from asking for that much memory. The path returned on
    // failure still has its name and kind.
    if (count < 0 || !in.Expect(static_cast<size_t>(count), kPointSize)) {
        in.Fail();
        return path;
    }
    path.points.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        path.points.push_back(ReadVec3(in));
    return path;
}

HoleObjectRecord HoleObjectRecord::Read(ByteReader& in)
{
    HoleObjectRecord record;
    record.kindByte = in.ReadU8();
    in.ReadInto(record.reserved);
    ReadText(in, record.modelName);
    record.box = ReadBox(in);
    record.secondBox = ReadBox(in);
    // Four rows of three floats, 48 of the record's 172 bytes.
    for (int row = 0; row < 4; ++row)
        record.world[row] = ReadVec3(in);
    record.variant = in.ReadI32();
    ReadText(in, record.secondName);
    return record;
}

HoleTrailer HoleTrailer::Read(ByteReader& in)
{
    // Pairs are stored x first; no height is stored. One par byte and eight pairs of 8 bytes give
    // the 65 bytes.
    const auto readPoint = [&in] {
        Point2 point;
        point.x = in.ReadFloat();
        point.z = in.ReadFloat();
        return point;
    };
    HoleTrailer trailer;
    trailer.par = in.ReadU8();
    trailer.tee = readPoint();
    trailer.secondTee = readPoint();
    for (Point2& pin : trailer.pins)
        pin = readPoint();
    return trailer;
}

bool IsWildCoordinate(float value)
{
    // No course reaches a million units from its origin.
    constexpr float kFarthest = 1.0e6f;
    // NaN compares false with both limits, so it needs the isfinite test. Exactly 1.0e6 still
    // passes as usable.
    return !std::isfinite(value) || value > kFarthest || value < -kFarthest;
}
