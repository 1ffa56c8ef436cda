/*
 * Registers the page's handlers for the character strip, the item list and its buttons, then keeps
 * three things in step: the character shown, the cart and the preview. A press on the strip ends
 * in ChooseCharacter, which refills the item list and either puts an unowned character in the cart
 * or makes it current. A press on an item ends in ClickItem, which goes to AddToCart or TakeOff
 * and from there to the preview's outfit. m_character is the shared state: the item rows, the
 * ownership checks and the stat bars all read it, so it has to be set before they run.
 */
#include "shop/pages/character_page.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "screens/preview_stage.h"
#include "shop/pages/shop_frame.h"
#include "shop/shop_cart.h"
#include "shop/shop_lists.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

constexpr size_t kOwnedCategoryEntry = 1;
constexpr size_t kOtherCategoryEntry = 0;

/// The player's copy of the character: the chosen one when it is of that character, else the first.
const EquipmentRecord* FindOwned(CGameInfo& game, ItemTypeId character)
{
    // Several serials can hold the same character, so the selected serial is tried first and the
    // search by id is only the fallback. The pointer returned leads into the inventory and lasts
    // no longer than that record.
    if (const EquipmentRecord* chosen = game.inventory.FindCharacter(game.user.selection.characterSerial);
        chosen && chosen->characterId == character)
        return chosen;
    for (const auto& [serial, record] : game.inventory.characters)
        if (record.characterId == character)
            return &record;
    return nullptr;
}

PlayerStanding Standing(const CGameInfo& game)
{
    const RoundStatsRecord& stats = game.user.stats;
    return {stats.level, stats.forcedQuits, stats.gamesPlayed};
}

const char* SelectCue(const ItemBaseData& record)
{
    if (ItemTypeOf(record.id) == ItemType::HairStyle)
        return "item_select_hair";
    // The mask accepts category values 0, 1 and 4: category 4 gives 1 << 4 = 16 and plays the cue,
    // category 3 gives 8 and does not. The "& 31" keeps the shift within the 32 bits.
    if (ItemTypeOf(record.id) == ItemType::Part)
        if (const PartData* part = GetGameDataTables().FindPart(record.id))
            if ((1u << (part->category & 31)) & (1 | 2 | 16))
                return "item_select_cloth";
    return nullptr;
}

} // namespace

CharacterPage::CharacterPage(CShopMain& shop) : ShopPagePiece(shop, ShopPageName::kCharacters)
{
    auto on = shop.AddEvents(this, m_page);
    on.ScreenCreated([this] { m_chooser.LoadPictures(); });
    on.ScreenShown([this] { OnShown(); });

    on.Created("char", [this](FrListBox& list) { m_chooser.Fill(list, CharacterChooserRows(GetGameDataTables())); });
    on.Draw("char", [this](FrListBox& list, const FrListItem* row) {
        const ItemBaseData* character = RecordOf(row);
        m_chooser.DrawCell(list, row, m_main.Icons(), character && FindOwned(Game(), character->id));
    });
    on.Press("char", [this](FrListBox& list) { ChooseCharacter(list, false); });
    on.RightPress("char", [this](FrListBox& list) { ChooseCharacter(list, true); });
    // The record count is passed as a function because it is asked for when each button is
    // created, not when the page is constructed.
    m_chooser.BindButtons(on, "char_prev", "char_next",
                          [] { return GetGameDataTables().Table<CharacterData>().size(); });

    m_items.BindEvents(
        on, m_main.Icons(), [](FrListBox& list) { list.SetMultiSelect(true); }, [this] { return CellState(); },
        [this](FrListBox& list, bool rightButton) { ClickItem(list, rightButton); });

    on.Bind("category", m_category, [](FrTextButton& button) { button.GetEntry(kOwnedCategoryEntry); });
    on.Click("category", [this] {
        m_items.Rewind();
        FillCharacterItems();
    });
    on.Click("buy", &CharacterPage::Buy);
    on.Click("reset", &CharacterPage::ResetTryOn);
}

void CharacterPage::OnPageChange(std::string_view)
{
    // Zero means that no character is shown. ChooseCharacter then takes whichever character is
    // pressed next as a change, even the one shown before, and RefreshStatBars draws nothing until
    // one is set.
    m_character = 0;
}

ShopCellState CharacterPage::CellState() const
{
    return {.page = ShopCellPage::Characters, .playerLevel = Game().user.stats.level};
}

bool CharacterPage::OwnsCurrentCharacter() const
{
    return m_character != 0 && FindOwned(Game(), m_character) != nullptr;
}

// --- The chooser ---

void CharacterPage::OnShown()
{
    CGameInfo& game = Game();
    const EquipmentRecord* current = game.inventory.FindCharacter(game.user.selection.characterSerial);
    // ShowChosen fails when the strip has no row for the character; the page then keeps its
    // character and item rows. MakeCurrent goes before the fill because the fill reads
    // m_character.
    if (current && m_chooser.ShowChosen(current->characterId, GetGameDataTables().Table<CharacterData>().size())) {
        MakeCurrent(current->characterId);
        FillCharacterItems();
    }
    RefreshStatBars();
}

void CharacterPage::MakeCurrent(ItemTypeId character)
{
    CGameInfo& game = Game();
    if (const EquipmentRecord* owned = FindOwned(Game(), character))
        game.SetCurrentCharacter(*owned);
    else
        game.SetCurrentCharacterById(character);
    m_character = character;
    m_main.ShowPreview(character);
}

void CharacterPage::ChooseCharacter(FrListBox& list, bool information)
{
    FrListItem* row = list.GetHoveredItem();
    m_items.Rewind();
    const ItemBaseData* character = RecordOf(row);
    if (!character) {
        m_items.Fill({}, {});
        return;
    }
    m_chooser.Choose(*row);
    // Pressing the character already shown leaves the cart, the try-on and the rows alone; only
    // the information request below still counts.
    if (character->id != m_character) {
        const bool owned = FindOwned(Game(), character->id) != nullptr;
        // The category is set before FillCharacterItems, which builds its mask from the entry
        // selected there.
        if (FrTextButton* category = m_category)
            category->GetEntry(owned ? kOwnedCategoryEntry : kOtherCategoryEntry);
        m_character = character->id;
        FillCharacterItems();
        m_main.UndoTryOn(true, false);
        m_main.Cart().ForgetDisplaced();
        // Looked up only after the refill, since it asks whether the new rows include the
        // character itself as something to buy.
        const bool listed = m_items.List() && m_items.List()->FindByData(MessageArg(character));
        // An unowned character that is listed and may be checked out goes straight into the cart,
        // and AddToCart makes it current. An owned, unlisted or unavailable one is only shown.
        if (!owned && MayCheckOut(*character) && listed) {
            AddToCart(*character);
            m_items.Select(*character);
        } else {
            MakeCurrent(character->id);
        }
    }
    if (information)
        m_main.ShowItemInfo(character->id);
}

void CharacterPage::FillCharacterItems()
{
    const FrTextButton* category = m_category;
    const std::string* entry = category ? category->GetSelectedData() : nullptr;
    // Without a category button or a selected entry, the list falls back to the plain character
    // category.
    const uint32_t mask = entry ? CharacterCategoryMask(*entry) : kCharacterCategory;
    const std::vector<ShopRow> rows =
        CharacterItemRows(GetGameDataTables(), m_character, mask, Game().server.time, Standing(Game()));
    m_items.Fill(rows, m_main.Cart().Entries());
}

// --- The item list ---

void CharacterPage::ClickItem(FrListBox& list, bool rightButton)
{
    FrListItem* row = list.GetHoveredItem();
    const ItemBaseData* record = RecordOf(row);
    if (!record)
        return;
    // While the preview is being built, a click only toggles the row: no cue is played, and
    // neither the cart nor the outfit is touched.
    if (m_main.Preview().IsBuilding()) {
        list.ToggleSelect(row);
        return;
    }
    if (const char* cue = SelectCue(*record))
        PlayCue(cue);

    const ShopCellState state = CellState();
    // A right click never counts as a hit on an icon, so it works the row as a try-on and then
    // opens the item's information.
    const CellSpot spot =
        rightButton ? CellSpot::Elsewhere : m_items.SpotOf(*row, list.GetManager().GetPointer(), state);
    if (spot == CellSpot::BuyIcon) {
        m_main.UndoTryOn(false, true);
        m_items.UnselectAll(record);
        AddToCart(*record);
        m_items.Select(*record);
        const ItemType type = ItemTypeOf(record->id);
        // Parts and hair styles need an owned character to go on. The check comes after the item
        // has joined the cart, so the notice does not take it out again.
        if ((type == ItemType::Part || type == ItemType::HairStyle) && !OwnsCurrentCharacter())
            return m_main.Notify(GetLocalText("해당 캐릭터를 가지고 있지 않습니다"_ko));
        return m_main.OpenCheckout();
    }
    if (spot == CellSpot::GiftIcon) {
        if (AddToCart(*record)) {
            m_items.Select(*record);
            m_main.OpenGift(*record);
        }
        return;
    }
    // The row's selection decides the direction: a selected row is added and worn, an unselected
    // one is taken off.
    if (row->selected) {
        if (AddToCart(*record)) {
            RefreshStatBars();
            m_main.ApplyOutfit();
        }
    } else {
        TakeOff(*record);
    }
    if (rightButton)
        m_main.ShowItemInfo(record->id);
}

bool CharacterPage::AddToCart(const ItemBaseData& record)
{
    const ItemType type = ItemTypeOf(record.id);
    // The character is switched before the cart sees the record, so that the try-on state read
    // below is that of the new preview.
    if (type == ItemType::Character) {
        Game().SetCurrentCharacterById(record.id);
        m_character = record.id;
        m_main.ShowPreview(record.id);
    }
    const bool tryOn = m_main.IsTryingOn();
    const CShopCart::AddResult result = m_main.Cart().Add(record, tryOn);
    // A refusal clears the row's selection, so the list does not show as chosen something the cart
    // turned down.
    if (!result.added) {
        m_items.Unselect(record);
        m_main.Notify(result.refusal);
        return false;
    }
    // Adding one record can push others out of the cart; their rows are unselected to match.
    for (const ItemBaseData* removed : result.removed)
        m_items.Unselect(*removed);
    // Characters, sets and items of these types stand alone: every other selected row is cleared.
    if (type == ItemType::Character || type == ItemType::SetItem || type == ItemType::Item)
        m_items.UnselectAll(&record);
    if (tryOn)
        m_main.ApplyOutfit();
    return true;
}

void CharacterPage::TakeOff(const ItemBaseData& record)
{
    const bool tryOn = m_main.IsTryingOn();
    m_main.Cart().Remove(record, tryOn, m_main.OwnedHairColour());
    if (tryOn) {
        RefreshStatBars();
        m_main.ApplyOutfit();
    }
}

void CharacterPage::Buy()
{
    const auto cart = m_main.Cart().Entries();
    // A cart with a character or a set may be bought without owning the character shown. With an
    // unowned character, a cart of one part gives the notice; with a set beside it, checkout
    // opens.
    const bool wholeCharacter = std::ranges::any_of(cart, [](const ItemBaseData* entry) {
        const ItemType type = ItemTypeOf(entry->id);
        return type == ItemType::Character || type == ItemType::SetItem;
    });
    if (OwnsCurrentCharacter() || wholeCharacter)
        return m_main.OpenCheckout();
    m_main.Notify(GetLocalText("해당 캐릭터를 가지고 있지 않습니다"_ko));
}

void CharacterPage::UnselectTryOn(bool charactersToo)
{
    // UnselectRows passes true and clears everything; ResetTryOn passes false, so a character's
    // own row stays selected.
    if (FrListBox* list = m_items.List())
        for (FrListItem* row : list->GetItems())
            if (const ItemBaseData* record = RecordOf(row);
                row->selected && record && (charactersToo || ItemTypeOf(record->id) != ItemType::Character))
                list->Unselect(row);
}

void CharacterPage::ResetTryOn()
{
    UnselectTryOn(false);
    m_main.UndoTryOn(true, false);
    m_main.Cart().ForgetDisplaced();
    if (const FrListBox* chooser = m_chooser.List()) {
        const auto chosen =
            std::ranges::find_if(chooser->GetItems(), [](const FrListItem* row) { return row->selected; });
        // The strip's chosen character is made current again only if the player owns it; for an
        // unowned one the current character is left as UndoTryOn leaves it.
        if (chosen != chooser->GetItems().end())
            if (const ItemBaseData* character = RecordOf(*chosen); character && FindOwned(Game(), character->id))
                MakeCurrent(character->id);
    }
    PlayCue("cloth_off");
}

void CharacterPage::OnMessage(const ActorMessage& message)
{
    if (message.code == SM_BOUGHT_CHARACTER && IsShown())
        m_main.ShowPreview(m_character);
}

void CharacterPage::RefreshStatBars()
{
    if (!IsShown() || m_character == 0)
        return;
    const CGameDataTables& tables = GetGameDataTables();
    CGameInfo& game = Game();
    const PartList& parts = game.GetCurrentEquip().parts;
    const AuxPartList& accessories = game.GetCurrentAuxParts();
    // A character that is not owned has no upgrades, so its caps are asked for with a null
    // pointer.
    const EquipmentRecord* owned = FindOwned(Game(), m_character);
    const CharacterUpgrades* upgrades = owned ? &owned->upgrades : nullptr;
    for (size_t stat = 0; stat < ShopFrame::kStats; ++stat) {
        const int bonus = tables.SumPartStatBonus(stat, &parts, &accessories);
        const int value = tables.GetStat(stat, m_character, &parts, &accessories, game.user.stats.level);
        const int cap = tables.GetStatCap(stat, m_character, upgrades);
        const int capped = cap + bonus;
        const int reached = value + bonus;
        // The bar gets the raised cap and the distance from it, while the text stops at the cap.
        // With cap 10, value 8 and bonus 2 it gets 12 and -2 and reads 10; with value 12 it gets
        // 12 and +2 and reads 12.
        m_main.Frame().SetStatBar(stat, static_cast<float>(capped), static_cast<float>(reached - capped),
                                  FormatText("%s %d", StatLabel(stat), std::min(capped, reached)));
    }
}
