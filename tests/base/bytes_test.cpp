/*
 * Checks the byte reader and writer against one shared record, and the digests and the cipher
 * against known values. The record is the contract between the two halves: the writer test must
 * produce it exactly and the reader test must take it apart again, so a change of layout shows up
 * in both.
 */
#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/crypto/crc32.h"
#include "base/crypto/md5.h"
#include "base/crypto/xtea.h"

#include <gtest/gtest.h>

namespace {

// In order: a 16-bit number, a 32-bit one, a float, a text with a 16-bit length before it, a field
// of three bytes filled up with zeros, a field of two without a terminator, and a zero-terminated
// text.
const Bytes kRecord = {0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0,   0,   0x80, 0x3F, 2,
                       0,    'h',  'i',  'a',  0,    0,    'x', 'y', 'z',  0};

TEST(ByteWriter, WritesLittleEndianFields)
{
    ByteWriter out;
    out.WriteU16(0x1234);
    out.WriteU32(0);
    out.WriteFloat(1);
    out.WriteString("hi");
    out.WriteFixedString("a", 3);
    out.WriteFixedString("xy-", 2);
    out.WriteZeroTerminated("z");
    // Overwrites the zero written at offset 2, right after the 16-bit field. Patching replaces
    // bytes in place and adds none.
    out.PatchU32(2, 0xFFFFFFFE);
    EXPECT_EQ(out.Data(), kRecord);
}

TEST(ByteReader, ReadsFieldsAndUnterminatedTexts)
{
    ByteReader in(kRecord);
    EXPECT_EQ(in.ReadU16(), 0x1234);
    EXPECT_EQ(in.ReadI32(), -2);
    EXPECT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadString(), "hi");
    EXPECT_EQ(in.ReadFixedString(3), "a");
    EXPECT_EQ(in.ReadFixedString(2), "xy");
    EXPECT_EQ(in.ReadZeroTerminated(), "z");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Failed());
}

TEST(ByteReader, FailureStaysSet)
{
    // The first byte is not zero, so the 0 read after seeking back can only come from the failure.
    const Bytes bytes = {9, 1, 2};
    void (*const misreads[])(ByteReader&) = {
        [](ByteReader& in) { EXPECT_EQ(in.ReadU32(), 0u); },
        [](ByteReader& in) { EXPECT_EQ(in.ReadString(), ""); },
        [](ByteReader& in) { EXPECT_EQ(in.ReadZeroTerminated(), ""); },
        [](ByteReader& in) { EXPECT_FALSE(in.Expect(SIZE_MAX / 2 + 1, 2)); },
        [](ByteReader& in) { in.Seek(4); },
    };
    for (const auto misread : misreads) {
        ByteReader in(bytes);
        misread(in);
        in.Seek(0);
        EXPECT_EQ(in.ReadU8(), 0);
        EXPECT_TRUE(in.Failed());
    }
}

TEST(Md5, MatchesRfc1321)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(Md5HexString(text), digest) << text;
}

TEST(Crc32, MatchesZlibAndRunsInPieces)
{
    // Check values computed outside the project with zlib.
    const std::pair<const char*, uint32_t> cases[] = {
        {"a", 0xE8B7BE43},
        {"123456789", 0xCBF43926},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339},
    };
    for (const auto& [text, crc] : cases)
        EXPECT_EQ(CCrc32::Crc32Buffer(AsBytes(text)), crc) << text;
    EXPECT_EQ(CCrc32::Crc32Buffer({}), 0u);

    Bytes large;
    for (int copy = 0; copy < 1000; ++copy)
        for (int value = 0; value < 256; ++value)
            large.push_back(static_cast<uint8_t>(value));
    EXPECT_EQ(CCrc32::Crc32Buffer(large), 0xFC70AF1Au);
    // Update returns the running value, which can be passed on to the next piece; only the last
    // result is inverted. The cut at 1000 does not fall on a repeat of the 256-byte pattern.
    const uint32_t first = CCrc32::Update(ByteSpan(large).first(1000), CCrc32::kStart);
    EXPECT_EQ(~CCrc32::Update(ByteSpan(large).subspan(1000), first), 0xFC70AF1Au);
}

TEST(Xtea, RunsSixteenCyclesOnLittleEndianWordsAndClearsTheTail)
{
    // Sixteen cycles is half the usual 32, so a ready-made XTEA with its common setting would give
    // other bytes.
    const XteaKey key = {0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
    Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9};
    XteaEncipherBuffer(data, key);
    EXPECT_EQ(data, (Bytes{0xF3, 0x3B, 0x89, 0x30, 0x37, 0x46, 0xF9, 0xA3, 0, 0}));
    // Only whole blocks of 8 bytes are enciphered and the rest is set to zero. The tail is dirtied
    // again to show that deciphering clears it too, so the two nines are lost for good.
    data.back() = 9;
    XteaDecipherBuffer(data, key);
    EXPECT_EQ(data, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
}

} // namespace
