/*
 * Decides on entry by tables of level rules, each tied to a flag of the server or channel. The
 * first rule that is broken supplies the refusal, and an empty text means admission. Servers are
 * also checked for age and for room, the latter partly by lot, so asking twice about the same
 * server can give different answers.
 */
#include "lobby/dialogs/entry_rules.h"

#include "base/encoding.h"
#include "base/random.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"

#include <span>

namespace {

constexpr int64_t kReservedPlaces = 200;
/// The first of the reserved places, which are given away by lot.
constexpr int64_t kLotteryPlaces = 50;
constexpr int kLotteryOdds = 3;
constexpr int kAdultAge = 19;

/// The first level of each rank.
enum Rank : int { kRookie = 0, kBeginner = 6, kJunior = 11, kSenior = 16, kAmateur = 21, kBeyondAll = 256 };

/// A place with this flag takes the levels from `from` up to, but not including, `until`.
struct LevelRule {
    uint32_t flag;
    int from, until;
    const char* refusal;
};

// Two rules share the rookies' flag and work together: the first turns away level 6 and above, the
// second level 0, which leaves levels 1 to 5.
const LevelRule kServerRules[] = {
    {ServerEntry::kRookiesOnly, kRookie, kBeginner, "루키 레벨만 입장할 수 있습니다."_ko},
    {ServerEntry::kRookiesOnly, kRookie + 1, kBeyondAll, "루키F 레벨은 입장할 수 없습니다."_ko},
    {ServerEntry::kLadder, kBeginner, kBeyondAll, "비기너 레벨이상 입장할 수 있습니다."_ko},
};

using Channel = LobbyChannelEntry;

// clang-format off
const LevelRule kBattleChannelRules[] = {
    {Channel::kRookie, kRookie, kJunior,
     "\\c0xffff0000\\c루키/비기너\\c0xff000000\\c만 입장할 수 있습니다."_ko},
    {Channel::kMiddleLevels, kJunior, kAmateur,
     "\\c0xffff0000\\c주니어/시니어\\c0xff000000\\c만 입장할 수 있습니다."_ko},
    {Channel::kHighLevels, kAmateur, kBeyondAll,
     "\\c0xffff0000\\c아마추어이상\\c0xff000000\\c 입장할 수 있습니다."_ko},
};

// The same flag means other levels here than on a battle server: with kMiddleLevels a level 8
// player may enter here (6 to 15) but not there (11 to 20). The last two flags have no rule at all
// there.
const LevelRule kChannelRules[] = {
    {Channel::kRookie, kRookie, kBeginner,
     "\\c0xffff0000\\c루키\\c0xff000000\\c만 입장할 수 있습니다."_ko},
    {Channel::kMiddleLevels, kBeginner, kSenior,
     "\\c0xffff0000\\c비기너/주니어\\c0xff000000\\c만 입장할 수 있습니다."_ko},
    {Channel::kHighLevels, kSenior, kBeyondAll,
     "\\c0xffff0000\\c시니어 이상\\c0xff000000\\c 입장할 수 있습니다."_ko},
    {Channel::kLadder, kBeginner, kBeyondAll,
     "\\c0xffff0000\\c비기너 이상\\c0xff000000\\c 입장할 수 있습니다."_ko},
    {Channel::kBeginnersAndBelow, kRookie, kJunior,
     "\\c0xffff0000\\c비기너 이하\\c0xff000000\\c만 입장할 수 있습니다."_ko},
};
// clang-format on

std::string_view FindLevelRefusal(std::span<const LevelRule> rules, uint32_t flags, int level)
{
    // Rules whose flag is not set are skipped. A place with several flags has to be open to the
    // level under each of them.
    for (const LevelRule& rule : rules)
        if ((flags & rule.flag) && (level < rule.from || level >= rule.until))
            return GetLocalText(rule.refusal);
    return {};
}

bool TakesOneMore(const ServerEntry& server)
{
    // With a capacity of 2000 the soft limit is 1800: up to 1799 users everyone gets in, from 1800
    // to 1849 one attempt in three does, and from 1850 nobody.
    const int64_t excess = server.users - GetSoftLimit(server);
    return excess < 0 || (excess < kLotteryPlaces && Random() % kLotteryOdds == 0);
}

} // namespace

int64_t GetSoftLimit(const ServerEntry& server)
{
    return server.capacity - kReservedPlaces;
}

std::string FindServerRefusal(const ServerEntry& server, int level, bool isAdult)
{
    // Level and age come before the lot, so it is drawn only for users who could otherwise enter.
    if (const std::string_view refusal = FindLevelRefusal(kServerRules, server.flags, level); !refusal.empty())
        return std::string(refusal);
    if ((server.flags & ServerEntry::kAdultsOnly) && !isAdult)
        return FormatLocal("만%d세 이상만 입장할 수 있는 성인서버입니다."_ko, kAdultAge);
    return TakesOneMore(server) ? "" : GetLocalText("서버에 제한 인원이 모두 찼습니다."_ko);
}

std::string_view FindChannelRefusal(uint32_t channelFlags, int level, bool onBattleServer)
{
    if (onBattleServer)
        return FindLevelRefusal(kBattleChannelRules, channelFlags, level);
    return FindLevelRefusal(kChannelRules, channelFlags, level);
}
