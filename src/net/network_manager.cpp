#include "net/network_manager.h"

#include "net/packet_writer.h"
#include "net/server_links.h"
#include "platform/clock.h"
#include "platform/game_lock.h"

namespace {

constexpr uint32_t kKeepAlivePeriodMs = 5'000;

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

uint8_t CNetworkManager::TakeSequenceNumber(Route route)
{
    return route == Route::Game ? m_sequence++ : m_sequence - 1;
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
    return network && network->IsConnected(link);
}

void SendPacket(const CPacketWriter& packet)
{
    const GameLock lock;
    CNetworkManager* network = CNetworkManager::Find();
    const std::optional<Link> link = LinkOf(packet.GetRoute());
    if (!network)
        return;
    if (!link) {
        network->GiveBackSequenceNumber();
    } else {
        network->GetLink(*link).Queue(packet, network->TakeSequenceNumber(packet.GetRoute()));
        network->GetLink(*link).Flush();
        network->LastSendTick();
    }
}

void QueueGamePacket(const CPacketWriter& packet)
{
    const GameLock lock;
    if (CNetworkManager* network = CNetworkManager::Find())
        network->GetLink(Link::Game).Queue(packet, network->TakeSequenceNumber(Route::Game));
}
