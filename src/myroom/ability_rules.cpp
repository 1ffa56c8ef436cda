/*
 * Computes the numbers of the stat bars and formats their texts, keeping no state of its own. The
 * last number of a StatBar depends on its maker: free slots for a character or a club set, the
 * unreduced total for a team. Bars of the first two therefore belong with FormatSlotStatText and
 * those of a team with FormatTeamStatText.
 */
#include "myroom/ability_rules.h"

#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/tables/golf_data.h"

#include <algorithm>

namespace {

// A value of 12 against a limit of 15 gives {12, 3, 12, 3}. Past the limit, 17 against 15 gives
// {17, -2, 15, 0}: the second segment turns negative, while the text stops at the limit with no
// free slots.
StatBar AgainstLimit(int value, int limit)
{
    return {value, limit - value, std::min(limit, value), std::max(limit - value, 0)};
}

constexpr int kPowerWithoutPenalty = 20;

} // namespace

CharacterStat CharacterStatOf(const CGameDataTables& tables, const StatSources& sources, size_t stat)
{
    const uint8_t bonus = tables.SumPartStatBonus(stat, sources.parts, sources.accessories);
    const uint8_t room = tables.GetStat(stat, sources.characterId, sources.parts, sources.accessories, sources.level);
    const uint8_t filled = tables.GetStatCap(stat, sources.characterId, sources.upgrades);
    // The bonus is in both sums and so cancels out of the gap between them: bonus 3, room 12 and
    // filled 9 give 15 and 12, which leaves 3 slots.
    return {static_cast<uint8_t>(bonus + room), static_cast<uint8_t>(bonus + filled)};
}

StatBars CharacterStatBars(const CGameDataTables& tables, const StatSources& sources)
{
    StatBars bars;
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        // The names bind by field order: total is the maximum, value the current stat.
        const auto [total, value] = CharacterStatOf(tables, sources, stat);
        bars[stat] = {value, total - value, std::min(total, value), std::max(total - value, 0)};
    }
    return bars;
}

std::optional<StatBars> ClubSetStatBars(const CGameDataTables& tables, ItemTypeId clubSetId,
                                        const ClubSetUpgrades* upgrades)
{
    const ClubSetData* clubSet = tables.FindClubSet(clubSetId);
    if (!clubSet)
        return std::nullopt;
    StatBars bars;
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        // The cast reads the stored upgrade as 0 to 255, never as a negative number.
        const int upgrade = upgrades ? static_cast<uint8_t>((*upgrades)[stat]) : 0;
        const int value = clubSet->statBonus[stat] + upgrade;
        // A limit beyond what any bar can show is clamped rather than wrapped.
        const int limit = static_cast<int>(std::min<uint32_t>(clubSet->maxStats[stat], 0x7fff));
        bars[stat] = AgainstLimit(value, limit);
    }
    return bars;
}

StatBars TeamStatBars(const CGameDataTables& tables, const StatSources& sources)
{
    PerStat<int> totals{};
    for (size_t stat = 0; stat < kStatCount; ++stat)
        totals[stat] = tables.GetStatParts(stat, sources);
    // The totals are gathered beforehand because the penalty needs power before any bar is built.
    // A power of 26 gives a penalty of 6, and 20 or less gives none.
    const int penalty = std::max(totals[kStatPower] - kPowerWithoutPenalty, 0);
    StatBars bars;
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        const bool reduced = stat == kStatControl || stat == kStatImpact;
        const int shown = reduced ? std::max(0, totals[stat] - penalty) : totals[stat];
        // With a penalty of 6, a control of 10 becomes {4, -6, 4, 10}. A control of 4 stops at 0
        // and becomes {0, -4, 0, 4}.
        bars[stat] = {shown, shown - totals[stat], shown, totals[stat]};
    }
    return bars;
}

std::string FormatSlotStatText(std::string_view statName, const StatBar& bar)
{
    // The plus sign is part of the text; the free slots after it are never below 0.
    return FormatLocal("%s %d/남은슬롯+%d"_ko, statName, bar.shown, bar.other);
}

std::string FormatTeamStatText(std::string_view statName, const StatBar& bar)
{
    return FormatText("%s %d/%d", statName, bar.shown, bar.other);
}

std::string_view StatName(size_t stat)
{
    // The names follow the stat indices, so their order must match the kStat constants.
    static const char* const kNames[kStatCount] = {"파워"_ko, "컨트롤"_ko, "정확도"_ko, "스핀"_ko, "커브"_ko};
    return stat < kStatCount ? kNames[stat] : std::string_view{};
}

std::optional<size_t> AccessorySlot(ItemTypeId accessory)
{
    const size_t slot = AuxPartSlotOf(accessory);
    return slot < kAuxPartSlots ? std::optional(slot) : std::nullopt;
}

std::optional<size_t> SkinSlot(ItemTypeId skin)
{
    const size_t slot = SkinSlotOf(skin);
    return slot < kSkinSlots ? std::optional(slot) : std::nullopt;
}
