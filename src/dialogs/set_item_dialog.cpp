/*
 * Fills and draws the view of one set item. The constructor ties the layout's controls to members,
 * FillItems looks the set up in the game data tables and fills those controls, and DrawComponent
 * later paints each row from the record pointer that FillItems stored in it. Controls are tested
 * before use, so one that is missing just leaves its part blank.
 */
#include "dialogs/set_item_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "dialogs/item_rows.h"
#include "engine/core/text/local_format.h"
#include "gamedata/tables/game_data_tables.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS(FrSetItemDlg);

namespace {

// Offsets from a row's corner: a row drawn at (10, 100) has its name at (100, 114) and its level
// line at (100, 134).
constexpr Vec2 kName{90, 14};
constexpr Vec2 kLevel{90, 34};

// The note that follows the set's name. Kinds without a restriction give an empty text, so only
// the name shows.
const char* SaleNoteOf(const ItemBaseData& set)
{
    switch (set.SaleKind()) {
    case ItemSaleKind::GiftOnly: return "(선물전용)"_ko;
    case ItemSaleKind::BuyOnly: return "(구입전용)"_ko;
    case ItemSaleKind::DisplayOnly: return "(전시용)"_ko;
    default: return "";
    }
}

} // namespace

FrSetItemDlg::FrSetItemDlg()
{
    auto on = AddEvents(this);
    on.Bind("portrait", m_portrait);
    on.Bind("name", m_name);
    on.Bind("component", m_components, [](FrListBox& list) { list.SetFocus(); });
    on.Draw("component", &FrSetItemDlg::DrawComponent);
}

void FrSetItemDlg::FillItems(ItemTypeId setId)
{
    // The id itself tells its table, so a foreign id returns before m_set or any control changes.
    if (ItemTypeOf(setId) != ItemType::SetItem)
        return;
    const CGameDataTables& tables = GetGameDataTables();
    // Assigned before the null test below, so GetSet returns null after an unknown set id instead
    // of the previous set.
    m_set = tables.FindSetItem(setId);
    if (m_portrait) {
        if (m_set)
            m_portrait->SetImageFrom("ITEMS", m_set->icon.View());
        else
            m_portrait->SetImage("hide");
    }
    if (!m_set)
        return;
    if (m_name) {
        m_name->Clear();
        m_name->InsertText(
            FormatText("%s\\c0xffff0000\\c%s\\c0xffff0000\\c", m_set->name.View(), GetLocalText(SaleNoteOf(*m_set))));
    }
    if (m_components) {
        m_components->Clear();
        // Rows hold pointers into the tables, not copies. A member without a record gets no row,
        // so there can be fewer rows than members.
        for (const ItemTypeId member : m_set->Items())
            if (const ItemBaseData* record = tables.FindAny(member))
                m_components->AddItem(record);
    }
    if (const DescData* description = tables.FindDesc(setId))
        SetMessage(description->text.View());
}

void FrSetItemDlg::DrawComponent(const FrListItem& row)
{
    // The type asked for here must stay the one that FillItems passes to AddItem.
    const auto* member = row.data.AsPointer<const ItemBaseData>();
    if (!member)
        return;
    FrManager& manager = GetManager();
    FrRenderer& renderer = manager.GetRenderer();
    const Vec2 at = row.Position();
    renderer.DrawImageAt(FindItemIcon(manager, *member, {"ITEMS", "ITEMS_FASHION"}), at);
    // Only plain items carry a pack size. One with a size of 10 reads "name(10개)", while members
    // of other types, or without an item record, show the bare name.
    const ItemData* item =
        ItemTypeOf(member->id) == ItemType::Item ? GetGameDataTables().FindItem(member->id) : nullptr;
    const std::string name = item
                                 ? FormatLocal("%s(%d개)"_ko, member->name.View(), static_cast<int16_t>(item->packSize))
                                 : std::string(GetLocalText(member->name.View()));
    DrawRowText(renderer, at + kName, name, kRowBlack, /*bold=*/true);
    DrawLevelLine(renderer, manager, at + kLevel, *member, /*showLimitWord=*/false);
}
