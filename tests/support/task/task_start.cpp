/*
 * Holds the game lock throughout the start and updates by zero seconds, so the start advances
 * without adding task time.
 */
#include "support/task/task_start.h"

#include "platform/game_lock.h"
#include "task/task.h"

#include <stdexcept>
#include <string>

void StartTask(CTaskManager& tasks, std::string_view taskClass)
{
    const GameLock lock;
    if (!tasks.SwitchTask(taskClass))
        throw std::runtime_error("there is no task " + std::string(taskClass));
    while (!tasks.GetCurrentTask()->IsStarted())
        tasks.Update(0);
}
