// The round's screen, frame by frame: the lesson's blinks, the club's swing, the clock, the view help, the marks.
#include "round/hud/screen.h"

#include "round/hud/screen_facts.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/math/geometry.h"
#include "community/chat/chat_input.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "particles/node_fx_list.h"
#include "round/course/wind_indicator.h"
#include "round/data/grid_messages.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/spin_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/hud/condition_line.h"
#include "round/hud/hole_start.h"
#include "round/hud/hud_widgets.h"
#include "round/hud/player_info_panel.h"
#include "round/hud/round_option_menu.h"
#include "round/hud/shot_bonus_panel.h"
#include "round/scoring/round_seats.h"
#include "round/shot/aim_input.h"
#include "round/shot/club_models.h"
#include "round/shot/render_toggle.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/player_icons.h"
#include "round/widgets/round_overlays.h"
#include "round/widgets/sprite_atlas.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"
#include "ui/form.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

using namespace screen_facts;

namespace {

// Advances everything on the round's screen that changes with time and then lets the pointer act
// on it. `Update` is the entry point, and the `Step...` methods each own a small clock or state
// that it moves on by the frame's seconds. While the swing is being drawn, the wind, club,
// condition and bonus widgets stand still and only the sweep moves; the time circle, the view
// help, the hot regions and the impact line go on in either case. Lesson steps run only in phases
// below `kFullPlay`, and they drive the tutorial by sending it `TM_CONTINUE`.
constexpr uint32_t kViewHelpStates = RS_LOOK_AROUND | RS_TOP_VIEW | RS_SPOT_VIEW;
constexpr float kViewHelpRise = 512;
constexpr float kWindFadeRise = 7;
constexpr uint32_t kTimeWarningMs = 10000;
constexpr uint32_t kCalipersItem = 0x18000009;
constexpr uint8_t kGreen = 2;

/// The items that widen the impact line's marker and narrow its free play.
bool HasWideImpactItem(RoundDocument* round)
{
    const PlayerRoundRecord* player = CurrentPlayer(round);
    if (!player)
        return false;
    switch (player->armedItem) {
    case 0x1800000A:
    case 0x18000007:
    case 0x18000002:
    case 0x18000012: return true;
    default: return false;
    }
}

} // namespace

// Blink A toggles the current step's flag and counts only the turns to on, so it stops with the
// flag lit: starting from off, that is five toggles for three counts. Blink B works alike with two
// counts. Subtracting `kBlinkSeconds` instead of zeroing the clock carries the remainder over,
// which keeps the rhythm independent of the frame rate.
void CScreen::StepLessonBlinks(float seconds)
{
    // The phase serves as an index, so it is held to the last lesson flag.
    const size_t current = std::min<size_t>(Phase(FindRound()), kLessonFlags - 1);
    if (blinkA.count < 3) {
        blinkA.clock += seconds;
        if (blinkA.clock > kBlinkSeconds) {
            blinkA.clock -= kBlinkSeconds;
            lessonFlags[current] ^= 1;
            if (lessonFlags[current])
                ++blinkA.count;
        }
    }
    if (blinkB.count < 2) {
        blinkB.clock += seconds;
        if (blinkB.clock > kBlinkSeconds) {
            blinkB.clock -= kBlinkSeconds;
            blinkB.state ^= 1;
            if (blinkB.state && ++blinkB.count == 2)
                Send<TM_CONTINUE>(kTutorialActor); // the step's banner has been shown: the lesson goes on
        }
    }
}

// The title fades in for a second at its starting place, then slides for a second to the top
// right. On an 800 by 600 screen it starts at (350, 180), passes (450, 91) halfway and ends at
// (550, 2).
void CScreen::StepLessonTitle(float seconds)
{
    const float width = GetAppState().GetScreenWidth(), height = GetAppState().GetScreenHeight();
    const float ax = width * 0.5f - 50, ay = height * 0.3f;
    switch (titleState) {
    case 0:
        titleClock += seconds;
        titleX = ax;
        titleY = ay;
        if (titleClock <= 1.0f) {
            titleAlpha = static_cast<uint8_t>(titleClock * 255);
        } else {
            titleClock = 0;
            titleAlpha = 255;
            titleState = 1;
        }
        break;
    case 1:
        titleClock += seconds;
        if (titleClock > 1.0f) {
            // Clamped before the position is worked out, so the last step lands exactly on the end
            // point however long the frame was. State 2 has no case of its own, so the tutorial is
            // told only once.
            titleClock = 1.0f;
            titleState = 2;
            Send<TM_CONTINUE>(kTutorialActor);
        }
        titleX = (1 - titleClock) * ax + std::trunc((width - 250) * titleClock);
        titleY = ay * (1 - titleClock) + 2 * titleClock;
        break;
    default: break;
    }
}

// A club change restarts the swing: the angle runs up to thirty degrees past `kTurn`, falls back
// to `kTurn` and stays there, after which only `clubSwingPhase` grows, by 2 a second. Both ends
// are clamped, so a long frame cannot carry the angle beyond them.
void CScreen::StepClubSwing(float seconds)
{
    constexpr float overshoot = kTurn + 30 * kDegrees;
    constexpr float speed = kHalfTurn * 7;
    if (World().clubs.changeFlags & 1) {
        clubSwingAngle = 0;
        clubSwingDirection = 1;
        clubSwingPhase = 0;
        return;
    }
    switch (clubSwingDirection) {
    case -1:
        clubSwingAngle -= speed * seconds;
        if (clubSwingAngle < kTurn) {
            clubSwingAngle = kTurn;
            clubSwingDirection = 0;
        }
        break;
    case 0: clubSwingPhase += 2 * seconds; break;
    case 1:
        clubSwingAngle += speed * seconds;
        if (clubSwingAngle > overshoot) {
            clubSwingAngle = overshoot;
            clubSwingDirection = -1;
        }
        break;
    default: break;
    }
}

// Two independent reasons show the calipers on the local player's turn: the current player has
// armed the item, or the local player's own seat carries the assist flag. Without a game or a
// round document the slot falls back to 0, and without the document the answer is false.
bool CScreen::CalipersShown() const
{
    if (!m_calipers || !IsLocalTurn(FindRound()))
        return false;
    const PlayerRoundRecord* player = CurrentPlayer(FindRound());
    const RoundDocument* round = FindRound();
    CGameInfo* game = FindGame();
    const uint8_t own = game && round ? LocalPlayerSlot(*game, *round, IsOnlineSession(*game)) : 0;
    const UserInfoRecord* seat = game ? game->room.Slot(own) : nullptr;
    const bool seatFlag = seat && (seat->info.flags.bits & UserFlags::kAssistedImpact);
    return round && ((player && player->armedItem == kCalipersItem) || seatFlag);
}

// Blinks only while the local player, under a time limit, has less than ten seconds left and has
// not begun the swing. Whenever one of these fails the circle is shown again and the clock
// cleared, so it cannot stay hidden after a blink's dark half.
void CScreen::StepTimeCircle(float seconds)
{
    const CGameInfo* game = FindGame();
    const RoundDocument* round = FindRound();
    if (game && round && game->GetTimeLimit() > 0 && round->swingStep == 0 && IsLocalTurn(FindRound()) &&
        round->roundTimeMs < kTimeWarningMs) {
        timeBlinkClock += seconds;
        if (timeBlinkClock > kBlinkSeconds) {
            timeBlinkClock -= kBlinkSeconds;
            timeCircleShown = !timeCircleShown;
        }
        return;
    }
    timeCircleShown = true;
    timeBlinkClock = 0;
}

void CScreen::StepViewHelp(float seconds)
{
    const RoundDocument* round = FindRound();
    const uint32_t state = round ? round->stateBits : 0;
    if ((state & kViewHelpStates) == 0)
        return;
    if (state == lastViewState) {
        viewHelpAlpha = std::min(255.0f, viewHelpAlpha + kViewHelpRise * seconds);
    } else {
        // Starting below zero gives a delay before the fade: at 512 a second the value needs about
        // half a second to reach 0 and as long again to reach 255. The whole state word is
        // compared, so a change in any of its bits starts this over.
        viewHelpAlpha = -255;
        lastViewState = state;
    }
}

void CScreen::StepHoleZone()
{
    RoundDocument* round = FindRound();
    if (!round || World().ball.lie != kGreen)
        return;
    const HoleEntry* hole = round->CurrentHole();
    if (!hole)
        return;
    // The angle between the line from ball to pin and the aim picks the colour. Off the green this
    // method returns earlier and the last colour stays.
    const float angle = VSignedAngle2D(hole->pinPosition - round->ballPosition, round->aimDirection);
    holeZoneColour = HoleZoneColour(angle, World().clubs.IsPowerShotArmed());
}

// Ends what a click on the key point began in `StepHotRegions`, which disabled the region when it
// opened the picture. The region must be enabled again here, or the picture could not be opened a
// second time that way.
void CScreen::StepKeyPoint(float seconds)
{
    if (!keyPointOpen)
        return;
    keyPointClock += seconds;
    if (keyPointClock > kKeyPointSeconds) {
        keyPointOpen = false;
        if (CMouseCursor* cursor = Services().pointer)
            cursor->EnableRegion(kRegionKeyPoint, true);
    }
}

// Writes the gauge's ideal impact for the shooter. An online player who is waiting for his turn
// leaves the value alone, while an observer still works it out. A putter has the line at rest;
// other clubs shift it by the golfer's lean, the power range and the armed item.
void CScreen::StepImpactLine()
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    const CGameInfo* game = FindGame();
    if (game && IsOnlineSession(*game) && !game->IsObserver() && !IsLocalTurn(FindRound()))
        return;
    CClubSet& clubs = World().clubs;
    if (clubs.GetCurrentClubKind() == ClubKind::Putter) {
        round->gauge.idealImpact = kImpactLineRest;
        return;
    }
    float slope = 0;
    Send<PM_PLAYER_GET_LEAN>(kPlayerActor, &slope);
    round->gauge.idealImpact = ImpactLine(slope, clubs.GetScaledPowerRange(), HasWideImpactItem(FindRound()));
}

void CScreen::Update(float seconds)
{
    const uint32_t phase = Phase(FindRound());
    const bool swingView = IsSwingDrawing(FindRound());
    if (phase < kFullPlay) {
        StepLessonBlinks(seconds);
        StepLessonTitle(seconds);
    }
    if (swingView) {
        if (const RoundDocument* round = FindRound(); round && round->swingStep == 2) {
            sweepPhase += seconds * 100;
            // Keeps the sweep between -20 and 20 by stepping back a whole period: 21 becomes -19.
            // The loop also copes with a frame long enough to cover several periods.
            while (sweepPhase > 20)
                sweepPhase -= 40;
        }
    } else {
        const RoundDocument* round = FindRound();
        if (m_windIndicator && round) {
            const bool overhead = round->stateBits & RS_TOP_VIEW;
            const Matrix43& camera = SceneCamera();
            m_windIndicator->Update(seconds, camera.translation, overhead ? round->aimDirection : camera.zAxis);
        }
        if (m_conditionLine)
            m_conditionLine->Update(seconds);
        if (m_widgets)
            m_widgets->Update(seconds);
        if (m_shotBonus)
            m_shotBonus->Update(seconds);
        windFade = std::min(1.0f, windFade + kWindFadeRise * seconds);
        if (World().clubs.changeFlags & 2)
            AttachClubEffects();
        StepClubSwing(seconds);
        if (m_calipers && CalipersShown())
            m_calipers->Update(seconds);
    }
    if (m_impactGrade)
        m_impactGrade->Update(seconds);
    StepTimeCircle(seconds);
    if (m_playerPanel && phase > 4)
        m_playerPanel->Update(seconds);
    StepViewHelp(seconds);
    StepHoleZone();
    StepKeyPoint(seconds);
    // The regions are declared anew each frame, even under the quit menu; only the handling of
    // clicks waits until that menu is closed.
    DeclareRegions();
    // The leading `::` is needed, since inside the class the plain name finds the member without
    // parameters instead of the free function.
    if (!::IsQuitMenuOpen(FindRound()))
        StepHotRegions();
    if (CHelpPopup* help = CHelpPopup::Of(FindRound())) {
        // The popup gets this frame's readings before it is stepped.
        TellHelpReadings(*help);
        help->Update(seconds);
    }
    if (CPlayerIcons* icons = CPlayerIcons::Of(FindRound()))
        icons->Update(seconds);
    StepImpactLine();
    if (m_skinsResult)
        m_skinsResult->Update(seconds);
    updateNotice = std::max(0.0f, updateNotice - seconds);
}

bool CScreen::IsQuitMenuOpen() const
{
    return ::IsQuitMenuOpen(FindRound());
}

void CScreen::TellHelpReadings(CHelpPopup& help)
{
    CHelpPopup::Readings& readings = help.readings;
    const CClubSet& clubs = World().clubs;
    readings.clubYards = clubs.GetClubDistance();
    readings.clubName.assign(clubs.Current().name.View());
    readings.putter = clubs.GetCurrentClubKind() == ClubKind::Putter;
    readings.groundPowerFactor = lieFactor;
    // The pointer's distance from the spin input's marker on the ball face.
    float markerX = 0, markerY = 0;
    Send<PM_SPIN_GET_POSITION>(kSpinActor, &markerX, &markerY);
    const CMouseCursor* pointer = Services().pointer;
    const Vec2 at = pointer ? pointer->GetPosition() : Vec2{};
    // Left squared, which spares the root; whoever compares it must square the limit too.
    readings.markerOffsetSquared = (at.x - markerX) * (at.x - markerX) + (at.y - markerY) * (at.y - markerY);
}
