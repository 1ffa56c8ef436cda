/*
 * Foresees a putt by rolling the shared ball through the course simulation, keeping evenly spaced
 * points of its path, and then putting the ball back. Messages show or hide the guide or report a
 * moving aim; Update predicts again once the aim rests and runs the fade and the hide countdown.
 * DrawInto turns the points into a ribbon, while the markers are separate effects that have to be
 * removed explicitly. Prediction, update and drawing all stop unless the shared ball lies on the
 * green.
 */
#include "round/shot/guide_line.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "particles/effect_instance.h"
#include "particles/fx_manager.h"
#include "round/data/guide_line_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/scene/world_scene.h"
#include "round/shot/aid_drawing.h"
#include "round/shot/aid_flags.h"
#include "round/shot/aim_geometry.h"
#include "round/shot/render_toggle.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CGuideLine);

namespace {

constexpr uint32_t kSuspendedIn = 0x85806;

float LevelDot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.z * b.z;
}

Vec3 LevelDirection(const Vec3& v)
{
    return Vec3{v.x, 0, v.z}.Normalized();
}

} // namespace

CGuideLine::CGuideLine()
{
    SetFlags(kSuspendedIn);
}

CGuideLine::~CGuideLine() = default;

bool CGuideLine::IsOnGreen() const
{
    return CollisionWorld().Ball().lie == kLieGreen;
}

void CGuideLine::OnInit()
{
    TakeRoundOf(GetDocument());
    for (TrackPoint& point : points)
        point.marker.reset();
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->AddModel(SceneDrawClass::kGroundOverlay, nullptr, this, "가이드라인"_ko);
    if (HasResources())
        m_trackTexture = Resources().LoadTexture("~Track.jpg");
}

void CGuideLine::OnStart(CTask&)
{
    aimChanging = recomputePending = shown = stagger = false;
    hideTime = 0;
    count = 0;
}

void CGuideLine::OnRelease()
{
    ClearMarkers();
    if (m_trackTexture && HasResources())
        Resources().ReleaseTexture(m_trackTexture);
    m_trackTexture = 0;
}

void CGuideLine::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case PM_GUIDE_AIM_CHANGED:
        if (shown) {
            // While recomputePending is set the ribbon is not drawn, but the markers would stay
            // visible, so they go now. Once Update has set the flag, further messages of the same
            // movement skip this.
            if (!recomputePending)
                ClearMarkers();
            aimChanging = true;
        }
        break;
    case PM_GUIDE_SHOW: Show(Unpack<PM_GUIDE_SHOW>(message).on != 0); break;
    case PM_GUIDE_HIDE: Show(false); break;
    default: IActor::OnMessage(message); break;
    }
}

void CGuideLine::ClearMarkers()
{
    CFxManager* effects = Services().effects;
    // A marker that has run out by itself leaves an empty handle: the later ones are still removed.
    for (TrackPoint& point : points) {
        if (effects && !point.marker.expired())
            effects->RemoveSequence(point.marker, true);
        point.marker.reset();
    }
}

void CGuideLine::Show(bool on)
{
    if (shown)
        ClearMarkers();
    shown = on;
    if (!on)
        return;
    recomputePending = aimChanging = false;
    stagger = true;
    Predict();
    // The 0.05 s per point matches the markers' 50 ms delay: 40 points give 2 + 5 = 7 s. A new
    // prediction after an aim change does not restart the countdown.
    hideTime = float(count) * kHidePerPoint + kHideAfter;
}

void CGuideLine::Predict()
{
    RoundDocument* round = FindRound();
    CCourseCollision& world = CollisionWorld();
    CBallState& ball = world.Ball();
    if (!round || !IsOnGreen())
        return;
    CClubSet& clubs = Clubs();
    const Vec3 start = ball.position;
    ClearMarkers(); // Usually there are none left; a marker of an old path must not outlive it.

    // The roll of the club's power for the way to the cup, in the direction that the player faces.
    const PlayerRoundRecord* player = round->GetPlayer(round->currentSlot);
    const HoleEntry* hole = round->CurrentHole();
    const float length = player && hole ? LevelDistance(player->ballPosition, hole->pinPosition) : 0.0f;
    const float reach = clubs.GetClubDistance() * CClubSet::kUnitsPerYard;
    // Rolling distance grows roughly with the square of the speed, hence the root: a cup at a
    // quarter of the club's reach gets half its power. A reach of 0 gives speed 0, not a division
    // by it.
    const float speed = reach > 0 ? std::sqrt(length / reach) * clubs.GetCurrentClubPower() : 0.0f;
    float facing = round->aimYaw;
    Send<PM_PLAYER_GET_YAW>(kPlayerActor, &facing);

    ShotLaunch launch;
    launch.start = start;
    launch.velocity = AimDirection(facing) * speed;
    launch.motion = kBallRolling;
    launch.clubPower = clubs.GetCurrentClubPower();
    launch.clubDistance = clubs.GetClubDistance();
    launch.clubIndex = clubs.currentIndex;
    launch.strikeTick = world.AnimationTicks();
    world.PrepareShot(launch);

    count = 0;
    alpha = 1.0f;
    // The first point takes the ball's own position; the aim axis serves only to place its left
    // and right edges, as there is no earlier point to measure from.
    AddTrackPoint(round->aimFrame.zAxis * kSpacing);
    while (count < kMaxPoints && ball.motion == kBallRolling) {
        ++ball.sampleCount;
        BallSample* sample = ball.GetSample(ball.sampleCount);
        world.UpdateBall(kStep);
        if (sample)
            sample->position = ball.position;
        const Vec3 step = LevelDirection(ball.position - points[size_t(count - 1)].centre) * kSpacing;
        while (count < kMaxPoints) {
            const Vec3 last = points[size_t(count - 1)].centre;
            // The product is zero or negative while the ball is between the last point and the
            // next. With these at 0 and 1.6, a ball at 1.0 gives 0.6 * -1.0 = -0.6 and adds
            // nothing; at 2.0 it gives -0.4 * -2.0 = 0.8, so the point at 1.6 is added and tested
            // in turn.
            if (LevelDot(last + step - ball.position, last - ball.position) <= 0)
                break;
            AddTrackPoint(step);
        }
    }
    world.FinishShot();
    // The roll moved the round's real ball, so it returns to the first point, recorded before any
    // simulation step. The lie must read green again because IsOnGreen gates the whole guide on
    // it.
    ball.ResetShot(points[0].centre);
    ball.lie = kLieGreen;
    stagger = false;
}

void CGuideLine::AddTrackPoint(const Vec3& step)
{
    CCourseCollision& world = CollisionWorld();
    const float radius = world.Ball().radius;
    TrackPoint& point = points[size_t(count)];
    if (count == 0) {
        point.centre = world.Ball().position;
    } else {
        const Vec3 p = points[size_t(count - 1)].centre + step;
        point.centre = world.GetGroundHeight(p.x, p.y, p.z, true) + Vec3{0, radius, 0};
    }
    // The step turned a quarter circle in the level plane: a step along +z gives a side along -x.
    const Vec3 side = Vec3{-step.z, 0, step.x}.Normalized() * radius;
    const Vec3 down{0, radius, 0};
    point.left = point.centre + side - down;
    point.right = point.centre - side - down;

    point.marker.reset();
    if (CFxManager* effects = Services().effects) {
        if (std::shared_ptr<CEffectInstance> marker = effects->AddSequence("TrackItem.seq")) {
            marker->position = point.centre;
            // Only a path that was just shown staggers its markers: point 3 starts hidden with a
            // delay of 150 ms. After an aim change they are added without delay.
            if (stagger) {
                marker->startDelay = float(count) * kMarkerDelay;
                if (marker->startDelay > 0)
                    marker->SetVisible(false, false);
            }
            point.marker = marker;
        }
    }
    ++count;
}

void CGuideLine::Update(float seconds)
{
    const RoundDocument* round = FindRound();
    if (!round || round->phase < RoundDocument::kOrdinaryPhase || !IsOnGreen() || !shown || IsSwingDrawing(FindRound()))
        return;
    // An aim message leads to recomputePending at the end of this update; the first later update
    // without a new message predicts. A turning aim thus does not cost a full roll every frame.
    if (recomputePending && !aimChanging)
        Predict();
    if (hideTime > 0) {
        hideTime -= seconds;
        if (hideTime < 0)
            Show(false);
    }
    recomputePending = aimChanging;
    aimChanging = false;
    // Predict starts alpha at 1 because 0 would never begin to fade in. The ribbon is opaque after
    // about a second; halfway, 128.5 gives the colour 0x80FFFFFF.
    if (alpha > 0 && alpha < 255) {
        alpha = std::min(alpha + seconds * kFadePerSecond, 255.0f);
        ribbonColour = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
    }
}

void CGuideLine::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        DrawInto(*view);
}

void CGuideLine::DrawInto(VRenderView& view) const
{
    const RoundDocument* round = FindRound();
    if (!round || IsSuspended() || round->phase < RoundDocument::kOrdinaryPhase || !IsOnGreen() || recomputePending ||
        !shown || IsSwingDrawing(FindRound()) || count < 2)
        return;
    const uint32_t flags = Prim::WithTexture(AidFlags::kGuideRibbon, m_trackTexture);
    for (int i = 0; i + 1 < count; ++i) {
        const TrackPoint& a = points[size_t(i)];
        const TrackPoint& b = points[size_t(i + 1)];
        const float v0 = float(i) * kTextureRepeat, v1 = float(i + 1) * kTextureRepeat;
        // Round the quad: this point's left and right, then the next point's right and left.
        DrawWorldQuad(view, {a.left, a.right, b.right, b.left}, {{{0, v0}, {1, v0}, {1, v1}, {0, v1}}}, ribbonColour,
                      flags);
    }
}
