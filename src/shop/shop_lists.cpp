#include "shop/shop_lists.h"

#include "base/encoding.h"
#include "base/text.h"
#include "engine/core/text/local_text.h"
#include "gamedata/state/inventory.h"
#include "screens/category_text.h"

#include <algorithm>
#include <ranges>

namespace {

bool ForSale(const ItemBaseData& record)
{
    return record.SaleKind() != ItemSaleKind::NotForSale;
}

bool ForSaleNow(const ItemBaseData& record, const SystemTime& now)
{
    return ForSale(record) && CGameDataTables::IsInPeriod(record.saleStart, record.saleEnd, now);
}

/// From the last record to the first, as the shop walks its tables.
template <class Record, class Keep>
void AddFromLast(std::vector<ShopRow>& rows, const DataTable<Record>& table, Keep keep)
{
    for (const Record& record : std::ranges::reverse_view(table))
        if (keep(record))
            rows.push_back(&record);
}

template <class Record, class Keep>
void AddFromFirst(std::vector<ShopRow>& rows, const DataTable<Record>& table, Keep keep)
{
    for (const Record& record : table)
        if (keep(record))
            rows.push_back(&record);
}

/// The body slot of a part, as its record gives it.
uint32_t SlotBitOf(const PartData& part)
{
    return 1u << (part.category & 31);
}

constexpr uint32_t kCaddieHiddenKind = 20;

bool IsItemPackage(const SetItemData& set, const SystemTime& now)
{
    return SetKindOf(set.id) == kItemPackage && ForSaleNow(set, now);
}

} // namespace

// --- The character page ---

bool MayBuySpecialParts(const PlayerStanding& player)
{
    constexpr uint8_t kLowestLevel = 21;
    constexpr double kMostQuitPercent = 3.0;
    const double rounds = player.rounds == 0 ? 1.0 : player.rounds;
    return player.level >= kLowestLevel && player.forcedQuits / rounds * 100 < kMostQuitPercent;
}

uint32_t CharacterCategoryMask(std::string_view entry)
{
    const struct {
        const char* text;
        uint32_t mask;
    } kCategories[] = {
        {"전체"_ko, 0xFFFFFFFF}, {"상의"_ko, 1},      {"하의"_ko, 2},
        {"신발"_ko, 16},         {"액세서리"_ko, 44}, {"헤어스타일"_ko, kHairStyleCategory},
    };
    for (const auto& category : kCategories)
        if (IsCategoryText(entry, category.text))
            return category.mask;
    return kCharacterCategory;
}

std::vector<ShopRow> CharacterChooserRows(const CGameDataTables& tables)
{
    std::vector<ShopRow> rows;
    AddFromFirst(rows, tables.Table<CharacterData>(), ForSale);
    return rows;
}

std::vector<ShopRow> CharacterItemRows(const CGameDataTables& tables, ItemTypeId character, uint32_t category,
                                       const SystemTime& now, const PlayerStanding& player)
{
    std::vector<ShopRow> rows;
    if (character == 0)
        return rows;
    const uint32_t serial = ItemNumberOf(character);
    if (category == kHairStyleCategory) {
        AddFromLast(rows, tables.Table<HairStyleData>(),
                    [&](const HairStyleData& hair) { return hair.characterSerial == serial && ForSaleNow(hair, now); });
    } else if (category != kCharacterCategory) {
        const bool special = MayBuySpecialParts(player);
        AddFromLast(rows, tables.Table<PartData>(), [&](const PartData& part) {
            return PartKindOf(part.id) == 0 && PartCharacterOf(part.id) == serial && (SlotBitOf(part) & category) &&
                   ForSaleNow(part, now) && (special || !Inventory::IsSpecialPart(part.id));
        });
    } else {
        if (const CharacterData* own = tables.FindCharacter(character); own && ForSaleNow(*own, now))
            rows.push_back(own);
        AddFromFirst(rows, tables.Table<SetItemData>(), [&](const SetItemData& set) {
            return SetKindOf(set.id) == kCharacterSet && (set.id >> 13 & 0xFF) == serial && ForSaleNow(set, now);
        });
    }
    OrderShopList(rows);
    return rows;
}

// --- The caddie page ---

std::vector<ShopRow> CaddieChooserRows(const CGameDataTables& tables)
{
    std::vector<ShopRow> rows;
    AddFromFirst(rows, tables.Table<CaddieData>(), [](const CaddieData& caddie) {
        return static_cast<uint32_t>(caddie.SaleKind()) != kCaddieHiddenKind;
    });
    return rows;
}

std::vector<ShopRow> CaddieItemRows(const CGameDataTables& tables, ItemTypeId caddie, const SystemTime& now)
{
    std::vector<ShopRow> rows;
    if (const CaddieData* own = tables.FindCaddie(caddie);
        own && static_cast<uint32_t>(own->SaleKind()) != kCaddieHiddenKind && ForSaleNow(*own, now))
        rows.push_back(own);
    AddFromLast(rows, tables.Table<CaddieItemData>(), [&](const CaddieItemData& costume) {
        return CaddieOfItem(costume.id) == caddie && ForSaleNow(costume, now);
    });
    OrderShopList(rows);
    return rows;
}

// --- The item page ---

ItemTab ItemTabOfPage(std::string_view page)
{
    if (page.find("CLUBSET") != std::string_view::npos)
        return ItemTab::ClubSets;
    if (page.find("BALL") != std::string_view::npos)
        return ItemTab::Balls;
    if (page.find("NOEQUIP") != std::string_view::npos)
        return ItemTab::Owned;
    return ItemTab::Equipped;
}

ItemTab ItemTabOfCategory(std::string_view entry)
{
    const struct {
        const char* text;
        ItemTab tab;
    } kTabs[] = {
        {"클럽셋트"_ko, ItemTab::ClubSets},      {"아즈텍"_ko, ItemTab::Balls},
        {"장착형 아이템"_ko, ItemTab::Equipped}, {"소유형 아이템"_ko, ItemTab::Owned},
        {"스페셜 패키지"_ko, ItemTab::Packages},
    };
    for (const auto& tab : kTabs)
        if (IsCategoryText(entry, tab.text))
            return tab.tab;
    return ItemTab::Equipped;
}

std::vector<ShopRow> ItemTabRows(const CGameDataTables& tables, ItemTab tab, const SystemTime& now)
{
    const auto forSale = [&](const ItemBaseData& record) { return ForSaleNow(record, now); };
    const auto package = [&](const SetItemData& set) { return IsItemPackage(set, now); };
    std::vector<ShopRow> rows;
    switch (tab) {
    case ItemTab::ClubSets: AddFromLast(rows, tables.Table<ClubSetData>(), forSale); break;
    case ItemTab::Balls: AddFromLast(rows, tables.Table<BallData>(), forSale); break;
    case ItemTab::Equipped:
        AddFromLast(rows, tables.Table<ItemData>(),
                    [&](const ItemData& item) { return !IsCountedItem(item.id) && forSale(item); });
        AddFromFirst(rows, tables.Table<SetItemData>(), package);
        break;
    case ItemTab::Owned:
        AddFromLast(rows, tables.Table<ItemData>(),
                    [&](const ItemData& item) { return IsCountedItem(item.id) && forSale(item); });
        break;
    case ItemTab::Packages: AddFromFirst(rows, tables.Table<SetItemData>(), package); break;
    }
    OrderShopList(rows);
    return rows;
}

std::vector<ItemTypeId> BagRows(const std::map<ItemTypeId, int>& counts, ItemTab tab)
{
    std::vector<ItemTypeId> rows;
    if (tab == ItemTab::ClubSets || tab == ItemTab::Balls)
        return rows;
    const bool counted = tab == ItemTab::Owned;
    for (const auto& [id, count] : counts)
        if (IsCountedItem(id) == counted)
            rows.push_back(id);
    return rows;
}

// --- The skin page ---

std::optional<size_t> SkinCategorySlot(std::string_view entry)
{
    const char* const kSlots[] = {"배경"_ko, "액자"_ko, "스티커"_ko, "슬롯"_ko};
    if (IsCategoryText(entry, "전체보기"_ko))
        return std::nullopt;
    for (size_t slot = 0; slot < std::size(kSlots); ++slot)
        if (IsCategoryText(entry, kSlots[slot]))
            return slot;
    return kNoSkinSlot;
}

std::vector<ShopRow> SkinRows(const CGameDataTables& tables, std::optional<size_t> slot)
{
    std::vector<ShopRow> rows;
    AddFromLast(rows, tables.Table<SkinData>(), [&](const SkinData& skin) {
        return IsKnownSkinSlot(skin.id) && (!slot || SkinSlotOf(skin.id) == *slot) && ForSale(skin);
    });
    OrderShopList(rows);
    return rows;
}
