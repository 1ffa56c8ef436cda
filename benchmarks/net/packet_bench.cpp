/*
 * Measures what packets cost over a loopback connection: taking them out of a full or nearly empty
 * receive buffer, and carrying 1 KB ones against the same number of bare bytes. One thread works
 * both ends, so each round reads what it has sent before it sends more.
 */
#include "benchmarks/support/targets.h"
#include "net/client_socket.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "support/net/loopback.h"

#include <chrono>

namespace {

struct Pair {
    explicit Pair(size_t payloadSize)
    {
        LoopbackListener listener;
        ConnectTo(sender.Socket(), listener.Address());
        receiver = CClientSocket(listener.Accept());
        sender.SetKey(tables.Key(3));
        receiver.SetKey(tables.Key(3));
        packet.WriteZeros(payloadSize);
    }

    /// Sends packets until so many bytes wait at the receiver, within one packet.
    void FillTo(size_t size)
    {
        // Packets left over from the last round count towards the size, so a round only tops the
        // buffer up.
        size_t expected = receiver.ReceivedCount();
        for (; expected + packet.FrameSize() <= size; expected += packet.FrameSize()) {
            sender.QueuePacket(packet, 0);
            if (sender.QueuedCount() > CClientSocket::kSendCapacity / 2)
                sender.Flush();
        }
        // Sending and receiving take turns, as no other thread would empty the connection while
        // this one sends.
        while (receiver.ReceivedCount() < expected) {
            sender.Flush();
            receiver.Receive();
        }
    }

    const PacketCipherTables tables = PacketCipherTables::BuiltIn();
    CClientSocket sender;
    CClientSocket receiver;
    CPacketWriter packet{ToGame::KeepAlive};
};

/// Times only the taking, of a few packets from a buffer that holds `range(0)` bytes.
void TakePackets(benchmark::State& state)
{
    constexpr int kPacketsPerRound = 32;
    // The smaller buffer of 2,048 bytes must yield 32 packets, so a frame may take 64 bytes at
    // most: 58 of payload and 6 around it.
    Pair pair(58);
    CPacketReader received;
    for (auto _ : state) {
        pair.FillTo(state.range(0));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kPacketsPerRound; ++i) {
            if (!pair.receiver.ExtractPacket(received))
                state.SkipWithError("a packet is missing");
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
// The 98304 in the target below is kReceiveCapacity written out, and has to follow it if the
// capacity changes.
BENCHMARK(TakePackets)->Arg(2048)->Arg(CClientSocket::kReceiveCapacity)->UseManualTime()->Iterations(20'000);
RATIO_TARGET("taking a packet from a full buffer against a nearly empty one", "TakePackets/98304", "TakePackets/2048",
             1.5);

void CarryPackets(benchmark::State& state)
{
    Pair pair(1024);
    CPacketReader received;
    for (auto _ : state) {
        pair.sender.QueuePacket(pair.packet, 0);
        pair.sender.Flush();
        // A frame may arrive in pieces, so it receives again until a whole packet can be taken.
        while (pair.receiver.Receive() && !pair.receiver.ExtractPacket(received)) {
        }
    }
}
BENCHMARK(CarryPackets);

void CarryRawBytes(benchmark::State& state)
{
    Pair pair(1024);
    // As long as the whole frame, not just its payload, so that both benchmarks carry equally many
    // bytes.
    Bytes bytes(pair.packet.FrameSize());
    for (auto _ : state) {
        pair.sender.Socket().Send(bytes);
        for (std::span<uint8_t> rest = bytes; !rest.empty();)
            rest = rest.subspan(pair.receiver.Socket().Recv(rest).value());
    }
}
BENCHMARK(CarryRawBytes);
RATIO_TARGET("1 KB packets, framed and enciphered, against the bare bytes over loopback", "CarryPackets",
             "CarryRawBytes", 1.25);

} // namespace
