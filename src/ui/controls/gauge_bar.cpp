/*
 * Moves a shown value toward a target a little in each Update, and draws the shown one as a fill
 * from the origin. SetValue changes only the target, while SetValueNow sets both and so skips the
 * glide. Values pass through Clamped, and ToPixels turns amounts of the range into widths.
 */
#include "ui/controls/gauge_bar.h"

#include "base/object_factory.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "ui/layout/control_desc.h"
#include "ui/render/renderer.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(FrGaugeBar);

void FrGaugeBar::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    m_colour = desc.GetHex("color", m_colour);
    m_backColour = desc.GetHex("bgcolor", m_backColour);
    m_gainColour = desc.GetHex("excolor1", m_gainColour);
    m_lossColour = desc.GetHex("excolor2", m_lossColour);
    SetBorderThickness(desc.GetInt("border_thickness", static_cast<int>(m_border)));
    Create(desc, manager, FrStyle::kVisible, parent);
}

void FrGaugeBar::SetRange(int minimum, int maximum, int origin)
{
    m_minimum = static_cast<float>(minimum);
    // Set before anything is clamped. A maximum below the minimum is raised to it, because
    // std::clamp needs its bounds in order.
    m_maximum = static_cast<float>(std::max(minimum, maximum));
    m_origin = Clamped(static_cast<float>(origin));
    m_shown = Clamped(m_shown);
    m_target = Clamped(m_target);
}

void FrGaugeBar::SetValue(float value, bool ease)
{
    m_target = Clamped(value);
    m_ease = ease;
}

void FrGaugeBar::SetValueNow(float value)
{
    m_shown = m_target = Clamped(value);
}

Rect FrGaugeBar::GetFillRect() const
{
    const Rect track = GetTrack();
    // For a range of 0 to 100, origin 50, shown value 30, track width 204 and border 2, the inner
    // width is 200; the fill starts 2 + 60 pixels in and is 40 wide.
    const float width = track.width - 2.0f * m_border;
    return {track.x + m_border + ToPixels(std::min(m_origin, m_shown) - m_minimum, width), track.y + m_border,
            ToPixels(std::abs(m_shown - m_origin), width), track.height - 2.0f * m_border};
}

void FrGaugeBar::Draw()
{
    VRenderView& view = GetRenderer().GetView();
    VDrawRect(view, m_rect, 0, m_backColour);

    Rect fill = GetFillRect();
    float preview = ToPixels(std::abs(m_preview), m_rect.width);
    if (m_preview > 0.0f) {
        preview = std::min(preview, m_rect.Right() - m_border - fill.Right());
    } else {
        // A loss is cut out of the fill's end: 20 pixels off a fill of 80 leave 60, with the
        // preview after them.
        preview = std::min(preview, fill.width);
        fill.width -= preview;
    }
    VDrawRect(view, fill, 0, m_colour);
    if (preview > 0.0f)
        VDrawRect(view, {fill.Right(), fill.y, preview, fill.height}, 0,
                  m_preview > 0.0f ? m_gainColour : m_lossColour);
}

void FrGaugeBar::Update(float dt)
{
    float step = m_speed * dt;
    // At speed 65, target 100 and shown value 60, the pace is 65 * 40 / 100 = 26 a second. A
    // target of 0 would divide by zero, so it is approached evenly.
    if (m_ease && m_target != 0.0f)
        step = step * std::abs(m_target - m_shown) / std::abs(m_target);
    m_shown = m_shown > m_target ? std::max(m_shown - step, m_target) : std::min(m_shown + step, m_target);
}

float FrGaugeBar::Clamped(float value) const
{
    return std::clamp(value, m_minimum, m_maximum);
}
