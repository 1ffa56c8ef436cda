/*
 * Draws the player boxes in the round's top corners and keeps their fade, slide and pointer
 * regions. Update watches the document's state bits and moves m_state between fading in, shown,
 * sliding out and hidden; m_alpha and the two column positions follow from it and are shared by
 * the drawing and the hot spots. Draw goes through DrawSlot for each occupied slot, or through
 * DrawSide for the two sides of a match, and both use the same gauge, record and stamp helpers.
 * The panel starts hidden, so ShowAtOnce or a fade in must come before anything is drawn.
 */
#include "round/hud/player_info_panel.h"

#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/images/dib.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/score_messages.h"
#include "round/hud/hud_widgets.h"
#include "round/widgets/player_icons.h"
#include "round/widgets/sprite_atlas.h"
#include "task/app_services.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStampTurn = -30 * 3.14159265f / 180;
constexpr float kBoxTop = 30, kLowerBoxTop = 124;
constexpr float kMemberStep = 49, kSideGaugeTop = 40; ///< A side's box in a match.
// The pointer's spots: a box's special gauge, and in a match a member's face.
constexpr float kGaugeSpotLeftInset = 4, kGaugeSpotRightInset = 49, kGaugeSpotTop = 19;
constexpr Vec2 kGaugeSpotSize{65, 7};
constexpr float kMemberSpotLeftInset = 74, kMemberSpotTop = 15;
constexpr Vec2 kMemberSpotSize{43, 47};
constexpr float kNameWidth = 84;
// The slot is added to these, so slots 0 to 3 take regions 10 to 13 for the boxes and 14 to 17 for
// the gauges. A fifth slot would make the two ranges overlap.
constexpr int kRegionPlayerBox = 10, kRegionPowerShots = 14;
constexpr float kSlideStep = 30;
constexpr uint32_t kFullSegment = 0xFF0000, kPartSegment = 0xFFC200;
// Pixels per gauge unit: a full segment of 33 units becomes 20 pixels.
constexpr float kSegmentScale = 0.6060606f;

// Slots 0 and 1 stand on the left, 2 and 3 on the right. Bit 0 of the slot picks the upper or
// lower box in TopOf.
bool IsRightColumn(int slot)
{
    return (slot & 2) != 0;
}

bool BoardOpen()
{
    // The answer comes back through this byte. It starts at 0, so without an answer the board
    // counts as closed.
    uint8_t open = 0;
    Send<SCORE_POINTER_OVER_BOARD>(kScoreActor, &open);
    return open != 0;
}

// Gives null when the game, the character's record or the UI manager is missing. The image is
// borrowed from the UI manager: the panel keeps the plain pointer and never frees it.
const VDib* CharacterPicture(const CGameInfo* game, ItemTypeId character)
{
    const FrManager* ui = GetUIManager();
    const CharacterData* record = game ? game->GetDataTables().FindCharacter(character) : nullptr;
    return record && ui ? ui->GetImage("ITEMS", record->icon.View()) : nullptr;
}

/// A player's name in his box: white with a dark shadow on the box's dark ground, whatever the UI drew before.
void DrawName(FrManager& ui, Vec2 at, std::string_view name, uint32_t alpha)
{
    FrRenderer& renderer = ui.GetRenderer();
    // The renderer is shared with the rest of the UI, so its colours and style are read before
    // they are changed and put back after the name is drawn.
    const uint32_t text = renderer.GetTextColor(), shadow = renderer.GetShadowColor();
    const FrTextStyle style = renderer.GetStyle();
    renderer.SetColors(kWhite, kBlack);
    renderer.SetStyle(FrTextStyle::Shadowed);
    ui.DrawText(at, FrAlign::Left, name, kNameWidth, alpha);
    renderer.SetStyle(style);
    renderer.SetColors(text, shadow);
}

} // namespace

CPlayerInfoPanel::CPlayerInfoPanel(RoundDocument& round, const AppServices& services, CGameInfo* game)
    : m_game(game), m_pointer(services.pointer), m_round(round)
{
    m_strokes = std::make_unique<CHudSkinsCoins>(round, services, game);
    const GameMode mode = m_round.gameMode;
    // Without resources the sprites and stamps stay null, and each draw method tests them before
    // use.
    if (HasResources()) {
        VResourceManager& resources = Resources();
        m_box = resources.CreateSpriteWhenDrawn(mode == GameMode::Match       ? "[info_2p.jpg"
                                                : mode == GameMode::ZelBattle ? "[skins_info_1p.jpg"
                                                                              : "[info_1p.jpg");
        m_gaugeDot = resources.CreateSpriteWhenDrawn("info_hp.jpg");
        m_badges = resources.CreateSpriteWhenDrawn("[nplayer.jpg");
        m_recordLeft = resources.CreateSpriteWhenDrawn("[best_record_l.png");
        m_recordRight = resources.CreateSpriteWhenDrawn("[best_record_r.png");
        m_stamps = std::make_unique<CSpriteAtlas>("[hole_out.jpg");
        m_stamps->AddRect("HoleOut", {0, 0, 128, 32});
        m_stamps->AddRect("GiveUp", {0, 32, 128, 32});
        m_stamps->rotation = kStampTurn;
    }
    m_font = GetAppHost().GetConsoleFont();
    // The box is 64 pixels high, 128 in a Zel battle, and doubled to 128 in a match, where one box
    // holds a whole side.
    m_boxHeight = mode == GameMode::ZelBattle ? 128 : 64;
    if (mode == GameMode::Match)
        m_boxHeight *= 2;
    m_leftX = 0;
    m_rightX = GetAppState().GetScreenWidth() - kBoxWidth;
    // Only players still in the round get a picture here. The other entries stay null, and
    // DrawSlot leaves out a null picture.
    for (int slot = 0; slot < kSlots; ++slot)
        if (const PlayerRoundRecord* player = round.GetPlayer(static_cast<uint8_t>(slot));
            player && !player->HasLeft() && static_cast<size_t>(slot) < round.players.size())
            if (const CGameInfo* game = m_game)
                if (const UserInfoRecord* seat = const_cast<CGameInfo*>(game)->room.Slot(static_cast<size_t>(slot)))
                    m_pictures[static_cast<size_t>(slot)] = CharacterPicture(m_game, seat->character.characterId);
}

CPlayerInfoPanel::~CPlayerInfoPanel() = default;

// Splits the value into segments of 33 units and stops at the first one holding less than a whole
// unit. A value of 50 gives 33 and 17 units, so the widths are 20, 10 and 0 pixels; anything from
// 99 up fills all three.
std::array<float, 3> CPlayerInfoPanel::GaugeSegments(float value)
{
    std::array<float, 3> widths{};
    for (int s = 0; s < 3; ++s) {
        const int n = static_cast<int>(std::min(value - 33.0f * static_cast<float>(s), 33.0f));
        if (n < 1)
            break;
        widths[static_cast<size_t>(s)] = std::trunc(static_cast<float>(n) * kSegmentScale);
    }
    return widths;
}

// Picks the stamp from the finished state first. For the current player whose state is still 0,
// the pose bits choose it instead, so the stamp can appear before the state changes.
const char* CPlayerInfoPanel::StampOf(uint32_t playerState, int strokes, int par, bool current, uint32_t stateBits)
{
    if (playerState == 1) {
        if (strokes > par + HoleEntry::kStrokeLimitOverPar)
            return "GiveUp";
        // A finished hole with no strokes recorded gets no stamp.
        return strokes != 0 ? "HoleOut" : nullptr;
    }
    if (current && playerState == 0) {
        if (stateBits & RS_HOLE_IN_POSE)
            return "HoleOut";
        if (stateBits & RS_DESPAIR_POSE)
            return "GiveUp";
    }
    return nullptr;
}

void CPlayerInfoPanel::ShowAtOnce()
{
    m_state = kShown;
    m_clock = 1;
    m_alpha = 255;
}

// Puts both columns back at the screen's edges, because a slide out has moved them, and restarts
// the clock from 0 so that Update can raise the alpha from there.
void CPlayerInfoPanel::FadeIn()
{
    m_state = kFadingIn;
    m_clock = 0;
    m_alpha = 0;
    m_leftX = 0;
    m_rightX = GetAppState().GetScreenWidth() - kBoxWidth;
}

void CPlayerInfoPanel::HideAtOnce()
{
    m_state = kHidden;
    m_clock = 1;
    // Both columns are parked just outside the screen, the left one at -120.
    m_leftX = -kBoxWidth;
    m_rightX = GetAppState().GetScreenWidth();
    m_alpha = 255;
}

void CPlayerInfoPanel::ReloadPictures()
{
    // Cleared first, so that a slot whose seat is gone does not keep the picture of its former
    // player.
    m_pictures = {};
    CGameInfo* game = m_game;
    if (!game)
        return;
    // In a tournament only slot 0 is loaded again.
    const int count = IsTournamentMode(m_round.gameMode) ? 1 : kSlots;
    for (int slot = 0; slot < count; ++slot)
        if (const UserInfoRecord* seat = game->room.Slot(static_cast<size_t>(slot)))
            m_pictures[static_cast<size_t>(slot)] = CharacterPicture(m_game, seat->character.characterId);
}

void CPlayerInfoPanel::RestartStrokesFade()
{
    if (m_strokes)
        m_strokes->StartChange();
}

void CPlayerInfoPanel::Relayout()
{
    // Only the right column depends on the screen's width. A hidden or sliding panel is left
    // alone, since FadeIn works out the position again.
    if (m_state == kShown || m_state == kFadingIn)
        m_rightX = GetAppState().GetScreenWidth() - kBoxWidth;
}

void CPlayerInfoPanel::Update(float seconds)
{
    const uint32_t bits = m_round.stateBits;
    // Fades and slides start only on a change of the state bits. Both tests need a bit in the
    // previous value, which starts at 0, so the first state seen starts neither.
    if (bits != m_lastStateBits) {
        const bool aimed = (bits & RS_AIM) || (m_round.gameMode == GameMode::ZelBattle && (bits & RS_HOLE_IN_POSE));
        // A fade in needs an old state with a bit outside 0x38, so coming to the aim from a state
        // made only of those bits leaves the panel as it is. The slide out is tried only when no
        // fade in starts.
        if ((m_lastStateBits & ~0x38u) && aimed) {
            FadeIn();
        } else if ((bits & ~0x3Au) && (m_lastStateBits & 0x2Au)) {
            m_state = kSlidingOut;
            m_clock = 0;
            m_alpha = 255;
        }
        m_lastStateBits = bits;
    }
    switch (m_state) {
    case kShown:
        // The strokes' own animation advances only while the panel is fully shown, and stands
        // still during a fade or a slide.
        if (m_strokes)
            m_strokes->Update(seconds);
        break;
    case kFadingIn:
        // The clock runs at double speed, so the fade takes half a second.
        m_clock += 2 * seconds;
        // The clock is held at 1 before the conversion below, because a larger value would give
        // more than the 255 that the alpha byte can hold.
        if (m_clock > 1) {
            m_state = kShown;
            m_clock = 1;
        }
        m_alpha = static_cast<uint8_t>(m_clock * 255);
        break;
    case kSlidingOut:
        m_clock += seconds;
        if (m_clock > 1) {
            m_state = kHidden;
            m_clock = 1;
        }
        // The step grows with the clock, so the boxes speed up as they leave: 15 pixels a call at
        // half a second, 30 at the end.
        m_leftX -= m_clock * kSlideStep;
        m_rightX += m_clock * kSlideStep;
        break;
    default: break;
    }
}

bool CPlayerInfoPanel::SlotHasBox(int slot) const
{
    RoundDocument& round = m_round;
    const PlayerRoundRecord* player = round.GetPlayer(static_cast<uint8_t>(slot));
    // A player who has left loses his box, but positions come from the slot number, so the other
    // players' boxes stay where they are.
    return player && static_cast<size_t>(slot) < round.players.size() && slot < round.playerCount && !player->HasLeft();
}

float CPlayerInfoPanel::ColumnX(int slot) const
{
    return IsRightColumn(slot) ? m_rightX : m_leftX;
}

float CPlayerInfoPanel::TopOf(int slot) const
{
    return (slot & 1) ? kLowerBoxTop : kBoxTop;
}

std::optional<Rect> CPlayerInfoPanel::BoxOf(int slot) const
{
    // The range is tested before SlotHasBox, which narrows the slot to a byte: -1 would become 255
    // there.
    if (m_state == kHidden || slot < 0 || slot >= kSlots || !SlotHasBox(slot) || m_round.gameMode == GameMode::Match)
        return std::nullopt;
    // Taken from the current column position, so the rectangle follows the box while it slides.
    return Rect{ColumnX(slot), TopOf(slot), kBoxWidth, m_boxHeight};
}

void CPlayerInfoPanel::DeclareHotSpots(const std::function<void(const HotRegion&)>& add) const
{
    if (m_state == kHidden)
        return;
    // The special gauge's bar, which `DrawGauge` draws 21 pixels below the top it is given.
    const auto gauge = [this](int slot, float top) {
        // The spot is a little larger than the bar it covers. In the left column the full bar runs
        // from 8 to 70 pixels and the spot from 4 to 69; in height the spot covers 19 to 26 around
        // a bar at 21 to 25.
        const float left = IsRightColumn(slot) ? m_rightX + kGaugeSpotRightInset : m_leftX + kGaugeSpotLeftInset;
        return Rect{left, top + kGaugeSpotTop, kGaugeSpotSize.x, kGaugeSpotSize.y};
    };
    if (m_round.gameMode != GameMode::Match) {
        for (int slot = 0; slot < kSlots; ++slot)
            if (const std::optional<Rect> box = BoxOf(slot)) {
                add({kRegionPowerShots + slot, gauge(slot, TopOf(slot))});
                add({kRegionPlayerBox + slot, *box});
            }
        return;
    }
    RoundDocument& round = m_round;
    for (int side = 0; side < 2; ++side) {
        const bool right = side == 1;
        // A side has one gauge, so the region carries the side number here, while the slot passed
        // to the helper, 0 or 2, only picks the column.
        add({kRegionPowerShots + side, gauge(right ? 2 : 0, kBoxTop + kSideGaugeTop)});
        // A member's row is his face's column beside his name.
        float top = kBoxTop + kMemberSpotTop;
        for (int slot = 0; slot < kSlots; ++slot) {
            const PlayerRoundRecord* player = round.GetPlayer(static_cast<uint8_t>(slot));
            if (!SlotHasBox(slot) || !player || player->team != side)
                continue;
            const float left = right ? m_rightX : m_leftX + kMemberSpotLeftInset;
            add({kRegionPlayerBox + slot, {left, top, kMemberSpotSize.x, kMemberSpotSize.y}});
            // Moves down only for a member who is present, so the rows stay packed: the first
            // starts at 45, the second at 94, whatever their slot numbers are.
            top += kMemberStep;
        }
    }
}

void CPlayerInfoPanel::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        Draw(*view);
}

// Of the alpha argument only the top byte is used; the colour below it comes from the segment. The
// slot serves only to pick the column.
void CPlayerInfoPanel::DrawGauge(VRenderView& view, float value, int slot, float top, uint32_t alpha)
{
    if (!m_gaugeDot)
        return;
    const std::array<float, 3> widths = GaugeSegments(value);
    for (int s = 0; s < 3; ++s) {
        const float width = widths[static_cast<size_t>(s)];
        if (width <= 0)
            break;
        const float step = static_cast<float>(21 * s);
        // The two columns mirror each other. On the right a segment starts at a fixed place and
        // grows to the right; on the left its right edge is fixed and it grows to the left. For a
        // value of 50 the left column draws 50 to 70 and then 39 to 49.
        const float x = IsRightColumn(slot) ? m_rightX + 46 + step + 6 : m_leftX + 71 - width - (step + 1);
        // A segment takes the full colour only at 33 whole units; at 32.9 it still has the part
        // colour.
        const bool full = static_cast<int>(std::min(value - 33.0f * static_cast<float>(s), 33.0f)) == 33;
        m_gaugeDot->Draw(view, kWholeTexture, {x, top + 21, width, 4}, 0,
                         (alpha & 0xFF000000) | (full ? kFullSegment : kPartSegment));
    }
}

void CPlayerInfoPanel::DrawRecords(VRenderView& view, int slot, float top, uint32_t colour)
{
    const bool right = IsRightColumn(slot);
    const VSprite* background = right ? m_recordRight.get() : m_recordLeft.get();
    // The record picture opens towards the middle of the screen and overlaps the box by 6 pixels
    // on either side.
    const float x = right ? m_rightX - 250 : m_leftX + 114;
    if (background)
        background->Draw(view, kWholeTexture, {x, top, 256, 128}, 0, colour);
    if (!m_font)
        return;
    RoundDocument& round = m_round;
    CGameInfo* game = m_game;
    const PlayerRoundRecord* player = round.GetPlayer(static_cast<uint8_t>(slot));
    if (!player || !game)
        return;
    const RoundStatsRecord& stats = game->room.results.stats[static_cast<size_t>(slot)];
    const bool tournament = IsTournamentMode(m_round.gameMode);
    // The values and the labels below are paired by index, so their order must stay the same. A
    // tournament shows the total distance in place of the longest shot in both lists.
    const std::string values[] = {
        FormatText("%dz", player->roundZel.GetInt()),
        tournament ? FormatText("%dy", stats.totalDistance) : FormatText("%.2fy", stats.longestShot),
        FormatText("%.2fy", stats.longestChipIn),
        FormatText("%.2fy", stats.longestPutt),
    };
    const char* const labels[] = {"획득젤 :"_ko, tournament ? "누적비거리 :"_ko : "최대비거리 :"_ko,
                                  "최대칩인거리 :"_ko, "최대퍼팅거리 :"_ko};
    const float labelX = x + (right ? 110.0f : 15.0f);
    for (size_t line = 0; line < 4; ++line) {
        const float y = top + 20 + 17 * static_cast<float>(line);
        m_font->DrawText(view, labelX, y, GetLocalText(labels[line]), 0, colour);
        const float width = m_font->MeasureText(&view, values[line]);
        // The label starts at the left and the value ends 135 pixels further on: a value 40 pixels
        // wide starts at 95.
        m_font->DrawText(view, labelX + 135 - width, y, values[line], 0, colour);
    }
}

// The slot must have passed SlotHasBox, as in Draw, because the player is used below without a
// null test.
void CPlayerInfoPanel::DrawSlot(VRenderView& view, int slot, uint32_t colour)
{
    RoundDocument& round = m_round;
    PlayerRoundRecord* player = round.GetPlayer(static_cast<uint8_t>(slot));
    const bool right = IsRightColumn(slot);
    const float x = ColumnX(slot), top = TopOf(slot);
    // The picture holds the left box in its left half and the right box in its right half. Each
    // uses 0.46875 of the width, which is 120 parts of 256, matching the box width.
    if (m_box)
        m_box->Draw(view, {right ? 0.5f : 0.0f, 0, 0.46875f, 1}, {x, top, kBoxWidth, m_boxHeight}, 0,
                    (colour & 0xFF000000) | 0xFFFFFF);
    FrManager* ui = GetUIManager();
    if (const VDib* picture = m_pictures[static_cast<size_t>(slot)]; picture && ui)
        ui->GetRenderer().DrawImageAt(picture, {right ? m_rightX : m_leftX + 74, top + 14}, colour);
    CGameInfo* game = m_game;
    if (const UserInfoRecord* seat = game ? game->room.Slot(static_cast<size_t>(slot)) : nullptr; seat && ui)
        DrawName(*ui, {x + 25, top + 2}, seat->info.nickname.View(), colour);
    DrawGauge(view, player->powerGauge.GetFloat(), slot, top, colour);
    // The badge's cell comes from the slot: bit 0 picks the column and the side of the screen
    // picks the row. The tint is the player's colour with the alpha of the box.
    if (m_badges)
        m_badges->Draw(view, {(slot & 1) ? 0.5f : 0.0f, right ? 0.25f : 0.0f, 0.5f, 0.25f}, {x - 4, top - 3, 32, 16}, 0,
                       (colour & 0xFF000000) | (player->playerColour & 0xFFFFFF));
    if (m_strokes) {
        m_strokes->colour = colour;
        m_strokes->DrawPlayer(view, right ? m_rightX + 102 : m_leftX + 56, top + 29, static_cast<uint8_t>(slot));
    }
    const HoleEntry* hole = round.CurrentHole();
    // The hole number counts from 1, and the clamp keeps the index inside the course, so a hole
    // number of 0 reads the first hole.
    const size_t holeIndex = static_cast<size_t>(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
    if (const char* stamp = StampOf(player->state, player->holeStrokes[holeIndex].GetInt(), hole ? hole->par : 0,
                                    slot == round.currentSlot, round.stateBits);
        stamp && m_stamps) {
        m_stamps->colour = colour;
        m_stamps->Draw(view, stamp, right ? m_rightX + 62 : m_leftX + 51, (slot & 1) ? 157.0f : 62.0f, 1,
                       ATLAS_HCENTRE | ATLAS_VCENTRE);
    }
    // Comes last, so that the records lie over the box they belong to.
    if (PointsAt(slot))
        DrawRecords(view, slot, top, colour);
}

bool CPlayerInfoPanel::PointsAt(int slot) const
{
    return m_pointer && m_pointer->GetRegion() == kRegionPlayerBox + slot;
}

// Draws one box for a whole side: a name row for each member present, but one gauge, one strokes
// display and one stamp. A side without a record draws nothing.
void CPlayerInfoPanel::DrawSide(VRenderView& view, int side, uint32_t colour)
{
    RoundDocument& round = m_round;
    const PlayerInfoRecord* record = round.GetPlayerInfo(static_cast<uint8_t>(side));
    if (!record)
        return;
    const bool right = side == 1;
    const int column = right ? 2 : 0; // a slot number in that column
    const float x = right ? m_rightX : m_leftX, top = kBoxTop;
    if (m_box)
        m_box->Draw(view, {right ? 0.5f : 0.0f, 0, 0.46875f, 1}, {x, top, kBoxWidth, m_boxHeight}, 0,
                    (colour & 0xFF000000) | 0xFFFFFF);
    FrManager* ui = GetUIManager();
    CGameInfo* game = m_game;
    int member = 0;
    // The first member present stands for the side in the strokes display. While it stays -1
    // neither strokes nor a stamp are drawn, though the box and the gauge still are.
    int leader = -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        const PlayerRoundRecord* player = round.GetPlayer(static_cast<uint8_t>(slot));
        if (!SlotHasBox(slot) || !player || player->team != side)
            continue;
        if (leader < 0)
            leader = slot;
        // The row counter moves on only for members drawn, so an absent player leaves no gap
        // between the names.
        const float y = top + 2 + kMemberStep * static_cast<float>(member++);
        if (const UserInfoRecord* seat = game ? game->room.Slot(static_cast<size_t>(slot)) : nullptr; seat && ui)
            DrawName(*ui, {x + 5, y}, seat->info.nickname.View(), colour);
        if (PointsAt(slot))
            DrawRecords(view, slot, y, colour);
    }
    DrawGauge(view, record->powerGauge.GetFloat(), column, top + kSideGaugeTop, colour);
    if (m_strokes && leader >= 0) {
        m_strokes->colour = colour;
        m_strokes->DrawPlayer(view, right ? m_rightX + 102 : m_leftX + 56, top + 69, static_cast<uint8_t>(leader));
    }
    if (m_stamps && leader >= 0) {
        const HoleEntry* hole = round.CurrentHole();
        const size_t holeIndex = static_cast<size_t>(std::clamp<int>(round.holeNumber, 1, kCourseHoles) - 1);
        // A side is current while the player whose turn it is belongs to it, so the pose bits
        // count for his whole side.
        const bool current = round.GetPlayer(round.currentSlot) && round.GetPlayer(round.currentSlot)->team == side;
        if (const char* stamp = StampOf(record->state, record->holeStrokes[holeIndex].GetInt(), hole ? hole->par : 0,
                                        current, round.stateBits)) {
            m_stamps->colour = colour;
            m_stamps->Draw(view, stamp, right ? m_rightX + 82 : m_leftX + 35, 80, 1, ATLAS_HCENTRE | ATLAS_VCENTRE);
        }
    }
}

void CPlayerInfoPanel::Draw(VRenderView& view)
{
    RoundDocument& round = m_round;
    if (m_state == kHidden || !GetUIManager())
        return;
    // While the board is open no box stands out: each of them is drawn at half strength, the
    // current player's too.
    const bool board = BoardOpen();
    const uint32_t full = static_cast<uint32_t>(m_alpha) << 24 | 0xFFFFFF;
    // Shifting by 23 instead of 24 halves the alpha, so 255 gives 127. The mask drops the low bit,
    // which would otherwise fall into the colour.
    const uint32_t half = static_cast<uint32_t>(m_alpha & 0xFE) << 23 | 0xFFFFFF;
    if (m_round.gameMode == GameMode::Match) {
        const PlayerRoundRecord* current = round.GetPlayer(round.currentSlot);
        for (int side = 0; side < 2; ++side) {
            DrawSide(view, side, !board && current && current->team == side ? full : half);
            if (m_font)
                m_font->Flush(view);
        }
    } else {
        for (int slot = 0; slot < kSlots; ++slot) {
            if (!SlotHasBox(slot))
                continue;
            DrawSlot(view, slot, !board && slot == round.currentSlot ? full : half);
            if (m_font)
                m_font->Flush(view);
        }
    }
    // The other players' emoticons and the chat bans, by the boxes.
    if (const CPlayerIcons* icons = CPlayerIcons::Of(&m_round))
        icons->DrawPanelMarks(view, m_leftX, m_rightX);
}
