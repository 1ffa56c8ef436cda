// What users do, be they real or scripted. Each action changes the world and tells all who should know. Whether it is
// allowed is for the caller to find out.
#pragma once

#include "devkit/server/world/world.h"

namespace stand_in {

// Being online

void GoOnline(World& world, User& user, GameServer& server, Connection& link);
/// Also leaves the room and the channel.
void GoOffline(World& world, User& user);
/// For an account that logs in elsewhere: the client that had it is told, and ends by itself.
void Displace(World& world, User& user);
void SendFriendList(const World& world, const User& user);

// Channels

void EnterChannel(User& user, Channel& channel);
/// Also leaves the room. Nothing happens outside a channel.
void LeaveChannel(User& user);
void SendChannelList(const User& user);
void SendChannelUsers(const User& user);
void SendRoomList(const User& user);

// Rooms

/// Gives the room the lowest free number, and the user its first seat.
Room& OpenRoom(User& master, const LobbyRoomEntry& settings);
void JoinRoom(User& user, Room& room);
/// Guests go with the last real player, and the last to leave closes the room. Nothing happens outside a room.
void LeaveRoom(User& user);
/// The room gets a new master, who is in it.
void HandOver(Room& room, User& heir);
/// After its settings have changed.
void AnnounceSettings(const Room& room);
/// A round begins in the room, or its round is over and the room is free again: the room list shows which, and
/// nobody joins a room whose round is being played.
void MarkPlaying(Room& room, bool playing);
void SendSettings(const User& player);
void SetReady(User& user, bool ready);

// Talk

enum class ChatKind : uint8_t { Speech = 0, TakesNoWhispers = 4, NotOnServer = 5, Offline = 6 };

/// Heard in the user's room or, outside one, by all of the channel who are in none.
void Say(const User& user, std::string_view text);
void Whisper(const User& from, const User& to, std::string_view text);

} // namespace stand_in
