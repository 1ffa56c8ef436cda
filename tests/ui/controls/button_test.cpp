#include "controls_rig.h"

#include "ui/controls/button.h"
#include "ui/controls/text_button.h"

namespace {

constexpr Vec2 kOnButton{20, 20};
constexpr Vec2 kElsewhere{200, 200};

std::string Button(std::string_view params)
{
    return Item("BUTTON", "b", "10 10", "normal=red;over=green;selected=blue;" + std::string(params));
}

TEST(Button, ShowsItsStateAndRestsAfterAPush)
{
    ControlsRig ui(Button("style=2"));
    ui.Open();
    EXPECT_EQ(ui.Pixel(20, 20), ControlsRig::kRed);
    ui.MoveTo(kOnButton);
    EXPECT_EQ(ui.Pixel(20, 20), ControlsRig::kGreen);

    ui.ClickAt(kOnButton, MouseButton::kRight);
    ui.ClickAt(kOnButton);
    ui.Frame(0.7f);
    ui.ClickAt(kOnButton);
    EXPECT_EQ(ui.TakeEvents(), "b:press b:click");
    EXPECT_NE(ui.Pixel(20, 20), ControlsRig::kGreen);

    ui.Frame(0.6f);
    ui.Drag(kOnButton, kElsewhere);
    EXPECT_EQ(ui.TakeEvents(), "b:press");

    ui.Find<FrButton>("b").SetRightButton(true);
    ui.Frame(1.2f);
    ui.ClickAt(kOnButton, MouseButton::kRight);
    EXPECT_EQ(ui.TakeEvents(), "b:rpress b:rclick");
}

TEST(Button, ToggleHasFlippedByTheTimeOfItsClick)
{
    ControlsRig ui(Button("pushstyle=2"));
    std::vector<bool> seen;
    ui.Receiver().AddEvents(&ui, "PAGE").Click("b", [&](FrButton& button) { seen.push_back(button.IsSelected()); });
    ui.Open();
    ui.Drag(kOnButton, kElsewhere);
    ui.ClickAfresh(kOnButton);
    ui.ClickAfresh(kOnButton);
    EXPECT_EQ(seen, (std::vector{true, false, true}));
}

TEST(Button, LatchHoldsUntilItIsLetGo)
{
    ControlsRig ui(Button("pushstyle=3;style=2"));
    ui.Open();
    ui.ClickAfresh(kOnButton);
    ui.ClickAfresh(kOnButton);
    ui.MoveTo(kElsewhere);
    EXPECT_EQ(ui.TakeEvents(), "b:press b:click");
    EXPECT_EQ(ui.Pixel(20, 20), ControlsRig::kBlue);

    ui.Find<FrButton>("b").SetSelected(false);
    ui.ClickAfresh(kOnButton);
    EXPECT_EQ(ui.TakeEvents(), "b:press b:click");
}

TEST(Button, DisabledWhileHeldLetsGoOfTheMouse)
{
    ControlsRig ui(Button("") + Item("BUTTON", "other", "100 10", "normal=red"));
    ui.Open();
    ui.MoveTo(kOnButton);
    ui.MouseDown();
    ui.Find("b").Enable(false);
    ui.MouseUp();
    ui.Click("other");
    EXPECT_EQ(ui.TakeEvents(), "b:press other:press other:click");
}

TEST(TextButton, SplitsItsCaptionAndReportsOnlyANewChoice)
{
    ControlsRig ui(Item("TEXTBUTTON", "t", "0 0 400 20", "", "Hats| Shirts||Shoes"));
    ui.Open();
    auto& strip = ui.Find<FrTextButton>("t");
    ASSERT_EQ(strip.GetEntries().size(), 2);
    EXPECT_NEAR(strip.GetScreenRect().x, (400 - ui.Manager().GetTextWidth("Hats| Shirts||Shoes")) / 2, 1);
    EXPECT_EQ(strip.GetEntry(9)->text, " Shirts");

    const Vec2 onHats = strip.GetPosition() + Vec2{4, 4};
    ui.ClickAfresh(onHats);
    ui.ClickAfresh(onHats);
    EXPECT_EQ(ui.TakeEvents(), "t:click");
    EXPECT_EQ(*strip.GetSelectedData(), "Hats");
}

} // namespace
