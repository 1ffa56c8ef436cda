// The controls that mainly show something: areas, frames, gauges and the viewer.
#include "controls_rig.h"

#include "engine/core/files/missing_files.h"
#include "ui/controls/area.h"
#include "ui/controls/gauge_bar_ex.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/viewer.h"

namespace {

using Rig = ControlsRig;

struct Probe {
    int x, y;
    uint32_t rgb;
};

// Draws one frame and checks the probes against a single capture of it. A distance of up to 4
// passes, which absorbs rounding.
void ExpectPixels(ControlsRig& ui, std::initializer_list<Probe> probes)
{
    ui.Frame();
    const VDib screen = ui.Capture();
    for (const Probe& probe : probes) {
        const uint32_t found = RgbAt(screen, probe.x, probe.y);
        EXPECT_LE(ColourDistance(found, probe.rgb), 4) << FormatText("%06x at %d, %d", found, probe.x, probe.y);
    }
}

// Comes first in the markup, so the other controls draw over it, and blue at a probe means that
// nothing covered it.
const std::string kBlueGround = Item("AREA", "ground", "-100 -100 900 700", "bgimg=blue;stretch=1");

TEST(Area, CentresItsImageAndLetsTheMouseThrough)
{
    ControlsRig ui(kBlueGround + Item("BUTTON", "under", "0 0", "normal=arrow") +
                   Item("AREA", "area", "0 0 101 51", "bgimg=red;center=1;stretch=1"));
    ui.Open();
    // The area is 101 by 51, so an image of even size cannot sit exactly in the middle. It starts
    // at 31, 11, and the ground still shows one pixel to the left and one above.
    ExpectPixels(ui, {{31, 11, Rig::kRed}, {70, 40, Rig::kRed}, {30, 11, Rig::kBlue}, {31, 10, Rig::kBlue}});
    ui.ClickAt({8, 8});
    EXPECT_EQ(ui.TakeEvents(), "under:press under:click");

    auto& area = ui.Find<FrArea>("area");
    EXPECT_FALSE(area.SetImageFrom("NO_PACK", "green"));
    EXPECT_TRUE(area.GetImage());
    // Both calls give false, but the failed lookup above keeps the old image while "hide" removes
    // it, so the result does not tell whether an image is left.
    EXPECT_FALSE(area.SetImage("hide"));
    EXPECT_FALSE(area.GetImage());
}

TEST(Frame, StretchesItsLayersBetweenTheCorners)
{
    ControlsRig ui(kBlueGround + Item("FRAME", "box", "100 100 200 200", "", "", "BOX") +
                   Item("FRAME", "tiny", "300 100 310 110", "", "", "BOX"));
    ui.Open();
    // The corners reach 16 pixels in from each side. The tiny frame asks for 10 by 10 but is drawn
    // at two corners, 32 pixels, which puts 331, 131 in its last corner.
    ExpectPixels(ui, {{115, 115, Rig::kCorner},
                      {184, 184, Rig::kCorner},
                      {199, 199, Rig::kCorner},
                      {150, 108, Rig::kEdge},
                      {108, 150, Rig::kEdge},
                      {150, 150, Rig::kCentre},
                      {150, 176, Rig::kOverlay},
                      {200, 150, Rig::kBlue},
                      {331, 131, Rig::kCorner}});
}

TEST(Frame, DimsEachChannelOfItsSkinWhileAFormAboveItHasTheInput)
{
    ControlsRig ui(kBlueGround + Item("FRAME", "box", "100 100 200 200", "", "", "GREY"),
                   R"(<element type="FRAME" name="GREY" res="SKIN" color="ff808080"><layer type="0"/></element>
                      <element type="FORM" name="small" size="40 40"/>)");
    ui.Open();
    // Scales each channel by the tint's own. The skin's 0x80 is 128 and drops to 102, or 0x66,
    // under the form: four fifths.
    const auto corner = [](uint32_t tint) {
        uint32_t rgb = 0;
        for (const int shift : {0, 8, 16})
            rgb |= ((Rig::kCorner >> shift & 0xFF) * (tint >> shift & 0xFF) / 255) << shift;
        return rgb;
    };
    ExpectPixels(ui, {{104, 104, corner(0x808080)}});

    FrForm* form = CreateDialog<FrForm>(&ui.Receiver(), "small");
    ASSERT_NE(form, nullptr);
    form->Open({}, FrOpen::kNone);
    ui.Settle();
    ExpectPixels(ui, {{104, 104, corner(0x666666)}});
}

TEST(Controls, DrawNothingForWhatIsMissing)
{
    std::string items = kBlueGround;
    // All eight lie on one spot, and the sizes of 0 must break neither the click nor the frame.
    for (const char* type : {"FRAME", "BUTTON", "AREA", "VIEWER", "COMBOBOX", "LISTBOX", "EDIT", "TEXTBUTTON"})
        items +=
            Item(type, type, "10 10 110 110", "normal=x;bgimg=x;image=x.tga;lineheight=0;itemsize=0 0", "", "NONE");
    ControlsRig ui(items);
    ui.Open();
    ui.ClickAt({50, 50});
    ExpectPixels(ui, {{10, 10, Rig::kBlue}, {50, 50, Rig::kBlue}});
}

TEST(GaugeBar, GlidesAndFillsFromItsOrigin)
{
    ControlsRig ui(
        Item("GAUGEBAR", "g", "0 0 104 14", "color=ffff0000;bgcolor=ff000000;excolor1=ff00ff00;excolor2=ff0000ff"));
    ui.Open();
    auto& gauge = ui.Find<FrGaugeBar>("g");
    gauge.SetValue(50);
    ui.Frame(0.2f);
    EXPECT_FLOAT_EQ(gauge.GetShownValue(), 13);
    ui.Frame(1.0f);
    EXPECT_FLOAT_EQ(gauge.GetShownValue(), 50);
    gauge.SetValueNow(20);
    gauge.SetValue(60, true);
    ui.Frame(0.016f);
    EXPECT_NEAR(gauge.GetShownValue(), 20.6933, 0.001);

    gauge.SetValueNow(95);
    gauge.SetPreview(10);
    // Inside a border of 2 there is one pixel for each of the 100 units. At 95 red ends at pixel
    // 96, and a preview of 10 is cut off at 100, so green ends at 101. A preview of -10 recolours
    // 87 to 96 instead.
    ExpectPixels(ui, {{96, 7, Rig::kRed}, {97, 7, Rig::kGreen}, {101, 7, Rig::kGreen}, {102, 7, 0}});
    gauge.SetPreview(-10);
    ExpectPixels(ui, {{85, 7, Rig::kRed}, {88, 7, Rig::kBlue}, {96, 7, Rig::kBlue}, {97, 7, 0}});

    gauge.SetRange(0, 10, 5);
    EXPECT_EQ(gauge.GetShownValue(), 10);
    gauge.SetValueNow(2);
    // With the origin at 5 the value 2 fills the stretch from 2 to 5 of 10: it starts at 2 + 20
    // and is 30 wide. The empty range below must give no width at all.
    EXPECT_EQ(gauge.GetFillRect(), (Rect{22, 2, 30, 10}));
    gauge.SetRange(7, 7);
    EXPECT_EQ(gauge.GetFillRect(), (Rect{2, 2, 0, 10}));
}

TEST(GaugeBarEx, DividesItsTrackAndBlendsTowardItsSecondColour)
{
    // The track starts after the button, at 18; its 102 pixels inside the border make four cells of 24.
    ControlsRig ui(Item("GAUGEBAREX", "g", "0 0 126 20",
                        "color=ffff0000;color2=ff00ff00;bgcolor=ff000000;steps=4;left=true;normal=arrow"));
    ui.Open();
    auto& gauge = ui.Find<FrGaugeBarEx>("g");
    gauge.SetValueNow(200);
    // Four cells of 24 and three gaps of 2 take up the pixels from 21 to 122; the first gap is 45
    // and 46, the last 97 and 98.
    ExpectPixels(ui, {{21, 10, Rig::kRed}, {122, 10, Rig::kGreen}, {45, 10, 0}, {46, 10, 0}, {98, 10, 0}});
    // The value was held at 100, so one step of a quarter gives 75, and the click on the disabled
    // gauge adds nothing.
    ui.Click("left");
    gauge.Enable(false);
    ui.Click("left");
    EXPECT_EQ(gauge.GetShownValue(), 75);
}

TEST(Viewer, TakesTheWheelFromTheStartAndKeepsItsImageWhenANewOneIsMissing)
{
    ControlsRig ui(Item("VIEWER", "v", "0 0 110 100", "image=tall.tga;use_wheel=true"));
    ui.Open();
    auto& viewer = ui.Find<FrViewer>("v");
    ui.Wheel(-8);
    ForgetMissingFiles();
    EXPECT_FALSE(viewer.SetImage("missing.tga"));
    EXPECT_FALSE(viewer.SetImage(""));
    EXPECT_EQ(MissingFiles(), std::vector<std::string>{"missing.tga"}) << "it is missing content";
    // A wheel step is 20 pixels, so eight bring image row 200, where red meets green, to 40. The
    // view of 100 over 400 can go down by 300, so the next 20 steps stop at row 15.
    ExpectPixels(ui, {{50, 39, Rig::kRed}, {50, 40, Rig::kGreen}});
    ui.Wheel(-20);
    EXPECT_EQ(viewer.GetScrollBar()->GetTopRow(), 15);
    EXPECT_EQ(viewer.GetImageSize(), (Vec2{100, 400}));

    EXPECT_TRUE(viewer.SetImage("other.tga"));
    EXPECT_EQ(viewer.GetScrollBar()->GetTopRow(), 0) << "a new image starts at its top";
}

} // namespace
