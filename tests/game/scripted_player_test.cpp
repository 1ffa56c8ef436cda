// The scripted player looks at the game between its frames, on the main thread and without the game's lock: whatever a
// frame sets going on a worker, a task's loader above all, must be done with by then, or the player reads the very
// lists that the loader is filling. The sample game plays the same with its server in a process of its own.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "gamedata/lobby/page_names.h"
#include "lobby/core/shown_page.h"
#include "platform/worker_thread.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <gtest/gtest.h>
#include <stdexcept>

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

TEST(SampleGame, PlaysAgainstAServerInAProcessOfItsOwn)
{
    SampleGame game(ServerPlace::OwnProcess);
    Walk(game.Player(), "").ToTopPage();
    EXPECT_TRUE(IsPageShown(Page::kTop)) << "logged in, the channel chosen and the guild's news read";
    EXPECT_THROW(game.Server(), std::logic_error) << "there is no server in this process to reach into";
}

} // namespace
