/*
 * Builds the binary records of a hole byte by byte and reads them back, so that the layout is
 * fixed by the writing code here and not by a matching writer. Each record is read from a
 * ByteReader, whose position and failure flag tell whether the reader took exactly the bytes that
 * belong to it.
 */
#include "base/byte_writer.h"
#include "round/data/hole_records.h"

#include <gtest/gtest.h>

namespace {

// Fills a field of fixed width: a shorter text is padded with zeros, a longer one is cut and then
// has no closing zero.
void WriteText(ByteWriter& out, std::string_view text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.WriteU8(i < text.size() ? uint8_t(text[i]) : 0);
}

void WriteVec3(ByteWriter& out, const Vec3& v)
{
    out.WriteFloat(v.x);
    out.WriteFloat(v.y);
    out.WriteFloat(v.z);
}

TEST(HoleRecords, AMarkerWithATextIsSixtyFourBytesLonger)
{
    for (const uint8_t type : {uint8_t(0), uint8_t(1), uint8_t(7)}) {
        ByteWriter out;
        out.WriteU8(type);
        WriteText(out, "marker", 32);
        WriteVec3(out, {1, 2, 3});
        if (type != 0)
            WriteText(out, "ffffff 808080 ffffff", 64);
        out.WriteU8(0xAB); // The next record's first byte.
        const Bytes bytes = out.Take();
        ByteReader in(bytes);
        const HoleMarker marker = HoleMarker::Read(in);
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(in.Position(), marker.Size()) << int(type);
        // Type byte, name and position make 1 + 32 + 12 = 45 bytes; any type but 0 adds the text's
        // 64, giving 109.
        EXPECT_EQ(marker.Size(), type == 0 ? 45u : 109u);
        EXPECT_EQ(marker.name, "marker");
        EXPECT_EQ(marker.position, (Vec3{1, 2, 3}));
        EXPECT_EQ(in.ReadU8(), 0xAB);
    }
}

TEST(HoleRecords, APathReadsNoPointsThatAreNotThere)
{
    const struct {
        int32_t count;
        int pointsWritten;
        bool fails;
    } cases[] = {{2, 2, false}, {3, 2, true}, {-1, 0, true}, {0x7fffffff, 1, true}, {0, 0, false}};
    for (const auto& c : cases) {
        ByteWriter out;
        WriteText(out, "outline", 16);
        out.WriteI32(c.count);
        out.WriteU32(0);
        for (int i = 0; i < c.pointsWritten; ++i)
            WriteVec3(out, {float(i), 0, 0});
        const Bytes bytes = out.Take();
        ByteReader in(bytes);
        const HolePath path = HolePath::Read(in);
        EXPECT_EQ(in.Failed(), c.fails) << c.count;
        EXPECT_EQ(path.kind, HolePathKind::Outline);
        if (!c.fails) {
            EXPECT_EQ(path.points.size(), size_t(c.count));
        }
    }
}

TEST(HoleRecords, AnObjectKeepsItsKindFlagsMatrixAndNames)
{
    ByteWriter out;
    // The low three bits hold the kind, here 2; the upper five are flags and must survive beside
    // it.
    out.WriteU8(0x08 | 2);
    for (int i = 0; i < 7; ++i)
        out.WriteU8(0);
    WriteText(out, "windmill.pet", 32);
    for (int i = 0; i < 12; ++i)
        out.WriteFloat(float(i));
    // Ones at 0, 4 and 8 give the three unit axes; the last three floats are a zero translation.
    for (int i = 0; i < 12; ++i)
        out.WriteFloat(i % 4 == 0 ? 1.0f : 0.0f);
    out.WriteI32(1);
    WriteText(out, "*wind", 32);
    const Bytes bytes = out.Take();
    ASSERT_EQ(bytes.size(), HoleObjectRecord::kSize);
    ByteReader in(bytes);
    const HoleObjectRecord record = HoleObjectRecord::Read(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(record.Kind(), 2);
    EXPECT_EQ(record.kindByte & 0xf8, 0x08);
    EXPECT_EQ(record.modelName, "windmill.pet");
    EXPECT_EQ(record.box.max, (Vec3{3, 4, 5}));
    EXPECT_EQ(record.world.xAxis, (Vec3{1, 0, 0}));
    EXPECT_EQ(record.variant, 1);
    EXPECT_EQ(record.secondName, "*wind");
}

TEST(HoleRecords, TheTrailerHoldsParTeesAndSixPins)
{
    ByteWriter out;
    out.WriteU8(4);
    // Points are x, z pairs: two tees take floats 0 to 3 and six pins 4 to 15, so pins[5].z is 15.
    for (int i = 0; i < 16; ++i)
        out.WriteFloat(float(i));
    const Bytes bytes = out.Take();
    ASSERT_EQ(bytes.size(), HoleTrailer::kSize);
    ByteReader in(bytes);
    const HoleTrailer trailer = HoleTrailer::Read(in);
    EXPECT_EQ(trailer.par, 4);
    EXPECT_EQ(trailer.secondTee.x, 2);
    EXPECT_EQ(trailer.pins[5].z, 15);
}

} // namespace
