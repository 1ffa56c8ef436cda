// Game rooms' players written as letters.
#pragma once

#include "gamedata/room_rules.h"

#include <string_view>

/// A letter for each player: M the red master, R and B red and blue and ready, r and b not ready. The players are
/// numbered from 1 and sit in that order.
RoomPlayerList PlayersFromLetters(std::string_view letters);
