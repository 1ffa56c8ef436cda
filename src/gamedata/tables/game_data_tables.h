// All static data of the game, read once at start-up and looked up by id ever after. An id without a record is never
// an error.
#pragma once

#include "gamedata/tables/data_archive.h"
#include "gamedata/tables/data_table.h"

#include <string>
#include <string_view>

/// Everything that goes into a player's stats. Any of the lists may be missing.
struct StatSources {
    ItemTypeId characterId = 0;
    const CharacterUpgrades* upgrades = nullptr; ///< Missing counts as fully upgraded.
    const PartList* parts = nullptr;
    const AuxPartList* accessories = nullptr;
    ItemTypeId clubSetId = 0;
    const ClubSetUpgrades* clubSetUpgrades = nullptr;
    ItemTypeId caddieId = 0; ///< A caddie's costume stands for the caddie.
    uint8_t level = 0;
};

class CGameDataTables {
public:
    static constexpr int32_t kNoPrice = -1;

    /// Reads the data archive. A missing one throws VAppException; a damaged one, or the wrong key, gives false and
    /// leaves the tables as they were.
    bool Load();
    /// The same for an archive that is in memory already, still enciphered.
    bool Load(Bytes archive);
    /// What the last failed load stumbled over, as a sentence for the user.
    const std::string& GetLoadError() const { return m_loadError; }
    void Clear() { m_tables = {}; }

    /// A whole table, to be walked in ascending id order.
    template <class Record>
    const DataTable<Record>& Table() const
    {
        return std::get<DataTable<Record>>(m_tables);
    }

    const CharacterData* FindCharacter(ItemTypeId id) const;
    const PartData* FindPart(ItemTypeId id) const;
    const ClubData* FindClub(ItemTypeId id) const;
    const ClubSetData* FindClubSet(ItemTypeId id) const;
    const BallData* FindBall(ItemTypeId id) const;
    const ItemData* FindItem(ItemTypeId id) const;
    const CaddieData* FindCaddie(ItemTypeId id) const;
    const CaddieItemData* FindCaddieItem(ItemTypeId id) const;
    const SetItemData* FindSetItem(ItemTypeId id) const;
    const CourseData* FindCourse(ItemTypeId id) const;
    const MatchData* FindMatch(ItemTypeId id) const;
    const TitleData* FindTitle(ItemTypeId id) const;
    const EnchantData* FindEnchant(ItemTypeId id) const;
    const SkinData* FindSkin(ItemTypeId id) const;
    const HairStyleData* FindHairStyle(ItemTypeId id) const;
    const AuxPartData* FindAuxPart(ItemTypeId id) const;
    const QuestDropData* FindQuestDrop(ItemTypeId id) const;
    const QuestData* FindQuest(ItemTypeId id) const;
    const DescData* FindDesc(ItemTypeId id) const;

    /// Searches the table that the id names, if its records have the item head.
    const ItemBaseData* FindAny(ItemTypeId id) const;
    /// Also of matches, titles and quests; empty without a record.
    std::string_view GetName(ItemTypeId id) const;
    size_t GetCount(ItemType type) const;
    /// Without the two built-in courses.
    size_t GetCourseCount() const;

    int32_t GetPrice(ItemTypeId id) const;
    /// kNoPrice unless the price is reduced.
    int32_t GetSalePrice(ItemTypeId id) const;
    /// Also true of whatever cannot be bought.
    bool IsCookiePrice(ItemTypeId id) const;
    bool IsSpecialPriceKind(ItemTypeId id) const;
    /// False, and both times cleared, without a record.
    bool GetSalePeriod(ItemTypeId id, SystemTime& start, SystemTime& end) const;
    bool IsInSalePeriod(ItemTypeId id, const SystemTime& time) const;
    /// Both bounds are included, and one that is not set is open.
    static bool IsInPeriod(const SystemTime& start, const SystemTime& end, const SystemTime& time);

    /// False, and `parts` untouched, for an unknown character.
    bool GetDefaultParts(ItemTypeId characterId, PartList& parts) const;

    // Stats. `stat` is a Stat, and all sums wrap at 256. A screen shows the smaller of GetStat and GetStatCap, with
    // SumPartStatBonus added to either.

    /// How far the character itself can be upgraded in this outfit at this level.
    uint8_t GetStat(size_t stat, ItemTypeId characterId, const PartList* parts, const AuxPartList* accessories,
                    uint8_t level) const;
    /// The character's starting value plus its upgrades.
    uint8_t GetStatCap(size_t stat, ItemTypeId characterId, const CharacterUpgrades* upgrades) const;
    /// What parts and accessories add to the value; 0 without `parts`.
    uint8_t SumPartStatBonus(size_t stat, const PartList* parts, const AuxPartList* accessories) const;
    /// The stat that a round is played with.
    uint8_t GetStatParts(size_t stat, const StatSources& sources) const;

private:
    bool FailLoad(std::string reason);

    PerDataTable<DataTable> m_tables;
    std::string m_loadError;
};

/// The tables that outfits are checked against. Null takes them away.
void SetGameDataTables(const CGameDataTables* tables);
/// Empty tables while none are set.
const CGameDataTables& GetGameDataTables();
