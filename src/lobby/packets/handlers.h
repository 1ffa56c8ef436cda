// The lobby's packet handlers, a table for each topic. A handler reads everything first; if the reader has failed by
// then it changes nothing, and the application logs the packet. Then it updates the game state and the lobby's lists,
// and tells the main actor. The layouts are in docs/packets.md.
#pragma once

#include "net/packet_ids.h"

#include <span>

class ByteReader;
class CGameInfo;

/// The reader stands behind the id; the game state is the one that the lobby's task was handed.
using PacketHandler = void (*)(CGameInfo& game, ByteReader& in);

/// No number that the lobby handles is used by both servers.
struct PacketRow {
    constexpr PacketRow(FromGame id, PacketHandler handler) : id(static_cast<uint8_t>(id)), handler(handler) {}
    constexpr PacketRow(FromLogin id, PacketHandler handler) : id(static_cast<uint8_t>(id)), handler(handler) {}

    uint8_t id;
    PacketHandler handler;
};

using PacketTable = std::span<const PacketRow>;

extern const PacketTable kLoginPackets;
extern const PacketTable kChannelPackets;
extern const PacketTable kChannelListPackets;
extern const PacketTable kRoomPackets;
extern const PacketTable kRoomPlayerPackets;
extern const PacketTable kRoundPackets;
extern const PacketTable kTournamentPackets;
extern const PacketTable kChatPackets;
extern const PacketTable kFriendPackets;
extern const PacketTable kInventoryPackets;
extern const PacketTable kAccountPackets;

/// Null for a packet that is the application's.
PacketHandler FindLobbyHandler(uint8_t id);
