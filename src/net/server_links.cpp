/*
 * Decides, for each of the three servers, where to connect and whether its greeting is acceptable.
 * An accepted greeting sets the key index of the link; the game and log-in links then send their
 * log-in with the host's credentials. A false result from `OnGreeting` means that the greeting was
 * refused.
 */
#include "net/server_links.h"

#include "app/app_state.h"
#include "base/random.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "platform/settings.h"

namespace {

constexpr uint32_t kGameGreetingLimitMs = 10'000;
constexpr uint32_t kGreetingLimitMs = 3'000;

constexpr int kDefaultLoginPort = 10102;
constexpr int kDefaultLoginPort2 = 10103;

constexpr std::string_view kRankingVersion = "0.007";

} // namespace

CGameServerLink::CGameServerLink(INetworkHost& host, const PacketCipherTables& tables)
    : CGreetedLink(Link::Game, kGameGreetingLimitMs, host, tables)
{
}

bool CGameServerLink::OnGreeting(CPacketReader& packet)
{
    const auto id = packet.Read<FromGame>();
    packet.Skip(2);
    const uint8_t keyIndex = packet.ReadU8();
    // The order matters: the key index is taken only from a complete packet with the right id.
    if (packet.Failed() || id != FromGame::Greeting || !SetKeyIndex(keyIndex))
        return false;

    const Credentials credentials = m_host.GetCredentials();
    CPacketWriter logIn(ToGame::LogIn);
    logIn.WriteString(credentials.userId);
    logIn.WriteString("");
    logIn.WriteString(kClientVersionText);
    logIn.WriteU32(kClientVersion);
    logIn.WriteString(credentials.serverLoginText);
    SendPacket(logIn);
    return true;
}

std::array<uint8_t, 4> CGameServerLink::MakeProbe() const
{
    // Row 0 is always there, so `Key` cannot return null.
    const CipherKey::Row& answers = m_tables.Key(0)->checks;
    // The cast keeps the low byte, so the number fits a row of 256. If `first` is 7, the probe
    // opens with 7 and `answers[7]`.
    const auto first = static_cast<uint8_t>(Random());
    const auto second = static_cast<uint8_t>(Random());
    return {first, answers[first], second, answers[second]};
}

CLoginServerLink::CLoginServerLink(INetworkHost& host, const PacketCipherTables& tables)
    : CGreetedLink(Link::Login, kGreetingLimitMs, host, tables)
{
}

Endpoint CLoginServerLink::ChooseServer()
{
    // An even random number takes the first port, an odd one the second, anew for each connect.
    const int port = Random() % 2 == 0 ? Settings::GetInt("login_port", kDefaultLoginPort)
                                       : Settings::GetInt("login_port2", kDefaultLoginPort2);
    return {Settings::Get("login_host", kLoopbackHost), static_cast<uint16_t>(port)};
}

bool CLoginServerLink::OnGreeting(CPacketReader& packet)
{
    const auto id = packet.Read<FromLogin>();
    const uint32_t keyIndex = packet.ReadU32();
    const uint32_t serverValue = packet.ReadU32();
    if (packet.Failed() || id != FromLogin::Greeting || !SetKeyIndex(keyIndex))
        return false;
    // The host gets this value only from an accepted greeting, and before it is asked for
    // credentials.
    m_host.SetLoginServerValue(serverValue);

    const Credentials credentials = m_host.GetCredentials();
    CPacketWriter logIn(ToLogin::LogIn);
    logIn.WriteString(credentials.userId);
    logIn.WriteString(credentials.passwordHash);
    SendPacket(logIn);
    return true;
}

CRankingServerLink::CRankingServerLink(INetworkHost& host, const PacketCipherTables& tables)
    : CGreetedLink(Link::Ranking, kGreetingLimitMs, host, tables)
{
}

bool CRankingServerLink::OnGreeting(CPacketReader& packet)
{
    const auto id = packet.Read<FromRanking>();
    const uint32_t keyIndex = packet.ReadU32();
    const std::string version = packet.ReadString();
    // The version must match exactly. It is compared last, so a wrong one is refused with the key
    // index already set. Nothing is sent in reply.
    return !packet.Failed() && id == FromRanking::Greeting && SetKeyIndex(keyIndex) && version == kRankingVersion;
}
