// The classes of the tasks, for those who switch to one or ask about it without seeing it.
#pragma once

#include <string_view>

constexpr std::string_view kLobbyTask = "CLobbyTask";
constexpr std::string_view kGolfTask = "CGolfTask";
constexpr std::string_view kGolfDocument = "CGolfDoc";
constexpr std::string_view kShopTask = "CShopTask";
constexpr std::string_view kMyRoomTask = "CMyRoomTask";
constexpr std::string_view kRankingTask = "CRankingTask";
constexpr std::string_view kFamilyTask = "CFamilyTask";
constexpr std::string_view kTitleTask = "CTitleTask";
constexpr std::string_view kTitleDocument = "CTitleDoc";
