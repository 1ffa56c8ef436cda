// One connection to a server and its life: connect, wait for the greeting, log in, then deliver packets.
#pragma once

#include "base/state_machine.h"
#include "net/client_socket.h"
#include "net/network_host.h"

enum class LinkState { Established, Idle, Connecting, AwaitingGreeting, Closing };
enum class LinkEvent { Step, Failure, Close };

class CServerLink {
public:
    /// A connect that neither succeeds nor is refused is given up after this long.
    static constexpr uint32_t kConnectLimitMs = 21'000;

    virtual ~CServerLink() = default;

    /// Drops the connection, silently, and becomes idle.
    void Reset();
    /// `Step` on an idle link starts an attempt.
    void FireEvent(LinkEvent event);
    /// Once a frame. Hands at most one packet to the host.
    void Tick();

    /// Queues a packet if the link is up. A full queue loses the link.
    void Queue(const CPacketWriter& packet, uint8_t sequence);
    void Flush();

    /// Writes four bytes without a frame, by which a server can tell a live client.
    void SendProbe();

    LinkState GetState() const { return m_machine.GetState(); }
    bool IsConnected() const { return m_connection.Socket().IsConnected(); }
    /// Whether the last attempt has come to a result. `IsConnected` then tells which.
    bool IsAttemptFinished() const { return m_attemptFinished; }
    size_t ReceivedCount() const { return m_connection.ReceivedCount(); }
    /// Whether anything has arrived that `Tick` has yet to act on.
    bool HasInput() const { return m_connection.HasPacket() || m_connection.Socket().IsReadable(); }

protected:
    CServerLink(Link link, uint32_t greetingLimitMs, INetworkHost& host, const PacketCipherTables& tables);

    /// Asked once for each attempt.
    virtual Endpoint ChooseServer() = 0;
    /// False passes the packet over; the wait goes on.
    virtual bool OnGreeting(CPacketReader& packet) = 0;
    virtual std::array<uint8_t, 4> MakeProbe() const { return {'p', 'i', 'n', 'g'}; }

    /// False for an index that is neither a row of the tables nor -1, which is plain.
    bool SetKeyIndex(uint32_t index);

    INetworkHost& m_host;
    const PacketCipherTables& m_tables;

private:
    void Connect();
    void WaitGreeting();
    void OnEstablished();
    void OnClosing();

    void Transfer();
    bool TakePacket(CPacketReader& packet);
    void Overflow(const char* message);
    void DropConnection();

    const Link m_link;
    const uint32_t m_greetingLimitMs;
    CClientSocket m_connection;
    CStateMachine<LinkState, LinkEvent> m_machine;
    bool m_attemptFinished = false;
    /// Set while a connect is under way.
    std::optional<Endpoint> m_server;
    /// When the connect, and later the wait for the greeting, began.
    uint32_t m_waitStartMs = 0;
    /// Set once the connection has ended, to the system's number for the cause.
    std::optional<int> m_loss;
};
