// How the lobby, the shop and the chat send the player into my room, and the names of its rooms.
#pragma once

#include <string_view>

namespace MyRoomName {
inline constexpr std::string_view kDress = "DRESSROOM";
inline constexpr std::string_view kItem = "ITEMROOM";
inline constexpr std::string_view kGift = "GIFTROOM";
inline constexpr std::string_view kSkin = "SKINROOM";
inline constexpr std::string_view kCollection = "COLLECTION";
} // namespace MyRoomName

/// Releases the pointer's hold and asks for my room's task, which opens on the room.
void SwitchToMyRoom(std::string_view room);
