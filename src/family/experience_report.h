// The experience that a family round earned the account, as the game server reports it after the round.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class ByteReader;
struct RoundStatsRecord;

struct ExperienceReport {
    uint8_t level = 0; ///< The account's new level; one beyond the table counts as the highest.
    uint32_t gained = 0;

    /// Reads what follows the packet id. Nothing if it is cut short.
    static std::optional<ExperienceReport> Read(ByteReader& in);
};

/// Adds the experience to the account's count within its level, which a rise by any number of levels lowers by what
/// the old level needed, though never below 0, and takes the new level. Gives the translated sentence that tells it.
std::string ApplyExperience(RoundStatsRecord& account, const ExperienceReport& report);
