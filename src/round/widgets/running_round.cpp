/*
 * Finds the current task's round; dynamic_cast turns a null or a different document into null.
 */
#include "round/widgets/running_round.h"

#include "round/data/round_document.h"
#include "task/task.h"
#include "task/task_manager.h"

RoundDocument* RunningRound()
{
    const CTask* task = CurrentTask();
    return task ? dynamic_cast<RoundDocument*>(task->GetDocument()) : nullptr;
}
