// A window's place in the tree, its geometry and its state. The passes of a frame are in wnd_frame.cpp.
#include "ui/wnd.h"

#include "app/sound/wave_sound_table.h"
#include "base/object_factory.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/layout/control_desc.h"
#include "ui/manager.h"

#include <algorithm>

REGISTER_CLASS(FrWnd);

namespace {

// The scan runs in creation order, so when several children match, the oldest one wins, which is
// also the one furthest back.
template <class Predicate>
FrWnd* FindFirst(const FrWnd::Children& children, Predicate matches)
{
    const auto found =
        std::find_if(children.begin(), children.end(), [&](const auto& child) { return matches(*child); });
    return found != children.end() ? found->get() : nullptr;
}

/// A close callback may add children, so the list is walked by index.
template <class Predicate>
void CloseEach(const FrWnd::Children& children, bool animate, Predicate chosen)
{
    for (size_t i = 0; i < children.size(); ++i) {
        FrWnd& child = *children[i];
        // A child that is still zooming shut does not count as closed, so a second call with
        // animate false reaches it, and the base Close then ends its zoom at once.
        if (chosen(child) && !child.HasStyle(FrStyle::kPersistent) && !child.IsClosed())
            child.Close(animate);
    }
}

} // namespace

FrWnd::~FrWnd()
{
    // A window that dies before Create has no manager to tell.
    if (m_manager)
        m_manager->ForgetWindow(this);
    // Done in the body, while the other members still exist. Left to the destructor of m_children,
    // the children would die with the list half torn down.
    DeleteChildren();
}

FrWnd& FrWnd::AddChild(std::unique_ptr<FrWnd> child)
{
    child->m_parent = this;
    // The vector may move its pointers as it grows, but the window itself stays where it is, so
    // the returned reference holds until the child is deleted.
    return *m_children.emplace_back(std::move(child));
}

void FrWnd::Create(std::string_view text, std::string_view name, FrManager& manager, uint32_t style, const Rect& rect,
                   FrWnd* parent)
{
    m_text = text;
    m_name = name;
    // Init has to come first: it stores the style that the floating test below reads, and an
    // override still sees the rectangle relative to the parent.
    Init(manager, style, rect, parent);
    m_id = manager.TakeWindowId();
    if (HasStyle(FrStyle::kFloating))
        manager.AddFloating(this);
    // From here on m_rect is in screen pixels. With the parent at (100, 50), a rectangle at (10,
    // 20) ends up at (110, 70).
    if (parent)
        m_rect = m_rect.Moved(parent->GetPosition());
}

void FrWnd::Create(const FrControlDesc& desc, FrManager& manager, uint32_t style, FrWnd* parent)
{
    Create(desc.caption, desc.name, manager, style, desc.GetRect(), parent);
}

void FrWnd::Init(FrManager& manager, uint32_t style, const Rect& rect, FrWnd* parent)
{
    m_manager = &manager;
    m_style = style;
    m_rect = rect;
    m_parent = parent;
}

// Only marks the window and never deletes it, so a handler of the window itself may call this. The
// parent's UpdateChildren deletes it in a later pass, once m_closed is set.
bool FrWnd::Close(bool animate)
{
    if (m_closed)
        return true;
    ReleaseFocus();
    // A hidden window is not updated, so its zoom would never end.
    const bool zoom = animate && IsVisible();
    m_zoom = zoom ? Zoom::Closing : Zoom::None;
    // Without a zoom the window counts as closed at once. With one, AdvanceZoom sets the flag when
    // the outline has shrunk to nothing.
    m_closed = !zoom;
    return true;
}

// A pointer that is not a direct child matches nothing, and the call then has no effect.
void FrWnd::CloseChild(FrWnd* child, bool animate)
{
    CloseEach(m_children, animate, [child](const FrWnd& each) { return !child || &each == child; });
}

void FrWnd::CloseChildForms(bool animate)
{
    CloseEach(m_children, animate, [](const FrWnd& child) { return child.IsForm(); });
}

// Ownership passes to the caller, and dropping the result deletes the child. Null means that it
// was not a direct child of this window.
std::unique_ptr<FrWnd> FrWnd::RemoveChild(FrWnd& child)
{
    const auto place =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& each) { return each.get() == &child; });
    if (place == m_children.end())
        return nullptr;
    // The pointer is moved out before the erase, which then removes an empty slot instead of
    // destroying the window.
    std::unique_ptr<FrWnd> removed = std::move(*place);
    m_children.erase(place);
    removed->m_parent = nullptr;
    // The link does not own the scroll bar and would dangle once the caller lets the bar go.
    if (m_linkedScrollBar == &child)
        m_linkedScrollBar = nullptr;
    return removed;
}

// Takes the front child afresh each round, so it does not matter if a destructor changes the list.
// The pointer that RemoveChild returns is dropped, and that is what deletes the child.
void FrWnd::DeleteChildren()
{
    // Each is unlinked before it dies, because a dialog's destructor may walk this list to close other forms.
    while (!m_children.empty())
        RemoveChild(*m_children.front());
}

FrWnd* FrWnd::FindChild(std::string_view name) const
{
    return FindFirst(m_children, [name](const FrWnd& child) { return child.m_name == name; });
}

FrWnd* FrWnd::FindChildByText(std::string_view text) const
{
    return FindFirst(m_children, [text](const FrWnd& child) { return child.m_text == text; });
}

FrWnd* FrWnd::FindChildByStyle(uint32_t anyOf) const
{
    return FindFirst(m_children, [anyOf](const FrWnd& child) { return child.HasStyle(anyOf); });
}

FrForm* FrWnd::FindChildForm(std::string_view name) const
{
    // The cast is unchecked: a class may return true from IsForm only if it derives from FrForm.
    return static_cast<FrForm*>(
        FindFirst(m_children, [name](const FrWnd& child) { return child.m_name == name && child.IsForm(); }));
}

// Climbs the parent links. A window is not its own descendant, and a null ancestor gives false.
bool FrWnd::IsDescendantOf(const FrWnd* ancestor) const
{
    return m_parent && (m_parent == ancestor || m_parent->IsDescendantOf(ancestor));
}

FrRenderer& FrWnd::GetRenderer() const
{
    return m_manager->GetRenderer();
}

FrEmoticonRenderer& FrWnd::GetEmoticonRenderer() const
{
    return m_manager->GetEmoticonRenderer();
}

void FrWnd::SetPosition(Vec2 position)
{
    // Taken before m_rect changes. Moving from (10, 10) to (30, 15) gives a shift of (20, 5), so a
    // child at (12, 18) goes to (32, 23) and passes the same shift on to its own children.
    const Vec2 shift = position - GetPosition();
    m_rect.x = position.x;
    m_rect.y = position.y;
    for (const auto& child : m_children)
        child->SetPosition(child->GetPosition() + shift);
}

void FrWnd::SetRect(const Rect& screenRect)
{
    // The move comes first because it carries the children along. The new size leaves theirs
    // alone, and Refresh runs only when the whole rectangle is in place.
    SetPosition(screenRect.Position());
    m_rect.width = screenRect.width;
    m_rect.height = screenRect.height;
    Refresh();
    for (const auto& child : m_children)
        child->Refresh();
}

Vec2 FrWnd::GetAncestorOffset() const
{
    // The parent's position is already on the screen, with its own ancestors' in it.
    return m_parent ? m_parent->GetPosition() : Vec2{};
}

Rect FrWnd::GetRect() const
{
    // Undoes the shift that Create applied: a window at (110, 70) on the screen, in a parent at
    // (100, 50), reports (10, 20).
    return m_rect.Moved(GetAncestorOffset() * -1.0f);
}

void FrWnd::SetRectRelative(const Rect& rect)
{
    SetRect(rect.Moved(GetAncestorOffset()));
}

void FrWnd::Show(bool visible)
{
    // A hidden window gets no input, yet a capture it kept would still shut the other windows out
    // of the mouse.
    if (!visible)
        ReleaseCapture();
    SetStyle(FrStyle::kVisible, visible);
}

// The style bit and the manager's list must change together, since the walk through the parents
// skips a window with the bit set. Switching off goes down the whole subtree, switching on touches
// this window alone.
void FrWnd::SetFloating(bool floating)
{
    SetStyle(FrStyle::kFloating, floating);
    if (floating) {
        m_manager->AddFloating(this);
        return;
    }
    m_manager->RemoveFloating(this);
    for (const auto& child : m_children)
        child->SetFloating(false);
}

void FrWnd::SetHoverEvents(bool on, float delay)
{
    SetStyle(FrStyle::kHoverEvents, on);
    m_hover.delay = delay;
    m_hover.elapsed = 0.0f;
}

void FrWnd::SetWheelEnabled(bool enabled)
{
    // Follows the links because PickWheelTarget tests the bit on the scroll bar, not on the window
    // linked to it. The links must not form a ring, or the loop would not end.
    for (FrWnd* window = this; window; window = window->m_linkedScrollBar)
        window->SetStyle(FrStyle::kWheelDisabled, !enabled);
}

bool FrWnd::PlayClickSound() const
{
    if (m_clickSound.empty())
        return false;
    PlayCue(m_clickSound);
    return true;
}

/// The names from the target down to this window, or from the screen if the target is none of its ancestors.
std::string FrWnd::GetEventPath() const
{
    // Take a control "ok" in a form "menu" on the screen "main". The path is "ok" if the form is
    // the target, "main.menu.ok" if the target is the desktop or no ancestor, and "." if the
    // control is its own target.
    const FrWnd* desktop = m_manager->GetDesktop();
    const FrEventHandler* target = m_eventTarget;
    if (this == desktop)
        return m_manager->GetScreenName();
    if (this == target)
        return ".";

    std::string path = m_name;
    const auto prepend = [&path](const std::string& name) { path.insert(0, 1, '.').insert(0, name); };
    // Stops short of the desktop, whose place in the path is taken by the name of the screen.
    for (const FrWnd* parent = m_parent; parent && parent != desktop; parent = parent->m_parent) {
        if (parent == target)
            return path;
        prepend(parent->m_name);
    }
    prepend(m_manager->GetScreenName());
    return path;
}

bool FrWnd::RaiseEvent(FrEvent event, FrEventArg arg)
{
    // Replaces whatever sender the caller has filled in.
    arg.sender = this;
    return !m_eventTarget || m_eventTarget->Dispatch(GetEventPath(), event, arg);
}

bool FrWnd::IsEventHandled(FrEvent event) const
{
    // Looks under the same path that RaiseEvent dispatches with, but runs no handler.
    return m_eventTarget && m_eventTarget->GetEventMap().FindEntry(GetEventPath(), event);
}

void FrWnd::Activate(bool focus)
{
    const FrWnd* modal = m_manager->GetModalForm();
    if (modal && modal != this)
        return;
    // Must precede the flag set below, which it would otherwise clear again. Without focus, forms
    // that were active stay so beside this one.
    if (focus)
        m_manager->GetDesktop()->DeactivateTree();

    FrWnd* window = this;
    while (!window->IsForm() && window->m_parent)
        window = window->m_parent;
    window->m_active = true;
}

// Releases the capture of everything below, but the window it is called on keeps its own.
void FrWnd::DeactivateTree()
{
    m_active = false;
    for (const auto& child : m_children) {
        child->ReleaseCapture();
        child->DeactivateTree();
    }
}

bool FrWnd::IsInActiveForm() const
{
    if (m_active || HasStyle(FrStyle::kPersistent))
        return true;
    // The climb ends at the nearest form, so an inactive form gets no input from an active parent
    // or desktop.
    return m_parent && !IsForm() && m_parent->IsInActiveForm();
}

bool FrWnd::SetFocus(bool loadText)
{
    return m_manager->SetFocus(this, loadText);
}

void FrWnd::ReleaseFocus()
{
    // Close may be called on a window that has been added but not yet created, and so has no
    // manager.
    if (m_manager)
        m_manager->ReleaseFocus(this);
}

bool FrWnd::SetCapture()
{
    return m_manager->SetCapture(this);
}

FrWnd* FrWnd::GetCapture() const
{
    return m_manager->GetCapture();
}

bool FrWnd::ReleaseCapture()
{
    return m_manager && m_manager->ReleaseCapture(this);
}

void FrWnd::SetWheelTarget()
{
    m_manager->SetWheelTarget(AsScrollBar() ? this : m_linkedScrollBar);
}

void FrWnd::SetCursorKind(PointerKind kind)
{
    m_manager->SetCursorKind(kind);
}

PointerKind FrWnd::GetCursorKind() const
{
    return m_manager->GetCursorKind();
}

void FrWnd::MoveCursorToChild(std::string_view name)
{
    const FrWnd* modal = m_manager->GetModalForm();
    if (!modal || modal == this)
        m_manager->MoveCursorToChild(*this, name);
}
