/*
 * Checks FindTextFaults against texts that a UI rig really draws. Each test sets texts on a shown
 * page, draws one frame with recording on and compares the kinds of fault found. The fixture's
 * page places its texts so that their length alone decides whether they stay apart or collide.
 */
#include "devkit/player/text_faults.h"

#include "support/ui/ui_rig.h"
#include "ui/controls/static.h"
#include "ui/form.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Title and beside share y 10 and start 290 pixels apart, so a title wider than that runs into
// beside. The button go covers x 200 to 240 and y 100 to 120, and label starts inside it at 205,
// 102: a short label stays on the button, a long one sticks out.
constexpr std::string_view kLayout = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="LAYOUT" name="PAGE"><base/>
        <item type="STATIC" name="title" pos="10 10"/>
        <item type="STATIC" name="under" pos="10 200"/>
        <item type="STATIC" name="beside" pos="300 10"/>
        <item type="STATIC" name="label" pos="205 102"/>
        <item type="BUTTON" name="go" id="ART" pos="200 100"><param name="normal" var="button"/></item>
    </element>
    <element type="FORM" name="ask" size="300 100"><item type="STATIC" name="message" pos="10 30"/></element>)";

struct TextFaults : testing::Test {
    TextFaults() { ui.Show("PAGE"); }

    void Say(std::string_view path, std::string_view text) { ui.Find<FrStatic>(path).SetText(text); }
    /// Of the next frame.
    std::vector<TextFault> Faults()
    {
        std::vector<FrDrawnText> drawn;
        // Recording covers just the one frame below; each call starts with an empty list, so
        // faults of earlier frames do not add up.
        ui.Manager().GetRenderer().RecordTexts(&drawn);
        ui.Frame();
        ui.Manager().GetRenderer().RecordTexts(nullptr);
        return FindTextFaults(ui.Manager(), drawn);
    }
    std::vector<TextFault::Kind> Kinds()
    {
        std::vector<TextFault::Kind> kinds;
        for (const TextFault& fault : Faults())
            kinds.push_back(fault.kind);
        // The sort makes the comparison independent of the order in which texts are drawn.
        std::ranges::sort(kinds);
        return kinds;
    }

    UiRig ui{kLayout, {{"art.bres", MakeZip({PackImage("button", 40, 20, kWhite)})}}};
};

TEST_F(TextFaults, TextsApartInsideTheirClipsOrWhollyOnAButtonAreNoFault)
{
    Say("title", "A round of golf");
    Say("under", "Below it");
    Say("beside", "Far to the right");
    Say("label", "Go"); // a label on the button
    EXPECT_EQ(Kinds(), std::vector<TextFault::Kind>{});
}

TEST_F(TextFaults, ATextOverAnotherOverAButtonOrPastItsClipIsOneFaultEach)
{
    using enum TextFault::Kind;
    Say("title", "A title long enough to run into the next label's text");
    Say("beside", "Beside");
    Say("label", "On the button");
    Say("under", "A text that its window cuts");
    ui.Find<FrStatic>("under").SetClipRect(Rect{10, 200, 40, 20});
    EXPECT_EQ(Kinds(), (std::vector{Cut, OverText, OverButton}));

    const std::vector<TextFault> faults = Faults();
    const auto over = std::ranges::find(faults, OverText, &TextFault::kind);
    // Stops the test before the end iterator could be read.
    ASSERT_NE(over, faults.end());
    EXPECT_EQ(over->against, "beside");
    EXPECT_NE(over->Describe().find("over the text of beside"), std::string::npos) << over->Describe();
}

TEST_F(TextFaults, AFormOverThePageIsCheckedOnItsOwn)
{
    Say("title", "Under the form");
    FrForm* form = CreateDialog(&ui.Desktop(), "ask");
    ASSERT_NE(form, nullptr);
    form->Open(nullptr, FrOpen::kNone);
    ui.Settle();
    ui.Find<FrStatic>("ask.message").SetText("A message right over the page's title");
    // Lifts the message from y 30 to y 10, over the title; the check that follows makes sure the
    // two really coincide.
    form->SetPosition({0, -20});
    ASSERT_EQ(ui.Find<FrStatic>("ask.message").GetPosition(), (Vec2{10, 10}));
    EXPECT_EQ(Kinds(), std::vector<TextFault::Kind>{}) << "the form hides the page's text";
}

} // namespace
