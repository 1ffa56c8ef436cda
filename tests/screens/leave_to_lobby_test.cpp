#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "platform/game_lock.h"
#include "screens/leave_to_lobby.h"
#include "support/ui/ui_rig.h"
#include "task/actor_registry.h"
#include "task/messages/lobby_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "task/task_scene.h"

#include <gtest/gtest.h>

namespace {

/// What the lobby's main actor heard: each message's code, and the page of a page change.
std::vector<std::pair<int, std::string>> heard;

class CLobbyStandIn : public IActor {
    DECLARE_CLASS(CLobbyStandIn, IActor);

public:
    void OnMessage(const ActorMessage& message) override
    {
        if (message.code == LM_SHOW_PAGE)
            heard.emplace_back(message.code, Unpack<LM_SHOW_PAGE>(message).page);
        else if (message.code == LM_AFTER_ROUND)
            heard.emplace_back(message.code, "");
    }
};
REGISTER_ACTOR(CLobbyStandIn);

/// Stands in for the lobby's task, under its class name.
class CLobbyTask : public CTask {
    DECLARE_CLASS(CLobbyTask, CTask);

    void OnCreate() override { SetMain(CreateActor("CLobbyStandIn", kLobbyActor, 0, kLobbyActor)); }
};
REGISTER_CLASS(CLobbyTask);

struct LeaveToLobbyTest : testing::Test, ITaskScene {
    LeaveToLobbyTest() { InstallTaskScene(this); }

    ~LeaveToLobbyTest() override
    {
        // The task goes first, while the scene is still installed and the members it was built on
        // still exist. Clearing the scene then keeps a pointer to this fixture from outliving it.
        tasks.ReleaseCurrent();
        InstallTaskScene(nullptr);
        heard.clear();
    }

    void UpdateWorld(float) override {}
    void RenderWorld(VRenderView&) override {}
    bool IsSwingViewOn() const override { return false; }

    /// Runs the switch that the leave asked for, until the lobby has heard what was posted.
    std::vector<std::pair<int, std::string>> Arrive()
    {
        EXPECT_TRUE(tasks.IsSwitchPending());
        tasks.ProcessSwitch();
        EXPECT_TRUE(IsCurrentTask(kLobbyTask));
        while (!tasks.GetCurrentTask()->IsLoaded())
            tasks.Update(0);
        tasks.Update(0);
        // Empties the shared list while returning it, so a second Arrive in the same test sees its
        // own messages and not the earlier ones.
        return std::exchange(heard, {});
    }

    CGameInfo game;
    UiRig ui{""};
    GameLock lock;
    CTaskManager tasks{nullptr, ui.TaskServices()};
};

using Heard = std::vector<std::pair<int, std::string>>;

TEST_F(LeaveToLobbyTest, FromAChannelToTheRoomListElseToTheTopPageOrTheLogIn)
{
    // The channel's name makes the difference: with one set, the room list is followed by
    // LM_AFTER_ROUND; with the channel reset, the top page comes alone.
    game.lobby.currentChannel.name = "Free 1";
    LeaveToLobby(game);
    EXPECT_EQ(Arrive(), (Heard{{LM_SHOW_PAGE, "ROOMLIST"}, {LM_AFTER_ROUND, ""}}));

    tasks.ReleaseCurrent();
    game.lobby.currentChannel = {};
    LeaveToLobby(game);
    EXPECT_EQ(Arrive(), (Heard{{LM_SHOW_PAGE, "TOPPAGE"}}));

    tasks.ReleaseCurrent();
    LeaveToLobbyLogin();
    EXPECT_EQ(Arrive(), (Heard{{LM_SHOW_PAGE, "LOGIN"}}));
}

} // namespace
