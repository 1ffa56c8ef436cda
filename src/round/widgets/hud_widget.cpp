/*
 * Builds an engine font from a table row, then draws texts with it one cell at a time. SetFont has
 * to run first, since DrawText returns at once for a target without both a font and a row. It also
 * resets colour and alignment, so a readout sets its own after it, as the CHudWind constructor
 * does.
 */
#include "round/widgets/hud_widget.h"

#include "app/app_state.h"
#include "base/format.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "round/data/yards.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"

#include <cmath>

FontTarget::FontTarget() = default;
FontTarget::~FontTarget() = default;
FontTarget::FontTarget(FontTarget&&) noexcept = default;
FontTarget& FontTarget::operator=(FontTarget&&) noexcept = default;

CHudFont::CHudFont() = default;

CHudFont::~CHudFont()
{
    // The engine's font goes with the resource manager; without one it is only forgotten.
    if (!HasResources())
        (void)m_target.font.release();
}

void CHudFont::SetFont(std::string_view sheet, GameMode mode, FontTarget* target)
{
    FontTarget& into = target ? *target : m_target;
    into.row = FindHudFont(sheet, mode);
    // The old font goes even when the lookup fails, so a target never pairs a new row with the
    // previous sheet's font.
    into.font.reset();
    if (into.row && HasResources()) {
        into.font = Resources().CreateFont();
        into.font->Create(into.row->Description());
    }
    colour = kWhite;
    alignment = HudAlign::kLeft;
}

float CHudFont::TextWidth(std::string_view text, float spacing, float scale) const
{
    // Measures by the readout's own font, whatever target a text is drawn with. Three characters
    // 16 pixels wide at spacing 3 and scale 1 give 3 * 16 * 0.5 + 3 * 3 * 2 = 42.
    const auto length = static_cast<float>(text.size());
    const float glyph = m_target.row ? static_cast<float>(m_target.row->glyphWidth) : 0.0f;
    return length * glyph * scale * 0.5f + length * spacing * 2.0f;
}

void CHudFont::DrawText(VRenderView& view, float x, float y, std::string_view text, float spacing, uint32_t flags,
                        float scale, const FontTarget* target) const
{
    const FontTarget& with = target ? *target : m_target;
    if (text.empty() || !with.font || !with.row)
        return;
    VFont& font = *with.font;
    // The scale is state of the font object, which outlives this call, so it is put back after the
    // last cell.
    const float savedScale = font.Scale();
    font.SetScale(scale);
    float offset = 0;
    // Only characters with a cell count towards the width, as in the drawing loop below, so
    // skipped ones do not push the text aside.
    if (alignment != HudAlign::kLeft) {
        float width = 0;
        for (const char character : text)
            if (const auto cell = with.row->CellOf(character))
                width += font.CellWidth(&view, *cell) + spacing * scale;
        offset = alignment == HudAlign::kRight ? width - spacing : width * 0.5f;
    }
    float pen = x - offset;
    for (const char character : text)
        if (const auto cell = with.row->CellOf(character))
            pen += font.DrawCell(view, pen, y, *cell, flags, colour) + spacing;
    font.SetScale(savedScale);
}

VRenderView* CHudFont::MainView()
{
    return GetAppState().mainView;
}

CHudWind::CHudWind(GameMode mode)
{
    SetFont("[font_wind.jpg", mode);
    alignment = HudAlign::kCentre;
}

void CHudWind::Draw(VRenderView& view, const Vec3& ball)
{
    const Vec3 point{pointX, pointY, pointZ};
    VVertex screen;
    view.ProjectWorldPoint(screen, point);
    // The distance is horizontal: a difference in height between ball and point adds nothing to
    // the yards.
    const float dx = point.x - ball.x;
    const float dz = point.z - ball.z;
    const float yards = std::sqrt(dx * dx + dz * dz) * kYardsPerUnit;
    m_text = FormatText("%.0fy", yards);
    DrawText(view, screen.x, screen.y - 25, m_text, 3, 0, 1);
}
