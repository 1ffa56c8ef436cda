/*
 * Runs one connection through its states. Events move the state machine, while `Tick` calls the
 * handler of the present state. Handlers use `AdvanceConnect` until the socket is up and
 * `Transfer` afterwards. A broken connection is only noted in `m_loss`, which stops further
 * traffic until `DropConnection` clears it.
 */
#include "net/server_link.h"

#include "app/debug/graph_overlay.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/log.h"

#include <cerrno>
#include <cstring>

CServerLink::CServerLink()
{
    using enum LinkState;
    // A failure leads straight back to connecting, not to idle.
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
    SetState(LinkState::Idle);
    m_attemptFinished = false;
    DropConnection();
}

void CServerLink::FireEvent(LinkEvent event)
{
    // While a connect is pending, every event is ignored, `Close` included.
    if (m_pending)
        return;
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
    // After a loss the socket may still count as connected, so both are tested.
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

void CServerLink::OnClosing()
{
    // Closing takes two ticks: the first drops the connection, the next finds it down and goes
    // idle.
    if (IsConnected())
        DropConnection();
    else
        SetState(LinkState::Idle);
}

void CServerLink::FinishAttempt(LinkState state)
{
    SetState(state);
    m_attemptFinished = true;
}

CSocket::Progress CServerLink::AdvanceConnect()
{
    using enum CSocket::Progress;
    // The chosen server is kept, so that later calls go on with the same one.
    if (!m_pending)
        m_pending = PendingConnect{ChooseServer(), Clock::NowMs()};

    const Endpoint& server = m_pending->server;
    const CSocket::Progress progress = m_connection.Socket().Connect(server);
    if (progress == Done) {
        m_pending.reset();
        return Done;
    }
    // At exactly 21000 ms the connect still counts as pending; one millisecond more ends it.
    if (progress == Pending && Clock::NowMs() - m_pending->startMs <= kConnectLimitMs)
        return Pending;

    // A link that tries again after its attempt has failed does not say so every frame.
    if (!m_attemptFinished) {
        // The error must be read before `DropConnection` resets the connection.
        const int error = progress == Failed ? m_connection.Socket().LastError() : ETIMEDOUT;
        Log("cannot connect to %s:%d: %s", server.host, server.port, std::strerror(error));
    }
    DropConnection();
    return Failed;
}

void CServerLink::Transfer()
{
    if (m_loss)
        return;
    Flush();
    try {
        // The cause is kept for `Loss`; the state does not change here.
        if (!m_connection.Receive())
            m_loss = m_connection.Socket().LastError();
    } catch (const VAppException& overflow) {
        Overflow(overflow.what());
    }
}

void CServerLink::DropConnection()
{
    m_connection.Reset();
    m_pending.reset();
    m_loss.reset();
}

void CServerLink::Overflow(const char* message)
{
    LogLine(message);
    // The connection itself stays until a later `DropConnection`.
    m_loss = ENOBUFS;
}
