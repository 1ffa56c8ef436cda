/*
 * Builds dialogs and embedded forms from a FORM layout and carries them from opening to closing.
 * Create and CreateFromElement differ in parent, place and event target, but share BuildFrame and
 * BuildItems. Open stores the callback and flags that the later steps read. Buttons and the
 * timeout go through OnOK or OnCancel into Close, which asks the callback before the window may
 * go. While the callback runs, a flag sends a nested Close straight to the window's own closing.
 */
#include "ui/form.h"

#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "platform/log.h"
#include "ui/controls/edit.h"
#include "ui/controls/skin_frame.h"
#include "ui/controls/static.h"
#include "ui/desktop.h"
#include "ui/layout/layout_library.h"
#include "ui/manager.h"
#include "ui/nesting.h"
#include "ui/text_input/edit_buffer.h"

#include <cmath>

REGISTER_CLASS(FrForm);

namespace {

constexpr float kTitleBarHeight = 20.0f;
constexpr std::string_view kWindowText = "Form";
constexpr std::string_view kMessageControl = "message";

Vec2 SizeOf(const FrFormLayout& layout)
{
    return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

} // namespace

FrForm::FrForm()
{
    // OnOK and OnCancel are virtual, so these rows reach the override of a derived dialog.
    auto on = AddEvents(this);
    on.Click("ok", &FrForm::OnOK);
    on.Click("cancel", &FrForm::OnCancel);
    on.Click("yes", &FrForm::OnOK);
    on.Click("no", &FrForm::OnCancel);
}

bool FrForm::Create(std::unique_ptr<FrForm> form, FrManager& manager, FrEventHandler* owner,
                    std::string_view layoutName)
{
    // Looked up before the form is handed over: on failure `form` is destroyed with this call, and
    // focus and desktop stay untouched.
    const FrFormLayout* layout = manager.GetLibrary().FindFormLayout(layoutName);
    if (!layout)
        return false;
    manager.SetFocus(nullptr);

    auto& dialog = static_cast<FrForm&>(manager.GetDesktop()->AddChild(std::move(form)));
    dialog.SetOwner(owner);
    dialog.BuildDialog(*layout, manager);
    return true;
}

void FrForm::BuildDialog(const FrFormLayout& layout, FrManager& manager)
{
    const Vec2 size = SizeOf(layout);
    const Vec2 corner = manager.CentreRect(size);
    // Must precede BuildFrame and BuildItems, which hand GetEventTarget() to every control they
    // create.
    SetEventTarget(this);
    FrWnd::Create(kWindowText, layout.name, manager, FrStyle::kVisible, {corner.x, corner.y, size.x, size.y},
                  manager.GetDesktop());
    BuildFrame(layout);
    // Only after BuildFrame, since the caption setters do nothing without a frame. The description
    // was already translated when the layout was read, the caption was not.
    SetCaption(GetLocalText(std::string_view(layout.caption)));
    SetCaptionText(layout.description);
    BuildItems(layout);
}

bool FrForm::CreateFromElement(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    const FrFormLayout* layout = manager.GetLibrary().FindFormLayout(desc.id);
    if (!layout)
        return false;
    int depth = 0;
    // Library layouts are compared by address. If form A holds B and B holds A, the inner A meets
    // the outer one on its way up and is refused, which ends the recursion.
    for (const FrWnd* outer = parent; outer; outer = outer->GetParent()) {
        const auto* form = dynamic_cast<const FrForm*>(outer);
        if (form && form->m_layout == layout) {
            Log("The form \"%s\" contains itself", desc.id);
            return false;
        }
        // Counts every ancestor window, not only forms.
        if (++depth >= kDeepestNesting) {
            Log("The form \"%s\" lies deeper than %d windows", desc.id, kDeepestNesting);
            return false;
        }
    }

    if (desc.HasParam("drag"))
        SetDraggable(desc.GetInt("drag") != 0);
    // Only the exact word "false" sets the flag; a missing key does not.
    if (desc.GetParam("modal") == "false")
        m_openFlags |= FrOpen::kModeless;
    SetOwner(GetEventTarget());

    const Rect place = desc.GetRect();
    const Vec2 size = SizeOf(*layout);
    // The item gives the corner alone and the FORM gives the size: an item at 30, 40 naming a form
    // of 200 by 100 fills 200 by 100 from there, whatever its own edges say.
    FrWnd::Create(kWindowText, desc.name, manager, FrStyle::kVisible, {place.x, place.y, size.x, size.y}, parent);
    BuildFrame(*layout);
    BuildItems(*layout);
    SetCaption(layout->caption);
    SetCaptionText(layout->description);
    Activate(false);
    return true;
}

void FrForm::BuildFrame(const FrFormLayout& layout)
{
    // Null if the control is no FrFrame; whatever uses m_frame checks for that.
    m_frame = dynamic_cast<FrFrame*>(GetManager().CreateControl(layout.frame, *this, GetEventTarget()));
}

void FrForm::BuildItems(const FrFormLayout& layout)
{
    // Set before the loop, because a nested form compares its layout with this one while the items
    // are being built.
    m_layout = &layout;
    for (const FrControlDesc& item : layout.items) {
        FrWnd* control = GetManager().CreateControl(item, *this, GetEventTarget());
        // A label and an edit may both bear the name, and SetMessage then fills both. Of two of
        // the same kind the last one counts.
        if (item.name != kMessageControl)
            continue;
        if (item.kind == ControlKind::Static)
            m_messageLabel = dynamic_cast<FrStatic*>(control);
        else if (item.kind == ControlKind::Edit)
            m_messageEdit = dynamic_cast<FrEdit*>(control);
    }
}

void FrForm::SetOwner(FrEventHandler* owner)
{
    m_owner = owner;
    // m_owner alone reads null both for no owner and for a dead one; AskCallback needs to tell
    // them apart.
    m_hasOwner = owner != nullptr;
}

bool FrForm::Open(FrCloseCallback callback, uint32_t flags)
{
    // A form outside the desktop tree is refused before its callback or flags change.
    if (!GetParent() || !GetManager().IsInDesktopTree(this))
        return false;
    m_callback = std::move(callback);
    // Must be stored before OnOpen and the cue, which both read the flags.
    m_openFlags = flags;
    Activate(!HasStyle(FrStyle::kPersistent));
    OnOpen();
    PlayUnlessSilent("ui_dialog_open");
    return true;
}

bool FrForm::OpenAt(FrCloseCallback callback, Vec2 position, uint32_t flags)
{
    // Moves first, because OnOpen takes the origin of the zoom from m_rect. The form stays moved
    // even if Open then refuses.
    SetPosition(position);
    return Open(std::move(callback), flags);
}

void FrForm::OnOpen()
{
    if (AreFormsAnimated() && !HasOpenFlag(FrOpen::kNoZoom) && !IsClosing()) {
        if (!HasOpenFlag(FrOpen::kKeepZoomOrigin))
            SetTransitionOrigin(m_rect);
        StartOpeningZoom();
    }
    // The first flag found wins, in the order None, Ok, Cancel. With none of them, the result from
    // SetDefaultResult or an earlier opening stays.
    if (HasOpenFlag(FrOpen::kDefaultNone))
        m_defaultResult = FrResult::None;
    else if (HasOpenFlag(FrOpen::kDefaultOk))
        m_defaultResult = FrResult::Ok;
    else if (HasOpenFlag(FrOpen::kDefaultCancel))
        m_defaultResult = FrResult::Cancel;
}

void FrForm::SetTransitionOrigin(const Rect& rect)
{
    // A rectangle without size at the centre: 100, 50 with size 200 by 100 gives the point 200,
    // 100.
    m_transitionFrom = Rect{}.Moved(rect.Centre());
}

bool FrForm::Close(FrResult result, bool animate)
{
    // The answer has been given, or is being given by a callback that changes the screen: only the closing is left.
    if (IsClosing() || m_inCallback)
        return FrWnd::Close(animate && AreFormsAnimated());

    // Set before the question, as AskCallback passes m_result on. After a refusal GetResult still
    // gives the refused answer.
    m_result = result;
    // A refused close leaves the form as it was, with what is being typed in it.
    const FrWnd* focusBefore = GetManager().GetFocus();
    if (!AskCallback())
        return false;
    // A callback that has moved the focus has loaded the text of the field it moved to.
    FrEditBuffer* textInput = GetEditBuffer();
    if (textInput && GetManager().GetFocus() == focusBefore)
        textInput->Reset();

    if (!HasOpenFlag(FrOpen::kKeepZoomOrigin))
        SetTransitionOrigin(m_rect);
    PlayUnlessSilent("ui_dialog_close");
    return FrWnd::Close(animate && AreFormsAnimated());
}

bool FrForm::AskCallback()
{
    // The callback may refer to the dead owner, so it is skipped and the close counts as agreed. A
    // form that never had an owner still asks.
    if (m_hasOwner && !m_owner)
        return true;
    const FrCloseCallback callback = m_callback; // it may replace itself by opening the form again
    m_inCallback = true;
    const bool agreed = callback(m_result, *this);
    m_inCallback = false;
    return agreed;
}

bool FrForm::OnOK()
{
    return CloseWithSound("ui_button_ok_click", FrResult::Ok);
}

bool FrForm::OnCancel()
{
    return CloseWithSound("ui_button_cancel_click", FrResult::Cancel);
}

bool FrForm::CloseWithSound(std::string_view cue, FrResult result)
{
    // Sounds before the callback is asked, so it is heard even when the close is refused.
    PlayUnlessSilent(cue);
    return Close(result, true);
}

void FrForm::PlayUnlessSilent(std::string_view cue) const
{
    if (!HasOpenFlag(FrOpen::kSilent))
        PlayCue(cue);
}

void FrForm::SetCaption(std::string_view text)
{
    if (m_frame)
        m_frame->SetCaption(text);
}

void FrForm::SetCaptionText(std::string_view text)
{
    if (m_frame)
        m_frame->SetDescription(text);
}

void FrForm::SetMessage(std::string_view text)
{
    if (m_messageLabel)
        m_messageLabel->SetText(text);
    if (m_messageEdit) {
        // InsertText adds to what is there, so the old text goes first.
        m_messageEdit->Clear();
        m_messageEdit->InsertText(text);
    }
}

void FrForm::SetTimeout(float seconds)
{
    m_timeout = seconds;
    // Restarts the count, so the time runs from this call. Zero or less switches the timeout off.
    m_elapsed = 0.0f;
}

void FrForm::SetFormRect(const Rect& screenRect)
{
    SetRect(screenRect);
    if (m_frame)
        m_frame->SetRect(screenRect);
}

void FrForm::SetFormRectF(const Rect& rect)
{
    SetRectRelative(rect);
    // The frame takes screen pixels, so it gets the resolved m_rect and not the relative `rect`.
    if (m_frame)
        m_frame->SetRect(m_rect);
}

void FrForm::Update(float dt)
{
    if (m_timeout <= 0.0f || IsClosing())
        return;
    m_elapsed += dt;
    // The limit itself is not enough: with a timeout of 3 and steps of 0.5 the sixth update
    // reaches 3.0 and waits, and the seventh cancels.
    if (m_elapsed <= m_timeout)
        return;
    // Once only: a callback that refuses the cancel keeps the form open for good, unless it sets a new timeout.
    m_timeout = -1.0f;
    // Follows the reset above, which would otherwise wipe out a timeout set by the callback.
    OnCancel();
}

bool FrForm::IsOverTitleBar(Vec2 pointer) const
{
    return IsInActiveForm() && Rect{m_rect.x, m_rect.y, m_rect.width, kTitleBarHeight}.Contains(pointer);
}

void FrForm::OnHover(bool /*inside*/, Vec2 pointer)
{
    if (m_draggable && IsOverTitleBar(pointer))
        SetCursorKind(kPointerHover);
}

FrMouseResult FrForm::OnLButtonDown(Vec2 pointer)
{
    // A press elsewhere on the form starts no drag but is still consumed, so that it does not
    // reach the windows behind.
    if (IsOverTitleBar(pointer)) {
        m_dragPoint = pointer;
        SetCapture();
    }
    return FrMouseResult::Consumed;
}

void FrForm::OnMouseMove(Vec2 pointer)
{
    if (!HasCapture())
        return;
    const Vec2 moved = pointer - m_dragPoint;
    // Moves by whole pixels, cut towards zero: 2.7 moves 2 and -2.7 moves -2.
    if (m_draggable)
        SetPosition(GetManager().ClampToDesktop(GetPosition() + Vec2{std::trunc(moved.x), std::trunc(moved.y)}));
    // Followed even while dragging is switched off, so the form does not jump when it is switched
    // on with the button held.
    m_dragPoint = pointer;
}

FrMouseResult FrForm::OnLButtonUp(Vec2 /*pointer*/)
{
    ReleaseCapture();
    return FrMouseResult::Consumed;
}
