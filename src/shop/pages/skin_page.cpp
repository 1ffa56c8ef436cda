/*
 * Lets the player try skins on a character, one for each slot, and buy or gift them. A choice
 * lives in three places that must agree: the selected rows of the list, the cart, and m_slots,
 * from which the picture and the name card are drawn. m_slots starts with the equipped skins;
 * SelectSkin replaces one slot and Unchoose gives it back to the equipped skin. Drawing reads
 * m_slots each time, but a changed background must also be passed to m_backdrop.
 */
#include "shop/pages/skin_page.h"

#include "engine/core/images/dib.h"
#include "gamedata/game_info.h"
#include "screens/name_card.h"
#include "screens/preview_stage.h"
#include "shop/shop_cart.h"
#include "shop/shop_lists.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

constexpr Vec2 kOwnedIconCentre = {30, 30};
constexpr Vec2 kOwnedMark = {40, 35};
/// The kind of an owned skin, in bits 4 to 6 of its flags, that can run out.
constexpr uint8_t kTimedSkinKind = 2;

// Passes a null record through as null, so it can be used directly on RecordOf of an empty row.
const SkinData* SkinOf(const ItemBaseData* record)
{
    return record ? GetGameDataTables().FindSkin(record->id) : nullptr;
}

/// The owned characters in the order of their serials; the map keeps them so.
const std::map<uint32_t, EquipmentRecord>& OwnedCharacters(const CGameInfo& game)
{
    return game.inventory.characters;
}

} // namespace

SkinPage::SkinPage(CShopMain& shop) : ShopPagePiece(shop, ShopPageName::kSkins)
{
    auto on = shop.AddEvents(this, m_page);
    on.ScreenCreated([this] {
        Game().SelectCurrentCharacter();
        if (const FrManager* manager = GetUIManager()) {
            m_deleteMark = manager->GetImage("ICONS", "delete");
            m_clockMark = manager->GetImage("ICONS", "clock");
        }
    });
    on.ScreenShown([this] { OnShown(); });
    on.Bind("category", m_category, [](FrTextButton& button) { button.GetEntry(0); });
    on.Click("category", [this] {
        m_items.Rewind();
        FillLists();
    });
    // Several rows may be selected at once because skins of different slots go together;
    // SelectSkin is what keeps a slot to one row.
    m_items.BindEvents(
        on, m_main.Icons(), [](FrListBox& list) { list.SetMultiSelect(true); }, [this] { return CellState(); },
        [this](FrListBox& list, bool rightButton) { ClickItem(list, rightButton); });
    on.Bind("right_item", m_owned);
    on.Draw("right_item", &SkinPage::DrawOwnedCell);
    on.Click("buy", [this] { m_main.OpenCheckout(); });
    on.Click("reset", &SkinPage::Reset);
    on.Draw("pet", &SkinPage::DrawPicture);
    on.Bind("charprev", m_prev, [this] { EnableCharacterButtons(); });
    on.Bind("charnext", m_next, [this] { EnableCharacterButtons(); });
    on.Click("charprev", [this] { StepCharacter(false); });
    on.Click("charnext", [this] { StepCharacter(true); });
    on.Draw("slot", &SkinPage::DrawSlotCopy);
}

void SkinPage::OnPageChange(std::string_view)
{
    m_slots = {};
    m_backdrop.SetBackground(nullptr);
}

// No value means no single slot, and FillOwned then lists the owned skins of all known slots.
std::optional<size_t> SkinPage::ChosenSlot() const
{
    const FrTextButton* category = m_category;
    const std::string* entry = category ? category->GetSelectedData() : nullptr;
    return entry ? SkinCategorySlot(*entry) : std::nullopt;
}

void SkinPage::OnShown()
{
    FillLists();
    // Comes after FillLists, which may set the backdrop from a selected row, so that the page
    // opens with the equipped background.
    ShowEquippedSkins();
    Game().SelectCurrentCharacter();
    m_main.ShowPreview(Game().GetCurrentEquip().characterId);
}

void SkinPage::ShowEquippedSkins()
{
    m_slots = Game().user.selection.skins;
    m_backdrop.SetBackground(GetGameDataTables().FindSkin(m_slots[kSkinBackground]));
}

void SkinPage::FillLists()
{
    m_items.Fill(SkinRows(GetGameDataTables(), ChosenSlot()), m_main.Cart().Entries());
    // A chosen background takes its directions again.
    if (FrListBox* list = m_items.List())
        for (const FrListItem* row : list->GetItems())
            if (const SkinData* skin = SkinOf(RecordOf(row));
                row->selected && skin && SkinSlotOf(skin->id) == kSkinBackground && m_slots[kSkinBackground])
                m_backdrop.SetBackground(skin);
    FillOwned();
}

// Rows hold pointers to the inventory's own records, not copies, so they are good only while those
// records stay in place. Empty rows then fill up the first page, and DrawOwnedCell skips them.
void SkinPage::FillOwned(bool byId)
{
    FrListBox* owned = m_owned;
    if (!owned)
        return;
    const std::optional<size_t> slot = ChosenSlot();
    std::vector<const OwnedItemRecord*> rows;
    for (const OwnedItemRecord& record : Game().inventory.skins)
        if (IsKnownSkinSlot(record.itemId) && (!slot || SkinSlotOf(record.itemId) == *slot))
            rows.push_back(&record);
    // Brings skins with the same id together; the stable sort keeps those in inventory order.
    // Without it the rows follow the inventory.
    if (byId)
        std::ranges::stable_sort(rows, {}, &OwnedItemRecord::itemId);
    owned->Clear();
    for (const OwnedItemRecord* record : rows)
        owned->AddItem(MessageArg(record));
    while (owned->GetItemCount() < static_cast<int>(kShopListPage))
        owned->AddItem({});
}

void SkinPage::ClickItem(FrListBox& list, bool rightButton)
{
    FrListItem* row = list.GetHoveredItem();
    const SkinData* skin = SkinOf(RecordOf(row));
    // A skin of a slot that does not exist is neither listed nor tried on.
    if (!skin || !IsKnownSkinSlot(skin->id))
        return;
    // The right button only ever chooses: it puts the skin on and in the cart even if the row was
    // selected before, and doesn't test the icons.
    if (rightButton) {
        SelectSkin(list, *row);
        return m_main.ShowItemInfo(skin->id);
    }
    switch (m_items.SpotOf(*row, list.GetManager().GetPointer(), CellState())) {
    case CellSpot::BuyIcon:
        // Cart and selection are emptied first, so that checkout gets this one skin. UnselectAll
        // unselects the pressed row as well, and SelectSkin selects it again.
        m_main.Cart().Clear();
        m_items.UnselectAll();
        SelectSkin(list, *row);
        return m_main.OpenCheckout();
    case CellSpot::GiftIcon:
        m_main.Cart().Clear();
        m_items.UnselectAll();
        SelectSkin(list, *row);
        return m_main.OpenGift(*skin);
    case CellSpot::Elsewhere:
        // By now row->selected is the state after the press: a row that has become selected is put
        // on, and one that has lost its selection is taken off.
        if (row->selected)
            SelectSkin(list, *row);
        else
            Unchoose(*skin);
        return;
    }
}

// Makes this row the only choice of its slot. With frame A selected, choosing frame B unselects A,
// takes it out of the cart, puts B in and sets B in m_slots; a chosen background stays. The slot
// is used as an index, so the skin must have passed IsKnownSkinSlot, as in ClickItem.
void SkinPage::SelectSkin(FrListBox& list, FrListItem& row)
{
    const SkinData* skin = SkinOf(RecordOf(&row));
    if (!skin)
        return;
    const size_t slot = SkinSlotOf(skin->id);
    for (FrListItem* other : list.GetItems()) {
        const SkinData* otherSkin = SkinOf(RecordOf(other));
        if (other == &row || !otherSkin || SkinSlotOf(otherSkin->id) != slot)
            continue;
        if (other->selected)
            list.Unselect(other);
        m_main.Cart().Remove(*otherSkin, false, 0);
    }
    // After an ordinary press the row is already selected; after the icon cases it isn't.
    if (!row.selected)
        list.Select(&row, false);
    m_main.Cart().Put(*skin);
    m_slots[slot] = skin->id;
    if (slot == kSkinBackground)
        m_backdrop.SetBackground(skin);
}

// The slot returns to the equipped skin and not to nothing. The row itself isn't touched, as the
// caller comes here with it already unselected.
void SkinPage::Unchoose(const ItemBaseData& skin)
{
    m_main.Cart().Remove(skin, false, 0);
    const size_t slot = SkinSlotOf(skin.id);
    m_slots[slot] = Game().user.selection.skins[slot];
    if (slot == kSkinBackground)
        m_backdrop.SetBackground(GetGameDataTables().FindSkin(m_slots[slot]));
}

// Clears all three places of a choice together; the character in view stays.
void SkinPage::Reset()
{
    m_items.UnselectAll();
    m_main.Cart().Clear();
    ShowEquippedSkins();
}

// Moves to the neighbour by serial and stops at the ends: with serials 5, 9 and 12, a step forward
// from 9 goes to 12, and another does nothing.
void SkinPage::StepCharacter(bool forward)
{
    CGameInfo& game = Game();
    const auto& owned = OwnedCharacters(Game());
    auto current = owned.find(game.user.selection.characterSerial);
    if (current == owned.end())
        return;
    // Tested before moving, since stepping before the first element or to the end would leave no
    // record to read.
    if (forward ? std::next(current) == owned.end() : current == owned.begin())
        return;
    current = forward ? std::next(current) : std::prev(current);
    // The serial and the current character are changed together, because the next step and the
    // buttons start from the serial, while the name card takes the current character.
    game.user.selection.characterSerial = current->first;
    game.SetCurrentCharacter(current->second);
    m_main.ShowPreview(current->second.characterId);
    EnableCharacterButtons();
}

// Called as each button is bound and after each step. A button not bound yet is passed over and
// gets its state from its own call.
void SkinPage::EnableCharacterButtons()
{
    const auto& owned = OwnedCharacters(Game());
    const auto current = owned.find(Game().user.selection.characterSerial);
    const bool known = current != owned.end();
    if (FrButton* prev = m_prev)
        prev->Enable(known && current != owned.begin());
    if (FrButton* next = m_next)
        next->Enable(known && std::next(current) != owned.end());
}

void SkinPage::DrawOwnedCell(FrListBox& list, const FrListItem* row)
{
    if (!row || !row->data.Holds<const OwnedItemRecord>())
        return;
    const OwnedItemRecord* owned = row->data.AsPointer<const OwnedItemRecord>();
    FrRenderer& renderer = list.GetRenderer();
    const VDib* icon = m_main.Icons().Find(owned->itemId);
    const Vec2 size = icon ? Vec2{static_cast<float>(icon->Width()), static_cast<float>(icon->Height())} : Vec2{};
    // Centres the icon on the point: one of 48 by 40 starts at 30 - 24 = 6 and 30 - 20 = 10 within
    // the cell.
    renderer.DrawImageAt(icon, row->Position() + kOwnedIconCentre - size * 0.5f);
    // Flags of 0x20 give 0x20 >> 4 = 2, the timed kind, and so a mark: the delete mark once the
    // expired flag is set, the clock before that. Other kinds get none.
    if ((owned->flags & OwnedItemRecord::kSkinStateMask) >> 4 == kTimedSkinKind)
        renderer.DrawImageAt(owned->flags & OwnedItemRecord::kSkinExpired ? m_deleteMark : m_clockMark,
                             row->Position() + kOwnedMark);
}

// Gives null for a slot whose skin isn't found, which is how an unused slot shows nothing.
const VDib* SkinPage::SkinImage(size_t slot) const
{
    const FrManager* manager = GetUIManager();
    const SkinData* skin = GetGameDataTables().FindSkin(m_slots[slot]);
    return manager && skin ? manager->GetImage("SKINS", skin->imageName.View()) : nullptr;
}

// The order makes the layers: base picture, background, character, frame, sticker. The base
// reaches one unit past the area on each side, and the sticker sits in the bottom right corner, so
// one 64 wide in an area ending at x = 300 starts at 236.
void SkinPage::DrawPicture(FrWnd& area)
{
    FrRenderer& renderer = area.GetRenderer();
    const Rect rect = area.GetScreenRect();
    renderer.DrawImage(area.GetManager().GetImage("SKINS", "skin_bg"),
                       {rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2});
    if (const VDib* background = SkinImage(kSkinBackground))
        m_backdrop.DrawBackground(renderer, background, rect);
    m_main.Preview().Render();
    renderer.DrawImageAt(SkinImage(kSkinFrame), rect.Position());
    if (const VDib* sticker = SkinImage(kSkinSticker))
        renderer.DrawImageAt(sticker, Vec2{rect.Right() - sticker->Width(), rect.Bottom() - sticker->Height()});
}

// The card mixes the skins being tried on, from m_slots, with the player's real level, title and
// nickname, so it shows how the card would look with them.
void SkinPage::DrawSlotCopy(FrWnd& slot)
{
    CGameInfo& game = Game();
    const CharacterData* character = GetGameDataTables().FindCharacter(game.GetCurrentEquip().characterId);
    const FrManager& manager = slot.GetManager();
    NameCard card{
        .cardSkin = SkinImage(kSkinNameCard),
        .portraitFrame = SkinImage(kSkinPortrait),
        .characterIcon = character ? manager.GetImage("ITEMS", character->icon.View()) : nullptr,
        .female = game.user.info.IsFemale(),
        .level = game.user.stats.level,
        .titleId = game.user.selection.titleId,
        .nickname = game.user.info.nickname.View(),
    };
    DrawNameCard(slot, card);
}

// The backdrop stands still while another page is shown.
void SkinPage::Update(float dt)
{
    if (IsShown())
        m_backdrop.Update(dt);
}

void SkinPage::OnMessage(const ActorMessage& message)
{
    // A purchase refreshes only the owned list, so the rows for sale keep their selection here. On
    // other pages the message is passed over, and OnShown fills the list later.
    if (message.code == SM_BOUGHT_SKIN && IsShown())
        FillOwned(/*byId=*/true);
}
