// One connection to a server and the states of its life: idle, connecting, awaiting the greeting, established, closing.
#pragma once

#include "base/state_machine.h"
#include "net/client_socket.h"

enum class LinkState { Established, Idle, Connecting, AwaitingGreeting, Closing };
enum class LinkEvent { Step, Failure, Close };

/// Each kind of link says what it does in each state.
class CServerLink {
public:
    /// A connect that neither succeeds nor is refused is given up after this long.
    static constexpr uint32_t kConnectLimitMs = 21'000;

    virtual ~CServerLink() = default;

    /// Drops the connection, silently, and becomes idle.
    void Reset();
    virtual void Disconnect() { Reset(); }

    /// `Step` on an idle link starts an attempt. Only a reset interrupts a connect that is under way.
    void FireEvent(LinkEvent event);
    /// Once a frame: takes the step of the present state.
    void Tick();

    /// Queues a packet if the link is up. A full queue loses the link.
    void Queue(const CPacketWriter& packet, uint8_t sequence);
    void Flush();

    LinkState GetState() const { return m_machine.GetState(); }
    bool IsConnected() const { return m_connection.Socket().IsConnected(); }
    /// Whether the last attempt has come to a result. `IsConnected` then tells which.
    bool IsAttemptFinished() const { return m_attemptFinished; }
    size_t ReceivedCount() const { return m_connection.ReceivedCount(); }
    /// Whether anything has arrived that `Tick` has yet to act on.
    bool HasInput() const { return m_connection.HasPacket() || m_connection.Socket().IsReadable(); }

protected:
    CServerLink();

    /// Asked once for each connect.
    virtual Endpoint ChooseServer() = 0;

    virtual void Connect() = 0;
    virtual void WaitGreeting() = 0;
    virtual void OnEstablished() {}
    virtual void OnClosing();

    void SetState(LinkState state) { m_machine.SetState(state); }
    /// Ends the attempt, well or badly, in the given state.
    void FinishAttempt(LinkState state);

    /// Begins a connect, or looks after the one under way, without blocking.
    CSocket::Progress AdvanceConnect();
    /// Sends what is queued and takes in what has arrived.
    void Transfer();
    /// Set once the connection has ended, to the system's number for the cause.
    std::optional<int> Loss() const { return m_loss; }
    void DropConnection();

    CClientSocket m_connection;

private:
    struct PendingConnect {
        Endpoint server;
        uint32_t startMs;
    };

    void Overflow(const char* message);

    CStateMachine<LinkState, LinkEvent> m_machine;
    bool m_attemptFinished = false;
    std::optional<PendingConnect> m_pending;
    std::optional<int> m_loss;
};
