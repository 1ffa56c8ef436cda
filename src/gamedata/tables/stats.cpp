// How character, outfit, club set and caddie add up to the five stats.
#include "gamedata/tables/game_data_tables.h"

namespace {

// Levels between two points of the power bonus that LevelBonus works out.
constexpr int kLevelsPerPowerPoint = 5;

struct OutfitBonus {
    unsigned value = 0;   ///< Raises the stat and its maximum.
    unsigned maximum = 0; ///< Raises only the maximum.
};

// Adds up what the outfit gives one stat. A null list is replaced by a default one, and an id that
// is 0 or has no record adds nothing.
OutfitBonus SumOutfit(const CGameDataTables& tables, size_t stat, const PartList* parts, const AuxPartList* accessories)
{
    // kNoBonus is a mark in an accessory's record and not an amount, so it must become 0 before it
    // is added.
    const auto given = [](uint8_t bonus) { return bonus == AuxPartData::kNoBonus ? 0u : bonus; };
    OutfitBonus sum;
    for (const ItemTypeId id : parts ? *parts : PartList{}) {
        if (const PartData* part = id ? tables.FindPart(id) : nullptr) {
            sum.value += part->statBonus[stat];
            sum.maximum += part->maxBonus[stat];
        }
    }
    for (const ItemTypeId id : accessories ? *accessories : AuxPartList{}) {
        if (const AuxPartData* accessory = id ? tables.FindAuxPart(id) : nullptr) {
            sum.value += given(accessory->statBonus[stat]);
            sum.maximum += given(accessory->maxBonus[stat]);
        }
    }
    return sum;
}

// Only power grows with the level: level 5 gives (5 - 1) / 5 = 0, level 6 gives 1, level 11 gives
// 2. Level 0 is caught first, because 0 - 1u would wrap to a huge number.
unsigned LevelBonus(size_t stat, uint8_t level)
{
    return stat == kStatPower && level > 0 ? (level - 1u) / kLevelsPerPowerPoint : 0;
}

// Wraps at 256 and does not stop at 255: 260 becomes 4.
uint8_t LowByte(unsigned sum)
{
    return static_cast<uint8_t>(sum);
}

// The character's stat in this outfit, held under its maximum. With a start of 8, upgrades of 5
// and an outfit value of 2 the stat is 15; a maximum of 10, plus 2, plus an outfit maximum of 1,
// holds it at 13. Without upgrades the maximum itself is the answer.
uint8_t DressedStat(const CGameDataTables& tables, size_t stat, const StatSources& sources)
{
    const OutfitBonus outfit = SumOutfit(tables, stat, sources.parts, sources.accessories);
    unsigned value = outfit.value;
    unsigned maximum = outfit.value + outfit.maximum;
    if (const CharacterData* character = tables.FindCharacter(sources.characterId)) {
        value += character->startStats[stat];
        maximum += character->maxStats[stat] + LevelBonus(stat, sources.level);
    }
    if (!sources.upgrades)
        return LowByte(maximum);
    return std::min(LowByte(value + (*sources.upgrades)[stat]), LowByte(maximum));
}

unsigned ClubSetBonus(const CGameDataTables& tables, size_t stat, const StatSources& sources)
{
    const ClubSetData* clubSet = tables.FindClubSet(sources.clubSetId);
    // A negative upgrade turns into a large number here, but GetStatParts keeps the low byte: 10 +
    // 65535 ends as 9, as 10 - 1 would.
    const unsigned upgrade = sources.clubSetUpgrades ? static_cast<uint16_t>((*sources.clubSetUpgrades)[stat]) : 0;
    return (clubSet ? clubSet->statBonus[stat] : 0) + upgrade;
}

unsigned CaddieBonus(const CGameDataTables& tables, size_t stat, const StatSources& sources)
{
    // A costume's id is turned into its caddie's, whose record holds the bonus and the required
    // level.
    const bool isCostume = ItemTypeOf(sources.caddieId) == ItemType::CaddieItem;
    const CaddieData* caddie = tables.FindCaddie(isCostume ? CaddieOfItem(sources.caddieId) : sources.caddieId);
    return caddie && caddie->RequiredLevel() <= sources.level ? caddie->statBonus[stat] : 0;
}

} // namespace

uint8_t CGameDataTables::GetStat(size_t stat, ItemTypeId characterId, const PartList* parts,
                                 const AuxPartList* accessories, uint8_t level) const
{
    const CharacterData* character = FindCharacter(characterId);
    const unsigned base = character ? character->maxStats[stat] : 0;
    // Takes the outfit's maximum bonus alone; its value bonus is not part of this sum.
    return LowByte(base + LevelBonus(stat, level) + SumOutfit(*this, stat, parts, accessories).maximum);
}

uint8_t CGameDataTables::GetStatCap(size_t stat, ItemTypeId characterId, const CharacterUpgrades* upgrades) const
{
    const CharacterData* character = characterId ? FindCharacter(characterId) : nullptr;
    // An unknown character gives 0, whatever the upgrades are.
    return character ? LowByte(character->startStats[stat] + (upgrades ? (*upgrades)[stat] : 0u)) : 0;
}

uint8_t CGameDataTables::SumPartStatBonus(size_t stat, const PartList* parts, const AuxPartList* accessories) const
{
    // Accessories count only beside a parts list; a null one gives 0 at once.
    return parts ? LowByte(SumOutfit(*this, stat, parts, accessories).value) : 0;
}

uint8_t CGameDataTables::GetStatParts(size_t stat, const StatSources& sources) const
{
    return LowByte(DressedStat(*this, stat, sources) + ClubSetBonus(*this, stat, sources) +
                   CaddieBonus(*this, stat, sources));
}
