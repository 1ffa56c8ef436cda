/*
 * Drives key, mouse and button events through a simulated application and checks what the input
 * object then reports about named actions, buttons and the cursor. Events queue up on the rig, and
 * the input object sees them only when the rig steps, so the tests step before they look. One step
 * is one frame: press and release edges last for that frame, while a held key carries over into
 * the next. Locks, forced input, chat mode and button swapping are laid over the same raw events.
 */
#include "base/encoding.h"
#include "support/app/app_rig.h"

#include <gtest/gtest.h>

namespace {

class InputMap : public testing::Test {
protected:
    AppRig rig;
    CInputMap& input = rig.Input();
};

TEST_F(InputMap, AnActionLastsFromItsFirstKeyDownToItsLastKeyUp)
{
    const char* up = "상"_ko;
    rig.PressKey('W');
    rig.Step();
    EXPECT_EQ(input.IsPressed(up), kFreshPress);
    EXPECT_TRUE(input.AnyCommandKey());
    input.ConsumePress(up);
    EXPECT_EQ(input.IsPressed(up), kConsumedPress);

    // The second key for the action goes down before the first comes up, and both changes land in
    // one step. The action therefore stays down with neither a press edge nor a release edge.
    rig.PressKey(Key::kUp);
    rig.ReleaseKey('W');
    rig.Step();
    EXPECT_TRUE(input.IsDown(up));
    EXPECT_FALSE(input.IsPressed(up) || input.IsReleased(up));

    rig.ReleaseKey(Key::kUp);
    rig.Step();
    EXPECT_TRUE(input.IsReleased(up));

    // A tap that starts and ends between two steps must still show up as a press, and the consumed
    // mark of the earlier press must not stick to it.
    rig.TapKey('W');
    rig.Step();
    EXPECT_EQ(input.IsPressed(up), kFreshPress);
    EXPECT_FALSE(input.IsDown("NO_SUCH_ACTION"));
}

TEST_F(InputMap, ChatSilencesOnlyTheKeysThatType)
{
    const struct {
        int key;
        const char* action;
        bool worksInChat;
    } cases[] = {
        {32, "FASTFORWARD", false}, {55, "NUM_7", false},  {133, "PAD_7", false},   {144, "PAD_0", false},
        {30, "LCONTROL", false},    {25, "FUNC_12", true}, {145, "PADENTER", true}, {1, "BANISH", true},
    };
    input.SetChatMode(true);
    for (const auto& c : cases) {
        rig.TapKey(c.key);
        rig.Step();
        // With false as the second argument the press is reported even in chat, which proves that
        // the key did arrive. IsDown and IsReleased are the queries that chat mode silences.
        EXPECT_TRUE(input.IsPressed(c.action, false)) << c.action;
        EXPECT_EQ(input.IsDown(c.action), c.worksInChat) << c.action;
        rig.Step();
        EXPECT_EQ(input.IsReleased(c.action), c.worksInChat) << c.action;
    }
}

TEST_F(InputMap, LocksHoldKeysAndButtonsBackButNotForcedOnes)
{
    input.LockAction("ENTER");
    input.LockMouse();
    rig.PressKey(Key::kEnter);
    rig.PressKey('G');
    rig.PressButton();
    rig.MoveMouse(9, 9);
    rig.TurnWheel(1);
    rig.Step();
    EXPECT_FALSE(input.IsDown("ENTER") || input.IsDown("BALL_TRACE"));
    EXPECT_EQ(input.GetMouseButton(MouseButton::kLeft), kButtonUp);
    EXPECT_EQ(input.GetMouseDelta(), Vec3{});

    // Forced input gets through while both locks are still in place. It lasts for one step, so the
    // right button reads as released after the next.
    input.ForceAction("BALL_TRACE");
    input.ForceMouseButton(MouseButton::kRight);
    rig.Step();
    EXPECT_TRUE(input.IsPressed("BALL_TRACE"));
    EXPECT_EQ(input.GetMouseButton(MouseButton::kRight), kButtonPressed);

    input.UnlockAll();
    rig.Step();
    // Enter has been held since before the lock, so lifting the lock shows it as down without a
    // new key event.
    EXPECT_TRUE(input.IsDown("ENTER"));
    EXPECT_FALSE(input.IsDown("BALL_TRACE")) << "unlocking does not enable a developer's key";
    EXPECT_EQ(input.GetMouseButton(MouseButton::kRight), kButtonReleased);

    input.SetEnabled(false);
    // Switching the input off counts at once, without a step, and the button reads as up instead
    // of passing through released.
    EXPECT_FALSE(input.IsDown("ENTER"));
    EXPECT_EQ(input.GetMouseButton(MouseButton::kRight), kButtonUp);
}

TEST_F(InputMap, TheCursorFollowsTheMouseInsideTheScreen)
{
    rig.Options().SetMouseSensitivity(2);
    rig.MoveMouse(10, -20);
    rig.TurnWheel(-1);
    rig.Step();
    // The cursor starts at 500, 300. Sensitivity 2 turns the move of 10, -20 into 20, -40, which
    // gives 520, 260. The wheel is not scaled by it: one notch back is -120.
    EXPECT_EQ(input.GetCursorPosition(), (Vec2{520, 260}));
    EXPECT_EQ(input.GetMouseDelta(), (Vec3{20, -40, -120}));

    rig.MoveMouse(-1000, 1000);
    rig.Step();
    // The move would end at -1480, 2260, and is clamped to two pixels inside the edges of an 800
    // by 600 screen.
    EXPECT_EQ(input.GetCursorPosition(), (Vec2{2, 598}));
}

TEST_F(InputMap, DoubleClicksGoByTheSwappedButtons)
{
    const auto clickAfter = [&](uint32_t ms) {
        // The click is noticed by the second step, after its time has passed, so consecutive
        // clicks are seen the full ms apart. 298 ms makes a double click and 300 ms does not.
        rig.Step(ms / 2);
        rig.Click(MouseButton::kRight);
        rig.Step(ms / 2);
        return input.IsDoubleClick(MouseButton::kLeft);
    };
    input.SetSwapButtons(true);
    EXPECT_FALSE(clickAfter(1000));
    EXPECT_TRUE(clickAfter(298));
    EXPECT_FALSE(clickAfter(300));
    EXPECT_EQ(input.GetMouseButton(MouseButton::kLeft), kButtonPressed);
    EXPECT_EQ(input.GetMouseButton(MouseButton::kRight), kButtonUp);
}

} // namespace
