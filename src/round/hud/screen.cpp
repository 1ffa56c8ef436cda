#include "round/hud/screen.h"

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
#include "gamedata/actor_messages.h"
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
#include "round/sim/wind.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/player_icons.h"
#include "round/widgets/round_overlays.h"
#include "round/widgets/sprite_atlas.h"
#include "task/actor_registry.h"
#include "ui/form.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CScreen);

namespace {

constexpr float kHalfTurn = 3.14159265f;
constexpr float kDegrees = kHalfTurn / 180.0f;
constexpr float kTurn = 2 * kHalfTurn;
constexpr uint32_t kViewHelpStates = RS_LOOK_AROUND | RS_TOP_VIEW | RS_SPOT_VIEW;
constexpr float kViewHelpRise = 512;
constexpr float kWindFadeRise = 7;
constexpr uint32_t kTimeWarningMs = 10000;
constexpr uint32_t kCalipersItem = 0x18000009;
constexpr uint8_t kGreen = 2;
constexpr int kPlayerGaugeQuery = 3; ///< "Player" 19's answer while the player cannot swing.

struct SpriteRow {
    const char* key;
    const char* image;
    uint32_t flags = 0;
};

constexpr uint32_t kKeepsPixels = 0x80000000;

// The named pictures in the load's order: the head, the flat club pictures when the club is not shown in 3D, the tail.
const SpriteRow kHeadSprites[] = {
    {"바탕원"_ko, "[left_back.jpg"},
    {"남은시간원"_ko, "[left_time.jpg"},
    {"정보표시원"_ko, "[left_ht.jpg"},
    {"볼상태"_ko, "[ball_con.jpg"},
    {"왼쪽게이지"_ko, "middle_mblue.jpg"},
    {"파워게이지"_ko, "middle_lblue.jpg"},
    {"체력게이지"_ko, "middle_dblue.jpg"},
    {"눈금_드라이브"_ko, "[middle.jpg"},
    {"눈금_퍼팅10"_ko, "[middle-p.jpg"},
    {"눈금_퍼팅15"_ko, "[middle-p15.jpg"},
    {"눈금_퍼팅20"_ko, "[middle-p20.jpg"},
    {"입체바"_ko, "middle_bar.jpg"},
    {"게이지정지"_ko, "[left_play_0.jpg", kKeepsPixels},
    {"게이지클릭"_ko, "[left_play_1.jpg", kKeepsPixels},
    {"게이지이동"_ko, "[left_play_4.jpg", kKeepsPixels},
    {"타이밍영역"_ko, "middle_rblue.jpg"},
    {"스핀포인트"_ko, "[left_ballpoint.jpg"},
    {"바람큰창"_ko, "[right_wind_b.jpg"},
    {"바람작은창"_ko, "[right_wind_s.jpg"},
    {"시작점"_ko, "middle_blue.jpg"},
};

const SpriteRow kFlatClubSprites[] = {
    {"클럽_우드"_ko, "[left_club_w.jpg"},
    {"클럽_아이언"_ko, "[left_club_i.jpg"},
    {"클럽_퍼터"_ko, "[left_club_p.jpg"},
};

const SpriteRow kTailSprites[] = {
    {"홀컵구간"_ko, "hole_position.jpg"},      {"클럽바"_ko, "{middle_club.jpg"},
    {"탑뷰도움말"_ko, "[camera_top.jpg"},      {"조종뷰도움말"_ko, "[camera_free.jpg"},
    {"낙하뷰도움말"_ko, "[camera_target.jpg"}, {"클릭표시"_ko, "[click.png"},
    {"게임제한시간"_ko, "timer.png"},
};

const SpriteRow kFullPlaySprites[] = {
    {"버튼창_normal"_ko, "[left_ic_00.jpg", kKeepsPixels}, {"버튼창_item"_ko, "[left_ic_i.jpg", kKeepsPixels},
    {"버튼창_chat"_ko, "[left_ic_c.jpg", kKeepsPixels},    {"시계"_ko, "[left_clock.jpg"},
    {"연습모드옵션"_ko, "train_option_small.png"},
};

const SpriteRow kLessonSprites[] = {
    {"조준영역"_ko, "{sight.jpg"},
    {"핵심포인트"_ko, "check_point.png"},
    {"핵심포인트small"_ko, "check_point_small.png"},
};

struct CellRow {
    const char* name;
    Rect pixels;
};

const CellRow kCameraCells[] = {
    {"FORWARD_OVER", {0, 0, 85, 85}},     {"FORWARD_CLICK", {0, 85, 85, 85}}, {"BACKWARD_OVER", {85, 0, 85, 85}},
    {"BACKWARD_CLICK", {85, 85, 85, 85}}, {"LEFT_OVER", {0, 170, 85, 85}},    {"LEFT_CLICK", {0, 255, 85, 85}},
    {"RIGHT_OVER", {85, 170, 85, 85}},    {"RIGHT_CLICK", {85, 255, 85, 85}}, {"UP_OVER", {0, 340, 85, 85}},
    {"UP_CLICK", {0, 425, 85, 85}},       {"DOWN_OVER", {85, 340, 85, 85}},   {"DOWN_CLICK", {85, 425, 85, 85}},
    {"NORMAL", {170, 0, 85, 85}},         {"INACTIVE", {170, 85, 85, 85}},
};

const CellRow kClubCells[] = {
    {"1W", {0, 0, 512, 44}},   {"2W", {0, 44, 512, 44}},     {"3W", {0, 88, 512, 44}},     {"2I", {0, 132, 512, 44}},
    {"3I", {0, 176, 512, 44}}, {"4I", {0, 220, 512, 44}},    {"5I", {0, 264, 256, 62}},    {"6I", {256, 264, 256, 62}},
    {"7I", {0, 326, 256, 62}}, {"8I", {256, 326, 256, 62}},  {"9I", {0, 388, 256, 62}},    {"PW", {256, 388, 256, 62}},
    {"SW", {0, 450, 256, 62}}, {"1PT", {256, 450, 256, 62}}, {"2PT", {256, 450, 256, 62}},
};

const CellRow kKeyCells[] = {
    {"DOWN_S", {0, 0, 20, 20}}, {"LEFT_S", {20, 0, 20, 20}}, {"RIGHT_S", {40, 0, 20, 20}},
    {"UP_S", {0, 20, 20, 20}},  {"DOWN", {20, 20, 20, 20}},  {"LEFT", {40, 20, 20, 20}},
    {"RIGHT", {0, 40, 20, 20}}, {"UP", {20, 40, 20, 20}},    {"INVALID", {40, 40, 20, 20}},
};

std::unique_ptr<CSpriteAtlas> MakeSheet(std::string_view picture, std::span<const CellRow> cells)
{
    auto sheet = std::make_unique<CSpriteAtlas>(picture);
    for (const CellRow& cell : cells)
        sheet->AddRect(cell.name, cell.pixels);
    return sheet;
}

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

const PlayerRoundRecord* CurrentPlayer()
{
    RoundDocument* round = CurrentRound();
    return round ? round->GetPlayer(round->currentSlot) : nullptr;
}

/// The items that widen the impact line's marker and narrow its free play.
bool HasWideImpactItem()
{
    const PlayerRoundRecord* player = CurrentPlayer();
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

float CScreen::BaseLine()
{
    return GetAppState().GetScreenHeight() - kHudHeight;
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

// Life

void CScreen::OnInit()
{
    hudShown = true;
}

void CScreen::LoadSprites(uint32_t phase, int mode)
{
    for (const SpriteRow& row : kHeadSprites)
        AddSprite(row.key, row.image, row.flags);
    if (!COptions::Find() || !COptions::Find()->IsFixedOn())
        for (const SpriteRow& row : kFlatClubSprites)
            AddSprite(row.key, row.image, row.flags);
    for (const SpriteRow& row : kTailSprites)
        AddSprite(row.key, row.image, row.flags);
    if (phase >= kFullPlay)
        for (const SpriteRow& row : kFullPlaySprites)
            AddSprite(row.key, row.image, row.flags);
    if (phase < kFullPlay) {
        for (const SpriteRow& row : kLessonSprites)
            AddSprite(row.key, row.image, row.flags);
        if (mode == static_cast<int>(GameMode::CaddieLessons)) {
            for (int n = 1; n <= 6; ++n)
                AddSprite(FormatText("미션정보_%d"_ko, n), FormatText("[mission_%02d.jpg", n));
        } else {
            AddSprite("미션정보_0"_ko, "[mission_00.jpg");
        }
    }
}

void CScreen::LoadSheets(uint32_t phase, int mode)
{
    m_cameraSheet = MakeSheet("[camera_mode.jpg", kCameraCells);
    m_clubSheet = MakeSheet("[club_line.jpg", kClubCells);
    m_keySheet = MakeSheet("keys.png", kKeyCells);
    m_clubMarkerSheet = std::make_unique<CSpriteAtlas>("[icon01.jpg");
    m_clubMarkerSheet->AddRect("현재클럽"_ko, {288, 0, 48, 48});
    if (phase >= kFullPlay)
        return;
    if (mode == static_cast<int>(GameMode::CaddieLessons)) {
        m_lessonTitleSheet = std::make_unique<CSpriteAtlas>("[tuto_opentext.jpg");
        for (int n = 1; n <= 6; ++n)
            m_lessonTitleSheet->AddRect(FormatText("타이틀_%d"_ko, n), {0, 24.0f * static_cast<float>(n - 1), 128, 24});
    }
    m_escapeHintSheet = std::make_unique<CSpriteAtlas>("[tuto_esc_msg.png");
    m_escapeHintSheet->AddRect("MSG0", {0, 0, 256, 16});
    m_escapeHintSheet->AddRect("MSG1", {0, 16, 256, 16});
}

void CScreen::OnLoad()
{
    const uint32_t phase = Phase();
    const int mode = static_cast<int>(Mode());
    if (HasResources()) {
        LoadSprites(phase, mode);
        LoadSheets(phase, mode);
        m_windModel = LoadModel(Resources(), "wind.pet");
    }
    m_windIndicator = std::make_unique<CWindIndicator>(CWind::Instance(), CBallState::Instance());
    PlaceWindModel();

    m_widgets = std::make_unique<CHudWidgetGroup>();
    m_conditionLine = std::make_unique<CConditionLine>();
    m_shotBonus = std::make_unique<CHudShotBonus>();
    m_playerPanel = std::make_unique<CPlayerInfoPanel>();
    m_windMeters = std::make_unique<CHudWindMeters>();
    m_clubIcon = std::make_unique<CHudClubIcon>();
    m_impactGrade = std::make_unique<CHudImpactGrade>();
    m_spotReadout = std::make_unique<CHudGaugeDistance>();
    if (Mode() == GameMode::ZelBattle) {
        m_skinsResult = std::make_unique<CHudSkinsResult>();
        m_skinsPanel = std::make_unique<CHudPlayerPanel>();
    }
    if (phase >= kFullPlay) {
        m_optionMenu = std::make_unique<CRoundOptionMenu>();
        m_barText = std::make_unique<CHudBarText>();
        m_calipers = std::make_unique<CHudCalipers>();
        m_helpPopup = std::make_unique<CHelpPopup>();
        if (const FrManager* ui = GetUIManager()) {
            const char* const names[] = {"ex_info01", "ex_info02", "ex_info03"};
            for (size_t i = 0; i < m_rateLayouts.size(); ++i)
                m_rateLayouts[i] = ui->GetImage("ITEMS", names[i]);
        }
        if (HasResources()) {
            m_digitsFont = Resources().CreateFont();
            if (m_digitsFont) {
                m_digitsFont->Create({.pageNames = {"[bigfont.jpg"},
                                      .cellWidth = 32,
                                      .cellHeight = 32,
                                      .pageWidth = 256,
                                      .pageHeight = 128,
                                      .characters = "1234567890ym%-./x "});
                m_digitsFont->SetScale(0.6f);
            }
        }
    }
    m_textFont = GetAppHost().GetConsoleFont();
    for (size_t i = 0; i < lessonFlags.size(); ++i)
        lessonFlags[i] = i < phase ? 1 : 0;
    if (phase < kFullPlay) {
        blinkB = {.count = 2, .state = 0, .clock = 0};
        blinkA = {.count = 3, .state = 0, .clock = 0};
        titleState = 2;
        titleClock = 0;
        titleAlpha = 0;
    }
    if (phase <= 5 && m_widgets)
        m_widgets->HoleStart().ShowSmall();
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
    AttachClubEffects();
    if (CMouseCursor* cursor = CMouseCursor::Find()) {
        cursor->SetScene(this);
        cursor->SetScreenMode(PointerMode::Round);
    }
}

void CScreen::OnRelease()
{
    if (CMouseCursor* cursor = CMouseCursor::Find()) {
        cursor->SetHotRegions({});
        cursor->SetScene(nullptr);
        if (cursor->GetScreenMode() == PointerMode::Round)
            cursor->SetScreenMode(PointerMode::Plain);
    }
    if (m_trainingDialog)
        m_trainingDialog->Close(false);
    m_widgets.reset();
    m_conditionLine.reset();
    m_windMeters.reset();
    m_barText.reset();
    m_clubIcon.reset();
    m_spotReadout.reset();
    m_impactGrade.reset();
    m_playerPanel.reset();
    m_optionMenu.reset();
    m_shotBonus.reset();
    m_skinsResult.reset();
    m_skinsPanel.reset();
    m_calipers.reset();
    m_helpPopup.reset();
    m_windIndicator.reset();
    m_cameraSheet.reset();
    m_clubSheet.reset();
    m_clubMarkerSheet.reset();
    m_lessonTitleSheet.reset();
    m_keySheet.reset();
    m_escapeHintSheet.reset();
    m_digitsFont.reset();
    if (m_windModel && HasResources())
        ReleaseModel(Resources(), m_windModel);
    m_windModel = nullptr;
    m_sprites.Release();
    m_gameTitle.clear();
    RemoveClubEffects();
}

void CScreen::AttachClubEffects()
{
    RemoveClubEffects();
    const ClubModelEntry* entry = CurrentClubModels();
    const size_t kind = static_cast<size_t>(CClubSet::Instance().GetCurrentClubKind());
    if (const VModel* model = entry ? entry->models[kind][1] : nullptr)
        clubEffectsOwner = static_cast<uint32_t>(CNodeFxList::Instance().AttachFromModel(*model));
}

void CScreen::RemoveClubEffects()
{
    if (clubEffectsOwner != 0)
        CNodeFxList::Instance().RemoveOwner(static_cast<int>(clubEffectsOwner));
    clubEffectsOwner = 0;
}

const ClubModelEntry* CScreen::CurrentClubModels()
{
    const RoundDocument* round = CurrentRound();
    CGameInfo* game = CGameInfo::Find();
    const UserInfoRecord* seat = round && game ? game->room.Slot(round->currentSlot) : nullptr;
    return seat ? CClubModels::Instance().FindClubModel(seat->clubSet.clubSetId) : nullptr;
}

// Messages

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

void CScreen::SetAim(float angle)
{
    aimAngle = angle;
    if (m_conditionLine)
        m_conditionLine->SetAimAngle(aimAngle);
}

void CScreen::OnNewShot()
{
    holeZoneColour = kHoleZoneColour;
    RoundDocument* round = CurrentRound();
    if (!round)
        return;
    CCourseCollision& world = CCourseCollision::Instance();
    if (m_conditionLine)
        m_conditionLine->SetGround(world.GetSurfaceNormal(CBallState::Instance().groundTriangle));
    if (m_widgets)
        m_widgets->TopHole().Refresh();
    lieFactor = world.GetLiePowerMin();
    if (lieFactor < 1)
        lieFactor -= 0.05f;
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
        lieShown = message.p1.IsInteger() && message.p1.AsInt() != 0;
        if (m_widgets)
            m_widgets->showLie = lieShown;
        break;
    case SM_UPDATE_NOTICE: updateNotice = 1.0f; break;
    case SM_SHOW_HUD: hudShown = Unpack<SM_SHOW_HUD>(message).show == 1; break;
    case SM_OWN_AIM: inputBits |= kInputGaugeLive; break;
    case SM_OTHERS_AIM: inputBits &= ~kInputGaugeLive; break;
    case SM_CLOCK_TICK: {
        const auto [colour, angle] = Unpack<SM_CLOCK_TICK>(message);
        clockColour = colour;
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
            m_widgets->ImpactGrade().ShowGrade();
        break;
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
        if (m_helpPopup)
            m_helpPopup->Hide();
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
        if (Mode() == GameMode::FirstStart) {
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
        if (const RoundDocument* round = CurrentRound(); m_skinsPanel && round)
            m_skinsPanel->SetTime(round->shotTimeMs);
        break;
    case SM_BALL_AT_REST:
        if (m_skinsPanel)
            m_skinsPanel->Measure();
        break;
    case SM_DECLARE_UNPLAYABLE:
        if (const RoundDocument* round = CurrentRound();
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

void CScreen::OnLessonStep(bool started)
{
    if (!started) {
        lessonStep = static_cast<int32_t>(Phase()) - 1;
        return;
    }
    blinkB.count = 0;
    blinkB.clock = 0;
    lessonStep = static_cast<int32_t>(Phase());
    if (Mode() == GameMode::CaddieLessons && Phase() < 5) {
        keyPointOpen = true;
        keyPointClock = 0;
        if (CMouseCursor* cursor = CMouseCursor::Find())
            cursor->EnableRegion(kRegionKeyPoint, false);
    }
}

void CScreen::OnLessonFlag(int32_t mode)
{
    const size_t current = std::min<size_t>(Phase(), kLessonFlags - 1);
    switch (mode) {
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
}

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
    if (m_helpPopup)
        m_helpPopup->Layout();
}

void CScreen::PlaceWindModel()
{
    const COptions* options = COptions::Find();
    VRenderView* view = GetAppState().mainView;
    if (m_windModel && view && options && options->HasHardwareTnl())
        m_windModel->PlaceOnScreen(view, GetAppState().GetScreenWidth() - 50, BaseLine() + 5);
}

// The update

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

void CScreen::StepClubSwing(float seconds)
{
    constexpr float overshoot = kTurn + 30 * kDegrees;
    constexpr float speed = kHalfTurn * 7;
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

bool CScreen::CalipersShown() const
{
    if (!m_calipers || !IsLocalTurn())
        return false;
    const PlayerRoundRecord* player = CurrentPlayer();
    const RoundDocument* round = CurrentRound();
    CGameInfo* game = CGameInfo::Find();
    const uint8_t own = game ? game->GetLocalPlayerSlot() : 0;
    const UserInfoRecord* seat = game ? game->room.Slot(own) : nullptr;
    const bool seatFlag = seat && (seat->info.flags.bits & UserFlags::kAssistedImpact);
    return round && ((player && player->armedItem == kCalipersItem) || seatFlag);
}

void CScreen::StepTimeCircle(float seconds)
{
    const CGameInfo* game = CGameInfo::Find();
    const RoundDocument* round = CurrentRound();
    if (game && round && game->GetTimeLimit() > 0 && round->swingStep == 0 && IsLocalTurn() &&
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
    if (!round || CBallState::Instance().lie != kGreen)
        return;
    const HoleEntry* hole = round->CurrentHole();
    if (!hole)
        return;
    const float angle = VSignedAngle2D(hole->pinPosition - round->ballPosition, round->aimDirection);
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

void CScreen::StepImpactLine()
{
    RoundDocument* round = CurrentRound();
    if (!round)
        return;
    const CGameInfo* game = CGameInfo::Find();
    if (game && game->IsOnlineSession() && !game->IsObserver() && !IsLocalTurn())
        return;
    CClubSet& clubs = CClubSet::Instance();
    if (clubs.GetCurrentClubKind() == ClubKind::Putter) {
        round->idealImpact = kImpactLineRest;
        return;
    }
    float slope = 0;
    Send<PM_PLAYER_GET_LEAN>(kPlayerActor, &slope);
    round->idealImpact = ImpactLine(slope, clubs.GetScaledPowerRange(), HasWideImpactItem());
}

void CScreen::Update(float seconds)
{
    const uint32_t phase = Phase();
    const bool swingView = IsSwingDrawing();
    if (phase < kFullPlay) {
        StepLessonBlinks(seconds);
        StepLessonTitle(seconds);
    }
    if (swingView) {
        if (const RoundDocument* round = CurrentRound(); round && round->swingStep == 2) {
            sweepPhase += seconds * 100;
            while (sweepPhase > 20)
                sweepPhase -= 40;
        }
    } else {
        const RoundDocument* round = CurrentRound();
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
        if (CClubSet::Instance().changeFlags & 2)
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
    DeclareRegions();
    if (!IsQuitMenuOpen())
        StepHotRegions();
    if (m_helpPopup)
        m_helpPopup->Update(seconds);
    if (CPlayerIcons* icons = CPlayerIcons::Find())
        icons->Update(seconds);
    StepImpactLine();
    if (m_skinsResult)
        m_skinsResult->Update(seconds);
    updateNotice = std::max(0.0f, updateNotice - seconds);
}

bool CScreen::IsQuitMenuOpen() const
{
    return ::IsQuitMenuOpen();
}
