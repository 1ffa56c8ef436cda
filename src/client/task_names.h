// The classes of the tasks that the application starts or asks about.
#pragma once

#include <string_view>

constexpr std::string_view kLobbyTask = "CLobbyTask";
constexpr std::string_view kGolfTask = "CGolfTask";
constexpr std::string_view kShopTask = "CShopTask";
constexpr std::string_view kMyRoomTask = "CMyRoomTask";
