/*
 * Reads hole files and refuses damaged ones before their contents are used. A file holds a header,
 * counted sections, a terrain record, corner colours, object records and a fixed-size trailer at
 * the very end. ReadHoleFile parses all of it into an image, while ReadHoleCheckValues takes just
 * the par, tee, pin and check sum, and goes through the front sections only for a random tee.
 * ReadHoleHeader runs both over the same bytes and writes to the round only when both accept them.
 */
#include "round/course/hole_file.h"

#include "base/byte_reader.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/state/round_state.h"
#include "gamedata/tables/golf_data.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "round/data/round_document.h"

#include <array>
#include <optional>

namespace {

// The smallest size at which header and trailer can both be read without overlapping.
constexpr size_t kHeaderAndTrailer = HoleFileHeader::kSize + HoleTrailer::kSize;

bool IsWild(const Vec3& v)
{
    return IsWildCoordinate(v.x) || IsWildCoordinate(v.y) || IsWildCoordinate(v.z);
}

bool IsWild(const BoundingBox& box)
{
    return IsWild(box.min) || IsWild(box.max);
}

bool IsWild(const HoleObjectRecord& record)
{
    // Both boxes and all four rows of the placing matrix are tested, so one bad value anywhere in
    // them refuses the record.
    if (IsWild(record.box) || IsWild(record.secondBox))
        return true;
    for (int row = 0; row < 4; ++row) {
        if (IsWild(record.world[row]))
            return true;
    }
    return false;
}

bool IsWild(const HoleTrailer::Point2& point)
{
    return IsWildCoordinate(point.x) || IsWildCoordinate(point.z);
}

/// The grid that the terrain's box spans, in cells of the collision world's size.
bool FitsGrid(const BoundingBox& box)
{
    const double width = double(box.max.x) - double(box.min.x);
    const double depth = double(box.max.z) - double(box.min.z);
    // A box turned inside out on any axis is refused, while a flat one passes.
    if (width < 0 || depth < 0 || box.max.y < box.min.y)
        return false;
    // Computed in doubles, so a huge span cannot overflow an integer before the comparison. A box
    // 3 cells wide and 1 deep counts as (3 + 1) * (1 + 1) = 8.
    const double cells = (width / HoleFileImage::kGridCell + 1) * (depth / HoleFileImage::kGridCell + 1);
    return cells <= HoleFileImage::kMaxGridCells;
}

/// Reads `count` records of at least `minimumSize` bytes each; false when they do not fit.
template <class Record>
bool ReadRecords(ByteReader& in, int32_t count, size_t minimumSize, std::vector<Record>& records)
{
    // Tested before the reserve, so a false count cannot ask for more memory than the remaining
    // bytes justify. The count must not be negative, since the cast would make it enormous;
    // CountsAreSound sees to that beforehand.
    if (!in.Expect(static_cast<size_t>(count), minimumSize))
        return false;
    records.reserve(static_cast<size_t>(count));
    // Markers and paths are checked only against a minimum size, so a record can still run past
    // the end; the loop stops as soon as the reader fails. The list then holds what was read so
    // far.
    for (int32_t i = 0; i < count && !in.Failed(); ++i)
        records.push_back(Record::Read(in));
    return !in.Failed();
}

bool CountsAreSound(const HoleFileHeader& header)
{
    for (const int32_t count : {header.commonObjects, header.variant1Objects, header.variant2Objects, header.placements,
                                header.markers, header.areas, header.textures, header.paths}) {
        if (count < 0)
            return false;
    }
    return true;
}

/// Reads the header and the sections up to the areas; the reader then stands after them.
HoleFileError ReadFront(ByteReader& in, HoleFileImage& image)
{
    image.header = HoleFileHeader::Read(in);
    // The version is tested before the counts, so a file of another version is reported as such
    // and not as damaged.
    if (image.header.version != HoleFileHeader::kVersion)
        return HoleFileError::Version;
    if (!CountsAreSound(image.header))
        return HoleFileError::Counts;
    if (!ReadRecords(in, image.header.placements, HolePlacement::kSize, image.placements) ||
        !ReadRecords(in, image.header.markers, HoleMarker::kPlainSize, image.markers) ||
        !ReadRecords(in, image.header.areas, HoleArea::kSize, image.areas))
        return HoleFileError::Section;
    return HoleFileError::None;
}

} // namespace

std::string_view HoleFileErrorText(HoleFileError error)
{
    switch (error) {
    case HoleFileError::None: return "no error";
    case HoleFileError::Short: return "too short for a hole file";
    case HoleFileError::Version: return "not of version 113";
    case HoleFileError::Counts: return "a negative count";
    case HoleFileError::Section: return "a section runs past the end";
    case HoleFileError::Variants: return "the objects' variants disagree with the counts";
    case HoleFileError::Coordinates: return "a coordinate out of range";
    case HoleFileError::TerrainBox: return "the terrain's box spans too large a grid";
    }
    return "unknown error";
}

// Kind 0 keeps only the common objects, kind 1 adds variant 1, kind 2 adds variant 2, and kinds
// from 3 upwards keep all three.
bool CourseKindKeeps(uint8_t courseKind, int32_t variant)
{
    switch (variant) {
    case 0: return true;
    case 1: return courseKind == 1 || courseKind >= 3;
    case 2: return courseKind >= 2;
    default: return false;
    }
}

HoleFileError ReadHoleFile(ByteSpan bytes, uint8_t courseKind, HoleFileImage& image)
{
    image = HoleFileImage{};
    // The reader ends before the trailer, so no section can run into it. It is built before the
    // size test, hence the empty span for a short file, where the subtraction would wrap around.
    ByteReader in(bytes.size() >= HoleTrailer::kSize ? bytes.first(bytes.size() - HoleTrailer::kSize) : ByteSpan{});
    if (bytes.size() < kHeaderAndTrailer)
        return HoleFileError::Short;
    if (const HoleFileError error = ReadFront(in, image); error != HoleFileError::None)
        return error;
    if (!ReadRecords(in, image.header.textures, HoleTextureRecord::kSize, image.textures) ||
        !ReadRecords(in, image.header.paths, HolePath::kHeadSize, image.paths))
        return HoleFileError::Section;

    // Exactly one terrain record must follow the paths.
    if (!in.Expect(1, HoleObjectRecord::kSize))
        return HoleFileError::Section;
    image.terrain = HoleObjectRecord::Read(in);

    // The objects end where the trailer begins; the colours fill what lies between them and the terrain.
    const uint64_t objectCount = uint64_t(image.header.commonObjects) + uint64_t(image.header.variant1Objects) +
                                 uint64_t(image.header.variant2Objects);
    // The counts are widened to 64 bits before they are added, because three large 32-bit counts
    // would overflow.
    const uint64_t objectBytes = objectCount * HoleObjectRecord::kSize;
    // The first test must come first, as it keeps the subtraction from wrapping. With 1000 bytes
    // left and 960 of objects, 40 bytes are colours; a remainder of 42 would be refused.
    if (objectBytes > in.Remaining() || (in.Remaining() - objectBytes) % 4 != 0)
        return HoleFileError::Section;
    image.cornerColours = in.ReadBytes(in.Remaining() - static_cast<size_t>(objectBytes));

    std::array<uint64_t, 3> variants{};
    // Exactly objectBytes remain at this point, so the loop ends at the reader's end. Every object
    // is checked and counted, also those the course kind drops, so a damaged variant refuses the
    // file for every kind.
    for (uint64_t i = 0; i < objectCount; ++i) {
        HoleObjectRecord record = HoleObjectRecord::Read(in);
        if (record.variant < 0 || record.variant > 2)
            return HoleFileError::Variants;
        ++variants[static_cast<size_t>(record.variant)];
        if (IsWild(record))
            return HoleFileError::Coordinates;
        if (CourseKindKeeps(courseKind, record.variant))
            image.objects.push_back(record);
    }
    // The tally is compared for each variant, so a matching total with objects under the wrong
    // variant is still refused.
    if (variants[0] != uint64_t(image.header.commonObjects) || variants[1] != uint64_t(image.header.variant1Objects) ||
        variants[2] != uint64_t(image.header.variant2Objects))
        return HoleFileError::Variants;

    ByteReader tail(bytes.last(HoleTrailer::kSize));
    image.trailer = HoleTrailer::Read(tail);

    bool wild = IsWild(image.terrain) || IsWild(image.trailer.tee) || IsWild(image.trailer.secondTee);
    for (const HoleTrailer::Point2& pin : image.trailer.pins)
        wild = wild || IsWild(pin);
    for (const HoleArea& area : image.areas)
        wild = wild || IsWild(area.box);
    for (const HolePlacement& placement : image.placements)
        wild = wild || IsWild(placement.eye) || IsWild(placement.target);
    for (const HolePath& path : image.paths) {
        for (const Vec3& point : path.points)
            wild = wild || IsWild(point);
    }
    if (wild)
        return HoleFileError::Coordinates;
    // Comes after the coordinate tests, so the grid is measured only from coordinates already
    // found in range.
    if (!FitsGrid(image.terrain.box))
        return HoleFileError::TerrainBox;
    return HoleFileError::None;
}

// On an error the values may be partly filled, so the caller must look at the result before using
// them.
HoleFileError ReadHoleCheckValues(ByteSpan bytes, uint8_t courseKind, uint8_t pinChoice, bool randomTee,
                                  uint32_t randomX, uint32_t randomZ, HoleCheckValues& values)
{
    values = HoleCheckValues{};
    if (bytes.size() < kHeaderAndTrailer)
        return HoleFileError::Short;
    ByteReader head(bytes);
    const HoleFileHeader header = HoleFileHeader::Read(head);
    if (header.version != HoleFileHeader::kVersion)
        return HoleFileError::Version;

    ByteReader tail(bytes.last(HoleTrailer::kSize));
    const HoleTrailer trailer = HoleTrailer::Read(tail);
    values.par = trailer.par;
    const bool secondPair = courseKind == 2;
    const HoleTrailer::Point2 tee = secondPair ? trailer.secondTee : trailer.tee;
    // Each tee has its own group of pins, the second starting at index 3: kind 2 with choice 1
    // gives pin 4. An index past the list falls back to the first pin of the group.
    size_t pin = (secondPair ? 3u : 0u) + pinChoice;
    if (pin >= HoleTrailer::kPins)
        pin = secondPair ? 3u : 0u;
    values.teeX = tee.x;
    values.teeZ = tee.z;
    values.pinX = trailer.pins[pin].x;
    values.pinZ = trailer.pins[pin].z;

    // The first byte tells how many of the bytes after it are summed. A value of 5 adds bytes 1 to
    // 5 and needs at least 6 bytes.
    const size_t summed = bytes[0];
    if (summed + 1 > bytes.size())
        return HoleFileError::Section;
    for (size_t i = 1; i <= summed; ++i)
        values.checkSum += bytes[i];

    if (randomTee) {
        ByteReader in(bytes.first(bytes.size() - HoleTrailer::kSize));
        HoleFileImage front;
        if (const HoleFileError error = ReadFront(in, front); error != HoleFileError::None)
            return error;
        // The search keeps the latest area until the name matches, so without a match the last
        // area stands in. With no areas at all the box is zero and the tee lands at the origin.
        const HoleArea* box = nullptr;
        for (const HoleArea& area : front.areas) {
            box = &area;
            if (EqualsNoCase(area.name.View(), kRandomTeeBox))
                break;
        }
        if (box && IsWild(box->box))
            return HoleFileError::Coordinates;
        const BoundingBox area = box ? box->box : BoundingBox{};
        // Only the low 7 bits count, so the fraction runs from 0 to 127/128 and does not reach the
        // far edge. From 10 to 74, a random value of 64 or 192 gives 42.
        values.teeX = area.min.x + (area.max.x - area.min.x) * static_cast<float>(randomX & 127) / 128;
        values.teeZ = area.min.z + (area.max.z - area.min.z) * static_cast<float>(randomZ & 127) / 128;
    }
    // Tested at the end so that it covers the tee finally chosen, whether from the trailer or from
    // the box.
    if (IsWildCoordinate(values.teeX) || IsWildCoordinate(values.teeZ) || IsWildCoordinate(values.pinX) ||
        IsWildCoordinate(values.pinZ))
        return HoleFileError::Coordinates;
    return HoleFileError::None;
}

std::string HoleFileName(std::string_view stem, int holeNumber)
{
    // The number is padded to two digits, so hole 7 ends in "_07.gbin".
    return FormatText("%s_%02d.gbin", stem, holeNumber);
}

uint8_t PinChoiceOf(const RoundSettings& settings, uint8_t holeNumber)
{
    // The two lists run in parallel: the position of the hole in the order is also the position of
    // its variant. The first match wins, and a hole that is not in the order gets choice 0.
    for (size_t i = 0; i < settings.holeOrder.size(); ++i) {
        if (settings.holeOrder[i] == holeNumber)
            return settings.holeVariants[i];
    }
    return 0;
}

bool ReadHoleHeader(const VResourceManager& resources, RoundSettings& settings, RoundDocument& round,
                    uint8_t holeNumber)
{
    HoleEntry* hole = round.GetHole(holeNumber);
    if (!hole)
        return false;
    const CourseData* course = settings.courseData;
    const std::string name = HoleFileName(course ? course->fileStem.View() : std::string_view{}, holeNumber);
    const std::optional<Bytes> bytes = resources.ReadFile(name);
    if (!bytes)
        return false;

    HoleCheckValues values;
    const HoleFileError error =
        ReadHoleCheckValues(*bytes, course ? course->Kind() : 0, PinChoiceOf(settings, holeNumber),
                            round.teeBoxFlag != 0, settings.holeSeeds[0], settings.holeSeeds[1], values);
    // Only a wrong version is shown to the player; other faults go to the log.
    if (error == HoleFileError::Version) {
        ShowMessageBox(FormatText(GetLocalText("%d번홀 배경 파일의 버젼이 맞지 않습니다."_ko), int(holeNumber)),
                       GetLocalText("배경파일 버젼"_ko));
        return false;
    }
    // A file that the hole's load would refuse is refused now, before the round relies on its header.
    HoleFileImage image;
    const HoleFileError fault =
        error != HoleFileError::None ? error : ReadHoleFile(*bytes, course ? course->Kind() : 0, image);
    if (fault != HoleFileError::None) {
        Log("%s: %s", name, HoleFileErrorText(fault));
        return false;
    }
    // Only x and z are known from the file's trailer or box; the heights are set when the hole's
    // collision is there to ask.
    hole->teePosition.x = values.teeX;
    hole->teePosition.z = values.teeZ;
    hole->pinPosition.x = values.pinX;
    hole->pinPosition.z = values.pinZ;
    hole->par = values.par;
    hole->checkSum = values.checkSum;
    // Holes count from 1 and the list from 0, so hole 1 goes to index 0.
    settings.par[holeNumber - 1u] = values.par;
    return true;
}
