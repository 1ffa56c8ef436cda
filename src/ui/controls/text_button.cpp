#include "ui/controls/text_button.h"

#include "app/pointer/mouse_cursor.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "ui/controls/control_metrics.h"
#include "ui/layout/control_desc.h"
#include "ui/render/renderer.h"

#include <algorithm>

REGISTER_CLASS(FrTextButton);

namespace {

constexpr float kBlinkPeak = 3.0f;
constexpr float kBlinkPerSecond = 2.0f;

} // namespace

void FrTextButton::Look::Read(const FrControlDesc& desc, std::string_view colourKey, std::string_view shadowKey,
                              std::string_view styleKey)
{
    colour = desc.GetHex(colourKey, colour);
    shadowColour = desc.GetHex(shadowKey, shadowColour);
    style = static_cast<FrTextStyle>(desc.GetHex(styleKey, static_cast<uint32_t>(style)));
}

void FrTextButton::Look::Apply(FrRenderer& renderer, float alpha) const
{
    renderer.SetStyle(style);
    renderer.SetColors(ScaleAlpha(colour, alpha), ScaleAlpha(shadowColour, alpha));
}

FrTextButton::FrTextButton()
{
    SetClickSound(kDefaultClickSound);
}

void FrTextButton::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    m_idleLook.Read(desc, "color", "color2", "style");
    m_selectedLook.Read(desc, "select_color", "select_color2", "sel_style");
    m_centred = desc.GetBool("center", m_centred);
    m_separator = GetLocalText("|");
    Create(desc, manager, FrStyle::kVisible, parent);
    SetText(desc.caption);
}

void FrTextButton::SetText(std::string_view text)
{
    FrWnd::SetText(text);
    std::string_view rest = GetText();
    const FrRenderer& renderer = GetRenderer();
    if (m_centred) {
        const float width = renderer.GetTextWidth(rest);
        m_rect.x += CentreOffset(m_rect.width, width);
        m_rect.width = width;
    }

    m_entries.clear();
    m_hovered = m_selected = nullptr;
    m_separatorWidth = renderer.GetTextWidth(m_separator);
    for (float start = 0.0f;; start = m_rect.width + m_separatorWidth) {
        const std::string_view token = rest.substr(0, rest.find_first_of(m_separator.substr(0, 1)));
        if (token.empty())
            break;
        m_rect.width = start + renderer.GetTextWidth(token);
        m_entries.push_back({std::string(token), start, m_rect.width});
        rest.remove_prefix(std::min(token.size() + 1, rest.size()));
    }
}

const FrTextButton::Entry* FrTextButton::GetEntry(size_t index)
{
    Select(FindEntry(index));
    return m_selected;
}

const FrTextButton::Entry* FrTextButton::GetEntryAt(size_t index)
{
    const Entry* entry = FindEntry(index);
    Unselect(entry);
    return entry;
}

void FrTextButton::Unselect(const Entry* entry)
{
    if (entry == m_selected)
        m_selected = nullptr;
}

void FrTextButton::Draw()
{
    FrRenderer& renderer = GetRenderer();
    if (m_clip)
        renderer.SetClipRect(&*m_clip);

    for (const Entry& entry : m_entries) {
        if (&entry == m_hovered)
            m_selectedLook.Apply(renderer, GetAlpha());
        else if (&entry == m_selected)
            m_selectedLook.Apply(renderer, std::min(m_blink, 1.0f));
        else
            m_idleLook.Apply(renderer, GetAlpha());
        renderer.DrawText({m_rect.x + entry.start, m_rect.y}, FrAlign::Left, entry.text);

        m_idleLook.Apply(renderer, GetAlpha());
        if (&entry != &m_entries.back())
            renderer.DrawText({m_rect.x + entry.end, m_rect.y}, FrAlign::Left, m_separator);
    }

    if (m_clip)
        renderer.SetClipRect(nullptr);
}

void FrTextButton::Update(float dt)
{
    const float blink = m_blink + m_blinkDirection * dt * kBlinkPerSecond;
    m_blink = std::clamp(blink, 0.0f, kBlinkPeak);
    if (blink != m_blink)
        m_blinkDirection = -m_blinkDirection;
}

void FrTextButton::OnMouseMove(Vec2 pointer)
{
    const float x = pointer.x - m_rect.x;
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return x >= entry.start && x < entry.end + m_separatorWidth;
    });
    m_hovered = found != m_entries.end() ? &*found : nullptr;
}

FrMouseResult FrTextButton::OnLButtonUp(Vec2 pointer)
{
    if (!m_hovered || m_hovered == m_selected)
        return FrMouseResult::Consumed;
    PlayClickSound();
    OnMouseMove(pointer);
    Select(m_hovered);
    RaiseEvent(FrEvent::Clicked);
    return FrMouseResult::PassedOn;
}

void FrTextButton::OnHover(bool inside, Vec2)
{
    if (!inside)
        m_hovered = nullptr;
    else if (m_hovered)
        SetCursorKind(kPointerHover);
}

const FrTextButton::Entry* FrTextButton::FindEntry(size_t index) const
{
    return m_entries.empty() ? nullptr : &m_entries[std::min(index, m_entries.size() - 1)];
}
