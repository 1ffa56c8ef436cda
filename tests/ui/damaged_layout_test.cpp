// A layout that is damaged and still parses reaches the controls: they must build, draw and take input all the same.
#include "controls/controls_rig.h"
#include "support/common/damage.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/list_box.h"

#include <climits>

namespace {

/// Every kind of control, with `number` in each numeric setting.
Bytes EveryControl(int number, std::string_view rect)
{
    std::string params = "normal=red;rnormal=red;left=true;right=true;image=tall.tga;use_wheel=true;use_key=true";
    for (const char* key : {"style", "pushstyle", "align", "font", "charlimit", "widthlimit", "lineheight",
                            "leftmargin", "topmargin", "column", "maxlistnum", "border_thickness", "steps"})
        params += FormatText(";%s=%d", key, number);
    params += FormatText(";itemsize=%d %d", number, number);

    std::string items =
        Item("FORM", "form", rect, "modal=false", {}, "sub") + Item("FRAME", "frame", rect, {}, "a", "BOX");
    for (const char* type :
         {"STATIC", "TEXTBUTTON", "EDIT", "COMBOBOX", "BUTTON", "AREA", "LISTBOX", "GAUGEBAR", "GAUGEBAREX", "VIEWER"})
        items += Item(type, type, rect, params, "one|two");

    constexpr std::string_view kElements = R"(<element type="RESOURCE" name="SKIN" filename="skin.zip"/>
        <element type="FRAME" name="BOX" res="SKIN"><layer height="%d" pos="%d"/><layer bottompos="%d"/></element>
        <element type="FORM" name="sub" size="%d %d" frame="BOX"/>
        <element type="LAYOUT" name="PAGE"><base/>)";
    return LayoutFile("", FormatText(kElements, number, number, number, number, number) + items + "</element>").bytes;
}

struct DamagedLayout : testing::Test {
    DamagedLayout()
    {
        auto on = ui.Receiver().AddEvents(this, "PAGE");
        on.Created("LISTBOX", [](FrListBox& list) {
            for (int row = 0; row < 20; ++row)
                list.AddItem(row);
        });
        on.Created("COMBOBOX", [](FrComboBox& combo) { combo.AddString("one"); });
    }

    bool Show(const Bytes& layout)
    {
        ui.Content().Mount({{"spoilt.xml", layout}});
        ui.Root().LoadLayout("spoilt.xml", true);
        if (!ui.Root().ShowScreen("PAGE", &ui.Receiver()))
            return false;
        ui.Settle();
        return true;
    }

    /// The controls lie on top of each other, so each is hidden when it has had its turn.
    void WorkEachControl()
    {
        const FrWnd::Children& controls = ui.Desktop().GetChildren();
        for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
            ui.ClickAt({60, 30});
            ui.Wheel(-1);
            ui.Type("a");
            (*control)->Show(false);
        }
    }

    ControlsRig ui{""};
};

TEST_F(DamagedLayout, WildNumbersBreakNoControl)
{
    const struct {
        int number;
        std::string_view rect;
    } cases[] = {
        {0, "10 10 200 100"}, {-1, "10 10 200 100"}, {INT_MAX, "10 10 200 100"},        {INT_MIN, "10 10 200 100"},
        {1, "60 30 60 30"},   {1, "200 100 10 10"},  {16, "-32768 -32768 32767 32767"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Show(EveryControl(c.number, c.rect))) << c.number << " in " << c.rect;
        WorkEachControl();
    }
}

TEST_F(DamagedLayout, WhatStillParsesIsShown)
{
    int shown = 0;
    DriveDamage(
        EveryControl(2, "10 10 200 100"), [&](const Bytes& layout) { shown += Show(layout); }, 150);
    EXPECT_GT(shown, 0);
}

} // namespace
