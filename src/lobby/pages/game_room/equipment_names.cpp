/*
 * Draws the name of one thing, right-aligned at x 750 and at the height of its kind. Characters
 * and caddies take one line, while club sets and balls go through DrawInTwoLines, which splits off
 * the word they share. Colours and style are state of the renderer, so they are set before the
 * text, and the style goes back to plain after it.
 */
#include "lobby/pages/game_room/equipment_names.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "gamedata/tables/game_data_tables.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

// In page coordinates.
constexpr float kRightEdge = 750;
constexpr float kCharacterTop = 219;
constexpr float kCaddieTop = 272;
constexpr float kClubSetTop = 315;
constexpr float kBallTop = 368;

/// Writes what sets the thing apart, and below it the word that all of its kind share.
void DrawInTwoLines(FrManager& ui, float top, std::string_view name, const char* cutBefore, const char* kindWord)
{
    constexpr float kMaxWidth = 75;
    constexpr float kLineHeight = 20;
    // Without the word in the name, find gives npos and substr keeps the whole name. "Gold 세트" cut
    // before " 세트" leaves "Gold", and for a club set the kind word follows at 315 + 20 = 335.
    ui.DrawText({kRightEdge, top}, FrAlign::Right, name.substr(0, name.find(GetLocalText(cutBefore))), kMaxWidth);
    ui.DrawText({kRightEdge, top + kLineHeight}, FrAlign::Right, GetLocalText(kindWord));
}

} // namespace

void DrawEquipmentName(FrManager& ui, RoomEquipment kind, ItemTypeId id)
{
    const ItemBaseData* data = GetGameDataTables().FindAny(id);
    if (!data)
        return;

    FrRenderer& renderer = ui.GetRenderer();
    renderer.SetColors(kBlack, kWhite);
    renderer.SetStyle(FrTextStyle::Embossed);
    switch (kind) {
    case RoomEquipment::Character: ui.DrawText({kRightEdge, kCharacterTop}, FrAlign::Right, data->name); break;
    case RoomEquipment::Caddie: ui.DrawText({kRightEdge, kCaddieTop}, FrAlign::Right, data->name); break;
    case RoomEquipment::ClubSet: DrawInTwoLines(ui, kClubSetTop, data->name, " 세트"_ko, "세트"_ko); break;
    case RoomEquipment::Ball: DrawInTwoLines(ui, kBallTop, data->name, "아즈텍"_ko, "아즈텍"_ko); break;
    case RoomEquipment::All: break;
    }
    renderer.SetStyle(FrTextStyle::Plain);
}
