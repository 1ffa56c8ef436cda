// The shop's page of characters, their clothes, sets and hair styles: a chooser of characters over a list of what
// the chosen one can wear, which the player tries on the preview before buying or giving it.
#pragma once

#include "shop/pages/chooser_strip.h"
#include "shop/pages/item_list.h"
#include "shop/pages/shop_page.h"
#include "ui/controls/button.h"
#include "ui/controls/text_button.h"

class CharacterPage : public ShopPagePiece {
public:
    explicit CharacterPage(CShopMain& shop);

    void OnPageChange(std::string_view page) override;
    void OnMessage(const ActorMessage& message) override;
    void RefreshStatBars() override;
    void UnselectRows() override { UnselectTryOn(true); }

private:
    ShopCellState CellState() const;
    void OnShown();

    void ChooseCharacter(FrListBox& list, bool information);
    /// Makes the owned record of the character current, or dresses the character in its defaults.
    void MakeCurrent(ItemTypeId character);
    void FillCharacterItems();

    void ClickItem(FrListBox& list, bool rightButton);
    /// The cart's rules and the try-on for a row; false when the part cannot be worn.
    bool AddToCart(const ItemBaseData& record);
    void TakeOff(const ItemBaseData& record);
    void Buy();
    void ResetTryOn();
    /// Unselects the chosen rows of the item list: all, or all but the characters.
    void UnselectTryOn(bool charactersToo);
    bool OwnsCurrentCharacter() const;

    ShopItemList m_items;
    ChooserStrip m_chooser{{-4, -6}};
    WindowRef<FrTextButton> m_category;
    ItemTypeId m_character = 0; ///< Shown on the page.
};
