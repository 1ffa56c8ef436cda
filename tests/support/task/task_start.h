// Starting a real task in a rig, the way the client's loop does, with no frame drawn.
#pragma once

#include "task/task_manager.h"

#include <string_view>

/// Switches to the task of that class under the game lock and updates it until it has started. Throws, and so fails
/// the test, when there is no such task.
void StartTask(CTaskManager& tasks, std::string_view taskClass);
