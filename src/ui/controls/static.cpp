#include "ui/controls/static.h"

#include "base/object_factory.h"
#include "ui/controls/control_metrics.h"
#include "ui/layout/control_desc.h"
#include "ui/render/emoticon_renderer.h"
#include "ui/render/renderer.h"

REGISTER_CLASS(FrStatic);

namespace {

constexpr int kStylesWithShadow = static_cast<int>(FrTextStyle::Outlined) | static_cast<int>(FrTextStyle::Shadowed);

} // namespace

void FrStatic::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    const int style = desc.GetInt("style");
    m_textStyle = static_cast<FrTextStyle>(style);
    m_align = static_cast<FrAlign>(desc.GetInt("align"));
    m_colour = desc.GetHex("color", m_colour);
    if (style & kStylesWithShadow)
        m_shadowColour = desc.GetHex("color2");
    Create(desc, manager, FrStyle::kVisible, parent);
}

void FrStatic::Draw()
{
    FrRenderer& renderer = GetRenderer();
    if (m_clip)
        renderer.SetClipRect(&*m_clip);

    if (IsEnabled())
        renderer.SetColors(ScaleAlpha(m_colour, GetAlpha()), ScaleAlpha(m_shadowColour, GetAlpha()));
    else
        renderer.SetColors(ScaleAlpha(m_colour, kDisabledTextAlpha), kDisabledShadowColour);
    renderer.SetStyle(m_textStyle);
    GetEmoticonRenderer().DrawInCurrentColors(GetPosition(), m_align, GetText());

    if (m_clip)
        renderer.SetClipRect(nullptr);
}
