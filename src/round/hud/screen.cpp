/*
 * Loads and frees what the round's HUD is made of and works out some of its colours and marks.
 * OnInit takes the round from the document; OnLoad then chooses pictures, sheets and widgets by
 * phase and game mode, so several members stay null outside full play, the lessons or a Zel
 * battle. OnStart resets the state of the animations, attaches the club's effects and makes the
 * screen the pointer's scene. OnRelease undoes this, letting go of the pointer first. The club
 * effects are tracked by one owner number, which attaching and removing share.
 */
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
#include "round/widgets/hud_fonts.h"
#include "round/widgets/player_icons.h"
#include "round/widgets/round_overlays.h"
#include "round/widgets/sprite_atlas.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/task.h"
#include "ui/form.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CScreen);

using namespace screen_facts;

namespace {

// One picture to load: the key under which it is stored, its file and the flags handed on with it.
// A row without flags passes 0.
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

// The sheet has two layouts: 1W to 4I fill whole rows of 512 by 44 pixels, and from 5I on there
// are two cells of 256 by 62 in a row. Both putters share the last cell.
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

} // namespace

float CScreen::BaseLine()
{
    // Read from the current screen height on each call, so the HUD stays at the bottom when the
    // screen size changes.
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
        // Worked out in signed integers, because green and blue fall towards the end colour and
        // their difference is negative.
        const int channel = a + (b - a) * static_cast<int>(t) / 255;
        colour |= static_cast<uint32_t>(channel & 0xFF) << shift;
    }
    return colour;
}

// Moves the impact line from its resting place by half the slope in whole degrees, less a dead
// zone of 2. A slope of 0.2 gives 5.73, floored to 5, and so a shift of 3; a floored value from -2
// to 2 leaves the line at rest.
float CScreen::ImpactLine(float slope, float powerRange, bool wideItem)
{
    const float margin = wideItem ? 4.0f : 2.0f;
    float shift = std::floor(slope * 0.5f * 57.29578f);
    if (std::fabs(shift) < 2.5f)
        shift = 0;
    else
        shift += shift > 0 ? -2.0f : 2.0f;
    const float bound = powerRange - margin;
    // With no room left beside the margin the line stays at rest. This also keeps the clamp below
    // valid, since a negative bound would put its lower limit above the upper one.
    if (bound <= 0)
        return kImpactLineRest;
    return kImpactLineRest + std::clamp(shift, -bound, bound);
}

// Colours a dot by its rise: white when level, towards green above and towards red below, with the
// full colour reached at 8 units. A rise of 4 gives 0xFF7FE57F and a fall of 4 gives 0xFFFF7F7F.
uint32_t CScreen::PuttDotColour(float rise)
{
    if (rise > 8)
        return 0xFF00E500;
    if (rise > 0) {
        // The factor is 255 / 8, so the white part reaches 0 just at a rise of 8 and the result
        // stays within a byte.
        const uint32_t u = static_cast<uint32_t>(255 - rise * 31.875f);
        return 0xFF00E500 | u << 16 | u;
    }
    if (rise >= -8) {
        const uint32_t u = static_cast<uint32_t>(255 + rise * 31.875f);
        return 0xFFFF0000 | u << 8 | u;
    }
    return 0xFFFF0000;
}

// The zone is strongest straight ahead, with an alpha of 128, and fades evenly to nothing at 40
// degrees on either side; at 20 degrees the alpha is about 64. Power shots change only the colour.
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
    TakeRoundOf(GetDocument());
    hudShown = true;
}

void CScreen::LoadSprites(uint32_t phase, int mode)
{
    for (const SpriteRow& row : kHeadSprites)
        AddSprite(row.key, row.image, row.flags);
    // The flat club pictures are also loaded when there are no options to ask.
    if (!Services().options || !Services().options->IsFixedOn())
        for (const SpriteRow& row : kFlatClubSprites)
            AddSprite(row.key, row.image, row.flags);
    for (const SpriteRow& row : kTailSprites)
        AddSprite(row.key, row.image, row.flags);
    if (phase >= kFullPlay)
        for (const SpriteRow& row : kFullPlaySprites)
            AddSprite(row.key, row.image, row.flags);
    // The lesson pictures and the full play pictures exclude each other. Caddie lessons load six
    // mission pictures, numbered 1 to 6, and the other lessons a single one numbered 0.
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
    // The lesson title and escape hint sheets stay null in full play, so code that uses them must
    // allow for that.
    if (phase >= kFullPlay)
        return;
    if (mode == static_cast<int>(GameMode::CaddieLessons)) {
        m_lessonTitleSheet = std::make_unique<CSpriteAtlas>("[tuto_opentext.jpg");
        // The titles lie below each other in strips of 24 pixels: title 3 starts at 48.
        for (int n = 1; n <= 6; ++n)
            m_lessonTitleSheet->AddRect(FormatText("타이틀_%d"_ko, n), {0, 24.0f * static_cast<float>(n - 1), 128, 24});
    }
    m_escapeHintSheet = std::make_unique<CSpriteAtlas>("[tuto_esc_msg.png");
    m_escapeHintSheet->AddRect("MSG0", {0, 0, 256, 16});
    m_escapeHintSheet->AddRect("MSG1", {0, 16, 256, 16});
}

void CScreen::OnLoad()
{
    const uint32_t phase = Phase(FindRound());
    const int mode = static_cast<int>(Mode(FindRound()));
    // Without resources the pictures, sheets and wind model are left out, but the widgets below
    // are still created.
    if (HasResources()) {
        LoadSprites(phase, mode);
        LoadSheets(phase, mode);
        m_windModel = LoadModel(Resources(), "wind.pet");
    }
    m_windIndicator = std::make_unique<CWindIndicator>(World().wind, World().ball, Services());
    PlaceWindModel();

    m_widgets = std::make_unique<CHudWidgetGroup>(Round(), Services(), FindGame());
    m_conditionLine = std::make_unique<CConditionLine>(Round(), Services(), FindGame());
    m_shotBonus = std::make_unique<CHudShotBonus>(Round(), Services());
    m_playerPanel = std::make_unique<CPlayerInfoPanel>(Round(), Services(), FindGame());
    m_windMeters = std::make_unique<CHudWindMeters>(Round(), Services());
    m_clubIcon = std::make_unique<CHudClubIcon>(Round(), Services());
    m_impactGrade = std::make_unique<CHudImpactGrade>(Round(), Services());
    m_spotReadout = std::make_unique<CHudGaugeDistance>(Round(), Services());
    // The skins widgets exist only in a Zel battle and are null in every other mode.
    if (Mode(FindRound()) == GameMode::ZelBattle) {
        m_skinsResult = std::make_unique<CHudSkinsResult>(Round(), Services());
        m_skinsPanel = std::make_unique<CHudPlayerPanel>(Round(), Services());
    }
    if (phase >= kFullPlay) {
        m_optionMenu = std::make_unique<CRoundOptionMenu>(Round(), Services(), FindGame());
        m_barText = std::make_unique<CHudBarText>(Round(), Services());
        m_calipers = std::make_unique<CHudCalipers>(Round(), Services());
        // The popup is stored in the round document, not in this screen, which is why OnRelease
        // has to reset it there.
        if (RoundDocument* round = FindRound())
            round->helpPopup = MakeSlot<CHelpPopup>(*round, Services(), FindGame());
        if (const FrManager* ui = GetUIManager()) {
            const char* const names[] = {"ex_info01", "ex_info02", "ex_info03"};
            for (size_t i = 0; i < m_rateLayouts.size(); ++i)
                m_rateLayouts[i] = ui->GetImage("ITEMS", names[i]);
        }
        if (HasResources()) {
            m_digitsFont = Resources().CreateFont();
            // The font may fail to be created, and it is then left null without being set up.
            if (m_digitsFont) {
                m_digitsFont->Create(BigDigitsFont().Description());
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
    // The small hole start display is shown at once in phases up to 5.
    if (phase <= 5 && m_widgets)
        m_widgets->HoleStart().ShowSmall();
}

// Sets the values that must begin afresh each time the actor starts; what OnLoad created is left
// alone.
void CScreen::OnStart(CTask&)
{
    lessonStep = -1;
    puttCells = kStartPuttCells;
    keyPointOpen = false;
    sweepPhase = 0;
    updateNotice = 0;
    timeCircleShown = true;
    windFade = 0;
    // Adds one bit and keeps the other input bits as they are.
    inputBits |= kInputGaugeClicks;
    clubSwingAngle = kTurn;
    clubSwingDirection = 0;
    clubSwingPhase = 0;
    AttachClubEffects();
    if (CMouseCursor* cursor = Services().pointer) {
        // The pointer keeps the address of this screen from here on, until OnRelease takes it
        // back.
        cursor->SetScene(this);
        cursor->SetScreenMode(PointerMode::Round);
    }
}

void CScreen::OnRelease()
{
    // The pointer is released first, so that it holds neither this scene nor its hot regions while
    // the widgets behind them are destroyed.
    if (CMouseCursor* cursor = Services().pointer) {
        cursor->SetHotRegions({});
        cursor->SetScene(nullptr);
        // The mode goes back to plain only if it is still the round's; a mode set by something
        // else in the meantime is kept.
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
    if (RoundDocument* round = FindRound())
        round->helpPopup.reset();
    m_windIndicator.reset();
    m_cameraSheet.reset();
    m_clubSheet.reset();
    m_clubMarkerSheet.reset();
    m_lessonTitleSheet.reset();
    m_keySheet.reset();
    m_escapeHintSheet.reset();
    m_digitsFont.reset();
    // The model came from the resource manager and has to go back to it. The pointer is cleared in
    // either case, so a second release does not return it twice.
    if (m_windModel && HasResources())
        ReleaseModel(Resources(), m_windModel);
    m_windModel = nullptr;
    m_sprites.Release();
    m_gameTitle.clear();
    RemoveClubEffects();
}

// Ties the effects of the current club's model to one owner number. The old ones are removed
// first, so a club change never leaves two sets running, and without a model the number stays 0.
void CScreen::AttachClubEffects()
{
    RemoveClubEffects();
    const ClubModelEntry* entry = CurrentClubModels();
    const size_t kind = static_cast<size_t>(World().clubs.GetCurrentClubKind());
    if (const VModel* model = entry ? entry->models[kind][1] : nullptr)
        clubEffectsOwner = static_cast<uint32_t>(CNodeFxList::Instance().AttachFromModel(*model));
}

void CScreen::RemoveClubEffects()
{
    // Owner 0 means that nothing is attached, so calling this twice in a row does no harm.
    if (clubEffectsOwner != 0)
        CNodeFxList::Instance().RemoveOwner(static_cast<int>(clubEffectsOwner));
    clubEffectsOwner = 0;
}

// Finds the club models through the club set of the player whose turn it is, so the result can
// change with the turn. It is null when the round, the game, the seat or the model table is
// missing, and callers must test for that.
const ClubModelEntry* CScreen::CurrentClubModels() const
{
    const RoundDocument* round = FindRound();
    CGameInfo* game = FindGame();
    const UserInfoRecord* seat = round && game ? game->room.Slot(round->currentSlot) : nullptr;
    const CClubModels* models = round ? round->clubModels.get() : nullptr;
    return seat && models ? models->FindClubModel(seat->clubSet.clubSetId) : nullptr;
}
