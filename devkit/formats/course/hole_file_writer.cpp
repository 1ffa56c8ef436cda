/*
 * Encodes a whole hole into one byte buffer. The objects are counted by variant first, since these
 * counts stand in the header long before the objects themselves. The sections then follow in the
 * order that EncodeHoleFile spells out, each record going through its own small writer, and all
 * text through WriteText, which throws when a text is too long. The check sum function works
 * separately, on the bytes of a finished file.
 */
#include "devkit/formats/course/hole_file_writer.h"

#include "base/byte_writer.h"

#include <algorithm>
#include <stdexcept>

namespace {

void WriteVector(ByteWriter& out, const Vec3& v)
{
    out.WriteFloat(v.x);
    out.WriteFloat(v.y);
    out.WriteFloat(v.z);
}

void WriteBox(ByteWriter& out, const BoundingBox& box)
{
    WriteVector(out, box.min);
    WriteVector(out, box.max);
}

// Keeps at least one byte of the field beyond the text: a 32-byte field takes 31 characters at
// most, and a text of 32 throws instead of being cut.
template <size_t Width>
void WriteText(ByteWriter& out, const FixedText<Width>& text)
{
    if (text.View().size() >= Width)
        throw std::invalid_argument("a hole file's text fills its whole field");
    out.WriteFixedString(text.View(), Width);
}

void WritePlacement(ByteWriter& out, const HolePlacement& placement)
{
    WriteText(out, placement.name);
    WriteVector(out, placement.eye);
    WriteVector(out, placement.target);
    out.WriteFloat(placement.fieldOfView);
    out.WriteBytes(placement.extra);
}

void WriteMarker(ByteWriter& out, const HoleMarker& marker)
{
    out.WriteU8(marker.type);
    WriteText(out, marker.name);
    WriteVector(out, marker.position);
    // A plain marker ends after its position, so marker records differ in length and the type byte
    // must be read first to find the next one.
    if (marker.type != HoleMarker::kPlain)
        WriteText(out, marker.text);
}

void WriteArea(ByteWriter& out, const HoleArea& area)
{
    out.WriteU8(area.type);
    WriteText(out, area.name);
    WriteBox(out, area.box);
}

void WritePath(ByteWriter& out, const HolePath& path)
{
    WriteText(out, path.name);
    out.WriteI32(static_cast<int32_t>(path.points.size()));
    out.WriteU32(path.reserved);
    for (const Vec3& point : path.points)
        WriteVector(out, point);
}

void WriteObject(ByteWriter& out, const HoleObjectRecord& object)
{
    out.WriteU8(object.kindByte);
    out.WriteBytes(object.reserved);
    WriteText(out, object.modelName);
    WriteBox(out, object.box);
    WriteBox(out, object.secondBox);
    // Four rows of three floats each: the matrix goes out as 12 numbers, without a fourth column.
    for (int row = 0; row < 4; ++row)
        WriteVector(out, object.world[row]);
    out.WriteI32(object.variant);
    WriteText(out, object.secondName);
}

void WriteTrailer(ByteWriter& out, const HoleTrailer& trailer)
{
    out.WriteU8(trailer.par);
    for (const HoleTrailer::Point2& point : {trailer.tee, trailer.secondTee})
        out.WriteFloat(point.x), out.WriteFloat(point.z);
    for (const HoleTrailer::Point2& pin : trailer.pins)
        out.WriteFloat(pin.x), out.WriteFloat(pin.z);
}

int32_t CountVariant(const std::vector<HoleObjectRecord>& objects, int32_t variant)
{
    return static_cast<int32_t>(
        std::count_if(objects.begin(), objects.end(), [&](const auto& object) { return object.variant == variant; }));
}

} // namespace

Bytes EncodeHoleFile(const HoleFileContent& hole)
{
    const int32_t common = CountVariant(hole.objects, 0);
    const int32_t first = CountVariant(hole.objects, 1);
    const int32_t second = CountVariant(hole.objects, 2);
    // The writing loop below picks out variants 0, 1 and 2, so an object with another variant
    // would silently be left out of the file.
    if (common + first + second != static_cast<int32_t>(hole.objects.size()))
        throw std::invalid_argument("an object's variant is neither 0, 1 nor 2");

    ByteWriter out;
    out.WriteU32(kHoleCheckSumLength);
    out.WriteU32(HoleFileHeader::kVersion);
    // The three object counts lead, though the objects are nearly last in the file. Variants 2, 0,
    // 1, 0 give the counts 2, 1, 1.
    for (int32_t count : {common, first, second, static_cast<int32_t>(hole.placements.size()),
                          static_cast<int32_t>(hole.markers.size()), static_cast<int32_t>(hole.areas.size()),
                          static_cast<int32_t>(hole.textures.size()), static_cast<int32_t>(hole.paths.size())})
        out.WriteI32(count);

    for (const HolePlacement& placement : hole.placements)
        WritePlacement(out, placement);
    for (const HoleMarker& marker : hole.markers)
        WriteMarker(out, marker);
    for (const HoleArea& area : hole.areas)
        WriteArea(out, area);
    for (const HoleTextureRecord& texture : hole.textures)
        WriteText(out, texture.fileName);
    for (const HolePath& path : hole.paths)
        WritePath(out, path);
    // The terrain has an object's layout but is in none of the header's counts, and its variant
    // isn't checked.
    WriteObject(out, hole.terrain);
    // No count goes with the colours, so their number has to agree with the terrain model's
    // corners.
    for (uint32_t colour : hole.cornerColours)
        out.WriteU32(colour);
    // One pass for each variant keeps the given order within a variant: objects with variants 2,
    // 0, 1, 0 are written as the second, fourth, third and first.
    for (int32_t variant : {0, 1, 2})
        for (const HoleObjectRecord& object : hole.objects)
            if (object.variant == variant)
                WriteObject(out, object);
    WriteTrailer(out, hole.trailer);
    return out.Take();
}

uint32_t HoleFileCheckSum(ByteSpan file)
{
    if (file.empty())
        return 0;
    // The first byte is widened before 1 is added, so 255 gives an end of 256. A shorter file is
    // summed up to its last byte.
    const size_t end = std::min<size_t>(file.size(), size_t{file[0]} + 1);
    uint32_t sum = 0;
    for (size_t i = 1; i < end; ++i)
        sum += file[i];
    return sum;
}
