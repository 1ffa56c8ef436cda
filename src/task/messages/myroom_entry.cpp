/*
 * Supplies my room's task and main actor to SwitchToTaskPage.
 */
#include "task/messages/myroom_entry.h"

#include "task/messages/actor_messages.h"
#include "task/task_names.h"

void SwitchToMyRoom(std::string_view room)
{
    SwitchToTaskPage(kMyRoomTask, kMyRoomActor, room);
}
