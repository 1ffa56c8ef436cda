/*
 * Three independent helpers that work out their text or pictures anew on each call and keep no
 * state. DescribeSite only builds a string, while the two drawing functions place everything from
 * the corner of the area they are given. Items are looked up in the game data tables by their type
 * id.
 */
#include "screens/top_bar.h"

#include "app/app_state.h"
#include "base/format.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "gamedata/game_info.h"
#include "ui/controls/area.h"
#include "ui/manager.h"
#include "ui/render/digit_font.h"
#include "ui/render/renderer.h"

namespace {

constexpr Vec2 kAmountOffset{30, 6};
constexpr float kAmountSpacing = 2;
constexpr uint32_t kAmountColour = 0xFFFFD18E;

constexpr float kIconSize = 24;
constexpr float kIconPitch = 25;

/// Empty for a thing without a record.
std::string_view IconOf(ItemTypeId itemId)
{
    const ItemBaseData* item = GetGameDataTables().FindAny(itemId);
    return item ? item->icon.View() : std::string_view();
}

} // namespace

std::string DescribeSite(const CGameInfo& game)
{
    // The play type decides first, so server and channel names left in the lobby do not show
    // outside online play.
    if (game.round.playType != PlayType::Online)
        return "OFFLINE PLAY";
    const std::string_view server = game.lobby.currentServer.name.View();
    const std::string_view channel = game.lobby.currentChannel.name.View();
    if (channel.empty())
        return std::string(server);
    return FormatText("%s > %s", server, channel);
}

void DrawBalance(DigitFont* font, const FrArea& area, uint32_t amount)
{
    // The digits go straight to the main view, so without one nothing is drawn.
    VRenderView* view = GetAppState().mainView;
    if (font && view)
        font->Draw(*view, area.GetPosition() + kAmountOffset, FormatThousands(amount), kAmountSpacing, FrAlign::Left, 1,
                   kAmountColour);
}

void DrawEquipmentStrip(const FrArea& area, const EquipmentStrip& items)
{
    // The order here is the order on screen. Only the caddie has a picture for "none"; the others
    // give an empty name when no record is found.
    const std::string_view icons[] = {
        IconOf(items.character),
        items.caddie ? IconOf(*items.caddie) : "caddie_no",
        IconOf(items.clubSet),
        IconOf(items.ball),
    };

    FrRenderer& renderer = area.GetRenderer();
    Vec2 corner = area.GetPosition();
    for (const std::string_view icon : icons) {
        if (!icon.empty()) {
            renderer.DrawImage(area.GetManager().GetImage("ITEMS", icon), {corner.x, corner.y, kIconSize, kIconSize});
            VDrawRectOutline(renderer.GetView(), {corner.x, corner.y, kIconSize - 1, kIconSize}, 0, kBlack);
        }
        // The step is taken for an empty place too, so the icons stay at 0, 25, 50 and 75 from the
        // corner, one pixel apart.
        corner.x += kIconPitch;
    }
}
