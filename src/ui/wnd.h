// The base of the desktop, of every form and of every control. Windows form a tree in which each owns its children;
// once a frame the manager walks it to update them and share out the input, and once to draw them.
#pragma once

#include "base/bits.h"
#include "base/object.h"
#include "engine/core/draw2d/rect.h"
#include "ui/events/event_handler.h"
#include "ui/input_state.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FrEmoticonRenderer;
class FrForm;
class FrScrollBar;
class FrManager;
class FrRenderer;
struct FrControlDesc;
enum PointerKind : int;

namespace FrStyle {
inline constexpr uint32_t kVisible = 0x1;
inline constexpr uint32_t kDisabled = 0x2;  ///< still updated, but gets no input
inline constexpr uint32_t kFloating = 0x10; ///< updated before the desktop's tree and drawn after it
inline constexpr uint32_t kNoMouse = 0x40;  ///< its children still get the mouse
inline constexpr uint32_t kFocusable = 0x80;
inline constexpr uint32_t kPersistent = 0x100; ///< always takes input, outlasts screens, is no "open form"
inline constexpr uint32_t kNoDoubleClick = 0x200;
inline constexpr uint32_t kHoverEvents = 0x400;
inline constexpr uint32_t kWheelDisabled = 0x800;
} // namespace FrStyle

/// What a window did with a press or a release.
enum class FrMouseResult { Consumed, PassedOn };

/// A window zooms open and shut at this pace, in sizes per second, and stands open once it has come so far.
inline constexpr float kZoomPerSecond = 5.0f;
inline constexpr float kZoomSnapsOpenAt = 0.9f;
/// How long a window takes to zoom open, a time in which it takes no input.
inline constexpr float kOpeningZoomSeconds = kZoomSnapsOpenAt / kZoomPerSecond;

class FrWnd : public IObject, public FrEventHandler {
    DECLARE_CLASS(FrWnd, IObject);

public:
    using Children = std::vector<std::unique_ptr<FrWnd>>;

    FrWnd() = default;
    ~FrWnd() override;

    // Building. A window is first added to its parent, which owns it, and then created:
    //     m_button = &AddChild<FrButton>();
    //     m_button->CreateFromDesc(desc, manager, this);

    template <class T>
    T& AddChild()
    {
        return static_cast<T&>(AddChild(std::make_unique<T>()));
    }
    FrWnd& AddChild(std::unique_ptr<FrWnd> child);

    /// `rect` is relative to the parent. The next update pass makes the window live, and it takes part from then on.
    void Create(std::string_view text, std::string_view name, FrManager& manager, uint32_t style, const Rect& rect,
                FrWnd* parent);
    /// The same, with the caption, name and rectangle of a layout item.
    void Create(const FrControlDesc& desc, FrManager& manager, uint32_t style, FrWnd* parent);

    /// Marks the window for deletion by its parent's next update, after a zoom when animated. False if it stays open.
    virtual bool Close(bool animate);
    /// Closes one child, or with null all of them. Persistent ones stay.
    void CloseChild(FrWnd* child, bool animate);
    void CloseChildForms(bool animate);
    /// These two act at once: never call them from inside a window that they would remove.
    std::unique_ptr<FrWnd> RemoveChild(FrWnd& child);
    void DeleteChildren();

    // The tree. The Find functions look at direct children only, and respect case.

    FrWnd* GetParent() const { return m_parent; }
    /// In creation order: the last is on top.
    const Children& GetChildren() const { return m_children; }
    FrWnd* FindChild(std::string_view name) const;
    /// Null also when the child is of another class.
    template <class T>
    T* FindChild(std::string_view name) const
    {
        return dynamic_cast<T*>(FindChild(name));
    }
    FrWnd* FindChildByText(std::string_view text) const;
    FrWnd* FindChildByStyle(uint32_t anyOf) const;
    FrForm* FindChildForm(std::string_view name) const;
    /// Anywhere below this window.
    bool Contains(const FrWnd* window) const { return window && window->IsDescendantOf(this); }
    bool IsDescendantOf(const FrWnd* ancestor) const;

    FrManager& GetManager() const { return *m_manager; }
    FrRenderer& GetRenderer() const;
    FrEmoticonRenderer& GetEmoticonRenderer() const;

    // Geometry

    /// In screen pixels, as SetRect takes it. This is the one to draw into.
    const Rect& GetScreenRect() const { return m_rect; }
    void SetRect(const Rect& screenRect);
    /// Relative to the parent, as SetRectRelative takes it.
    Rect GetRect() const;
    void SetRectRelative(const Rect& rect);
    Vec2 GetPosition() const { return m_rect.Position(); }
    /// In screen pixels; the children move along.
    virtual void SetPosition(Vec2 position);
    bool IsPointInside(Vec2 point) const { return m_rect.Contains(point); }

    // Style and state

    /// True when any of the FrStyle bits is set.
    bool HasStyle(uint32_t bits) const { return (m_style & bits) != 0; }
    void SetStyle(uint32_t bits, bool on) { SetFlagBits(m_style, bits, on); }
    void Show(bool visible);
    bool IsVisible() const { return HasStyle(FrStyle::kVisible); }
    virtual void Enable(bool on) { SetStyle(FrStyle::kDisabled, !on); }
    bool IsEnabled() const { return !HasStyle(FrStyle::kDisabled); }
    void SetFloating(bool floating);
    /// Raises PointerRested after the pointer has stayed inside for `delay` seconds, then PointerLeft.
    void SetHoverEvents(bool on, float delay);
    /// Whether a press may make this window's scroll bar the wheel target.
    void SetWheelEnabled(bool enabled);
    /// An opacity from 0 to 1 that controls apply to their colours.
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    void SetMarker(bool marked) { m_marked = marked; }
    bool IsMarked() const { return m_marked; }

    bool IsLive() const { return m_live; }
    /// As if an update pass had visited it: drawn from now and updated from the next pass. For a window that waited
    /// for something else than a pass of its own; those below it still wait for theirs.
    void GoLive()
    {
        if (!m_closed)
            m_live = true;
    }
    bool IsClosed() const { return m_closed; }
    bool IsInTransition() const { return m_zoom != Zoom::None; }
    /// Zooming shut, or closed and waiting to be deleted.
    bool IsClosing() const { return m_closed || m_zoom == Zoom::Closing; }

    const std::string& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }
    const std::string& GetText() const { return m_text; }
    /// Controls that show a text of their own override this.
    virtual void SetText(std::string_view text) { m_text = text; }
    int GetId() const { return m_id; }

    void SetClickSound(std::string_view cue) { m_clickSound = cue; }
    bool PlayClickSound() const;

    // Events

    void SetEventTarget(FrEventHandler* target) { m_eventTarget = target; }
    FrEventHandler* GetEventTarget() const { return m_eventTarget; }
    /// The handler's answer; true when nobody listens.
    bool RaiseEvent(FrEvent event, FrEventArg arg = {});
    /// Whether the target has a row for this event of this window.
    bool IsEventHandled(FrEvent event) const;

    // Activation, focus and pointer

    /// Makes the nearest form (or the desktop) the one that gets input, unless another form is modal. With `focus`
    /// every other window loses the activation and the capture.
    void Activate(bool focus);
    bool IsActive() const { return m_active; }
    bool IsInActiveForm() const;
    /// With `loadText` the edit buffer takes the window's text. False when the window cannot have the focus.
    bool SetFocus(bool loadText = true);
    bool HasFocus() const { return m_focused; }
    /// Clears the focus if this window or one below it has it.
    void ReleaseFocus();
    /// Fails while any window holds the capture, this one included.
    bool SetCapture();
    FrWnd* GetCapture() const;
    bool HasCapture() const { return GetCapture() == this; }
    /// False when this window did not hold it.
    bool ReleaseCapture();
    /// Gives the wheel to this window if it is a scroll bar, else to its scroll bar.
    void SetWheelTarget();
    /// Asks for a pointer image; the last request of a frame holds.
    void SetCursorKind(PointerKind kind);
    PointerKind GetCursorKind() const;
    /// Does nothing while another form is modal.
    void MoveCursorToChild(std::string_view name);

    // For the manager. `nested` is false for the separate call that a floating window gets.

    void UpdateTree(float dt, FrInputState& input, bool nested);
    void DrawTree(bool nested, bool drawChildren, bool drawSelf);

    // What a derived class overrides

    /// A form gathers its controls; closing a parent closes the forms on it.
    virtual bool IsForm() const { return false; }
    /// A scroll bar takes the wheel itself; another window through the bar that it is linked to.
    virtual FrScrollBar* AsScrollBar() { return nullptr; }
    virtual void Draw() {}
    virtual void Update(float /*dt*/) {}
    /// The size has changed: derive again what depends on it.
    virtual void Refresh() {}
    virtual void OnMouseMove(Vec2 /*pointer*/) {}
    virtual FrMouseResult OnLButtonDown(Vec2 /*pointer*/) { return FrMouseResult::Consumed; }
    virtual FrMouseResult OnLButtonUp(Vec2 /*pointer*/) { return FrMouseResult::Consumed; }
    virtual FrMouseResult OnRButtonDown(Vec2 /*pointer*/) { return FrMouseResult::Consumed; }
    virtual FrMouseResult OnRButtonUp(Vec2 /*pointer*/) { return FrMouseResult::Consumed; }
    virtual void OnLButtonDblClk(Vec2 /*pointer*/) {}
    /// Reaches every window that gets input, wherever the pointer is.
    virtual void OnMouseWheel(const FrInputState& /*input*/) {}
    /// Every frame, on every window that gets the mouse.
    virtual void OnHover(bool /*inside*/, Vec2 /*pointer*/) {}
    /// Every frame, on the focused window.
    virtual void OnKey(FrEditBuffer& /*textInput*/) {}
    virtual void OnSetFocus(const FrInputState& /*input*/) { m_focused = true; }
    /// The text to edit: the line under the point, or with null the current line.
    virtual std::optional<std::string> HitTestLine(const Vec2* /*point*/) { return std::nullopt; }
    virtual void SetTransitionOrigin(const Rect& /*rect*/) {}

protected:
    /// Called by Create, before the rectangle is made absolute.
    virtual void Init(FrManager& manager, uint32_t style, const Rect& rect, FrWnd* parent);

    /// Names the child FrScrollBar that a press on this window makes the wheel target.
    void LinkScrollBar(FrWnd* scrollBar) { m_linkedScrollBar = scrollBar; }

    void StartOpeningZoom() { m_zoom = Zoom::Opening; }

    Rect m_rect{};           ///< in screen pixels
    Rect m_transitionFrom{}; ///< where the zoom starts and ends

private:
    friend class FrManager;

    enum class Zoom { None, Opening, Closing };

    struct DoubleClick {
        std::optional<float> timeLeft; ///< set while a second press would count
        Vec2 firstPress{};
        bool armed = false; ///< the second press has come and its release is awaited
    };

    struct Hover {
        float delay = 0.0f;
        float elapsed = 0.0f;
        bool fired = false;
    };

    Vec2 GetAncestorOffset() const;
    std::string GetEventPath() const;
    void PickWheelTarget(FrInputState& input);
    void DeactivateTree();

    void AdvanceZoom(float dt);
    void GoLiveWithChildren();
    void DrawZoomOutline() const;
    void UpdateChildren(float dt, FrInputState& input);
    void DeleteClosedChild(FrWnd& child);
    void TakeInput(float dt, FrInputState& input);
    void TakeMouse(float dt, FrInputState& input);
    void CountHoverTime(float dt, bool inside, FrInputState& input);
    FrMouseResult PressLeft(FrInputState& input);
    FrMouseResult ReleaseLeft(Vec2 pointer);
    void FocusByPress(FrInputState& input);

    FrManager* m_manager = nullptr;
    FrWnd* m_parent = nullptr;
    Children m_children;
    FrWnd* m_linkedScrollBar = nullptr;
    FrRef<FrEventHandler> m_eventTarget;
    std::string m_name;
    std::string m_text;
    std::string m_clickSound;
    uint32_t m_style = 0;
    int m_id = 0;
    float m_alpha = 1.0f;

    bool m_live = false;
    bool m_active = false;
    bool m_focused = false;
    bool m_closed = false;
    bool m_marked = false;
    Zoom m_zoom = Zoom::None;
    float m_transition = 0.0f; ///< 0 at m_transitionFrom, 1 at full size
    DoubleClick m_doubleClick;
    Hover m_hover;
};
