// A TCP connection that carries packets: it buffers both directions, frames and enciphers.
#pragma once

#include "net/byte_queue.h"
#include "net/packet_frame.h"
#include "platform/socket.h"

class CPacketReader;
class CPacketWriter;

class CClientSocket {
public:
    static constexpr size_t kReceiveCapacity = 98'304;
    static constexpr size_t kSendCapacity = 49'152;

    CClientSocket() = default;
    explicit CClientSocket(CSocket accepted) : m_socket(std::move(accepted)) {}

    CSocket& Socket() { return m_socket; }
    const CSocket& Socket() const { return m_socket; }

    /// Closed, plain and empty.
    void Reset();

    /// For both directions; null is plain. The key is borrowed.
    void SetKey(const CipherKey* key) { m_key = key; }

    /// Takes in what has arrived. False if the connection has ended. Throws `VAppException` if there is no room for it.
    bool Receive();

    /// Whether a whole frame waits.
    bool HasPacket() const { return WaitingFrameSize() != 0; }
    /// Takes the oldest frame. False if there is none, or if it fails its check, which drops it.
    bool ExtractPacket(CPacketReader& packet);

    /// Throws `VAppException`, and queues nothing, if there is no room for it.
    void QueuePacket(const CPacketWriter& packet, uint8_t sequence);
    /// The same with a given column of the cipher tables instead of a random one.
    void QueuePacket(const CPacketWriter& packet, uint8_t sequence, uint8_t selector);
    /// Sends as much as the system takes and keeps the rest. False if the connection has ended.
    bool Flush();

    size_t ReceivedCount() const { return m_received.Size(); }
    size_t QueuedCount() const { return m_queued.Size(); }

private:
    /// 0 unless a whole frame waits.
    size_t WaitingFrameSize() const;

    CSocket m_socket;
    const CipherKey* m_key = nullptr;
    ByteQueue m_received{kReceiveCapacity};
    ByteQueue m_queued{kSendCapacity};
};
