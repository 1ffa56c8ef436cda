/*
 * Writes a small set of tables, seals them into an archive and loads that into the rig's game. The
 * loaded tables are then made the global ones, and the room settings are reset last.
 */
#include "support/gamedata/game_data_rig.h"

#include "base/format.h"
#include "platform/exception.h"

namespace {

void AddCharacter(DataArchiveWriter& tables, uint32_t serial, std::string_view name)
{
    CharacterData& character = tables.Add<CharacterData>(CharacterId(serial), name);
    character.modelName = name;
    character.partSlots = kSamplePartSlots;
    character.extraSlots = kSampleExtraSlots;
    character.scale = 1;
    character.startStats = {9, 11, 6, 2, 2};
    character.maxStats = {12, 14, 8, 4, 4};
    // Each default part covers its own slot alone, so together they fill all five without
    // overlapping.
    for (uint32_t slot = 0; slot < kSamplePartSlots; ++slot)
        AddPart(tables, serial, slot, PART_DEFAULT, SlotBit(slot));
}

} // namespace

DataArchiveWriter SampleTables()
{
    DataArchiveWriter tables;
    AddCharacter(tables, 0, "boy");
    AddCharacter(tables, 1, "girl");
    tables.Add<ClubSetData>(kDefaultClubSetId, "Plain clubs");
    tables.Add<BallData>(kDefaultBallId, "Plain ball");
    tables.Add<CaddieData>(kSampleCaddieId, "Caddie");
    for (uint8_t number = 0; number < 4; ++number)
        tables.Add<CourseData>(CourseId(number), FormatText("Course %d", number)).kindAndDifficulty = number;
    return tables;
}

PartData& AddPart(DataArchiveWriter& tables, uint32_t characterSerial, uint32_t slot, uint32_t rest, SlotMask covers)
{
    PartData& part = tables.Add<PartData>(PartId(characterSerial, slot, rest));
    // The name is made from the id in eight hex digits, so parts with different ids have different
    // model names.
    part.modelName = FormatText("part_%08x", part.id);
    part.slotMask = covers;
    return part;
}

GameDataRig::GameDataRig(const DataArchiveWriter& tables)
{
    // A failed load throws with the tables' own message, so no test starts on half a game state.
    if (!game.GetDataTables().Load(tables.Seal()))
        throw VAppException(game.GetDataTables().GetLoadError());
    // This points into the game member, so the rig has to live as long as the tables are used.
    SetGameDataTables(&game.GetDataTables());
    game.ResetRoomSettings();
}

GameDataRig::~GameDataRig() = default;
