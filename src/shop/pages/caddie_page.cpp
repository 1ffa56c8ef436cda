/*
 * Runs the shop's caddie page: choosing a caddie in the strip fills the list below with that
 * caddie's rows, and clicks there lead to the check-out, the gift or the rehire dialog. Choose
 * sets m_selected, m_owned and m_canRehire together, and CellState hands the ownership part to the
 * item list for both drawing and hit testing. Purchases and rehire results come back through
 * OnMessage and the information dialog's callback, which update the same fields. A change to one
 * of them therefore shows in what the icons offer and do.
 */
#include "shop/pages/caddie_page.h"

#include "app/sound/wave_sound_table.h"
#include "dialogs/caddie_info_dialog.h"
#include "gamedata/game_info.h"
#include "shop/pages/shop_frame.h"
#include "shop/shop_cart.h"
#include "shop/shop_lists.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

namespace {

size_t CaddieRecords()
{
    return GetGameDataTables().Table<CaddieData>().size();
}

} // namespace

// The inventory is keyed by serial, not by caddie, so this walks it and returns the first match.
// The pointer leads into the inventory and holds only while that record stays there; callers look
// it up anew instead of keeping it.
const OwnedCaddieRecord* FindOwnedCaddie(const CGameInfo& game, ItemTypeId caddie)
{
    for (const auto& [serial, record] : game.inventory.caddies)
        if (record.caddieId == caddie)
            return &record;
    return nullptr;
}

// A caddie that the game tables do not know cannot be hired again, whatever the owned record says.
bool MayRehire(const OwnedCaddieRecord& owned)
{
    const CaddieData* caddie = GetGameDataTables().FindCaddie(owned.caddieId);
    return caddie && owned.IsResting(*caddie);
}

CaddiePage::CaddiePage(CShopMain& shop) : ShopPagePiece(shop, ShopPageName::kCaddies)
{
    auto on = shop.AddEvents(this, m_page);
    on.ScreenCreated([this] {
        m_chooser.LoadPictures();
        const FrManager* manager = GetUIManager();
        // Stays null without a manager. The chooser gets this picture only for an owned caddie
        // that may be hired again.
        m_resting = manager ? manager->GetImage("ICONS", "caddie_rest") : nullptr;
    });
    on.ScreenShown([this] { OnShown(); });

    on.Created("mycaddie", [this](FrListBox& list) { m_chooser.Fill(list, CaddieChooserRows(GetGameDataTables())); });
    on.Draw("mycaddie", [this](FrListBox& list, const FrListItem* row) {
        const ItemBaseData* caddie = RecordOf(row);
        const OwnedCaddieRecord* owned = caddie ? FindOwnedCaddie(Game(), caddie->id) : nullptr;
        m_chooser.DrawCell(list, row, m_main.Icons(), owned, owned && MayRehire(*owned) ? m_resting : nullptr);
    });
    // A left press only chooses the caddie; a right press chooses it and opens its information as
    // well.
    on.Press("mycaddie", [this](FrListBox& list) { ChooseCaddie(list, false); });
    on.RightPress("mycaddie", [this](FrListBox& list) { ChooseCaddie(list, true); });
    m_chooser.BindButtons(on, "caddie_prev", "caddie_next", CaddieRecords);

    m_items.BindEvents(
        on, m_main.Icons(), [](FrListBox&) {}, [this] { return CellState(); },
        [this](FrListBox& list, bool rightButton) { ClickItem(list, rightButton); });
}

void CaddiePage::OnPageChange(std::string_view)
{
    m_selected = m_owned = 0;
    m_canRehire = false;
}

// Built afresh on each call, so that ClickItem tests the pointer against the same state that the
// cells are drawn with.
ShopCellState CaddiePage::CellState() const
{
    return {.page = ShopCellPage::Caddies,
            .playerLevel = Game().user.stats.level,
            .ownedCaddie = m_owned,
            .canRehire = m_canRehire};
}

// Starts from the caddie the player has equipped, found by its serial. With none equipped, only
// the preview of caddie number 0 is shown and nothing is chosen.
void CaddiePage::OnShown()
{
    const CGameInfo& game = Game();
    const auto equipped = game.inventory.caddies.find(game.user.selection.caddieSerial);
    if (equipped == game.inventory.caddies.end()) {
        m_main.ShowPreview(MakeItemId(ItemType::Caddie, 0));
        return;
    }
    if (m_chooser.ShowChosen(equipped->second.caddieId, CaddieRecords()))
        Choose(equipped->second.caddieId);
}

// The ownership fields are set before the list is filled, as CellState reads them. An owned caddie
// that wears a costume is previewed in it, any other plainly.
void CaddiePage::Choose(ItemTypeId caddie)
{
    m_selected = caddie;
    const OwnedCaddieRecord* owned = FindOwnedCaddie(Game(), caddie);
    if (owned) {
        m_owned = caddie;
        m_canRehire = MayRehire(*owned);
    } else {
        m_owned = 0;
        m_canRehire = false;
    }
    m_main.ShowPreview(owned && owned->costumeId != 0 ? owned->costumeId : caddie);
    FillCaddieItems();
}

void CaddiePage::ChooseCaddie(FrListBox& list, bool information)
{
    FrListItem* row = list.GetHoveredItem();
    const ItemBaseData* caddie = RecordOf(row);
    // Returns before the row is dereferenced below, so a press outside the rows does nothing.
    if (!caddie)
        return;
    m_chooser.Choose(*row);
    Choose(caddie->id);
    // Only a caddie that is not owned falls back to the general item information.
    if (information && !OpenCaddieInfo(caddie->id))
        m_main.ShowItemInfo(caddie->id);
}

bool CaddiePage::OpenCaddieInfo(ItemTypeId caddie)
{
    const OwnedCaddieRecord* owned = FindOwnedCaddie(Game(), caddie);
    if (!owned)
        return false;
    // True means that the caddie is owned, not that a dialog was made, so the caller does not open
    // the item information on top of the one already showing.
    if (m_caddieInfo)
        return true;
    FrCaddieInfoDlg* dialog = CreateDialog<FrCaddieInfoDlg>(&m_main, FrCaddieInfoDlg::kLayoutName, Game());
    if (!dialog)
        return true;
    m_caddieInfo = dialog;
    dialog->SetCaddie(*owned);
    // The callback captures the caddie's id and looks the record up again, because the inventory
    // may have changed while the dialog was open.
    dialog->Open(
        [this, caddie](FrResult result) {
            m_caddieInfo = nullptr;
            // Hired again: the button has done its work.
            if (result == FrResult::Ok && FindOwnedCaddie(Game(), caddie))
                m_canRehire = false;
        },
        FrOpen::kKeys);
    return true;
}

// Reads m_selected, so that has to be set first. The server's time and the cart's entries go in as
// well.
void CaddiePage::FillCaddieItems()
{
    m_items.Fill(CaddieItemRows(GetGameDataTables(), m_selected, Game().server.time), m_main.Cart().Entries());
}

void CaddiePage::ClickItem(FrListBox& list, bool rightButton)
{
    FrListItem* row = list.GetHoveredItem();
    const ItemBaseData* record = RecordOf(row);
    if (!record)
        return;
    list.Select(row, false);
    // Only a caddie's row changes m_selected. Clicking a costume previews it but leaves the stat
    // bars with the caddie it belongs to.
    if (ItemTypeOf(record->id) == ItemType::Caddie)
        m_selected = record->id;
    m_main.ShowPreview(record->id);

    const bool ownedCaddie = ItemTypeOf(record->id) == ItemType::Caddie && record->id == m_owned;
    // The right button ends here and never touches the cart.
    if (rightButton) {
        if (!(ownedCaddie && OpenCaddieInfo(record->id)))
            m_main.ShowItemInfo(record->id);
        return;
    }
    switch (m_items.SpotOf(*row, list.GetManager().GetPointer(), CellState())) {
    case CellSpot::BuyIcon:
        // For the owned caddie this icon means hiring again, so it never reaches the cart; while
        // the contract still runs, the click does nothing more.
        if (ownedCaddie) {
            if (m_canRehire)
                OpenCaddieInfo(record->id);
            return;
        }
        m_main.Cart().PutAlone(*record);
        return m_main.OpenCheckout();
    case CellSpot::GiftIcon: m_main.Cart().PutAlone(*record); return m_main.OpenGift(*record);
    case CellSpot::Elsewhere: return;
    }
}

// A rehire result is passed to the open dialog even when the page is not shown, and is dropped if
// the dialog has closed. A purchase counts only while the page is shown.
void CaddiePage::OnMessage(const ActorMessage& message)
{
    if (message.code == SM_REHIRE_RESULT) {
        if (FrCaddieInfoDlg* dialog = m_caddieInfo)
            dialog->SetMode(Unpack<SM_REHIRE_RESULT>(message).result);
        return;
    }
    if (!IsShown())
        return;
    if (message.code == SM_BOUGHT_CADDIE) {
        const ItemTypeId caddie = Unpack<SM_BOUGHT_CADDIE>(message).item;
        // The caddie just bought becomes both the shown and the owned one, with nothing to hire
        // again, so its buy icon stops leading to the check-out.
        m_selected = m_owned = caddie;
        m_canRehire = false;
    }
}

// Shows the bonuses of m_selected; a selection without a caddie record sets every bar to 0.
void CaddiePage::RefreshStatBars()
{
    if (!IsShown())
        return;
    const CaddieData* caddie = GetGameDataTables().FindCaddie(m_selected);
    for (size_t stat = 0; stat < ShopFrame::kStats; ++stat) {
        const int value = caddie ? caddie->statBonus[stat] : 0;
        m_main.Frame().SetStatBar(stat, static_cast<float>(value), 0, FormatText("%s %d", StatLabel(stat), value));
    }
}
