/*
 * Keeps a title holder's camera bird hovering behind that player's head, and shows it only while
 * the player's slot has the turn. The constructor gives the bird its own camera texture with the
 * title's badge; Update sets `active` from the round's current slot, and Move asks the player for
 * the head matrix and eases the bird towards a point derived from it.
 */
#include "round/characters/npc_kinds.h"

#include "base/format.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/round_states.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kCameraImage = "camera.jpg";
constexpr float kBackOnGreen = 2.56f;
constexpr float kBack = 3.84f;
constexpr float kHeightAboveBall = 3.84f;
constexpr float kApproachScale = 0.15625f;
constexpr float kJumpDistance = 32.0f;
constexpr float kRestDistance = 0.5f;
constexpr float kAside = -30.0f * std::numbers::pi_v<float> / 180.0f;
constexpr uint8_t kOnTheGreen = 2;

Vec3 FlatUnit(Vec3 v)
{
    v.y = 0;
    return v.Normalized();
}

} // namespace

CNpcCambird::CNpcCambird(std::string_view file, const NpcWorld& world, uint8_t ownerSlot, uint32_t title)
    : CNpcBehavior(NK_CAMBIRD, file, world), slot(ownerSlot)
{
    if (!model || !HasResources())
        return;
    VResourceManager& resources = Resources();
    // Loaded under a name per slot, such as camera_3.jpg for slot 3, so that the badge is painted
    // on this bird's texture and not on the shared one.
    badgeTexture = resources.LoadTexture(kCameraImage, 0, ScaleClass::Never, FormatText("camera_%d.jpg", int(slot)));
    if (!badgeTexture) {
        Log("camera bird %d: no \"%s\"", int(slot), kCameraImage);
        return;
    }
    if (const TextureRecord* shared = resources.FindTexture(kCameraImage); shared && shared->handle)
        model->ReplaceTexture(badgeTexture, shared->handle);
    const char* badge = title == kBanjangTitle ? "NPC_Cambird_banjang.png" : "NPC_Cambird_bubanjang.png";
    if (!model->ReplaceTextureImage(badgeTexture, badge))
        Log("camera bird %d: badge \"%s\" is missing or not the camera's size; the plain camera shows", int(slot),
            badge);
}

CNpcCambird::~CNpcCambird()
{
    if (badgeTexture && HasResources())
        Resources().ReleaseTexture(badgeTexture);
}

void CNpcCambird::Update(float seconds)
{
    const RoundDocument* round = FindRound();
    active = round && round->currentSlot == slot;
    if (active)
        CNpcBehavior::Update(seconds);
}

void CNpcCambird::Move(float seconds)
{
    const CBallState& ball = World().Ball();
    const RoundDocument* round = FindRound();
    // During a replay the bird holds still, except in the hole-in pose.
    if (ball.replayIndex >= 0 && !(round && round->stateBits == RS_HOLE_IN_POSE))
        return;
    Send<PM_PLAYER_GET_HEAD_MATRIX>(kPlayerActor, slot, &headMatrix);

    const Vec3 dir = FlatUnit(headMatrix.zAxis);
    target = headMatrix.translation - dir * (ball.lie == kOnTheGreen ? kBackOnGreen : kBack);
    // The height follows the ball and not the head, so a head movement does not make the bird bob.
    target.y = ball.position.y + kHeightAboveBall;
    const Vec3 d = target - Position();
    const float dist = d.Length();
    const float k = std::min(dist * kApproachScale, 1.0f);

    // Far off the bird looks where it flies, close by at the ball. The blend is complete at a
    // distance of 6.4; at 3.2 both count half.
    const Vec3 facing = d * k + (ball.position - Position()) * (1 - k);
    frame.zAxis = -FlatUnit(facing);
    frame.yAxis = {0, 1, 0};
    frame.xAxis = Vec3::Cross(frame.yAxis, frame.zAxis);
    TurnRows(frame, kAside);

    // The step grows with the square of the distance: at speed 0.5 and distance 4 the bird flies 8
    // units a second. Jumping from 32 on keeps that from getting out of hand.
    if (dist >= kJumpDistance)
        frame.translation = target;
    else if (dist > kRestDistance)
        frame.translation += d * (seconds * speed * dist);
}
