/*
 * Lists the player's club sets, balls or items by category and turns clicks into changes of the
 * user's selection and bag. FillItemList is the centre: it rebuilds m_fill, whose rows and counts
 * the list, the drawing and the bag moves then share. List rows carry item ids and bag rows carry
 * slot numbers, so drawing looks up the current state each time. Moves between list and bag change
 * m_fill and the selection together and then patch single rows, while things added to or removed
 * from the inventory lead to a full refill.
 */
#include "myroom/rooms/item_room.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/text/local_format.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "myroom/ability_rules.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr ItemTypeId kFortuneBox = 0x1a000004;
constexpr std::string_view kShopPack = "NEW_SHOP";

// Places in the row icons held by the main window. LoadImages fills them, and both the drawing and
// the click tests read them, so a picture and its click area stay together.
constexpr size_t kEquipIcon = 2;
constexpr size_t kDeleteIcon = 3;

// From a row's corner.
constexpr Vec2 kItemIcon{20, 35};
constexpr Vec2 kName{175, 10};
constexpr Vec2 kCount{175, 25};
constexpr uint32_t kTextColour = 0xff000000;
constexpr uint32_t kChosenTextColour = 0xffff0000;

// The bag's slots, from a slot's corner.
constexpr Rect kSlotHighlight{2, 2, 48, 48};
constexpr uint32_t kSlotHighlightColour = 0x404040f0;
constexpr Vec2 kSlotIcon{4, 4};

constexpr Vec2 kBubbleCorner{437, 303};
constexpr float kBubbleLineHeight = 14;

/// The picture of a list's kind sits at the right edge of the list's head.
constexpr float kTypeRight = 785;
constexpr float kTypeTop = 67;
constexpr Vec2 kBagTypeCorner{500, 92};

// A row without data gives 0, which the press and draw handlers take as an empty row.
ItemTypeId ItemOf(const FrListItem& row)
{
    return row.data.IsEmpty() ? 0 : static_cast<ItemTypeId>(row.data.AsUint());
}

// A reference into the user's selection, so whatever is equipped or taken off through it changes
// the selection at once.
ItemSlots& Bag(CGameInfo& game)
{
    return game.user.selection.items;
}

// An id that the tables do not know counts as no cookie item. Cookie items get no delete icon, and
// a press on its place does nothing.
bool IsCookieItem(ItemTypeId id)
{
    const ItemBaseData* record = GetGameDataTables().FindAny(id);
    return record && (record->flags & ItemBaseData::kCookiePrice);
}

// The image is set first because the area takes its size from the picture. Without a corner the
// picture ends at kTypeRight: one 120 wide starts at 665. If there is no picture, the old
// rectangle stays.
void PlaceImage(FrArea& area, std::string_view image, std::optional<Vec2> corner)
{
    area.SetImage(image);
    const VDib* picture = area.GetImage();
    if (!picture)
        return;
    const Vec2 at = corner ? *corner : Vec2{kTypeRight - static_cast<float>(picture->Width()), kTypeTop};
    area.SetRect({at.x, at.y, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())});
}

} // namespace

// Registers handlers and binds the controls to the members. The filling and bag methods test the
// list, bag and category references before using them, since they can be called while a control is
// not bound.
ItemRoom::ItemRoom(CMyRoomMain& main) : MyRoomPiece(main)
{
    auto on = main.AddEvents(this, Room::kItem);
    on.ScreenShown([this] { FillItemList(); });
    on.Bind("left_item", m_list, [this](FrListBox& list) {
        list.SetHoverEvents(true, 0);
        list.SetDataItemsOnly(true);
        list.SetRightButton(true);
        list.SetFocus();
        LoadImages(list);
    });
    on.Draw("left_item", [this](FrListBox& list, const FrListItem& row) { DrawItemRow(list, row); });
    OnRowPresses(on, "left_item", this, &ItemRoom::PressItem, &ItemRoom::RightPressItem);
    on.DoubleClick("left_item", [this](FrListBox& list) {
        // A double click equips the hovered row, which is null when the mouse is over none.
        // Counted items cannot go into the bag.
        if (const FrListItem* row = list.GetHoveredItem(); row && ItemTypeOf(ItemOf(*row)) == ItemType::Item)
            if (!IsCountedItem(ItemOf(*row)))
                EquipToBag(ItemOf(*row));
    });
    // FillItemList lists the category of the selected entry, so this choice decides what the room
    // lists until the player picks another.
    on.Bind("category", m_category, [](FrTextButton& category) { category.Select(category.GetEntry(2)); });
    on.Click("category", [this] {
        RewindList(m_list);
        FillItemList();
    });
    on.Bind("my_slot", m_bag);
    on.Draw("my_slot", [this](FrListBox& list, const FrListItem& row) { DrawSlotRow(list, row); });
    on.DoubleClick("my_slot", [this](FrListBox& list) {
        if (FrListItem* row = list.GetHoveredItem())
            UnequipSlot(*row);
    });
    on.Bind("unequip", m_unequip);
    on.Click("unequip", &ItemRoom::UnequipSelected);
    on.Bind("reset", m_reset);
    on.Click("reset", &ItemRoom::UnequipAll);
    on.Click("sell", &ItemRoom::Refund);
    on.Created("bubble", [this](FrWnd& bubble) {
        m_bubble = BubblePicture::Load(bubble.GetManager(), kShopPack, "npc_tip%02d");
    });
    on.Draw("bubble", &ItemRoom::DrawBubble);
    on.Bind("npc", m_npc);
    on.Bind("type", m_type);
    on.Bind("pet", m_preview, [this](FrArea& area) { m_main.BindPreviewArea(area); });
    on.Bind("upgrade", m_upgrade);
    on.Bind("downgrade", m_downgrade);
    on.Bind("slot", m_bagFrame);
    on.Bind("slot_caption", m_slotCaption);
}

void ItemRoom::LoadImages(FrListBox& list)
{
    const FrManager& manager = list.GetManager();
    m_cells = ItemCellImages::Load(manager);
    // A reference, so that the two icons land in the main window's own array and not in a copy.
    auto& icons = m_main.RowIcons();
    icons[kEquipIcon] = LoadRowIcon(manager, kShopPack, "icon_equip", {135, 65});
    icons[kDeleteIcon] = LoadRowIcon(manager, kShopPack, "icon_del", {85, 65});
}

// Filling

void ItemRoom::FillItemList()
{
    // The handlers for added and removed things call this without checking the controls, so the
    // test belongs here.
    if (!m_list || !m_category)
        return;
    m_main.ClearPreview();
    if (FrEdit* desc = m_main.Description())
        desc->Clear();
    m_list->Clear();
    if (m_bag)
        m_bag->Clear();
    // Must be set before the fill and before ShowCategoryControls, which reads it.
    m_shown = ItemRoomCategoryOf(SelectedCategory(m_category));

    CGameInfo& game = Game();
    // Replaces rows, counts and the chosen index together; the clicks and the drawing rely on them
    // until the next fill.
    m_fill = FillItemRoom(m_shown, game.inventory, game.user.selection);
    for (const ItemTypeId id : m_fill.rows)
        m_list->AddItem(id);

    // The list was emptied and filled in the order of m_fill.rows, so the chosen index is valid
    // for both.
    switch (m_shown) {
    case ItemRoomCategory::ClubSets:
        if (m_fill.chosen) {
            m_list->Select(m_list->GetItem(*m_fill.chosen));
            // FillStats reads m_clubSetId, so it is set before the preview changes. With no chosen
            // set it keeps its earlier value.
            m_clubSetId = m_fill.rows[*m_fill.chosen];
            m_main.ShowItemPreview(m_clubSetId);
        }
        break;
    case ItemRoomCategory::Balls:
        if (m_fill.chosen) {
            m_list->Select(m_list->GetItem(*m_fill.chosen));
            m_main.ShowItemPreview(m_fill.rows[*m_fill.chosen]);
        }
        break;
    case ItemRoomCategory::EquipItems:
        if (m_bag) {
            // A bag row holds its slot number, not an item. DrawSlotRow looks into the bag at each
            // drawing, so equipping needs no change to these rows.
            for (size_t slot = 0; slot < kItemSlots; ++slot)
                m_bag->AddItem(slot);
        }
        break;
    case ItemRoomCategory::CountedItems: break;
    }
    ShowCategoryControls();
    PadRoomList(*m_list);
}

// At most one of the three flags is true. Counted items leave all of them false, which hides the
// preview, the bag buttons and the stats.
void ItemRoom::ShowCategoryControls()
{
    const bool clubs = m_shown == ItemRoomCategory::ClubSets;
    const bool balls = m_shown == ItemRoomCategory::Balls;
    const bool bag = m_shown == ItemRoomCategory::EquipItems;
    if (FrArea* npc = m_npc)
        npc->SetImage(clubs || balls ? "npc_wing" : "npc_dual");
    if (FrArea* type = m_type) {
        if (clubs || balls)
            PlaceImage(*type, clubs ? "club" : "aztec", std::nullopt);
        else if (bag)
            PlaceImage(*type, "my_bag", kBagTypeCorner);
    }
    for (const WindowRef<FrWnd>* control : {&m_bagFrame, &m_slotCaption})
        control->Show(bag);
    m_unequip.Show(bag);
    m_reset.Show(bag);
    m_type.Show(clubs || balls);
    m_preview.Show(clubs || balls);
    if (FrStatic* name = m_main.NameLabel())
        name->Show(clubs || balls);
    m_upgrade.Show(clubs);
    m_downgrade.Show(clubs);
    const StatPanel& stats = m_main.Stats();
    // Only club sets have stats to show; FillStats fills the same bars and texts.
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        stats.bars[stat].Show(clubs);
        stats.texts[stat].Show(clubs);
    }
}

// Clicks

void ItemRoom::PressItem(FrListBox& list, FrListItem& row)
{
    const ItemTypeId id = ItemOf(row);
    // An empty row must not stay selected, so the selection that the press made is taken back.
    if (!id) {
        list.Unselect(&row);
        return;
    }
    if (!list.GetCurrentItem())
        list.Select(&row);
    switch (ItemTypeOf(id)) {
    case ItemType::ClubSet: ChooseClubSet(id); break;
    case ItemType::Ball: ChooseBall(id); break;
    case ItemType::Item:
        // Counted items have neither icon, so a press on them only shows the description.
        if (!IsCountedItem(id)) {
            const auto& icons = m_main.RowIcons();
            // EquipToBag can remove this row from the list. The id was copied beforehand, and
            // nothing after the call may use the row.
            if (IsOnRowIcon(list, icons[kEquipIcon], row))
                EquipToBag(id);
            else if (IsOnRowIcon(list, icons[kDeleteIcon], row) && !IsCookieItem(id))
                m_main.OpenDeleteItem(id, static_cast<uint32_t>(std::max(m_fill.CountOf(id), 0)));
        }
        // Comes after the icon actions because RemoveRow clears the description; the text of the
        // pressed item then still appears.
        ShowDescription(id);
        break;
    default: break;
    }
}

void ItemRoom::RightPressItem(FrListBox& list, FrListItem& row)
{
    // Unlike a left press, this selects an empty row as well, but then opens nothing for it.
    list.Select(&row);
    const ItemTypeId id = ItemOf(row);
    if (!id)
        return;
    ShowDescription(id);
    if (ItemTypeOf(id) == ItemType::ClubSet)
        ChooseClubSet(id);
    else if (ItemTypeOf(id) == ItemType::Ball)
        ChooseBall(id);
    // This one item opens the fortune dialog with its description, or with an empty text if it has
    // none, in place of the usual item information.
    if (id == kFortuneBox) {
        const DescData* description = GetGameDataTables().FindDesc(id);
        m_main.OpenFortune(description ? description->text.View() : std::string_view{});
    } else {
        m_main.ShowItemInfo(id);
    }
}

void ItemRoom::ChooseClubSet(ItemTypeId id)
{
    // Played before the early return, so pressing the chosen set again still makes the sound.
    PlayCue("item_select_club");
    // Both must match. If the preview alone were compared, the selection and the stats could stay
    // with another set while the preview shows this one.
    if (m_main.GetItemPreviewId() == id && m_clubSetId == id)
        return;
    // The next FillItemRoom is given this selection, so it has to change along with the preview.
    Game().user.selection.clubSetId = id;
    m_clubSetId = id;
    m_main.ShowItemPreview(id);
}

void ItemRoom::ChooseBall(ItemTypeId id)
{
    PlayCue("item_select_aztec");
    // The preview alone decides here, as the room keeps no ball id of its own.
    if (m_main.GetItemPreviewId() == id)
        return;
    Game().user.selection.ballId = id;
    m_main.ShowItemPreview(id);
}

void ItemRoom::ShowDescription(ItemTypeId id)
{
    FrEdit* desc = m_main.Description();
    if (!desc)
        return;
    // Cleared before the lookup, so that an item without a description does not leave the previous
    // item's text standing.
    desc->Clear();
    if (const DescData* description = GetGameDataTables().FindDesc(id))
        desc->InsertText(description->text.View());
}

// The bag

void ItemRoom::EquipToBag(ItemTypeId id)
{
    // The leading :: is needed: inside the class the plain name means this method, which hides the
    // free function. That function works on m_fill and the bag; when it refuses, the player gets a
    // notice and the list stays as it is.
    if (!::EquipToBag(m_fill, Bag(Game()), id)) {
        m_main.Notify("더 이상 장착할 수 없습니다"_ko);
        return;
    }
    // The list row goes only when m_fill has no row for the item any more. Otherwise the row
    // stays, and its next drawing reads the new count.
    if (!m_fill.RowOf(id))
        RemoveRow(id);
}

void ItemRoom::RemoveRow(ItemTypeId id)
{
    if (!m_list)
        return;
    const FrListItem* row = m_list->FindByData(MessageArg(id));
    if (!row)
        return;
    // Takes out one row instead of calling FillItemList, which would also clear the preview and
    // rebuild the bag's rows.
    m_list->RemoveItemByData(row);
    if (FrEdit* desc = m_main.Description())
        desc->Clear();
    // Makes up for the row that has just gone.
    PadRoomList(*m_list);
}

void ItemRoom::UnequipSlot(FrListItem& slotRow)
{
    // Growth of m_fill.rows is the sign that the item needs a new list row. If four rows become
    // five, the last one is the new item; if the number stays the same, there is no row to add and
    // the drawing picks up the count.
    const size_t rowsBefore = m_fill.rows.size();
    UnequipBagSlot(m_fill, Bag(Game()), slotRow.data.AsUint(), Game().inventory);
    if (m_list && m_fill.rows.size() > rowsBefore) {
        m_list->AddItem(m_fill.rows.back());
        // An empty row gives way to the new one before the list is padded again.
        DropEmptyRow(*m_list);
        PadRoomList(*m_list);
    }
    if (m_bag)
        m_bag->Unselect(&slotRow);
}

/// The selection moves on to the next filled slot, so that repeated clicks empty one slot after another.
void ItemRoom::UnequipSelected()
{
    FrListItem* row = m_bag ? m_bag->GetCurrentItem() : nullptr;
    if (!row)
        return;
    const ItemSlots& bag = Bag(Game());
    // The search starts behind the current slot and does not wrap round. With slots 0 and 2 filled
    // and 0 current, it selects 2; if nothing filled follows, the selection does not move on.
    for (size_t next = row->data.AsUint() + 1; next < bag.size(); ++next) {
        if (bag[next] != 0) {
            m_bag->Select(m_bag->GetItem(next));
            break;
        }
    }
    // Works on the row remembered at the start, because the current row may already be the next
    // one. UnequipSlot unselects only the row it is given.
    UnequipSlot(*row);
}

void ItemRoom::UnequipAll()
{
    if (!m_bag)
        return;
    // UnequipSlot adds and drops rows in the item list, not in the bag's list, so the rows that
    // this loop walks stay in place.
    for (FrListItem* row : m_bag->GetItems())
        UnequipSlot(*row);
}

/// The refund acts on a list that this room does not show, so there is never a chosen item to refund.
void ItemRoom::Refund()
{
    m_main.Notify("환불할 아이템을 선택하세요"_ko);
}

// Drawing

void ItemRoom::DrawItemRow(const FrListBox& list, const FrListItem& row)
{
    FrRenderer& renderer = list.GetRenderer();
    const ItemTypeId id = ItemOf(row);
    // The ground is drawn for empty rows too, so this comes before the return. The shift it gives
    // back moves the row's picture, texts and icons together.
    const float shift = DrawRowGround(list, m_cells, row, id != 0);
    if (!id)
        return;
    const Vec2 corner = row.Position() + Vec2{shift, shift};
    const uint32_t colour = row.selected ? kChosenTextColour : kTextColour;
    renderer.DrawImageAt(m_main.Icons().Find(id), corner + kItemIcon);
    const ItemBaseData* record = GetGameDataTables().FindAny(id);
    // The picture is drawn even if the tables do not know the item; only the name is left out.
    if (record)
        DrawRowText(list, corner + kName, FrAlign::Right, record->name.View(), colour, true);

    const auto& icons = m_main.RowIcons();
    // DrawRowIcon gets the row and the shift separately, so it must not be given the corner, which
    // already includes the shift.
    const Vec2 iconShift{shift, shift};
    // Read at each drawing, so a move between list and bag shows without touching the row. Below 1
    // no number appears.
    const int count = m_fill.CountOf(id);
    const auto drawCount = [&] {
        if (count >= 1)
            DrawRowText(list, corner + kCount, FrAlign::Right, FormatLocal("%d개"_ko, count), colour, false);
    };
    // A club set or a ball has no delete icon: its equip picture takes the delete icon's place.
    const RowIcon chooseIcon{icons[kDeleteIcon].place, icons[kEquipIcon].image, icons[kEquipIcon].visible};
    switch (ItemTypeOf(id)) {
    case ItemType::ClubSet: DrawRowIcon(list, chooseIcon, row, iconShift); break;
    case ItemType::Ball:
        drawCount();
        DrawRowIcon(list, chooseIcon, row, iconShift);
        break;
    case ItemType::Item:
        // These conditions mirror the ones in PressItem: an icon is drawn only where a press on it
        // has an effect. Change both together.
        if (!IsCountedItem(id)) {
            if (!IsCookieItem(id))
                DrawRowIcon(list, icons[kDeleteIcon], row, iconShift);
            DrawRowIcon(list, icons[kEquipIcon], row, iconShift);
        }
        drawCount();
        break;
    default: break;
    }
}

void ItemRoom::DrawSlotRow(const FrListBox& list, const FrListItem& row)
{
    const size_t slot = row.data.AsUint();
    const ItemSlots& bag = Bag(Game());
    // Guards the access to the bag against a row whose number is no slot.
    if (slot >= bag.size())
        return;
    FrRenderer& renderer = list.GetRenderer();
    // Drawn before the item, so that the highlight lies beneath the picture.
    if (row.selected)
        VDrawRect(renderer.GetView(), kSlotHighlight.Moved(row.Position()), 0, kSlotHighlightColour);
    if (bag[slot] != 0) {
        // The picture under the mouse moves by one pixel in both directions.
        const Vec2 nudge = row.hovered ? Vec2{1, 1} : Vec2{};
        renderer.DrawImageAt(m_main.Icons().Find(bag[slot]), row.Position() + kSlotIcon + nudge);
    }
}

void ItemRoom::DrawBubble()
{
    const FrEdit* desc = m_main.Description();
    // The bubble needs a selected current row and at least one line of description; otherwise
    // nothing is drawn.
    if (!m_list || !m_list->GetCurrentItem() || !m_list->GetCurrentItem()->selected || !desc ||
        desc->GetLineCount() < 1)
        return;
    if (const FrWnd* list = m_list)
        m_bubble.Draw(list->GetRenderer(), kBubbleCorner, kBubbleLineHeight * static_cast<float>(desc->GetLineCount()));
}

// Stats and messages

void ItemRoom::FillStats(const StatPanel& panel)
{
    const CGameInfo& game = Game();
    // The set may be missing from the inventory; then no values of an owned copy go into the bars.
    const OwnedItemRecord* owned = FindBy(game.inventory.clubSets, &OwnedItemRecord::itemId, m_clubSetId);
    const auto bars = ClubSetStatBars(game.GetDataTables(), m_clubSetId, owned ? &owned->values : nullptr);
    // Without bars the panel keeps what it showed before.
    if (!bars)
        return;
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        const StatBar& bar = (*bars)[stat];
        // The second number is the end of the extra part: value 10 with extra 2 passes 10 and 12.
        panel.SetBar(stat, bar.value, bar.value + bar.extra);
        panel.SetText(stat, FormatSlotStatText(GetLocalText(StatName(stat)), bar));
    }
}

void ItemRoom::OnOwnedRemoved(ItemType type, uint32_t, ItemTypeId)
{
    // These are the types that the room lists; other changes leave the list, the preview and the
    // selected row alone.
    if (type == ItemType::Item || type == ItemType::Ball || type == ItemType::ClubSet)
        FillItemList();
}

void ItemRoom::OnItemsDeleted(ItemTypeId id, uint32_t)
{
    // The room opens the delete dialog for items only, so a deletion of another type needs no
    // refill.
    if (ItemTypeOf(id) == ItemType::Item)
        FillItemList();
}

void ItemRoom::OnOwnedAdded(ItemType type, uint32_t, ItemTypeId)
{
    // Refills whichever category is shown, even if the new thing belongs to another one.
    if (type == ItemType::Item || type == ItemType::Ball || type == ItemType::ClubSet)
        FillItemList();
}
