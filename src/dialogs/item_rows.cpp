/*
 * Drawing and text helpers that item dialogs share. The drawing functions take a position and
 * return how far the text reached, so that a caller can go on from there, while SetShownText and
 * GetShownText hide the difference between edit controls and other windows.
 */
#include "dialogs/item_rows.h"

#include "base/encoding.h"
#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_text.h"
#include "gamedata/levels.h"
#include "ui/controls/edit.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr float kLevelPictureX = 102; ///< from the row's left, after the label's width
constexpr float kLevelPictureRise = 3;
constexpr float kWordGap = 5;
constexpr float kStrikeOverhang = 2;

} // namespace

const VDib* FindItemIcon(const FrManager& manager, const ItemBaseData& item,
                         std::initializer_list<std::string_view> packs)
{
    // Packs are tried in the order given, and the first that has the icon wins.
    for (const std::string_view pack : packs)
        if (const VDib* icon = manager.GetImage(pack, item.icon.View()))
            return icon;
    return nullptr;
}

float DrawRowText(FrRenderer& renderer, Vec2 at, std::string_view text, uint32_t colour, bool bold)
{
    renderer.SetColors(colour, kWhite);
    renderer.SetStyle(bold ? FrTextStyle::Embossed : FrTextStyle::Plain);
    const float width = renderer.DrawText(at, FrAlign::Left, text);
    // The style goes back to plain so that later text is not embossed by accident. The colours
    // stay as set.
    renderer.SetStyle(FrTextStyle::Plain);
    return width;
}

// Returns the x at which the line ends, not its width, and 0 when the level has no picture, in
// which case nothing is drawn.
float DrawLevelLine(FrRenderer& renderer, const FrManager& manager, Vec2 at, const ItemBaseData& item,
                    bool showLimitWord)
{
    const VDib* picture = manager.GetImage("LEVELS", GetLevelImageName(item.RequiredLevel()));
    if (!picture)
        return 0;
    const float labelWidth = DrawRowText(renderer, at, GetLocalText("레    벨:"_ko), kRowBlack);
    // With the row at x 10 and a label 60 wide, the picture goes to 10 - 90 + 60 + 102 = 82. If it
    // is 20 wide, the word starts at 107.
    const Vec2 picturePlace{at.x - 90 + labelWidth + kLevelPictureX, at.y - kLevelPictureRise};
    renderer.DrawImageAt(picture, picturePlace);
    const float wordX = picturePlace.x + static_cast<float>(picture->Width()) + kWordGap;
    // The word says "or below" for an item whose level is an upper limit, if the caller wants that
    // shown, and "or above" otherwise.
    const bool limit = showLimitWord && item.IsLevelLimit();
    const float wordWidth =
        DrawRowText(renderer, {wordX, at.y}, GetLocalText(limit ? "이하"_ko : "이상"_ko), kRowBlack);
    return wordX + wordWidth;
}

// The line runs at half the font height and sticks out on both sides: text at 50 with a width of
// 30 is struck from 48 to 82.
void StrikeThrough(FrRenderer& renderer, Vec2 at, float width)
{
    const float y = at.y + static_cast<float>(renderer.GetFontHeight()) * 0.5f;
    renderer.GetView().DrawLine2DColour({at.x - kStrikeOverhang, y}, {at.x + width + kStrikeOverhang, y}, kRowBlack);
}

void SetShownText(FrWnd* window, std::string_view text)
{
    // The cast gives null for a null window as well, so the second test is what lets a missing
    // control pass without effect.
    if (auto* edit = dynamic_cast<FrEdit*>(window)) {
        edit->Clear();
        edit->SetLineText(1, text);
    } else if (window) {
        window->SetText(text);
    }
}

std::string GetShownText(const FrWnd* window)
{
    // Reads the line that SetShownText writes. A null window gives an empty string.
    if (const auto* edit = dynamic_cast<const FrEdit*>(window))
        return edit->GetLineText(1);
    return window ? window->GetText() : std::string();
}
