// The list of things for sale that every page of the shop has ("left_item"): eight cells of records, each with its
// icon, name, price, marks and the buy and gift icons, and what a click on a cell's icons means.
#pragma once

#include "screens/item_cell.h"
#include "shop/shop_rules.h"
#include "ui/controls/list_box.h"
#include "ui/window_ref.h"

#include <span>

class CShopMain;
class ItemIconMap;
class FrManager;
class FrRenderer;

/// How the cells of a page differ.
enum class ShopCellPage { Characters, Caddies, Items, Skins };

/// What a click on a cell hit.
enum class CellSpot { Elsewhere, BuyIcon, GiftIcon };

/// The pictures that the cells draw, taken from the layout's packs once the list exists.
struct ShopCellPictures {
    ItemCellImages cells;
    const VDib* markNew = nullptr;
    const VDib* markHot = nullptr;
    const VDib* markLimited = nullptr;
    const VDib* buy = nullptr;
    const VDib* gift = nullptr;
    const VDib* employ = nullptr;
    const VDib* reemploy = nullptr;

    static ShopCellPictures Load(const FrManager& manager);
};

/// What a cell's owner tells it beyond its record.
struct ShopCellState {
    ShopCellPage page = ShopCellPage::Items;
    bool clubOrBallTab = false; ///< The item page's first two tabs place the icon lower.
    uint8_t playerLevel = 0;
    ItemTypeId ownedCaddie = 0; ///< On the caddie page: the owned caddie that is chosen, or 0.
    bool canRehire = false;
};

/// The record of a row; null for an empty one.
const ItemBaseData* RecordOf(const FrListItem* row);

/// The price text of a row ending at `rightX`, in the row's colour with a reduced price struck through.
void DrawPrice(FrRenderer& renderer, const ItemBaseData& item, float rightX, float y, uint32_t colour);

/// Which icons a row shows on its page.
bool CellShowsBuy(const ItemBaseData& item, const ShopCellState& state);
bool CellShowsGift(const ItemBaseData& item, const ShopCellState& state);

class ShopItemList {
public:
    /// When "left_item" is created: it takes the focus, and its pictures are loaded.
    void Bind(FrListBox& list, const FrManager& manager);
    /// A page's events of "left_item": when the list is created, `setUp(list)` sets its page's own ways, the right
    /// button selects too and the list is bound; its cells are drawn as `state()` tells, and a press of either button
    /// is handed to `click(list, rightButton)`.
    template <class Events, class SetUp, class State, class Click>
    void BindEvents(Events& on, const ItemIconMap& icons, SetUp setUp, State state, Click click)
    {
        on.Created("left_item", [this, setUp](FrListBox& list) {
            setUp(list);
            list.SetRightButton(true);
            Bind(list, list.GetManager());
        });
        on.Draw("left_item", [this, &icons, state](const FrListItem& row) { Draw(row, icons, state()); });
        on.Press("left_item", [click](FrListBox& list) { click(list, false); });
        on.RightPress("left_item", [click](FrListBox& list) { click(list, true); });
    }
    FrListBox* List() const { return m_list; }

    /// Replaces the rows; those whose records are in the cart are selected.
    void Fill(std::span<const ShopRow> rows, std::span<const ItemBaseData* const> cart);
    void UnselectAll(const ItemBaseData* except = nullptr);
    void Unselect(const ItemBaseData& record);
    void Select(const ItemBaseData& record);
    /// Focus to the list and its view to the top.
    void Rewind();

    void Draw(const FrListItem& row, const ItemIconMap& icons, const ShopCellState& state) const;
    /// Where the pointer is in a row, which icons count depending on the page.
    CellSpot SpotOf(const FrListItem& row, Vec2 pointer, const ShopCellState& state) const;

private:
    Rect IconRect(const FrListItem& row, const VDib* icon, Vec2 offset) const;

    WindowRef<FrListBox> m_list;
    ShopCellPictures m_pictures;
};
