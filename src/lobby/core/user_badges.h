// The small pictures beside a user's name, alike in every list of the lobby.
#pragma once

#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"

class VDib;

/// The name of the figure that shows a user's sex and conduct: "i_male", "i_female_angel" and so on. Each list has
/// these in its own pack.
std::string_view GetLookImageName(UserLook look);
std::string_view GetLookImageName(const UserListEntry& player);

/// The ladder grade in a ladder channel, else the title if there is one, else the level. Null when it has no picture.
const VDib* FindRankImage(uint8_t level, ItemTypeId titleId, uint32_t ladderGrade);

constexpr uint32_t LadderGradeOf(uint32_t ladderPoints)
{
    constexpr uint32_t kPointsPerGrade = 100;
    return ladderPoints / kPointsPerGrade;
}

/// "level_001" for level 0.
std::string GetLevelImageName(uint8_t level);
