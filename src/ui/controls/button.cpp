/*
 * Turns mouse input into button states and events, and draws the state by tint or by image. Press
 * takes the capture and sets m_pressed; OnHover then derives the visible state from it, and
 * Release raises the click and gives the capture back. The repeat timer, advanced in Update,
 * decides whether a press counts. Images other than the normal one wait as names until GetImage
 * first needs them.
 */
#include "ui/controls/button.h"

#include "app/pointer/mouse_cursor.h"
#include "base/object_factory.h"
#include "ui/controls/control_metrics.h"
#include "ui/layout/control_desc.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <utility>

REGISTER_CLASS(FrButton);

namespace {

constexpr float kTimerAfterPress = 0.1f;
constexpr uint32_t kUnavailableTint = 0x50B0B0B0;
// Indexed by FrButtonState, so the order must match that enum.
constexpr uint32_t kShadeOfState[] = {kUntinted, 0xFFE0E0E0, 0xFFB0B0B0};
constexpr float kInactiveFormAlpha = 0.5f;

} // namespace

FrButton::FrButton()
{
    SetClickSound(kDefaultClickSound);
}

void FrButton::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    m_pack = manager.FindImagePack(desc.id);
    m_look = static_cast<FrButtonStyle>(desc.GetInt("style", static_cast<int>(m_look)));
    m_pushStyle = static_cast<FrPushStyle>(desc.GetInt("pushstyle", static_cast<int>(m_pushStyle)));

    const Rect place = desc.GetRect();
    // Width and height start at zero; AssignImages fills them in from the normal image.
    Create(desc.caption, desc.name, manager, FrStyle::kVisible, {place.x, place.y, 0.0f, 0.0f}, parent);
    AssignImages(ImageOf(m_pack, desc.GetParam("normal")), nullptr, nullptr);
    // These names must be stored after AssignImages, which empties the list of unresolved names.
    m_unresolvedImages[static_cast<size_t>(FrButtonState::Over)] = desc.GetParam("over");
    m_unresolvedImages[static_cast<size_t>(FrButtonState::Selected)] = desc.GetParam("selected");
}

FrButton& FrButton::CreateInside(FrWnd& owner, FrControlDesc ownerDesc, std::string_view name)
{
    // The description is taken by value, so renaming it leaves the owner's own item untouched.
    ownerDesc.name = ownerDesc.caption = name;
    FrButton& button = owner.AddChild<FrButton>();
    button.SetEventTarget(&owner);
    button.CreateFromDesc(ownerDesc, owner.GetManager(), &owner);
    button.SetStyle(FrStyle::kNoDoubleClick, true);
    AcceptEveryClick(button);
    return button;
}

void FrButton::PlaceInParent(float x)
{
    const Rect& parent = GetParent()->GetScreenRect();
    SetPosition({parent.x + x, parent.y + CentreOffset(parent.height, m_rect.height)});
}

void FrButton::AssignImages(const VDib* normal, const VDib* over, const VDib* selected)
{
    m_images = {normal, over, selected};
    m_unresolvedImages = {};
    TakeSizeOf(normal);
}

void FrButton::SetImages(std::string_view name, FrButtonState state)
{
    if (name.empty() || !m_pack)
        return;
    const auto index = static_cast<size_t>(state);
    m_images[index] = ImageOf(m_pack, name);
    // A name still waiting from the layout would otherwise replace this image at the next
    // GetImage.
    m_unresolvedImages[index].clear();
    TakeSizeOf(m_images[index]);
}

const VDib* FrButton::GetImage(FrButtonState state) const
{
    const auto index = static_cast<size_t>(state);
    // Taking the name out while looking it up means that a picture the pack lacks is searched for
    // once, not at every draw.
    if (!m_unresolvedImages[index].empty())
        m_images[index] = ImageOf(m_pack, std::exchange(m_unresolvedImages[index], {}));
    return m_images[index];
}

void FrButton::SetState(FrButtonState state)
{
    m_state = state;
    // Selecting a latch button from code latches it as a press would; any other state frees it for
    // the next press.
    m_latched = m_pushStyle == FrPushStyle::Latch && IsSelected();
}

void FrButton::Enable(bool on)
{
    FrWnd::Enable(on);
    // Only the hover look is dropped, whether enabling or disabling; a selected button stays
    // selected.
    if (m_state == FrButtonState::Over)
        m_state = FrButtonState::Normal;
}

void FrButton::Draw()
{
    const VDib* image = GetImage(m_look == FrButtonStyle::Images ? m_state : FrButtonState::Normal);
    const uint32_t tint = IsInActiveForm() ? GetTint() : ScaleAlpha(GetTint(), kInactiveFormAlpha);
    GetRenderer().DrawImage(image, m_rect, ScaleAlpha(tint, GetAlpha()));
}

void FrButton::Update(float dt)
{
    // With the default delay of 1.2 s, the initial 1.3 s makes a new button ready at once. A push
    // restarts the timer at 0.1 s, so the next press counts after a little more than 1.1 s.
    m_repeatTimer += dt;
    // Disabled while it is held, it would never see the release, and its capture would keep the mouse from everybody.
    if (!IsEnabled() && ReleaseCapture())
        m_pressed = false;
}

FrMouseResult FrButton::OnRButtonDown(Vec2 pointer)
{
    return m_rightButton ? Press(pointer, FrEvent::RightPressed) : FrMouseResult::Consumed;
}

FrMouseResult FrButton::OnRButtonUp(Vec2 pointer)
{
    return m_rightButton ? Release(pointer, FrEvent::RightClicked) : FrMouseResult::Consumed;
}

void FrButton::OnHover(bool inside, Vec2)
{
    if (ShouldBeSelected(inside))
        m_state = FrButtonState::Selected;
    else
        m_state = inside ? FrButtonState::Over : FrButtonState::Normal;
    // Recorded after the state is chosen, so that a toggle sees a new press once: pressed and not
    // wasPressed flips it, and the following steps of the same hold leave it alone.
    m_wasPressed = m_pressed;

    if (inside && m_rightButton)
        SetCursorKind(kPointerHoverWithTip);
    else if (inside)
        SetCursorKind(IsSelected() ? kPointerPressed : kPointerHover);
}

FrMouseResult FrButton::Press(Vec2 pointer, FrEvent event)
{
    if (!IsReady())
        return FrMouseResult::Consumed;
    if (m_pushStyle == FrPushStyle::Push)
        m_repeatTimer = kTimerAfterPress;
    // A latched button still takes the capture but leaves m_pressed unset, so its release raises
    // no click, only frees the capture.
    if (!SetCapture() || m_latched)
        return FrMouseResult::Consumed;

    m_latched = m_pushStyle == FrPushStyle::Latch;
    m_pressed = true;
    if (IsPointInside(pointer)) {
        PlayClickSound();
        RaiseEvent(event);
    }
    return FrMouseResult::Consumed;
}

FrMouseResult FrButton::Release(Vec2 pointer, FrEvent event)
{
    // A push button can be cancelled by dragging off it before letting go. Toggle and latch
    // buttons report the release wherever it happens, since the press has already changed them.
    if (m_pressed && (m_pushStyle != FrPushStyle::Push || IsPointInside(pointer)))
        RaiseEvent(event);
    m_pressed = false;
    ReleaseCapture();
    return FrMouseResult::Consumed;
}

bool FrButton::ShouldBeSelected(bool inside) const
{
    switch (m_pushStyle) {
    case FrPushStyle::Toggle: return m_pressed && !m_wasPressed ? !IsSelected() : IsSelected();
    case FrPushStyle::Latch: return m_latched || m_pressed;
    default: return m_pressed && inside;
    }
}

void FrButton::TakeSizeOf(const VDib* image)
{
    if (!image)
        return;
    const Vec2 size = ImageSize(image);
    m_rect.width = size.x;
    m_rect.height = size.y;
}

uint32_t FrButton::GetTint() const
{
    const bool available = IsReady() && IsEnabled();
    switch (m_look) {
    case FrButtonStyle::Shaded: return available ? kShadeOfState[static_cast<size_t>(m_state)] : kUnavailableTint;
    case FrButtonStyle::Images: return available ? kUntinted : kUnavailableTint;
    // The flat look greys only while the button rests, not when it is disabled.
    case FrButtonStyle::Flat: return IsReady() ? kUntinted : kUnavailableTint;
    default: return 0;
    }
}

void AcceptEveryClick(FrButton& button)
{
    // The timer restarts at 0.1 after a push, which is already above a delay of 0, so the button
    // never rests.
    button.SetRepeatDelay(0);
    button.SetRepeatTimer(kTimerAfterPress);
}
