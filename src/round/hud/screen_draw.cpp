// The screen's drawing: one fixed order of steps, each of which places its pictures from the base line, the right
// edge or the top left corner.
#include "round/hud/screen.h"

#include "app/app_state.h"
#include "app/debug/console.h"
#include "app/options/options.h"
#include "avatar/view/lens.h"
#include "base/encoding.h"
#include "base/format.h"
#include "community/chat/chat_input.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_text.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "round/course/wind_indicator.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/data/spin_messages.h"
#include "round/data/spot_messages.h"
#include "round/hud/condition_line.h"
#include "round/hud/hud_widgets.h"
#include "round/hud/player_info_panel.h"
#include "round/hud/shot_bonus_panel.h"
#include "round/shot/aim_input.h"
#include "round/shot/club_control.h"
#include "round/shot/club_models.h"
#include "round/shot/render_toggle.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/round_overlays.h"
#include "round/widgets/sprite_atlas.h"
#include "task/session_query.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

using Step = ScreenDrawStep;

constexpr float kHalfTurn = 3.14159265f;
constexpr float kDegrees = kHalfTurn / 180;
constexpr uint32_t kSwingState = RS_ADDRESS;
constexpr uint32_t kFlyingStates = RS_SWING | RS_IMPACT;
constexpr uint8_t kGreen = 2;
// Read as left, top, width and height: at a picture width of 512 it starts 33 texels in and spans
// 479, the pixel width at which DrawGauge draws both scales. Change the two widths together, or
// the ticks shift against the gauge.
constexpr Rect kScaleSource{0.064453125f, 0, 0.935546875f, 1};
// On a picture 64 texels wide this skips the first 8 and keeps 56, the width at which the button
// is drawn.
constexpr Rect kSwingButtonSource{0.125f, 0, 0.875f, 1};
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kKeyBlack = 0xFF000000;
constexpr uint32_t kKeyHelpStyle = 0x80000;

/// "CLICK" while the left button is held, else "OVER", after the cell's direction.
std::string_view CameraCell(int region, bool held, uint32_t stateBits)
{
    // Indexed by the region's distance from kRegionCameraLeft, so the rows must keep the order of
    // the HudRegion values: region 26 gives row 3, the "DOWN" pair.
    static constexpr std::array<std::array<const char*, 2>, 6> kCells{{
        {"LEFT_OVER", "LEFT_CLICK"},
        {"RIGHT_OVER", "RIGHT_CLICK"},
        {"UP_OVER", "UP_CLICK"},
        {"DOWN_OVER", "DOWN_CLICK"},
        {"FORWARD_OVER", "FORWARD_CLICK"},
        {"BACKWARD_OVER", "BACKWARD_CLICK"},
    }};
    // Must precede the range test below, which also covers these two regions and would return
    // their normal cells.
    if (region >= kRegionCameraForward && region <= kRegionCameraBackward && (stateBits & RS_PRESET_VIEW))
        return "INACTIVE";
    if (region >= kRegionCameraLeft && region <= kRegionCameraBackward)
        return kCells[static_cast<size_t>(region - kRegionCameraLeft)][held ? 1 : 0];
    // Off the dial's buttons the state must equal the preset view exactly; with a further bit set
    // the dial shows "NORMAL". The test above looks at the single bit instead.
    return stateBits == RS_PRESET_VIEW ? "INACTIVE" : "NORMAL";
}

/// The lines of the lesson's key help, from the bottom one up.
struct KeyHelpLine {
    float y;
    // Drawn in black and must be set. `red` and `after` may be null, and DrawKeyHelp then skips
    // them.
    const char* before;
    const char* red;
    const char* after;
};

// A sentence too long for one line takes two entries, as at 185 and 200, and the second has text
// in `before` alone. Lines are 15 pixels apart, with y growing downwards. DrawKeyHelp filters by
// y, so a new line needs a y that fits the limits in KeyHelpFrom.
const KeyHelpLine kKeyHelp[] = {
    {260, "-"_ko, "벙커"_ko, "에서는 공이 잘 안 날아갑니다."_ko},
    {245, "-타구시작은 "_ko, "스페이스바"_ko, "로 합니다."_ko},
    {230, "-맵전체 보기는 "_ko, "0번키 "_ko, "입니다."_ko},
    {215, "-낙하지점보기는 "_ko, "1번키 "_ko, "입니다."_ko},
    {200, " 합니다."_ko, nullptr, nullptr},
    {185, "-클럽 선택은 "_ko, "PgUp/PgDn", "키로 조절"_ko},
    {170, " 조절합니다."_ko, nullptr, nullptr},
    {155, "-카메라 전후진은 "_ko, "쉬프트+상하"_ko, "로"_ko},
    {140, "-카메라 이동은 "_ko, "방향키"_ko, "로 조절합니다"_ko},
};

/// From which line down the key help of a lesson step is drawn; none above every line.
float KeyHelpFrom(int32_t step)
{
    // The limit is inclusive: step 2 gives 245, which draws the lines at 245 and 260. Zero lets
    // all of them through, and the default lies beyond every y, so the resting step -1 draws none.
    switch (step) {
    case 0: return 170;
    case 1: return 230;
    case 2: return 245;
    case 3:
    case 4:
    case 5: return 0;
    default: return 1e9f;
    }
}

uint32_t AlphaWhite(uint8_t alpha)
{
    // Widened before the shift, since an alpha of 128 or more shifted by 24 would not fit a signed
    // int. An alpha of 128 gives 0x80FFFFFF.
    return static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
}

} // namespace

// The table is the painting order: a later row lies over an earlier one, so moving a row changes
// what covers what. The array is static because the returned span merely points into it.
std::span<const CScreen::DrawRow> CScreen::DrawOrder()
{
    // Keep the size equal to the number of rows. With fewer rows than the size says, the rest
    // would hold a null `draw`, which Render would call.
    static constexpr std::array<DrawRow, 14> kOrder{{
        {Step::kButtons, false, &CScreen::DrawButtons},
        {Step::kClubPicture, false, &CScreen::DrawClubPicture},
        {Step::kGameClock, false, &CScreen::DrawGameClock},
        {Step::kBaseCircle, true, &CScreen::DrawBaseCircle},
        {Step::kTimeCircle, true, &CScreen::DrawTimeCircle},
        {Step::kGauge, true, &CScreen::DrawGauge},
        {Step::kItemsRates, true, &CScreen::DrawItemsRates},
        {Step::kClubBar, true, &CScreen::DrawClubBar},
        {Step::kClockIcon, true, &CScreen::DrawClockIcon},
        {Step::kSpinPoint, true, &CScreen::DrawSpinPoint},
        {Step::kWidgets, false, &CScreen::DrawWidgets},
        {Step::kLessons, false, &CScreen::DrawLessons},
        {Step::kCommandKeys, true, &CScreen::DrawCommandKeys},
        {Step::kLastReadouts, true, &CScreen::DrawLastReadouts},
    }};
    return kOrder;
}

// Fills the frame from the round, the world and the game. On false the frame is only partly filled
// and no step may run. The steps rely on this: they use `view` unchecked, and DrawGauge also uses
// the round that way.
bool CScreen::GatherFrame(ScreenFrame& frame) const
{
    const RoundDocument* round = FindRound();
    frame.view = GetAppState().mainView;
    if (!frame.view || !round)
        return false;
    frame.width = GetAppState().GetScreenWidth();
    frame.height = GetAppState().GetScreenHeight();
    frame.base = BaseLine();
    frame.stateBits = round->stateBits;
    frame.phase = round->phase;
    frame.swingStep = round->swingStep;
    frame.swingView = IsSwingDrawing(FindRound());
    const CClubSet& clubs = World().clubs;
    frame.putter = clubs.GetCurrentClubKind() == ClubKind::Putter;
    frame.onGreen = World().ball.lie == kGreen;
    frame.localTurn = IsLocalTurn(FindRound());
    const CGameInfo* game = FindGame();
    frame.watching = game && game->IsObserver();
    // Both gauges end 9 below the base line: the putter's runs from 10 above it with a height of
    // 19, the other from the line itself with a height of 9.
    frame.gaugeTop = frame.putter ? frame.base - 10 : frame.base;
    frame.gaugeHeight = frame.putter ? 19 : 9;
    frame.gaugeAlpha = round->gaugeAlpha;
    // Made to be ANDed with a colour: the white part leaves red, green and blue as they are, and
    // the alpha byte masks the colour's own. At 255 the colour passes unchanged, at 0 it becomes
    // fully transparent.
    frame.gaugeTint = AlphaWhite(round->gaugeAlpha);
    frame.powerRange = clubs.GetScaledPowerRange();
    return true;
}

void CScreen::Render()
{
    if (!hudShown)
        return;
    // Gathered once per frame, so that all steps work from the same state bits, phase and base
    // line even where a step sends messages to other actors.
    ScreenFrame frame;
    if (!GatherFrame(frame))
        return;
    for (const DrawRow& row : DrawOrder()) {
        // While the swing is drawn, the rows marked false drop out and the rest keep their
        // relative order.
        if (frame.swingView && !row.duringSwing)
            continue;
        (this->*row.draw)(frame);
    }
}

void CScreen::DrawSprite(std::string_view key, const Rect& at, uint32_t alpha, uint32_t flags, const Rect& source)
{
    if (VRenderView* view = GetAppState().mainView)
        m_sprites.Draw(*view, key, at, alpha, flags, source);
}

void CScreen::DrawSpriteTinted(std::string_view key, const Rect& at, uint32_t colour, uint32_t flags,
                               const Rect& source)
{
    if (VRenderView* view = GetAppState().mainView)
        m_sprites.DrawTinted(*view, key, at, colour, flags, source);
}

// 1. The lesson's aim area, the button window, the wind windows and the camera buttons.
void CScreen::DrawButtons(const ScreenFrame& f)
{
    VRenderView& view = *f.view;
    const float b = f.base;
    if (f.phase == 0 && blinkB.state)
        m_sprites.Draw(view, "조준영역"_ko, {f.width / 2 - 64, f.height / 2 - 64, 128, 128}, 255);
    const GameMode mode = Round().gameMode;
    if (f.phase >= kFullPlay) {
        const CChatInput* chat = Services().chat;
        // An open chat line wins over an open item window. Without a chat service the choice falls
        // through to the item window's state.
        const char* key = chat && chat->IsOpen()             ? "버튼창_chat"_ko
                          : !IsItemWindowClosed(FindRound()) ? "버튼창_item"_ko
                                                             : "버튼창_normal"_ko;
        m_sprites.Draw(view, key, {12, b - 64, 128, 64}, 255);
    } else if ((mode == GameMode::FirstStart || mode == GameMode::CaddieLessons) && m_escapeHintSheet) {
        m_escapeHintSheet->Draw(view, "MSG0", 150, b + 33, 1, 0);
        m_escapeHintSheet->Draw(view, "MSG1", 406, b + 33, 1, 0);
    }
    if (!f.putter && f.phase >= kFullPlay) {
        m_sprites.Draw(view, "바람큰창"_ko, {f.width - 114, b - 60, 128, 128}, 255);
        // Drawn between the two windows: after the large one, which is its backdrop, and before
        // the small one, which covers part of the same corner.
        if (m_windIndicator)
            m_windIndicator->Render(m_windModel, f.width - 50, b + 5, view, (f.stateBits & RS_TOP_VIEW) != 0);
        m_sprites.Draw(view, "바람작은창"_ko, {f.width - 52, b + 1, 64, 64}, 255);
        if (m_windMeters)
            m_windMeters->Draw(view);
    }
    const CMouseCursor* cursor = Services().pointer;
    const CInputMap* input = Services().input;
    if (cursor && cursor->IsCameraDialOn() && m_cameraSheet) {
        const bool held = input && input->GetMouseButton(MouseButton::kLeft) == kButtonHeld;
        const bool moved = input && (input->GetMouseDelta().x != 0 || input->GetMouseDelta().y != 0);
        // Full white while the mouse moves or the fade has not reached 1, otherwise half alpha. A
        // resting pointer thus dims the dial, and the next movement brings it back.
        m_cameraSheet->colour = moved || windFade < 1 ? 0xFFFFFFFF : 0x80FFFFFF;
        m_cameraSheet->Draw(view, CameraCell(cursor->GetRegion(), held, f.stateBits), f.width * 0.65f, f.height - 150,
                            windFade, ATLAS_HCENTRE | ATLAS_VCENTRE);
    }
}

// 2. The club in hand: its flat picture, or its model in a small view of its own.
void CScreen::DrawClubPicture(const ScreenFrame& f)
{
    // Flag 1 governs the whole club group: this step, the base circle, the shot clock's pie and
    // the club bar all test it, so a lesson shows or hides them together.
    if (!lessonFlags[1])
        return;
    if (!Services().options || !Services().options->IsFixedOn()) {
        // Indexed by club kind. Kinds 1 and 2 share one picture, and the clamp below gives
        // anything past 3 the last one.
        static const char* const kKeys[] = {"클럽_우드"_ko, "클럽_아이언"_ko, "클럽_아이언"_ko, "클럽_퍼터"_ko};
        const size_t kind = static_cast<size_t>(World().clubs.GetCurrentClubKind());
        m_sprites.Draw(*f.view, kKeys[std::min<size_t>(kind, 3)], {40, f.base - 106, 128, 128}, 255);
        return;
    }
    DrawClubView(f);
}

// Borrows the main view for a second camera. The view's near and far distances and field of view
// are saved first and put back at the end, so a return added in between would leave the course
// drawn with this camera. The check for a missing model comes before anything is changed.
void CScreen::DrawClubView(const ScreenFrame& f)
{
    const ClubModelEntry* entry = CurrentClubModels();
    const size_t kind = std::min<size_t>(static_cast<size_t>(World().clubs.GetCurrentClubKind()), 3);
    VModel* model = entry ? entry->models[kind][1] : nullptr;
    if (!model)
        return;
    VRenderView& view = *f.view;
    const float nearDistance = std::max(view.NearDistance(), 0.0f), farDistance = view.FarDistance();
    const float fieldOfView = view.StandardFieldOfView();

    // Scales 60 degrees by the screen's shape relative to 4:3. At 800 by 600 the factor is 0.75 *
    // 1.333 = 1 and the angle stays 60; at 16:9 it is 0.75, which gives 45.
    view.SetFieldOfView(60 * kDegrees * (f.height / f.width) * 1.333333f);
    view.SetNearFar(0.1f, 100, true);
    view.SetViewMatrix(entry->viewPose[kind]);
    view.UpdateProjection();
    // The club turns in over the course: only its own corner's depth is cleared, and nothing leaves that corner.
    const Rect corner{0, f.base - 180, 150, 142};
    // Must come before the depth clear, which would otherwise wipe the depth of the course across
    // the whole view.
    view.SetViewportRect(&corner);
    view.ClearViewportDepth();
    const float turn = clubSwingAngle;
    // Runs from -50 at a turn of 0 to 0 at a full turn. The centre therefore slides from (-26,
    // base + 14) to (24, base - 36), up and in from the lower left; at half a turn it is at (-1,
    // base - 11).
    const float offset = (turn / (2 * kHalfTurn) - 1) * 50;
    view.SetScreenCentre(24 + offset, f.base - 36 - offset);

    model->PlaceOnScreen(nullptr);
    // The sine adds a sway of at most 5 degrees either way. At a full turn the subtracted angle
    // comes round to the upright pose, and the sway alone remains visible.
    model->SetWorldMatrix(nullptr, Matrix43::Rotation(Axis::X, 5 * kDegrees * std::sin(clubSwingPhase) - turn));
    // Fades in with the turn: half a turn gives 127. The clamp keeps an angle outside the full
    // turn from wrapping in the 8-bit cast.
    model->SetAlpha(static_cast<uint8_t>(std::clamp(turn * 255 / (2 * kHalfTurn), 0.0f, 255.0f)));
    model->UpdateTransforms(&view, 1.0f);
    model->ApplyLight(entry->light[kind]);
    model->RenderFrames(view, false);
    view.SetDeviceState(); // what the device defers is drawn within the corner, from this camera

    // Hands the view back: the whole viewport, the saved distances and angle, and the scene
    // camera's matrix. UpdateProjection comes last so that it takes in the restored values.
    view.SetViewportRect(nullptr);
    view.SetNearFar(nearDistance, farDistance, true);
    view.SetViewMatrix(SceneCamera());
    view.SetFieldOfView(fieldOfView);
    view.UpdateProjection();
}

// 3. The tournaments' title and game clock.
void CScreen::DrawGameClock(const ScreenFrame& f)
{
    const GameMode mode = Round().gameMode;
    if (!IsTournamentMode(mode) || !m_textFont)
        return;
    VRenderView& view = *f.view;
    m_sprites.Draw(view, "게임제한시간"_ko, {f.width / 2 - 87, f.height - 32, 256, 32}, 255);
    const CGameInfo* game = FindGame();
    if (!game)
        return;
    // Made once: a frame of the clock allocates nothing.
    if (m_gameTitle.empty()) {
        // A guild battle needs no match record. In the other tournaments a missing record leaves
        // the title empty, so the lookup is repeated on the next frame. Once set, the title is not
        // rebuilt here.
        if (mode == GameMode::GuildBattle) {
            m_gameTitle = GetLocalText("길드 대전"_ko);
        } else if (const MatchData* match = game->GetDataTables().FindMatch(game->round.matchId)) {
            m_gameTitle = mode == GameMode::TeamTournament
                              ? FormatText("%s %s", match->name.View(), GetLocalText("팀전"_ko))
                              : std::string(match->name.View());
        }
    }
    if (!m_gameTitle.empty())
        m_textFont->DrawText(view, (f.width - m_textFont->MeasureText(&view, m_gameTitle)) / 2 - 25, f.height - 16,
                             m_gameTitle, 0, kWhite);
    // Signed 64-bit arithmetic, so a frame stamp past the end gives a negative rest instead of a
    // huge unsigned one. With a start of 1000000, a game time of 1800000 and a stamp of 2650000,
    // 150000 ms are left: "02:30", in red.
    const int64_t left = static_cast<int64_t>(game->round.startTime) + game->round.gameTimeMs -
                         static_cast<int64_t>(GetAppState().frameStamp);
    std::array<char, 16> clock{}; // room for minutes past 99
    uint32_t colour = kRed;
    if (left > 0) {
        const int64_t seconds = left / 1000;
        std::snprintf(clock.data(), clock.size(), "%02d:%02d", static_cast<int>(seconds / 60),
                      static_cast<int>(seconds % 60));
        // Compares whole seconds: 180 is still white, while 179.9 truncates to 179 and turns red.
        // An expired clock keeps the red set above.
        colour = seconds < 180 ? kRed : kWhite;
    } else {
        std::snprintf(clock.data(), clock.size(), "00:00");
    }
    m_textFont->DrawText(view, f.width / 2 + 39, f.height - 16, clock.data(), 0, colour);
    m_textFont->Flush(view);
}

// 4. The circle behind the club.
void CScreen::DrawBaseCircle(const ScreenFrame& f)
{
    if (lessonFlags[1])
        m_sprites.Draw(*f.view, "바탕원"_ko, {-6, f.base - 60, 128, 128}, 255);
}

// 5. What is left of the shot clock, as a slice of its circle.
void CScreen::DrawTimeCircle(const ScreenFrame& f)
{
    if (!timeCircleShown || !lessonFlags[1])
        return;
    // During the swing drawing the angle last copied stays on show, so the pie stands still while
    // clockAngle may go on changing. It catches up on the first frame after that.
    if (!f.swingView)
        shownClockAngle = clockAngle;
    if (const VSprite* pie = m_sprites.Find("남은시간원"_ko))
        pie->DrawSweep(*f.view, kWholeTexture, {11.5f, f.base - 42.5f, 93, 93}, shownClockAngle, 290 * kDegrees, 0,
                       clockColour);
}

// 6. The power gauge.
void CScreen::DrawGauge(const ScreenFrame& f)
{
    const RoundDocument* round = FindRound();
    if (!(inputBits & kInputGaugeLive) || f.phase <= 1 || !lessonFlags[2])
        return;
    const CGameInfo* game = FindGame();
    // In an online play-off the gauge is shown to the player whose turn it is and to observers;
    // the other players get none.
    if (round->playOff && game && IsOnlineSession(*game) && !f.watching && !f.localTurn)
        return;
    VRenderView& view = *f.view;
    const float b = f.base, y0 = f.gaugeTop, h0 = f.gaugeHeight;
    const uint32_t a = f.gaugeAlpha, tint = f.gaugeTint;
    // The lower bound keeps the division below from dividing by zero, the upper one keeps the dot
    // loop inside puttRows. Ten cells are 36 pixels wide each, twenty are 18.
    const int n = std::clamp(puttCells, 1, kMaxPuttCells);
    const float cell = kGaugeLength / static_cast<float>(n);

    m_sprites.DrawTinted(view, "체력게이지"_ko, {kGaugeLeft, y0, kGaugeLength, h0}, gaugeColour & tint);
    if (!f.putter)
        m_sprites.Draw(view, "왼쪽게이지"_ko, {40, y0, 100, h0}, a);
    // A cup cell outside the grid, negative or past the last cell, draws no zone. Cell 3 of 10
    // starts at 140 + 3 * 36 = 248.
    if (f.onGreen && puttCupCell >= 0 && puttCupCell < n)
        m_sprites.DrawTinted(view, "홀컵구간"_ko, {kGaugeLeft + static_cast<float>(puttCupCell) * cell, y0, cell, h0},
                             holeZoneColour & tint);
    if (f.putter && f.onGreen)
        for (int i = 1; i <= n; ++i)
            VDrawRect(
                view,
                {(static_cast<float>(i) - 0.5f) * cell + kGaugeLeft - 1, puttRows[static_cast<size_t>(i)].y, 3, 3}, 0,
                puttRows[static_cast<size_t>(i)].colour);
    const float marker = round->gauge.gaugeCursor;
    // Cursor and power are both screen positions, hence the subtraction of the gauge's left end.
    // Before step 2 the fill follows the cursor; from then on it stays at the chosen power while
    // the cursor moves on. A power of 320 fills 180 pixels, and the clamp below stops a cursor
    // left of 140 from giving a negative width.
    const float fill = (f.swingStep < 2 ? marker : round->gauge.gaugePower) - kGaugeLeft;
    m_sprites.Draw(view, "파워게이지"_ko, {kGaugeLeft, y0, std::max(0.0f, fill), h0}, 255);
    if (!f.putter) {
        // Reaches the club's power range to either side of the gauge's left end: a range of 20
        // covers 120 to 160.
        m_sprites.Draw(view, "타이밍영역"_ko, {kGaugeLeft - f.powerRange, y0, 2 * f.powerRange, h0}, a);
        m_sprites.DrawTinted(view, "눈금_드라이브"_ko, {90, b - 6, 479, 32}, tint, 0, kScaleSource);
    } else {
        // The scale of as many cells as the green's grid; a count that no scale has draws none.
        std::array<char, 32> scale{};
        // The cell count is part of the picture's name, so a new count needs a scale picture of
        // that name. Off the green the count is fixed at kStartPuttCells.
        std::snprintf(scale.data(), scale.size(), "%s%d", "눈금_퍼팅"_ko, f.onGreen ? n : kStartPuttCells);
        m_sprites.DrawTinted(view, scale.data(), {90, b - 17, 479, 64}, tint, 0, kScaleSource);
    }
    if (m_calipers && CalipersShown())
        m_calipers->Draw(view);
    const float line = round->gauge.idealImpact;
    // Looks up the item armed by the player of the current slot, who need not be the local one;
    // without a record the item counts as 0. Four items double the mark from 4 to 8 pixels about
    // the same centre: at 140 it covers 136 to 144 instead of 138 to 142.
    const bool wide = [this] {
        RoundDocument* current = FindRound();
        const PlayerRoundRecord* player = current ? current->GetPlayer(current->currentSlot) : nullptr;
        const ItemTypeId item = player ? player->armedItem : 0;
        return item == 0x1800000A || item == 0x18000007 || item == 0x18000002 || item == 0x18000012;
    }();
    m_sprites.Draw(view, "시작점"_ko, wide ? Rect{line - 4, y0, 8, h0} : Rect{line - 2, y0, 4, h0}, a);
    m_sprites.Draw(view, "입체바"_ko, f.putter ? Rect{marker - 4, b - 12, 8, 24} : Rect{marker - 4, b - 4, 8, 16}, a);
    const char* button = f.swingStep == 0 ? "게이지정지"_ko : f.swingStep == 1 ? "게이지클릭"_ko : "게이지이동"_ko;
    m_sprites.DrawTinted(view, button, {92, b + 13, 56, 32}, tint, 0, kSwingButtonSource);
    if (m_spotReadout) {
        Vec3 spot;
        Send<PM_SPOT_GET_SPOT>(kSpotActor, &spot);
        // The readout shares the gauge's tint, so both fade together.
        m_spotReadout->colour = tint;
        m_spotReadout->point = spot;
        m_spotReadout->Draw(view);
    }
    if (!f.putter && !f.watching) {
        // 320 is the middle of the gauge, 140 + 360 / 2, so in step 1 the click mark appears once
        // the cursor has passed half power, and it follows the cursor. In step 2 it stands at the
        // left end instead and bobs: the absolute value moves it down from its highest place,
        // whatever the sign of the sweep.
        if (f.swingStep == 1 && marker > 320)
            m_sprites.Draw(view, "클릭표시"_ko, {marker - 23, b - 51, 64, 64}, 255);
        else if (f.swingStep == 2)
            m_sprites.Draw(view, "클릭표시"_ko, {117, b - 71 + std::fabs(sweepPhase), 64, 64}, 255);
    }
}

// 7. The item window, the chat frame and the bonus rates.
void CScreen::DrawItemsRates(const ScreenFrame& f)
{
    if (f.stateBits & kSwingState)
        return;
    if (f.phase >= kFullPlay)
        Send<ITEM_DRAW>(kItemWindowActor);
    if (CChatInput* chat = Services().chat) {
        // The chat's idle check is driven from this drawing step, so an earlier return in it, as
        // during the address, also holds back this call.
        chat->CheckIdle();
        chat->DrawFrame();
    }
    const CGameInfo* game = FindGame();
    if (!game || game->round.playType != PlayType::Online)
        return;
    if (IsOnlineSession(Game()) && !f.watching && !f.localTurn)
        return;
    const RewardRates& rates = game->aftermath.rewardRates;
    // Parallel to m_rateLayouts by index: the order here must be that in which the pictures are
    // stored.
    const float values[] = {rates.zel, rates.others[0], rates.others[1]};
    FrManager* ui = GetUIManager();
    // Each picture and its number push the next pair along, and a missing picture takes no room. A
    // picture 40 wide with a text 30 wide puts the next one at 100 + 40 + 30 + 20 = 190.
    float x = 100;
    for (size_t i = 0; i < m_rateLayouts.size(); ++i) {
        const VDib* picture = m_rateLayouts[i];
        if (!picture || !ui)
            continue;
        ui->GetRenderer().DrawImageAt(picture, {x, f.base + 38});
        x += static_cast<float>(picture->Width());
        if (m_digitsFont) {
            std::array<char, 24> text{};
            // %g drops trailing zeros and the f after it is a plain character: 1.5 prints "x1.5f"
            // and 2 prints "x2f".
            std::snprintf(text.data(), text.size(), "x%gf", static_cast<double>(values[i]));
            x += m_digitsFont->DrawText(*f.view, x, f.base + 38, text.data(), 0, kWhite) + 20;
        }
    }
}

// 8. The club bar, the condition line, the ball's condition and the club icon.
void CScreen::DrawClubBar(const ScreenFrame& f)
{
    if (!lessonFlags[1])
        return;
    VRenderView& view = *f.view;
    const float b = f.base;
    // Drawn before the information circle, which then covers the left end of the bar.
    if (f.localTurn && !f.watching)
        DrawClubChoice(view, b);
    m_sprites.Draw(view, "정보표시원"_ko, {5, b - 52, 128, 128}, 255);
    if (m_conditionLine)
        m_conditionLine->Render(view);
    const CBallState& ball = World().ball;
    const uint8_t lie = ball.lie;
    // Not drawn while a replay index is set, nor for lies 0, 1, 2, 6 and 7. Of the remaining lies,
    // 3 and 5 have colours of their own and the others share the last one, all at half alpha.
    if (ball.replayIndex < 0 && lie != 0 && lie != 1 && lie != 2 && lie != 6 && lie != 7) {
        const uint32_t colour = lie == 3 ? 0x80E5CA77 : lie == 5 ? 0x80FFFFFF : 0x8078E577;
        const float factor = std::clamp(lieFactor, 0.0f, 1.0f);
        // Cuts the picture from the top by the factor, in the target and the source alike, so what
        // is left is not stretched. At 0.25 the lower 48 of 64 pixels are drawn from base - 12; at
        // 1 nothing remains.
        m_sprites.DrawTinted(view, "볼상태"_ko, {26, b - 28 + 64 * factor, 64, 64 * (1 - factor)}, colour, 0,
                             {0, factor, 1, 1 - factor});
    }
    if (m_clubIcon)
        m_clubIcon->Draw(view);
}

void CScreen::DrawClubChoice(VRenderView& view, float b)
{
    const CClubControl* found = Round().clubControl.get();
    if (!found)
        return;
    const CClubControl& control = *found;
    const float width = control.BarWidth(), alpha = control.BarAlpha();
    const ClubReportState state = control.reportState;
    if (const VSprite* bar = m_sprites.Find("클럽바"_ko); bar && alpha > 0) {
        // The bar slides out from behind x 58. Its picture is moved so that its column 456 meets
        // the clip's right edge: at a width of 100 it starts at -298 and shows between 58 and 158.
        const Rect clip{58, b - 6, width, 32};
        VSetClipRectInView(const_cast<VSprite&>(*bar), &view, clip);
        bar->Draw(view, kWholeTexture, {58 - 456 + width, b - 6, 512, 32}, 0, AlphaWhite(static_cast<uint8_t>(alpha)));
        // The clip belongs to the shared sprite and not to the one draw, so it must be lifted
        // again or the next draw of this picture would still be cut.
        VSetClipRect(const_cast<VSprite&>(*bar), nullptr);
    }
    if ((state != ClubReportState::Settling && state != ClubReportState::Fading) || !m_clubSheet || !m_clubMarkerSheet)
        return;
    const CClubSet& clubs = World().clubs;
    m_clubSheet->colour = m_clubMarkerSheet->colour = AlphaWhite(static_cast<uint8_t>(alpha));
    m_clubSheet->Draw(view, clubs.Current().name.View(), 85, b + 5, 1, ATLAS_BOTTOM);
    // Markers run from right to left, 26 pixels apart: index 0 is at 494, index 3 at 416. The cap
    // keeps later clubs on the last place, 156.
    const float slot = static_cast<float>(std::min<int>(clubs.Current().index, 13));
    m_clubMarkerSheet->Draw(view, "현재클럽"_ko, 494 - 26 * slot, b + 5, 1, ATLAS_HCENTRE | ATLAS_VCENTRE);
}

// 9. The clock icon and its seconds.
void CScreen::DrawClockIcon(const ScreenFrame& f)
{
    if (f.phase < kFullPlay)
        return;
    m_sprites.Draw(*f.view, "시계"_ko, {64, f.base + 24, 32, 32}, 255);
    if (m_barText)
        m_barText->Draw(*f.view);
}

// 10. Where the ball is struck.
void CScreen::DrawSpinPoint(const ScreenFrame& f)
{
    if (f.putter)
        return;
    float x = 0, y = 0;
    uint32_t colour = 0;
    // The actor writes through the three pointers. The zero colour they start with has no alpha,
    // so an unanswered message shows no mark.
    Send<PM_SPIN_GET_MARKER>(kSpinActor, &x, &y, &colour);
    m_sprites.DrawTinted(*f.view, "스핀포인트"_ko, {x - 16, y - 16, 32, 32}, colour);
}

// 11. The widget group, the players' boxes, the view's help, the help pop-up and the bonus panel.
void CScreen::DrawWidgets(const ScreenFrame& f)
{
    VRenderView& view = *f.view;
    if (m_widgets)
        m_widgets->Draw(view);
    if (m_playerPanel && lessonFlags[5])
        m_playerPanel->Draw(view);
    if (viewHelpAlpha > 0) {
        const uint32_t alpha = static_cast<uint32_t>(viewHelpAlpha);
        // Compares the whole state, not one bit, so a view combined with any other state bit shows
        // no help picture.
        if (f.stateBits == RS_LOOK_AROUND)
            m_sprites.Draw(view, "조종뷰도움말"_ko, {0, 29, 256, 128}, alpha);
        else if (f.stateBits == RS_TOP_VIEW)
            m_sprites.Draw(view, "탑뷰도움말"_ko, {0, 29, 256, 128}, alpha);
        else if (f.stateBits == RS_SPOT_VIEW)
            m_sprites.Draw(view, "낙하뷰도움말"_ko, {0, 29, 256, 64}, alpha);
    }
    if (CHelpPopup* help = CHelpPopup::Of(FindRound()); help && f.stateBits != kSwingState)
        help->Draw(view);
    if (m_shotBonus)
        m_shotBonus->Draw(view);
}

void CScreen::DrawKeyHelp()
{
    VRenderView* view = GetAppState().mainView;
    if (!m_textFont || !view)
        return;
    const float from = KeyHelpFrom(lessonStep);
    for (const KeyHelpLine& line : kKeyHelp) {
        if (line.y < from)
            continue;
        float x = 0;
        // DrawText returns the width drawn, which places the next piece directly behind this one:
        // black, then the red key name, then black again.
        x += m_textFont->DrawText(*view, x, line.y, GetLocalText(line.before), kKeyHelpStyle, kBlack);
        // The key name in Latin letters is drawn as it stands; the Korean ones go through the text
        // lookup first.
        if (line.red)
            x += m_textFont->DrawText(*view, x, line.y,
                                      line.red == std::string_view("PgUp/PgDn") ? line.red : GetLocalText(line.red),
                                      kKeyHelpStyle, kRed);
        if (line.after)
            m_textFont->DrawText(*view, x, line.y, GetLocalText(line.after), kKeyHelpStyle, kBlack);
    }
    m_textFont->Flush(*view);
}

// 12. The lesson's mission, title and key point; in a practice round the options' icon.
void CScreen::DrawLessons(const ScreenFrame& f)
{
    VRenderView& view = *f.view;
    const GameMode mode = Round().gameMode;
    // From full play on the step ends here, so the mission, title and key point below belong to
    // phases 0 to 5.
    if (f.phase >= kFullPlay) {
        const CGameInfo* game = FindGame();
        if (game && game->round.playType == PlayType::Practice)
            m_sprites.Draw(view, "연습모드옵션"_ko, {0, 245, 32, 32}, 255);
        return;
    }
    if (blinkB.state) {
        std::array<char, 32> key{};
        // In the caddie lessons phase 2 picks mission picture 3; other modes use picture 0. The
        // title below counts by phase in every mode.
        const int mission = mode == GameMode::CaddieLessons ? static_cast<int>(f.phase) + 1 : 0;
        std::snprintf(key.data(), key.size(), "%s%d", "미션정보_"_ko, mission);
        m_sprites.Draw(view, key.data(), {f.width - 256, 26, 256, 128}, 255);
    }
    if (m_lessonTitleSheet) {
        std::array<char, 32> cell{};
        std::snprintf(cell.data(), cell.size(), "%s%d", "타이틀_"_ko, static_cast<int>(f.phase) + 1);
        m_lessonTitleSheet->colour = AlphaWhite(titleAlpha);
        m_lessonTitleSheet->Draw(view, cell.data(), titleX, titleY, 1, 0);
    }
    if (!keyPointOpen) {
        if (mode == GameMode::CaddieLessons && lessonStep >= 0)
            m_sprites.Draw(view, "핵심포인트small"_ko, {0, 245, 32, 32}, 255);
    } else {
        m_sprites.Draw(view, "핵심포인트"_ko, {0, 115, 256, 256}, 255);
        DrawKeyHelp();
    }
}

// 13. The command keys entered for the shot.
void CScreen::DrawCommandKeys(const ScreenFrame& f)
{
    if (!(f.stateBits & kFlyingStates) || !m_keySheet)
        return;
    const std::vector<uint32_t>& keys = Round().relayIds;
    float x = 200;
    for (size_t i = 0; i < keys.size(); ++i) {
        const uint32_t code = keys[i];
        const char* name = nullptr;
        // Codes without a name are skipped and take no room. That includes 0x10, which instead
        // changes the cell of the key before it.
        switch (code) {
        case 1: name = "UP"; break;
        case 2: name = "DOWN"; break;
        case 4: name = "LEFT"; break;
        case 8: name = "RIGHT"; break;
        case 0x20:
        case 0x40: name = "INVALID"; break;
        default: break;
        }
        if (!name)
            continue;
        // Looks one code ahead, with the bound tested first so that the last key reads nothing
        // past the end.
        const bool held = i + 1 < keys.size() && keys[i + 1] == 0x10;
        std::array<char, 16> cell{};
        std::snprintf(cell.data(), cell.size(), "%s%s", name, held ? "_S" : "");
        // 0x20 is laid over the previous key and does not advance, while 0x40 shows the same cell
        // in a place of its own. The codes 1, 0x10, 2, 0x20 draw UP_S at 200, DOWN at 222 and
        // INVALID over it at 222.
        const float at = code == 0x20 ? x - 22 : x;
        m_keySheet->Draw(*f.view, cell.data(), at, f.base - 30, 1, 0);
        if (code != 0x20)
            x += 22;
    }
}

// 14. The swing's grade, the Zel battle's result and boxes, and the notice of an update.
void CScreen::DrawLastReadouts(const ScreenFrame& f)
{
    if (m_impactGrade)
        m_impactGrade->Draw(*f.view);
    if (m_skinsResult)
        m_skinsResult->Draw(*f.view);
    if (m_skinsPanel)
        m_skinsPanel->Draw(*f.view);
    // Shown for as long as updateNotice is positive, at a fixed place that does not follow the
    // screen's size.
    if (updateNotice > 0)
        ConsolePrintf(*f.view, 550, 100, "Updated!!");
}
