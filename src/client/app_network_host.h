// The application's end of the server links: where they connect, where their packets go, and what a loss leads to.
#pragma once

#include "net/network_host.h"
#include "net/packet_reader.h"

#include <deque>

class NetworkHost : public INetworkHost {
public:
    Endpoint GetGameServer() const override;
    Endpoint GetRankingServer() const override;
    Credentials GetCredentials() const override;
    void SetLoginServerValue(uint32_t value) override;

    /// To the current task, and what that leaves to `HandleGlobalPacket`. Packets for a task that has not started are
    /// held, and go ahead of the first one that arrives after its start.
    void DispatchPacket(CPacketReader& packet) override;

    void OnLinkLost(Link link, int error) override;

private:
    std::deque<CPacketReader> m_held;
};
