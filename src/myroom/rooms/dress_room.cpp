/*
 * Runs the room where the owned characters are listed and dressed. Picking a character sets the
 * selected serial, the current outfit and the preview together, then refills the item list for the
 * category's mask. A selected item row stands for a worn item, and since the list flips a row
 * before PressItem runs, a refusal has to flip it back. Accepted changes go to the current outfit
 * and the preview's model, are copied into the character's record, and end in AfterChange.
 * FillStats reads through the preview's pointers, so the record must be written before the stats
 * are refreshed.
 */
#include "myroom/rooms/dress_room.h"

#include "app/sound/wave_sound_table.h"
#include "avatar/avatar_view.h"
#include "avatar/character_model.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/equip/fair_play.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "myroom/ability_rules.h"
#include "myroom/owned_changes.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr std::string_view kShopPack = "NEW_SHOP";
// An index into the row icons that CMyRoomMain holds for its rooms; the gift room uses index 0 of
// the same set.
constexpr size_t kRefundIcon = 1;
constexpr size_t kCharactersWithoutScrolling = 5;

// From a row's corner.
constexpr Vec2 kItemIcon{12, 7};
constexpr float kTextRight = 175;
constexpr Vec2 kLevelWord{176, 34};
constexpr float kLevelTop = 31;
constexpr float kFirstStatLine = 53;
constexpr float kStatLineHeight = 14;
constexpr Vec2 kAccessoryCount{80, 70};
constexpr float kAccessoryStatGap = 45;
constexpr Vec2 kSelectBar{-4, -5};

constexpr uint32_t kInk = 0xff000000;
constexpr uint32_t kBlue = 0xff0000ff;
constexpr uint32_t kRed = 0xffff0000;

bool IsAccessory(ItemTypeId id)
{
    return ItemTypeOf(id) == ItemType::AuxPart;
}

CGameInfo& Game()
{
    return Game();
}

/// "파워+2", "파워슬롯+1", or both as "파워+2/슬롯+1" read right to left.
void DrawStatPair(const FrListBox& list, float right, float y, std::string_view name, int bonus, int slots,
                  float bonusGap)
{
    // The slots text is drawn first because its width says where the bonus has to end. With right
    // at 175 and a slots text 40 wide the bonus ends at 135; a bonusGap of 45 puts it at 130
    // whatever the width. Values of zero or below draw nothing.
    float bonusRight = right;
    if (slots > 0) {
        // The stat's name is printed once: beside a bonus the slots text starts with a slash, and
        // alone it carries the name itself.
        const std::string text =
            FormatLocal("%s슬롯%+d"_ko, bonus > 0 ? std::string_view("/") : GetLocalText(name), slots);
        DrawRowText(list, {right, y}, FrAlign::Right, text, kBlue, false);
        bonusRight = bonusGap > 0 ? right - bonusGap : right - list.GetRenderer().GetTextWidth(text);
    }
    if (bonus > 0)
        DrawRowText(list, {bonusRight, y}, FrAlign::Right, FormatText("%s%+d", GetLocalText(name), bonus), kBlue,
                    false);
}

/// Takes a click at once, and the next a tenth of a second after.
void SetUpScrollButton(FrButton& button)
{
    button.SetRepeatDelay(0);
    button.SetRepeatTimer(0.1f);
}

/// The required level's picture and, right of it, the word that says whether it is a minimum or a maximum.
void DrawLevel(const FrListBox& list, const ItemBaseData& item, const char* limitWord, Vec2 corner, uint32_t ink)
{
    const std::string_view word = GetLocalText(limitWord);
    DrawRowText(list, corner + kLevelWord, FrAlign::Right, word, ink, false);
    if (const VDib* level = list.GetManager().GetImage("LEVELS", GetLevelImageName(item.RequiredLevel()))) {
        // Both widths are taken off the word's right end: a word 24 wide and a picture 20 wide put
        // the picture's left edge at 176 - 24 - 20 = 132 from the row's corner. Without a picture
        // the word still shows.
        const float left =
            corner.x + kLevelWord.x - list.GetRenderer().GetTextWidth(word) - static_cast<float>(level->Width());
        list.GetRenderer().DrawImageAt(level, {left, corner.y + kLevelTop});
    }
}

} // namespace

// The window members are filled as their controls are bound, which is why the methods below test
// m_list, m_characters or m_category before they work with them.
DressRoom::DressRoom(CMyRoomMain& main) : MyRoomPiece(main)
{
    auto on = main.AddEvents(this, Room::kDress);
    on.ScreenCreated([this] { PrepareCharacter(); });
    on.ScreenShown([this] { ShowCharacter(); });
    on.Bind("char", m_characters, [this](FrListBox& list) { FillCharacterList(list); });
    on.Draw("char", &DressRoom::DrawCharacterRow);
    on.Press("char", [this](FrListBox& list) {
        if (FrListItem* row = list.GetHoveredItem())
            ChooseCharacter(*row, true);
    });
    // A right press switches the character too, but leaves the item list as it was last filled.
    on.RightPress("char", [this](FrListBox& list) {
        if (FrListItem* row = list.GetHoveredItem())
            ChooseCharacter(*row, false);
    });
    on.Bind("char_prev", m_prev, [](FrButton& prev) {
        prev.Enable(false);
        SetUpScrollButton(prev);
    });
    on.Bind("char_next", m_next, [this](FrButton& next) {
        // Up to 5 characters there is nothing to scroll to; a sixth enables the button.
        next.Enable(Game().inventory.characters.size() > kCharactersWithoutScrolling);
        SetUpScrollButton(next);
    });
    on.Click("char_prev", [this] { Scroll(-1); });
    on.Click("char_next", [this] { Scroll(+1); });
    on.Bind("left_item", m_list, [this](FrListBox& list) {
        m_cells = ItemCellImages::Load(list.GetManager());
        m_selectBar = list.GetManager().GetImage(kShopPack, "select_bar");
        // DrawItemRow draws this icon and PressItem tests clicks against it, so the picture and
        // its clickable place come from one record.
        m_main.RowIcons()[kRefundIcon] = LoadRowIcon(list.GetManager(), "ICONS", "recycle", {125, 70});
        // The rows of several worn items have to stay selected together; the worn marks depend on
        // it.
        list.SetMultiSelect(true);
        list.SetRightButton(true);
        list.SetFocus();
    });
    on.Draw("left_item", &DressRoom::DrawItemRow);
    on.Press("left_item", [this](FrListBox& list) {
        if (FrListItem* row = list.GetHoveredItem())
            PressItem(list, *row, false);
    });
    on.RightPress("left_item", [this](FrListBox& list) {
        if (FrListItem* row = list.GetHoveredItem())
            PressItem(list, *row, true);
    });
    on.Bind("category", m_category, [](FrTextButton& category) { category.Select(category.GetEntry(0)); });
    on.Click("category", [this] { FillItemList(); });
    on.Click("sell", &DressRoom::RefundCharacter);
}

// Looks the selected serial up afresh at each call. The result can be null, so callers test it
// before they write an outfit into it.
EquipmentRecord* DressRoom::CurrentRecord() const
{
    CGameInfo& game = Game();
    return game.inventory.FindCharacter(game.user.selection.characterSerial);
}

// The character

void DressRoom::PrepareCharacter()
{
    // The record comes as a reference, so the preview can point at its upgrades without a null
    // test. Parts and accessories are taken from the current outfit here, while ShowCharacter
    // later points the preview at the record's own.
    CGameInfo& game = Game();
    EquipmentRecord& record = EnsureCurrentCharacterRecord(game);
    game.SetCurrentCharacter(record);
    m_main.GetCharacterPreview() = {record.characterId, &record.upgrades, &game.GetCurrentEquip().parts,
                                    &game.GetCurrentAuxParts()};
}

// Brings the list, the current outfit and the preview in line with the selected serial. The items
// are filled after SetCurrentCharacter, so their worn marks belong to the character that is shown.
void DressRoom::ShowCharacter()
{
    if (!m_category || !m_characters)
        return;
    const uint32_t serial = Game().user.selection.characterSerial;
    // Empty rows hold no serial, so they are passed over before AsUint reads the row.
    if (FrListItem* row =
            m_characters->FindIf([&](const FrListItem& r) { return !r.data.IsEmpty() && r.data.AsUint() == serial; }))
        m_characters->Select(row);
    if (EquipmentRecord* record = CurrentRecord()) {
        Game().SetCurrentCharacter(*record);
        m_main.GetCharacterPreview() = {record->characterId, &record->upgrades, &record->parts, &record->accessories};
    }
    FillItemList();
    m_main.ShowCharacterPreview();
}

// A row holds the character's serial and not a pointer. Drawing and choosing look the record up
// from it and skip the row if the character has gone.
void DressRoom::FillCharacterList(FrListBox& list)
{
    list.Clear();
    for (const auto& [serial, record] : Game().inventory.characters)
        list.AddItem(serial);
    // Loaded here as well as with the item list, so drawing a character row does not depend on
    // which of the two lists is bound first.
    m_selectBar = list.GetManager().GetImage(kShopPack, "select_bar");
    if (!m_cells.empty)
        m_cells = ItemCellImages::Load(list.GetManager());
}

// The selected serial and the current outfit must change together: PutOn and TakeOff copy the
// current outfit into the record that the serial finds, so changing only one would give a
// character another's clothes. Choosing the same character again skips the switch but can still
// refill the items.
void DressRoom::ChooseCharacter(FrListItem& row, bool refill)
{
    if (row.data.IsEmpty())
        return;
    CGameInfo& game = Game();
    const uint32_t serial = row.data.AsUint();
    EquipmentRecord* record = game.inventory.FindCharacter(serial);
    if (!record)
        return;
    const bool changed = serial != game.user.selection.characterSerial;
    if (changed) {
        game.user.selection.characterSerial = serial;
        game.SetCurrentCharacter(*record);
        m_main.GetCharacterPreview() = {record->characterId, &record->upgrades, &record->parts, &record->accessories};
        m_main.ShowCharacterPreview();
    }
    if (refill && m_category)
        FillItemList();
}

void DressRoom::Scroll(int direction)
{
    if (!m_characters)
        return;
    if (direction < 0) {
        m_characters->Scroll(-1);
        m_prev.Enable(m_characters->GetScrollBar().GetTopRow() > 0);
        m_next.Enable(true);
    } else {
        m_prev.Enable(true);
        m_characters->Scroll(+1);
        const FrScrollBar& bar = m_characters->GetScrollBar();
        // With 7 characters and a page of 5, top row 1 gives 6 < 7 and the button stays on; top
        // row 2 gives 7 < 7, which is false, and turns it off at the end.
        m_next.Enable(bar.GetTopRow() + bar.GetPage() < bar.GetRowCount());
    }
}

void DressRoom::DrawCharacterRow(const FrListBox& list, const FrListItem& row)
{
    FrRenderer& renderer = list.GetRenderer();
    if (row.data.IsEmpty()) {
        renderer.DrawImageAt(m_cells.empty, row.Position());
        return;
    }
    const uint32_t serial = row.data.AsUint();
    const EquipmentRecord* record = Game().inventory.FindCharacter(serial);
    if (!record)
        return;
    renderer.DrawImageAt(m_main.Icons().Find(record->characterId), row.Position());
    // The bar follows the selected serial and not the row's selected flag, so it survives a refill
    // of the list.
    if (serial == Game().user.selection.characterSerial)
        renderer.DrawImageAt(m_selectBar, row.Position() + kSelectBar);
}

// The list of things to wear

void DressRoom::FillItemList()
{
    if (!m_list)
        return;
    m_list->Clear();
    // Kept for PressItem, which has to know the category that the listed rows were made for.
    m_mask = DressCategoryMask(SelectedCategory(m_category));
    CGameInfo& game = Game();
    // The conditional joins a reference and a temporary, so record is a copy that lives to the end
    // of the method. The rows do not suffer from that, for their items point into the inventory.
    // Mask 0 concerns no character and gets an empty record.
    const EquipmentRecord& record = m_mask != 0 ? EnsureCurrentCharacterRecord(game) : EquipmentRecord{};
    for (const DressRow& row : ListDressRows(game.inventory, game.GetDataTables(), record, m_mask)) {
        FrListItem* item = m_list->AddItem(row.item);
        if (row.worn)
            m_list->Select(item, false);
    }
    PadRoomList(*m_list);
}

void DressRoom::DrawItemRow(const FrListBox& list, const FrListItem& row)
{
    FrRenderer& renderer = list.GetRenderer();
    const OwnedItemRecord* owned = OwnedOf(&row);
    // The returned shift is added to both coordinates below, so the icon and the texts move
    // together with the ground. Rows without an owned record get the ground alone.
    const float shift = DrawRowGround(list, m_cells, row, owned != nullptr);
    if (!owned)
        return;
    const Vec2 corner = row.Position() + Vec2{shift, shift};
    renderer.DrawImageAt(m_main.Icons().Find(owned->itemId), corner + kItemIcon);
    const CGameDataTables& tables = GetGameDataTables();
    const uint32_t ink = row.selected ? kBlue : kInk;
    if (const PartData* part = tables.FindPart(owned->itemId))
        DrawPartTexts(list, *part, owned->itemId, corner, ink);
    else if (IsAccessory(owned->itemId))
        DrawAccessoryTexts(list, *owned, corner, ink);
    if (m_main.IsRefundMode()) {
        const RowIcon& refund = m_main.RowIcons()[kRefundIcon];
        renderer.DrawImageAt(refund.image, corner + refund.place.Position());
    }
}

void DressRoom::DrawPartTexts(const FrListBox& list, const PartData& part, ItemTypeId id, Vec2 corner, uint32_t ink)
{
    const float right = corner.x + kTextRight;
    DrawRowText(list, {right, corner.y + 15}, FrAlign::Right, part.name.View(), ink, true);
    DrawLevel(list, part, "이상"_ko, corner, ink);
    float line = corner.y + kFirstStatLine;
    // The warning takes the first line at 53 and pushes the stats down to 67; without it they
    // start at 53.
    if (IsFairPlayPart(id) && QuitsTooOften(Game().user.stats)) {
        DrawRowText(list, {right, line}, FrAlign::Right, GetLocalText("(착용불가)"_ko), kRed, false);
        line += kStatLineHeight;
    }
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        const int bonus = part.statBonus[stat];
        const int slots = part.maxBonus[stat];
        // A stat with neither value takes no line, so the ones that are shown follow each other
        // without a gap.
        if (bonus == 0 && slots == 0)
            continue;
        DrawStatPair(list, right, line, StatName(stat), bonus, slots, 0);
        line += kStatLineHeight;
    }
}

void DressRoom::DrawAccessoryTexts(const FrListBox& list, const OwnedItemRecord& owned, Vec2 corner, uint32_t ink)
{
    const AuxPartData* accessory = GetGameDataTables().FindAuxPart(owned.itemId);
    if (!accessory)
        return;
    const float right = corner.x + kTextRight;
    // All the bonus texts share this one line, unlike the stats of a part, which move down line by
    // line. For the same reason the slots text gets a fixed gap of 45 instead of a measured one.
    const float line = corner.y + kFirstStatLine;
    DrawRowText(list, {right, corner.y + 15}, FrAlign::Right, accessory->name.View(), ink, true);
    DrawLevel(list, *accessory, accessory->IsLevelLimit() ? "이하"_ko : "이상"_ko, corner, ink);
    if (owned.Count() != 0)
        m_main.DrawDigitText(corner + kAccessoryCount, std::to_string(owned.Count()), 0, FrAlign::Right, 1, 0xffffffff);
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        // The marker for no bonus is compared as the unsigned byte, before the cast. Other bytes
        // are read as signed, so those above 127 turn negative and DrawStatPair leaves them out.
        const auto given = [](uint8_t value) {
            return value == AuxPartData::kNoBonus ? 0 : static_cast<int8_t>(value);
        };
        DrawStatPair(list, right, line, StatName(stat), given(accessory->statBonus[stat]),
                     static_cast<int8_t>(accessory->maxBonus[stat]), kAccessoryStatGap);
    }
    if (accessory->distanceBonus != 0)
        DrawRowText(list, {right, line}, FrAlign::Right, FormatLocal("비거리%+d"_ko, accessory->distanceBonus), kBlue,
                    false);
    // The percentages count from 100: 110 is shown as +10% and 90 as -10%, while 0 shows nothing.
    // skipHundred drops a text that would read +0%; the zel line passes false and prints it.
    const auto percent = [&](const char* format, int value, bool skipHundred) {
        if (value != 0 && (!skipHundred || value != 100))
            DrawRowText(list, {right, line}, FrAlign::Right, FormatLocal(format, value - 100), kBlue, false);
    };
    percent("아이템드롭%+d%%"_ko, accessory->itemDropPercent, true);
    percent("콤보게이지%+d%%"_ko, accessory->comboGaugePercent, true);
    percent("보너스젤%+d%%"_ko, accessory->zelPercent, false);
}

// Putting on and taking off

void DressRoom::PressItem(FrListBox& list, FrListItem& row, bool right)
{
    // By now row.selected is the state the player asks for: selected means put on, unselected
    // means take off. An exit that leaves the outfit alone has to restore the flag, or the marks
    // would no longer match what is worn.
    const OwnedItemRecord* owned = OwnedOf(&row);
    if (!owned) {
        list.Unselect(&row);
        return;
    }
    if (m_main.IsPreviewBusy()) {
        list.ToggleSelect(&row);
        return;
    }
    const ItemTypeId id = owned->itemId;
    // The masks are compared whole, so the cue belongs to three single categories; 0x3f and the
    // accessory category 0x2c stay silent. It plays before the checks, so a refused press is heard
    // too.
    if (m_mask == 0x01 || m_mask == 0x02 || m_mask == 0x10)
        PlayCue("item_select_cloth");
    if (IsAccessory(id)) {
        if (right)
            m_main.ShowItemInfo(id);
        ToggleAccessory(list, row, id);
        return;
    }
    const PartData* part = GetGameDataTables().FindPart(id);
    if (!right && m_main.IsRefundMode() && IsOnRowIcon(list, m_main.RowIcons()[kRefundIcon], row)) {
        if (part && (part->flags & ItemBaseData::kRefundable))
            m_main.OpenRefund(RefundKind::Other, id, owned->serial);
        else
            m_main.Notify("이 장비는 팔 수 없습니다"_ko);
        // A row selected by this click was not worn, so the click is undone and nothing is put on.
        // A worn row has just been unselected and goes on to TakeOff, whichever of the two answers
        // above was given.
        if (row.selected) {
            list.ToggleSelect(&row);
            return;
        }
    }
    // Mask 0 lists parts of characters that the player does not own, so nobody can wear them and
    // the flip is undone.
    if (m_mask == 0) {
        list.ToggleSelect(&row);
        return;
    }
    if (row.selected) {
        // Asked only when putting on; a part can come off whatever the player's level or record of
        // quitting.
        const PutOnRefusal refusal = CheckPutOn(part, id, Game().user.stats, Game().user.stats.level);
        if (refusal != PutOnRefusal::None) {
            list.ToggleSelect(&row);
            if (right && refusal == PutOnRefusal::FairPlay)
                m_main.ShowItemInfo(id);
            else
                m_main.Notify(refusal == PutOnRefusal::FairPlay
                                  ? "착용할 수 없음"_ko
                                  : "레벨이 충분하지 않습니다. 레벨업 후에 착용해주세요."_ko);
            return;
        }
        PutOn(list, row, id);
    } else {
        TakeOff(list, row, id);
    }
    if (right)
        m_main.ShowItemInfo(id);
}

void DressRoom::ToggleAccessory(FrListBox& list, FrListItem& row, ItemTypeId id)
{
    // The record, the current accessories and the model are three separate holders of the same
    // choice, so both branches below write all three. An emptied slot holds 0.
    EquipmentRecord* record = &EnsureCurrentCharacterRecord(Game());
    const std::optional<size_t> slot = AccessorySlot(id);
    if (!slot) { // an accessory of no slot is never worn
        list.ToggleSelect(&row);
        return;
    }
    AuxPartList& current = Game().GetCurrentAuxParts();
    CCharacterModel* model = m_main.PreviewView() ? m_main.PreviewView()->GetCharacterModel() : nullptr;
    if (row.selected) {
        const ItemTypeId before = record->accessories[*slot];
        record->accessories[*slot] = id;
        current[*slot] = id;
        if (model)
            model->SetAuxPart(*slot, id);
        // A slot holds one accessory, so the row of the replaced one loses its mark. A before of 0
        // was an empty slot and leaves nothing to unmark.
        if (before && before != id) {
            for (FrListItem* other : list.GetItems())
                if (other != &row && other->selected && OwnedOf(other) && OwnedOf(other)->itemId == before)
                    list.Unselect(other);
        }
    } else {
        record->accessories[*slot] = 0;
        current[*slot] = 0;
        if (model)
            model->SetAuxPart(*slot, 0);
    }
    AfterChange();
}

/// Through the preview's model, which changes the outfit with it; without a view, on the outfit alone.
bool DressRoom::WearOrTakeOff(ItemTypeId id)
{
    // EquipPart works as a switch: it puts on a part that is not worn and takes off one that is.
    // Only one of the two calls may run, since a second would undo the first, and callers find out
    // beforehand which way it will go.
    CharacterEquip& equip = Game().GetCurrentEquip();
    CAvatarView* view = m_main.PreviewView();
    if (CCharacterModel* model = view ? view->GetCharacterModel() : nullptr)
        return model->EquipPart(equip, id) != 0;
    return equip.EquipPart(id);
}

// Unmarks the rows of the parts that this one displaces, then changes the outfit. The overlap has
// to be read before the change, while the displaced parts are still in the outfit.
void DressRoom::PutOn(FrListBox& list, FrListItem& row, ItemTypeId id)
{
    CharacterEquip& equip = Game().GetCurrentEquip();
    if (!equip.CanEquip(id)) {
        list.Unselect(&row);
        const PartData* part = GetGameDataTables().FindPart(id);
        if (part && !part->requiredPartName.Empty())
            m_main.Notify(
                FormatLocal("본 상품은 \\c0xffff0000\\c%s을(를) 입은 상태에서만\\c0xff000000\\c 착용할 수 있습니다."_ko,
                            part->requiredPartName.View()));
        else
            m_main.Notify("\\c0xffff0000\\c상품을 착용할 수 없습니다."_ko);
        return;
    }
    if (const SlotMask mask = equip.GetOverlapMask(id)) {
        for (FrListItem* other : list.GetItems()) {
            const OwnedItemRecord* worn = OwnedOf(other);
            // A row loses its mark only if its part is in the outfit and meets the same slots.
            // With an overlap of 0x03, a worn part overlapping in 0x02 is unselected and one in
            // 0x10 is left alone.
            if (other == &row || !other->selected || !worn || !equip.FindPart(worn->itemId) ||
                !(equip.GetOverlapMask(worn->itemId) & mask))
                continue;
            list.Unselect(other);
            // Going on would call EquipPart for a part that is already worn, and so take it off.
            if (worn->itemId == id)
                return; // the selection has moved to this copy of the part that is worn
        }
    }
    if (!WearOrTakeOff(id)) {
        m_main.Notify("착용할 수 없습니다"_ko);
    } else if (EquipmentRecord* record = CurrentRecord()) {
        // The whole outfit is copied, because one part can displace others in several slots. The
        // preview may point at record->parts, so the copy comes before AfterChange.
        record->parts = equip.parts;
    }
    AfterChange();
}

// Taking one part off may change other slots as well, so the outfit is copied beforehand and
// compared slot by slot at the end. If a second part leaves its slot together with id, its old
// value differs from the new one and its row is unselected too.
void DressRoom::TakeOff(FrListBox& list, FrListItem& row, ItemTypeId id)
{
    CharacterEquip& equip = Game().GetCurrentEquip();
    const PartList before = equip.parts;
    if (equip.FindPart(id) && WearOrTakeOff(id)) {
        if (EquipmentRecord* record = CurrentRecord())
            record->parts = equip.parts;
    } else {
        // Nothing came off, so the mark that the click removed is put back.
        list.Select(&row, false);
    }
    AfterChange();
    for (size_t slot = 0; slot < before.size(); ++slot) {
        const ItemTypeId old = before[slot];
        // The values 0, 2 and 3 are passed over, and so is id, whose row the click has dealt with.
        if (old != 0 && old != 2 && old != 3 && old != id && old != equip.parts[slot])
            UnselectPart(list, old);
    }
}

// Several rows can hold copies of one part, so the search does not stop at the first match.
void DressRoom::UnselectPart(FrListBox& list, ItemTypeId id)
{
    for (FrListItem* row : list.GetItems())
        if (row->selected && OwnedOf(row) && OwnedOf(row)->itemId == id)
            list.Unselect(row);
}

// Called once the outfit and the model have changed, so that stats and effects are taken from the
// new state. Without a preview view only the stats are refreshed.
void DressRoom::AfterChange()
{
    m_main.RefreshStats();
    if (CAvatarView* view = m_main.PreviewView())
        view->AttachNodeEffects();
}

// Removes nothing itself: it opens the refund, and the list is made again in OnCharacterRemoved. A
// character that the inventory or the tables do not know leaves data null and gets the same notice
// as one that cannot be sold.
void DressRoom::RefundCharacter()
{
    const FrListItem* row = m_characters ? m_characters->GetCurrentItem() : nullptr;
    if (!row || row->data.IsEmpty() || !row->selected)
        return m_main.Notify("환불할 캐릭터를 선택하세요"_ko);
    if (Game().inventory.characters.size() <= 1)
        return m_main.Notify("마지막 남은 캐릭터는 팔 수 없습니다"_ko);
    const uint32_t serial = row->data.AsUint();
    const EquipmentRecord* record = Game().inventory.FindCharacter(serial);
    const CharacterData* data = record ? GetGameDataTables().FindCharacter(record->characterId) : nullptr;
    if (data && (data->flags & ItemBaseData::kRefundable))
        m_main.OpenRefund(RefundKind::Character, record->characterId, serial);
    else
        m_main.Notify("이 캐릭터는 팔 수 없습니다"_ko);
}

// Stats and messages

void DressRoom::FillStats(const StatPanel& panel)
{
    // The preview holds pointers to the outfit, so the bars follow each change without the preview
    // being set again.
    const CharacterPreview& preview = m_main.GetCharacterPreview();
    const StatSources sources{.characterId = preview.characterId,
                              .upgrades = preview.upgrades,
                              .parts = preview.parts,
                              .accessories = preview.accessories,
                              .level = Game().user.stats.level};
    const StatBars bars = CharacterStatBars(GetGameDataTables(), sources);
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        // The second number is the total and not the extra: a value of 10 with an extra of 3 gives
        // 10 and 13.
        panel.SetBar(stat, bars[stat].value, bars[stat].value + bars[stat].extra);
        panel.SetText(stat, FormatSlotStatText(GetLocalText(StatName(stat)), bars[stat]));
    }
}

void DressRoom::OnCharacterRemoved(uint32_t)
{
    if (!m_characters)
        return;
    // The rows come first, because ShowCharacter searches them for the selected serial.
    FillCharacterList(*m_characters);
    ShowCharacter();
}

void DressRoom::OnOwnedRemoved(ItemType type, uint32_t, ItemTypeId)
{
    // The item rows are made from pointers to owned records, so the list is filled again as soon
    // as one of them goes.
    if (type == ItemType::Part || type == ItemType::AuxPart)
        FillItemList();
}

void DressRoom::OnOwnedAdded(ItemType type, uint32_t, ItemTypeId)
{
    if (type == ItemType::Character && m_characters)
        FillCharacterList(*m_characters);
    if (type == ItemType::Part || type == ItemType::AuxPart)
        FillItemList();
}
