// What the round's screen does with the messages that the rules, the players and the widgets send it.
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
#include "round/data/tutorial_messages.h"
#include "round/hud/condition_line.h"
#include "round/hud/hole_start.h"
#include "round/hud/hud_widgets.h"
#include "round/hud/player_info_panel.h"
#include "round/hud/round_option_menu.h"
#include "round/hud/shot_bonus_panel.h"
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
#include "ui/form.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

using namespace screen_facts;

// Turns the ground heights of a putt into screen rows for its dots, centred on the middle of the
// height range so the whole profile stays near the base line. The caller must supply one more
// height than cells, since both ends of the line are read: 4 cells need heights[0] to heights[4].
// Rows past the cell count keep their old values, so readers have to stop at puttCells.
void CScreen::BuildPuttRows(int32_t cells, const float* heights)
{
    const int n = std::clamp(cells, 0, kMaxPuttCells);
    const float lo = *std::min_element(heights, heights + n + 1);
    const float hi = *std::max_element(heights, heights + n + 1);
    // A spread above 1.6 is squeezed to exactly 1.6, and a flatter one keeps its true proportions.
    // At 5 pixels per unit the rows therefore stay within 4 pixels of base - 1. Heights from 0 to
    // 3.2 give scale 0.5 and mid 1.6, so the lowest point lands at base + 3 and the highest at
    // base - 5.
    const float scale = hi - lo > 1.6f ? 1.6f / (hi - lo) : 1.0f;
    const float mid = lo + (hi - lo) * 0.5f;
    const float base = BaseLine();
    const auto rowY = [&](int i) { return (base - 1) - scale * (heights[i] - mid) * 5; };
    // The first row is kept apart because each later dot is coloured by its offset from it. Higher
    // ground has a smaller y, so a dot above the start gets a negative offset. It must be set
    // before the loop.
    puttFirstRow = rowY(0);
    for (int i = 1; i <= n; ++i) {
        const float y = rowY(i);
        puttRows[static_cast<size_t>(i)] = {y, PuttDotColour(y - puttFirstRow)};
    }
}

// Both aim messages end here, so the screen's own angle and the condition line cannot drift apart.
// The angle is stored as given, without being wrapped to one turn.
void CScreen::SetAim(float angle)
{
    aimAngle = angle;
    if (m_conditionLine)
        m_conditionLine->SetAimAngle(aimAngle);
}

// Prepares the readings that depend on where the ball now lies. The zone colour is reset even
// without a round; everything after that needs one.
void CScreen::OnNewShot()
{
    holeZoneColour = kHoleZoneColour;
    RoundDocument* round = FindRound();
    if (!round)
        return;
    CCourseCollision& world = World().collision;
    // The normal comes from the triangle the ball rests on, so the ball's groundTriangle has to be
    // up to date before SM_NEW_SHOT is sent.
    if (m_conditionLine)
        m_conditionLine->SetGround(world.GetSurfaceNormal(World().ball.groundTriangle));
    if (m_widgets)
        m_widgets->TopHole().Refresh();
    // A lie that costs power is shown 0.05 lower than its minimum, so 0.80 becomes 0.75, while a
    // full 1 stays 1. SM_LIE_FACTOR hands out this adjusted value.
    lieFactor = world.GetLiePowerMin();
    if (lieFactor < 1)
        lieFactor -= 0.05f;
}

// Handles the messages of the shot bonus panel and returns true for each code it knows, even when
// the panel is absent, so OnMessage does not pass them on to the base class.
bool CScreen::OnBonusMessage(const ActorMessage& message)
{
    switch (message.code) {
    case SM_SHOT_EVALUATION:
        if (m_shotBonus)
            m_shotBonus->Evaluate(Unpack<SM_SHOT_EVALUATION>(message).withoutHoling != 0);
        return true;
    case SM_BONUS_RESTART:
        if (m_shotBonus)
            m_shotBonus->Restart();
        return true;
    case SM_BONUS_SKIP:
        if (m_shotBonus)
            m_shotBonus->SkipToEnd();
        return true;
    case SM_HOLE_SETTLED:
        if (m_shotBonus)
            m_shotBonus->SettleHole();
        // The panel settles its hole before the score actor is told, and only these three modes
        // send that message on.
        if (Mode(FindRound()) == GameMode::Match || Mode(FindRound()) == GameMode::Ladder ||
            Mode(FindRound()) == GameMode::ZelBattle)
            Send<SCORE_HOLE_SETTLED>(kScoreActor);
        return true;
    case SM_BONUS_FINISHED:
        // Without a panel the answer is 1, so a sender waiting for the bonuses to end is not held
        // up by a panel that does not exist.
        if (uint8_t* finished = Unpack<SM_BONUS_FINISHED>(message).finished)
            *finished = !m_shotBonus || m_shotBonus->IsFinished() ? 1 : 0;
        return true;
    default: return false;
    }
}

// Bonus codes are tried first, then the screen's own, and whatever is left goes to IActor. Widgets
// are optional throughout: a message for a missing one is dropped, though state held by the screen
// itself is still updated.
void CScreen::OnMessage(const ActorMessage& message)
{
    if (OnBonusMessage(message))
        return;
    switch (message.code) {
    // This message carries a change, while PM_SET_AIM carries the angle itself: at 0.5, a delta of
    // 0.1 gives 0.6. Both pass a pointer, and null leaves the aim alone.
    case SM_AIM_TURNED:
        if (const float* delta = Unpack<SM_AIM_TURNED>(message).delta)
            SetAim(aimAngle + *delta);
        break;
    case PM_SET_AIM:
        if (const float* angle = message.p1.AsPointer<const float>())
            SetAim(*angle);
        break;
    case SM_NEW_SHOT: OnNewShot(); break;
    case SM_TOP_HOLE:
        topHoleShown = Unpack<SM_TOP_HOLE>(message).show != 0;
        if (m_widgets)
            m_widgets->showTopHole = topHoleShown;
        break;
    case SM_LIE:
        // A payload that is not an integer counts as hide.
        lieShown = message.p1.IsInteger() && message.p1.AsInt() != 0;
        if (m_widgets)
            m_widgets->showLie = lieShown;
        break;
    case SM_UPDATE_NOTICE: updateNotice = 1.0f; break;
    // Exactly 1 shows the display; any other value, including other nonzero ones, hides it.
    case SM_SHOW_HUD: hudShown = Unpack<SM_SHOW_HUD>(message).show == 1; break;
    // This bit and kInputGaugeClicks are switched separately, so changing whose aim it is leaves
    // the click setting as it was.
    case SM_OWN_AIM: inputBits |= kInputGaugeLive; break;
    case SM_OTHERS_AIM: inputBits &= ~kInputGaugeLive; break;
    case SM_CLOCK_TICK: {
        const auto [colour, angle] = Unpack<SM_CLOCK_TICK>(message);
        clockColour = colour;
        // The angle is optional: null changes the colour and lets the hand stay where it was.
        if (angle)
            clockAngle = *angle;
        if (m_barText)
            m_barText->colour = colour;
        break;
    }
    case SM_POWER_PROGRESS: gaugeColour = GaugeColour(Unpack<SM_POWER_PROGRESS>(message).progress); break;
    case SM_FULL_POWER:
        if (m_impactGrade)
            m_impactGrade->ShowFull();
        break;
    case SM_SHOT_STRUCK:
        if (m_widgets)
            m_widgets->ImpactGrade().ShowGrade(Unpack<SM_SHOT_STRUCK>(message).shotFlags);
        break;
    case SM_SLOPE_PROFILE: {
        const auto [cup, cells, heights] = Unpack<SM_SLOPE_PROFILE>(message);
        puttCupCell = cup;
        // At least one cell is kept, so a sender that passes heights must supply two or more. With
        // null heights the cup cell and count change, but the rows do not.
        puttCells = std::clamp(cells, 1, kMaxPuttCells);
        if (heights)
            BuildPuttRows(puttCells, heights);
        break;
    }
    // Clears what the previous turn left on the screen and points the panels at the current ball
    // and shot.
    case SM_NEW_TURN:
        sweepPhase = 0;
        if (CHelpPopup* help = CHelpPopup::Of(FindRound()))
            help->Hide();
        if (m_shotBonus)
            m_shotBonus->BeginShot();
        if (m_conditionLine)
            m_conditionLine->SelectCurrentBall();
        if (m_optionMenu)
            m_optionMenu->Reset();
        break;
    case SM_GAUGE_CLICKS_ON: inputBits |= kInputGaugeClicks; break;
    case SM_GAUGE_CLICKS_OFF: inputBits &= ~kInputGaugeClicks; break;
    case SM_RING_ON: windFade = 0; break;
    case SM_TURN_BANNER:
        if (m_widgets)
            m_widgets->HoleStart().Refresh();
        break;
    case SM_BANNER_TO_CORNER:
        if (m_widgets)
            m_widgets->HoleStart().ShowSmall();
        break;
    case SM_BANNER_BLINK:
        if (m_widgets)
            m_widgets->HoleStart().Blink();
        break;
    case SM_AFTER_TIME_OUT:
        if (m_widgets)
            m_widgets->TimeoutsLeft().Refresh();
        break;
    case SM_SET_BALL:
        if (m_conditionLine)
            m_conditionLine->SelectBall(Unpack<SM_SET_BALL>(message).ball);
        break;
    case SM_LESSON_STEP: OnLessonStep(Unpack<SM_LESSON_STEP>(message).started != 0); break;
    case SM_LESSON_TITLE:
        // FirstStart shows no title here, so the tutorial is told to go on at once; other modes
        // restart the title from alpha 0.
        if (Mode(FindRound()) == GameMode::FirstStart) {
            Send<TM_CONTINUE>(kTutorialActor);
        } else {
            titleState = 0;
            titleClock = 0;
            titleAlpha = 0;
        }
        break;
    case SM_LESSON_FLAG: OnLessonFlag(Unpack<SM_LESSON_FLAG>(message).mode); break;
    case SM_PANEL_SHOW:
        if (m_playerPanel)
            m_playerPanel->ShowAtOnce();
        break;
    case SM_SHOT_AIM_OFFSET:
        // Without a condition line nothing is written, so the sender should set its vector
        // beforehand.
        if (Vec3* out = Unpack<SM_SHOT_AIM_OFFSET>(message).offset; out && m_conditionLine)
            *out = m_conditionLine->GetRingFrame()[1];
        break;
    case SM_LIE_FACTOR:
        if (float* out = Unpack<SM_LIE_FACTOR>(message).factor)
            *out = lieFactor;
        break;
    case SM_PANEL_FADE_IN:
        if (m_playerPanel)
            m_playerPanel->FadeIn();
        break;
    case SM_PANEL_HIDE:
        if (m_playerPanel)
            m_playerPanel->HideAtOnce();
        break;
    case SM_CUP_READOUT:
        if (m_widgets)
            m_widgets->TopHole().Readout().ShowAtTop();
        break;
    case SM_TOP_HOLE_VALUES: {
        const auto [first, second] = Unpack<SM_TOP_HOLE_VALUES>(message);
        // Both outputs are filled together or not at all, because GetAnchor takes two references.
        if (m_widgets && first && second)
            m_widgets->TopHole().GetAnchor(*first, *second);
        break;
    }
    case SM_RELOAD_PLAYERS:
        if (m_playerPanel)
            m_playerPanel->ReloadPictures();
        break;
    case kScreenChatLineMessage:
        if (m_optionMenu) {
            const auto [text, colour] = Unpack<kScreenChatLineMessage>(message);
            m_optionMenu->ForwardChatLine(text, colour);
        }
        break;
    case SM_ZEL_BATTLE_RESULT:
        if (m_skinsResult) {
            const auto [result, zel] = Unpack<SM_ZEL_BATTLE_RESULT>(message);
            m_skinsResult->Show(result, zel);
        }
        break;
    case SM_ZEL_COINS:
        if (m_playerPanel)
            m_playerPanel->RestartStrokesFade();
        break;
    case SM_SKINS_CURRENT:
        if (const RoundDocument* round = FindRound(); m_skinsPanel && round)
            m_skinsPanel->SetTime(round->shotTimeMs);
        break;
    case SM_BALL_AT_REST:
        if (m_skinsPanel)
            m_skinsPanel->Measure();
        break;
    case SM_DECLARE_UNPLAYABLE:
        // Acts only while the round has at least one of the kUnplayableStates bits set; at other
        // times the request is ignored.
        if (const RoundDocument* round = FindRound();
            m_optionMenu && round && (round->stateBits & CRoundOptionMenu::kUnplayableStates))
            m_optionMenu->DeclareUnplayable();
        break;
    case SM_REQUEST_PAUSE:
        if (m_optionMenu)
            m_optionMenu->RequestPause();
        break;
    case SM_OPEN_CHAT_FUNCTIONS:
        if (m_optionMenu)
            m_optionMenu->OpenChatPanel();
        break;
    case PM_SCREEN_RESIZED: OnResized(); break;
    default: IActor::OnMessage(message); break;
    }
}

// Sets the lesson step from the round's phase: in phase 3, a step not yet started gives 2 and a
// started one gives 3.
void CScreen::OnLessonStep(bool started)
{
    if (!started) {
        // The cast comes before the subtraction so that phase 0 gives -1 and not a huge unsigned
        // number.
        lessonStep = static_cast<int32_t>(Phase(FindRound())) - 1;
        return;
    }
    blinkB.count = 0;
    blinkB.clock = 0;
    lessonStep = static_cast<int32_t>(Phase(FindRound()));
    // The key point opens only in the first five phases of the caddie lessons, and its cursor
    // region is turned off as it opens.
    if (Mode(FindRound()) == GameMode::CaddieLessons && Phase(FindRound()) < 5) {
        keyPointOpen = true;
        keyPointClock = 0;
        if (CMouseCursor* cursor = Services().pointer)
            cursor->EnableRegion(kRegionKeyPoint, false);
    }
}

void CScreen::OnLessonFlag(int32_t mode)
{
    // Phases beyond the table share its last flag, which keeps the index in bounds for any phase
    // value.
    const size_t current = std::min<size_t>(Phase(FindRound()), kLessonFlags - 1);
    switch (mode) {
    case 0:
        lessonFlags[current] = 0;
        blinkA.count = 0;
        blinkA.clock = 0;
        break;
    // Clears the flag as mode 0 does, but sets the blink count to 3 and lets the blink clock run
    // on from its present value.
    case 1:
        lessonFlags[current] = 0;
        blinkA.count = 3;
        break;
    case 2: lessonFlags[current] = 1; break;
    default: break;
    }
}

// Passes the new screen size on to the parts that hold positions of their own, and asks the grid
// actor to find the hole again.
void CScreen::OnResized()
{
    PlaceWindModel();
    if (m_conditionLine)
        m_conditionLine->OnScreenResized();
    if (m_shotBonus)
        m_shotBonus->Layout();
    if (m_widgets)
        m_widgets->OnScreenResized();
    if (m_playerPanel)
        m_playerPanel->Relayout();
    Send<PM_GRID_FIND_HOLE>(kGridActor);
    if (CHelpPopup* help = CHelpPopup::Of(FindRound()))
        help->Layout();
}

void CScreen::PlaceWindModel()
{
    const COptions* options = Services().options;
    VRenderView* view = GetAppState().mainView;
    // The model is placed only with hardware transform and lighting, 50 pixels in from the right
    // edge: x is 750 on a screen 800 wide.
    if (m_windModel && view && options && options->HasHardwareTnl())
        m_windModel->PlaceOnScreen(view, GetAppState().GetScreenWidth() - 50, BaseLine() + 5);
}
