// The line at the top of a game room's page.
#pragma once

#include "gamedata/records/room_records.h"

#include <string>
#include <string_view>

/// A `timeText` takes the place of the room's time limit.
std::string FormatRoomTitle(const LobbyRoomEntry& room, std::string_view timeText = {});
