#include "controls_rig.h"

#include "base/format.h"

namespace {

std::vector<NamedBytes> SkinFiles()
{
    using Rig = ControlsRig;
    std::vector<NamedBytes> pack;
    const auto add = [&](std::string_view name, int width, int height, uint32_t rgb) {
        pack.push_back(PackImage(name, width, height, kAlphaMask | rgb));
    };
    add("red", 40, 30, Rig::kRed);
    add("green", 40, 30, Rig::kGreen);
    add("blue", 40, 30, Rig::kBlue);
    add("arrow", 16, 16, Rig::kBlue);
    add("vb1", 10, 4, Rig::kYellow);
    add("vb2", 10, 4, Rig::kYellow);
    add("vb3", 10, 4, Rig::kYellow);
    for (int i = 0; i < 9; ++i) {
        add(FormatText("bfrm%02d", i), 16, 16, i == 4 ? Rig::kCentre : i % 2 ? Rig::kEdge : Rig::kCorner);
        add(FormatText("sfrm%02d", i), 8, 8, Rig::kOverlay);
    }

    VDib tall = SolidImage(100, 400, kAlphaMask | Rig::kRed);
    for (int y = Rig::kTallImageSplit; y < tall.Height(); ++y) {
        for (int x = 0; x < tall.Width(); ++x)
            tall.SetPixel32(x, y, {.green = 255, .alpha = 255});
    }
    return {{"skin.zip", MakeZip(pack)}, {"tall.tga", EncodeTga(tall)}, {"other.tga", EncodeTga(tall)}};
}

std::string Elements(std::string_view items, std::string_view others)
{
    return R"(<element type="RESOURCE" name="SKIN" filename="skin.zip"/>
        <element type="FRAME" name="BOX" res="SKIN" color="ffffffff">
            <layer type="0"/><layer type="2" bottompos="20"/>
        </element>
        <element type="LAYOUT" name="PAGE"><base/>)" +
           std::string(items) + "</element>" + std::string(others);
}

} // namespace

std::string Item(std::string_view type, std::string_view name, std::string_view rect, std::string_view params,
                 std::string_view caption, std::string_view id)
{
    std::string item =
        FormatText(R"(<item type="%s" name="%s" rect="%s" caption="%s" id="%s">)", type, name, rect, caption, id);
    while (!params.empty()) {
        const std::string_view pair = params.substr(0, params.find(';'));
        const size_t equals = pair.find('=');
        item += FormatText(R"(<param name="%s" var="%s"/>)", pair.substr(0, equals), pair.substr(equals + 1));
        params.remove_prefix(std::min(pair.size() + 1, params.size()));
    }
    return item + "</item>";
}

ControlsRig::ControlsRig(std::string_view items, std::string_view otherElements)
    : UiRig(Elements(items, otherElements), SkinFiles())
{
    const std::pair<FrEvent, const char*> noted[] = {
        {FrEvent::LeftPressed, "press"},   {FrEvent::Clicked, "click"},        {FrEvent::RightPressed, "rpress"},
        {FrEvent::RightClicked, "rclick"}, {FrEvent::DoubleClicked, "double"}, {FrEvent::TextEntered, "enter"},
    };
    auto on = m_receiver.AddEvents(this);
    for (const auto& event : noted) {
        on.Event(kAnyControl, event.first, [this, word = event.second](FrWnd& sender) {
            m_events += (m_events.empty() ? "" : " ") + sender.GetName() + ":" + word;
        });
    }
}

void ControlsRig::ClickAfresh(Vec2 point)
{
    Frame(1.5f);
    ClickAt(point);
}
