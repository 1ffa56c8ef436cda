/*
 * Draws strings of digits and signs from a grid of pictures: each character becomes a cell number,
 * and the pen moves on by that cell's width plus the gap.
 */
#include "ui/render/digit_font.h"

#include "engine/core/resources/resource_manager.h"

namespace {

// A character's position here is its cell number ('1' is 0, '0' is 9), so the order must match the
// picture.
constexpr std::string_view kCharacters = "1234567890ym%-.?/:,";

int CellOf(char character)
{
    const size_t cell = kCharacters.find(character);
    return cell == std::string_view::npos ? -1 : static_cast<int>(cell);
}

} // namespace

DigitFont::DigitFont() : m_font(Resources().CreateFont())
{
    m_font->Create({
        .pageNames = {"[font_wind.jpg"},
        .cellWidth = 16,
        .cellHeight = 16,
        .pageWidth = 128,
        .pageHeight = 64,
        .characters = std::string(kCharacters),
    });
}

void DigitFont::Draw(VRenderView& view, Vec2 position, std::string_view text, float spacing, FrAlign align, float scale,
                     uint32_t colour)
{
    // Set before measuring, because Measure reads the scale back from the font.
    m_font->SetScale(scale);
    if (align != FrAlign::Left)
        position.x -= Measure(view, text, spacing) * (align == FrAlign::Centre ? 0.5f : 1.0f);
    for (const char character : text)
        position.x += m_font->DrawCell(view, position.x, position.y, CellOf(character), 0, colour) + spacing;
}

float DigitFont::Measure(const VRenderView& view, std::string_view text, float spacing) const
{
    // Starting one gap short drops the gap after the last character: at scale 1, three cells of 16
    // with spacing 2 give -2 + 3 * 18 = 52.
    float width = -spacing;
    for (const char character : text)
        width += m_font->CellWidth(&view, CellOf(character)) + spacing * m_font->Scale();
    return width;
}
