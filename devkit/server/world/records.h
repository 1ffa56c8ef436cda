// The world as clients are told about it.
#pragma once

#include "devkit/server/world/world.h"
#include "gamedata/records/social_records.h"
#include "gamedata/system_time.h"

namespace stand_in {

std::vector<ServerEntry> ServerList(const World& world);
std::vector<LobbyChannelEntry> ChannelList(const GameServer& server);

/// Only its own players learn a room's password.
LobbyRoomEntry RoomEntry(const Room& room, const User& viewer);
RoomDetailInfo RoomDetail(const Room& room);

/// With the character, caddie and club set that the user brings to a round, as the client makes its own: a caddie who
/// rests or needs a higher level stays at home, and a club set above the level gives way to the basic one.
UserInfoRecord FullRecord(const User& user);
LobbyUserEntry ChannelUserEntry(const User& user);
/// These two are of a user in a room.
UserListEntry PlayerEntry(const User& user);
RoomDetailUser RoomDetailEntry(const User& user);
/// The other one of a friendship, as the viewer's list shows them.
FriendRecord FriendEntry(const Friendship& friendship, const User& viewer);

uint8_t RoomNumberOf(const User& user);
/// The first serial from `first` on that none of the user's characters, caddies and things has.
uint32_t FreeSerial(const User& user, uint32_t first);
SystemTime ServerTime();

} // namespace stand_in
