/*
 * Sends mouse and keyboard input through a UiRig and checks which window hears it, and how focus,
 * capture, hover and nested rectangles behave. Probe windows write down the presses they receive
 * and give back a result that the test can set, so a test can read who was asked and who passed
 * the input on. The Windows fixture puts probes on the desktop, where a later one lies in front of
 * an earlier one, and is itself the receiver of their events.
 */
#include "support/ui/ui_rig.h"

#include <gtest/gtest.h>

namespace {

/// Writes down the mouse input that reaches it.
struct Probe : FrWnd {
    FrMouseResult OnLButtonDown(Vec2) override { return Note("down"); }
    FrMouseResult OnLButtonUp(Vec2) override { return Note("up"); }
    void OnLButtonDblClk(Vec2) override { Note("double"); }

    FrMouseResult Note(const char* what)
    {
        // Each word ends with a space, so two clicks read "down up down up ".
        heard += std::string(what) + ' ';
        return answer;
    }

    // Empties the record as it reads it, so each check sees only what came since the last one.
    std::string TakeHeard() { return std::exchange(heard, {}); }

    std::string heard;
    FrMouseResult answer = FrMouseResult::Consumed;
};

// The handler is a base and ui a member, so the handler is built before the rig and outlives it;
// the windows can point to it for their whole life.
struct Windows : testing::Test, FrEventHandler {
    Windows() { ui.Show("PAGE", this); }

    Probe& Add(std::string_view name, const Rect& rect, uint32_t style = 0)
    {
        auto& probe = ui.Desktop().AddChild<Probe>();
        probe.Create({}, name, ui.Manager(), FrStyle::kVisible | style, rect, &ui.Desktop());
        probe.SetEventTarget(this);
        ui.Frame();
        return probe;
    }

    std::string Focus() { return ui.Manager().GetFocus() ? ui.Manager().GetFocus()->GetName() : ""; }

    UiRig ui{R"(<element type="LAYOUT" name="PAGE"><base/></element>)"};
};

TEST_F(Windows, TheTopmostWindowGetsAPressUnlessItPassesItOn)
{
    // Added first, yet it must get the click at {320, 20} before the later "back", which covers
    // that point too: floating goes before the order of adding.
    Probe& floating = Add("floating", {300, 10, 50, 50}, FrStyle::kFloating);
    Probe& back = Add("back", {10, 10, 400, 100});
    Probe& front = Add("front", {50, 50, 20, 20});

    ui.ClickAt({70, 70});
    EXPECT_EQ(front.TakeHeard(), "down up ") << "the edges count";
    ui.ClickAt({320, 20});
    EXPECT_EQ(floating.TakeHeard(), "down up ");
    EXPECT_EQ(back.TakeHeard(), "");

    front.answer = FrMouseResult::PassedOn;
    ui.ClickAt({60, 60});
    EXPECT_EQ(back.TakeHeard(), "down up ");

    // The point clicked next lies outside "front" and inside "back". The capture sends it to
    // "front" alone, although "front" still answers PassedOn.
    front.SetCapture();
    ui.ClickAt({200, 60});
    EXPECT_EQ(front.TakeHeard(), "down up down up ");
    EXPECT_EQ(back.TakeHeard(), "");
}

TEST_F(Windows, RectanglesRelativeToTheParentHoldAtEveryDepth)
{
    FrWnd* parent = &Add("outer", {100, 200, 300, 300});
    Rect expected{100, 200, 300, 300};
    for (const Rect relative : {Rect{10, 20, 200, 200}, Rect{5, 6, 100, 100}, Rect{1, 2, 50, 50}}) {
        auto& child = parent->AddChild<FrWnd>();
        child.Create({}, "inner", ui.Manager(), FrStyle::kVisible, relative, parent);
        // Each level adds its offset to the one above: the children land at {110, 220}, {115, 226}
        // and {116, 228}.
        expected = relative.Moved(expected.Position());
        EXPECT_EQ(child.GetScreenRect(), expected);
        EXPECT_EQ(child.GetRect(), relative);

        child.SetRectRelative({7, 8, 9, 10});
        EXPECT_EQ(child.GetScreenRect(), (Rect{7, 8, 9, 10}.Moved(parent->GetPosition())));
        // The rectangle is put back because the next level's expected position builds on it.
        child.SetRectRelative(relative);
        parent = &child;
    }
}

TEST_F(Windows, AWindowThatStopsFloatingDoesNotCostTheNextItsInput)
{
    AddEvents(this, "PAGE").Rest("sinker", [](FrWnd& window) { window.SetFloating(false); });
    Probe& sinker = Add("sinker", {10, 10, 50, 50}, FrStyle::kFloating);
    Probe& next = Add("next", {10, 10, 50, 50}, FrStyle::kFloating);
    ui.MoveTo({20, 20});

    sinker.answer = FrMouseResult::PassedOn;
    // Switched on only once the pointer is already there, and without delay, so that Rest comes
    // with the press and not with the move. Its handler ends the floating while the press is being
    // handed round, and "next" must still hear it.
    sinker.SetHoverEvents(true, 0.0f);
    ui.MouseDown();
    EXPECT_FALSE(sinker.HasStyle(FrStyle::kFloating));
    EXPECT_EQ(next.TakeHeard(), "down ");
}

TEST_F(Windows, ADoubleClickNeedsTheSamePointWithinHalfASecond)
{
    Probe& probe = Add("probe", {10, 10, 100, 100});
    ui.ClickAt({20, 20});
    ui.ClickAt({20, 20});
    // The second press is heard as "double" in place of a "down", and no "up" follows it.
    EXPECT_EQ(probe.TakeHeard(), "down up double ");
    // A press after a double click starts afresh. The next one is at another point, and the last
    // comes when the half second is over, so all three are plain clicks.
    ui.ClickAt({20, 20});
    ui.ClickAt({21, 20});
    ui.Wait(0.5f);
    ui.ClickAt({21, 20});
    EXPECT_EQ(probe.TakeHeard(), "down up down up down up ");
}

TEST_F(Windows, OnlyTheFrontWindowCountsHoverTimeAndReportsOnceAStay)
{
    std::string heard;
    auto on = AddEvents(this);
    on.Rest(kAnyControl, [&](FrWnd& window) { heard += '+' + window.GetName(); });
    on.Leave(kAnyControl, [&](FrWnd& window) { heard += '-' + window.GetName(); });
    Add("back", {10, 10, 100, 100}).SetHoverEvents(true, 0.1f);
    Add("front", {10, 10, 50, 50}).SetHoverEvents(true, 0.1f);

    ui.MoveTo({20, 20});
    EXPECT_EQ(heard, "");
    ui.Wait(0.4f);
    ui.MoveTo({300, 300});
    // The stay of 0.4 is four times the delay but is reported once. "back" lies under the pointer
    // too, yet it counts no time and so has no leaving to report.
    EXPECT_EQ(heard, "+front-front");
}

TEST_F(Windows, TabCyclesThroughTheSiblingsThatCanTakeTheFocus)
{
    int losses = 0;
    AddEvents(this, "PAGE").FocusLost("a", [&](const FrInputState&) { ++losses; });
    Add("a", {10, 10, 20, 20}, FrStyle::kFocusable);
    Add("disabled", {40, 10, 20, 20}, FrStyle::kFocusable | FrStyle::kDisabled);
    Add("plain", {70, 10, 20, 20});
    Probe& b = Add("b", {100, 10, 20, 20}, FrStyle::kFocusable);

    // The first window that can take the focus has it without being asked. Tab then skips
    // "disabled" and "plain", and wraps from "b" back to "a".
    EXPECT_EQ(Focus(), "a");
    ui.Tap(Key::kTab);
    EXPECT_EQ(Focus(), "b");
    EXPECT_EQ(losses, 1);
    ui.Tap(Key::kTab);
    EXPECT_EQ(Focus(), "a");
    ui.Click("b");
    EXPECT_EQ(Focus(), "b");

    b.SetCapture();
    // The window goes while it holds both focus and capture; the manager must forget it in both
    // places, or it would keep pointing to a window that is gone.
    ui.Desktop().RemoveChild(b);
    EXPECT_EQ(Focus(), "");
    EXPECT_EQ(ui.Manager().GetCapture(), nullptr);
}

TEST_F(Windows, ADeadReceiverHearsNothing)
{
    Probe& probe = Add("probe", {10, 10, 20, 20});
    auto receiver = std::make_unique<FrEventHandler>();
    receiver->AddEvents(receiver.get(), "PAGE").Click("probe", [] { return false; });
    probe.SetEventTarget(receiver.get());
    // The handler's own false comes back, which proves that it was reached. With the receiver
    // gone, the same event gives true, the answer when nobody listens.
    EXPECT_FALSE(probe.RaiseEvent(FrEvent::Clicked));
    receiver.reset();
    EXPECT_TRUE(probe.RaiseEvent(FrEvent::Clicked));
}

} // namespace
