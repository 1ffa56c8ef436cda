// The shop's page of skins: the pictures that go behind and around the player's character and on their name card.
// The chosen skins are tried on a picture of the character over its scrolling background and on a copy of the card.
#pragma once

#include "avatar/view/skin_backdrop.h"
#include "gamedata/loadout.h"
#include "shop/pages/item_list.h"
#include "shop/pages/shop_page.h"
#include "ui/controls/button.h"
#include "ui/controls/text_button.h"

#include <optional>

class SkinPage : public ShopPagePiece {
public:
    explicit SkinPage(CShopMain& shop);

    void OnPageChange(std::string_view page) override;
    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;
    void UnselectRows() override { m_items.UnselectAll(); }

    /// What the page shows in each slot now.
    const SkinList& ShownSkins() const { return m_slots; }

private:
    ShopCellState CellState() const { return {.page = ShopCellPage::Skins}; }
    std::optional<size_t> ChosenSlot() const;
    void OnShown();
    void FillLists();
    /// The owned skins of the chosen slot, in the order owned or, after a purchase, by skin id.
    void FillOwned(bool byId = false);
    void ClickItem(FrListBox& list, bool rightButton);
    /// The row alone among its slot's rows, in the cart and on the picture.
    void SelectSkin(FrListBox& list, FrListItem& row);
    void Unchoose(const ItemBaseData& skin);
    void ShowEquippedSkins();
    void Reset();
    void StepCharacter(bool forward);
    void EnableCharacterButtons();
    void DrawOwnedCell(FrListBox& list, const FrListItem* row);
    void DrawPicture(FrWnd& area);
    void DrawSlotCopy(FrWnd& slot);
    const VDib* SkinImage(size_t slot) const;

    ShopItemList m_items;
    WindowRef<FrListBox> m_owned;
    WindowRef<FrTextButton> m_category;
    WindowRef<FrButton> m_prev, m_next;
    const VDib* m_deleteMark = nullptr;
    const VDib* m_clockMark = nullptr;
    SkinList m_slots{};
    SkinBackdrop m_backdrop;
};
