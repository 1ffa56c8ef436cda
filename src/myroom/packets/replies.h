// The server's answers to my room's requests. Each handler reads the whole packet and drops one that is cut short
// before it changes anything; then it changes the game state and tells the screen through `tell`.
#pragma once

#include "task/actor_message.h"

#include <cstdint>
#include <functional>

class ByteReader;
class CGameInfo;

using MyRoomTell = std::function<void(const ActorMessage&)>;

/// False for an id that my room leaves to the application, and for a packet of friends' news other than the answer
/// to a note, which every screen takes. `game` is the game state of my room's task.
bool HandleMyRoomReply(CGameInfo& game, uint8_t id, ByteReader& in, const MyRoomTell& tell);
