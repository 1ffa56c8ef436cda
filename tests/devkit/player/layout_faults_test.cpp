/*
 * Shows small pages and forms on a UI rig and checks which overlaps and overruns count as layout
 * faults. Text checks go through Faults(), which records the texts drawn in one frame and hands
 * them to FindTextFaults; Kinds() reduces the result to a sorted list of kinds. Button checks call
 * FindButtonFaults on the manager directly, with no recorded frame. The positions in the layout
 * and the image sizes in the fixture belong together: a change to either can make or remove an
 * overlap that a test counts on.
 */
#include "devkit/player/layout_faults.h"

#include "support/ui/ui_rig.h"
#include "ui/controls/static.h"
#include "ui/form.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The buttons name no size here, so it comes from their pictures: 40 by 20 for button, 80 by 40
// for card. On the page, go covers x 200 to 240 and label starts inside it at 205. In the form,
// left covers x 100 to 140 and right starts at 130, so they share 10 pixels; edge runs from 170 to
// 210 in a form 200 wide; onCard and pressed share one place, wholly on the card.
constexpr std::string_view kLayout = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="LAYOUT" name="PAGE"><base/>
        <item type="STATIC" name="title" pos="10 10"/>
        <item type="STATIC" name="under" pos="10 200"/>
        <item type="STATIC" name="beside" pos="300 10"/>
        <item type="STATIC" name="label" pos="205 102"/>
        <item type="BUTTON" name="go" id="ART" pos="200 100"><param name="normal" var="button"/></item>
    </element>
    <element type="FORM" name="ask" size="300 100"><item type="STATIC" name="message" pos="10 30"/></element>
    <element type="FORM" name="buttons" size="200 100">
        <item type="BUTTON" name="card" id="ART" pos="10 10"><param name="normal" var="card"/></item>
        <item type="BUTTON" name="onCard" id="ART" pos="20 20"><param name="normal" var="button"/></item>
        <item type="BUTTON" name="pressed" id="ART" pos="20 20"><param name="normal" var="button"/></item>
        <item type="BUTTON" name="left" id="ART" pos="100 60"><param name="normal" var="button"/></item>
        <item type="BUTTON" name="right" id="ART" pos="130 60"><param name="normal" var="button"/></item>
        <item type="BUTTON" name="edge" id="ART" pos="170 10"><param name="normal" var="button"/></item>
    </element>)";

struct LayoutFaults : testing::Test {
    // The rig is a member, so it is complete before this body runs, although it is declared last.
    LayoutFaults() { ui.Show("PAGE"); }

    void Say(std::string_view path, std::string_view text) { ui.Find<FrStatic>(path).SetText(text); }
    /// Of the next frame.
    std::vector<TextFault> Faults()
    {
        std::vector<FrDrawnText> drawn;
        ui.Manager().GetRenderer().RecordTexts(&drawn);
        ui.Frame();
        // Recording must end before the return, because the renderer was given a pointer to the
        // local list.
        ui.Manager().GetRenderer().RecordTexts(nullptr);
        return FindTextFaults(ui.Manager(), drawn);
    }
    std::vector<TextFault::Kind> Kinds()
    {
        std::vector<TextFault::Kind> kinds;
        for (const TextFault& fault : Faults())
            kinds.push_back(fault.kind);
        // Sorted by enumerator value, so the expected lists must follow the order of the enum and
        // not the order in which faults are found.
        std::ranges::sort(kinds);
        return kinds;
    }

    UiRig ui{kLayout,
             {{"art.bres", MakeZip({PackImage("button", 40, 20, kWhite), PackImage("card", 80, 40, kWhite)})}}};
};

TEST_F(LayoutFaults, TextsApartInsideTheirClipsOrWhollyOnAButtonAreNoFault)
{
    Say("title", "A round of golf");
    Say("under", "Below it");
    Say("beside", "Far to the right");
    Say("label", "Go"); // a label on the button
    EXPECT_EQ(Kinds(), std::vector<TextFault::Kind>{});
}

TEST_F(LayoutFaults, ATextOverAnotherOverAButtonOrPastItsClipIsOneFaultEach)
{
    using enum TextFault::Kind;
    Say("title", "A title long enough to run into the next label's text");
    Say("beside", "Beside");
    Say("label", "On the button");
    Say("under", "A text that its window cuts");
    // The clip starts where the text does but is only 40 wide, less than the sentence needs.
    ui.Find<FrStatic>("under").SetClipRect(Rect{10, 200, 40, 20});
    EXPECT_EQ(Kinds(), (std::vector{Cut, OverText, OverButton}));

    const std::vector<TextFault> faults = Faults();
    const auto over = std::ranges::find(faults, OverText, &TextFault::kind);
    ASSERT_NE(over, faults.end());
    EXPECT_EQ(over->against, "beside");
    EXPECT_NE(over->Describe().find("over the text of beside"), std::string::npos) << over->Describe();
}

TEST_F(LayoutFaults, AFormOverThePageIsCheckedOnItsOwn)
{
    Say("title", "Under the form");
    FrForm* form = CreateDialog(&ui.Desktop(), "ask");
    ASSERT_NE(form, nullptr);
    form->Open(nullptr, FrOpen::kNone);
    ui.Settle();
    ui.Find<FrStatic>("ask.message").SetText("A message right over the page's title");
    // The message stands at y 30 in the form, so a form at y -20 puts it at 10, right on the
    // page's title. Without that overlap the empty result below would prove nothing.
    form->SetPosition({0, -20});
    ASSERT_EQ(ui.Find<FrStatic>("ask.message").GetPosition(), (Vec2{10, 10}));
    EXPECT_EQ(Kinds(), std::vector<TextFault::Kind>{}) << "the form hides the page's text";
}

TEST_F(LayoutFaults, AButtonPartlyOverAnotherOrOutOfItsFormIsAFaultButOneOnACardOrInAnothersPlaceIsNot)
{
    FrForm* form = CreateDialog(&ui.Desktop(), "buttons");
    ASSERT_NE(form, nullptr);
    form->Open(nullptr, FrOpen::kNone);
    ui.Settle();

    std::vector<std::string> faults;
    for (const ButtonFault& fault : FindButtonFaults(ui.Manager()))
        faults.push_back(fault.Describe());
    // The text for edge sorts before the one for left, which fixes the indexes used below.
    std::ranges::sort(faults);
    // The overlapping pair counts once, under left, and not a second time under right.
    ASSERT_EQ(faults.size(), 2u) << testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("buttons.edge at "), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("reaches out of its form buttons"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("buttons.left at "), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("over the button buttons.right"), std::string::npos) << faults[1];

    ui.Find<FrWnd>("buttons.right").Show(false);
    // The position is given in screen coordinates, so the form's own is added. From x 150 the
    // button ends at 190, inside the form's 200.
    ui.Find<FrWnd>("buttons.edge").SetPosition(form->GetScreenRect().Position() + Vec2{150, 10});
    EXPECT_EQ(FindButtonFaults(ui.Manager()).size(), 0u) << "a hidden button is not there to be lain over";
}

} // namespace
