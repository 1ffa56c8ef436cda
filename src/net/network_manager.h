// The owner of the three server links. To connect: `CallAll`, then `CallConnectionArg` with `LinkEvent::Step`; once
// `IsAttemptFinished` is true, `IsConnected` tells whether it worked.
#pragma once

#include "base/process_wide.h"
#include "engine/core/common/engine_object.h"
#include "net/greeted_link.h"

#include <memory>

class CNetworkManager : public VObject, public ProcessWide<CNetworkManager> {
public:
    /// Throws `VAppException` if the cipher's tables cannot be read.
    explicit CNetworkManager(INetworkHost& host);

    /// Resets all links, or one.
    void CallAll();
    void CallAll(Link link) { GetLink(link).Reset(); }
    void CallConnectionArg(Link link, LinkEvent event) { GetLink(link).FireEvent(event); }
    void Disconnect(Link link) { GetLink(link).Disconnect(); }

    /// Once a frame.
    void PollAll();

    bool IsConnected(Link link) const { return GetLink(link).IsConnected(); }
    /// Whether the link's last attempt has ended.
    bool IsAttemptFinished(Link link) const { return GetLink(link).IsAttemptFinished(); }

    // The names under which the rest of the game knows these three.
    void CallConnection(Link link) { Disconnect(link); }
    bool GetState(Link link) const { return IsConnected(link); }
    bool GetConnectionValue(Link link) const { return IsAttemptFinished(link); }

    /// Game packets are numbered over all connections. A packet for another server repeats the number of the last game
    /// packet, so that the game server sees no gap.
    uint8_t TakeSequenceNumber(Route route);
    /// For a packet that no link takes.
    void GiveBackSequenceNumber() { --m_sequence; }

    /// Notes the present as the time of the last send.
    uint32_t LastSendTick();
    /// Pings the game server if nothing was sent for a while.
    void KeepAlive();

    CGreetedLink& GetLink(Link link) const { return *m_links[static_cast<size_t>(link)]; }

private:
    const PacketCipherTables m_tables;
    std::array<std::unique_ptr<CGreetedLink>, kLinkCount> m_links;
    uint32_t m_lastSendMs = 0;
    uint8_t m_sequence = 0;
};

inline CNetworkManager& GetServerLinks()
{
    return CNetworkManager::Instance();
}

/// Also false while there is no network manager.
bool IsLinkUp(Link link);
