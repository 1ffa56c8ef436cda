/*
 * Draws the card from back to front in one pass: team card, card skin, character, portrait frame,
 * signs, and last the nickname. Each place is an offset from the control's corner, and nothing is
 * kept between calls, so a changed NameCard shows at the next draw.
 */
#include "screens/name_card.h"

#include "base/color.h"
#include "base/format.h"
#include "gamedata/levels.h"
#include "ui/controls/control_metrics.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/wnd.h"

#include <cmath>

namespace {

constexpr Vec2 kPortrait{8, 36};
constexpr Vec2 kSexSign{5, 98};
constexpr Vec2 kRankCentre{90, 78};
constexpr Vec2 kMasterSign{63.5f, 5};
constexpr Vec2 kNickname{23, 107};
constexpr float kNicknameWidth = 100;
constexpr uint32_t kNicknameOutline = 0xFF808080;

const VDib* RankImage(const FrManager& manager, const NameCard& card)
{
    // A title takes the place of the level picture; the level shows only while no title is set.
    if (card.titleId == kNoTitleId)
        return manager.GetImage("LEVELS", GetLevelImageName(card.level));
    return manager.GetImage("TITLES", FormatText("title_%03d", ItemNumberOf(card.titleId)));
}

/// On whole pixels.
Vec2 Centred(const VDib* image, Vec2 centre, bool horizontallyOnly)
{
    const Vec2 size = ImageSize(image);
    // An image 25 wide centred on 90 would start at 77.5 and is cut to 77. With
    // `horizontallyOnly`, `centre.y` is the top edge and is passed on uncut.
    return {std::trunc(centre.x - size.x * 0.5f), horizontallyOnly ? centre.y : std::trunc(centre.y - size.y * 0.5f)};
}

} // namespace

void DrawNameCard(const FrWnd& control, const NameCard& card)
{
    const FrManager& manager = control.GetManager();
    FrRenderer& renderer = control.GetRenderer();
    const Vec2 corner = control.GetPosition();

    const VDib* base = manager.GetImage("ICONS", "team_base");
    renderer.DrawImageAt(base, corner);
    // The skin is stretched to the size of the base picture, whatever its own size.
    if (card.cardSkin)
        renderer.DrawImage(card.cardSkin, {corner.x, corner.y, ImageSize(base).x, ImageSize(base).y});

    renderer.DrawImageAt(card.characterIcon, corner + kPortrait);
    renderer.DrawImageAt(card.portraitFrame, corner + kPortrait);
    renderer.DrawImageAt(manager.GetImage("ICONS", card.female ? "i_female" : "i_male"), corner + kSexSign);

    const VDib* rank = RankImage(manager, card);
    renderer.DrawImageAt(rank, Centred(rank, corner + kRankCentre, false));
    const VDib* master = manager.GetImage("ICONS", "master_sign");
    renderer.DrawImageAt(master, Centred(master, corner + kMasterSign, true));

    renderer.SetColors(kWhite, kNicknameOutline);
    renderer.SetStyle(FrTextStyle::Outlined);
    control.GetManager().DrawText(corner + kNickname, FrAlign::Left, card.nickname, kNicknameWidth);
}
