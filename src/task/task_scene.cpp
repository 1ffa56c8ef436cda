/*
 * Falls back on a scene that does nothing, so callers need no null test.
 */
#include "task/task_scene.h"

namespace {

ITaskScene neutralScene;
ITaskScene* installedScene = nullptr;

} // namespace

void InstallTaskScene(ITaskScene* scene)
{
    installedScene = scene;
}

ITaskScene& GetTaskScene()
{
    return installedScene ? *installedScene : neutralScene;
}
