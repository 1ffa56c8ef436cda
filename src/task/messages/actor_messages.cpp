/*
 * Requests a task switch and leaves the page's name as a message for the new task's main actor.
 */
#include "task/messages/actor_messages.h"

#include "app/pointer/mouse_cursor.h"
#include "task/task_manager.h"

void SwitchToTaskPage(std::string_view taskClass, std::string_view mainActor, std::string_view page)
{
    if (CMouseCursor* pointer = CMouseCursor::Find())
        pointer->SetHold(false);
    if (CTaskManager* tasks = CTaskManager::Find()) {
        // The request must come before the post, or the message would be meant for the task being
        // left.
        tasks->RequestSwitch(taskClass);
        tasks->PostMessage(mainActor, MakeMessage<kShowPageMessage>(page));
    }
}
