// The small pictures beside a user's name and the way a name is listed, alike in every list of users.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"

class CGameInfo;
struct LobbyState;
class VDib;

/// The name of the figure that shows a user's sex and conduct: "i_male", "i_female_angel" and so on. Each list has
/// these in its own pack. The ladder and tournament channels tell the figures apart.
std::string_view GetLookImageName(const LobbyState& lobby, UserLook look);
std::string_view GetLookImageName(const LobbyState& lobby, const UserListEntry& player);

/// The ladder grade in a ladder channel, else the title if there is one, else the level. Null when it has no picture.
const VDib* FindRankImage(const LobbyState& lobby, uint8_t level, ItemTypeId titleId, uint32_t ladderGrade);

/// Staff are listed only to themselves and to privileged users.
bool IsHiddenUser(const CGameInfo& game, UserNumber user, UserFlags flags);
/// The opacity of a nickname: faint for staff.
uint32_t GetNameTint(UserFlags flags);
