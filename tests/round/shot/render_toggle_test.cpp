/*
 * Runs one render toggle through switch-on, a repeated switch-on, switch-off and a refused
 * switch-on, against a fake video device that records each request and can be told to refuse. The
 * outcome is read from the toggle, from the round and from the global app state. The steps build
 * on one another, so their order matters.
 */
#include "round/shot/render_toggle.h"

#include "app/app_state.h"
#include "round/data/round_document.h"
#include "support/device/null_video_device.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SwingDevice : NullVideoDevice {
    bool SetSwingMode(bool on) override
    {
        requests.push_back(on);
        return accepts;
    }
    float GetRefreshRate() const override { return 75; }

    bool accepts = true;
    std::vector<bool> requests;
};

TEST(RenderToggle, SwitchesTheDeviceAndTheAppsFlagAndKnowsARefusal)
{
    SwingDevice device;
    AppState& app = GetAppState();
    app.swingDrawing = false;
    // Zeroed so that the 75 expected below has to come from the device's refresh rate.
    app.targetFrameRate = 0;
    RoundDocument round;
    EXPECT_FALSE(IsSwingDrawing(&round)) << "no toggle before the round's rules start";
    round.renderToggle = MakeSlot<CRenderToggle>(&device);
    CRenderToggle& toggle = *round.renderToggle;

    toggle.Enable();
    toggle.Enable(); // every frame of the gauge: asked again, still on
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(IsSwingDrawing(&round));
    EXPECT_TRUE(app.swingDrawing);
    EXPECT_EQ(app.targetFrameRate, 75.0f);
    toggle.Disable();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(app.swingDrawing);
    EXPECT_EQ(device.requests, (std::vector<bool>{true, true, false}));

    // A refused switch-on leaves the round drawing as usual, but the app's flag stays until a later accepted one ends.
    device.accepts = false;
    toggle.Enable();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(IsSwingDrawing(&round));
    EXPECT_TRUE(app.swingDrawing);
    toggle.Disable();
    EXPECT_TRUE(app.swingDrawing) << "nothing to switch off";
    // Three earlier requests plus the refused switch-on; the Disable above sent none.
    EXPECT_EQ(device.requests.size(), 4u);
    device.accepts = true;
    toggle.Enable();
    toggle.Disable();
    EXPECT_FALSE(app.swingDrawing);
}

} // namespace
