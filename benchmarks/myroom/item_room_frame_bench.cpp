// A frame of the item room with eight filled rows costs little more than the same screen with empty rows and the rows'
// pictures and texts drawn straight onto it: looking up the records, counts and icons of the rows is cheap.
#include "benchmarks/support/targets.h"
#include "support/my_rooms/my_rooms_rig.h"

#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "screens/item_cell.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr uint32_t kEquipItems[] = {0, 1, 2, 3, 4, 6, 0x13, 0x16};
constexpr int kFrames = 300;

/// The item room of an account with eight kinds of equip-type items, or none; the bag is empty.
struct ItemRoomRig : MyRoomsRig {
    explicit ItemRoomRig(bool filled) : MyRoomsRig(RigVideo::DrawsNothing)
    {
        Inventory& inventory = Game().inventory;
        inventory.items.clear();
        Game().user.selection.items = {};
        uint32_t serial = 5000;
        for (const uint32_t number : filled ? std::span(kEquipItems) : std::span<const uint32_t>()) {
            OwnedItemRecord& item = inventory.items.emplace_back();
            item.serial = ++serial;
            item.itemId = MakeItemId(ItemType::Item, number);
            item.SetCount(1);
        }
        ShowRoom("ITEMROOM");
        Frame();
    }

    /// When set, every frame also draws the rows' pictures and texts at their places, as plainly as can be.
    bool drawRowsDirectly = false;

    void DrawScene() override
    {
        MyRoomsRig::DrawScene();
        if (drawRowsDirectly)
            DrawRows();
    }

    void DrawRows()
    {
        const auto& list = Find<FrListBox>("left_item");
        FrRenderer& renderer = list.GetRenderer();
        const FrManager& manager = list.GetManager();
        const ItemCellImages cells = ItemCellImages::Load(manager);
        const VDib* equip = manager.GetImage("NEW_SHOP", "icon_equip");
        const VDib* remove = manager.GetImage("NEW_SHOP", "icon_del");
        const VDib* icon = manager.GetImage("ITEMS", "item_juice");
        for (const FrListItem* row : list.GetItems()) {
            const Vec2 corner = row->Position();
            renderer.DrawImageAt(cells.normal, corner);
            renderer.DrawImageAt(icon, corner + Vec2{20, 35});
            renderer.SetStyle(FrTextStyle::Embossed);
            renderer.DrawText(corner + Vec2{175, 10}, FrAlign::Right, "Power Juice");
            renderer.SetStyle(FrTextStyle::Plain);
            renderer.DrawImageAt(remove, corner + Vec2{85, 65}, 0xc0ffffff);
            renderer.DrawImageAt(equip, corner + Vec2{135, 65}, 0xc0ffffff);
            renderer.DrawText(corner + Vec2{175, 25}, FrAlign::Right, FormatLocal("%d개"_ko, 1));
        }
    }
};

void ItemRoomFrame(benchmark::State& state)
{
    ItemRoomRig rig(true);
    for (auto _ : state)
        rig.Frame();
}

void EmptyItemRoomWithRowsDrawnDirectly(benchmark::State& state)
{
    ItemRoomRig rig(false);
    rig.drawRowsDirectly = true;
    for (auto _ : state)
        rig.Frame();
}

BENCHMARK(ItemRoomFrame)->Iterations(kFrames);
BENCHMARK(EmptyItemRoomWithRowsDrawnDirectly)->Iterations(kFrames);
RATIO_TARGET("an item room frame of eight rows against its empty rows with the same drawn directly", "ItemRoomFrame",
             "EmptyItemRoomWithRowsDrawnDirectly", 1.5);

} // namespace
