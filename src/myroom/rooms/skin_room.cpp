/*
 * Runs the skin room on top of the worn list in the game state, which clicks change and drawing
 * reads anew each time. The constructor ties the screen's controls to the methods; FillSkinList
 * then rebuilds the rows and selects the worn ones, so the selection mirrors the worn list. Press
 * and RightPress go through Wear, which keeps both in step, and the preview, boxes and name card
 * follow without being told. Stepping to another character changes the current character in the
 * game state. Messages about owned skins lead to a full refill.
 */
#include "myroom/rooms/skin_room.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "myroom/ability_rules.h"
#include "net/packet_writer.h"
#include "screens/name_card.h"
#include "ui/controls/control_metrics.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr std::string_view kShopPack = "NEW_SHOP";
// These are the keys of this room's pictures among the main actor's row icons; LoadImages must set
// them before a row is drawn or pressed.
constexpr size_t kDeleteIcon = 1;
constexpr size_t kWearIcon = 2;
constexpr size_t kExpiredMark = 3;
constexpr size_t kClockMark = 4;

// From a row's corner.
constexpr Vec2 kNameEnd{175, 12};
constexpr Vec2 kIconCentre{30, 60};
// This is added to the mark's own place: in a row the mark lies at 4 + 30 = 34 right and 28 + 40 =
// 68 down, while in a box, without this shift, it lies at 30 and 40.
constexpr Vec2 kMarkShift{4, 28};
constexpr uint32_t kTextColour = 0xff000000;
constexpr uint32_t kChosenTextColour = 0xffff0000;

// The boxes of the worn skins, from a box's corner.
constexpr float kBoxGap = 5;
constexpr float kCaptionInset = 20;
constexpr float kCaptionHeight = 0.4f;
constexpr Vec2 kBoxIconCentre{30, 30};

constexpr size_t kCaptionedSlots = 4;

const char* Caption(size_t slot)
{
    // The order must be that of the slots in the worn list, because DrawBoxes uses one index for
    // both.
    static const char* const kCaptions[kCaptionedSlots] = {"배경"_ko, "액자"_ko, "스티커"_ko, "슬롯"_ko};
    return kCaptions[slot];
}

SkinList& WornSkins(CGameInfo& game)
{
    // This is a reference into the game state, so writing through it is what changes the worn
    // skins.
    return game.user.selection.skins;
}

const VDib* SkinPicture(const FrManager& manager, ItemTypeId id)
{
    // An empty slot holds 0 and gives no picture, as does an id without a record.
    const SkinData* skin = id ? GetGameDataTables().FindSkin(id) : nullptr;
    return skin ? manager.GetImage("SKINS", skin->imageName.View()) : nullptr;
}

void SendDelete(ItemTypeId skin)
{
    // The list is left as it is here; the row goes when OnItemsDeleted refills it.
    CPacketWriter packet(ToGame::DeleteItems);
    packet.WriteU32(skin);
    packet.WriteU32(1);
    SendPacket(packet);
}

} // namespace

SkinRoom::SkinRoom(CMyRoomMain& main) : MyRoomPiece(main)
{
    auto on = main.AddEvents(this, Room::kSkin);
    on.ScreenCreated([this] {
        CGameInfo& game = Game();
        if (EquipmentRecord* record = game.inventory.FindCharacter(game.user.selection.characterSerial))
            game.SetCurrentCharacter(*record);
    });
    on.ScreenShown([this] {
        FillSkinList();
        ShowCurrentCharacter();
    });
    // Choosing the first entry gives FillSkinList a category to read.
    on.Bind("category", m_category, [](FrTextButton& category) { category.Select(category.GetEntry(0)); });
    on.Click("category", [this] {
        RewindList(m_list);
        FillSkinList();
    });
    on.Bind("left_item", m_list, [this](FrListBox& list) {
        LoadImages(list.GetManager());
        list.SetFocus();
        // One skin of each kind can be worn at once, so several rows must be able to stay
        // selected; Wear keeps it to one kind each.
        list.SetMultiSelect(true);
        list.SetHoverEvents(true, 0);
        list.SetDataItemsOnly(true);
        list.SetRightButton(true);
    });
    on.Draw("left_item", &SkinRoom::DrawRow);
    OnRowPresses(on, "left_item", this, &SkinRoom::Press, &SkinRoom::RightPress);
    on.Draw("equip", &SkinRoom::DrawBoxes);
    on.Click("reset", &SkinRoom::ResetSkins);
    on.Created("pet", [this](FrWnd& area) { m_main.BindPreviewArea(area); });
    on.Draw("pet", &SkinRoom::DrawPreview);
    on.Draw("slot", &SkinRoom::DrawCard);
    // Both binds set both buttons, so their state is right whichever of the two is created last.
    on.Bind("charprev", m_prev, [this] { EnableSteps(); });
    on.Bind("charnext", m_next, [this] { EnableSteps(); });
    on.Click("charprev", [this] { Step(false); });
    on.Click("charnext", [this] { Step(true); });
}

void SkinRoom::LoadImages(const FrManager& manager)
{
    auto& icons = m_main.RowIcons();
    icons[kDeleteIcon] = LoadRowIcon(manager, kShopPack, "icon_del", {135, 65});
    icons[kWearIcon] = LoadRowIcon(manager, kShopPack, "icon_equip", {135, 65});
    icons[kExpiredMark] = LoadRowIcon(manager, "ICONS", "delete", {30, 40});
    icons[kClockMark] = LoadRowIcon(manager, "ICONS", "clock", {30, 40});
    m_cells = ItemCellImages::Load(manager);
    m_box = manager.GetImage(kShopPack, "decoration_base");
}

void SkinRoom::ShowCurrentCharacter()
{
    CGameInfo& game = Game();
    EquipmentRecord* record = game.inventory.FindCharacter(game.user.selection.characterSerial);
    if (!record)
        return;
    // This comes first because the part lists handed over below are those of the current
    // character. The preview is given their addresses, as well as that of the record's upgrades,
    // so the record has to stay in the inventory.
    game.SetCurrentCharacter(*record);
    m_main.GetCharacterPreview() = {record->characterId, &record->upgrades, &game.GetCurrentEquip().parts,
                                    &game.GetCurrentAuxParts()};
    m_main.ShowCharacterPreview();
}

// Filling

void SkinRoom::FillSkinList()
{
    if (!m_list)
        return;
    m_list->Clear();
    // A text that names no category gives no value, and the list then shows empty rows only.
    const std::optional<size_t> category = SkinCategoryOf(SelectedCategory(m_category));
    if (category) {
        const SkinList& worn = WornSkins(Game());
        for (const SkinRow& row : ListSkins(Game().inventory, *category, worn)) {
            // The row carries the address of the owned record, which OwnedOf reads back. That is
            // why the list is filled again when owned skins change.
            FrListItem* item = m_list->AddItem(row.skin);
            if (!row.worn)
                continue;
            // Clearing the list dropped the selection, so it is rebuilt from the worn list.
            m_list->Select(item, false);
            if (SkinSlotOf(row.skin->itemId) == kSkinBackground)
                SetBackground(row.skin->itemId);
        }
    }
    PadRoomList(*m_list);
}

void SkinRoom::SetBackground(ItemTypeId skin)
{
    m_backdrop.SetBackground(GetGameDataTables().FindSkin(skin));
}

void SkinRoom::Update(float dt)
{
    // The backdrop stands still while another room is open.
    if (m_main.IsRoom(Room::kSkin))
        m_backdrop.Update(dt);
}

// Clicks

void SkinRoom::Press(FrListBox& list, FrListItem& row)
{
    const OwnedItemRecord* skin = OwnedOf(&row);
    if (!skin)
        return;
    // An expired skin cannot be worn: a press on its delete icon asks for its deletion, and a
    // press anywhere on the row ends with the row unselected.
    if (IsExpiredSkin(*skin)) {
        if (IsOnRowIcon(list, m_main.RowIcons()[kDeleteIcon], row))
            SendDelete(skin->itemId);
        list.Unselect(&row);
    } else if (row.selected) {
        // The selection is read as the state after the press: a row now selected is put on, one
        // now unselected is taken off.
        Wear(list, row, *skin);
    } else {
        TakeOffSkin(WornSkins(Game()), skin->itemId);
    }
}

void SkinRoom::RightPress(FrListBox& list, FrListItem& row)
{
    const OwnedItemRecord* skin = OwnedOf(&row);
    if (!skin)
        return;
    if (IsExpiredSkin(*skin))
        list.Unselect(&row);
    else
        Wear(list, row, *skin);
    m_main.ShowItemInfo(skin->itemId, true);
}

void SkinRoom::Wear(FrListBox& list, FrListItem& row, const OwnedItemRecord& skin)
{
    const size_t slot = SkinSlotOf(skin.itemId);
    for (FrListItem* other : list.GetItems()) {
        const OwnedItemRecord* worn = OwnedOf(other);
        // Rows with the same id stay selected, since the worn list holds ids and cannot tell two
        // records of one skin apart. FillSkinList would mark them both as well.
        if (other != &row && other->selected && worn && SkinSlotOf(worn->itemId) == slot && worn->itemId != skin.itemId)
            list.Unselect(other);
    }
    if (!WearSkin(WornSkins(Game()), skin.itemId)) { // a skin of no slot is never worn
        list.Unselect(&row);
        return;
    }
    // RightPress does not select the row itself and relies on this.
    list.Select(&row, false);
    if (slot == kSkinBackground)
        SetBackground(skin.itemId);
}

void SkinRoom::ResetSkins()
{
    if (m_list)
        for (FrListItem* row : m_list->GetItems())
            m_list->Unselect(row);
    // The worn list must be restored before the fill, which takes the selection from it.
    WornSkins(Game()) = m_main.SelectionAtEntry().skins;
    // The fill sets the background only when the worn one is among the listed rows. With the
    // frames listed, for instance, it is not, so it is set here.
    SetBackground(WornSkins(Game())[kSkinBackground]);
    FillSkinList();
}

// Drawing

void SkinRoom::DrawMark(FrRenderer& renderer, const OwnedItemRecord& skin, Vec2 at) const
{
    // A skin whose period has not started gets no mark; a started one gets the clock until it
    // expires.
    if (!IsStartedSkin(skin))
        return;
    const RowIcon& mark = m_main.RowIcons()[IsExpiredSkin(skin) ? kExpiredMark : kClockMark];
    renderer.DrawImageAt(mark.image, at + mark.place.Position());
}

void SkinRoom::DrawRow(const FrListBox& list, const FrListItem& row)
{
    FrRenderer& renderer = list.GetRenderer();
    const OwnedItemRecord* skin = OwnedOf(&row);
    const float shift = DrawRowGround(list, m_cells, row, skin != nullptr);
    if (!skin)
        return;
    // The name and the picture move with a chosen row. The mark and the icon below use the
    // unshifted position, which keeps the delete icon where IsOnRowIcon looks for it.
    const Vec2 corner = row.Position() + Vec2{shift, shift};
    if (const SkinData* record = GetGameDataTables().FindSkin(skin->itemId))
        DrawRowText(list, corner + kNameEnd, FrAlign::Right, record->name.View(),
                    row.selected ? kChosenTextColour : kTextColour, true);
    DrawCentredImage(list, m_main.Icons().Find(skin->itemId), corner + kIconCentre);
    DrawMark(renderer, *skin, row.Position() + kMarkShift);
    DrawRowIcon(list, m_main.RowIcons()[IsExpiredSkin(*skin) ? kDeleteIcon : kWearIcon], row);
}

void SkinRoom::DrawBoxes(const FrWnd& area)
{
    FrRenderer& renderer = area.GetRenderer();
    const Vec2 box = ImageSize(m_box);
    const Inventory& inventory = Game().inventory;
    for (size_t slot = 0; slot < kCaptionedSlots; ++slot) {
        // Slots 0 and 1 form the upper row, 2 and 3 the lower. With a box picture of 100 by 80,
        // slot 3 starts 105 right and 85 down from the area's corner.
        const Vec2 corner = area.GetPosition() + Vec2{slot % 2 ? box.x + kBoxGap : 0, slot >= 2 ? box.y + kBoxGap : 0};
        renderer.DrawImageAt(m_box, corner);
        DrawRowText(area, {corner.x + box.x - kCaptionInset, corner.y + box.y * kCaptionHeight}, FrAlign::Right,
                    GetLocalText(Caption(slot)), kTextColour, true);
        const ItemTypeId worn = WornSkins(Game())[slot];
        // The worn list may name a skin that is not owned; its box then shows the caption alone.
        const OwnedItemRecord* owned = worn ? FindBy(inventory.skins, &OwnedItemRecord::itemId, worn) : nullptr;
        if (!owned)
            continue;
        if (const VDib* icon = m_main.Icons().Find(worn)) {
            const Vec2 size = ImageSize(icon);
            renderer.DrawImageAt(icon, corner + kBoxIconCentre - Vec2{size.x * 0.5f, size.y * 0.5f});
        }
        DrawMark(renderer, *owned, corner);
    }
}

void SkinRoom::DrawPreview(const FrWnd& area)
{
    FrRenderer& renderer = area.GetRenderer();
    const FrManager& manager = area.GetManager();
    const Rect rect = area.GetScreenRect();
    // The picture reaches one pixel past the area on each side: an area of 200 by 300 at (10, 20)
    // is covered from (9, 19) with 202 by 302.
    renderer.DrawImage(manager.GetImage("SKINS", "skin_bg"), {rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2});
    const SkinList& worn = WornSkins(Game());
    // The order is from back to front: the character stands before the background, and the frame
    // and the sticker cover the character.
    m_backdrop.DrawBackground(renderer, SkinPicture(manager, worn[kSkinBackground]), rect);
    m_main.RenderPreview();
    DrawSkinFrame(renderer, SkinPicture(manager, worn[kSkinFrame]), rect);
    DrawSkinCorner(renderer, SkinPicture(manager, worn[kSkinSticker]), rect);
}

void SkinRoom::DrawCard(const FrWnd& area)
{
    CGameInfo& game = Game();
    const FrManager& manager = area.GetManager();
    // The card is put together anew at each draw, so a change of skin or character shows without
    // any notice. What has no picture or record stays at the card's default.
    NameCard card;
    card.cardSkin = SkinPicture(manager, WornSkins(Game())[kSkinNameCard]);
    card.portraitFrame = SkinPicture(manager, WornSkins(Game())[kSkinPortrait]);
    if (const CharacterData* character = game.GetDataTables().FindCharacter(game.GetCurrentEquip().characterId))
        card.characterIcon = manager.GetImage("ITEMS", character->icon.View());
    card.female = game.user.info.IsFemale();
    card.level = game.user.stats.level;
    card.titleId = game.user.selection.titleId;
    card.nickname = game.user.info.nickname.View();
    DrawNameCard(area, card);
}

// Characters

void SkinRoom::Step(bool forward)
{
    CGameInfo& game = Game();
    const std::optional<uint32_t> serial =
        StepCharacter(game.inventory.characters, game.user.selection.characterSerial, forward);
    // There is no wrap: at either end no serial comes back and the character stays.
    if (!serial)
        return;
    game.user.selection.characterSerial = *serial;
    ShowCurrentCharacter();
    // The new character may be the first or the last, so both buttons are set again.
    EnableSteps();
}

void SkinRoom::EnableSteps()
{
    const CGameInfo& game = Game();
    const uint32_t serial = game.user.selection.characterSerial;
    // Asking for the step without taking it keeps the buttons in line with what Step would do.
    m_prev.Enable(StepCharacter(game.inventory.characters, serial, false).has_value());
    m_next.Enable(StepCharacter(game.inventory.characters, serial, true).has_value());
}

// Messages

void SkinRoom::OnOwnedRemoved(ItemType type, uint32_t, ItemTypeId)
{
    if (type == ItemType::Skin)
        FillSkinList();
}

void SkinRoom::OnItemsDeleted(ItemTypeId id, uint32_t)
{
    if (ItemTypeOf(id) == ItemType::Skin)
        FillSkinList();
}

void SkinRoom::OnOwnedAdded(ItemType type, uint32_t, ItemTypeId)
{
    if (type == ItemType::Skin)
        FillSkinList();
}
