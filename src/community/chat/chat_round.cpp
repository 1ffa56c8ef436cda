/*
 * The document is asked for its chat interface by dynamic_cast, so other documents give null.
 */
#include "community/chat/chat_round.h"

#include "task/task.h"
#include "task/task_manager.h"

IChatRound* FindChatRound()
{
    const CTask* task = CurrentTask();
    return task ? dynamic_cast<IChatRound*>(task->GetDocument()) : nullptr;
}
