// The shop's lists grow with the tables no faster than the tables do: the icon of every record is looked up once, and
// the character page's list is filled in one pass over the parts.
#include "benchmarks/support/targets.h"
#include "support/gamedata/game_data_rig.h"
#include "support/ui/ui_rig.h"

#include "base/format.h"
#include "devkit/formats/zip_writer.h"
#include "screens/item_icons.h"
#include "shop/shop_lists.h"

namespace {

constexpr int kIconNames = 64;

/// `count` items and as many parts of the first character, all for sale, whose icons are among a few dozen names.
DataArchiveWriter ManyRecords(int64_t count)
{
    DataArchiveWriter tables = SampleTables();
    for (uint32_t i = 0; i < static_cast<uint32_t>(count); ++i) {
        const std::string icon = FormatText("icon%d", i % kIconNames);
        ItemData& item = tables.Add<ItemData>(MakeItemId(ItemType::Item, i + 100), "Thing");
        item.icon = icon;
        item.flags = static_cast<uint8_t>(ItemSaleKind::BuyOrGift);
        PartData& part = AddPart(tables, 0, 2 + i % 3, 1 + i / 3, 0);
        part.icon = icon;
        part.flags = static_cast<uint8_t>(ItemSaleKind::BuyOrGift);
    }
    return tables;
}

std::vector<NamedBytes> IconPacks()
{
    std::vector<NamedBytes> images;
    for (int i = 0; i < kIconNames; ++i)
        images.push_back(PackImage(FormatText("icon%d", i), 8, 8, 0xFF3366CC));
    return {{"ITEMS.bres", MakeZip(images)}, {"ITEMS_FASHION.bres", MakeZip(images)}};
}

void FillIconMap(benchmark::State& state)
{
    const DataArchiveWriter tables = ManyRecords(state.range(0) / 2);
    GameDataRig data(tables);
    UiRig ui(R"(<element type="RESOURCE" name="ITEMS" filename="ITEMS.bres"/>
                <element type="RESOURCE" name="ITEMS_FASHION" filename="ITEMS_FASHION.bres"/>)",
             IconPacks());
    for (auto _ : state) {
        ItemIconMap icons;
        icons.Fill(GetGameDataTables(), ui.Manager());
        benchmark::DoNotOptimize(icons.Size());
    }
}

void FillCharacterPage(benchmark::State& state)
{
    const DataArchiveWriter tables = ManyRecords(state.range(0));
    GameDataRig data(tables);
    for (auto _ : state) {
        std::vector<ShopRow> rows =
            CharacterItemRows(GetGameDataTables(), CharacterId(0), 0xFFFFFFFF, {}, {.level = 30, .rounds = 100});
        benchmark::DoNotOptimize(rows);
    }
}

BENCHMARK(FillIconMap)->Arg(2'000)->Arg(20'000);
BENCHMARK(FillCharacterPage)->Arg(1'000)->Arg(10'000);
CPU_RATIO_TARGET("the icon map over 20,000 records against 2,000", "FillIconMap/20000", "FillIconMap/2000", 15);
CPU_RATIO_TARGET("the character page's list from 10,000 parts against 1,000", "FillCharacterPage/10000",
                 "FillCharacterPage/1000", 15);

} // namespace
