// The three links: where each connects and how it answers its greeting.
#pragma once

#include "net/greeted_link.h"

/// To the game server that the player chose.
class CGameServerLink : public CGreetedLink {
public:
    CGameServerLink(INetworkHost& host, const PacketCipherTables& tables);

private:
    Endpoint ChooseServer() override { return m_host.GetGameServer(); }
    bool OnGreeting(CPacketReader& packet) override;
    std::array<uint8_t, 4> MakeProbe() const override;
};

/// To the log-in server of the settings, on one of its two ports.
class CLoginServerLink : public CGreetedLink {
public:
    CLoginServerLink(INetworkHost& host, const PacketCipherTables& tables);

private:
    Endpoint ChooseServer() override;
    bool OnGreeting(CPacketReader& packet) override;
};

class CRankingServerLink : public CGreetedLink {
public:
    CRankingServerLink(INetworkHost& host, const PacketCipherTables& tables);

private:
    Endpoint ChooseServer() override { return m_host.GetRankingServer(); }
    bool OnGreeting(CPacketReader& packet) override;
};
