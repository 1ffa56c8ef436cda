/*
 * Draws a gauge whose fill is cut into equal steps, with an optional button at each end. The
 * constructor binds the presses by button name, and CreateFromDesc then adds the buttons that the
 * description asks for. A press runs through Step to SetValueNow, which reloads m_level, and that
 * level sets the colour of the fill's right end at the next draw. The buttons' widths narrow the
 * track in which the separators are laid out.
 */
#include "ui/controls/gauge_bar_ex.h"

#include "base/color.h"
#include "base/object_factory.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "ui/controls/button.h"
#include "ui/layout/control_desc.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <algorithm>

REGISTER_CLASS(FrGaugeBarEx);

namespace {

constexpr std::string_view kLeftButtonName = "left";
constexpr std::string_view kRightButtonName = "right";
constexpr int kBorderThickness = 3;
constexpr float kButtonInset = 2.0f;
constexpr float kSeparatorWidth = 2.0f;
constexpr float kBlendPerLevel = 0.01f;

uint32_t Blend(uint32_t from, uint32_t to, float t)
{
    // Results are truncated, so 0 to 255 at t = 0.5 gives 127. The clamp covers a t outside 0 to
    // 1, where a negative float could not be converted to unsigned.
    const auto mix = [&](uint32_t (*channelOf)(uint32_t)) {
        const float mixed = static_cast<float>(channelOf(from)) * (1.0f - t) + static_cast<float>(channelOf(to)) * t;
        return static_cast<uint32_t>(std::clamp(mixed, 0.0f, 255.0f));
    };
    return MakeArgb(mix(AlphaOf), mix(RedOf), mix(GreenOf), mix(BlueOf));
}

uint32_t Greyed(uint32_t colour)
{
    constexpr float kBrightness = 176.0f / 256.0f;
    constexpr uint32_t kAlpha = 0x50;
    return WithAlpha(ScaleColor(colour, kBrightness), kAlpha);
}

float RoomOf(const FrButton* button)
{
    return button ? button->GetScreenRect().width + kButtonInset : 0.0f;
}

} // namespace

FrGaugeBarEx::FrGaugeBarEx()
{
    SetBorderThickness(kBorderThickness);

    auto on = AddEvents(this);
    // No button exists yet. The handlers go by name, so the buttons must be created with these
    // same two constants.
    on.Press(kLeftButtonName, [this] { Step(-1.0f); });
    on.Press(kRightButtonName, [this] { Step(1.0f); });
}

void FrGaugeBarEx::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    FrGaugeBar::CreateFromDesc(desc, manager, parent);
    m_borderColour = desc.GetHex("bordercolor", m_borderColour);
    // The base call comes first, as m_colour is the fallback here and the buttons are placed by
    // m_rect.
    m_fullColour = desc.GetHex("color2", m_colour);
    SetSteps(desc.GetInt("steps", m_steps));
    if (desc.GetParam("left") == "true")
        CreateLeftButton(desc);
    if (desc.GetParam("right") == "true")
        CreateRightButton(desc);
}

void FrGaugeBarEx::SetValueNow(float value)
{
    FrGaugeBar::SetValueNow(value);
    m_level = GetShownValue();
}

void FrGaugeBarEx::SetSteps(int count)
{
    // At least 1, because Step and DrawSeparators divide by it.
    m_steps = std::max(count, 1);
}

void FrGaugeBarEx::Enable(bool on)
{
    FrGaugeBar::Enable(on);
    for (FrButton* button : {m_leftButton, m_rightButton}) {
        if (button)
            button->Enable(on);
    }
}

void FrGaugeBarEx::Draw()
{
    uint32_t left = m_colour;
    uint32_t right = Blend(m_colour, m_fullColour, m_level * kBlendPerLevel);
    if (!IsEnabled()) {
        left = Greyed(left);
        right = Greyed(right);
    }

    VRenderView& view = GetRenderer().GetView();
    VDrawRect(view, m_rect, 0, m_backColour);
    VDrawRectOutline(view, {m_rect.x, m_rect.y, m_rect.width - 1.0f, m_rect.height - 1.0f}, 0, m_borderColour);
    VDrawRectGradient(view, GetFillRect(), {left, right, left, right});
    DrawSeparators();
}

Rect FrGaugeBarEx::GetTrack() const
{
    const float left = RoomOf(m_leftButton);
    // With a width of 200 and two buttons 16 wide, each takes 18 with its inset, so the track
    // starts 18 in and is 164 wide.
    return {m_rect.x + left, m_rect.y, m_rect.width - left - RoomOf(m_rightButton), m_rect.height};
}

void FrGaugeBarEx::CreateLeftButton(const FrControlDesc& desc)
{
    m_leftButton = &FrButton::CreateInside(*this, desc, kLeftButtonName);
    m_leftButton->PlaceInParent(kButtonInset);
}

void FrGaugeBarEx::CreateRightButton(const FrControlDesc& desc)
{
    const auto image = [&](std::string_view key) { return GetManager().GetImage(desc.id, desc.GetParam(key)); };
    m_rightButton = &FrButton::CreateInside(*this, desc, kRightButtonName);
    m_rightButton->AssignImages(image("rnormal"), image("rover"), image("rselected"));
    m_rightButton->PlaceInParent(m_rect.width - RoomOf(m_rightButton));
}

void FrGaugeBarEx::Step(float direction)
{
    // With a span of 100 and 5 steps, a press on the right button at 40 asks for 60.
    SetValueNow(m_level + direction * GetSpan() / static_cast<float>(m_steps));
}

void FrGaugeBarEx::DrawSeparators() const
{
    const Rect track = GetTrack();
    // The added separator width makes the last step as wide as the others: a track of 104 with a
    // border of 3 and 5 steps has a pitch of 20, which is 18 of fill and 2 of separator.
    const float pitch = (track.width - 2.0f * m_border + kSeparatorWidth) / static_cast<float>(m_steps);
    // No more separators than pixels, whatever a layout asks for.
    const int count = std::min(m_steps, static_cast<int>(track.width));
    for (int i = 1; i < count; ++i) {
        const float x = track.x + m_border + static_cast<float>(i) * pitch - kSeparatorWidth;
        const Rect separator{x, track.y + m_border, kSeparatorWidth, track.height - 2.0f * m_border};
        VDrawRect(GetRenderer().GetView(), separator, 0, m_backColour);
    }
}
