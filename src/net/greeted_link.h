// A link whose server speaks first: its greeting names the cipher's key, and the packets after it go to the host: in a
// frame every whole one already received, up to a bound, and up to the first that the host wants to see acted on.
#pragma once

#include "net/network_host.h"
#include "net/server_link.h"

#include <optional>

class CGreetedLink : public CServerLink {
public:
    /// A burst of packets beyond this waits for the next frame.
    static constexpr int kMostPacketsAFrame = 256;
    /// A frame begun and not finished for this long means a server that has stopped making sense: the link is lost.
    static constexpr uint32_t kIncompleteFrameLimitMs = 10'000;

    /// Writes four bytes without a frame, by which a server can tell a live client.
    void SendProbe();

protected:
    CGreetedLink(Link link, uint32_t greetingLimitMs, INetworkHost& host, const PacketCipherTables& tables);

    /// False passes the packet over; the wait goes on.
    virtual bool OnGreeting(CPacketReader& packet) = 0;
    virtual std::array<uint8_t, 4> MakeProbe() const { return {'p', 'i', 'n', 'g'}; }

    /// False for an index that is neither a row of the tables nor -1, which is plain.
    bool SetKeyIndex(uint32_t index);

    INetworkHost& m_host;
    const PacketCipherTables& m_tables;

private:
    void Connect() override;
    void WaitGreeting() override;
    void OnEstablished() override;

    /// Whether the connection has ended and its last whole packet has been taken.
    bool IsSpent() const { return Loss() && !m_connection.HasPacket(); }
    bool TakePacket(CPacketReader& packet);
    /// Whether the bytes received so far have held an unfinished frame for longer than the limit.
    bool IsFrameStalled();

    const Link m_link;
    const uint32_t m_greetingLimitMs;
    uint32_t m_connectedAtMs = 0;
    std::optional<uint32_t> m_incompleteSinceMs;
};
