/*
 * Fixes the byte layout of the shot records by looking at single offsets in the written bytes,
 * then reads each fixed-size record back and writes it again. Comparing the two byte strings
 * covers every field at once, including those whose offsets are not looked at.
 */
#include "round/data/shot_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies the bytes out because packed fields start at odd offsets such as 17, where a value must
// not be read through a cast pointer.
template <class T>
T At(const Bytes& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

TEST(ShotRecords, TheShotRecordIsPackedFieldAfterField)
{
    const ShotRecord record{.gaugePower = 431,
                            .gaugeImpact = 146,
                            .sideSpin = -1.5f,
                            .backSpin = 0.5f,
                            .impactGrade = 4,
                            .shotFlags = 0x21,
                            .objectClock = 123456,
                            .facing = 0.75f,
                            .timeUsedMs = 8100,
                            .idealImpact = 145,
                            .clubIndex = 2,
                            .aimDistanceOffset = 3.5f,
                            .spotAimOffset = -0.01f};
    const Bytes bytes = record.Write();
    ASSERT_EQ(bytes.size(), ShotRecord::kSize);
    // Four fields of 4 bytes come first, so the grade is at 16; it takes one byte, and the flags
    // follow at 17 without padding.
    EXPECT_EQ(bytes[16], 4);
    EXPECT_EQ(At<uint32_t>(bytes, 17), 0x21u);
    EXPECT_EQ(At<uint32_t>(bytes, 21), 123456u);
    EXPECT_EQ(bytes[37], 2);
    EXPECT_EQ(At<float>(bytes, 42), -0.01f);

    const std::optional<ShotRecord> read = ShotRecord::Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Write(), bytes);
    EXPECT_FALSE(ShotRecord::Read(ByteSpan(bytes).first(45))) << "a short record is refused";
}

TEST(ShotRecords, TheShotEndReportIsPackedFieldAfterField)
{
    const ShotEndReport report{.connectionId = 77,
                               .restingPosition = {1, 2, 3},
                               .result = 5,
                               .lieVariant = 2,
                               .replayFlags = 4,
                               .roundZel = -300,
                               .roundValue = 12,
                               .shotEvents = 0x80000001,
                               .lastSample = 2999};
    const Bytes bytes = report.Write();
    ASSERT_EQ(bytes.size(), ShotEndReport::kSize);
    EXPECT_EQ(At<float>(bytes, 12), 3.0f);
    EXPECT_EQ(bytes[16], 5);
    // Three single bytes at 16 to 18 put this field at 19; an ordinary aligned struct would have
    // it at 20.
    EXPECT_EQ(At<int32_t>(bytes, 19), -300);
    EXPECT_EQ(At<uint16_t>(bytes, 31), 2999);
    const std::optional<ShotEndReport> read = ShotEndReport::Read(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Write(), bytes);
    EXPECT_FALSE(ShotEndReport::Read(ByteSpan(bytes).first(32)));
}

TEST(ShotRecords, TheSwingKeyListSendsAtMostItsCountByteCanSay)
{
    EXPECT_EQ(WriteSwingKeys({}), Bytes{0});
    const std::vector<uint32_t> two{1, 0x10};
    EXPECT_EQ(WriteSwingKeys(two), (Bytes{2, 1, 0, 0, 0, 0x10, 0, 0, 0}));

    std::vector<uint32_t> many(300);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = uint32_t(i);
    const Bytes bytes = WriteSwingKeys(many);
    // Of 300 keys the first 255 are kept, as one byte cannot count further: 1 + 4 * 255 = 1,021
    // bytes.
    ASSERT_EQ(bytes.size(), 1 + 4 * kMaxSwingKeys) << "the count and its entries agree";
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(At<uint32_t>(bytes, 1 + 4 * 254), 254u);
}

} // namespace
