/*
 * Drives a UI through simulated input and time. Input helpers change the device state and then run
 * a Frame, which updates the scene, advances the device frame and draws. Wait and Settle call
 * UpdateScene repeatedly and draw only at the end; derived rigs override UpdateScene and DrawScene
 * to put their own tasks into the same loop.
 */
#include "support/ui/ui_rig.h"

#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMsPerSecond = 1000.0f;

/// What every UI asks for, so that the log stays quiet. A test's own files hide these.
std::vector<NamedBytes> UsualFiles()
{
    return {{"Emoticon.xml", "<emoticon/>"}, {"icons.bres", MakeZip({PackImage("Emoticon", 4, 4, kWhite)})}};
}

// A window that is closed or not yet live still counts as unsettled, since it has yet to leave or
// arrive. A hidden one counts as settled without a look at its children; a visible one needs its
// whole subtree at rest.
bool IsSettled(const FrWnd& window)
{
    if (window.IsClosed() || !window.IsLive())
        return false;
    if (!window.IsVisible())
        return true;
    const FrWnd::Children& children = window.GetChildren();
    return !window.IsInTransition() &&
           std::all_of(children.begin(), children.end(), [](const auto& child) { return IsSettled(*child); });
}

} // namespace

NamedBytes LayoutFile(std::string_view name, std::string_view elements)
{
    return {name, "<resource>" + std::string(elements) + "</resource>"};
}

NamedBytes PackImage(std::string_view name, int width, int height, uint32_t argb)
{
    return {std::string(name) + ".tga", EncodeTga(SolidImage(width, height, argb))};
}

UiRig::UiRig(std::string_view elements, const std::vector<NamedBytes>& files) : AppRig(UsualFiles())
{
    m_editBuffer.emplace();
    std::vector<NamedBytes> own = files;
    own.push_back(LayoutFile("test.xml", elements));
    Content().Mount(own);
    if (!m_root.LoadLayout("test.xml", true))
        throw std::runtime_error("the test's layout does not load");
}

void UiRig::Show(std::string_view screen, FrEventHandler* receiver)
{
    if (!m_root.ShowScreen(screen, receiver))
        throw std::runtime_error("no such screen: " + std::string(screen));
    Settle();
}

void UiRig::Frame(float seconds)
{
    // Steps are whole milliseconds, rounded to the nearest: 0.0166 seconds becomes 17.
    UpdateScene(Step(static_cast<uint32_t>(std::lround(seconds * kMsPerSecond))));
    NextFrame();
    DrawScene();
}

void UiRig::Wait(float seconds)
{
    // Drawing is what takes the time here, so only the last frame is drawn.
    for (long frames = std::lround(seconds / kFrameSeconds); frames > 1; --frames)
        UpdateScene(Step());
    Frame();
}

void UiRig::Settle()
{
    constexpr int kPatience = 200;
    // The screen's fade must have ended too, not only the windows' own transitions. After 200
    // updates without rest it throws instead of looping forever.
    for (int frame = 0; !IsSettled(Desktop()) || Manager().GetRenderer().GetAlpha() < 1.0f; ++frame) {
        if (frame == kPatience)
            throw std::runtime_error("the UI does not come to rest");
        UpdateScene(Step());
    }
    Frame();
}

void UiRig::MoveTo(Vec2 point)
{
    PointAt(point);
    Frame();
}

void UiRig::MouseDown(int button)
{
    PressButton(button);
    Frame();
}

void UiRig::MouseUp(int button)
{
    ReleaseButton(button);
    Frame();
}

void UiRig::ClickAt(Vec2 point, int button)
{
    MoveTo(point);
    MouseDown(button);
    MouseUp(button);
}

void UiRig::Click(std::string_view path, int button)
{
    ClickAt(Find(path).GetScreenRect().Centre(), button);
}

void UiRig::Drag(Vec2 from, Vec2 to)
{
    MoveTo(from);
    MouseDown();
    MoveTo(to);
    MouseUp();
}

void UiRig::Wheel(int notches)
{
    TurnWheel(notches);
    Frame();
}

void UiRig::Tap(int keyCode)
{
    // The frame between press and release lets the UI see the key held for one update.
    PressKey(keyCode);
    Frame();
    ReleaseKey(keyCode);
    Frame();
}

void UiRig::Type(std::string_view text)
{
    // Sends one byte per frame, so a multi-byte character arrives spread over several frames.
    for (const char character : text) {
        DeviceRig::Type({&character, 1});
        Frame();
    }
}

FrForm* FindLiveForm(FrDesktop& desktop, std::string_view name)
{
    // Searches from the topmost window down and skips closing forms, so a live form is found even
    // under a closing one of the same name.
    const FrWnd::Children& windows = desktop.GetChildren();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        auto* form = dynamic_cast<FrForm*>(window->get());
        if (form && form->GetName() == name && !form->IsClosing() && !form->IsClosed())
            return form;
    }
    return nullptr;
}
