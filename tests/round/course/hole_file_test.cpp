/*
 * Checks the reading of hole files at three depths: the whole file into an image, the few values
 * that a round checks, and the header entry of a hole in the round's table. Each test starts from
 * the bytes of a HoleFileSketch, spoils or changes them, and compares the result or the error.
 * Changes to the sketch's members take effect at the next Write, while pokes alter bytes already
 * written, at offsets which that Write recorded. The expected numbers follow from the sketch's
 * defaults, so changing a default there shifts the expectations here.
 */
#include "round/course/hole_file.h"

#include "tests/round/course/hole_file_sketch.h"

#include "base/byte_writer.h"
#include "base/encoding.h"
#include "gamedata/state/round_state.h"
#include "gamedata/tables/golf_data.h"
#include "round/data/round_document.h"
#include "support/content/test_content.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The objects are matched by variant: 0 belongs to every course kind, 1 and 2 to the kind of that
// number, and kinds 3 and 9 take all of them.
TEST(HoleFile, ReadsEverySectionAndKeepsTheObjectsOfTheCourseKind)
{
    HoleFileSketch sketch;
    const std::vector<uint8_t> bytes = sketch.Write();
    HoleFileImage image;
    ASSERT_EQ(ReadHoleFile(bytes, 0, image), HoleFileError::None);

    ASSERT_EQ(image.placements.size(), 1u);
    EXPECT_EQ(image.placements[0].name.View(), "카메라1"_ko);
    // The placement's seven floats count from 0 to 6, so 6 shows that the last of them was
    // reached.
    EXPECT_EQ(image.placements[0].fieldOfView, 6);
    ASSERT_EQ(image.markers.size(), 3u);
    EXPECT_EQ(image.markers[1].type, 1);
    EXPECT_EQ(image.markers[1].text.View(), "ffffff 808080 ffffff");
    // This marker follows the longer one of type 1, so its name reads right only if the 64 extra
    // bytes were stepped over.
    EXPECT_EQ(image.markers[2].name.View(), "중심"_ko);
    ASSERT_EQ(image.areas.size(), 2u);
    EXPECT_EQ(image.areas[1].name.View(), "*extra");
    EXPECT_EQ(image.areas[1].box.max.z, 220);
    ASSERT_EQ(image.textures.size(), 2u);
    EXPECT_EQ(image.textures[1].fileName.View(), "sand.dds");
    ASSERT_EQ(image.paths.size(), 2u);
    ASSERT_EQ(image.paths[0].points.size(), 3u);
    // Point p is written as (p, 0, -p), which gives -2 for the third.
    EXPECT_EQ(image.paths[0].points[2].z, -2);
    EXPECT_EQ(image.paths[1].kind, HolePathKind::Camera);
    EXPECT_EQ(image.terrain.modelName.View(), "terrain.pet");
    // Six colour words of four bytes each. The first is 0xff102030, stored low byte first, hence
    // 0x30 at the front.
    EXPECT_EQ(image.cornerColours.size(), 24u);
    EXPECT_EQ(image.cornerColours[0], 0x30);
    EXPECT_EQ(image.trailer.par, 4);
    // Float 15 of the trailer: 10 * 15 + 1 = 151.
    EXPECT_EQ(image.trailer.pins[5].z, 151);

    struct Case {
        uint8_t kind;
        std::vector<std::string> models;
    };
    // The same image is read into again and again, so each read must replace the objects of the
    // one before. The kept models stay in file order, with the variants interleaved.
    for (const Case& c :
         {Case{0, {"rock.pet", "tree.pet"}}, Case{1, {"rock.pet", "mill.pet", "tree.pet"}},
          Case{2, {"rock.pet", "tree.pet", "gate.pet"}}, Case{3, {"rock.pet", "mill.pet", "tree.pet", "gate.pet"}},
          Case{9, {"rock.pet", "mill.pet", "tree.pet", "gate.pet"}}}) {
        ASSERT_EQ(ReadHoleFile(bytes, c.kind, image), HoleFileError::None);
        std::vector<std::string> models;
        for (const HoleObjectRecord& object : image.objects)
            models.push_back(object.modelName.Str());
        EXPECT_EQ(models, c.models) << "kind " << int(c.kind);
    }
}

// Names as long as their fields leave no room for a terminator, so their length has to come from
// the field's width: 32 for placements and models, 64 for areas.
TEST(HoleFile, NamesThatFillTheirFieldsAreCutAtTheField)
{
    HoleFileSketch sketch;
    sketch.placements = {std::string(32, 'P')};
    sketch.areas[0].first = std::string(64, 'A');
    sketch.objects[0].model = std::string(32, 'M');
    HoleFileImage image;
    ASSERT_EQ(ReadHoleFile(sketch.Write(), 0, image), HoleFileError::None);
    EXPECT_EQ(image.placements[0].name.View(), std::string(32, 'P'));
    EXPECT_EQ(image.areas[0].name.View(), std::string(64, 'A'));
    EXPECT_EQ(image.objects[0].modelName.View(), std::string(32, 'M'));
}

TEST(HoleFile, ACutFileIsRefusedOrKeepsFewerColours)
{
    HoleFileSketch sketch;
    const std::vector<uint8_t> bytes = sketch.Write();
    HoleFileImage image;
    // A cut at any byte: in the header, in every section and record, in the colours, the objects or the trailer.
    // The trailer is found from the end, so a cut by whole colour words can still look like a hole file; then the
    // colour block is shorter than the terrain model needs, which the loader checks.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const ByteSpan cut(bytes.data(), length);
        const HoleFileError error = ReadHoleFile(cut, 0, image);
        if (error == HoleFileError::None) {
            // The uncut file gives 24 bytes of colours. A shorter file that is accepted must show
            // its loss here, since a full colour block would mean that the missing bytes went
            // unnoticed elsewhere.
            EXPECT_LT(image.cornerColours.size(), size_t(sketch.colourWords) * 4) << length;
        }
    }
    // Every cut inside the sections before the colours is refused.
    for (size_t length = 0; length < sketch.terrainBoxAt; ++length)
        EXPECT_NE(ReadHoleFile(ByteSpan(bytes.data(), length), 0, image), HoleFileError::None) << length;
}

// Each case breaks one thing in an otherwise good file and expects the error for that reason, not
// just any refusal. The count cases use numbers whose sizes or sums do not fit in 32 bits:
// 50000000 markers of at least 45 bytes come to 2250000000, above the signed limit of 2147483647.
TEST(HoleFile, SpoiledFilesAreRefusedForTheirReason)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // Takes the sketch for its offsets and the written bytes to spoil; the lambdas capture
        // nothing, so they convert to this plain function pointer.
        void (*spoil)(HoleFileSketch&, std::vector<uint8_t>&);
        HoleFileError error;
    };
    const Case cases[] = {
        {"version 112", [](HoleFileSketch&, std::vector<uint8_t>& b) { Poke<uint32_t>(b, 4, 112); },
         HoleFileError::Version},
        {"negative objects", [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.countsAt, -1); },
         HoleFileError::Counts},
        {"negative paths", [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.countsAt + 28, -5); },
         HoleFileError::Counts},
        {"wild placements",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.countsAt + 12, 0x7fffffff); },
         HoleFileError::Section},
        {"wild markers",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.countsAt + 16, 50000000); },
         HoleFileError::Section},
        {"wild objects",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.countsAt + 4, 0x7fffffff); },
         HoleFileError::Section},
        {"wild path points",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.firstPathCountAt, 0x7ffffff0); },
         HoleFileError::Section},
        {"negative path points",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.firstPathCountAt, -3); },
         HoleFileError::Section},
        {"a common record of variant 1",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.firstObjectAt + 136, 1); },
         HoleFileError::Variants},
        {"a variant 7", [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<int32_t>(b, s.firstObjectAt + 136, 7); },
         HoleFileError::Variants},
        {"counts that swap variants",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) {
             // The total stays 4, so the sections still add up to the file's size; only a count of
             // the objects by variant finds that 2, 1, 1 has become 1, 2, 1.
             Poke<int32_t>(b, s.countsAt, 1);
             Poke<int32_t>(b, s.countsAt + 4, 2);
         },
         HoleFileError::Variants},
        {"NaN in an object's box",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<float>(b, s.firstObjectAt + 44, kNaN); },
         HoleFileError::Coordinates},
        {"a huge matrix",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<float>(b, s.firstObjectAt + 132, 3e30f); },
         HoleFileError::Coordinates},
        {"an infinite area",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) {
             // Negative infinity as the box's lowest x keeps min below max, so a check of the
             // order alone would let it through.
             Poke<float>(b, s.firstAreaBoxAt, -std::numeric_limits<float>::infinity());
         },
         HoleFileError::Coordinates},
        {"NaN in the terrain's box",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<float>(b, s.terrainBoxAt + 12, kNaN); },
         HoleFileError::Coordinates},
        {"NaN in a pin", [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<float>(b, s.trailerAt + 61, kNaN); },
         HoleFileError::Coordinates},
        {"a terrain of 30,000 units square",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) {
             // Offsets 12 and 20 are the box's largest x and z. The smallest stay at -200, so each
             // side becomes 30200.
             Poke<float>(b, s.terrainBoxAt + 12, 30000.0f);
             Poke<float>(b, s.terrainBoxAt + 20, 30000.0f);
         },
         HoleFileError::TerrainBox},
        {"a reversed terrain box",
         [](HoleFileSketch& s, std::vector<uint8_t>& b) { Poke<float>(b, s.terrainBoxAt + 12, -500.0f); },
         HoleFileError::TerrainBox},
    };
    for (const Case& c : cases) {
        HoleFileSketch sketch;
        // Write must come before the spoiling, because it sets the offsets that the lambdas read.
        std::vector<uint8_t> bytes = sketch.Write();
        c.spoil(sketch, bytes);
        HoleFileImage image;
        // Kind 3 keeps objects of all three variants, so no spoiled object is one that the course
        // kind leaves out.
        EXPECT_EQ(ReadHoleFile(bytes, 3, image), c.error) << c.what;
    }

    // A marker whose type is not 0 is 64 bytes longer: the file no longer adds up.
    HoleFileSketch sketch;
    std::vector<uint8_t> bytes = sketch.Write();
    bytes[sketch.firstMarkerAt] = 2;
    HoleFileImage image;
    EXPECT_NE(ReadHoleFile(bytes, 0, image), HoleFileError::None);
    // A terrain just inside a million cells is a hole.
    sketch.terrainBox = {{0, 0, 0}, {19980, 10, 19980}};
    // These two sizes enclose the limit: a square of 19980 is accepted and one of 20000 refused. A
    // change to the cell size or the limit has to move both.
    EXPECT_EQ(ReadHoleFile(sketch.Write(), 0, image), HoleFileError::None);
    sketch.terrainBox = {{0, 0, 0}, {20000, 10, 20000}};
    EXPECT_EQ(ReadHoleFile(sketch.Write(), 0, image), HoleFileError::TerrainBox);
    EXPECT_EQ(HoleFileErrorText(HoleFileError::Version), "not of version 113");
}

// Kind 2 starts from the second tee and the fourth pin, the other kinds here from the first of
// each. Pin i has its x at 41 + 20 * i, so kind 2 with choice 2 takes pin 3 + 2 = 5, at 141.
TEST(HoleFile, CheckValuesTakeTheTeeAndPinOfTheCourseKind)
{
    HoleFileSketch sketch;
    const std::vector<uint8_t> bytes = sketch.Write();
    // The trailer's floats are 1, 11, 21, ...: tee (1, 11), second tee (21, 31), pins (41, 51) ... (141, 151).
    struct Case {
        uint8_t kind, pinChoice;
        float teeX, pinX;
    };
    // The last case has a choice of 9, beyond the three pins of a set, and falls back to the first
    // pin of its kind, at 101.
    for (const Case& c : {Case{0, 0, 1, 41}, Case{1, 2, 1, 81}, Case{2, 0, 21, 101}, Case{2, 2, 21, 141},
                          Case{3, 1, 1, 61}, Case{2, 9, 21, 101}}) {
        HoleCheckValues values;
        ASSERT_EQ(ReadHoleCheckValues(bytes, c.kind, c.pinChoice, false, 0, 0, values), HoleFileError::None);
        EXPECT_EQ(values.teeX, c.teeX) << int(c.kind) << " " << int(c.pinChoice);
        EXPECT_EQ(values.teeZ, c.teeX + 10);
        EXPECT_EQ(values.pinX, c.pinX) << int(c.kind) << " " << int(c.pinChoice);
        EXPECT_EQ(values.pinZ, c.pinX + 10);
        EXPECT_EQ(values.par, 4);
    }

    HoleCheckValues values;
    ASSERT_EQ(ReadHoleCheckValues(bytes, 0, 0, false, 0, 0, values), HoleFileError::None);
    uint32_t sum = 0;
    // Byte 0 holds the length and is not part of the sum, so the range runs from 1 to 36
    // inclusive.
    for (size_t i = 1; i <= 36; ++i)
        sum += bytes[i];
    EXPECT_EQ(values.checkSum, sum);
    EXPECT_NE(sum, 0u);

    std::vector<uint8_t> unsummed = bytes;
    // A length of 0 sums nothing, and the file is still accepted.
    unsummed[0] = 0;
    ASSERT_EQ(ReadHoleCheckValues(unsummed, 0, 0, false, 0, 0, values), HoleFileError::None);
    EXPECT_EQ(values.checkSum, 0u);
    std::vector<uint8_t> widest = bytes;
    // The largest length that one byte holds. The sketch's file is longer than 256 bytes, so the
    // whole range exists.
    widest[0] = 255;
    ASSERT_EQ(ReadHoleCheckValues(widest, 0, 0, false, 0, 0, values), HoleFileError::None);
    sum = 0;
    for (size_t i = 1; i <= 255; ++i)
        sum += widest[i];
    EXPECT_EQ(values.checkSum, sum);

    std::vector<uint8_t> old = bytes;
    Poke<uint32_t>(old, 4, 112);
    EXPECT_EQ(ReadHoleCheckValues(old, 0, 0, false, 0, 0, values), HoleFileError::Version);
    // 104 bytes are the 40 of the header and the 64 of the one placement, so the file ends where
    // the markers should begin.
    EXPECT_EQ(ReadHoleCheckValues(ByteSpan(bytes.data(), 104), 0, 0, false, 0, 0, values), HoleFileError::Short);
}

// Only the low seven bits of a draw count, as a fraction of the box: tee = min + size * (draw %
// 128) / 128. The far edge is therefore never reached.
TEST(HoleFile, TheRandomTeeLiesInTheExtraBox)
{
    HoleFileSketch sketch;
    HoleCheckValues values;
    // "*extra" spans 100..110 in x and 200..220 in z.
    ASSERT_EQ(ReadHoleCheckValues(sketch.Write(), 0, 0, true, 64, 0, values), HoleFileError::None);
    EXPECT_EQ(values.teeX, 105);
    EXPECT_EQ(values.teeZ, 200);
    // 128 + 32 counts as 32, so x is 100 + 10 * 32 / 128 = 102.5. The draw of 127 is the highest
    // and stops just short of 220.
    ASSERT_EQ(ReadHoleCheckValues(sketch.Write(), 0, 0, true, 128 + 32, 127, values), HoleFileError::None);
    EXPECT_EQ(values.teeX, 102.5f);
    EXPECT_EQ(values.teeZ, 200 + 20 * 127 / 128.0f);

    // The wanted area comes first here, so a wrong fall back to the last area would give 55
    // instead of 4.
    sketch.areas = {{"*EXTRA", {{0, 0, 0}, {8, 0, 8}}}, {"other", {{50, 0, 50}, {60, 0, 60}}}};
    ASSERT_EQ(ReadHoleCheckValues(sketch.Write(), 0, 0, true, 64, 64, values), HoleFileError::None);
    EXPECT_EQ(values.teeX, 4); // found without regard to case
    sketch.areas = {{"one", {{0, 0, 0}, {8, 0, 8}}}, {"two", {{50, 0, 50}, {60, 0, 60}}}};
    ASSERT_EQ(ReadHoleCheckValues(sketch.Write(), 0, 0, true, 64, 64, values), HoleFileError::None);
    EXPECT_EQ(values.teeX, 55); // none: the last area
    // With no area to fall back on, the tee is at the origin and the read still succeeds.
    sketch.areas.clear();
    ASSERT_EQ(ReadHoleCheckValues(sketch.Write(), 0, 0, true, 64, 64, values), HoleFileError::None);
    EXPECT_EQ(values.teeX, 0);
    EXPECT_EQ(values.teeZ, 0);
}

TEST(HoleFile, TheRoundsHoleTableTakesEachHolesHeader)
{
    HoleFileSketch sketch;
    std::vector<uint8_t> old = sketch.Write();
    Poke<uint32_t>(old, 4, 112);
    std::vector<uint8_t> cut = sketch.Write();
    // The markers end at byte 303, so this cut falls inside the last of them.
    cut.resize(300);
    TestContent content({{"meadow_01.gbin", sketch.Write()}, {"meadow_02.gbin", old}, {"meadow_03.gbin", cut}});

    CourseData course;
    course.fileStem = "meadow";
    // The kind sits in the high four bits: 0x20 >> 4 is 2.
    course.kindAndDifficulty = 0x20; // kind 2: the second tee and pins 3 to 5
    RoundSettings settings;
    settings.courseData = &course;
    // The two lists run side by side in playing order: hole 1 is second in the order and so takes
    // the second variant, 2. Looking it up by hole number would give 0.
    settings.holeOrder = {3, 1, 2};
    settings.holeVariants = {0, 2, 1};
    TestRound round;
    // The table must exist before the reads, which store their results in its entries.
    round.AllocHoles();

    ASSERT_TRUE(ReadHoleHeader(content.Manager(), settings, round, 1));
    const HoleEntry& hole = *round.GetHole(1);
    EXPECT_EQ(hole.teePosition.x, 21);
    EXPECT_EQ(hole.teePosition.z, 31);
    EXPECT_EQ(hole.pinPosition.x, 141); // pin 3 + 2
    EXPECT_EQ(hole.pinPosition.z, 151);
    EXPECT_EQ(hole.par, 4);
    // The par goes to the settings as well as to the hole's entry, at the hole number less one.
    EXPECT_EQ(settings.par[0], 4);
    EXPECT_NE(hole.checkSum, 0u);

    EXPECT_FALSE(ReadHoleHeader(content.Manager(), settings, round, 2)); // version 112: the message box
    EXPECT_FALSE(ReadHoleHeader(content.Manager(), settings, round, 3)); // cut: a log line
    EXPECT_FALSE(ReadHoleHeader(content.Manager(), settings, round, 4)); // missing: silent
    EXPECT_FALSE(ReadHoleHeader(content.Manager(), settings, round, 19));
    // A refused file leaves the entry's par as it was.
    EXPECT_EQ(round.GetHole(2)->par, 0);

    EXPECT_EQ(PinChoiceOf(settings, 2), 1);
    EXPECT_EQ(PinChoiceOf(settings, 7), 0); // not in the order
    EXPECT_EQ(HoleFileName("meadow", 7), "meadow_07.gbin");
}

} // namespace
