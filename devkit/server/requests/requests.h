// The requests that a game server answers once a user has logged in. To answer one more, write its handler and give it
// a row in the table at the end of its topic's file.
#pragma once

#include "devkit/server/world/world.h"
#include "net/packet_kinds.h"

#include <span>

namespace stand_in {

struct Request {
    World& world;
    User& user;
    CPacketReader& in; ///< Stands on the payload.
};

/// Where a user must be to ask. One in a room is in its channel too.
enum class Place { Anywhere, Channel, Room };

struct RequestRow {
    ToGame id;
    Place place;
    /// Reads everything before it changes anything. False for a request that is malformed; a refusal is an answer.
    bool (*handler)(const Request&);
};

std::span<const RequestRow> AccountRequests();
std::span<const RequestRow> OptionRequests();
std::span<const RequestRow> ChannelRequests();
std::span<const RequestRow> LessonRequests();
std::span<const RequestRow> RoomRequests();
std::span<const RequestRow> RoundRequests();
std::span<const RequestRow> TalkRequests();
std::span<const RequestRow> BoardRequests();
std::span<const RequestRow> UserInfoRequests();
std::span<const RequestRow> NoteRequests();
std::span<const RequestRow> ShopDialogRequests();
std::span<const RequestRow> ShopRequests();
std::span<const RequestRow> GiftAndRefundRequests();
std::span<const RequestRow> MyRoomRequests();

/// Packet 58 of any kind but the item slots: what my room saves on leaving, read from the byte after the kind.
bool SaveMyRoomEquipment(const Request& request, uint8_t kind);

/// Packet 100 with a note or a memo.
bool AnswerNoteRequest(FriendRequest wish, const Request& request);
/// The notes left for the user since the last log-in, once.
void DeliverMail(World& world, const User& user);

/// False if it is unknown, malformed or out of place.
bool AnswerRequest(ToGame id, const Request& request);

} // namespace stand_in
