// Who may enter which game server and which channel. Staff are exempt from all of it, and their callers do not ask.
#pragma once

#include "gamedata/records/server_records.h"

#include <string>

/// From this many users on, a server counts as full. It keeps the rest of its capacity in reserve.
int64_t GetSoftLimit(const ServerEntry& server);

// Each answers the translated reason for a refusal, or an empty text.

/// A server that has only just become full still takes one attempt in three, by chance.
std::string FindServerRefusal(const ServerEntry& server, int level, bool isAdult);
std::string_view FindChannelRefusal(uint32_t channelFlags, int level, bool onBattleServer);
