#include "task/messages/myroom_entry.h"

#include "app/pointer/mouse_cursor.h"
#include "task/messages/actor_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"

void SwitchToMyRoom(std::string_view room)
{
    if (CMouseCursor* pointer = CMouseCursor::Find())
        pointer->SetHold(false);
    if (CTaskManager* tasks = CTaskManager::Find()) {
        tasks->RequestSwitch(kMyRoomTask);
        tasks->PostMessage(kMyRoomActor, MakeMessage<kShowPageMessage>(room));
    }
}
