#include "tests/devkit/server/visitor.h"

#include "base/crypto/md5.h"
#include "gamedata/records/user_record.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Bounds the rounds of AwaitAny, which counts them and reads no clock.
constexpr int kPatienceMs = 10'000;

// The tables are static, so a key that points into them stays good after the call.
const CipherKey* KeyAt(uint32_t index)
{
    static const PacketCipherTables tables = PacketCipherTables::BuiltIn();
    return tables.Key(index);
}

Visitor LogIn(StandInServer& server, std::string_view name)
{
    Visitor login = KnockAtLogin(server, name);
    return KnockAtGame(server, name, Admission::Await(login));
}

} // namespace

// The greeting is read before a key is set, because it brings the key's index: a 32-bit number
// from the log-in server, a byte after two others from a game server.
Visitor::Visitor(StandInServer& server, Link link, uint16_t port) : m_server(&server)
{
    while (m_socket.Socket().Connect({kLoopbackHost, port}) == CSocket::Progress::Pending) {
    }
    if (link == Link::Login) {
        m_socket.SetKey(KeyAt(Await(FromLogin::Greeting).ReadU32()));
    } else {
        Await(FromGame::Greeting).Skip(2);
        m_socket.SetKey(KeyAt(m_packet.ReadU8()));
    }
}

void Visitor::SendPacket(const CPacketWriter& packet)
{
    m_socket.QueuePacket(packet, 0, 0);
    m_socket.Flush();
}

uint8_t Visitor::AwaitAny()
{
    // A packet that is already here skips the loop. Otherwise the poll comes first, so that the
    // server's answer can arrive in the same round.
    for (int waitedMs = 0; !m_socket.HasPacket(); ++waitedMs) {
        m_server->Poll();
        m_socket.Socket().IsReadable(1);
        if (waitedMs > kPatienceMs || !m_socket.Receive())
            throw std::runtime_error("the packet never came");
    }
    if (!m_socket.ExtractPacket(m_packet))
        throw std::runtime_error("a packet failed its check");
    return m_packet.ReadU8();
}

CPacketReader& Visitor::AwaitOneOf(std::initializer_list<FromGame> ids, FromGame& which)
{
    do
        which = static_cast<FromGame>(AwaitAny());
    while (std::find(ids.begin(), ids.end(), which) == ids.end());
    return m_packet;
}

// Packets passed over are gone, so waits must follow the order in which the packets come.
CPacketReader& Visitor::AwaitId(uint8_t id)
{
    while (AwaitAny() != id) {
    }
    return m_packet;
}

std::vector<Bytes> Visitor::Collect(FromGame id)
{
    std::vector<Bytes> payloads;
    for (auto& [got, payload] : CollectAll())
        if (got == id)
            payloads.push_back(std::move(payload));
    return payloads;
}

std::vector<std::pair<FromGame, Bytes>> Visitor::CollectAll()
{
    // Answers come in order, so that to a last request marks the end.
    m_server->Poll();
    // The first ServerList ends the loop, so none from an earlier request may still be under way.
    Send(ToGame::RequestServerList);
    std::vector<std::pair<FromGame, Bytes>> packets;
    for (FromGame got; (got = FromGame{AwaitAny()}) != FromGame::ServerList;) {
        // Copied out, since the next AwaitAny refills m_packet.
        const ByteSpan payload = m_packet.ReadBytes(m_packet.Remaining());
        packets.emplace_back(got, Bytes(payload.begin(), payload.end()));
    }
    return packets;
}

Admission Admission::Await(Visitor& loginLink)
{
    // Two results come in a row: 0 in the first means accepted, and 16 at the head of the second
    // means that the ticket follows.
    if (loginLink.Await(FromLogin::LogInResult).ReadU8() != 0)
        throw std::runtime_error("the log-in was refused");
    Admission admission;
    CPacketReader& ticket = loginLink.Await(FromLogin::LogInResult);
    if (ticket.ReadU8() == 16)
        admission.ticket = ticket.ReadString();
    CPacketReader& list = loginLink.Await(FromLogin::ServerList);
    admission.servers = ReadRecords<ServerEntry>(list, list.ReadU8());
    return admission;
}

Visitor KnockAtLogin(StandInServer& server, std::string_view name, std::string_view password)
{
    Visitor visitor(server, Link::Login, server.Ports().first);
    visitor.Send(ToLogin::LogIn, name, Md5HexString(password));
    return visitor;
}

Visitor KnockAtGame(StandInServer& server, std::string_view name, const Admission& admission, std::string_view version)
{
    Visitor visitor(server, Link::Game, static_cast<uint16_t>(admission.servers.at(0).port));
    visitor.Send(ToGame::LogIn, name, "", version, uint32_t{44}, admission.ticket);
    return visitor;
}

Player::Player(StandInServer& server, std::string_view name) : Visitor(LogIn(server, name))
{
    CPacketReader& verdict = Await(FromGame::LogInResult);
    verdict.ReadU8();
    GameLogInAnswer answer;
    ReadFields(verdict, answer);
    record = answer.user;

    // This refills the packet behind `verdict`, whose fields must be read by now.
    CPacketReader& channels = Await(FromGame::ChannelList);
    Send(ToGame::EnterChannel, ReadRecords<LobbyChannelEntry>(channels, channels.ReadU8()).at(0).channelId);
    Settle();
}

uint8_t Player::OpenRoom(uint8_t seats, std::string_view password, GameMode mode, uint32_t shotTimeMs, uint8_t holes)
{
    Send(ToGame::CreateRoom, shotTimeMs, uint32_t{0}, seats, mode, holes, "A room", password);
    CPacketReader& result = Await(FromGame::JoinResult);
    result.Skip(2);
    const uint8_t number = LobbyRoomEntry::Read(result).roomNumber;
    Settle();
    return number;
}

uint8_t Player::Join(uint8_t room, std::string_view password)
{
    Send(ToGame::JoinRoom, room, password);
    // Unlike OpenRoom, this does not settle: what follows the answer is still there to read.
    return Await(FromGame::JoinResult).ReadU8();
}
