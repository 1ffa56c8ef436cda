/*
 * Requests the switch to the lobby task, then posts messages that tell the lobby which page to
 * show.
 */
#include "screens/leave_to_lobby.h"

#include "app/pointer/mouse_cursor.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/page_names.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"

namespace {

/// Null while the program ends.
CTaskManager* SwitchToLobby()
{
    // The pointer's hold is released even when there is no task manager to switch with.
    if (CMouseCursor* pointer = CMouseCursor::Find())
        pointer->SetHold(false);
    CTaskManager* tasks = CTaskManager::Find();
    if (tasks)
        tasks->RequestSwitch(kLobbyTask);
    return tasks;
}

} // namespace

void LeaveToLobby(const CGameInfo& game)
{
    CTaskManager* tasks = SwitchToLobby();
    if (!tasks)
        return;
    // An empty channel name means that the player is in no channel, so there is no room list to
    // return to and the after-round message is left out.
    if (game.lobby.currentChannel.name.Empty()) {
        tasks->PostMessage(kLobbyActor, MakeMessage<LM_SHOW_PAGE>(Page::kTop));
        return;
    }
    tasks->PostMessage(kLobbyActor, MakeMessage<LM_SHOW_PAGE>(Page::kRoomList));
    tasks->PostMessage(kLobbyActor, MakeMessage<LM_AFTER_ROUND>());
}

void LeaveToLobbyLogin()
{
    if (CTaskManager* tasks = SwitchToLobby())
        tasks->PostMessage(kLobbyActor, MakeMessage<LM_SHOW_PAGE>(Page::kLogin));
}
