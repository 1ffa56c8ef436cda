/*
 * Turns mouse drags and arrow keys into an impact point on the ball face and answers messages that
 * ask for it as spin, as a fraction of the limits or as a screen position. Each update takes a
 * fresh SpinInput from the replaceable source; Step derives the ellipse's limits from it, lets
 * Drag and then StepKeys move the point, and finally renews the screen position. The point is kept
 * in pixels from the face's centre with y downward, and it moves by input only between the
 * activate and deactivate messages.
 */
#include "round/shot/spin.h"

#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/spin_messages.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/round_overlays.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CSpin);

namespace {

constexpr uint32_t kSuspendedIn = 0x400;
constexpr int kSpinLayer = 4;
constexpr int kBallFaceArea = 3;
constexpr float kEdgeTolerance = 1e-3f;     ///< Pixels: a point this near the edge slides along it.
constexpr float kSnapTangent = 0.36397023f; ///< tan 20 degrees: nearer the axes a drag snaps onto them.
constexpr float kSteepTangent = 2.7474775f; ///< tan 70 degrees.
constexpr ItemTypeId kFreeSpinItems[] = {0x18000000, 0x18000011};
constexpr ItemTypeId kFreeCurveItem = 0x18000001;

/// The share of a half-axis; an axis of 0 (a stat of 0) gives 0 rather than a division by it.
float Share(float value, float limit)
{
    return limit > 0 ? value / limit : 0.0f;
}

float SignOf(float value)
{
    return value > 0 ? 1.0f : -1.0f;
}

/// One of the four arrows: the axis it moves along and which way.
struct Arrow {
    bool vertical;
    float sign;
};

} // namespace

CSpin::CSpin() : m_source([this] { return ReadSpinInput(FindRound(), FindGame(), Services()); })
{
    m_layer = kSpinLayer;
    SetFlags(kSuspendedIn);
}

void CSpin::OnInit()
{
    TakeRoundOf(GetDocument());
    const COptions* options = Services().options;
    centre = {kFaceX, (options ? options->GetHudBaseY() : 0) + kFaceBelowBase};
}

void CSpin::OnStart(CTask&)
{
    Reset();
}

void CSpin::Reset()
{
    // Copies the centre, so OnInit must have worked it out first.
    screenPos = centre;
    point = {};
    markerColour = kFreeColour;
    active = false;
}

void CSpin::Update(float seconds)
{
    Step(seconds, m_source());
}

bool CSpin::IsInside(Vec2 p) const
{
    // A half-axis of 0 holds only the points on the other axis.
    const auto term = [](float v, float limit) { return limit > 0 ? v * v / (limit * limit) : (v == 0 ? 0.0f : 2.0f); };
    // Strictly less than 1, so a point exactly on the edge counts as outside. With half-axes of 10
    // and 20, the point (6, 8) gives 0.36 + 0.16 = 0.52 and is inside.
    return term(p.x, limitX) + term(p.y, limitY) < 1;
}

void CSpin::Step(float seconds, const SpinInput& input)
{
    if (input.held || !active)
        return;
    // The limits come before any movement because Drag and StepKeys both measure against them. A
    // negative stat counts as 0, which closes that axis; a held or inactive update keeps the
    // former limits.
    limitY = input.unlimitedY ? kUnlimited : std::max(input.spinStat, 0.0f);
    limitX = input.unlimitedX ? kUnlimited : std::max(input.curveStat, 0.0f);

    if (input.dragging)
        Drag({input.pointer.x - centre.x, input.pointer.y - centre.y});
    if (input.control && !input.shift)
        StepKeys(seconds, input);
    screenPos = {centre.x + point.x, centre.y + point.y};
}

void CSpin::Drag(Vec2 p)
{
    if (IsInside(p)) {
        point = p;
        markerColour = kFreeColour;
        return;
    }
    markerColour = kEdgeColour;
    // An almost vertical drag is settled before the slope is taken, which would otherwise divide
    // by about 0.
    if (std::fabs(p.x) < 1e-5f) {
        point = {0, limitY * SignOf(p.y)};
        return;
    }
    const float s = p.y / p.x;
    // Snapping applies only outside the ellipse: a pointer at (40, 10) has slope 0.25 and lands on
    // the horizontal end, while inside the point follows the pointer exactly.
    if (s > -kSnapTangent && s < kSnapTangent) {
        point = {limitX * SignOf(p.x), 0};
    } else if (s > kSteepTangent || s < -kSteepTangent) {
        point = {0, limitY * SignOf(p.y)};
    } else {
        // Where the ray from the centre through the pointer meets the ellipse. With both limits 30
        // and a pointer at (30, 30), the slope is 1 and r = 900 / sqrt(1800), about 21.2, so the
        // point is (21.2, 21.2). The root loses the side, so a pointer on the left negates r.
        const float denominator = std::sqrt(limitY * limitY + limitX * limitX * s * s);
        float r = denominator > 0 ? limitX * limitY / denominator : 0.0f;
        if (p.x < 0)
            r = -r;
        point = {r, r * s};
    }
}

void CSpin::StepKeys(float seconds, const SpinInput& input)
{
    const float step = kKeySpeed * seconds;
    const float turn = kPi * seconds;
    const struct {
        bool held;
        Arrow arrow;
    } keys[] = {{input.up, {true, -1}}, {input.down, {true, 1}}, {input.left, {false, -1}}, {input.right, {false, 1}}};

    for (const auto& key : keys) {
        if (!key.held)
            continue;
        // Each key works on the point as the previous key left it, so two held arrows combine into
        // a diagonal move and the second meets the edge at the new position.
        const Arrow a = key.arrow;
        float& along = a.vertical ? point.y : point.x;
        const float across = a.vertical ? point.x : point.y;
        const float acrossLimit = a.vertical ? limitX : limitY;
        const float alongLimit = a.vertical ? limitY : limitX;
        const float share = Share(across, acrossLimit);
        // The edge in the arrow's direction at the present cross position: with both limits 30 and
        // a cross offset of 18, the share is 0.6 and the edge lies at 24.
        const float edge = a.sign * std::sqrt(std::max(0.0f, 1 - share * share)) * alongLimit;

        if (std::fabs(along - edge) <= kEdgeTolerance) {
            // On the edge the point slides round it towards the arrow's end of the ellipse.
            const float phi = std::acos(std::clamp(Share(point.x, limitX), -1.0f, 1.0f));
            float now, end;
            // The arc cosine loses the half of the ellipse, so the sign is restored here: negative
            // angles are the upper half. From (18, -24) with limits of 30, up starts at -0.927 and
            // heads for -1.571; after 0.1 s it is at -1.241, the point (9.7, -28.4). Left ends at
            // -pi or pi, whichever lies on the point's own half, so it never crosses the other
            // one.
            if (a.vertical) {
                now = a.sign * phi;
                end = a.sign * kPi / 2;
            } else {
                now = point.y < 0 || (point.y == 0 && a.sign < 0) ? -phi : phi;
                end = a.sign > 0 ? 0.0f : (now <= 0 ? -kPi : kPi);
            }
            edgeAngle = now < end ? std::min(now + turn, end) : std::max(now - turn, end);
            point = {std::cos(edgeAngle) * limitX, std::sin(edgeAngle) * limitY};
            continue;
        }
        along += a.sign * step;
        if ((a.sign < 0 && along < edge) || (a.sign > 0 && along > edge)) {
            along = edge;
            markerColour = kEdgeColour;
        } else {
            markerColour = kFreeColour;
        }
    }
}

void CSpin::OnMessage(const ActorMessage& message)
{
    const bool putter = World().clubs.GetCurrentClubKind() == ClubKind::Putter;
    switch (message.code) {
    case PM_SPIN_GET_SPIN: {
        const auto [side, back] = Unpack<PM_SPIN_GET_SPIN>(message);
        // Spin uses a fixed scale and the fraction below uses the limits: at the edge of a limit
        // of 12 the spin is 0.4 but the fraction is 1. A putter reports no spin, though the point
        // is kept.
        if (side && back) {
            *side = putter ? 0.0f : point.x * kSpinPerPixel;
            *back = putter ? 0.0f : point.y * kSpinPerPixel;
        }
        break;
    }
    case PM_SPIN_GET_FRACTION: {
        const auto [x, y] = Unpack<PM_SPIN_GET_FRACTION>(message);
        if (x && y) {
            *x = Share(point.x, limitX);
            *y = Share(point.y, limitY);
        }
        break;
    }
    case PM_SPIN_ACTIVATE: active = true; break;
    case PM_SPIN_DEACTIVATE: active = false; break;
    case PM_SPIN_SHOW_SPIN: {
        const auto [side, back] = Unpack<PM_SPIN_SHOW_SPIN>(message);
        // Undoes the scale of the spin query, so 0.5 becomes 15 pixels. The point is not drawn in
        // to the player's limits; they only decide its colour.
        point = {std::clamp(side, -1.0f, 1.0f) * kUnlimited, std::clamp(back, -1.0f, 1.0f) * kUnlimited};
        markerColour = IsInside(point) ? kFreeColour : kEdgeColour;
        screenPos = {centre.x + point.x, centre.y + point.y};
        active = true;
        break;
    }
    case PM_SPIN_GET_POSITION: {
        const auto [x, y] = Unpack<PM_SPIN_GET_POSITION>(message);
        if (x && y) {
            *x = screenPos.x;
            *y = screenPos.y;
        }
        break;
    }
    case PM_SPIN_GET_MARKER: {
        const auto [x, y, colour] = Unpack<PM_SPIN_GET_MARKER>(message);
        if (x && y && colour) {
            *colour = active ? markerColour : 0;
            *x = screenPos.x;
            *y = screenPos.y;
        }
        break;
    }
    case PM_RESET: Reset(); break;
    case PM_SCREEN_RESIZED:
        // OnInit recomputes the centre for the new base line; the offset is kept, so the chosen
        // spin survives the resize.
        OnInit();
        screenPos = {centre.x + point.x, centre.y + point.y};
        break;
    default: IActor::OnMessage(message); break;
    }
}

SpinInput ReadSpinInput(const RoundDocument* round, const CGameInfo* game, const AppServices& services)
{
    SpinInput in;
    const RoundWorld* world = round ? round->world.get() : nullptr;
    const CMouseCursor* pointer = services.pointer;
    // Without a round or its world the input counts as held, so Step does nothing with the
    // defaults that are returned.
    in.held = !round || !world || round->phase < RoundDocument::kOrdinaryPhase ||
              world->clubs.GetCurrentClubKind() == ClubKind::Putter || IsQuitMenuOpen(round) ||
              !IsItemWindowClosed(round);
    if (!round)
        return in;

    bool privileged = false;
    if (game && round->currentSlot < kRoomSlots)
        privileged = game->room.slots[round->currentSlot].info.flags.HasFlags(UserFlags::kAssistedImpact);
    if (const PlayerRoundRecord* player =
            round->currentSlot < round->players.size() ? &round->players[round->currentSlot] : nullptr) {
        const ItemTypeId item = player->armedItem;
        in.unlimitedY = privileged || std::ranges::find(kFreeSpinItems, item) != std::end(kFreeSpinItems);
        in.unlimitedX = privileged || item == kFreeCurveItem;
        in.spinStat = static_cast<float>(player->statSpin.GetInt());
        in.curveStat = static_cast<float>(player->statCurve.GetInt());
    }

    if (const CInputMap* input = services.input) {
        in.pointer = input->GetCursorPosition();
        in.dragging = pointer && pointer->GetRegion() == kBallFaceArea &&
                      pointer->GetPressedRegion(MouseButton::kLeft) == kBallFaceArea &&
                      input->GetMouseButton(MouseButton::kLeft) != kButtonUp;
        in.control = input->IsDown("LCONTROL") || input->IsDown("RCONTROL");
        in.shift = input->IsDown("LSHIFT") || input->IsDown("RSHIFT");
        in.up = input->IsDown("상"_ko);
        in.down = input->IsDown("하"_ko);
        in.left = input->IsDown("좌"_ko);
        in.right = input->IsDown("우"_ko);
    }
    return in;
}
