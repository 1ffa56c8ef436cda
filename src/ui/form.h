// The base of every dialog. A form is built from a FORM element of the layout file, either centred on the desktop or
// as a part of a screen; it opens with a callback, may be modal, is dragged by its title bar and zooms in and out.
//
//     if (auto* dialog = CreateDialog<FrNoteDlg>(this, "note"))
//         dialog->Open([this](FrResult result, FrForm&) { return OnNoteClosed(result); }, FrOpen::kKeys);
#pragma once

#include "ui/ui.h"
#include "ui/wnd.h"

#include <functional>

class FrEdit;
class FrFrame;
class FrStatic;
struct FrFormLayout;

/// How a form was closed. A dialog with more answers uses further numbers: `constexpr FrResult kGift{3};`.
enum class FrResult : int { None = 0, Ok = 1, Cancel = 2 };

namespace FrOpen {
inline constexpr uint32_t kNone = 0;
inline constexpr uint32_t kEscapeCancels = 0x1;
inline constexpr uint32_t kEnterConfirms = 0x2;
inline constexpr uint32_t kKeys = kEscapeCancels | kEnterConfirms;
inline constexpr uint32_t kModeless = 0x4;
inline constexpr uint32_t kNoZoom = 0x8;          ///< on opening
inline constexpr uint32_t kKeepZoomOrigin = 0x10; ///< zooms from what SetTransitionOrigin was given
inline constexpr uint32_t kDefaultNone = 0x20;    ///< these three: the result when a screen change closes the form
inline constexpr uint32_t kDefaultOk = 0x40;
inline constexpr uint32_t kDefaultCancel = 0x80;
inline constexpr uint32_t kSilent = 0x100;
} // namespace FrOpen

/// What runs when a form is about to close, while its controls still exist. It takes (FrResult, FrForm&), (FrResult)
/// or nothing. Answering false keeps the form open; a function that answers nothing never does.
class FrCloseCallback {
public:
    FrCloseCallback() = default;
    FrCloseCallback(std::nullptr_t) {}

    template <class Function>
    requires(!std::is_same_v<Function, FrCloseCallback>) FrCloseCallback(Function function)
        : m_function([function](FrResult result, FrForm& form) { return Call(function, result, form); })
    {
    }

    /// A member function: `Open({this, &CLobbyMain::OnQuitAnswered}, flags)`.
    template <class Owner, class Method>
    FrCloseCallback(Owner* owner, Method method) : FrCloseCallback(std::bind_front(method, owner))
    {
    }

    bool operator()(FrResult result, FrForm& form) const { return !m_function || m_function(result, form); }

private:
    template <class Function>
    static bool Call(const Function& function, [[maybe_unused]] FrResult result, [[maybe_unused]] FrForm& form)
    {
        const auto call = [&] {
            if constexpr (std::is_invocable_v<const Function&, FrResult, FrForm&>)
                return function(result, form);
            else if constexpr (std::is_invocable_v<const Function&, FrResult>)
                return function(result);
            else
                return function();
        };
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            return true;
        } else {
            return call();
        }
    }

    std::function<bool(FrResult, FrForm&)> m_function;
};

class FrForm : public FrWnd {
    DECLARE_CLASS(FrForm, FrWnd);

public:
    bool IsForm() const override { return true; }
    /// Ties clicks on "ok" and "yes" to OnOK, and on "cancel" and "no" to OnCancel.
    FrForm();

    /// Builds `form` as a dialog in the middle of the desktop, which then owns it; see CreateDialog. Its controls
    /// report to the form itself. False, and the form is gone, when the layout file has no such FORM.
    static bool Create(std::unique_ptr<FrForm> form, FrManager& manager, FrEventHandler* owner,
                       std::string_view layoutName);
    /// Builds the form as an item of a screen or of another form; its controls report to this form's event target.
    bool CreateFromElement(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    /// `flags` are FrOpen bits. The callback is dropped if the form's owner dies first.
    virtual bool Open(FrCloseCallback callback, uint32_t flags);
    virtual bool OpenAt(FrCloseCallback callback, Vec2 position, uint32_t flags);
    void SetCallback(FrCloseCallback callback) { m_callback = std::move(callback); }

    /// Runs the callback once and closes, unless the callback refuses. False when the form stays open.
    bool Close(FrResult result, bool animate = true);
    /// Closes with the default result.
    bool Close(bool animate) override { return Close(m_defaultResult, animate); }
    void SetDefaultResult(FrResult result) { m_defaultResult = result; }
    virtual bool OnOK();
    virtual bool OnCancel();

    virtual void SetCaption(std::string_view text);
    /// The frame's second line, near its bottom.
    virtual void SetCaptionText(std::string_view text);
    /// Fills the label or the edit named "message".
    virtual void SetMessage(std::string_view text);
    virtual void SetDraggable(bool draggable) { m_draggable = draggable; }
    /// Cancels the form that many seconds from now.
    virtual void SetTimeout(float seconds);
    /// Moves and sizes the form with its frame, in screen pixels.
    virtual void SetFormRect(const Rect& screenRect);
    /// The same, relative to the parent.
    virtual void SetFormRectF(const Rect& rect);
    /// The zoom starts at the centre of `rect`.
    void SetTransitionOrigin(const Rect& rect) override;

    bool HasOpenFlag(uint32_t flag) const { return (m_openFlags & flag) != 0; }
    FrResult GetResult() const { return m_result; }
    FrEventHandler* GetOwner() const { return m_owner; }
    FrFrame* GetFrame() const { return m_frame; }
    FrStatic* GetMessageLabel() const { return m_messageLabel; }
    FrEdit* GetMessageEdit() const { return m_messageEdit; }

    /// Counts the timeout.
    void Update(float dt) override;
    void OnHover(bool inside, Vec2 pointer) override;
    FrMouseResult OnLButtonDown(Vec2 pointer) override;
    FrMouseResult OnLButtonUp(Vec2 pointer) override;
    void OnMouseMove(Vec2 pointer) override;

protected:
    /// Starts the zoom and picks the default result. An override calls it.
    virtual void OnOpen();

private:
    void BuildDialog(const FrFormLayout& layout, FrManager& manager);
    void BuildFrame(const FrFormLayout& layout);
    void BuildItems(const FrFormLayout& layout);
    void SetOwner(FrEventHandler* owner);
    bool AskCallback();
    bool CloseWithSound(std::string_view cue, FrResult result);
    void PlayUnlessSilent(std::string_view cue) const;
    bool IsOverTitleBar(Vec2 pointer) const;

    FrCloseCallback m_callback;
    FrRef<FrEventHandler> m_owner;
    bool m_hasOwner = false; ///< tells a form that never had an owner from one whose owner has died
    bool m_inCallback = false;
    uint32_t m_openFlags = 0;
    FrResult m_result = FrResult::None;
    FrResult m_defaultResult = FrResult::None;

    const FrFormLayout* m_layout = nullptr;
    FrRef<FrFrame> m_frame;
    FrRef<FrStatic> m_messageLabel;
    FrRef<FrEdit> m_messageEdit;

    float m_timeout = -1.0f; ///< seconds; never unless positive
    float m_elapsed = 0.0f;
    bool m_draggable = true;
    Vec2 m_dragPoint{};
};

/// Makes a dialog of class T, passing `arguments` to its constructor, from the FORM element of that name. The desktop
/// owns it; it is visible, but takes input only once opened. Null when there is no such element.
template <class T = FrForm, class... Arguments>
T* CreateDialog(FrManager* manager, FrEventHandler* owner, std::string_view layoutName, Arguments&&... arguments)
{
    if (!manager)
        return nullptr;
    auto dialog = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T* const made = dialog.get();
    return FrForm::Create(std::move(dialog), *manager, owner, layoutName) ? made : nullptr;
}

/// The same, on the application's UI root.
template <class T = FrForm, class... Arguments>
T* CreateDialog(FrEventHandler* owner, std::string_view layoutName, Arguments&&... arguments)
{
    return CreateDialog<T>(GetUIManager(), owner, layoutName, std::forward<Arguments>(arguments)...);
}
