#include "devkit/server/connection.h"

#include "platform/clock.h"
#include "platform/exception.h"

namespace stand_in {

Connection::Connection(CSocket socket, const CPacketWriter& greeting, const CipherKey& key)
    : m_socket(std::move(socket))
{
    Send(greeting);
    m_socket.SetKey(&key);
}

void Connection::Receive()
{
    // There is always room: every whole request is taken between two calls.
    if (!m_socket.Receive())
        m_open = false;
}

std::optional<CPacketReader> Connection::NextRequest()
{
    std::optional<CPacketReader> request(std::in_place);
    while (m_socket.HasPacket()) {
        if (m_socket.ExtractPacket(*request))
            return request;
    }
    return std::nullopt;
}

void Connection::Send(const CPacketWriter& packet)
{
    // The sequence number also picks the cipher's column, which leaves the thread's source of chance alone.
    const uint8_t sequence = m_sequence++;
    m_lastSendMs = Clock::NowMs();
    try {
        m_socket.QueuePacket(packet, sequence, sequence);
    } catch (const VAppException&) {
        m_open = false;
    }
}

void Connection::Flush()
{
    // A failure shows again on the receiving side.
    m_socket.Flush();
}

void Connection::Close()
{
    Flush();
    m_open = false;
}

uint32_t Connection::MsSinceLastSend() const
{
    return Clock::NowMs() - m_lastSendMs;
}

} // namespace stand_in
