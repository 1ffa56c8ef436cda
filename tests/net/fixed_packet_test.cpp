/*
 * Pins down the byte layout of a fixed packet and how writer and reader behave at the edges of
 * their buffer. A packet is a 16-bit length, a 16-bit id, the payload and an optional checksum
 * byte, with low bytes first. The writer tests compare whole byte lists; the reader tests load
 * packets, some built by the writer and some by hand, and read them field by field from the length
 * on.
 */
#include "net/fixed_packet.h"
#include "platform/log.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedPacket, WritesLengthIdPayloadAndChecksum)
{
    CFixedPacket plain(5);
    plain.WriteU8(9);
    // The length leaves out its own two bytes: 2 for the id and 1 for the payload make 3.
    EXPECT_EQ(plain.Finish(), 3);
    EXPECT_EQ(Bytes(plain.Data().begin(), plain.Data().end()), (Bytes{3, 0, 5, 0, 9}));

    CFixedPacket summed(5);
    summed.WriteU8(9);
    summed.AppendChecksum();
    summed.Finish();
    EXPECT_EQ(Bytes(summed.Data().begin(), summed.Data().end()), (Bytes{4, 0, 5, 0, 9, 9}));

    CFixedPacket fields(0x0201);
    fields.WriteU16(0x0403);
    fields.WriteU32(0x08070605);
    fields.WriteString("");
    fields.WriteString("ab");
    fields.WriteBytes(Bytes{0xEE});
    fields.AppendChecksum();
    fields.Finish();
    // The checksum is the low byte of the payload's sum: 3 to 8 add up to 33, the count 2, 'a' and
    // 'b' 195, and 0xEE 238, together 468 or 0x1D4, which leaves 0xD4.
    const Bytes expected = {14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 2, 0, 'a', 'b', 0xEE, 0xD4};
    EXPECT_EQ(Bytes(fields.Data().begin(), fields.Data().end()), expected) << "the empty text writes no count";
}

TEST(FixedPacket, RefusesWritesPastItsBufferForGood)
{
    CFixedPacket packet(1);
    // The header takes 4 bytes, so this fills all but one. The u16 then does not fit and the
    // position stays where it was.
    packet.WriteBytes(Bytes(CFixedBuffer::kCapacity - 5, 0x11));
    EXPECT_FALSE(packet.Failed());
    packet.WriteU16(2);
    EXPECT_TRUE(packet.Failed());
    packet.WriteU8(3);
    EXPECT_TRUE(packet.Failed()) << "a later byte that would fit does not clear it";
    EXPECT_EQ(packet.Position(), CFixedBuffer::kCapacity - 1);
    packet.WriteAt(CFixedBuffer::kCapacity, Bytes{1});
    EXPECT_TRUE(packet.Failed());
}

TEST(FixedPacketReader, ReadsFieldsAndStopsAtTheLimit)
{
    CFixedPacket packet(7);
    packet.WriteU8(0x21);
    packet.WriteString("golf");
    packet.WriteU16(0xBEEF);
    packet.AppendChecksum();
    packet.Finish();

    CFixedPacketReader reader;
    ASSERT_TRUE(reader.Load(packet.Data()));
    EXPECT_EQ(reader.ReadU16(), packet.Data().size() - 2);
    EXPECT_EQ(reader.ReadU16(), 7);
    EXPECT_EQ(reader.ReadU8(), 0x21);
    EXPECT_EQ(reader.ReadString(), "golf");
    EXPECT_EQ(reader.ReadU16(), 0xBEEF);
    // The checksum is verified at the current position, so every payload field has to be read
    // first.
    EXPECT_TRUE(reader.VerifyChecksum());
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.ReadString(), "") << "the end of the packet reads as an empty text";
    EXPECT_TRUE(reader.Failed());

    // Two bytes left, a u32 asked for.
    ASSERT_TRUE(reader.Load(Bytes{2, 0, 9, 0, 0xAA, 0xBB}));
    // Consumes the length and the id, which leaves 0xAA and 0xBB.
    reader.ReadU32();
    EXPECT_EQ(reader.ReadU32(), 0u);
    // A read that comes up short gives zero instead of the two bytes, and moves to the end, so
    // nothing after it can pick them up.
    EXPECT_EQ(reader.Position(), 6u);
    EXPECT_EQ(reader.ReadU8(), 0);
    Bytes tail(3, 0x55);
    EXPECT_FALSE(reader.ReadBytes(tail));
    // A failed ReadBytes clears the caller's buffer; the 0x55 filling shows that it was written.
    EXPECT_EQ(tail, Bytes(3, 0));

    // A count that promises more than is there.
    ASSERT_TRUE(reader.Load(Bytes{0xFF, 0xFF, 'x'}));
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.Position(), 3u);
}

TEST(FixedPacketReader, ChecksumCoversOnlyTheBytesAfterTheId)
{
    // Header bytes that do not sum to zero must not matter.
    const Bytes good = {3, 0, 0x81, 0x02, 0x10, 0x20, 0x30};
    const struct {
        Bytes bytes;
        bool verifies;
    } cases[] = {
        {good, true},
        {{3, 0, 0x81, 0x02, 0x10, 0x20, 0x31}, false},
        {{3, 0, 0x81, 0x02, 0x10, 0x20}, false},
    };
    for (const auto& c : cases) {
        CFixedPacketReader reader;
        // 0x10 + 0x20 is 0x30, so the first case verifies and 0x31 does not. In the last case the
        // two reads use up the payload and no checksum byte is left.
        reader.Load(c.bytes);
        reader.ReadU16();
        reader.ReadU16();
        reader.ReadU8();
        reader.ReadU8();
        EXPECT_EQ(reader.VerifyChecksum(), c.verifies) << c.bytes.size();
    }
}

TEST(FixedPacketReader, RefusesALoadLongerThanItsBuffer)
{
    const LogRecorder log;
    CFixedPacketReader reader;
    EXPECT_FALSE(reader.Load(Bytes(CFixedBuffer::kCapacity + 1, 1)));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Limit(), 0u);
    EXPECT_EQ(reader.ReadU8(), 0);
    EXPECT_EQ(log.Count("longer than"), 1);
    // A load that fits, here by filling the buffer exactly, clears the failure of the one before.
    EXPECT_TRUE(reader.Load(Bytes(CFixedBuffer::kCapacity, 1)));
    EXPECT_FALSE(reader.Failed());
}

} // namespace
