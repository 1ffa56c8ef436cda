/*
 * Feeds window events to the rig and checks what keyboard, mouse and text input report. Keys,
 * buttons and movement change only with rig.UpdateInput(), so tests send events, update and then
 * ask; text is read straight from its queue without an update.
 */
#include "support/device/device_rig.h"

#include <gtest/gtest.h>

namespace {

class Input : public testing::Test {
protected:
    /// What a query answers over the next updates, as "1" for down and "0" for up.
    template <class Query>
    std::string Trace(int updates, Query isDown)
    {
        std::string trace;
        while (updates-- > 0) {
            rig.UpdateInput();
            trace += isDown() ? '1' : '0';
        }
        return trace;
    }

    std::string ReadAllText()
    {
        std::string codes;
        // A code of 0 means that the queue is empty and ends the loop.
        while (const int code = text.ReadCode())
            codes += static_cast<char>(code);
        return codes;
    }

    // Declared first, so that it is built before the references below are bound and outlives them.
    DeviceRig rig{16, 16};
    VKeyboard& keyboard = *InputDevices().keyboard;
    VMouse& mouse = *InputDevices().mouse;
    VTextInput& text = *InputDevices().textInput;
};

TEST_F(Input, PressesBetweenUpdatesAreNotLost)
{
    const auto space = [this] { return keyboard.IsKeyDown(Key::kSpace); };
    rig.TapKey(Key::kSpace);
    // A tap that began and ended between two updates still counts as down for one of them. Two
    // clicks get an update of "up" in between, or they would look like one long press.
    EXPECT_EQ(Trace(3, space), "100");

    rig.Click();
    rig.Click();
    EXPECT_EQ(Trace(5, [this] { return mouse.IsButtonDown(MouseButton::kLeft); }), "10100");
}

TEST_F(Input, AKeyThatRepeatsStaysDownSinceItsFirstPress)
{
    const uint32_t pressed = Clock::NowMs();
    rig.PressKey('W');
    rig.UpdateInput();
    rig.Time().Advance(500);
    rig.PressKey('W');
    EXPECT_EQ(Trace(3, [this] { return keyboard.IsKeyDown('W'); }), "111");
    EXPECT_EQ(keyboard.GetKeyTime('W'), pressed);
    EXPECT_FALSE(keyboard.IsKeyDown(-1) || keyboard.IsKeyDown(1000));
}

TEST_F(Input, MovementAddsUpAndCountsForOneUpdate)
{
    rig.MoveMouse(3, -4);
    rig.MoveMouse(2, 1);
    rig.TurnWheel(-2);
    rig.UpdateInput();
    const VMouseMovement moved = mouse.GetMovement();
    // The moves add up to 3 + 2 and -4 + 1, and each wheel notch counts 120.
    EXPECT_EQ(std::tuple(moved.x, moved.y, moved.wheel), std::tuple(5, -3, -240));
    rig.UpdateInput();
    EXPECT_EQ(mouse.GetMovement().x, 0);
}

TEST_F(Input, LosingTheFocusLetsGoOfEverything)
{
    rig.PressKey(Key::kLeftAlt);
    rig.PressButton();
    rig.UpdateInput();
    rig.Send({WindowEvent::Type::FocusLost});
    rig.MoveMouse(9, 9);
    rig.UpdateInput();
    EXPECT_FALSE(keyboard.IsKeyDown(Key::kLeftAlt));
    EXPECT_FALSE(mouse.IsButtonDown(MouseButton::kLeft));
    EXPECT_EQ(mouse.GetMovement().x, 0);

    rig.Send({WindowEvent::Type::FocusGained});
    // This move comes while the mouse is acquired and must survive its release; the one after the
    // release is ignored. Both fall into the same update.
    rig.MoveMouse(1, 0);
    mouse.Acquire(false);
    rig.MoveMouse(9, 9);
    rig.UpdateInput();
    EXPECT_EQ(mouse.GetMovement().x, 1);
}

TEST_F(Input, TextComesInOrderWithItsEditingKeys)
{
    rig.TapKey('A'); // The character is an event of its own.
    rig.Type("a\xE7");
    rig.TapKey(Key::kLeftControl);
    rig.TapKey(Key::kBackspace);
    rig.Send({WindowEvent::Type::Character, 0xAC41}); // Not in Latin-1, though its low byte is a letter.
    rig.TapKey(Key::kEnd);
    // Backspace gives 0x08 and End 0x1A; Control and the plain key 'A' give no code.
    EXPECT_EQ(ReadAllText(), "a\xE7\x08\x1A");

    rig.Type("stale");
    // Turning text off also throws away what was still unread, so "stale" never arrives.
    text.Enable(false);
    rig.Type("wasd");
    text.Enable(true);
    rig.Type("!");
    EXPECT_EQ(ReadAllText(), "!");
}

TEST_F(Input, AKoreanCompositionShowsUntilItEndsAndTellsTheInputMethodsMode)
{
    using enum WindowEvent::Type;
    EXPECT_TRUE(text.IsEnglishMode());
    rig.Send({Composition, 0xA1B0});
    EXPECT_EQ(text.GetComposition(), 0xA1B0);
    EXPECT_FALSE(text.IsEnglishMode());
    rig.Type("1"); // Digits and signs come uncomposed whatever the mode.
    EXPECT_FALSE(text.IsEnglishMode());
    EXPECT_EQ(text.GetComposition(), 0);

    rig.Send({Composition, 0xA1B0});
    rig.Send({Composition, 0});
    EXPECT_EQ(text.GetComposition(), 0);
    rig.Send({Composition, 0x1F600}); // beyond two bytes
    EXPECT_EQ(text.GetComposition(), 0);
    // Only a letter typed uncomposed tells that the mode is English again; the digit above did
    // not.
    rig.Type("x");
    EXPECT_TRUE(text.IsEnglishMode());
    EXPECT_EQ(ReadAllText(), "1x");
}

TEST_F(Input, IdleTimeCountsFromTheLastInputEvenWhileTextIsOff)
{
    const uint32_t start = Clock::NowMs();
    text.Enable(false);
    rig.Time().Advance(1000);
    rig.TapKey(Key::kUp);
    EXPECT_EQ(text.GetLastInputTime(), start + 1000);
    EXPECT_EQ(mouse.GetLastInputTime(), start);
    EXPECT_TRUE(text.TakeActivity());
    EXPECT_FALSE(text.TakeActivity());

    // Moves the idle time's start to now without counting as activity.
    mouse.RestartIdleTime();
    EXPECT_EQ(mouse.GetLastInputTime(), start + 1000);
    EXPECT_FALSE(mouse.TakeActivity());
}

} // namespace
