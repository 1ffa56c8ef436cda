// The screens of "lobby.xml", which other tasks ask for too. Their names are compared without regard to case.
#pragma once

#include <array>
#include <string_view>

namespace Page {
inline constexpr std::string_view kLogin = "LOGIN";
inline constexpr std::string_view kServer = "SERVER";
inline constexpr std::string_view kCreate = "CREATE";
inline constexpr std::string_view kTop = "TOPPAGE";
inline constexpr std::string_view kRoomList = "ROOMLIST";
inline constexpr std::string_view kGameRoom = "GAMEROOM";                ///< for up to four players
inline constexpr std::string_view kLargeRoom = "GAMEROOM_EXT";           ///< for up to thirty
inline constexpr std::string_view kLargeRoomResults = "GAMEROOM_EXTRES"; ///< the same after its round

inline constexpr std::array kWaitingRooms = {kGameRoom, kLargeRoom};
inline constexpr std::array kLargeRooms = {kLargeRoom, kLargeRoomResults};
inline constexpr std::array kRooms = {kGameRoom, kLargeRoom, kLargeRoomResults};
} // namespace Page
