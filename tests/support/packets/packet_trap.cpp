/*
 * Plays the game, log-in and ranking servers at the far end of the client's real links. Greet
 * accepts a link and sends the greeting that names the cipher key; Drain then reads what the
 * client sends. Both ends run on one thread, so each waiting loop ticks the client or reads from a
 * socket that already has something coming. To know where the client's packets end, Drain queues a
 * marker behind them and reads until it arrives.
 */
#include "support/packets/packet_trap.h"

#include "base/format.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "support/common/temp_folder.h"

#include <stdexcept>

namespace {

constexpr Link kLinks[] = {Link::Game, Link::Login, Link::Ranking};
constexpr uint8_t kKeyIndex = 0;
/// No real packet to the server of the link has this id. Once it has come through, so has everything before it.
constexpr uint8_t MarkerId(Link link)
{
    // The ranking server's requests begin at 0.
    return link == Link::Ranking ? 255 : 0;
}

CPacketWriter MakeGreeting(Link link)
{
    if (link == Link::Game) {
        CPacketWriter greeting(FromGame::Greeting);
        greeting.WriteZeros(2);
        greeting.WriteU8(kKeyIndex);
        return greeting;
    }
    CPacketWriter greeting(FromLogin::Greeting);
    greeting.WriteU32(kKeyIndex);
    if (link == Link::Login)
        greeting.WriteU32(0);
    else
        greeting.WriteString("0.007");
    return greeting;
}

} // namespace

PacketTrap::PacketTrap(const TempGameFolder& folder, const CGameInfo* game) : m_game(game)
{
    // The system chose this port when the listener was bound, so the settings can only be written
    // now. Both entries lead to the one log-in server.
    const uint16_t port = ServerOf(Link::Login).listener.Address().port;
    folder.WriteSettings(FormatText("login_port = %d\nlogin_port2 = %d\n", port, port));
}

Credentials PacketTrap::GetCredentials() const
{
    if (!m_game)
        return {};
    return {m_game->user.info.loginName.Str(), m_game->account.passwordDigest, m_game->GetServerLoginText()};
}

void PacketTrap::Connect(Link link)
{
    m_network.CallAll(link);
    m_network.CallConnectionArg(link, LinkEvent::Step);
    Greet(link);
    // Collected only to be thrown away, so that the first TakeSent does not begin with the log-in.
    std::vector<CPacketReader> logIn;
    Drain(link, logIn);
}

void PacketTrap::Poll()
{
    for (const Link link : kLinks)
        if (m_network.GetLink(link).GetState() == LinkState::Connecting)
            Greet(link);
    m_network.PollAll();
}

void PacketTrap::Greet(Link link)
{
    CServerLink& client = m_network.GetLink(link);
    Server& server = ServerOf(link);
    // The system completes the connect against the listening socket, so the client can get through
    // it before Accept is called on this same thread.
    while (client.GetState() == LinkState::Connecting)
        client.Tick();
    // A link that failed to connect has no client to accept, and is left as it is.
    if (client.GetState() != LinkState::AwaitingGreeting)
        return;

    server.client = CClientSocket(server.listener.Accept());
    server.client.QueuePacket(MakeGreeting(link), 0);
    server.client.Flush();
    // Set once the greeting has gone out, because the client learns the key index from that very
    // packet.
    server.client.SetKey(m_tables.Key(kKeyIndex));
    while (client.GetState() == LinkState::AwaitingGreeting)
        client.Tick();
}

std::vector<CPacketReader> PacketTrap::TakeSent()
{
    std::vector<CPacketReader> packets;
    for (const Link link : kLinks)
        if (m_network.IsConnected(link))
            Drain(link, packets);
    for (CPacketReader& packet : packets)
        packet.ReadU8();
    return packets;
}

void PacketTrap::Drain(Link link, std::vector<CPacketReader>& packets)
{
    // Goes through the client's own queue, so it arrives behind everything queued earlier.
    m_network.GetLink(link).Queue(CPacketWriter(MarkerId(link), Route::Local), 0);
    m_network.GetLink(link).Flush();

    CClientSocket& connection = ServerOf(link).client;
    for (CPacketReader packet;;) {
        while (!connection.HasPacket())
            if (!connection.Socket().IsReadable(kLoopbackPatienceMs) || !connection.Receive())
                throw std::runtime_error("the client's link has gone silent");
        if (!connection.ExtractPacket(packet))
            throw std::runtime_error("the client has sent a damaged packet");
        if (packet.Id() == MarkerId(link))
            return;
        packet.SetLink(link);
        packets.push_back(packet);
    }
}
