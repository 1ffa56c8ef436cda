// The note that a crash in a round leaves behind, so that the server can give the player back what the round cost.
//
// The server is told the time alone: month in bits 16-19, day in 11-15, hour in 6-10 and minute in 0-5. The stored
// stamp also has the byte sum of the user's id in its top byte, so that it is not claimed for somebody else.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The minute is rounded down to an even number.
uint32_t PackRestoreStamp(int month, int day, int hour, int minute, std::string_view userId);

/// The time of the stamp, unless it was made for another user.
std::optional<uint32_t> UnpackRestoreStamp(uint32_t stamp, std::string_view userId);
