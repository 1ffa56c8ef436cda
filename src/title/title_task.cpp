/*
 * Registers the title's task and document; the task creates its main actor by class name.
 */
#include "title/title_task.h"

#include "base/object_factory.h"
#include "title/title_main.h"

REGISTER_CLASS(CTitleTask);
REGISTER_CLASS(CTitleDoc);

CTitleTask::CTitleTask() = default;

void CTitleTask::OnCreate()
{
    SetMain(CreateActor("CTitleMain", kTitleActor));
}
