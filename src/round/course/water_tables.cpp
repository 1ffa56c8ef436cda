#include "round/course/water_tables.h"

#include "base/format.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"
#include "round/data/round_document.h"

namespace {

template <class Table>
void LoadTable(std::string_view name, Table& table, size_t (*read)(std::string_view, Table&))
{
    // A course without the file keeps the table that it has.
    const std::optional<Bytes> bytes = HasResources() ? Resources().ReadFile(name) : std::nullopt;
    if (!bytes)
        return;
    const size_t refused = read({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, table);
    if (refused > 0)
        Log("%s: %u lines refused", name, unsigned(refused));
}

} // namespace

void LoadWaterTables(RoundDocument& round, std::string_view stem)
{
    // The document's data holds the tables; its class lies above this folder, so its readers are here.
    LoadTable(FormatText("%s_wave.txt", stem), round.waveTable, &ReadWaveTable);
    LoadTable(FormatText("%s_river.txt", stem), round.riverTable, &ReadRiverTable);
}
