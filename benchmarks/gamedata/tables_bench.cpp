/*
 * Times loading an archive of part records and finding one by its id, at two sizes ten times
 * apart. Both benchmarks build their archive from the same shuffled ids before timing starts, so
 * only the tables' own work is measured.
 */
#include "benchmarks/support/targets.h"
#include "devkit/formats/gamedata/data_archive_writer.h"
#include "gamedata/tables/game_data_tables.h"

#include <numeric>
#include <random>

namespace {

std::vector<ItemTypeId> ShuffledIds(int64_t count)
{
    std::vector<ItemTypeId> ids(static_cast<size_t>(count));
    std::iota(ids.begin(), ids.end(), MakeItemId(ItemType::Part, 0));
    // The fixed seed gives the same order in every run; shuffling keeps the records from arriving
    // sorted by id.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(1));
    return ids;
}

Bytes ArchiveOfParts(const std::vector<ItemTypeId>& ids)
{
    DataArchiveWriter writer;
    for (const ItemTypeId id : ids)
        writer.Add<PartData>(id, std::to_string(id));
    return writer.Seal();
}

void LoadTables(benchmark::State& state)
{
    const Bytes archive = ArchiveOfParts(ShuffledIds(state.range(0)));
    for (auto _ : state) {
        CGameDataTables tables;
        if (!tables.Load(archive))
            state.SkipWithError("the archive did not load");
    }
}

void FindById(benchmark::State& state)
{
    const std::vector<ItemTypeId> ids = ShuffledIds(state.range(0));
    CGameDataTables tables;
    if (!tables.Load(ArchiveOfParts(ids)))
        state.SkipWithError("the archive did not load");
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.FindPart(ids[next]));
        // Walks through all the ids in shuffled order and then starts over, so each look-up is for
        // a record that was written.
        next = next + 1 < ids.size() ? next + 1 : 0;
    }
}

BENCHMARK(LoadTables)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(FindById)->Arg(5000)->Arg(50000);
RATIO_TARGET("loading 50,000 records against 5,000", "LoadTables/50000", "LoadTables/5000", 15.0);
// A binary search takes about 1.3 times as many steps among ten times the records, a scan 10 times
// as many.
RATIO_TARGET("a look-up among 50,000 records against 5,000", "FindById/50000", "FindById/5000", 2.0);

} // namespace
