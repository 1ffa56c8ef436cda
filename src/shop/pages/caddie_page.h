// The shop's page of caddies: a chooser of caddies over a list of the chosen caddie and its costumes. An owned caddie
// whose contract has run out is hired again from here.
#pragma once

#include "shop/pages/chooser_strip.h"
#include "shop/pages/item_list.h"
#include "shop/pages/shop_page.h"
#include "ui/controls/button.h"

class FrCaddieInfoDlg;
struct OwnedCaddieRecord;

class CaddiePage : public ShopPagePiece {
public:
    explicit CaddiePage(CShopMain& shop);

    void OnPageChange(std::string_view page) override;
    void OnMessage(const ActorMessage& message) override;
    void RefreshStatBars() override;
    void UnselectRows() override { m_items.UnselectAll(); }

private:
    ShopCellState CellState() const;
    void OnShown();
    void Choose(ItemTypeId caddie);
    void ChooseCaddie(FrListBox& list, bool information);
    void ClickItem(FrListBox& list, bool rightButton);
    /// The caddie information dialog of an owned caddie; false when it is not owned.
    bool OpenCaddieInfo(ItemTypeId caddie);
    void FillCaddieItems();

    ShopItemList m_items;
    ChooserStrip m_chooser{{-2, -6}};
    WindowRef<FrCaddieInfoDlg> m_caddieInfo;
    const VDib* m_resting = nullptr;
    ItemTypeId m_selected = 0; ///< The caddie shown.
    ItemTypeId m_owned = 0;    ///< The owned caddie chosen, or 0.
    bool m_canRehire = false;
};

/// The owned record of a caddie; null for one the player does not have.
const OwnedCaddieRecord* FindOwnedCaddie(ItemTypeId caddie);
/// An owned caddie whose contract ran out, and who has a fee, may be hired again.
bool MayRehire(const OwnedCaddieRecord& owned);
