#include "app/app_state.h"
#include "client/app_host.h"
#include "round/data/round_document.h"
#include "round/shot/render_toggle.h"
#include "support/app/app_rig.h"
#include "support/device/null_video_device.h"
#include "support/round_task/round_task.h"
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
    const AppRig rig({}, RigVideo::DrawsNothing); // whose resources a task's loading screen reads
    AppHost host;
    InstallTaskScene(&host);
    EXPECT_FALSE(GetTaskScene().IsSwingViewOn()) << "no toggle outside a round";
    GetTaskScene().EndSwingView();

    SwingDevice device;
    {
        RoundTaskRig task;
        RoundDocument& round = task.Round();
        round.renderToggle = MakeSlot<CRenderToggle>(&device);
        CRenderToggle& toggle = *round.renderToggle;
        device.accepts = false;
        toggle.Enable();
        EXPECT_FALSE(GetTaskScene().IsSwingViewOn()) << "a refused switch-on keeps the world drawn";

        device.accepts = true;
        toggle.Enable();
        EXPECT_TRUE(GetTaskScene().IsSwingViewOn());
        GetTaskScene().EndSwingView(); // what a task's release does first
        EXPECT_FALSE(toggle.IsOn());
        EXPECT_FALSE(device.mode);
        EXPECT_FALSE(GetAppState().swingDrawing);
        EXPECT_FALSE(GetTaskScene().IsSwingViewOn());

        toggle.Enable();
        ASSERT_TRUE(device.mode);
        task.End();
        EXPECT_FALSE(device.mode) << "the task's end ends it";
        EXPECT_FALSE(GetAppState().swingDrawing);
    }
    EXPECT_FALSE(GetTaskScene().IsSwingViewOn()) << "the toggle is gone";
    InstallTaskScene(nullptr);
}

} // namespace
