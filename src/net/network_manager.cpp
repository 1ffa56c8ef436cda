#include "net/network_manager.h"

#include "net/packet_writer.h"
#include "net/server_links.h"
#include "platform/clock.h"
#include "platform/game_lock.h"

namespace {

constexpr uint32_t kKeepAlivePeriodMs = 5'000;

/// Counts game packets from the start of the process, over all connections.
uint8_t sequenceCounter = 0;

/// A packet for another server repeats the number of the last game packet, so that the game server sees no gap.
uint8_t TakeSequenceNumber(Route route)
{
    return route == Route::Game ? sequenceCounter++ : sequenceCounter - 1;
}

} // namespace

CNetworkManager::CNetworkManager(INetworkHost& host)
    : m_tables(PacketCipherTables::Configured()),
      m_links{std::make_unique<CGameServerLink>(host, m_tables), std::make_unique<CLoginServerLink>(host, m_tables),
              std::make_unique<CRankingServerLink>(host, m_tables)}
{
}

void CNetworkManager::CallAll()
{
    for (const auto& link : m_links)
        link->Reset();
}

void CNetworkManager::PollAll()
{
    for (const auto& link : m_links)
        link->Tick();
}

uint32_t CNetworkManager::LastSendTick()
{
    return m_lastSendMs = Clock::NowMs();
}

void CNetworkManager::KeepAlive()
{
    if (Clock::NowMs() - m_lastSendMs <= kKeepAlivePeriodMs)
        return;
    CPacketWriter packet(ToGame::KeepAlive);
    packet.WriteU8(0);
    SendPacket(packet);
}

bool IsLinkUp(Link link)
{
    const CNetworkManager* network = CNetworkManager::Find();
    return network && network->GetState(link);
}

void SendPacket(const CPacketWriter& packet)
{
    const GameLock lock;
    CNetworkManager* network = CNetworkManager::Find();
    const std::optional<Link> link = LinkOf(packet.GetRoute());
    if (!link) {
        --sequenceCounter;
    } else if (network) {
        network->GetLink(*link).Queue(packet, TakeSequenceNumber(packet.GetRoute()));
        network->GetLink(*link).Flush();
        network->LastSendTick();
    }
}

void QueueGamePacket(const CPacketWriter& packet)
{
    const GameLock lock;
    if (CNetworkManager* network = CNetworkManager::Find())
        network->GetLink(Link::Game).Queue(packet, TakeSequenceNumber(Route::Game));
}
