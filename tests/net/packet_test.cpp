/*
 * Follows a packet through the layers below the links: the XOR chain over raw bytes, the frame
 * that CPacketWriter builds and CPacketReader opens, the tables the keys come from, and the send
 * queue and receive buffer of CClientSocket. The cipher and frame cases are small enough to check
 * by hand. The socket tests share ConnectedPair, the two ends of one loopback connection, in which
 * client sends and server receives.
 */
#include "base/crypto/xor_chain.h"
#include "net/client_socket.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "platform/exception.h"
#include "support/common/temp_folder.h"
#include "support/net/loopback.h"

#include <gtest/gtest.h>

namespace {

TEST(XorChain, EncodesWholeWordsAndTails)
{
    const struct {
        Bytes plain;
        uint32_t seed;
        Bytes coded;
    } cases[] = {
        {{}, 0x03, {}},
        {{0x10, 0x10, 0x10}, 0x0203, {0x13, 0x12, 0x10}},
        {{1, 0, 0, 0, 7}, 0x03, {2, 0, 0, 0, 6}},
        {{1, 2, 3, 4, 1, 1, 1, 1, 5, 5}, 0xFF, {0xFE, 2, 3, 4, 0, 3, 2, 5, 4, 4}},
    };
    // The first word is XORed with the seed and each later one with the plain word before it; a
    // tail uses the low bytes of that same value. In the last case 1,1,1,1 against 1,2,3,4 gives
    // 0,3,2,5, and the tail 5,5 against 1,1 gives 4,4.
    for (const auto& c : cases) {
        Bytes bytes = c.plain;
        XorChainEncode(bytes, c.seed);
        EXPECT_EQ(bytes, c.coded);
        XorChainDecode(bytes, c.seed);
        EXPECT_EQ(bytes, c.plain);

        MaskChainEncode(bytes, c.seed);
        EXPECT_EQ(bytes == c.coded, bytes.size() < 4) << "the mask is on whole words only";
        MaskChainDecode(bytes, c.seed);
        EXPECT_EQ(bytes, c.plain);
    }
}

TEST(Packet, FrameIsAsWorkedOutByHand)
{
    CipherKey key{};
    key.seeds[9] = 0x0F;
    key.checks[9] = 0xA0;
    CPacketWriter packet(7, Route::Game);
    packet.WriteU16(0x1234);
    packet.WriteU8(0x55);

    Bytes frame(packet.FrameSize());
    packet.Finish(frame, nullptr, 9, 200);
    // Selector 9, body length 5, sequence 200, then the body: a check byte, the id and three
    // payload bytes. Without a key the check byte is 0.
    EXPECT_EQ(frame, (Bytes{9, 5, 0, 200, 0, 7, 0x34, 0x12, 0x55}));
    packet.Finish(frame, &key, 9, 200);
    // The check byte 0xA0 is put in first and then coded: 0xA0 ^ 0x0F is 0xAF. The last byte is
    // XORed with the plain check byte: 0x55 ^ 0xA0 is 0xF5.
    EXPECT_EQ(frame, (Bytes{9, 5, 0, 200, 0xAF, 7, 0x34, 0x12, 0xF5}));

    CPacketReader received;
    EXPECT_FALSE(received.Decipher(ByteSpan(frame).subspan(4), &key, 8)) << "another selector";
    ASSERT_TRUE(received.Decipher(ByteSpan(frame).subspan(4), &key, 9));
    // The id is the first byte to be read, so 07 34 12 55 comes out as one u32 and leaves nothing
    // for the next read.
    EXPECT_EQ(received.ReadU32(), 0x55123407u);
    received.ReadU8();
    EXPECT_TRUE(received.Failed());

    CPacketReader copy = received;
    received = CPacketReader();
    EXPECT_EQ(copy.ReadU8(), 7) << "a copy has its own bytes and starts at the id";
}

TEST(PacketCipherTables, ComeFromTheFileThatTheSettingsName)
{
    const TempGameFolder folder;
    Bytes file(8192);
    // Seeds fill the first 4096 bytes and checks the second, both at key * 256 + selector. That
    // makes 16 keys, so 16 is the first index without one.
    file[3 * 256 + 9] = 0x11;
    file[4096 + 3 * 256 + 9] = 0x22;
    folder.Write("tables.bin", file);
    folder.WriteSettings("packet_tables = tables.bin");

    const PacketCipherTables tables = PacketCipherTables::Configured();
    EXPECT_EQ(tables.Key(3)->seeds[9], 0x11);
    EXPECT_EQ(tables.Key(3)->checks[9], 0x22);
    EXPECT_EQ(tables.Key(16), nullptr);
    EXPECT_EQ(PacketCipherTables::BuiltIn().Key(0)->seeds[0], (1664525u + 1013904223u) >> 24);

    folder.Write("tables.bin", "short");
    // A file that is too short raises an error; the built-in tables do not step in for it.
    EXPECT_THROW(PacketCipherTables::Configured(), VAppException);
}

struct ConnectedPair : testing::Test {
    ConnectedPair()
    {
        LoopbackListener listener;
        ConnectTo(client.Socket(), listener.Address());
        server = CClientSocket(listener.Accept());
    }

    static CPacketWriter Numbered(uint32_t number, size_t frameSize)
    {
        CPacketWriter packet(7, Route::Game);
        packet.WriteU32(number);
        // Pads the frame to exactly frameSize, which must not be below the 10 bytes the frame
        // already has, or the unsigned difference wraps.
        packet.WriteZeros(frameSize - packet.FrameSize());
        return packet;
    }

    CClientSocket client;
    CClientSocket server;
};

TEST_F(ConnectedPair, TheSendQueueHasAnExactLimit)
{
    EXPECT_THROW(client.QueuePacket(Numbered(0, 49'153), 0), VAppException);
    EXPECT_EQ(client.QueuedCount(), 0u);
    client.QueuePacket(Numbered(0, 49'152), 0);
}

TEST_F(ConnectedPair, APartialSendLosesAndReordersNothing)
{
    uint32_t sent = 0;
    // The server does not read yet, so the sockets fill up until a flush leaves something queued.
    // The next packet then has to line up behind that remainder.
    while (client.QueuedCount() == 0) {
        client.QueuePacket(Numbered(sent++, 7001), 0);
        ASSERT_TRUE(client.Flush());
    }
    client.QueuePacket(Numbered(sent++, 7001), 0);

    for (uint32_t next = 0; next < sent;) {
        ASSERT_TRUE(client.Flush() && server.Receive());
        if (CPacketReader packet; server.ExtractPacket(packet)) {
            ASSERT_EQ(packet.ReadU8(), 7);
            ASSERT_EQ(packet.ReadU32(), next++);
        }
    }
}

TEST_F(ConnectedPair, AReceiveBufferThatIsNeverEmptiedOverflows)
{
    // One byte more than the buffer holds. Nothing is extracted, so the buffer fills to its
    // capacity and the receive after that throws.
    SendAll(client.Socket(), Bytes(CClientSocket::kReceiveCapacity + 1));
    const auto receiveAll = [this] {
        while (server.Socket().IsReadable(kLoopbackPatienceMs) && server.Receive()) {
        }
    };
    EXPECT_THROW(receiveAll(), VAppException);
    EXPECT_EQ(server.ReceivedCount(), CClientSocket::kReceiveCapacity);
}

} // namespace
