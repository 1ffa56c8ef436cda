/*
 * Reads the experience packet and books it on the account's record, from which the message to show
 * is made.
 */
#include "family/experience_report.h"

#include "base/byte_reader.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/levels.h"
#include "gamedata/records/user_record.h"

#include <algorithm>

std::optional<ExperienceReport> ExperienceReport::Read(ByteReader& in)
{
    ExperienceReport report;
    report.level = in.ReadU8();
    report.gained = in.ReadU32();
    // One check after both reads is enough to reject a packet that ends in either field.
    if (in.Failed())
        return std::nullopt;
    report.level = static_cast<uint8_t>(std::min<size_t>(report.level, kPlayerLevels - 1));
    return report;
}

std::string ApplyExperience(RoundStatsRecord& account, const ExperienceReport& report)
{
    // The level is limited here too, as a report need not come from Read.
    const uint8_t level = static_cast<uint8_t>(std::min<size_t>(report.level, kPlayerLevels - 1));
    uint64_t experience = uint64_t{account.experience} + report.gained;
    const bool levelledUp = level > account.level;
    // Uses the old level, so it must precede the assignment below. With 80 held, 50 gained and 100
    // needed, 30 remain.
    if (levelledUp)
        experience -= std::min<uint64_t>(experience, GetPlayerLevel(account.level).needed);
    account.experience = static_cast<uint32_t>(std::min<uint64_t>(experience, UINT32_MAX));
    account.level = level;
    if (levelledUp)
        return FormatLocal("%d의 경험치를 얻어서, %s로 레벨업 하였습니다."_ko, report.gained, GetLevelName(level));
    return FormatLocal("%d의 경험치를 얻었습니다."_ko, report.gained);
}
