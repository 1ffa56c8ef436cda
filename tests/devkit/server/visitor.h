// A client of the stand-in server that is nothing but its packets.
#pragma once

#include "devkit/server/connection.h"
#include "devkit/server/stand_in_server.h"
#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"
#include "gamedata/records/user_record.h"

#include <utility>
#include <vector>

using stand_in::Packet;

/// One link. It polls the server while it waits, and throws when what it waits for does not come.
class Visitor {
public:
    /// Connects and takes the greeting.
    Visitor(StandInServer& server, Link link, uint16_t port);

    void Send(auto id, const auto&... fields) { SendPacket(Packet(id, fields...)); }
    /// A packet whose length the test decides.
    void SendPacket(const CPacketWriter& packet);
    /// Passes over all other packets. The reader stands on the payload, until the next call.
    CPacketReader& Await(auto id) { return AwaitId(static_cast<uint8_t>(id)); }
    /// The first of these packets to come, passing over all others; `which` is its id.
    CPacketReader& AwaitOneOf(std::initializer_list<FromGame> ids, FromGame& which);
    /// The payloads of all such packets that a game server has for this link by now. Others are dropped.
    std::vector<Bytes> Collect(FromGame id);
    /// All that a game server has for this link by now, in order.
    std::vector<std::pair<FromGame, Bytes>> CollectAll();

    /// Has the server answer all that was sent so far, and forgets the answers.
    void Settle() { Collect(FromGame::Greeting); }
    void Disconnect() { m_socket.Reset(); }

private:
    CPacketReader& AwaitId(uint8_t id);
    uint8_t AwaitAny();

    StandInServer* m_server;
    CClientSocket m_socket;
    CPacketReader m_packet;
};

/// What the log-in server gives to a user whom it accepts.
struct Admission {
    std::string ticket;
    std::vector<ServerEntry> servers;

    static Admission Await(Visitor& loginLink);
};

Visitor KnockAtLogin(StandInServer& server, std::string_view name, std::string_view password = "birdie");
Visitor KnockAtGame(StandInServer& server, std::string_view name, const Admission& admission,
                    std::string_view version = "2.15a");

/// Logged in and in the first channel of the first server, with nothing left to read.
struct Player : Visitor {
    Player(StandInServer& server, std::string_view name);

    /// For a stroke play of three holes with a shot clock of 40 s, unless told otherwise. Gives its number.
    uint8_t OpenRoom(uint8_t seats, std::string_view password = "", GameMode mode = GameMode::Stroke,
                     uint32_t shotTimeMs = 40'000, uint8_t holes = 3);
    /// Gives the result code.
    uint8_t Join(uint8_t room, std::string_view password = "");

    UserInfoRecord record;
};

/// The bytes of these fields, to compare with a payload.
Bytes Payload(const auto&... fields)
{
    return Packet(FromGame::Greeting, fields...).Take();
}
