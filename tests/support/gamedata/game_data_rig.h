// A game state for a test, with tables that the test may add to.
//
//     DataArchiveWriter tables = SampleTables();
//     tables.Add<TitleData>(kNoTitleId + 1, "Champion");
//     GameDataRig rig(tables);
#pragma once

#include "devkit/formats/gamedata/data_archive_writer.h"
#include "gamedata/game_info.h"

constexpr uint8_t kSamplePartSlots = 5;
constexpr uint8_t kSampleExtraSlots = 2;
constexpr ItemTypeId kSampleCaddieId = MakeItemId(ItemType::Caddie, 0);

/// Characters 0 and 1 with a default part in each part slot, the default club set and ball, a caddie, courses 0-3.
DataArchiveWriter SampleTables();

/// `rest` is the id's kind bits and number.
PartData& AddPart(DataArchiveWriter& tables, uint32_t characterSerial, uint32_t slot, uint32_t rest, SlotMask covers);

/// Owns the process's game state, as it is after start-up, and empties the lobby's lists when it goes.
class GameDataRig {
public:
    explicit GameDataRig(const DataArchiveWriter& tables = SampleTables());
    ~GameDataRig();

    CGameInfo game;
};
