// The handlers behind `HandleGlobalPacket`. Each gets the packet behind its id, and changes nothing if it is short.
#pragma once

#include "net/packet_reader.h"

namespace GlobalPacket {

// global_notice_packets.cpp
void OnUserLoggedIn(CPacketReader& packet);
void OnSystemInfo(CPacketReader& packet);
void OnEventBits(CPacketReader& packet);

// user_packets.cpp
void OnOwnStats(CPacketReader& packet);
void OnOwnFlags(CPacketReader& packet);
void OnCountersDecreased(CPacketReader& packet);
void OnCookieBalance(CPacketReader& packet);
void OnFollowedPlayerRecord(CPacketReader& packet);
void OnUserInfo(CPacketReader& packet);
void OnFriends(CPacketReader& packet);

// inventory_packets.cpp
void OnCaddieGranted(CPacketReader& packet);
void OnItemCounts(CPacketReader& packet);
void OnItemsGranted(CPacketReader& packet);
void OnItemsAdded(CPacketReader& packet);
void OnSpecialTrophies(CPacketReader& packet);

// community_packets.cpp
void OnBannerNotice(CPacketReader& packet);
void OnOneLineMessage(CPacketReader& packet);

} // namespace GlobalPacket
