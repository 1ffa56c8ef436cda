/*
 * Asks the network manager and the task manager afresh on each call and keeps nothing, so an
 * answer holds only for that moment.
 */
#include "task/session_query.h"

#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "task/task_manager.h"
#include "task/task_names.h"

SessionStatus QuerySession()
{
    return {
        .gameLinkUp = IsLinkUp(Link::Game),
        .inLobbyOrShop = IsCurrentTask(kLobbyTask) || IsCurrentTask(kShopTask),
        .inRound = IsCurrentTask(kGolfTask),
    };
}

bool IsOnlineSession(const CGameInfo& game)
{
    return IsOnlineSession(QuerySession(), game.round);
}
