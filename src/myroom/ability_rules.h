// What the five stat bars of my room show: for a character in the outfit being tried, for a club set, and for the
// whole team of character, club set and caddie that the collection shows. Pure rules over the data tables, so that the
// rooms only copy the numbers into their bars and texts.
#pragma once

#include "gamedata/tables/game_data_tables.h"

#include <optional>
#include <string>

/// One bar: its filled value, its second segment (which may be negative), and the two numbers of its text.
struct StatBar {
    int value = 0;
    int extra = 0;
    int shown = 0;
    int other = 0;

    bool operator==(const StatBar&) const = default;
};
using StatBars = PerStat<StatBar>;

/// One stat of a character in an outfit, the outfit's bonus included in both: the most it may reach at the account's
/// level, and what its upgrades have filled so far. Each sum is kept in a byte, as the stats are everywhere else.
struct CharacterStat {
    int maximum = 0;
    int current = 0;
};
CharacterStat CharacterStatOf(const CGameDataTables& tables, const StatSources& sources, size_t stat);

/// The character's own stats plus what the outfit adds, against the room that its upgrades leave. The text's second
/// number is the slots still free.
StatBars CharacterStatBars(const CGameDataTables& tables, const StatSources& sources);

/// A club set's base values plus its upgrades, against its limits. Empty for a club set that the tables lack: its bars
/// stay as they were. `upgrades` of an owned copy, or null for none.
std::optional<StatBars> ClubSetStatBars(const CGameDataTables& tables, ItemTypeId clubSetId,
                                        const ClubSetUpgrades* upgrades);

/// Character, outfit, club set and caddie together. Power above 20 takes what it has over 20 from control and impact,
/// never below 0; the text shows the value against the whole.
StatBars TeamStatBars(const CGameDataTables& tables, const StatSources& sources);

/// The bar's text after the stat's translated name: "파워 12/남은슬롯+3" for the character and the club set.
std::string FormatSlotStatText(std::string_view statName, const StatBar& bar);
/// "파워 12/15" for the team.
std::string FormatTeamStatText(std::string_view statName, const StatBar& bar);

/// The names of the five stats, untranslated: "파워", "컨트롤", "정확도", "스핀", "커브".
std::string_view StatName(size_t stat);

/// The slot of an accessory, or none for one whose slot lies beyond the five that a character has.
std::optional<size_t> AccessorySlot(ItemTypeId accessory);
/// The slot of a skin, or none for one beyond the five skin slots.
std::optional<size_t> SkinSlot(ItemTypeId skin);
