// The two passes of a frame over the window tree: the update, which shares out the input from the front to the back,
// and the drawing, from the back to the front. Handlers add windows in the middle of both, so children are walked by
// index.
#include "engine/core/draw2d/screen_shapes.h"
#include "ui/controls/scroll_bar.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/text_input/edit_buffer.h"
#include "ui/wnd.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDoubleClickSeconds = 0.5f;
// A smaller wheel value counts as no turn at all.
constexpr float kSmallestWheelStep = 0.00001f;

/// Runs the handler if the event is still there, and hides it from the windows behind if the handler consumes it.
template <class Handler>
void Offer(FrInputState& input, uint32_t event, Handler handler)
{
    if ((input.events & event) && handler() == FrMouseResult::Consumed)
        input.events &= ~event;
}

} // namespace

void FrWnd::UpdateTree(float dt, FrInputState& input, bool nested)
{
    // A floating window gets a separate call with nested false. Without this test it would be
    // updated twice in a frame.
    if (m_closed || (nested && HasStyle(FrStyle::kFloating)))
        return;
    // The first visit only makes the window live, so one created by a handler earlier in the pass
    // does not also receive the press that created it.
    if (!m_live) {
        m_live = true;
        return;
    }
    if (!IsVisible())
        return;
    if (IsInTransition()) {
        AdvanceZoom(dt);
        return;
    }

    // Children lie in front of their parent, so they get the first chance to consume the input.
    // One of their handlers may close this window, hence the test that follows.
    UpdateChildren(dt, input);
    if (m_closed)
        return;
    Update(dt);
    // Only this window's own input is held back. Its children had theirs above, unless the desktop
    // is disabled, which stops input for the whole tree.
    if (IsEnabled() && m_manager->GetDesktop()->IsEnabled())
        TakeInput(dt, input);
}

// At 0.08 seconds a frame each step is 0.4. Opening runs 0.4, 0.8, 1.2 and snaps to 1 on the third
// step; closing from 1 runs 0.6, 0.2, -0.2 and ends at 0.
void FrWnd::AdvanceZoom(float dt)
{
    if (m_zoom == Zoom::Opening) {
        m_transition += dt * kZoomPerSecond;
        if (m_transition > kZoomSnapsOpenAt) {
            m_transition = 1.0f;
            m_zoom = Zoom::None;
            // The controls waited for the zoom, not for a frame of their own: they are drawn with the window from now
            // and take input with it from the next update, so that no key reaches the form before its fields.
            for (const auto& child : m_children)
                child->GoLiveWithChildren();
        }
    } else {
        // Starts from wherever the opening zoom had got to, so a window closed halfway shrinks
        // from that size.
        m_transition -= dt * kZoomPerSecond;
        if (m_transition < 0.0f) {
            m_transition = 0.0f;
            m_closed = true;
        }
    }
}

// Goes down to the lowest level at once. Left to the update pass, every level would wait one more
// frame than the one above it.
void FrWnd::GoLiveWithChildren()
{
    GoLive();
    for (const auto& child : m_children)
        child->GoLiveWithChildren();
}

void FrWnd::UpdateChildren(float dt, FrInputState& input)
{
    // Runs from the top child to the bottom one. If the fifth of five children removes three,
    // min(4, 2) continues with the second of those left. Children added meanwhile stand behind the
    // count and wait for the next frame.
    for (size_t count = m_children.size(); count > 0; count = std::min(count - 1, m_children.size())) {
        FrWnd& child = *m_children[count - 1];
        // A closed child is deleted here, before its own update is entered, so none of its methods
        // is running in this walk.
        if (child.m_closed)
            DeleteClosedChild(child);
        else
            child.UpdateTree(dt, input, true);
    }
}

void FrWnd::DeleteClosedChild(FrWnd& child)
{
    child.ReleaseFocus();
    // Read now because RemoveChild destroys the child. ActivateTop comes after that, when the
    // child can no longer be chosen.
    const bool wasActive = child.m_active;
    RemoveChild(child);
    if (wasActive)
        m_manager->ActivateTop();
}

void FrWnd::TakeInput(float dt, FrInputState& input)
{
    if (m_doubleClick.timeLeft && (*m_doubleClick.timeLeft -= dt) < 0.0f)
        m_doubleClick.timeLeft.reset();
    // Comes before the tests below, so the focused window gets its keys even with kNoMouse or in
    // an inactive form.
    if (input.focus == this && input.textInput)
        OnKey(*input.textInput);
    if (HasStyle(FrStyle::kNoMouse) || !IsInActiveForm())
        return;

    FrWnd* const capture = GetCapture();
    // While another window holds the capture, this one gets no mouse. A holder that has left the
    // desktop's tree would block the mouse for good, so its capture is taken away.
    if (!capture || capture == this)
        TakeMouse(dt, input);
    else if (!m_manager->IsInDesktopTree(capture))
        capture->ReleaseCapture();
}

void FrWnd::TakeMouse(float dt, FrInputState& input)
{
    const Vec2 pointer = input.pointer;
    const bool inside = IsPointInside(pointer);
    OnHover(inside, pointer);
    if (HasStyle(FrStyle::kHoverEvents))
        CountHoverTime(dt, inside, input);
    if (std::abs(input.wheel) >= kSmallestWheelStep)
        OnMouseWheel(input);
    // Hover and wheel were handled wherever the pointer is. The rest needs it inside, or the
    // capture, which lets a drag go on beyond the edge.
    if (!inside && !HasCapture())
        return;

    if (input.events & FrMouseEvent::kMoved)
        OnMouseMove(pointer);
    // A press and a release that fall in the same frame arrive in that order.
    Offer(input, FrMouseEvent::kLeftPressed, [&] { return PressLeft(input); });
    Offer(input, FrMouseEvent::kLeftReleased, [&] { return ReleaseLeft(pointer); });
    Offer(input, FrMouseEvent::kRightPressed, [&] { return OnRButtonDown(pointer); });
    Offer(input, FrMouseEvent::kRightReleased, [&] { return OnRButtonUp(pointer); });
}

void FrWnd::CountHoverTime(float dt, bool inside, FrInputState& input)
{
    if (!inside) {
        m_hover.elapsed = 0.0f;
        // PointerLeft is raised only if PointerRested was, so the two come in pairs.
        if (std::exchange(m_hover.fired, false))
            RaiseEvent(FrEvent::PointerLeft);
        return;
    }
    // Windows in front come first and claim the hover even after their event has fired, which
    // keeps the ones behind from counting.
    if (std::exchange(input.hoverClaimed, true) || m_hover.fired)
        return;
    m_hover.elapsed += dt;
    // With a delay of 0.5 and frames of 0.2 seconds, the third frame reaches 0.6 and raises the
    // event, once per stay.
    if (m_hover.elapsed > m_hover.delay) {
        m_hover.elapsed = 0.0f;
        m_hover.fired = true;
        RaiseEvent(FrEvent::PointerRested);
    }
}

FrMouseResult FrWnd::PressLeft(FrInputState& input)
{
    PickWheelTarget(input);
    // The second press must hit the very same point in time. It only arms the double click:
    // OnLButtonDown is not called again, and ReleaseLeft does the rest.
    if (m_doubleClick.timeLeft && input.pointer == m_doubleClick.firstPress) {
        m_doubleClick.armed = true;
        return FrMouseResult::Consumed;
    }
    // A press passed on starts no double click and moves no focus; both are left to a window
    // behind.
    if (OnLButtonDown(input.pointer) == FrMouseResult::PassedOn)
        return FrMouseResult::PassedOn;

    if (!HasStyle(FrStyle::kNoDoubleClick)) {
        m_doubleClick.timeLeft = kDoubleClickSeconds;
        m_doubleClick.firstPress = input.pointer;
    }
    FocusByPress(input);
    return FrMouseResult::Consumed;
}

void FrWnd::PickWheelTarget(FrInputState& input)
{
    for (FrWnd* candidate : {this, m_linkedScrollBar}) {
        FrScrollBar* bar = candidate ? candidate->AsScrollBar() : nullptr;
        if (bar && !bar->HasStyle(FrStyle::kWheelDisabled)) {
            // A bar with nothing to scroll clears the target instead of leaving the wheel with an
            // earlier one.
            input.wheelTarget = bar->CanScroll() ? bar : nullptr;
            return;
        }
    }
}

void FrWnd::FocusByPress(FrInputState& input)
{
    if (input.focus != this) {
        // Clears the focus wherever it is, so a press on a window that cannot have it still takes
        // it from the old one.
        m_manager->GetDesktop()->ReleaseFocus();
        SetFocus(true);
    } else if (HasStyle(FrStyle::kFocusable)) {
        if (auto line = HitTestLine(&input.pointer)) {
            m_text = std::move(*line);
            m_manager->LoadEditBuffer(m_text);
        }
    }
}

FrMouseResult FrWnd::ReleaseLeft(Vec2 pointer)
{
    if (!m_doubleClick.armed)
        return OnLButtonUp(pointer);
    // Reset before the handler runs, and the timer with it, so a third press counts as a first
    // one.
    m_doubleClick = {};
    OnLButtonDblClk(pointer);
    return FrMouseResult::Consumed;
}

void FrWnd::DrawTree(bool nested, bool drawChildren, bool drawSelf)
{
    if ((nested && HasStyle(FrStyle::kFloating)) || !m_live || !IsVisible() || m_closed)
        return;
    if (IsInTransition()) {
        DrawZoomOutline();
        return;
    }
    FrRenderer& renderer = GetRenderer();
    const FrWnd* const outerWindow = renderer.GetDrawingWindow();
    const FrWnd* const outerLayer = renderer.GetDrawingLayer();
    // A form, or a floating window, covers what was drawn before it; only a check of the layout asks which.
    const bool layer =
        renderer.IsRecordingTexts() && (!m_parent || dynamic_cast<const FrForm*>(this) || HasStyle(FrStyle::kFloating));
    // Each window restores the renderer's values when it is done, so its parent and siblings find
    // their own again.
    renderer.SetDrawingWindow(this, layer ? this : outerLayer);
    if (drawSelf)
        Draw();
    // The last child is drawn last and ends up on top. One added while drawing is not live yet and
    // returns at once.
    for (size_t i = 0; drawChildren && i < m_children.size(); ++i)
        m_children[i]->DrawTree(true, true, true);
    renderer.SetDrawingWindow(outerWindow, outerLayer);
}

void FrWnd::DrawZoomOutline() const
{
    const auto between = [this](float Rect::*value) {
        // At 0.25 of the way from x = 100 to x = 20 the outline stands at 0.75 * 100 + 0.25 * 20 =
        // 80.
        return (1.0f - m_transition) * m_transitionFrom.*value + m_transition * m_rect.*value;
    };
    const Rect outline{between(&Rect::x), between(&Rect::y), between(&Rect::width), between(&Rect::height)};
    VDrawRectOutline(GetRenderer().GetView(), outline, 0, kWhite);
}
