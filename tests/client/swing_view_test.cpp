#include "app/app_state.h"
#include "client/app_host.h"
#include "round/data/round_document.h"
#include "round/shot/render_toggle.h"
#include "support/device/null_video_device.h"
#include "task/task_manager.h"
#include "task/task_scene.h"

#include <gtest/gtest.h>

namespace {

struct SwingDevice : NullVideoDevice {
    bool SetSwingMode(bool on) override
    {
        mode = on && accepts;
        return accepts;
    }

    bool accepts = true;
    bool mode = false;
};

/// The tasks see the round's lean drawing through the application: it stops the world's update and drawing, and a
/// task that goes away ends it.
TEST(SwingView, TheTasksSeeTheRoundsLeanDrawingAndEndItWithTheTask)
{
    AppHost host;
    InstallTaskScene(&host);
    EXPECT_FALSE(GetTaskScene().IsSwingViewOn()) << "no toggle outside a round";
    GetTaskScene().EndSwingView();

    SwingDevice device;
    {
        RoundDocument round;
        round.renderToggle = MakeSlot<CRenderToggle>(&device);
        CRenderToggle& toggle = *round.renderToggle;
        device.accepts = false;
        toggle.Enable();
        EXPECT_FALSE(GetTaskScene().IsSwingViewOn()) << "a refused switch-on keeps the world drawn";

        device.accepts = true;
        toggle.Enable();
        EXPECT_TRUE(GetTaskScene().IsSwingViewOn());
        CTaskManager tasks;
        tasks.ReleaseCurrent();
        EXPECT_FALSE(toggle.IsOn());
        EXPECT_FALSE(device.mode);
        EXPECT_FALSE(GetAppState().swingDrawing);
        EXPECT_FALSE(GetTaskScene().IsSwingViewOn());
    }
    EXPECT_FALSE(GetTaskScene().IsSwingViewOn()) << "the toggle is gone";
    InstallTaskScene(nullptr);
}

} // namespace
