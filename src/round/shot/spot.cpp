/*
 * Holds the aim of the shot being prepared and turns it into a landing point: messages change the
 * aim and set `dirty`, and the next Update with the spot visible and no turn running works out
 * `target` on the ground. `spot` is what is drawn and reported; it follows `target`, except while
 * StepWander moves it about. The marks of other users' balls are kept beside this: messages place
 * them or start a glide, and StepMarks advances them whether or not the spot is visible.
 */
#include "round/shot/spot.h"

#include "app/input/input_map.h"
#include "base/encoding.h"
#include "base/math/geometry.h"
#include "base/random.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/spot_messages.h"
#include "round/data/yards.h"
#include "round/scene/world_scene.h"
#include "round/shot/aim_geometry.h"
#include "round/shot/aim_input.h"
#include "round/shot/render_toggle.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/widgets/hud_widget.h"
#include "round/widgets/sprite_atlas.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CSpot);

namespace {

constexpr uint32_t kSuspendedIn = 0x400 | 0x1000;
constexpr int kSpotLayer = 1;
constexpr float kEpsilon = 1e-5f;
constexpr float kTurn = 2 * kPi;
constexpr uint32_t kSpotColours[] = {0xFFFF0000, 0xFFFF8A00, 0xFFFFDE00, 0xFF95FB21, 0xFF02FF42};
constexpr float kMetresPerYard = 0.9144f;
constexpr float kColourRange = 4.0f; ///< Metres above or below the ball.

/// Adds and keeps within 0..2 pi.
void Spin(float& angle, float step)
{
    angle += step;
    if (angle > kTurn)
        angle -= kTurn;
}

bool IsThirtyPlayerMode(GameMode mode)
{
    return mode == GameMode::Tournament || mode == GameMode::TeamTournament;
}

} // namespace

uint32_t BlendSpotColours(uint32_t a, uint32_t b, uint32_t w)
{
    // Two channels are worked on at once, each in its own 16 bits: 255 * 255 = 65025 still fits,
    // so nothing carries into the neighbour. Alpha and green come out already in place and only
    // need the mask; red and blue need the shift.
    const uint32_t high = (((a >> 8) & 0xFF00FF) * (255 - w) + ((b >> 8) & 0xFF00FF) * w) & 0xFF00FF00;
    const uint32_t low = (((a & 0xFF00FF) * (255 - w) + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    return high | low;
}

uint32_t SpotColourForDrop(float drop)
{
    const float metres = std::clamp(drop * kYardsPerUnit * kMetresPerYard, -kColourRange, kColourRange);
    // The clamped height, -4..4 m, becomes a place 0..4 in the table. A drop of 1 m gives x = 2.5,
    // so i = 2 and r = 0.5: entries 2 and 3 are mixed with weight 127.
    const float x = (metres + kColourRange) * 0.5f;
    const int i = static_cast<int>(x);
    const float r = x - float(i);
    // On a table entry the colour is taken as it stands, since the blend divides by 256 and would
    // turn 0xFF into 254. The test on i also keeps i + 1 below from reading past the last entry at
    // 4 m.
    if (std::fabs(r) < kEpsilon || i >= 4)
        return kSpotColours[std::min(i, 4)];
    return BlendSpotColours(kSpotColours[i], kSpotColours[i + 1], static_cast<uint32_t>(r * 255));
}

CSpot::CSpot()
{
    m_layer = kSpotLayer;
    SetFlags(kSuspendedIn);
}

CSpot::~CSpot() = default;

float CSpot::ClubReach() const
{
    return Clubs().GetClubDistance() * CClubSet::kUnitsPerYard;
}

void CSpot::OnInit()
{
    TakeRoundOf(GetDocument());
    othersShown = true;
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->AddModel(SceneDrawClass::kLandingSpot, nullptr, this, "낙하지점"_ko);
}

void CSpot::OnLoad()
{
    if (!HasResources())
        return;
    const CGameInfo* game = FindGame();
    m_distanceReadout = std::make_unique<CHudWind>(game ? game->round.mode : GameMode::Stroke);
    VResourceManager& resources = Resources();
    m_distanceFont.LoadFont("[font_wind.jpg", 16, 16, "1234567890ym%-.?/:", 3.0f, -30.0f);
    m_numberFont.LoadFont("[nplayer.jpg", 32, 16, "0123rb", 0, -30.0f);
    m_markSprite = resources.CreateSprite("[fall_indicator1.png");
    m_noGroundSprite = resources.CreateSprite("[fall_indicator2.png");
    m_lineSprite = resources.CreateSprite("spot_line.bmp");
    m_playerSprite = resources.CreateSprite("{player_pos.bmp");

    const RoundDocument* round = FindRound();
    const GameMode mode = round ? round->gameMode : GameMode::Stroke;
    m_playerLabels = std::make_unique<CSpriteAtlas>("[nplayer.jpg");
    // The keys must match the labels DrawOthers makes: the side's letter in a match, the slot plus
    // one otherwise.
    if (mode == GameMode::Match) {
        m_playerLabels->AddRect("r", {0, 32, 32, 16});
        m_playerLabels->AddRect("b", {32, 32, 32, 16});
    } else {
        m_playerLabels->AddRect("1", {0, 0, 32, 16});
        m_playerLabels->AddRect("2", {32, 0, 32, 16});
        m_playerLabels->AddRect("3", {0, 16, 32, 16});
        m_playerLabels->AddRect("4", {32, 16, 32, 16});
    }
    if (const CGameInfo* game = FindGame(); game && (IsThirtyPlayerMode(mode) || mode == GameMode::GuildBattle)) {
        const HoleEntry* current = round ? const_cast<RoundDocument*>(round)->CurrentHole() : nullptr;
        // The list is sized once, from the room as it is at loading, so the code that walks or
        // indexes it compares with the room's present size as well. Marks begin hidden, since
        // progress starts at -1.
        markers.assign(game->room.players.size(), PlayerMarker{});
        for (PlayerMarker& mark : markers) {
            mark.hole = game->GetHoleAt(1);
            mark.from = current ? current->teePosition : Vec3{};
        }
    }
    m_indicatorTexture = resources.LoadTexture("{indicator.bmp");
    m_rippleTexture = resources.LoadTexture("[falling.jpg");
    m_groundMarkTexture = resources.LoadTexture("[slope.jpg");
    m_cupArrowTexture = resources.LoadTexture("[target_hole_posi.jpg");
    if (round && round->phase < RoundDocument::kOrdinaryPhase)
        m_targetTexture = resources.LoadTexture("[score_target.jpg");
}

void CSpot::OnStart(CTask&)
{
    targetTriangle = 0;
    aim = markerAngle = 0;
    spot = target = clickFrom = {};
    visible = dirty = true;
    lineWidth = 2;
    markerSize = 12;
    wanderTime = pulse = targetAngle = liePhase = 0;
    turnProgress = 1;
    lieDir = 1;
    indicatorWidth = indicatorHeight = 20;
    lastOffset = {};
    // The first wander goal is a random point in a disc about the target, at most 2% of the club's
    // distance away: 4 yards for a 200-yard club. lastOffset is zero, so the first step leaves
    // from the target itself.
    const float a = RandomRange(-1, -kPi, kPi);
    const float d = RandomRange(-1, 0, ClubReach() * kWanderShare);
    offset = {d * std::cos(a), 0, d * std::sin(a)};
}

void CSpot::OnRelease()
{
    m_markSprite.reset();
    m_noGroundSprite.reset();
    m_lineSprite.reset();
    m_playerSprite.reset();
    if (HasResources()) {
        for (int* texture :
             {&m_indicatorTexture, &m_rippleTexture, &m_groundMarkTexture, &m_cupArrowTexture, &m_targetTexture}) {
            if (*texture)
                Resources().ReleaseTexture(*texture);
            *texture = 0;
        }
    }
    m_playerLabels.reset();
    m_distanceReadout.reset();
    m_distanceFont.Release();
    m_numberFont.Release();
    markers.clear();
}

void CSpot::RecomputeTarget()
{
    // The point is first set out at the ball's height, then dropped on the ground; the lookup also
    // writes the triangle, which is how the drawing learns that there is no ground.
    const Vec3 landing = CollisionWorld().Ball().position + AimDirection(aim) * ClubReach();
    targetTriangle = 0;
    target = CollisionWorld().GetGroundHeight(landing.x, landing.y, landing.z, true, &targetTriangle);
    // In the middle of a wander step the spot belongs to StepWander, and moving it here would make
    // it jump back to the aim point.
    if (std::fabs(wanderTime) < kEpsilon)
        spot = target;
}

void CSpot::Update(float seconds)
{
    RoundDocument* round = FindRound();
    if (!round || IsSwingDrawing(FindRound()))
        return;
    CClubSet& clubs = Clubs();
    StepWander(seconds, *round);

    if (round->tutorialTargetActive)
        Spin(targetAngle, kPi * seconds);
    const bool clubChanged = (clubs.changeFlags & 1) != 0;
    if (clubChanged)
        dirty = true;
    if (const CInputMap* input = Services().input;
        input && input->IsPressed("HIDE") && !input->IsDown("LCONTROL") && !input->IsDown("RCONTROL"))
        othersShown = !othersShown;
    StepMarks(seconds, *round);

    if (!visible)
        return;
    Spin(markerAngle, kPi * seconds);
    pulse += seconds * 0.5f;
    if (pulse > 1)
        pulse = 0;
    const bool turning = std::fabs(turnProgress - 1) >= kEpsilon;
    // During a turn the target set by PM_SPOT_CLICK_TURN must stand, so the recompute waits until
    // turnProgress is back at 1.
    if (dirty && !turning) {
        if (clubChanged)
            pulse = 0;
        dirty = false;
        RecomputeTarget();
    }
    if (clubs.GetCurrentClubKind() != ClubKind::Putter && !turning) {
        liePhase += seconds * lieDir * 2;
        if (liePhase > 1) {
            liePhase = 1;
            lieDir = -1;
        } else if (liePhase < 0) {
            liePhase = 0;
            lieDir = 1;
        }
        // Squaring makes the power linger near its minimum: at phase 0.5 it is only a quarter of
        // the way, 0.85 for a range of 0.8 to 1. The phase takes half a second each way.
        const float f2 = liePhase * liePhase;
        liePower = (1 - f2) * CollisionWorld().GetLiePowerMin() + f2 * CollisionWorld().GetLiePowerMax();
    } else {
        liePower = 1.0f;
    }
}

void CSpot::StepWander(float seconds, RoundDocument& round)
{
    CClubSet& clubs = Clubs();
    const PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
    const ClubKind kind = clubs.GetCurrentClubKind();
    const bool wanders = round.gameMode == GameMode::Ladder && IsLocalTurn(FindRound()) && player &&
                         player->armedItem != kNoWanderItem && clubs.IsPowerShotArmed() &&
                         (kind == ClubKind::Wood || kind == ClubKind::Iron);
    // Leaving the wander must also clear the extra yards, or the club set would keep the last ones
    // for an ordinary shot.
    if (!wanders) {
        wanderTime = 0;
        spot = target;
        clubs.powerShotExtra = 0;
        return;
    }
    const Vec3 ball = CollisionWorld().Ball().position;
    if (!round.paused)
        wanderTime += seconds * kWanderSteps;
    if (wanderTime > 1) {
        wanderTime = 0;
        spot = target + offset;
        // The goal just reached becomes the start of the next step, so the path has no gaps.
        lastOffset = offset;
        Vec3 forward = target - ball;
        forward.y = 0;
        forward = forward.Normalized();
        const Vec3 side = Vec3{-forward.z, 0, forward.x}.Normalized();
        // Usually the goal lies up to one share (2% of the reach) off in each direction. With a
        // wood one draw in ten goes 1 to 1.5 shares long: 5 to 7.5 yards beyond a 250-yard aim.
        // Random() stands first, so irons use up a number too.
        if (Random() % 10 != 0 || kind != ClubKind::Wood)
            offset = side * RandomRange(-1, -1, 1) + forward * RandomRange(-1, -1, 1);
        else
            offset = side * RandomRange(-1, -1, 1) + forward * RandomRange(-1, 1, 1.5f);
        offset *= ClubReach() * kWanderShare;
    } else {
        const Vec3 p = target + lastOffset * (1 - wanderTime) + offset * wanderTime;
        // Writes targetTriangle too, so the no-ground marker and colour follow the wandering spot
        // rather than the aim point.
        spot = CollisionWorld().GetGroundHeight(p.x, p.y, p.z, true, &targetTriangle);
    }
    clubs.powerShotExtra = LevelDistance(spot, ball) * kYardsPerUnit - clubs.GetClubDistance();
}

void CSpot::StepMarks(float seconds, RoundDocument& round)
{
    CGameInfo* game = FindGame();
    if (!game || !(IsThirtyPlayerMode(round.gameMode) || round.gameMode == GameMode::GuildBattle))
        return;
    const size_t count = std::min(markers.size(), game->room.players.size());
    for (size_t i = 0; i < count; ++i) {
        PlayerMarker& mark = markers[i];
        RoomPlayerRecord& user = game->room.players[i];
        // A mark on another hole keeps its progress until the round reaches that hole; one at 1
        // has arrived.
        if (user.HasLeft() || mark.hole != round.holeNumber || mark.progress >= 1)
            continue;
        // From -1 it counts up hidden for five seconds, then glides from 0 to 1 in another five;
        // MarkMoved starts it at 0 and so skips the wait.
        mark.progress += seconds * kMarkGlide;
        if (mark.progress <= 1)
            continue;
        mark.progress = 1;
        const HoleEntry* hole = round.GetHole(mark.hole);
        if (!hole || LevelDistance(user.position, hole->pinPosition) > 2 * CollisionWorld().Ball().radius)
            continue;
        // Holed: the mark waits at the tee of the next hole in the order.
        mark.progress = -1;
        const uint8_t position = game->FindSlot18(mark.hole);
        mark.hole = position <= kCourseHoles ? game->GetHoleAt(position + 1u) : PlayerMarker::kNoHole;
        if (const HoleEntry* next = round.GetHole(mark.hole); next && mark.hole != PlayerMarker::kNoHole) {
            mark.from = next->teePosition;
            // The room's record is moved as well, because DrawOthers glides towards it and
            // MarkMoved takes the next start from it.
            user.position = mark.from;
        } else {
            mark.hole = PlayerMarker::kNoHole;
        }
    }
}

void CSpot::MarkMoved(uint32_t user, uint32_t hole)
{
    CGameInfo* game = FindGame();
    // The index comes from the server: one past the marks or the room's users names nobody.
    if (!game || user >= markers.size() || user >= game->room.players.size())
        return;
    PlayerMarker& mark = markers[user];
    if (mark.hole != hole)
        return;
    mark.progress = 0;
    // The message has to arrive while the room's record still holds the old place; the glide then
    // ends wherever the record is set afterwards.
    mark.from = game->room.players[user].position;
}

void CSpot::MarkOnHole(uint32_t user, uint32_t hole)
{
    CGameInfo* game = FindGame();
    RoundDocument* round = FindRound();
    if (!game || !round || user >= markers.size() || user >= game->room.players.size())
        return;
    const auto& order = game->round.holeOrder;
    const auto end = order.begin() + std::min<size_t>(game->round.holeCount, order.size());
    // The range is tested before narrowing, or hole 257 would pass as hole 1.
    const HoleEntry* entry = hole <= 0xFF ? round->GetHole(static_cast<uint8_t>(hole)) : nullptr;
    if (!entry || std::find(order.begin(), end, hole) == end)
        return;
    PlayerMarker& mark = markers[user];
    mark.hole = static_cast<uint8_t>(hole);
    mark.progress = -1;
    mark.from = entry->teePosition;
    game->room.players[user].position = mark.from;
}

void CSpot::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case PM_SPOT_AIM_TURNED:
        if (const float* delta = Unpack<PM_SPOT_AIM_TURNED>(message).delta) {
            aim += *delta;
            dirty = true;
        }
        break;
    case PM_SPOT_GET_SPOT:
        if (Vec3* out = Unpack<PM_SPOT_GET_SPOT>(message).spot)
            *out = spot;
        break;
    case PM_SPOT_SHOW: visible = true; break;
    case PM_SPOT_HIDE: visible = false; break;
    case PM_SPOT_RECOMPUTE: dirty = true; break;
    case PM_SPOT_CLICK_TURN: {
        const auto [newAim, point] = Unpack<PM_SPOT_CLICK_TURN>(message);
        if (!newAim || !point)
            break;
        clickPoint = *point;
        // Saved before the target changes: outside a wander the next update copies the new target
        // to `spot`, while the overhead drawing slides from clickFrom to it by turnProgress. `aim`
        // itself is not changed here.
        clickFrom = spot;
        target = CollisionWorld().Ball().position + AimDirection(*newAim) * ClubReach();
        turnProgress = 0;
        pulse = 0.4f;
        break;
    }
    case PM_SPOT_TURN_PROGRESS:
        if (const float* progress = Unpack<PM_SPOT_TURN_PROGRESS>(message).progress)
            turnProgress = *progress;
        break;
    case PM_SPOT_MARK_MOVED: {
        const auto [user, hole] = Unpack<PM_SPOT_MARK_MOVED>(message);
        MarkMoved(user, hole);
        break;
    }
    case PM_SPOT_SET_VISIBLE: visible = Unpack<PM_SPOT_SET_VISIBLE>(message).value == 1; break;
    case PM_SPOT_MARK_HOLE: {
        const auto [user, hole] = Unpack<PM_SPOT_MARK_HOLE>(message);
        MarkOnHole(user, hole);
        break;
    }
    case PM_SPOT_GET_WANDER:
        if (float* angle = Unpack<PM_SPOT_GET_WANDER>(message).angle) {
            // The angle at the ball between the aim point and the wandering spot, zero while the
            // two coincide.
            const Vec3 ball = CollisionWorld().Ball().position;
            *angle = VSignedAngle2D(spot - ball, target - ball);
        }
        break;
    case PM_SET_AIM:
        if (const float* value = message.p1.AsPointer<const float>()) {
            aim = *value;
            dirty = true;
        }
        break;
    default: IActor::OnMessage(message); break;
    }
}
