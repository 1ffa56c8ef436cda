// How the manager reads the input map, who has the focus and the capture, and how the edit buffer follows the focus.
#include "app/input/input_map.h"
#include "engine/core/devices/input_devices.h"
#include "ui/cursor_adapter.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/manager.h"

#include "ui/controls/edit.h"
#include "ui/text_input/edit_buffer.h"

#include <algorithm>

namespace {

uint32_t ButtonEvents(const CInputMap& input, int button, uint32_t pressed, uint32_t released)
{
    const ButtonState state = input.GetMouseButton(button);
    return state == kButtonPressed ? pressed : state == kButtonReleased ? released : 0;
}

/// Keys that no field takes would wait in the device, and turn up in whichever field gets the focus next.
void DropTypedKeys()
{
    VTextInput* device = InputDevices().textInput;
    while (device && device->ReadCode() != 0) {
    }
}

} // namespace

void FrManager::ReadInput()
{
    using namespace FrMouseEvent;
    const CInputMap& input = CInputMap::Instance();
    const Vec2 pointer = input.GetCursorPosition();

    m_input.events = (pointer != m_input.pointer ? kMoved : 0) |
                     ButtonEvents(input, MouseButton::kLeft, kLeftPressed, kLeftReleased) |
                     ButtonEvents(input, MouseButton::kRight, kRightPressed, kRightReleased);
    m_input.pointer = pointer;
    m_input.wheel = input.GetMouseDelta().z;
    m_input.hoverClaimed = false;
    m_input.textInput = GetEditBuffer();
    if (m_chatAttached && m_input.textInput)
        m_input.textInput->SetActive(true, false);
}

void FrManager::RunShortcuts()
{
    CInputMap& input = CInputMap::Instance();
    const auto isFresh = [&input](std::string_view action) { return input.IsPressed(action) == kFreshPress; };

    if (input.IsPressed("TAB") != kNotPressed && !input.IsDown("LALT") && !input.IsDown("RALT"))
        FocusNext(true);
    if (isFresh("ESCAPE") && OfferKeyToTopForm(FrOpen::kEscapeCancels, &FrForm::OnCancel))
        input.ConsumePress("ESCAPE");
    if (isFresh("ENTER") || isFresh("PADENTER")) {
        // The form answers before its fields have their turn: what was typed with the Enter reaches them first.
        if (auto* edit = dynamic_cast<FrEdit*>(m_input.focus); edit && m_input.textInput) {
            m_input.textInput->TakeWaitingKeys();
            edit->TakeTypedText();
        }
        if (OfferKeyToTopForm(FrOpen::kEnterConfirms, &FrForm::OnOK)) {
            input.ConsumePress("ENTER");
            input.ConsumePress("PADENTER");
        }
    }
}

/// True when the top form takes the key. One that is zooming swallows it without answering: opening, its fields take
/// no keys yet, and closing, it has answered already.
bool FrManager::OfferKeyToTopForm(uint32_t openFlag, bool (FrForm::*answer)())
{
    auto* form = dynamic_cast<FrForm*>(GetTopWindow());
    if (!form || !form->HasOpenFlag(openFlag) || !form->IsLive())
        return false;
    if (!form->IsClosing() && !form->IsInTransition())
        (form->*answer)();
    return true;
}

/// The topmost usable form that is active, or else the desktop.
FrWnd* FrManager::GetTopWindow() const
{
    const FrWnd::Children& windows = m_desktop->GetChildren();
    const auto top = std::find_if(windows.rbegin(), windows.rend(), [](const auto& window) {
        return window->IsActive() && window->IsVisible() && window->IsEnabled();
    });
    return top != windows.rend() ? top->get() : m_desktop.get();
}

void FrManager::SyncEditBuffer(const FrWnd* focusBefore)
{
    if (m_input.textInput)
        m_input.textInput->RunMacroKeys();
    if (m_input.focus && m_input.focus == focusBefore)
        return;
    if (!m_input.focus && !FocusNext(false)) {
        if (m_chatAttached)
            DropTypedKeys();
        return;
    }

    FrWnd& focus = *m_input.focus;
    if (auto line = focus.HitTestLine(nullptr))
        focus.m_text = std::move(*line);
    LoadEditBuffer(focus.m_text);
}

void FrManager::LoadEditBuffer(std::string_view text)
{
    if (FrEditBuffer* buffer = GetEditBuffer()) {
        buffer->Reset();
        buffer->SetText(text);
    }
}

void FrManager::SetChatInput(bool attached)
{
    m_chatAttached = attached;
    if (FrEditBuffer* buffer = GetEditBuffer())
        buffer->SetActive(attached, true);
}

bool FrManager::CanFocus(const FrWnd* window)
{
    return !window || (window->HasStyle(FrStyle::kFocusable) && window->IsVisible() && window->IsEnabled());
}

bool FrManager::SetFocus(FrWnd* window, bool loadText)
{
    if (!CanFocus(window))
        return false;
    DropFocus();
    if (!window)
        return true;

    // The handler of the lost focus may have given it away; the caller's choice holds.
    if (m_input.focus)
        m_input.focus->m_focused = false;
    window->OnSetFocus(m_input);
    if (loadText && m_chatAttached)
        LoadEditBuffer(window->GetText());
    m_input.focus = window;
    return true;
}

bool FrManager::ReleaseFocus(const FrWnd* root)
{
    if (!m_input.focus || (m_input.focus != root && !m_input.focus->IsDescendantOf(root)))
        return false;
    DropFocus();
    return true;
}

void FrManager::DropFocus()
{
    if (FrWnd* loser = std::exchange(m_input.focus, nullptr)) {
        loser->m_focused = false;
        loser->RaiseEvent(FrEvent::FocusLost, m_input);
    }
}

bool FrManager::FocusNext(bool loadText)
{
    const FrWnd* container = m_input.focus ? m_input.focus->GetParent() : GetTopWindow();
    if (!container)
        return false;

    const FrWnd::Children& siblings = container->GetChildren();
    const auto current = std::find_if(siblings.begin(), siblings.end(),
                                      [this](const auto& sibling) { return sibling.get() == m_input.focus; });
    const size_t first = current != siblings.end() ? static_cast<size_t>(current - siblings.begin()) + 1 : 0;
    for (size_t step = 0; step < siblings.size(); ++step) {
        FrWnd* candidate = siblings[(first + step) % siblings.size()].get();
        if (!candidate->IsClosed() && SetFocus(candidate, loadText))
            return true;
    }
    return false;
}

bool FrManager::SetCapture(FrWnd* window)
{
    if (m_capture)
        return false;
    m_capture = window;
    return true;
}

bool FrManager::ReleaseCapture(const FrWnd* window)
{
    if (m_capture != window)
        return false;
    m_capture = nullptr;
    return true;
}

void FrManager::MoveCursorToChild(const FrWnd& window, std::string_view childName)
{
    if (const FrWnd* child = window.FindChild(childName))
        FrCursorAdapter::MoveTo(child->GetScreenRect().Centre());
}
