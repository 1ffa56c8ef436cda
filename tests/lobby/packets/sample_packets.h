// One sound packet for each branch of the lobby's handlers, and the scene in which they all mean something.
#pragma once

#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "net/packet_writer.h"
#include "support/packets/packet_fields.h"

/// Users 1 (the own one, master), 2 and 3 sit in room 5; user 4 is a friend and in the channel; there is a room 6.
constexpr UserNumber kMe = 1;
constexpr uint8_t kOwnRoom = 5;
void SetScene(CGameInfo& game);

LobbyRoomEntry Room(uint8_t number, GameMode mode = GameMode::Stroke);
/// Each is called "nick<number>" and logs in as "id<number>".
LobbyUserEntry User(UserNumber number);
UserListEntry Player(UserNumber number);
UserInfoRecord FullRecord(UserNumber number);
FriendRecord Friend(UserNumber number);
/// With the default parts of the tables of `game`.
EquipmentRecord Character(const CGameInfo& game, uint32_t serial);
/// The eighteen holes in reverse, with the seeds 100, 101, ...
Bytes Holes(size_t count);

Bytes Packet(int id, const auto&... payload)
{
    return Fields(id, payload...);
}

struct SamplePacket {
    const char* name;
    Bytes packet;
    /// What the main actor is told: codes with their arguments, * for a pointer and ~ for a Korean text.
    const char* told;
};

std::vector<SamplePacket> SamplePackets(const CGameInfo& game);

/// Everything that the handlers write, for comparing.
Bytes SnapshotState(const CGameInfo& game);
