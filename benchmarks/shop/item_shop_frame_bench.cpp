// A frame of the item page with eight filled cells costs little more than the same page with its list emptied and the
// cells' backgrounds, icons and texts drawn straight onto it: the rules of each cell are cheap beside the drawing.
#include "benchmarks/support/targets.h"
#include "support/shop_pages/shop_rig.h"

#include "gamedata/lobby/lobby_state.h"
#include "screens/item_cell.h"
#include "screens/item_icons.h"
#include "shop/pages/item_list.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr int kFrames = 300;

/// The item page on its first tab, whose club sets do not fill eight cells: the list is padded with copies of its
/// first row, or emptied.
struct ItemPageRig : ShopRig {
    explicit ItemPageRig(bool filled) : ShopRig(RigVideo::DrawsNothing)
    {
        Game().lobby.shopStartPage = "ITEMSHOP_EQUIP";
        ShowPage("ITEMSHOP");
        FrListBox& list = Find<FrListBox>("ITEMSHOP.left_item");
        const FrListItem* first = list.GetItem(0);
        std::vector<MessageArg> rows;
        for (int i = 0; i < 8; ++i)
            rows.push_back(filled && first ? first->data : MessageArg());
        list.Clear();
        for (const MessageArg& row : rows)
            list.AddItem(row);
        Frame();
    }

    /// When set, every frame also draws eight cells' pictures and texts at the list's places, as plainly as can be.
    bool drawCellsDirectly = false;

    void DrawScene() override
    {
        ShopRig::DrawScene();
        if (drawCellsDirectly)
            DrawCells();
    }

    void DrawCells()
    {
        const auto& list = Find<FrListBox>("ITEMSHOP.left_item");
        FrRenderer& renderer = list.GetRenderer();
        const FrManager& manager = list.GetManager();
        const ItemCellImages cells = ItemCellImages::Load(manager);
        const VDib* buy = manager.GetImage("NEW_SHOP", "icon_buy");
        const VDib* icon = manager.GetImage("ITEMS", "item_juice");
        const VDib* mark = manager.GetImage("ITEMS", "mark_new");
        for (const FrListItem* row : list.GetItems()) {
            const Vec2 corner = row->Position();
            renderer.DrawImageAt(cells.normal, corner);
            renderer.DrawImageAt(icon, corner + Vec2{20, 35});
            renderer.SetColors(0xFF000000, 0);
            renderer.DrawText(corner + Vec2{175, 10}, FrAlign::Right, "Power Juice");
            renderer.DrawText(corner + Vec2{176, 10}, FrAlign::Right, "Power Juice");
            renderer.DrawText(corner + Vec2{175, 30}, FrAlign::Right, "200 Zel");
            renderer.DrawImageAt(mark, corner);
            renderer.DrawImageAt(buy, corner + Vec2{135, 65}, 0xc0ffffff);
        }
    }
};

void ItemShopFrame(benchmark::State& state)
{
    ItemPageRig rig(true);
    for (auto _ : state)
        rig.Frame();
}

void EmptyItemShopWithCellsDrawnDirectly(benchmark::State& state)
{
    ItemPageRig rig(false);
    rig.drawCellsDirectly = true;
    for (auto _ : state)
        rig.Frame();
}

BENCHMARK(ItemShopFrame)->Iterations(kFrames);
BENCHMARK(EmptyItemShopWithCellsDrawnDirectly)->Iterations(kFrames);
RATIO_TARGET("an item page frame of eight cells against its empty cells with the same drawn directly", "ItemShopFrame",
             "EmptyItemShopWithCellsDrawnDirectly", 1.5);

} // namespace
