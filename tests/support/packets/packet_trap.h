// The client's real links, connected to servers that only greet and listen.
#pragma once

#include "net/network_manager.h"
#include "net/packet_reader.h"
#include "support/common/temp_folder.h"
#include "support/net/loopback.h"

#include <vector>

class CGameInfo;

class PacketTrap : private INetworkHost {
public:
    /// Writes the folder's settings, so that the log-in link finds its server. The log-in that the client sends is
    /// that of `game`, if given, else an empty one.
    explicit PacketTrap(const TempGameFolder& folder, const CGameInfo* game = nullptr);

    /// Brings a link up, and forgets the log-in that the client sends on it.
    void Connect(Link link);
    /// Once a frame. Runs the links, and accepts and greets any that the client has begun to connect.
    void Poll();

    /// What the client has sent since this was last asked, link by link. Each packet stands on its payload.
    std::vector<CPacketReader> TakeSent();

private:
    struct Server {
        LoopbackListener listener;
        CClientSocket client;
    };

    Endpoint GetGameServer() const override { return ServerOf(Link::Game).listener.Address(); }
    Endpoint GetRankingServer() const override { return ServerOf(Link::Ranking).listener.Address(); }
    Credentials GetCredentials() const override;
    void SetLoginServerValue(uint32_t) override {}
    bool DispatchPacket(CPacketReader&) override { return true; }
    void OnLinkLost(Link, int) override {}

    const Server& ServerOf(Link link) const { return m_servers[static_cast<size_t>(link)]; }
    Server& ServerOf(Link link) { return m_servers[static_cast<size_t>(link)]; }
    void Greet(Link link);
    void Drain(Link link, std::vector<CPacketReader>& packets);

    const CGameInfo* m_game;
    const PacketCipherTables m_tables = PacketCipherTables::BuiltIn();
    std::array<Server, kLinkCount> m_servers;
    CNetworkManager m_network{*this};
};

/// The game server's link up, to a server that only greets: while it lives the client stands online. Its folder is
/// the working folder meanwhile.
struct GameLinkUp {
    GameLinkUp() { servers.Connect(Link::Game); }

    TempGameFolder folder;
    PacketTrap servers{folder};
};
