#include "net/greeted_link.h"

#include "app/debug/graph_overlay.h"
#include "net/packet_reader.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace {

constexpr uint32_t kPlainKeyIndex = 0xFFFFFFFF;

} // namespace

CGreetedLink::CGreetedLink(Link link, uint32_t greetingLimitMs, INetworkHost& host, const PacketCipherTables& tables)
    : m_host(host), m_tables(tables), m_link(link), m_greetingLimitMs(greetingLimitMs)
{
}

void CGreetedLink::SendProbe()
{
    m_connection.Socket().Send(MakeProbe());
}

bool CGreetedLink::SetKeyIndex(uint32_t index)
{
    const CipherKey* key = m_tables.Key(index);
    if (!key && index != kPlainKeyIndex) {
        Log("a server's greeting names the cipher key %u, which does not exist", index);
        return false;
    }
    m_connection.SetKey(key);
    return true;
}

void CGreetedLink::Connect()
{
    if (IsConnected())
        return SetState(LinkState::Established);

    switch (AdvanceConnect()) {
    case CSocket::Progress::Pending: return;
    case CSocket::Progress::Failed: return FinishAttempt(LinkState::Idle);
    case CSocket::Progress::Done: m_connectedAtMs = Clock::NowMs(); return FireEvent(LinkEvent::Step);
    }
}

void CGreetedLink::WaitGreeting()
{
    Transfer();
    if (Clock::NowMs() - m_connectedAtMs > m_greetingLimitMs || IsSpent()) {
        // Idle again, so that the next step makes a new attempt.
        DropConnection();
        FinishAttempt(LinkState::Idle);
    } else if (CPacketReader packet; TakePacket(packet) && OnGreeting(packet)) {
        FinishAttempt(LinkState::Established);
    }
}

void CGreetedLink::OnEstablished()
{
    if (!IsConnected())
        return;
    Transfer();
    if (IsSpent() || IsFrameStalled()) {
        const int error = Loss().value_or(0);
        DropConnection();
        m_host.OnLinkLost(m_link, error);
        return;
    }
    // A handler may end the link, which empties what was received.
    for (int taken = 0; taken < kMostPacketsAFrame && m_connection.HasPacket(); ++taken) {
        if (CPacketReader packet; TakePacket(packet) && !m_host.DispatchPacket(packet))
            break;
    }
}

bool CGreetedLink::IsFrameStalled()
{
    if (ReceivedCount() == 0 || m_connection.HasPacket()) {
        m_incompleteSinceMs.reset();
        return false;
    }
    const uint32_t now = Clock::NowMs();
    if (!m_incompleteSinceMs)
        m_incompleteSinceMs = now;
    if (now - *m_incompleteSinceMs <= kIncompleteFrameLimitMs)
        return false;
    Log("a frame of the %s link has waited for its end for %u ms; the link is dropped", LinkName(m_link),
        now - *m_incompleteSinceMs);
    m_incompleteSinceMs.reset();
    return true;
}

bool CGreetedLink::TakePacket(CPacketReader& packet)
{
    const size_t before = ReceivedCount();
    const bool taken = m_connection.ExtractPacket(packet);
    packet.SetLink(m_link);
    if (CGraphOverlay* graph = CGraphOverlay::Find())
        graph->AddReceived(before - ReceivedCount());
    return taken;
}
