/*
 * Answers questions by joining the own user's data with the lobby's lists and the game tables,
 * without changing the game state.
 */
#include "lobby/core/lobby_lookup.h"

#include "gamedata/game_info.h"
#include "gamedata/tables/game_data_tables.h"

bool DoesOwnUserQuitOften(const CGameInfo& game)
{
    const LobbyUserEntry* own = game.lobby.FindUser(game.OwnUserId());
    // An own user who is not in the list counts as no quitter.
    return own && own->look.QuitsOften();
}

bool AreRookieRulesInForce(const CGameInfo& game)
{
    return game.lobby.ChannelHas(LobbyChannelEntry::kRookie) && !game.user.info.flags.IsPrivileged();
}

const CourseData* FindRoomCourse(const CGameInfo& game)
{
    return game.GetDataTables().FindCourse(CourseId(CourseNumberOf(game.lobby.currentRoom.course)));
}
