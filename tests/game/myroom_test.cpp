// My room on the stand-in server: from the room list through every room and back, with nothing that needs saving.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(MyRoomWalk, EveryRoomAndBackToTheRoomList)
{
    SampleGame game;
    const char* pictures = std::getenv("SCENE_PICTURES"); // for a person to look at
    Walk walk{game.Player(), pictures ? pictures : ""};
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    walk.EnterChannel();
    walk.VisitMyRoom();
    EXPECT_TRUE(IsCurrentTask(kLobbyTask));
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
