// What each way of playing a round allows, and its translated name.
#pragma once

#include "gamedata/basics/game_mode.h"

#include <string_view>

struct GameModeInfo {
    const char* sourceName; ///< Untranslated; see GetGameModeName.
    uint8_t maxPlayers;
    uint8_t minPlayers;
    uint8_t minHoles; ///< Also the number of holes that a new room starts with.
};

/// Null for a value that is no mode.
const GameModeInfo* FindGameMode(GameMode mode);
/// Translated; empty for a value that is no mode.
std::string_view GetGameModeName(GameMode mode);
