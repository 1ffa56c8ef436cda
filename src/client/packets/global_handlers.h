// The handlers behind `HandleGlobalPacket`. Each gets the packet behind its id, and changes nothing if it is short.
#pragma once

#include "net/packet_reader.h"

// A forward declaration is enough, since the handlers take the game by reference. A source that
// touches its members needs gamedata/game_info.h.
class CGameInfo;

namespace GlobalPacket {

// global_notice_packets.cpp
void OnUserLoggedIn(CGameInfo& game, CPacketReader& packet);
void OnSystemInfo(CGameInfo& game, CPacketReader& packet);
void OnEventBits(CGameInfo& game, CPacketReader& packet);

// user_packets.cpp
void OnOwnStats(CGameInfo& game, CPacketReader& packet);
void OnOwnFlags(CGameInfo& game, CPacketReader& packet);
// Reads nothing from the packet: its arrival alone takes one off the counters.
void OnCountersDecreased(CGameInfo& game, CPacketReader& packet);
void OnCookieBalance(CGameInfo& game, CPacketReader& packet);
// Has an effect only while the own user is an observer.
void OnFollowedPlayerRecord(CGameInfo& game, CPacketReader& packet);
void OnUserInfo(CGameInfo& game, CPacketReader& packet);
void OnFriends(CGameInfo& game, CPacketReader& packet);

// inventory_packets.cpp
void OnCaddieGranted(CGameInfo& game, CPacketReader& packet);
// The counts are new totals that replace the old ones, whereas OnItemsGranted adds to a stack.
void OnItemCounts(CGameInfo& game, CPacketReader& packet);
void OnItemsGranted(CGameInfo& game, CPacketReader& packet);
void OnItemsAdded(CGameInfo& game, CPacketReader& packet);
void OnSpecialTrophies(CGameInfo& game, CPacketReader& packet);

// community_packets.cpp
void OnBannerNotice(CGameInfo& game, CPacketReader& packet);
void OnOneLineMessage(CGameInfo& game, CPacketReader& packet);

} // namespace GlobalPacket
