// My room on the stand-in server: from the room list through every room and back, with nothing that needs saving.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <gtest/gtest.h>

namespace {

TEST(MyRoomWalk, EveryRoomAndBackToTheRoomList)
{
    SampleGame game;
    Walk walk{game.Player(), ""};
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    walk.EnterChannel();
    walk.VisitMyRoom();
    EXPECT_TRUE(IsCurrentTask(kLobbyTask));
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
