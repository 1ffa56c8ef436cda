/*
 * Shows the round's ball from the state that the collision world holds, without moving that ball
 * itself. Messages choose the shooter's model, start and stop its effects and set how deep the
 * ball sinks. Update turns the ball state into transform, PlaceModel scales that into m_placed for
 * the model, and Render lights it, while Draw adds the shadow. Each entry holds one ball item's
 * model and effect handles, and ShooterEntry finds the current one through the ballId in the room
 * slot, so effects must be stopped before that id changes.
 */
#include "round/shot/ball.h"

#include "app/app_state.h"
#include "app/sound/wave_sound_table.h"
#include "base/color.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/random.h"
#include "base/text.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "round/data/ball_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/world_scene.h"
#include "round/shot/aid_drawing.h"
#include "round/shot/aid_flags.h"
#include "round/shot/aim_geometry.h"
#include "round/sim/course_collision.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CBall);

namespace {

constexpr int kBallLayer = 1;
constexpr int kMinEffectName = 5;
constexpr float kSlowBall = 10.0f;
constexpr float kTremble = 0.005f;
constexpr int kSinkSamples = 100;
constexpr float kAmbientShare = 0.8f;
constexpr uint32_t kSpecular = 0xFFFFFF;
constexpr std::string_view kChimeEffect = "BFX_B3.seq";

/// Which kept slot an effect type goes in; -1 for the types that play once.
int SlotOf(int type)
{
    switch (type) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    default: return -1;
    }
}

bool IsSoftLie(uint8_t lie)
{
    return lie >= 3 && lie <= 5;
}

/// The standard axis-angle rotation for row vectors.
void SetRotation(Matrix43& m, const Vec3& a, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    m.xAxis = {a.x * a.x * t + c, a.x * a.y * t - a.z * s, a.x * a.z * t + a.y * s};
    m.yAxis = {a.x * a.y * t + a.z * s, a.y * a.y * t + c, a.y * a.z * t - a.x * s};
    m.zAxis = {a.x * a.z * t - a.y * s, a.y * a.z * t + a.x * s, a.z * a.z * t + c};
}

} // namespace

CBall::CBall()
{
    m_layer = kBallLayer;
}

CBall::~CBall()
{
    // The effect manager must not call OnEffectsClearing on a destroyed ball; m_listening tells
    // whether OnLoad registered it.
    if (CFxManager* effects = Services().effects; effects && m_listening)
        effects->RemoveListener(this);
}

void CBall::OnInit()
{
    TakeRoundOf(GetDocument());
    rotationAxis = {1, 0, 0};
    light.kind = VLightKind::Directional;
    if (HasResources())
        m_shadowTexture = Resources().LoadTexture("[ball_shadow.jpg");
    // The ball goes in without a model and ShowShooter supplies one later under the same name, so
    // the Korean names here must match those passed to SetModel and SetModelFlag. The shadow has
    // no model at all: this object is passed for it, and Draw does the work.
    if (CWorldScene* scene = CWorldScene::Of(FindRound())) {
        scene->AddModel(SceneDrawClass::kRoundObject, nullptr, nullptr, "공"_ko, &m_placed,
                        SceneModelFlag::kPersistent);
        scene->AddModel(SceneDrawClass::kGroundOverlay, nullptr, this, "공그림자"_ko);
    }
}

void CBall::OnLoad()
{
    // OnReset runs OnLoad again, and the flag prevents a second registration.
    if (CFxManager* effects = Services().effects; effects && !m_listening) {
        effects->AddListener(*this);
        m_listening = true;
    }
    RoundDocument* round = FindRound();
    const CGameInfo* game = FindGame();
    if (!round || !game)
        return;
    // Loads the balls of the players still in the round ahead of their turns. Players with the
    // same ball share one entry, and so its effect handles too.
    for (size_t slot = 0; slot < round->players.size() && slot < kRoomSlots; ++slot) {
        if (!round->players[slot].HasLeft())
            FindEntry(game->room.slots[slot].selection.ballId);
    }
    model = entries.empty() ? nullptr : entries.front().model;
}

void CBall::OnStart(CTask&)
{
    transform = Matrix43::Identity();
    sinkFactor = 0;
    sinkStart = -1;
    light.vector = SceneLight().vector;
}

void CBall::ReleaseEntries()
{
    for (BallEntry& entry : entries) {
        if (entry.model && HasResources())
            ReleaseModel(Resources(), entry.model);
    }
    entries.clear();
    // model only borrows a pointer from an entry, so it must not outlive the entries.
    model = nullptr;
}

void CBall::OnReset()
{
    ReleaseEntries();
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModel("공"_ko, nullptr);
    // This fills the entries again, but the scene has no ball model until ShowShooter passes it
    // one.
    OnLoad();
}

void CBall::OnRelease()
{
    ReleaseEntries();
    // The actors released after the ball (the trajectory clears the ball's alpha) must not find its models.
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModel("공"_ko, nullptr);
    if (m_shadowTexture && HasResources())
        Resources().ReleaseTexture(m_shadowTexture);
    m_shadowTexture = 0;
}

BallEntry* CBall::FindEntry(ItemTypeId item)
{
    // Each item is loaded once and then found here. An item without a ball record gives null and
    // adds nothing; an entry made without resources stays without a model until the entries are
    // released.
    for (BallEntry& entry : entries) {
        if (entry.item == item)
            return &entry;
    }
    const CGameInfo* game = FindGame();
    const BallData* record = game ? game->GetDataTables().FindBall(item) : nullptr;
    if (!record)
        return nullptr;
    BallEntry entry{record, item};
    if (HasResources() && !record->modelName.View().empty())
        entry.model = LoadModel(Resources(), FormatText("%s.pet", record->modelName.View()));
    entries.push_back(entry);
    return &entries.back();
}

BallEntry* CBall::ShooterEntry()
{
    const RoundDocument* round = FindRound();
    const CGameInfo* game = FindGame();
    if (!round || !game)
        return nullptr;
    const size_t slot = std::min<size_t>(round->currentSlot, kRoomSlots - 1);
    return FindEntry(game->room.slots[slot].selection.ballId);
}

void CBall::ShowShooter()
{
    BallEntry* entry = ShooterEntry();
    if (!entry)
        return;
    model = entry->model;
    // A ball at rest is otherwise not lit again, so a newly shown model would miss its light.
    relight = true;
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModel("공"_ko, model);
    StartEffect(0);
    StartEffect(1);
}

void CBall::SetSink(const Vec3& at, bool fromSamples)
{
    CCourseCollision& world = CollisionWorld();
    const CBallState& ball = world.Ball();
    if (IsSoftLie(world.GetLie(at))) {
        // A minimum power of 0.75 at this lie gives a sink factor of 0.25, which lowers the ball
        // by half its radius.
        sinkFactor = 1 - world.GetLiePowerMinAt(at);
        // The sinking is spread over the last 100 samples but never begins before the roll: with
        // 250 samples and the roll starting at 120 it begins at 150, with the roll starting at 180
        // at 180.
        if (fromSamples)
            sinkStart = std::max(ball.rollStartStep, ball.sampleCount - kSinkSamples);
    } else {
        sinkFactor = 0;
        if (fromSamples)
            sinkStart = -1;
    }
}

void CBall::OnMessage(const ActorMessage& message)
{
    CWorldScene* scene = CWorldScene::Of(FindRound());
    switch (message.code) {
    case PM_BALL_SHOW:
        visible = true;
        if (scene)
            scene->SetModelFlag("공"_ko, true);
        break;
    case PM_BALL_HIDE:
        visible = false;
        if (scene)
            scene->SetModelFlag("공"_ko, false);
        break;
    case PM_BALL_RELIGHT: {
        relight = true;
        const VLight& sun = SceneLight();
        light.diffuse = ScaleColor(sun.diffuse, CollisionWorld().GetShadowFraction(CollisionWorld().Ball().position));
        light.ambient = ScaleColor(sun.ambient, kAmbientShare);
        break;
    }
    case PM_BALL_SINK_AT_REST: {
        const CBallState& ball = CollisionWorld().Ball();
        // The newest sample is where the computed flight ends, so the depth is known while the
        // replay is still on its way there.
        const BallSample* newest = ball.GetSample(ball.sampleCount);
        SetSink(newest ? newest->position : ball.position, true);
        break;
    }
    case PM_BALL_SINK_HERE: SetSink(CollisionWorld().Ball().position, false); break;
    case PM_BALL_SET_ITEM: {
        const ItemTypeId item = Unpack<PM_BALL_SET_ITEM>(message).item;
        // StopEffect finds the entry through the slot's ballId, so it must run before the new id
        // is written below; afterwards the old ball's effects could no longer be reached.
        StopEffect(0);
        StopEffect(1);
        BallEntry* entry = FindEntry(item);
        const RoundDocument* round = FindRound();
        if (!entry || !round)
            break;
        Game().room.slots[std::min<size_t>(round->currentSlot, kRoomSlots - 1)].selection.ballId = item;
        ShowShooter();
        break;
    }
    case PM_BALL_SHOOTER:
        StopEffect(0);
        StopEffect(1);
        // Arms the landing effect again, which Update starts when the replay index passes the
        // landing step.
        lastReplayIndex = -1;
        ShowShooter();
        break;
    case PM_BALL_FLIGHT_EFFECTS:
        if (BallEntry* entry = ShooterEntry()) {
            StartEffect(0);
            StartEffect(1);
            // These are slots, not effect types: slots 2 and 3 belong to types 3 and 5. Their
            // handles are only dropped, and the effects themselves are not removed here.
            for (int slot : {2, 3}) {
                entry->sprites[size_t(slot)].reset();
                entry->sequences[size_t(slot)].reset();
            }
        }
        break;
    case PM_BALL_IMPACT_EFFECTS:
        // Type 2 has no slot and plays once; type 3 is kept in slot 2, so that StopEffect can end
        // it.
        StartEffect(2);
        StartEffect(3);
        break;
    default: IActor::OnMessage(message); break;
    }
}

void CBall::Update(float)
{
    if (!visible)
        return;
    const CBallState& ball = CollisionWorld().Ball();
    const RoundDocument* round = FindRound();
    const float radius = ball.radius;
    if (ball.motion == kBallAtRest) {
        transform.translation = ball.position;
        // At rest the full depth applies, with no share of the replay in it.
        if (sinkFactor > 0)
            transform.translation.y -= 2 * radius * sinkFactor;
        if (round && round->stateBits == RS_BALL_FLIGHT) {
            StopEffect(3);
            StopEffect(5);
        }
        return;
    }

    // A moving ball takes the sun's whole diffuse light; the shadow at its place counts again with
    // the next PM_BALL_RELIGHT.
    light.diffuse = SceneLight().diffuse;
    if (ball.velocity.Length() < kSlowBall) {
        StopEffect(3);
        StopEffect(5);
    }
    // The horizontal axis at right angles to the motion: a velocity of (0, 0, 5) gives (5, 0, 0),
    // normalized to (1, 0, 0). A ball without horizontal speed has no such axis and turns about
    // the vertical.
    Vec3 axis{ball.velocity.z, 0, -ball.velocity.x};
    rotationAxis = axis.IsNearZero() ? Vec3{0, 1, 0} : axis.Normalized();
    SetRotation(transform, rotationAxis, ball.spinAngles[1]);

    // The trembling and sinking below change this copy only, so the simulated position stays as it
    // is.
    Vec3 position = ball.position;
    const int32_t replay = ball.replayIndex;
    if (ball.checkStartStep > 0 && replay > 0 && replay >= ball.checkStartStep &&
        replay < ball.checkStartStep + kTrembleSteps) {
        position.x += float(Random() % 11 - 5) * kTremble;
        position.z += float(Random() % 11 - 5) * kTremble;
    }
    if (sinkFactor > 0) {
        // The share grows from 0 at sinkStart to 1 at the last sample: with 250 samples and a
        // start of 150, replay index 200 gives 0.5. Equal counts would divide by zero and
        // therefore mean fully sunk.
        const float share = ball.sampleCount == sinkStart
                                ? 1.0f
                                : float(std::max(replay - sinkStart, 0)) / float(ball.sampleCount - sinkStart);
        position.y -= 2 * share * sinkFactor * radius;
    }
    transform.translation = position;
    // Tests for passing the step, not for hitting it, so a replay that jumps from 57 to 61 still
    // starts the effect of a landing at 60, and only once.
    if (lastReplayIndex < ball.landingStep && replay >= ball.landingStep) {
        StartEffect(kLandingEffect);
        ++landingEffectsStarted;
    }
    lastReplayIndex = replay;
    // Effects are anchored to frames of the model, so while one is live the frames are moved here
    // already and not just in Render.
    if (const BallEntry* entry = ShooterEntry()) {
        const auto live = [](const FxHandle& h) { return !h.expired(); };
        if (std::any_of(entry->sprites.begin(), entry->sprites.end(), live) ||
            std::any_of(entry->sequences.begin(), entry->sequences.end(), live))
            PlaceModel();
    }
}

// Enlarges a distant ball so that its radius on screen does not fall below kMinPixels. A projected
// radius of a quarter of that gives a scale of 4, a larger ball keeps 1.
float CBall::PlacementScale(const VRenderView* view) const
{
    const CBallState& ball = CollisionWorld().Ball();
    if (ball.replayIndex < 0 || !view)
        return 1.0f;
    VVertex centre, edge;
    view->ProjectWorldPoint(centre, transform.translation);
    view->ProjectWorldPoint(edge, transform.translation + SceneCamera().yAxis * ball.radius);
    if ((centre.clip | edge.clip) & (Clip::kNear | Clip::kFar))
        return 1.0f;
    // The lower bound keeps the division finite when both points fall on the same pixel.
    const float pixels = std::clamp(std::hypot(edge.x - centre.x, edge.y - centre.y), 0.1f, kMinPixels);
    return kMinPixels / pixels;
}

void CBall::PlaceModel()
{
    m_placed = transform.Compose(PlacementScale(GetAppState().mainView));
    // Sets the place again after Compose, so the scale changes the ball's size and not where it
    // lies.
    m_placed.translation = transform.translation;
    if (model) {
        model->SetWorldMatrix(nullptr, m_placed);
        model->UpdateTransforms(nullptr, 1.0f);
    }
}

void CBall::Render()
{
    if (!visible)
        return;
    PlaceModel();
    // Returns before relight is cleared, so a ball that is hidden or fully transparent still gets
    // its light when it appears.
    if (!model || model->GetFrameAlpha() == 0)
        return;
    if (CollisionWorld().Ball().motion == kBallAtRest && !relight)
        return;
    relight = false;
    VLight lit = light;
    lit.constant = kSpecular;
    model->ApplyLight(lit);
}

void CBall::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        DrawShadow(*view);
}

void CBall::DrawShadow(VRenderView& view) const
{
    if (IsSuspended() || !visible)
        return;
    CCourseCollision& world = CollisionWorld();
    const CBallState& ball = world.Ball();
    if (RoundDocument* round = FindRound()) {
        // Near the pin no shadow is drawn; only the horizontal distance counts, whatever the
        // ball's height.
        if (const HoleEntry* hole = round->CurrentHole();
            hole && LevelDistance(ball.position, hole->pinPosition) < kInCupRadii * ball.radius)
            return;
    }
    int triangle = -1;
    const Vec3 ground = world.GetGroundHeight(ball.position.x, ball.position.y, ball.position.z, true, &triangle);
    // No ground triangle was found, so there is no normal to lay the shadow along.
    if (triangle < 0)
        return;
    const Vec3 n = world.GetSurfaceNormal(triangle);
    // Two directions in the plane of the ground, both at right angles to its normal. On level
    // ground, n = (0, 1, 0), they are (1, 0, 0) and (0, 0, -1).
    const Vec3 t1 = Vec3{n.y, -n.x, 0}.Normalized();
    const Vec3 t2 = Vec3::Cross(n, t1).Normalized();
    const float half = ball.radius * kShadowScale;
    const Vec3 base = ground + Vec3{0, 0.001f, 0};
    const auto corner = [&](int i) { return base + t1 * ((i & 2) ? half : -half) + t2 * ((i & 1) ? half : -half); };
    // Bit 1 of the index picks the side along t1 and bit 0 the side along t2, so 0, 1, 3, 2 runs
    // around the square; 0, 1, 2, 3 would cross it.
    DrawWorldQuad(view, {corner(0), corner(1), corner(3), corner(2)}, kWholeQuadUv, kShadowColour,
                  Prim::WithTexture(AidFlags::kBallShadow, m_shadowTexture));
}

void CBall::StartEffect(int type)
{
    if (type < 0 || type >= kEffectTypes)
        return;
    BallEntry* entry = ShooterEntry();
    CFxManager* effects = Services().effects;
    if (!entry || !entry->record || !effects)
        return;
    const std::string_view name = entry->record->effectFiles[size_t(type)].View();
    if (name.size() < size_t(kMinEffectName))
        return;
    const std::string_view frameName = entry->record->effectFrames[size_t(type)].View();
    FxAnchor anchor;
    if (entry->model) {
        // Looks for the named frame, then in the skeleton, with "center" for an empty name, and at
        // last takes the root. Without a model the anchor keeps its default.
        const VFrame* frame = frameName.empty() ? nullptr : entry->model->FindFrame(frameName);
        if (!frame)
            frame = entry->model->FindFrameInSkeleton(frameName.empty() ? "center" : frameName);
        if (!frame)
            frame = entry->model->RootFrame();
        if (frame)
            anchor = FxAnchor::OnFrame(*frame);
    }
    const FxHandle handle = effects->CreateEffect(anchor, name, true);
    // Types without a slot leave here with their handle dropped, so StopEffect cannot end them
    // later.
    const int slot = SlotOf(type);
    if (slot < 0)
        return;
    if (EqualsNoCase(name, kChimeEffect)) {
        if (CWaveSoundTable* sounds = Services().sounds)
            sounds->PlayAt("Ball_B");
    }
    (name.ends_with("spr") ? entry->sprites : entry->sequences)[size_t(slot)] = handle;
}

void CBall::StopEffect(int type)
{
    const int slot = SlotOf(type);
    // A type without a slot yields no entry, so stopping it does nothing.
    BallEntry* entry = slot < 0 ? nullptr : ShooterEntry();
    if (!entry)
        return;
    if (CFxManager* effects = Services().effects) {
        effects->RemoveSprite(entry->sprites[size_t(slot)]);
        // The ball's own trail goes at once; the other slots' particles run out.
        effects->RemoveSequence(entry->sequences[size_t(slot)], slot == 0);
    }
    entry->sprites[size_t(slot)].reset();
    entry->sequences[size_t(slot)].reset();
}

void CBall::OnEffectsClearing(bool transientOnly)
{
    for (BallEntry& entry : entries) {
        for (auto* handles : {&entry.sprites, &entry.sequences}) {
            for (FxHandle& handle : *handles) {
                // When only transient effects are cleared, handles to live effects stay, so that
                // StopEffect can still end them.
                if (!transientOnly || handle.expired())
                    handle.reset();
            }
        }
    }
}
