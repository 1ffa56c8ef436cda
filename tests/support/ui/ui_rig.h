// A user interface on the real device, built from a layout given in the test and worked through the input devices.
//
//     UiRig ui(R"(<element type="LAYOUT" name="PAGE"><base/> <item type="EDIT" name="id" rect="10 10 200 30"/>
//                 </element>)");
//     ui.Show("PAGE", &receiver);
//     ui.Click("id");
//     ui.Type("alice");
#pragma once

#include "support/app/app_rig.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/manager.h"
#include "ui/text_input/edit_buffer.h"
#include "ui/ui.h"

#include <stdexcept>

/// A layout file made of these <element>s.
NamedBytes LayoutFile(std::string_view name, std::string_view elements);

/// An image of one colour, as a member of an image pack; see MakeZip.
NamedBytes PackImage(std::string_view name, int width, int height, uint32_t argb);

/// The live form of that name that lies on top, or null: one that is closing or closed is gone for the player.
FrForm* FindLiveForm(FrDesktop& desktop, std::string_view name);

class UiRig : public AppRig {
public:
    static constexpr float kFrameSeconds = 0.02f;

    /// Loads "test.xml", made of `elements`, with the keyboard attached. The UI's font is there; `files` add image
    /// packs and whatever else the layout needs.
    explicit UiRig(std::string_view elements, const std::vector<NamedBytes>& files = {});
    virtual ~UiRig() = default;

    FrUI& Root() { return m_root; }
    FrManager& Manager() { return *m_root.GetManager(); }
    FrDesktop& Desktop() { return *m_root.GetDesktop(); }

    /// Shows a screen and settles.
    void Show(std::string_view screen, FrEventHandler* receiver = nullptr);
    /// The topmost visible control of that name or path. Throws, and so fails the test, when there is no such T.
    template <class T = FrWnd>
    T& Find(std::string_view path)
    {
        auto* control = dynamic_cast<T*>(Manager().FindVisibleControl(path));
        if (!control)
            throw std::runtime_error("no such control in sight: " + std::string(path));
        return *control;
    }

    // Time

    /// Samples the input, updates and draws.
    void Frame(float seconds = kFrameSeconds);
    void Wait(float seconds);
    /// Runs frames until new windows are live, zooms have ended and the screen has faded in.
    void Settle();

    // The mouse, by MouseButton code. Each step takes a frame.

    void MoveTo(Vec2 point);
    void MouseDown(int button = MouseButton::kLeft);
    void MouseUp(int button = MouseButton::kLeft);
    /// Two of these on one point within half a second are a double click.
    void ClickAt(Vec2 point, int button = MouseButton::kLeft);
    /// In the middle of the control.
    void Click(std::string_view path, int button = MouseButton::kLeft);
    void Drag(Vec2 from, Vec2 to);
    /// Positive is away from the user.
    void Wheel(int notches);

    // The keyboard

    /// Presses and releases a key.
    void Tap(int keyCode);
    void Type(std::string_view text);

protected:
    /// For a rig that brings its own content and edit buffer, and runs the UI as a part of something larger.
    explicit UiRig(RigVideo video = RigVideo::Real) : AppRig({}, video) {}
    virtual void UpdateScene(float seconds) { m_root.Update(seconds); }
    virtual void DrawScene() { m_root.Draw(true); }

private:
    std::optional<FrEditBuffer> m_editBuffer;
    FrUI m_root;
};
