/*
 * Looks up static records by id and answers questions on names, prices, sale periods and default
 * outfits from them. A lookup that knows its record type goes straight to that table; one that has
 * only an id takes the item type from it and lets VisitTable pick the table at run time. A missing
 * record shows as null, an empty name, kNoPrice or a plain yes or no. One global pointer, set by
 * SetGameDataTables, shares a set of tables with the callers of GetGameDataTables.
 */
#include "gamedata/tables/game_data_tables.h"

namespace {

constexpr size_t kBuiltInCourses = 2;

// Borrowed, not owned: whoever sets it has to set null or other tables before destroying these.
const CGameDataTables* g_tables = nullptr;

/// Calls `visit` with the table of that type, if there is one.
void VisitTable(const PerDataTable<DataTable>& tables, ItemType type, auto visit)
{
    const auto visitIfWanted = [&]<class Record>(const DataTable<Record>& table) {
        // Without the test for None, a request for None would match the DescData table, which is
        // registered under it.
        if (type != ItemType::None && type == kDataTableOf<Record>.type)
            visit(table);
    };
    std::apply([&](const auto&... table) { (visitIfWanted(table), ...); }, tables);
}

// The visitor is instantiated for every record type, also for those without this head, whose
// pointers would not convert to it. The `if constexpr` drops the assignment for them, so such an
// id gives null, as does one without a table or a record.
template <class Head>
const Head* FindByHead(const PerDataTable<DataTable>& tables, ItemTypeId id)
{
    const Head* found = nullptr;
    VisitTable(tables, ItemTypeOf(id), [&]<class Record>(const DataTable<Record>& table) {
        if constexpr (std::is_base_of_v<Head, Record>)
            found = table.Find(id);
    });
    return found;
}

} // namespace

void SetGameDataTables(const CGameDataTables* tables)
{
    g_tables = tables;
}

const CGameDataTables& GetGameDataTables()
{
    // Built at the first call and kept, so the reference stays valid and callers need no null
    // check.
    static const CGameDataTables kEmpty;
    return g_tables ? *g_tables : kEmpty;
}

// clang-format off
const CharacterData* CGameDataTables::FindCharacter(ItemTypeId id) const { return Table<CharacterData>().Find(id); }
// These finders do not look at the type inside the id; they search their one table and give null
// when it has no such record.
const PartData* CGameDataTables::FindPart(ItemTypeId id) const { return Table<PartData>().Find(id); }
const ClubData* CGameDataTables::FindClub(ItemTypeId id) const { return Table<ClubData>().Find(id); }
const ClubSetData* CGameDataTables::FindClubSet(ItemTypeId id) const { return Table<ClubSetData>().Find(id); }
const BallData* CGameDataTables::FindBall(ItemTypeId id) const { return Table<BallData>().Find(id); }
const ItemData* CGameDataTables::FindItem(ItemTypeId id) const { return Table<ItemData>().Find(id); }
const CaddieData* CGameDataTables::FindCaddie(ItemTypeId id) const { return Table<CaddieData>().Find(id); }
const CaddieItemData* CGameDataTables::FindCaddieItem(ItemTypeId id) const { return Table<CaddieItemData>().Find(id); }
const SetItemData* CGameDataTables::FindSetItem(ItemTypeId id) const { return Table<SetItemData>().Find(id); }
const CourseData* CGameDataTables::FindCourse(ItemTypeId id) const { return Table<CourseData>().Find(id); }
const MatchData* CGameDataTables::FindMatch(ItemTypeId id) const { return Table<MatchData>().Find(id); }
const TitleData* CGameDataTables::FindTitle(ItemTypeId id) const { return Table<TitleData>().Find(id); }
const EnchantData* CGameDataTables::FindEnchant(ItemTypeId id) const { return Table<EnchantData>().Find(id); }
const SkinData* CGameDataTables::FindSkin(ItemTypeId id) const { return Table<SkinData>().Find(id); }
const HairStyleData* CGameDataTables::FindHairStyle(ItemTypeId id) const { return Table<HairStyleData>().Find(id); }
const AuxPartData* CGameDataTables::FindAuxPart(ItemTypeId id) const { return Table<AuxPartData>().Find(id); }
const QuestDropData* CGameDataTables::FindQuestDrop(ItemTypeId id) const { return Table<QuestDropData>().Find(id); }
const QuestData* CGameDataTables::FindQuest(ItemTypeId id) const { return Table<QuestData>().Find(id); }
const DescData* CGameDataTables::FindDesc(ItemTypeId id) const { return Table<DescData>().Find(id); }
// clang-format on

const ItemBaseData* CGameDataTables::FindAny(ItemTypeId id) const
{
    return FindByHead<ItemBaseData>(m_tables, id);
}

std::string_view CGameDataTables::GetName(ItemTypeId id) const
{
    const NamedData* record = FindByHead<NamedData>(m_tables, id);
    return record ? record->name.View() : "";
}

size_t CGameDataTables::GetCount(ItemType type) const
{
    // Stays 0 for None and for a type that has no table.
    size_t count = 0;
    VisitTable(m_tables, type, [&](const auto& table) { count = table.size(); });
    return count;
}

size_t CGameDataTables::GetCourseCount() const
{
    // The sizes are unsigned, so the maximum is taken before subtracting: 1 record gives 2 - 2 = 0
    // instead of wrapping, and 20 records give 18.
    return std::max(Table<CourseData>().size(), kBuiltInCourses) - kBuiltInCourses;
}

int32_t CGameDataTables::GetPrice(ItemTypeId id) const
{
    const ItemBaseData* item = FindAny(id);
    return item ? static_cast<int32_t>(item->price) : kNoPrice;
}

int32_t CGameDataTables::GetSalePrice(ItemTypeId id) const
{
    const ItemBaseData* item = FindAny(id);
    // A sale price of 0 means no reduction, not a free item. With a price of 100, a sale price of
    // 80 gives 80, while 100 or 0 gives kNoPrice.
    const bool reduced = item && item->salePrice != 0 && item->salePrice < item->price;
    return reduced ? static_cast<int32_t>(item->salePrice) : kNoPrice;
}

bool CGameDataTables::IsCookiePrice(ItemTypeId id) const
{
    // A course is treated like an id without a record, so the answer is true whatever its flags
    // say.
    const ItemBaseData* item = ItemTypeOf(id) == ItemType::Course ? nullptr : FindAny(id);
    return !item || (item->flags & ItemBaseData::kCookiePrice);
}

bool CGameDataTables::IsSpecialPriceKind(ItemTypeId id) const
{
    // For all other item types the field is ignored, even if it holds 1 or 2.
    const bool hasPriceKind = ItemTypeOf(id) == ItemType::Item || ItemTypeOf(id) == ItemType::Skin;
    const ItemBaseData* item = hasPriceKind ? FindAny(id) : nullptr;
    return item && (item->priceKind == 1 || item->priceKind == 2);
}

bool CGameDataTables::GetSalePeriod(ItemTypeId id, SystemTime& start, SystemTime& end) const
{
    const ItemBaseData* item = FindAny(id);
    // Both times are written in either case; cleared ones read as open bounds in IsInPeriod.
    start = item ? item->saleStart : SystemTime();
    end = item ? item->saleEnd : SystemTime();
    return item != nullptr;
}

bool CGameDataTables::IsInSalePeriod(ItemTypeId id, const SystemTime& time) const
{
    const ItemBaseData* item = FindAny(id);
    // An id without a record counts as within its period.
    return !item || IsInPeriod(item->saleStart, item->saleEnd, time);
}

bool CGameDataTables::IsInPeriod(const SystemTime& start, const SystemTime& end, const SystemTime& time)
{
    // Times count to the millisecond, so an end on the 31st at 00:00:00.000 still includes that
    // instant but not the rest of the day.
    return (!start.IsSet() || CompareSystemTime(start, time) <= 0) &&
           (!end.IsSet() || CompareSystemTime(time, end) <= 0);
}

bool CGameDataTables::GetDefaultParts(ItemTypeId characterId, PartList& parts) const
{
    const CharacterData* character = FindCharacter(characterId);
    if (!character)
        return false;
    // Cleared only once the character is known. A slot whose default part has no record keeps this
    // cleared value, and the result is still true.
    parts = {};
    for (uint32_t slot = 0; slot < character->PartSlotCount(); ++slot)
        if (const PartData* part = FindPart(DefaultPartId(characterId, slot)))
            parts[slot] = part->id;
    return true;
}
