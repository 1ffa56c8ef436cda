// How a room's game reads to somebody outside it.
#pragma once

#include "gamedata/records/room_records.h"

#include <array>
#include <string>

struct CourseData;

/// The record whose picture a room with this course shows. One record serves the random course and all variants.
const CourseData* FindPicturedCourse(uint8_t courseByte);

/// The name of the match if the tables have it, and else that of the mode.
std::string_view GetGameTypeName(GameMode mode, ItemTypeId matchId);
/// The word that follows that name in a team tournament, and is empty otherwise.
std::string_view GetTeamSuffix(GameMode mode);

/// The game type, the course, the holes and the time limit, a line each.
std::array<std::string, 4> DescribeRoom(const RoomDetailInfo& room);
