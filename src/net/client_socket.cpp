#include "net/client_socket.h"

#include "base/random.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "platform/exception.h"

void CClientSocket::Reset()
{
    m_socket = CSocket();
    m_key = nullptr;
    m_received.Clear();
    m_queued.Clear();
}

bool CClientSocket::Receive()
{
    const std::span<uint8_t> room = m_received.Room();
    if (room.empty() && m_socket.IsReadable())
        throw VAppException("! socket receive buffer overflow, close connection");
    const std::optional<size_t> count = m_socket.Recv(room);
    m_received.Push(count.value_or(0));
    return count.has_value();
}

bool CClientSocket::ExtractPacket(CPacketReader& packet)
{
    const size_t size = WaitingFrameSize();
    if (size == 0)
        return false;
    ByteReader frame(m_received.Front());
    const FrameHeader header = FrameHeader::Read(frame);
    const bool sound = packet.Decipher(frame.ReadBytes(header.bodyLength), m_key, header.selector);
    m_received.Pop(size);
    return sound;
}

void CClientSocket::QueuePacket(const CPacketWriter& packet, uint8_t sequence)
{
    QueuePacket(packet, sequence, static_cast<uint8_t>(Random()));
}

void CClientSocket::QueuePacket(const CPacketWriter& packet, uint8_t sequence, uint8_t selector)
{
    const std::span<uint8_t> room = m_queued.Room();
    if (packet.FrameSize() > room.size())
        throw VAppException("! socket send buffer overflow");
    packet.Finish(room.first(packet.FrameSize()), m_key, selector, sequence);
    m_queued.Push(packet.FrameSize());
}

bool CClientSocket::Flush()
{
    if (m_queued.Size() == 0)
        return true;
    const std::optional<size_t> count = m_socket.Send(m_queued.Front());
    m_queued.Pop(count.value_or(m_queued.Size()));
    return count.has_value();
}

size_t CClientSocket::WaitingFrameSize() const
{
    ByteReader frame(m_received.Front());
    frame.Skip(FrameHeader::Read(frame).bodyLength);
    return frame.Failed() ? 0 : frame.Position();
}
