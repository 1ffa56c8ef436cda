// The script of the regulars: how they take notice of real players. They act a moment later, as a person would.
#pragma once

#include "devkit/server/world/world.h"

namespace stand_in {

/// A regular says hello to one who has entered a channel or joined a room.
void Welcome(World& world, User& newcomer);

/// Regulars come into a room that has just been opened, one after the other, say hello and get ready: as many as
/// `count`, while the room has a seat.
void SendForGuests(World& world, User& host, int count);
/// The regular who is a guest in a real player's room, if any. A guest gives up the seat to a real player.
User* FindGuest(const Room& room);

void AnswerWhisper(World& world, User& regular, User& sender);

} // namespace stand_in
