/*
 * Draws short numbers from digit images looked up once by Load. Width and Draw both go through
 * Glyph and use the same tight rule, so that centred and right-aligned text lands where its
 * measured width says.
 */
#include "round/score/card_digits.h"

#include "engine/core/images/dib.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <cmath>
#include <string>

namespace {

constexpr size_t kTightFrom = 4;
constexpr float kTightStep = 2.0f;

} // namespace

// Leaves `question` alone, so a card that shows one sets it separately.
void CardDigits::Load(const FrManager& manager, std::string_view pack)
{
    for (size_t digit = 0; digit < digits.size(); ++digit)
        digits[digit] = manager.GetImage(pack, std::to_string(digit));
    plus = manager.GetImage(pack, "+");
    minus = manager.GetImage(pack, "-");
}

const VDib* CardDigits::Glyph(char c) const
{
    if (c >= '0' && c <= '9')
        return digits[static_cast<size_t>(c - '0')];
    if (c == '+')
        return plus;
    if (c == '-')
        return minus;
    return c == '?' ? question : nullptr;
}

float CardDigits::Width(std::string_view text, bool tight) const
{
    // The limit counts characters, not found glyphs, and the cut applies to the last glyph too:
    // four images of 12 pixels measure 4 * 10 = 40.
    const float less = tight && text.size() >= kTightFrom ? kTightStep : 0.0f;
    float width = 0;
    for (const char c : text)
        if (const VDib* image = Glyph(c))
            width += static_cast<float>(image->Width()) - less;
    return width;
}

void CardDigits::Draw(std::string_view text, float x, float y, uint32_t colour, int align, bool tight) const
{
    FrManager* manager = GetUIManager();
    if (!manager)
        return;
    FrRenderer& renderer = manager->GetRenderer();
    const float less = tight && text.size() >= kTightFrom ? kTightStep : 0.0f;
    const float width = Width(text, tight);
    // Centring a width of 45 on 100 gives 77.5, cut to 77.
    float start = std::trunc(align == 1 ? x - width * 0.5f : align == 2 ? x - width : x);
    for (const char c : text) {
        const VDib* image = Glyph(c);
        if (!image)
            continue;
        renderer.DrawImageAt(image, {start, y}, colour);
        start += static_cast<float>(image->Width()) - less;
    }
}
