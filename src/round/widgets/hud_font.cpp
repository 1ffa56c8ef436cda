#include "round/widgets/hud_font.h"

#include "app/app_state.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"

namespace {

/// The cell of each character, or -1, which the engine's font draws as nothing.
int CellOf(const HudFontDef& row, char character)
{
    return row.CellOf(character).value_or(-1);
}

/// The round's mode picks the skins fonts; without a game state, a plain round's fonts.
GameMode RoundMode()
{
    const CGameInfo* game = CGameInfo::Find();
    return game ? game->round.mode : GameMode::Stroke;
}

} // namespace

CHudFont::~CHudFont()
{
    // The resources may be gone when the round's screen goes down with the program.
    if (!HasResources())
        (void)m_font.font.release(); // its pictures went with the resources
}

void CHudFont::SetFont(std::string_view sheet, FontTarget* target)
{
    FontTarget& chosen = target ? *target : m_font;
    chosen.row = FindHudFont(sheet, RoundMode());
    chosen.font.reset();
    if (chosen.row && HasResources()) {
        chosen.font = Resources().CreateFont();
        chosen.font->Create(chosen.row->Description());
    }
    colour = 0xFFFFFFFF;
    alignment = kAlignLeft;
}

float CHudFont::TextWidth(std::string_view text, float spacing, float scale) const
{
    const float glyph = m_font.row ? static_cast<float>(m_font.row->glyphWidth) : 0.0f;
    const auto length = static_cast<float>(text.size());
    return length * glyph * scale * 0.5f + length * spacing * 2.0f;
}

void CHudFont::DrawText(float x, float y, std::string_view text, float spacing, uint32_t flags, float scale,
                        const FontTarget* target) const
{
    if (VRenderView* view = GetAppState().mainView)
        DrawText(*view, x, y, text, spacing, flags, scale, target);
}

void CHudFont::DrawText(VRenderView& view, float x, float y, std::string_view text, float spacing, uint32_t flags,
                        float scale, const FontTarget* target) const
{
    const FontTarget& chosen = target ? *target : m_font;
    if (text.empty() || !chosen.font || !chosen.row)
        return;
    VFont& font = *chosen.font;
    const float savedScale = font.Scale();
    font.SetScale(scale);
    float offset = 0;
    if (alignment != kAlignLeft) {
        float width = 0;
        for (const char character : text)
            width += font.CellWidth(&view, CellOf(*chosen.row, character)) + spacing * scale;
        offset = alignment == kAlignRight ? width - spacing : width * 0.5f;
    }
    float pen = x - offset;
    for (const char character : text)
        pen += font.DrawCell(view, pen, y, CellOf(*chosen.row, character), flags, colour) + spacing;
    font.SetScale(savedScale);
}
