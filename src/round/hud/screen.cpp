#include "round/hud/screen.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/math/geometry.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/shared_models.h"
#include "gamedata/actor_messages.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/hud/shot_bonus_panel.h"
#include "round/shot/aim_input.h"
#include "round/shot/render_toggle.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/sprite_atlas.h"
#include "task/actor_registry.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CScreen);

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr float kTurn = 2 * 3.14159265f;
constexpr uint32_t kViewHelpStates = RS_LOOK_AROUND | RS_TOP_VIEW | RS_SPOT_VIEW;
constexpr float kViewHelpRise = 512;
constexpr float kWindFadeRise = 7;
constexpr float kTimeWarningMs = 10000;

uint32_t Phase()
{
    const RoundDocument* round = CurrentRound();
    return round ? round->phase : RoundDocument::kOrdinaryPhase;
}

GameMode Mode()
{
    const RoundDocument* round = CurrentRound();
    return round ? round->gameMode : GameMode::Stroke;
}

} // namespace

float CScreen::BaseLine()
{
    return GetAppState().GetScreenHeight() - CScreen::kHudHeight;
}

CScreen::CScreen()
{
    m_layer = kLayer;
    SetFlags(kActorFlag);
}

CScreen::~CScreen() = default;

uint32_t CScreen::GaugeColour(float value)
{
    const uint32_t t = static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255);
    constexpr uint32_t from = 0xFE006995, to = 0xFEC71D41;
    uint32_t colour = 0xFE000000;
    for (const int shift : {16, 8, 0}) {
        const int a = static_cast<int>((from >> shift) & 0xFF), b = static_cast<int>((to >> shift) & 0xFF);
        const int channel = a + (b - a) * static_cast<int>(t) / 255;
        colour |= static_cast<uint32_t>(channel & 0xFF) << shift;
    }
    return colour;
}

float CScreen::ImpactLine(float slope, float powerRange, bool wideItem)
{
    const float margin = wideItem ? 4.0f : 2.0f;
    float shift = std::floor(slope * 0.5f * 57.29578f);
    if (std::fabs(shift) < 2.5f)
        shift = 0;
    else
        shift += shift > 0 ? -2.0f : 2.0f;
    const float bound = powerRange - margin;
    if (bound <= 0)
        return kImpactLineRest;
    return kImpactLineRest + std::clamp(shift, -bound, bound);
}

uint32_t CScreen::PuttDotColour(float rise)
{
    if (rise > 8)
        return 0xFF00E500;
    if (rise > 0) {
        const uint32_t u = static_cast<uint32_t>(255 - rise * 31.875f);
        return 0xFF00E500 | u << 16 | u;
    }
    if (rise >= -8) {
        const uint32_t u = static_cast<uint32_t>(255 + rise * 31.875f);
        return 0xFFFF0000 | u << 8 | u;
    }
    return 0xFFFF0000;
}

uint32_t CScreen::HoleZoneColour(float angle, bool powerShot)
{
    constexpr float limit = 40 * kDegrees;
    const float a = std::max(0.0f, limit - std::fabs(angle));
    const uint32_t alpha = static_cast<uint32_t>(a / limit * 128);
    return alpha << 24 | (powerShot ? 0xFFF600u : 0x00FF96u);
}

bool CScreen::AddSprite(std::string_view key, std::string_view image, uint32_t flags)
{
    return m_sprites.Add(key, image, flags);
}

void CScreen::OnInit()
{
    hudShown = true;
}

void CScreen::OnStart(CTask&)
{
    lessonStep = -1;
    puttCells = 10;
    keyPointOpen = false;
    sweepPhase = 0;
    updateNotice = 0;
    timeCircleShown = true;
    windFade = 0;
    inputBits |= kInputGaugeClicks;
    clubSwingAngle = kTurn;
    clubSwingDirection = 0;
    clubSwingPhase = 0;
    // TODO(round/effects): attach the node effects of the current club model and keep their owner.
}

void CScreen::BuildPuttRows(int32_t cells, const float* heights)
{
    const int n = std::clamp(cells, 0, kMaxPuttCells);
    const float lo = *std::min_element(heights, heights + n + 1);
    const float hi = *std::max_element(heights, heights + n + 1);
    const float scale = hi - lo > 1.6f ? 1.6f / (hi - lo) : 1.0f;
    const float mid = lo + (hi - lo) * 0.5f;
    const float base = BaseLine();
    const auto rowY = [&](int i) { return (base - 1) - scale * (heights[i] - mid) * 5; };
    puttFirstRow = rowY(0);
    for (int i = 1; i <= n; ++i) {
        const float y = rowY(i);
        puttRows[static_cast<size_t>(i)] = {y, PuttDotColour(y - puttFirstRow)};
    }
}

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
        if (Mode() == GameMode::Match || Mode() == GameMode::Ladder || Mode() == GameMode::ZelBattle)
            Send<SCORE_HOLE_SETTLED>(kScoreActor);
        return true;
    case SM_BONUS_FINISHED:
        if (uint8_t* finished = Unpack<SM_BONUS_FINISHED>(message).finished)
            *finished = !m_shotBonus || m_shotBonus->IsFinished() ? 1 : 0;
        return true;
    default: return false;
    }
}

void CScreen::OnMessage(const ActorMessage& message)
{
    if (OnBonusMessage(message))
        return;
    switch (message.code) {
    case SM_AIM_TURNED:
        if (const float* delta = Unpack<SM_AIM_TURNED>(message).delta)
            aimAngle += *delta;
        // TODO(round/hud): the condition line takes the aim angle.
        break;
    case PM_SET_AIM:
        if (const float* angle = message.p1.AsPointer<const float>())
            aimAngle = *angle;
        break;
    case SM_NEW_SHOT: {
        holeZoneColour = kHoleZoneColour;
        lieFactor = 1;
        if (CurrentRound() && true) {
            lieFactor = CCourseCollision::Instance().GetLiePowerMin();
            if (lieFactor < 1)
                lieFactor -= 0.05f;
        }
        // TODO(round/hud): the condition line takes the ground normal; the top-hole readout refreshes.
        break;
    }
    case SM_TOP_HOLE: topHoleShown = Unpack<SM_TOP_HOLE>(message).show != 0; break;
    case SM_LIE: lieShown = message.p1.AsInt() != 0; break;
    case SM_UPDATE_NOTICE: updateNotice = 1.0f; break;
    case SM_SHOW_HUD: hudShown = Unpack<SM_SHOW_HUD>(message).show == 1; break;
    case SM_OWN_AIM: inputBits |= kInputGaugeLive; break;
    case SM_OTHERS_AIM: inputBits &= ~kInputGaugeLive; break;
    case SM_CLOCK_TICK: {
        const auto [colour, angle] = Unpack<SM_CLOCK_TICK>(message);
        clockColour = colour;
        if (angle)
            clockAngle = *angle;
        // TODO(round/hud): the bar text takes the colour.
        break;
    }
    case SM_POWER_PROGRESS: gaugeColour = GaugeColour(Unpack<SM_POWER_PROGRESS>(message).progress); break;
    case SM_SLOPE_PROFILE: {
        const auto [cup, cells, heights] = Unpack<SM_SLOPE_PROFILE>(message);
        puttCupCell = cup;
        puttCells = std::clamp(cells, 1, kMaxPuttCells);
        if (heights)
            BuildPuttRows(puttCells, heights);
        break;
    }
    case SM_NEW_TURN:
        sweepPhase = 0;
        if (m_help)
            m_help->Hide();
        if (m_shotBonus)
            m_shotBonus->BeginShot();
        // TODO(round/hud): the condition line resets.
        break;
    case SM_GAUGE_CLICKS_ON: inputBits |= kInputGaugeClicks; break;
    case SM_GAUGE_CLICKS_OFF: inputBits &= ~kInputGaugeClicks; break;
    case SM_RING_ON: windFade = 0; break;
    case SM_LESSON_STEP:
        if (Unpack<SM_LESSON_STEP>(message).started != 0) {
            blinkB.count = 0;
            blinkB.clock = 0;
            lessonStep = static_cast<int32_t>(Phase());
            if (Mode() == GameMode::CaddieLessons && Phase() < 5) {
                keyPointOpen = true;
                keyPointClock = 0;
                if (CMouseCursor* cursor = CMouseCursor::Find())
                    cursor->EnableRegion(kRegionKeyPoint, false);
            }
        } else {
            lessonStep = static_cast<int32_t>(Phase()) - 1;
        }
        break;
    case SM_LESSON_TITLE:
        if (Mode() == GameMode::FirstStart) {
            Send<TM_CONTINUE>(kTutorialActor);
        } else {
            titleState = 0;
            titleClock = 0;
            titleAlpha = 0;
        }
        break;
    case SM_LESSON_FLAG: {
        const size_t current = std::min<size_t>(Phase(), kLessonFlags - 1);
        switch (Unpack<SM_LESSON_FLAG>(message).mode) {
        case 0:
            lessonFlags[current] = 0;
            blinkA.count = 0;
            blinkA.clock = 0;
            break;
        case 1:
            lessonFlags[current] = 0;
            blinkA.count = 3;
            break;
        case 2: lessonFlags[current] = 1; break;
        default: break;
        }
        break;
    }
    case SM_LIE_FACTOR:
        if (float* out = Unpack<SM_LIE_FACTOR>(message).factor)
            *out = lieFactor;
        break;
    case PM_SCREEN_RESIZED: OnResized(); break;
    default: IActor::OnMessage(message); break;
    }
}

void CScreen::OnResized()
{
    PlaceWindModel();
    if (m_shotBonus)
        m_shotBonus->Layout();
    if (m_help)
        m_help->Layout();
    // TODO(round/hud): the condition line, the widget group and the players' boxes lay themselves out again; the grid
    // is told.
}

void CScreen::PlaceWindModel() {}

void CScreen::StepLessonBlinks(float seconds)
{
    const size_t current = std::min<size_t>(Phase(), kLessonFlags - 1);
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
            if (blinkB.state)
                ++blinkB.count;
        }
    }
}

void CScreen::StepClubSwing(float seconds)
{
    constexpr float overshoot = kTurn + 30 * kDegrees;
    constexpr float speed = 3.14159265f * 7;
    if (CClubSet::Instance().changeFlags & 1) {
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

void CScreen::Update(float seconds)
{
    RoundDocument* round = CurrentRound();
    const uint32_t phase = Phase();
    const bool swingView = CRenderToggle::Find() && CRenderToggle::Find()->IsOn();
    if (phase < kFullPlay) {
        StepLessonBlinks(seconds);
        StepLessonTitle(seconds);
    }
    if (swingView) {
        if (round && round->swingStep == 2) {
            sweepPhase += seconds * 100;
            while (sweepPhase > 20)
                sweepPhase -= 40;
        }
    } else {
        windFade = std::min(1.0f, windFade + kWindFadeRise * seconds);
        StepClubSwing(seconds);
    }
    StepTimeCircle(seconds);
    StepViewHelp(seconds);
    StepHoleZone();
    StepKeyPoint(seconds);
    StepHotRegions();
    StepImpactLine();
    if (m_shotBonus)
        m_shotBonus->Update(seconds);
    if (m_help)
        m_help->Update(seconds);
    updateNotice = std::max(0.0f, updateNotice - seconds);
}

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

void CScreen::StepTimeCircle(float seconds)
{
    const CGameInfo* game = CGameInfo::Find();
    const RoundDocument* round = CurrentRound();
    if (game && round && game->GetTimeLimit() > 0 && round->swingStep == 0 && IsLocalTurn()) {
        if (static_cast<float>(round->roundTimeMs) < kTimeWarningMs) {
            timeBlinkClock += seconds;
            if (timeBlinkClock > kBlinkSeconds) {
                timeBlinkClock -= kBlinkSeconds;
                timeCircleShown = !timeCircleShown;
            }
            return;
        }
    }
    timeCircleShown = true;
    timeBlinkClock = 0;
}

void CScreen::StepViewHelp(float seconds)
{
    const RoundDocument* round = CurrentRound();
    const uint32_t state = round ? round->stateBits : 0;
    if ((state & kViewHelpStates) == 0)
        return;
    if (state == lastViewState) {
        viewHelpAlpha = std::min(255.0f, viewHelpAlpha + kViewHelpRise * seconds);
    } else {
        viewHelpAlpha = -255;
        lastViewState = state;
    }
}

void CScreen::StepHoleZone()
{
    RoundDocument* round = CurrentRound();
    if (!round || CBallState::Instance().lie != 2)
        return;
    const HoleEntry* hole = round->CurrentHole();
    if (!hole)
        return;
    const Vec3 toPin = hole->pinPosition - round->ballPosition;
    const float angle = VSignedAngle2D(toPin, round->aimDirection);
    holeZoneColour = HoleZoneColour(angle, CClubSet::Instance().IsPowerShotArmed());
}

void CScreen::StepKeyPoint(float seconds)
{
    if (!keyPointOpen)
        return;
    keyPointClock += seconds;
    if (keyPointClock > kKeyPointSeconds) {
        keyPointOpen = false;
        if (CMouseCursor* cursor = CMouseCursor::Find())
            cursor->EnableRegion(kRegionKeyPoint, true);
    }
}

void CScreen::StepHotRegions() {}

void CScreen::StepImpactLine() {}

void CScreen::OnLoad()
{
    m_shotBonus = std::make_unique<CHudShotBonus>();
    m_help = std::make_unique<CHelpPopup>();
}

void CScreen::OnRelease()
{
    m_help.reset();
    m_shotBonus.reset();
    m_sprites.Release();
}
