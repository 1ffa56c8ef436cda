// The shop's page of club sets, balls, items and packages, in five tabs, beside the bag of what the player owns.
#pragma once

#include "screens/item_cell.h"
#include "shop/pages/item_list.h"
#include "shop/pages/shop_page.h"
#include "shop/shop_lists.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/controls/text_button.h"

#include <map>

class ItemPage : public ShopPagePiece {
public:
    explicit ItemPage(CShopMain& shop);

    void OnPageChange(std::string_view page) override;
    void OnMessage(const ActorMessage& message) override;
    void RefreshStatBars() override;
    void UnselectRows() override { m_items.UnselectAll(); }
    void OnItemsChanged() override;

private:
    ShopCellState CellState() const;
    void ChooseStartTab(FrTextButton& category);
    ItemTab ChosenTab() const;
    void FillItemTab();
    void FillBag();
    void ClickItem(FrListBox& list, bool rightButton);
    void DrawBagCell(FrListBox& list, const FrListItem* row);
    void DrawBubble();

    ShopItemList m_items;
    WindowRef<FrTextButton> m_category;
    WindowRef<FrListBox> m_bag;
    WindowRef<FrEdit> m_description;
    WindowRef<FrArea> m_npc, m_bagArea, m_type;
    BubblePicture m_bubble;
    const VDib* m_bagCell = nullptr;
    const VDib* m_bagCellChosen = nullptr;
    ItemTab m_tab = ItemTab::Equipped;
    ItemTypeId m_clubSet = 0; ///< The club set whose stats the bars show.
    ItemTypeId m_previewed = 0;
    std::map<ItemTypeId, int> m_ownedCounts; ///< Outside the bag.
};
