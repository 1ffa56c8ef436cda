#include "net/server_link.h"

#include "app/debug/graph_overlay.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/log.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr uint32_t kPlainKeyIndex = 0xFFFFFFFF;

} // namespace

CServerLink::CServerLink(Link link, uint32_t greetingLimitMs, INetworkHost& host, const PacketCipherTables& tables)
    : m_host(host), m_tables(tables), m_link(link), m_greetingLimitMs(greetingLimitMs)
{
    using enum LinkState;
    m_machine.AddTransition(Established, LinkEvent::Failure, Connecting);
    m_machine.AddTransition(Established, LinkEvent::Close, Closing);
    m_machine.AddTransition(Idle, LinkEvent::Step, Connecting);
    m_machine.AddTransition(Connecting, LinkEvent::Step, AwaitingGreeting);
    m_machine.AddTransition(AwaitingGreeting, LinkEvent::Step, Established);
    m_machine.AddTransition(Closing, LinkEvent::Close, Idle);
    Reset();
}

void CServerLink::Reset()
{
    m_machine.SetState(LinkState::Idle);
    m_attemptFinished = false;
    DropConnection();
}

void CServerLink::FireEvent(LinkEvent event)
{
    if (event == LinkEvent::Step && GetState() == LinkState::Idle)
        m_attemptFinished = false;
    m_machine.Fire(event);
}

void CServerLink::Tick()
{
    switch (GetState()) {
    case LinkState::Established: return OnEstablished();
    case LinkState::Idle: return;
    case LinkState::Connecting: return Connect();
    case LinkState::AwaitingGreeting: return WaitGreeting();
    case LinkState::Closing: return OnClosing();
    }
}

void CServerLink::Queue(const CPacketWriter& packet, uint8_t sequence)
{
    if (!IsConnected() || m_loss)
        return;
    try {
        m_connection.QueuePacket(packet, sequence);
    } catch (const VAppException& overflow) {
        return Overflow(overflow.what());
    }
    if (CGraphOverlay* graph = CGraphOverlay::Find())
        graph->AddSent(packet.FrameSize());
}

void CServerLink::Flush()
{
    // A failure shows again on the receiving side, after whatever the server still had to say.
    m_connection.Flush();
}

void CServerLink::SendProbe()
{
    m_connection.Socket().Send(MakeProbe());
}

bool CServerLink::SetKeyIndex(uint32_t index)
{
    const CipherKey* key = m_tables.Key(index);
    if (!key && index != kPlainKeyIndex) {
        Log("a server's greeting names the cipher key %u, which does not exist", index);
        return false;
    }
    m_connection.SetKey(key);
    return true;
}

void CServerLink::Connect()
{
    if (IsConnected())
        return m_machine.SetState(LinkState::Established);

    if (!m_server) {
        m_server = ChooseServer();
        m_waitStartMs = Clock::NowMs();
    }
    const CSocket::Progress progress = m_connection.Socket().Connect(*m_server);
    if (progress == CSocket::Progress::Done) {
        m_server.reset();
        m_waitStartMs = Clock::NowMs();
        FireEvent(LinkEvent::Step);
    } else if (progress == CSocket::Progress::Failed || Clock::NowMs() - m_waitStartMs > kConnectLimitMs) {
        const int error = progress == CSocket::Progress::Failed ? m_connection.Socket().LastError() : ETIMEDOUT;
        Log("cannot connect to %s:%d: %s", m_server->host, m_server->port, std::strerror(error));
        Reset();
        m_attemptFinished = true;
    }
}

void CServerLink::WaitGreeting()
{
    Transfer();
    if (Clock::NowMs() - m_waitStartMs > m_greetingLimitMs || (m_loss && !m_connection.HasPacket())) {
        // This leaves the link "established" without a connection, until its user resets it.
        FireEvent(LinkEvent::Failure);
        DropConnection();
        m_attemptFinished = true;
    } else if (CPacketReader packet; TakePacket(packet) && OnGreeting(packet)) {
        m_machine.SetState(LinkState::Established);
        m_attemptFinished = true;
    }
}

void CServerLink::OnEstablished()
{
    if (!IsConnected())
        return;
    Transfer();
    if (m_loss && !m_connection.HasPacket()) {
        const int error = *m_loss;
        DropConnection();
        m_host.OnLinkLost(m_link, error);
    } else if (CPacketReader packet; TakePacket(packet)) {
        m_host.DispatchPacket(packet);
    }
}

void CServerLink::OnClosing()
{
    if (IsConnected())
        DropConnection();
    else
        m_machine.SetState(LinkState::Idle);
}

void CServerLink::Transfer()
{
    if (m_loss)
        return;
    Flush();
    try {
        if (!m_connection.Receive())
            m_loss = m_connection.Socket().LastError();
    } catch (const VAppException& overflow) {
        Overflow(overflow.what());
    }
}

bool CServerLink::TakePacket(CPacketReader& packet)
{
    const size_t before = ReceivedCount();
    const bool taken = m_connection.ExtractPacket(packet);
    packet.SetLink(m_link);
    if (CGraphOverlay* graph = CGraphOverlay::Find())
        graph->AddReceived(before - ReceivedCount());
    return taken;
}

void CServerLink::Overflow(const char* message)
{
    LogLine(message);
    m_loss = ENOBUFS;
}

void CServerLink::DropConnection()
{
    m_connection.Reset();
    m_server.reset();
    m_loss.reset();
}
