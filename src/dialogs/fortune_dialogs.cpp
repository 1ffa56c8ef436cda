/*
 * Turns the ids from an opened box into a list with quantities and a total in cookies. SetItems
 * first has MergeFortuneItems join equal ids, then lets ValueFortune pick the rows to list and add
 * up their worth. The list stores ids alone, and DrawItem finds the quantity again in m_entries,
 * so the entries must stay unchanged while rows are drawn. Balls and counted items are bought in
 * packs, and UnitCountOf gives the pack size to both the merging and the valuing.
 */
#include "dialogs/fortune_dialogs.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "dialogs/item_rows.h"
#include "engine/core/images/dib.h"
#include "engine/core/text/local_format.h"
#include "gamedata/tables/game_data_tables.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

REGISTER_CLASS(FrFortuneDlg);
REGISTER_CLASS(FrFortuneOpenDlg);

namespace {

constexpr float kIconX = 10;
constexpr Vec2 kName{80, 10};
constexpr Vec2 kCount{80, 33};
constexpr Vec2 kPlace{80, 50};

/// What one piece of a ball or a counted item is bought in; 0 and less count as 1.
uint32_t UnitCountOf(const CGameDataTables& tables, ItemTypeId id)
{
    int count = 1;
    if (ItemTypeOf(id) == ItemType::Ball) {
        // A ball or item without a table record keeps the count of 1.
        if (const BallData* ball = tables.FindBall(id))
            count = static_cast<int16_t>(ball->packSize);
    } else if (ItemTypeOf(id) == ItemType::Item && IsCountedItem(id)) {
        if (const ItemData* item = tables.FindItem(id))
            count = static_cast<int16_t>(item->packSize);
    }
    // Sizes are read as signed 16-bit values, so 0xFFFF becomes -1 and ends as 1. The result is
    // never 0, which lets ValueFortune divide by it.
    return static_cast<uint32_t>(std::max(count, 1));
}

struct Place {
    const char* text;
    std::string_view pack;
};

// Other types have no place text and no icon pack, so DrawItem gives them just a name and a count.
Place PlaceOf(ItemTypeId id)
{
    switch (ItemTypeOf(id)) {
    case ItemType::Part: return {"소유위치: 내옷장 > 캐릭터 꾸미기"_ko, "ITEMS_FASHION"};
    case ItemType::Ball: return {"소유위치: 아이템샵 > 장비 샵"_ko, "ITEMS"};
    case ItemType::Item: return {"소유위치: 아이템샵 > 게임 아이템 샵"_ko, "ITEMS"};
    default: return {nullptr, {}};
    }
}

} // namespace

std::vector<FortuneEntry> MergeFortuneItems(const CGameDataTables& tables, std::span<const ItemTypeId> ids)
{
    std::vector<FortuneEntry> entries;
    // Ids beyond kMostItems are dropped. A ball with a pack size of 3 that appears twice becomes
    // one entry with a quantity of 6.
    for (const ItemTypeId id : ids.first(std::min(ids.size(), FrFortuneOpenDlg::kMostItems))) {
        const bool counted =
            ItemTypeOf(id) == ItemType::Ball || (ItemTypeOf(id) == ItemType::Item && IsCountedItem(id));
        const auto quantity = static_cast<int16_t>(counted ? UnitCountOf(tables, id) : 1);
        const auto entry = std::ranges::find(entries, id, &FortuneEntry::id);
        if (entry == entries.end())
            entries.push_back({.id = id, .quantity = quantity});
        else
            entry->quantity = static_cast<int16_t>(entry->quantity + quantity);
    }
    return entries;
}

FortuneValue ValueFortune(const CGameDataTables& tables, std::span<const FortuneEntry> entries)
{
    FortuneValue value;
    for (const FortuneEntry& entry : entries) {
        const ItemBaseData* record = tables.FindAny(entry.id);
        // What is skipped here is neither listed nor priced, but it stays among the entries that
        // GetEntries returns.
        if (ItemTypeOf(entry.id) == ItemType::Part || !record || !(record->flags & ItemBaseData::kCookiePrice))
            continue;
        // A sale price replaces the normal one unless it is 0.
        const uint32_t price = record->salePrice != 0 ? record->salePrice : record->price;
        const auto quantity = static_cast<uint32_t>(std::max<int>(entry.quantity, 0));
        switch (ItemTypeOf(entry.id)) {
        case ItemType::Item:
            if (!IsCountedItem(entry.id)) {
                // An uncounted item with a price of 0 is valued at one cookie a piece, which is 10
                // tenths.
                value.tenths += quantity * std::max(price, 1u) * 10;
                break;
            }
            [[fallthrough]];
        // The quantity counts pieces while the price is for a pack, so it is divided by the pack
        // size. Six balls in packs of 3 at 4 cookies give 6 * 4 * 10 / 3 = 80 tenths, or 8
        // cookies. Multiplying by 10 before dividing keeps the first decimal.
        case ItemType::Ball: value.tenths += quantity * price * 10 / UnitCountOf(tables, entry.id); break;
        default: value.tenths += price * 10; break;
        }
        value.listed.push_back(entry);
    }
    return value;
}

FrFortuneOpenDlg::FrFortuneOpenDlg()
{
    auto on = AddEvents(this);
    on.Bind("list", m_list);
    on.Bind("total_price", m_total);
    on.Draw("list", &FrFortuneOpenDlg::DrawItem);
}

void FrFortuneOpenDlg::SetItems(std::span<const ItemTypeId> ids)
{
    const CGameDataTables& tables = GetGameDataTables();
    // The entries are set even when the layout has no list, so GetEntries works either way.
    m_entries = MergeFortuneItems(tables, ids);
    if (!m_list)
        return;
    const FortuneValue value = ValueFortune(tables, m_entries);
    m_list->Clear();
    for (const FortuneEntry& entry : value.listed)
        m_list->AddItem(entry.id);
    m_list->SetFocus();
    // The division drops the tenths: 25 of them show as 2 cookies.
    SetShownText(m_total, FormatLocal("아이템 가격 합계 : %d 쿠키"_ko, value.tenths / 10));
}

void FrFortuneOpenDlg::DrawItem(FrListBox& list, const FrListItem& row)
{
    const ItemTypeId id = row.data.AsUint();
    // Each id occurs once in m_entries after merging, so the first match is the row's own entry.
    const auto entry = std::ranges::find(m_entries, id, &FortuneEntry::id);
    const ItemBaseData* record = GetGameDataTables().FindAny(id);
    if (entry == m_entries.end() || !record)
        return;
    FrRenderer& renderer = GetManager().GetRenderer();
    const Vec2 at = row.Position();
    const Place place = PlaceOf(id);
    if (!place.pack.empty()) {
        if (const VDib* icon = GetManager().GetImage(place.pack, record->icon.View())) {
            // Centres the icon in the row: a height of 70 and an icon of 50 leave 10 above it.
            const float rise = (static_cast<float>(list.GetItemHeight()) - static_cast<float>(icon->Height())) * 0.5f;
            renderer.DrawImageAt(icon, {at.x + kIconX, at.y + rise});
        }
    }
    std::string name(record->name.View());
    if (ItemTypeOf(id) == ItemType::Part) {
        const CharacterData* owner =
            GetGameDataTables().FindCharacter(MakeItemId(ItemType::Character, id >> 18 & 0xFF));
        name = FormatText("%s(%s)", name, owner ? owner->name.View() : std::string_view());
    }
    DrawRowText(renderer, at + kName, GetLocalText(name), kRowBlack, /*bold=*/true);
    DrawRowText(renderer, at + kCount, FormatLocal("갯   수: %d개"_ko, entry->quantity), kRowBlack);
    if (place.text)
        DrawRowText(renderer, at + kPlace, GetLocalText(place.text), kRowBlack);
}
