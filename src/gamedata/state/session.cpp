/*
 * Takes a fresh snapshot of the game link and the current task at each call.
 */
#include "gamedata/state/session.h"

#include "net/network_manager.h"
#include "task/task_manager.h"

SessionStatus QuerySession()
{
    return {
        .gameLinkUp = IsLinkUp(Link::Game),
        .inLobbyOrShop = IsCurrentTask("CLobbyTask") || IsCurrentTask("CShopTask"),
        .inRound = IsCurrentTask("CGolfTask"),
    };
}
