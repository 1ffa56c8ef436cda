// The scripted player looks at the game between its frames, on the main thread and without the game's lock: whatever a
// frame sets going on a worker, a task's loader above all, must be done with by then, or the player reads the very
// lists that the loader is filling.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "platform/worker_thread.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptedPlayer, LooksAtTheGameOnlyOnceTheLoaderThatAFrameStartedHasDone)
{
    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
    walk.ToRoomList();

    int busyLooks = 0;
    int looks = 0;
    player.Click("shop");
    player.WaitUntil("the shop", [&] {
        ++looks;
        busyLooks += CWorkerThread::AnyBusy() ? 1 : 0;
        const CTask* task = CurrentTask();
        return task && task->IsStarted() && IsCurrentTask(kShopTask);
    });
    EXPECT_GT(looks, 1) << "the shop loads over frames";
    EXPECT_EQ(busyLooks, 0) << "of " << looks << " looks";
}

} // namespace
