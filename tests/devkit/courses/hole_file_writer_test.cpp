/*
 * Encodes a small hole in memory and reads it back by offsets, to pin down the byte layout, the
 * check sum and the input that is refused. FindSections works the offsets out from the header
 * counts without help from the writer, so a wrong record size makes it return nothing.
 */
#include "devkit/formats/course/hole_file_writer.h"

#include "tests/devkit/courses/hole_file_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

HoleObjectRecord Object(const char* model, int32_t variant)
{
    HoleObjectRecord object;
    object.modelName = model;
    object.variant = variant;
    return object;
}

// Puts something in each section. The objects are given out of variant order (2, 0, 1, 0), so that
// the writer has to sort them.
HoleFileContent SmallHole()
{
    HoleFileContent hole;
    hole.placements.emplace_back().name = "cam";
    hole.markers.push_back({.type = HoleMarker::kSunLight, .name = "sun", .position = {0, -1, 0}});
    hole.markers.back().text = "ffffff 808080 ffffff";
    hole.markers.push_back({.type = HoleMarker::kPlain, .name = "mid", .position = {1, 2, 3}});
    hole.areas.push_back({.type = HoleArea::kWindZone, .box = {{0, 0, 0}, {5, 5, 5}}});
    hole.areas.back().name = "*2 90 0 normal";
    hole.textures.resize(2);
    hole.paths.push_back({.points = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}}});
    hole.paths.back().name = "outline";
    hole.terrain.modelName = "land.pet";
    hole.cornerColours = {1, 2, 3, 4, 5, 6};
    hole.objects = {Object("c.pet", 2), Object("a.pet", 0), Object("b.pet", 1), Object("d.pet", 0)};
    hole.trailer.par = 4;
    hole.trailer.pins[5] = {7.5f, -2};
    return hole;
}

} // namespace

TEST(HoleFileWriter, PutsEachSectionWhereTheHeaderCountsLeadAReader)
{
    const Bytes file = EncodeHoleFile(SmallHole());
    const std::optional<HoleFileLayout> layout = FindSections(file, 6);
    ASSERT_TRUE(layout) << "the sections do not add up to the file's size";

    EXPECT_EQ(layout->counts[1], 113);
    EXPECT_EQ(layout->counts[2], 2) << "common objects";
    EXPECT_EQ(layout->counts[3], 1);
    EXPECT_EQ(layout->counts[4], 1);
    // A sun marker carries its text, a plain one does not.
    EXPECT_EQ(layout->areas - layout->markers, 109u + 45u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[layout->markers + 45])), "ffffff 808080 ffffff");
    // The plain marker follows the 109 bytes of the sun marker. Its position is 33 bytes in, and z
    // is the third float, 8 bytes further.
    EXPECT_EQ(FloatAt(file, layout->markers + 109 + 33 + 8), 3.0f);
    // The sixth colour starts after five of four bytes each.
    EXPECT_EQ(U32At(file, layout->colours + 20), 6u);
    // Common objects first, in their given order, then variant 1, then variant 2.
    const char* models[] = {"a.pet", "d.pet", "b.pet", "c.pet"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(reinterpret_cast<const char*>(&file[layout->objects + 172 * i + 8]), models[i]) << i;
    EXPECT_EQ(file[layout->trailer], 4) << "par";
    // Pins take 8 bytes each from byte 17 of the trailer, so the sixth is at 57 and ends at 65,
    // the trailer's size.
    EXPECT_EQ(FloatAt(file, layout->trailer + 17 + 5 * 8), 7.5f) << "last pin";
}

TEST(HoleFileWriter, ChecksTheFirstByteWorthOfBytesAfterIt)
{
    const Bytes file = EncodeHoleFile(SmallHole());
    ASSERT_EQ(file[0], 255);
    uint32_t sum = 0;
    for (size_t i = 1; i <= 255; ++i)
        sum += file[i];
    EXPECT_EQ(HoleFileCheckSum(file), sum);

    // The first byte says how many of the following bytes to add. With {2, 200, 100, 50} the 50 is
    // left out and the sum passes 255; with {5, 1, 2} the file ends early and what is there
    // counts.
    const struct {
        Bytes file;
        uint32_t sum;
    } cases[] = {{{0, 9, 9}, 0}, {{2, 200, 100, 50}, 300}, {{5, 1, 2}, 3}, {{}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HoleFileCheckSum(c.file), c.sum);
}

TEST(HoleFileWriter, RefusesWhatNoReaderCouldTakeBack)
{
    HoleFileContent wrongVariant = SmallHole();
    // The header has counts for variants 0, 1 and 2 alone, so a 3 has no place.
    wrongVariant.objects.push_back(Object("e.pet", 3));
    EXPECT_THROW(EncodeHoleFile(wrongVariant), std::invalid_argument);

    HoleFileContent fullName = SmallHole();
    // 32 characters fill the 32-byte field and leave no room for the closing zero.
    fullName.textures[0].fileName = std::string(32, 'x');
    EXPECT_THROW(EncodeHoleFile(fullName), std::invalid_argument) << "a name must end inside its field";
}
