#include "round/hud/hud_widgets.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "round/data/round_document.h"
#include "round/hud/hole_start.h"
#include "round/hud/screen.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/wind.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kRemainingRed = 0xFFFF3434;
constexpr uint32_t kShotClockBlue = 0xFF147EFF;
constexpr uint32_t kCalipersColour = 0xB2FFC000;
constexpr uint32_t kSkinsGold = 0xFFFFDE44;
constexpr uint32_t kLostRed = 0xFFFF0A0A;
constexpr uint32_t kLeaderGold = 0xFFFFD200;
constexpr float kFadeRate = 510.0f;

/// The colour with its alpha byte replaced.
uint32_t WithAlpha(uint32_t colour, float alpha)
{
    const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f));
    return (colour & 0x00FFFFFF) | a << 24;
}

PlayerRoundRecord* CurrentPlayer(RoundDocument& round)
{
    return round.GetPlayer(round.currentSlot);
}

/// The cup of the hole in play, if there is a round with such a hole.
const HoleEntry* CurrentCup()
{
    RoundDocument* round = CurrentRound();
    return round ? round->CurrentHole() : nullptr;
}

/// Whether the cup lies behind the view's eye.
bool CupBehindCamera(const VRenderView& view, const Vec3& cup)
{
    return Vec3::Dot(cup - view.EyePosition(), view.CameraMatrix().zAxis) < 0;
}

Vec2 Project(const VRenderView& view, const Vec3& point)
{
    VVertex screen;
    view.ProjectWorldPoint(screen, point);
    return {screen.x, screen.y};
}

const CGameInfo* Game()
{
    return CGameInfo::Find();
}

GameMode Mode()
{
    const CGameInfo* game = Game();
    return game ? game->round.mode : GameMode::Stroke;
}

/// Whether the own user sees the cup readout arrive in the middle of the screen: always offline or with the game link
/// down, and online for a watcher and for the player whose turn it is; the other players see it at the cup.
bool SeesReadoutArrive(const PlayerRoundRecord* player)
{
    const CGameInfo* game = Game();
    if (!game || game->round.playType != PlayType::Online || !IsLinkUp(Link::Game) || game->IsObserver())
        return true;
    return player && player->connectionId == game->user.info.userNumber;
}

bool BallHoled()
{
    return CBallState::Instance().holed.GetInt() == 1;
}

/// The ball is out of play (a penalty follows) or in the cup: the lie readout then shows nothing of it.
bool LieHidden()
{
    const CBallState& ball = CBallState::Instance();
    return ball.lost != 0 || BallHoled();
}

std::unique_ptr<VSprite> LoadSprite(std::string_view name)
{
    if (!HasResources())
        return nullptr;
    auto sprite = Resources().CreateSprite(name);
    return sprite && sprite->Texture() ? std::move(sprite) : nullptr;
}

void DrawWhole(VRenderView& view, const VSprite* sprite, float x, float y, float width, float height, uint32_t colour)
{
    if (sprite)
        sprite->Draw(view, kWholeTexture, {x, y, width, height}, 0, colour);
}

/// At its own pixel size.
void DrawNatural(VRenderView& view, const VSprite* sprite, float x, float y, uint32_t colour)
{
    if (sprite)
        DrawWhole(view, sprite, x, y, static_cast<float>(sprite->ImageWidth()),
                  static_cast<float>(sprite->ImageHeight()), colour);
}

} // namespace

// The yards readout over the cup.

CHudBigReadout::CHudBigReadout()
{
    SetFont("[bigfont.jpg");
    colour = kRed;
    Relayout();
}

void CHudBigReadout::Relayout()
{
    const VRenderView* view = MainView();
    const float w = view ? view->Width() : 800.0f;
    const float h = view ? view->Height() : 600.0f;
    m_centreX = w * 0.5f + 20;
    m_centreY = h * 0.25f + 25;
}

void CHudBigReadout::Refresh()
{
    RoundDocument* round = CurrentRound();
    const HoleEntry* cup = CurrentCup();
    PlayerRoundRecord* player = round ? CurrentPlayer(*round) : nullptr;
    if (!player || !cup)
        return;
    m_yards = FlatYards(player->ballPosition, cup->pinPosition);
    CupDistanceText text = FormatCupDistance(m_yards);
    m_text = std::move(text.text);
    m_offset = text.offset;
    m_timer = 0;
    m_mix = 0;
    const COptions* options = COptions::Find();
    const int playMode = options ? options->GetPlayMode() : 0;
    if (SeesReadoutArrive(player) && playMode != 1 && playMode != 3) {
        m_state = kFadingIn;
        m_alpha = 0;
        m_x = m_centreX;
        m_y = m_centreY;
    } else {
        m_state = kAtCup;
        m_alpha = 255;
    }
}

void CHudBigReadout::Update(float seconds)
{
    RoundDocument* round = CurrentRound();
    if (!round || (round->stateBits & RS_PLAYER_PREVIEW))
        return;
    if (round->stateBits & (RS_ADDRESS | RS_TOP_VIEW | RS_PRESET_VIEW))
        m_state = kAtCup;
    const PlayerRoundRecord* player = CurrentPlayer(*round);
    if (!SeesReadoutArrive(player))
        m_state = kAtCup;
    if (round->phase < 5 || (round->phase == 5 && player && player->holeStrokes[0].GetInt() == 1))
        m_state = kAtCup;

    const CInputMap* input = CInputMap::Find();
    const bool commandKey = input && input->AnyCommandKey() && round->stateBits != RS_TURN_START;
    switch (m_state) {
    case kAtCup:
        m_alpha = 255;
        m_mix = 1;
        break;
    case kSliding:
        m_timer += seconds;
        if (m_timer > 0.5f) {
            m_timer = 0.5f;
            m_state = kAtCup;
        }
        m_mix = m_timer * 2;
        if (commandKey)
            m_state = kAtCup;
        break;
    case kFadingIn:
        m_alpha += seconds * kFadeRate;
        if (m_alpha > 255) {
            m_state = kHolding;
            m_timer = 0;
            m_alpha = 255;
        }
        break;
    case kFadingOut:
        m_alpha -= seconds * kFadeRate;
        if (m_alpha < 0) {
            m_mix = 1;
            m_alpha = 255;
            m_state = kAtCup;
        }
        break;
    case kHolding: {
        m_timer += seconds;
        if (m_timer > 2.0f) {
            m_timer = 0;
            m_state = kSliding;
        }
        const HoleEntry* cup = CurrentCup();
        const VRenderView* view = MainView();
        if (commandKey || (cup && view && CupBehindCamera(*view, cup->pinPosition)))
            m_state = kFadingOut;
        break;
    }
    case kOff: break;
    }
}

void CHudBigReadout::ShowAtTop()
{
    m_state = kAtCup;
    m_alpha = 255;
}

void CHudBigReadout::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudBigReadout::Draw(VRenderView& view)
{
    RoundDocument* round = CurrentRound();
    const HoleEntry* cup = CurrentCup();
    const CGameInfo* game = Game();
    if (m_state == kOff || !round || !cup)
        return;
    if (game && round->currentSlot < kRoomSlots &&
        game->room.slots[round->currentSlot].info.flags.HasFlags(UserFlags::kComputerPlay) && m_state != kAtCup &&
        round->stateBits != RS_TURN_START)
        return;
    if (m_state == kAtCup && CupBehindCamera(view, cup->pinPosition))
        return;
    const Vec2 cupOnScreen = Project(view, cup->pinPosition);
    m_x = (cupOnScreen.x + m_offset) * m_mix + (1 - m_mix) * m_centreX;
    m_y = (1 - m_mix) * m_centreY + m_mix * 63.0f;
    m_scale = (1 - m_mix) * 0.77f + m_mix * 0.5f;
    if (round->stateBits == RS_TOP_VIEW)
        m_y = cupOnScreen.y;
    colour = WithAlpha(kRed, m_alpha);
    DrawText(view, m_x, m_y, m_text, 6 * m_scale, 0, m_scale);
}

// The cup's height.

CHudTopHole::CHudTopHole()
{
    SetFont("[font_bar.jpg");
    m_pictures = {LoadSprite("[top_hole_l.jpg"), LoadSprite("[top_hole_m.jpg"), LoadSprite("[top_hole_h.jpg")};
}

CHudTopHole::~CHudTopHole() = default;

void CHudTopHole::Refresh()
{
    RoundDocument* round = CurrentRound();
    const HoleEntry* cup = CurrentCup();
    const PlayerRoundRecord* player = round ? CurrentPlayer(*round) : nullptr;
    if (player && cup)
        m_metres = (cup->pinPosition.y - (player->ballPosition.y - CBallState::Instance().radius)) * kYardsPerUnit *
                   kMetresPerYard;
    m_readout.Refresh();
}

void CHudTopHole::Update(float seconds)
{
    m_readout.Update(seconds);
}

void CHudTopHole::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudTopHole::Draw(VRenderView& view)
{
    m_readout.Draw(view);
    const RoundDocument* round = CurrentRound();
    const HoleEntry* cup = CurrentCup();
    if (!round || !cup || CupBehindCamera(view, cup->pinPosition))
        return;
    TopHoleLook look = ComposeTopHole(m_metres);
    m_text = std::move(look.text);
    m_picture = look.picture;
    const Vec2 cupOnScreen = Project(view, cup->pinPosition);
    m_anchorX = cupOnScreen.x;
    m_anchorY = round->stateBits == RS_TOP_VIEW ? cupOnScreen.y : 62.0f;
    if (CMouseCursor* cursor = CMouseCursor::Find())
        cursor->SetHudAnchor(m_anchorX, m_anchorY);
    colour = kWhite;
    DrawText(view, m_anchorX + 16, m_anchorY - look.rise, m_text, 3, 0, 1);
    DrawWhole(view, m_pictures[static_cast<size_t>(m_picture)].get(), m_anchorX - 32, m_anchorY - 47, 64, 64, kWhite);
}

void CHudTopHole::GetAnchor(int& x, int& y) const
{
    x = static_cast<int>(m_anchorX);
    y = static_cast<int>(m_anchorY);
}

// The carry, the distance left and the lie after a shot.

CHudLie::CHudLie() : m_ground("[ground.jpg"), m_labels("[ground_text.jpg")
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
    constexpr std::array<std::string_view, 7> kLies = {"Fairway", "Rough", "Green", "Bunker", "Tee", "Ice", "Sand"};
    for (size_t i = 0; i < kLies.size(); ++i)
        m_ground.AddRect(kLies[i], {0, 25.0f * static_cast<float>(i), 128, 25});
    m_labels.AddRect("비거리"_ko, {0, 0, 64, 27});
    m_labels.AddRect("남은거리"_ko, {0, 27, 64, 27});
    m_lie = "Rough";
}

void CHudLie::ComputeDistances()
{
    const CBallState& ball = CBallState::Instance();
    const HoleEntry* cup = CurrentCup();
    if (const BallSample* start = ball.GetSample(0))
        m_carry = FlatYards(start->position, ball.position);
    if (cup)
        m_remaining = FlatYards(ball.position, cup->pinPosition);
}

void CHudLie::Update(float seconds)
{
    const RoundDocument* round = CurrentRound();
    if (!round || !(round->stateBits & RS_BALL_FLIGHT))
        return;
    const CBallState& ball = CBallState::Instance();
    if (ball.motion != kBallAtRest) {
        m_timer = m_lieAlpha = m_carryAlpha = m_remainingAlpha = 0;
        ComputeDistances();
        return;
    }
    if (LieHidden())
        return;
    if (m_timer < 0.00001f) {
        ComputeDistances();
        m_lie = LieName(CCourseCollision::Instance().GetLie(ball.position));
    }
    m_timer += seconds;
    m_lieAlpha = std::clamp(m_lieAlpha + m_timer * kFadeRate, 0.0f, 255.0f);
    m_carryAlpha = std::clamp(m_carryAlpha + (m_timer - 1.0f) * kFadeRate, 0.0f, 255.0f);
    m_remainingAlpha = std::clamp(m_remainingAlpha + (m_timer - 1.5f) * kFadeRate, 0.0f, 255.0f);
}

void CHudLie::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudLie::DrawNumber(VRenderView& view, float value, float dotX, float y, uint32_t rgb, bool zeroHundredths)
{
    const SplitYards split = SplitYardsText(value, zeroHundredths);
    colour = rgb;
    alignment = HudAlign::kRight;
    DrawText(view, dotX - 5, y, split.whole, 4, 0, 0.64f);
    alignment = HudAlign::kCentre;
    DrawText(view, dotX, y, ".", 4, 0, 0.64f);
    alignment = HudAlign::kLeft;
    DrawText(view, dotX + 5, y, split.hundredths, 4, 0, 0.64f);
}

void CHudLie::Draw(VRenderView& view)
{
    const RoundDocument* round = CurrentRound();
    if (!round || !(round->stateBits & RS_BALL_FLIGHT))
        return;
    const float w = view.Width(), h = view.Height(), base = HudBaseY();
    const auto slide = [&](float from) { return std::clamp((m_timer - from) * 2, 0.0f, 1.0f); };
    const float carrySlide = slide(0.5f), remainingSlide = slide(1.0f);
    const CBallState& ball = CBallState::Instance();
    const bool moving = ball.motion != kBallAtRest;
    DrawNumber(view, m_carry, w * 0.5f - 20 + 55 * carrySlide,
               (base - 33) + carrySlide * ((h * 0.5f - 37) - (base - 33)), kWhite, false);
    DrawNumber(view, m_remaining, w * 0.5f - 20 + 55 * remainingSlide,
               (base - 12) + remainingSlide * ((h * 0.5f - 7) - (base - 12)), kRemainingRed, !moving && BallHoled());
    if (moving || LieHidden())
        return;
    m_ground.colour = WithAlpha(kWhite, m_lieAlpha);
    m_ground.Draw(view, m_lie, w * 0.5f - 64, h * 0.5f - 72, 1, 0);
    m_labels.colour = WithAlpha(kWhite, m_carryAlpha);
    m_labels.Draw(view, "비거리"_ko, w * 0.5f - 80, h * 0.5f - 37, 1, 0);
    m_labels.colour = WithAlpha(kWhite, m_remainingAlpha);
    m_labels.Draw(view, "남은거리"_ko, w * 0.5f - 80, h * 0.5f - 7, 1, 0);
}

// The wind's strength.

CHudWindMeters::CHudWindMeters()
{
    SetFont("[font_wind.jpg");
    alignment = HudAlign::kCentre;
}

void CHudWindMeters::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudWindMeters::Draw(VRenderView& view)
{
    RoundDocument* round = CurrentRound();
    const PlayerRoundRecord* player = round ? CurrentPlayer(*round) : nullptr;
    const CWind& wind = CWind::Instance();
    const CBallState& ball = CBallState::Instance();
    const Vec3& probe = ball.replayIndex >= 0 ? ball.position : view.EyePosition();
    ColouredText shown = ComposeWindMeters(player ? player->armedItem : 0, Mode() == GameMode::Ladder,
                                           wind.IsInZone(probe), wind.GetStrength());
    m_text = std::move(shown.text);
    colour = shown.colour;
    alignment = HudAlign::kCentre;
    DrawText(view, view.Width() - 21, HudBaseY() + 26, m_text, 1, 0, 1);
}

// The shot clock's seconds.

CHudBarText::CHudBarText()
{
    SetFont("[font_bar.jpg");
    alignment = HudAlign::kCentre;
    colour = kShotClockBlue;
}

void CHudBarText::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudBarText::Draw(VRenderView& view)
{
    const CGameInfo* game = Game();
    const RoundDocument* round = CurrentRound();
    m_text = ComposeShotSeconds(game ? game->GetTimeLimit() : 0, round ? round->roundTimeMs : 0);
    colour = kShotClockBlue;
    DrawText(view, 79, HudBaseY() + 34, m_text, 1, 0, 1);
}

// The time-outs left.

CHudTimeoutsLeft::CHudTimeoutsLeft()
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
}

void CHudTimeoutsLeft::Refresh()
{
    m_state = kFadingIn;
    m_alpha = 0;
}

void CHudTimeoutsLeft::Update(float seconds)
{
    switch (m_state) {
    case kFadingIn:
        m_alpha += seconds * kFadeRate;
        if (m_alpha > 255) {
            m_alpha = 255;
            m_state = kHolding;
            m_timer = 0;
        }
        break;
    case kHolding:
        m_timer += seconds;
        if (m_timer > 1.5f)
            m_state = kFadingOut;
        break;
    case kFadingOut:
        m_alpha -= seconds * kFadeRate;
        if (m_alpha < 0) {
            m_alpha = 0;
            m_state = kHidden;
        }
        break;
    case kHidden: m_alpha = 0; break;
    }
}

void CHudTimeoutsLeft::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudTimeoutsLeft::Draw(VRenderView& view)
{
    RoundDocument* round = CurrentRound();
    const PlayerRoundRecord* player = round ? CurrentPlayer(*round) : nullptr;
    if (m_state == kHidden || !player)
        return;
    m_text = FormatText("%d", 3 - static_cast<int>(player->timeOutsOnHole));
    colour = WithAlpha(kRed, m_alpha);
    DrawText(view, view.Width() * 0.5f - 88, view.Height() * 0.25f + 3, m_text, 1, 0, 1);
}

// The yards to the landing spot under the gauge.

CHudGaugeDistance::CHudGaugeDistance()
{
    SetFont("[font_bar.jpg");
    alignment = HudAlign::kCentre;
}

void CHudGaugeDistance::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudGaugeDistance::Draw(VRenderView& view)
{
    const RoundDocument* round = CurrentRound();
    colour = WithAlpha(kWhite, round ? static_cast<float>(round->hudAlpha) : 255.0f);
    const float yards = FlatYards(CBallState::Instance().position, point);
    const float base = HudBaseY();
    m_text = FormatText("%.0fy", yards);
    DrawText(view, 497, base + 8, m_text, 1, 0, 1);
    m_text = FormatText("%.0fy", yards * 0.5f);
    DrawText(view, 323, base + 8, m_text, 1, 0, 1);
}

// The club's figure.

CHudClubIcon::CHudClubIcon()
{
    SetFont("[font_club.jpg");
}

void CHudClubIcon::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudClubIcon::Draw(VRenderView& view)
{
    m_text = FormatText("%x", std::min<int>(CClubSet::Instance().currentIndex, 15));
    colour = kWhite;
    DrawText(view, 6, HudBaseY() - 51, m_text, 3, 0, 1);
}

// The swing's grade.

CHudImpactGrade::CHudImpactGrade() : m_atlas("[impact.jpg")
{
    SetFont("[font_bar.jpg");
    alignment = HudAlign::kCentre;
    constexpr std::array<std::string_view, 8> kGrades = {"@Bad",      "@Zelvo", "@PowerSpin",  "@PowerCurve",
                                                         "@Tomahawk", "@Full",  "@SuperZelvo", "@Cobra"};
    for (size_t i = 0; i < kGrades.size(); ++i)
        m_atlas.AddRect(kGrades[i], {0, 18.0f * static_cast<float>(i), 128, 18});
}

void CHudImpactGrade::ShowFull()
{
    m_shown = true;
    m_alpha = 255;
    m_main = "@Full";
    m_secondary = {};
    m_x = 436;
}

void CHudImpactGrade::ShowGrade()
{
    const RoundDocument* round = CurrentRound();
    m_shown = true;
    m_alpha = 255;
    m_x = round ? round->impactMark - 64 : 0;
    m_main = m_secondary = {};
    if (!round || round->impactGrade < 0)
        return;
    // The super grade is a power shot clicked at full power.
    const GradeNames names = ComposeImpactGrade(round->impactGrade, CBallState::Instance().shotFlags,
                                                CClubSet::Instance().IsPowerShotArmed(), round->impactFlag != 0);
    m_main = names.main;
    m_secondary = names.secondary;
}

void CHudImpactGrade::Update(float seconds)
{
    if (!m_shown)
        return;
    m_alpha -= seconds * 128;
    if (m_alpha < 0)
        m_shown = false;
}

void CHudImpactGrade::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudImpactGrade::Draw(VRenderView& view)
{
    if (!m_shown)
        return;
    const float base = HudBaseY();
    m_atlas.colour = WithAlpha(kWhite, m_alpha);
    if (!m_main.empty())
        m_atlas.Draw(view, m_main, m_x, base - 22, 1, 0);
    if (!m_secondary.empty())
        m_atlas.Draw(view, m_secondary, m_x, base - 34, 1, 0);
}

// The strokes and Zel on a player's box.

CHudSkinsCoins::CHudSkinsCoins()
{
    SetFont("[font_hole.jpg");
    alignment = HudAlign::kCentre;
    if (Mode() == GameMode::ZelBattle)
        m_coin = LoadSprite("coin_zel.tga");
    SetFont("[font_hole_skins_red.jpg", &m_red);
    SetFont("[font_hole_skins_blue.jpg", &m_blue);
    SetFont("[font_hole_skins_grey.jpg", &m_grey);
    alignment = HudAlign::kCentre;
}

CHudSkinsCoins::~CHudSkinsCoins()
{
    if (!HasResources()) {
        (void)m_red.font.release();
        (void)m_blue.font.release();
        (void)m_grey.font.release();
    }
}

void CHudSkinsCoins::StartChange()
{
    m_stepTimer = 1.0f / 30.0f;
    m_steps = 0;
    m_animationAlpha = 255;
}

void CHudSkinsCoins::Update(float seconds)
{
    if (m_stepTimer <= 0)
        return;
    m_stepTimer -= seconds;
    if (m_stepTimer >= 0)
        return;
    const bool last = m_steps == 59;
    ++m_steps;
    if (last) {
        m_stepTimer = 0;
    } else {
        m_animationAlpha = std::max(0, m_animationAlpha - 4);
        m_stepTimer = 1.0f / 30.0f;
    }
}

void CHudSkinsCoins::DrawPlayer(float x, float y, uint8_t seat)
{
    if (VRenderView* view = MainView())
        DrawPlayer(*view, x, y, seat);
}

void CHudSkinsCoins::DrawPlayer(VRenderView& view, float x, float y, uint8_t seat)
{
    RoundDocument* round = CurrentRound();
    CGameInfo* game = CGameInfo::Find();
    PlayerRoundRecord* player = round ? round->GetPlayer(seat) : nullptr;
    if (!round || !player)
        return;
    const GameMode mode = Mode();
    const size_t hole = static_cast<size_t>(std::clamp<int>(round->holeNumber, 1, kCourseHoles) - 1);
    int holeStrokes = player->holeStrokes[hole].GetInt();
    int totalStrokes = player->totalStrokesByte;
    if (mode == GameMode::Match)
        if (const PlayerInfoRecord* side = round->GetPlayerInfo(player->team)) {
            holeStrokes = side->holeStrokes[hole].GetInt();
            totalStrokes = side->strokeSum;
        }
    if (mode == GameMode::GuildBattle && game)
        if (const RoomPlayerRecord* entry = game->room.Player(seat))
            totalStrokes = entry->strokeTotal;
    // The owner's colour: its box's, dimmed for every player but the current one.
    const uint32_t tint = colour;
    alignment = HudAlign::kCentre;
    m_text = FormatText("%d", holeStrokes);
    DrawText(view, x, y, m_text, 1, 0, 1);
    m_text = FormatText("%d", totalStrokes);
    DrawText(view, x, y + 16, m_text, 1, 0, 1);
    if (mode != GameMode::ZelBattle)
        return;

    const bool right = seat >= 2;
    const float o = right ? -48.0f : 0.0f;
    DrawWhole(view, m_coin.get(), x - 52 + o, y + 32, 32, 32, tint);
    const int32_t balance = player->roundBalance;
    m_text = balance < 0 ? FormatText("-%s", FormatThousands(-int64_t{balance})) : FormatThousands(balance);
    DrawText(view, x - 22 + o, y + 39, m_text, 0, 0, 1);
    if (!(round->stateBits & RS_HOLE_IN_POSE) || player->holeZelResult == 0)
        return;
    const float o2 = right ? -108.0f : 0.0f;
    const int32_t change = player->holeZelResult;
    if (change < 0) {
        colour = WithAlpha(kWhite, static_cast<float>(m_animationAlpha));
        m_text = FormatText("-%s", FormatThousands(-int64_t{change}));
        DrawText(view, x + 20 + o2, y + 29 - static_cast<float>(m_steps), m_text, 1, 0, 1, &m_red);
    } else {
        colour = WithAlpha(kWhite, static_cast<float>(255 - m_animationAlpha));
        m_text = FormatText("+%s", FormatThousands(change));
        DrawText(view, x + 20 + o2, y + 29 + 60 - static_cast<float>(m_steps), m_text, 1, 0, 1, &m_blue);
    }
    colour = tint;
}

// The marker on the power gauge.

CHudCalipers::CHudCalipers()
{
    SetFont("[font_bar.jpg");
    alignment = HudAlign::kCentre;
    m_picture = LoadSprite("[calipers.png");
}

CHudCalipers::~CHudCalipers() = default;

void CHudCalipers::Update(float)
{
    RoundDocument* round = CurrentRound();
    if (!round || round->stateBits == RS_TIME_OUT)
        return;
    const CMouseCursor* cursor = CMouseCursor::Find();
    const CInputMap* input = CInputMap::Find();
    // The marker follows a drag that began on the power gauge.
    const bool dragging = cursor && input && input->GetMouseButton(MouseButton::kLeft) == kButtonHeld &&
                          cursor->GetPressedRegion(MouseButton::kLeft) == kRegionPowerGauge;
    round->calipersX = CalipersMarkerX(dragging, input ? input->GetCursorPosition().x : 0);
}

void CHudCalipers::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudCalipers::Draw(VRenderView& view)
{
    const RoundDocument* round = CurrentRound();
    if (!round || round->calipersX <= 140)
        return;
    const CClubSet& clubs = CClubSet::Instance();
    const bool putter = clubs.GetCurrentClubKind() == ClubKind::Putter;
    const CalipersReading reading = ReadCalipers(round->calipersX, clubs.GetClubDistance());
    const float base = HudBaseY();
    colour = kCalipersColour;
    alignment = HudAlign::kCentre;
    m_text = FormatText("%.0fy", reading.yards);
    DrawText(view, reading.textX, base - 20 + (putter ? -8.0f : 0.0f), m_text, 1, 0, 1);
    if (m_picture)
        m_picture->Draw(view, {putter ? 0.5f : 0.0f, 0, 0.5f, 1}, {round->calipersX - 1, base - 23, 8, 32}, 0,
                        kCalipersColour);
}

// The Zel battle hole's result.

namespace {

constexpr std::array<std::string_view, 7> kSkinsPictures = {
    "skins_win01.jpg",  "skins_win02.jpg",  "skins_win03.jpg",  "skins_lose01.jpg",
    "skins_lose02.jpg", "skins_draw01.jpg", "skins_draw02.jpg",
};
enum SkinsPicture : int { kWin1, kWin2, kWin3, kLose1, kLose2, kDraw1, kDraw2 };

} // namespace

CHudSkinsResult::CHudSkinsResult()
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
    for (size_t i = 0; i < kSkinsPictures.size(); ++i)
        m_pictures[i] = LoadSprite(kSkinsPictures[i]);
}

CHudSkinsResult::~CHudSkinsResult() = default;

void CHudSkinsResult::Show(int32_t result, int32_t amount)
{
    if (m_state != kIdle)
        return;
    m_amount = amount;
    m_result = result;
    m_alpha = 255;
    m_state = kHolding;
    m_hold = 2.0f;
    if (result > 0) {
        m_first = kWin1;
        m_second = -1;
    } else if (result < 0) {
        m_first = kLose1;
        m_second = kLose2;
    } else {
        m_first = kDraw1;
        m_second = kDraw2;
    }
}

void CHudSkinsResult::Update(float seconds)
{
    const RoundDocument* round = CurrentRound();
    if (!round || !(round->stateBits & RS_HOLE_IN_POSE)) {
        m_state = kIdle;
        return;
    }
    if (m_state == kHolding) {
        m_hold -= seconds;
        if (m_hold < 0)
            m_state = kFading;
    } else if (m_state == kFading) {
        m_alpha -= seconds * kFadeRate;
        if (m_alpha < 0) {
            m_alpha = 0;
            m_state = kIdle;
        }
    }
}

void CHudSkinsResult::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudSkinsResult::Draw(VRenderView& view)
{
    if (m_state == kIdle || m_first < 0)
        return;
    const float w = view.Width(), h = view.Height();
    const uint32_t tint = WithAlpha(kWhite, m_alpha);
    const VSprite* first = m_pictures[static_cast<size_t>(m_first)].get();
    const float firstHeight = first ? static_cast<float>(first->ImageHeight()) : 0.0f;
    const float firstTop = h * 0.25f - firstHeight * 0.5f;
    if (first)
        DrawNatural(view, first, w * 0.5f - static_cast<float>(first->ImageWidth()) * 0.5f, firstTop, tint);
    const float secondTop = firstTop + firstHeight + 50;
    if (m_second >= 0) { // a loss or a draw: the second line alone
        if (const VSprite* second = m_pictures[static_cast<size_t>(m_second)].get())
            DrawNatural(view, second, w * 0.5f - static_cast<float>(second->ImageWidth()) * 0.5f, secondTop, tint);
        return;
    }
    m_text = FormatText("%d", m_amount);
    const float t = TextWidth(m_text, 3, 1);
    if (const VSprite* left = m_pictures[kWin2].get())
        DrawNatural(view, left, w * 0.5f - t * 0.5f - static_cast<float>(left->ImageWidth()), secondTop, tint);
    colour = WithAlpha(kSkinsGold, m_alpha);
    alignment = HudAlign::kCentre;
    DrawText(view, w * 0.5f + 5, secondTop + 3, m_text, 3, 0, 1);
    DrawNatural(view, m_pictures[kWin3].get(), (w + t) * 0.5f, secondTop, tint);
}

// The extra stage's players.

CHudPlayerPanel::CHudPlayerPanel() : m_seats("[nplayer.jpg")
{
    SetFont("[font_hole.jpg");
    alignment = HudAlign::kRight;
    m_seats.AddRect("1", {0, 0, 32, 16});
    m_seats.AddRect("2", {32, 0, 32, 16});
    m_seats.AddRect("3", {0, 16, 32, 16});
    m_seats.AddRect("4", {32, 16, 32, 16});
}

void CHudPlayerPanel::SetTime(uint32_t shotTimeMs)
{
    const RoundDocument* round = CurrentRound();
    if (round && round->currentSlot < m_times.size())
        m_times[round->currentSlot] = shotTimeMs;
}

void CHudPlayerPanel::Measure()
{
    RoundDocument* round = CurrentRound();
    const HoleEntry* cup = CurrentCup();
    const PlayerRoundRecord* player = round ? CurrentPlayer(*round) : nullptr;
    if (!player || !cup || round->currentSlot >= m_distances.size())
        return;
    const uint8_t seat = round->currentSlot;
    m_distances[seat] = FlatYards(player->ballPosition, cup->pinPosition);
    if (m_leader == kNoLeader ||
        TakesTheLead(m_distances[seat], m_times[seat], m_distances[m_leader], m_times[m_leader]))
        m_leader = seat;
}

void CHudPlayerPanel::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudPlayerPanel::Draw(VRenderView& view)
{
    // Only the extra stage that decides a Zel battle shows it.
    RoundDocument* round = CurrentRound();
    if (!round || !round->playOff)
        return;
    constexpr std::array<std::string_view, 4> kNumbers = {"1", "2", "3", "4"};
    const float w = view.Width();
    const size_t hole = static_cast<size_t>(std::clamp<int>(round->holeNumber, 1, kCourseHoles) - 1);
    for (uint8_t seat = 0; seat < 4; ++seat) {
        const PlayerRoundRecord* player = round->GetPlayer(seat);
        if (!player || seat >= round->players.size() || player->state == PlayerRoundRecord::kLeft)
            continue;
        const float y = 213 + 23.0f * seat;
        m_seats.colour = 0xFF000000 | player->playerColour;
        m_seats.Draw(view, kNumbers[seat], w - 161, y, 1, 0);
        colour = player->state == 1 ? kLostRed : seat == m_leader ? kLeaderGold : kWhite;
        alignment = HudAlign::kLeft;
        if (player->holeStrokes[hole].GetInt() == 0) {
            DrawText(view, w - 85, y, "-", 3, 0, 1);
            DrawText(view, w - 25, y, "-", 3, 0, 1);
            continue;
        }
        if (m_distances[seat] > 0) {
            alignment = HudAlign::kRight;
            m_text = FormatText("%.2fy", m_distances[seat]);
            DrawText(view, w - 65, y, m_text, 0, 0, 1);
        } else {
            alignment = HudAlign::kLeft;
            DrawText(view, w - 85, y, "-", 3, 0, 1);
        }
        if (m_times[seat] != 0) {
            alignment = HudAlign::kRight;
            m_text = FormatText("%.3f", static_cast<double>(m_times[seat]) * 0.001);
            DrawText(view, w - 5, y, m_text, 0, 0, 1);
        } else {
            alignment = HudAlign::kLeft;
            DrawText(view, w - 25, y, "-", 3, 0, 1);
        }
    }
}

// The round's rewards on the score board.

CHudRewards::CHudRewards()
{
    SetFont("[bigfont.jpg");
    alignment = HudAlign::kRight;
    m_background = LoadSprite(Mode() == GameMode::ZelBattle ? "[add_zel_skins.png" : "[add_zel.png");
}

CHudRewards::~CHudRewards() = default;

namespace {

/// The record whose rewards are shown: the own one, or for a watcher the followed player's.
PlayerRoundRecord* ShownRecord(RoundDocument& round)
{
    const CGameInfo* game = CGameInfo::Find();
    if (!game)
        return round.GetPlayer(round.currentSlot);
    if (!game->IsObserver()) {
        const uint8_t own = game->GetLocalPlayerSlot();
        return round.GetPlayer(own == kNoPlayerSlot ? round.currentSlot : own);
    }
    if (IsTournamentMode())
        if (const auto found = game->room.slotOfUser.find(game->user.info.observedUserNumber);
            found != game->room.slotOfUser.end())
            return round.GetPlayer(found->second);
    return round.GetPlayer(round.currentSlot);
}

} // namespace

void CHudRewards::Update(float seconds)
{
    m_timer += seconds;
    RoundDocument* round = CurrentRound();
    const PlayerRoundRecord* record = round ? ShownRecord(*round) : nullptr;
    if (!record)
        return;
    const CGameInfo* game = Game();
    m_figures.currency = record->roundZel.GetInt();
    m_figures.bonus = record->roundValue.GetInt();
    m_figures.eventBonus = EventBonus(m_figures.currency, m_figures.bonus, game ? game->server.eventRate : 1.0f);
    m_figures.itemReward = static_cast<int32_t>(record->zelGain);
    m_figures.total = m_figures.currency + m_figures.bonus + m_figures.eventBonus + m_figures.itemReward;
}

const VSprite* CHudRewards::IconOf(uint32_t itemId)
{
    if (const auto found = m_icons.find(itemId); found != m_icons.end())
        return found->second.get();
    std::unique_ptr<VSprite>& icon = m_icons[itemId];
    const CGameInfo* game = Game();
    if (const ItemBaseData* record = game ? game->GetDataTables().FindAny(itemId) : nullptr)
        if (const std::string name = IconName(itemId, record->icon.View()); !name.empty())
            icon = LoadSprite(name);
    return icon.get();
}

void CHudRewards::Draw()
{
    if (VRenderView* view = MainView())
        Draw(*view);
}

void CHudRewards::Draw(VRenderView& view)
{
    const float w = view.Width(), h = view.Height();
    const bool skins = Mode() == GameMode::ZelBattle;
    if (skins)
        DrawWhole(view, m_background.get(), w * 0.5f - 256, (h - 324) * 0.5f, 256, 256, kWhite);
    else
        DrawWhole(view, m_background.get(), w * 0.5f - 256, (h - 128) * 0.5f, 256, 128, kWhite);

    colour = kWhite;
    alignment = HudAlign::kRight;
    const auto number = [&](int32_t value, float x, float y) {
        m_text = FormatText("%d", value);
        DrawText(view, x, y, m_text, 3, 0, 1);
    };
    const float cx = w * 0.5f, cy = h * 0.5f;
    if (skins) {
        number(m_figures.itemReward, cx + 105, cy - 88);
        number(m_figures.currency, cx + 100, cy - 53);
        number(m_figures.bonus, cx + 100, cy - 18);
    } else {
        number(m_figures.currency, cx + 40, cy - 53);
        number(m_figures.bonus, cx + 40, cy - 18);
    }
    alignment = HudAlign::kLeft;
    m_text = FormatText("%%%d", m_figures.eventBonus);
    DrawText(view, skins ? cx + 105 : cx + 45, cy - 18, m_text, 3, 0, 1);
    if (skins)
        number(m_figures.total, cx + 100, cy + 25);
    VDrawRect(view, {(w - 400) * 0.5f, cy + 15, 400, 3}, 0, kBlack);
    VDrawRect(view, {(w - 400) * 0.5f + 1, cy + 16, 398, 1}, 0, kWhite);

    // The items the round gave.
    RoundDocument* round = CurrentRound();
    const PlayerRoundRecord* record = round ? ShownRecord(*round) : nullptr;
    const float r = skins ? 28.0f : 0.0f;
    float x = cx + 15, y = cy + r + 25, advance = 0;
    bool any = false;
    const auto place = [&](uint32_t itemId) {
        if (itemId == 0)
            return;
        const VSprite* icon = IconOf(itemId);
        if (!icon)
            return;
        any = true;
        const auto width = static_cast<float>(icon->ImageWidth());
        const bool shifted = ItemTypeOf(itemId) == ItemType::Part || ItemTypeOf(itemId) == ItemType::QuestDrop;
        DrawNatural(view, icon, x + advance - (shifted ? 11.0f : 0.0f), y - (shifted ? 11.0f : 0.0f), kWhite);
        advance += std::max(width, 40.0f);
        if (advance > 132) {
            advance = 0;
            y += 40;
        }
    };
    if (record) {
        for (const ItemTypeId item : record->prizes.prizeItems)
            place(item);
        for (uint8_t i = 0; i < record->prizes.extraCount && i < record->prizes.extraValues.size(); ++i)
            place(record->prizes.extraValues[i]);
    }
    if (!any) {
        alignment = HudAlign::kLeft;
        DrawText(view, cx + 30, cy + r + 28, "-", 3, 0, 1);
    }
}

// The group.

CHudWidgetGroup::CHudWidgetGroup()
    : m_topHole(std::make_unique<CHudTopHole>()),
      m_lie(std::make_unique<CHudLie>()),
      m_holeStart(std::make_unique<CHudHoleStart>()),
      m_impactGrade(std::make_unique<CHudImpactGrade>()),
      m_timeoutsLeft(std::make_unique<CHudTimeoutsLeft>())
{
}

CHudWidgetGroup::~CHudWidgetGroup() = default;

namespace {

struct GroupGate {
    bool topHole = false, holeStart = false;
};

GroupGate ReadGate()
{
    const RoundDocument* round = CurrentRound();
    const CGameInfo* game = CGameInfo::Find();
    GroupGate gate;
    if (!round)
        return gate;
    gate.topHole = round->phase >= 4;
    gate.holeStart = round->phase >= 5 && (!game || game->round.playType != PlayType::SpecialShotPractice);
    return gate;
}

} // namespace

void CHudWidgetGroup::Update(float seconds)
{
    const GroupGate gate = ReadGate();
    if (showTopHole && gate.topHole)
        m_topHole->Update(seconds);
    if (showLie)
        m_lie->Update(seconds);
    if (gate.holeStart)
        m_holeStart->Update(seconds);
    if (showImpactGrade)
        m_impactGrade->Update(seconds);
    if (showTimeoutsLeft)
        m_timeoutsLeft->Update(seconds);
}

void CHudWidgetGroup::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        Draw(*view);
}

void CHudWidgetGroup::Draw(VRenderView& view)
{
    const GroupGate gate = ReadGate();
    if (showTopHole && gate.topHole)
        m_topHole->Draw(view);
    if (showLie)
        m_lie->Draw(view);
    if (gate.holeStart)
        m_holeStart->Draw(view);
    if (showImpactGrade)
        m_impactGrade->Draw(view);
    if (showTimeoutsLeft)
        m_timeoutsLeft->Draw(view);
}

void CHudWidgetGroup::OnScreenResized()
{
    m_topHole->Readout().Relayout();
    m_holeStart->Relayout();
}
