// The shop on the stand-in server: from the room list through every page, a purchase, back, and on to my room.
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ShopWalk, EveryPageAndBackToTheRoomList)
{
    SampleGame game;
    const char* pictures = std::getenv("SCENE_PICTURES"); // for a person to look at
    Walk walk{game.Player(), pictures ? pictures : ""};
    walk.LogIn(StandInServer::Accounts().front());
    walk.ChooseServer();
    walk.EnterChannel();
    walk.VisitTheShop();
    EXPECT_TRUE(IsCurrentTask(kLobbyTask));
    EXPECT_EQ(walk.LayoutFaultCount(), 0u)
        << "texts cut or drawn over each other, or buttons out of place, logged above";
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
