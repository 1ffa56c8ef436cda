/*
 * Drives a model that plays named motions, travels with their root movement, turns its head
 * towards a target and can fly after the ball. Update advances the motion, whose notes trigger
 * textures, sounds, effects and the flight, then moves the actor and eases the head; Render poses
 * the model from that state and draws it. Two matrices are kept: the orientation steers travel and
 * gaze, while the world matrix is what is drawn and may be tilted on its own. The flags carry work
 * from one step to the next, so the order within Update and Render matters.
 */
#include "round/scene/model_actor.h"

#include "app/app_state.h"
#include "app/sound/wave_sound_table.h"
#include "avatar/events/motion_events.h"
#include "avatar/view/avatar_effects.h"
#include "base/color.h"
#include "base/encoding.h"
#include "base/math/geometry.h"
#include "base/scan.h"
#include "base/text.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "particles/fx_manager.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/shadow_manager.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
// A next motion shorter than this does not take over the root travel of the one before it.
constexpr float kShortestCarriedMotion = 0.00001f;
constexpr float kSoundRange = 200.0f;
constexpr float kSoundVolume = 0.5f;
constexpr uint8_t kOnTheGreen = 2;
constexpr const char* kCaddieShadow = "caddie";

/// A "-...찬스" cue of a player one or two under par on the green becomes its birdie or eagle cue.
std::string ChanceCue(const RoundDocument* round, std::string_view name)
{
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos || name.find("찬스"_ko, dash) == std::string_view::npos)
        return std::string(name);
    if (!round || !round->world || round->world->ball.lie != kOnTheGreen)
        return std::string(name);
    // The const is cast away only to call the document's lookups; nothing is written through it
    // here.
    RoundDocument& document = const_cast<RoundDocument&>(*round);
    const PlayerRoundRecord* player = document.GetPlayer(round->currentSlot);
    const HoleEntry* hole = document.CurrentHole();
    if (!player || !hole || round->holeNumber < 1)
        return std::string(name);
    // Holes count from 1, and the test above keeps a hole number of 0 from wrapping to a huge
    // index.
    const size_t index = size_t(round->holeNumber - 1);
    int strokes = player->holeStrokes[index].GetInt();
    // In a match the side's strokes count; the player's own stand in when the side has no record.
    if (round->gameMode == GameMode::Match) {
        const PlayerInfoRecord* side = document.GetPlayerInfo(player->team);
        strokes = side ? side->holeStrokes[index].GetInt() : strokes;
    }
    // On a par 4, three strokes give -1 and the birdie cue, two give -2 and the eagle cue. The
    // name is kept up to and including its dash, and only what follows is replaced.
    const int d = strokes - int(hole->par);
    if (d != -2 && d != -1)
        return std::string(name);
    return std::string(name.substr(0, dash + 1)) + (d == -2 ? "이글"_ko : "버디"_ko);
}

VLight NeutralLight()
{
    return {VLightKind::Directional, Vec3{0, -1, 1}.Normalized(), 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
}

/// The turn about y from one horizontal direction to another, in the sense of Matrix43::Rotation (from z toward -x),
/// which is the opposite of VSignedAngle2D's.
float YawBetween(const Vec3& from, const Vec3& to)
{
    return -VSignedAngle2D(from, to);
}

Matrix43 EulerRotation(const Vec3& angles)
{
    // Rotations do not commute, so the order x, y, z is part of what the angles mean; ApplyTilt,
    // which sets both a tilt and a yaw, depends on it.
    return Matrix43::Rotation(Axis::X, angles.x) * Matrix43::Rotation(Axis::Y, angles.y) *
           Matrix43::Rotation(Axis::Z, angles.z);
}

} // namespace

CModelActor::CModelActor(std::string_view options, RoundDocument* round, CWaveSoundTable* sounds, bool plainModel)
    : m_sounds(sounds)
{
    if (round)
        TakeRound(*round);
    m_mainLight = {VLightKind::Directional, Vec3{0, -1, 1}.Normalized(), 0, 0, 0xFFFFFF};
    std::string file;
    // Without a "*pet" value the actor is left with no model, which is why many methods test
    // m_model before they use it.
    if (ScanKeyValue(options, "*pet", "%s", &file) && !file.empty())
        LoadModel(file, plainModel);
    ParseOptions(options);
}

CModelActor::~CModelActor()
{
    // The swaps were made on this model, so they are undone while it still exists and before it is
    // released.
    m_textureSwaps.Clear();
    if (m_model && HasResources())
        ReleaseModel(Resources(), m_model);
}

void CModelActor::ParseOptions(std::string_view text)
{
    int shadow = 0;
    if (ScanKeyValue(text, "*shadow", "%d", &shadow))
        SetShadowFlag(shadow);
}

void CModelActor::LoadModel(std::string_view file, bool plainModel)
{
    if (!HasResources())
        return;
    // The leading :: picks the free function; the plain name would find this method.
    m_model = ::LoadModel(Resources(), file, false, true, plainModel);
    if (!m_model)
        return;
    m_head = m_model->FindFrameInSkeleton("Head");
    // The scale is set first because the root offset below is multiplied by it.
    SetScale(1.0f);
    // The model's root stands where the actor is.
    SetPosition(m_position - m_model->GetFramePosition() * m_scale);
}

// ---- Motions

void CModelActor::PlayMotion(std::string_view name, bool movesActor, float startOffset, bool carryOver)
{
    // Kept because the root travel of the outgoing motion may still have to be added to the
    // position below.
    const VMotion* old = m_motion;
    m_motion = m_model ? m_model->FindMotion(name) : nullptr;
    // An unknown name leaves no current motion; AdvanceMotion then falls out of its loop and
    // clears the playing flags.
    if (!m_motion)
        return;
    m_flying = false;
    // The offset is held within the motion: with a start of 2 and an end of 5, an offset of 4
    // begins at 5.
    m_motionTime = std::max(std::min(m_motion->start + startOffset, m_motion->end), 0.0f);
    // Notes that the offset jumps over are run at once, so that a texture or a hidden state set
    // early in the motion still holds.
    if (m_motionTime > m_motion->start)
        RunEventsBetween(m_motion->start, m_motionTime);
    m_flags |= kPlaying;
    if (movesActor) {
        m_flags |= kRootMotion;
        return;
    }
    // Without root motion the actor stayed in place while the old motion played, so the whole of
    // that motion's root travel is added in one go, turned to the actor's facing.
    if (old && carryOver && m_motion->end - m_motion->start >= kShortestCarriedMotion) {
        const Vec3 travel = m_model->GetRootDisplacement(old->name, 0.0f, old->end - old->start);
        SetPosition(m_position + m_orientation.TransformVector(travel) * m_rootMotionScale);
    }
    m_flags &= ~kRootMotion;
}

void CModelActor::QueueMotion(std::string_view name, bool movesActor)
{
    // The name is cut to 31 characters. A second call before the current motion ends replaces the
    // first, and an empty name queues nothing.
    m_queuedMotion = std::string(name.substr(0, 31));
    m_queuedMoves = movesActor;
}

// Returns the time that the motion can still take, at most up to blendEnd, and collects the root
// travel for that span. It leaves m_motionTime for the caller to advance.
float CModelActor::StepMotion(float seconds)
{
    const float newTime = std::min(m_motionTime + seconds, m_motion->blendEnd);
    const float step = newTime - m_motionTime;
    if ((m_flags & kRootMotion) && step > 0) {
        const Vec3 travel =
            m_model->GetRootDisplacement(m_motion->name, m_motionTime - m_motion->start, newTime - m_motion->start);
        // The first step since the last Update replaces the old offset and later ones add to it,
        // so a frame that crosses into another motion keeps the travel of both.
        m_rootOffset = (m_flags & kRootGathered) ? m_rootOffset + travel : travel;
        m_flags |= kRootGathered;
    }
    return step;
}

void CModelActor::AdvanceMotion(float seconds)
{
    // A motion whose start equals its end is a still pose: it ends the loop, and the flags below
    // stop the playing and the root travel.
    while (m_motion && m_motion->start != m_motion->end) {
        const float step = StepMotion(seconds);
        if (step <= 0)
            return;
        RunEventsBetween(m_motionTime, m_motionTime + step);
        m_motionTime += step;
        if (m_motionTime < m_motion->end)
            return;
        // The rest of the step goes on in the next motion, which starts at its beginning and takes it in the next
        // turn of the loop, so that its notes and root travel count once.
        seconds -= step;
        if (!m_queuedMotion.empty()) {
            // The queue is emptied before PlayMotion runs. A string that was moved from has no
            // guaranteed content, hence the explicit clear.
            const std::string name = std::move(m_queuedMotion);
            m_queuedMotion.clear();
            PlayMotion(name, m_queuedMoves, 0.0f, false);
        } else {
            const std::string next = m_motion->next;
            // The successor keeps the present root mode. The carry-over takes effect only when
            // that mode is off, so travel already applied by Update is not added twice.
            PlayMotion(next, (m_flags & kRootMotion) != 0, 0.0f, true);
        }
    }
    m_flags &= ~(kPlaying | kRootMotion);
}

void CModelActor::RunEventsBetween(float from, float to)
{
    if (!m_model || !m_motion)
        return;
    for (const VMotionNote& note : NotesBetween(*m_model, *m_motion, from, to))
        RunEventText(note.text);
}

void CModelActor::Update(float seconds)
{
    if (m_flags & kPlaying)
        AdvanceMotion(seconds * m_motionSpeed);
    // The position is written to the field and to both matrices by hand, because SetPosition would
    // clear kRootMotion and end the travel. The flight runs only inside this branch.
    if (m_flags & kRootMotion) {
        if (m_flags & kRootGathered) {
            m_flags &= ~kRootGathered;
            // The step is kept as a member because UpdateFlight takes its sideways direction from
            // it.
            m_lastStep = m_orientation.TransformVector(m_rootOffset) * m_rootMotionScale;
            m_position += m_lastStep;
        }
        UpdateFlight(seconds);
        m_orientation.translation = m_position;
        m_world.translation = m_position;
        m_flags |= kChanged;
    }
    if (m_head)
        UpdateHead(seconds);
}

// ---- Placement

void CModelActor::SetPosition(const Vec3& position)
{
    // Placing the actor by hand ends root motion, so the motion no longer carries it away from the
    // new spot.
    m_position = position;
    m_orientation.translation = position;
    m_world.translation = position;
    m_flags |= kChanged;
    m_flags &= ~kRootMotion;
}

void CModelActor::SetRotation(const Vec3& angles)
{
    m_angles = angles;
    // The drawn matrix is taken over from the orientation, so a tilt set through SetVisualRotation
    // is lost here.
    m_orientation = EulerRotation(angles);
    m_orientation.translation = m_position;
    m_world = m_orientation;
    m_flags |= kChanged;
}

void CModelActor::SetYaw(float angle)
{
    SetRotation({0, angle, 0});
}

// Turns only what is drawn. Root travel and the gaze go by m_orientation, so a tilted actor still
// moves and looks along its level heading.
void CModelActor::SetVisualRotation(const Vec3& angles)
{
    m_world = EulerRotation(angles);
    m_world.translation = m_position;
    m_flags |= kChanged;
}

void CModelActor::ApplyRotation(const Matrix43& rotation)
{
    // Only the axes are turned and the translation is put back, so the actor turns where it stands
    // instead of swinging about the origin.
    const Vec3 position = m_world.translation;
    m_world.xAxis = rotation.TransformVector(m_world.xAxis);
    m_world.yAxis = rotation.TransformVector(m_world.yAxis);
    m_world.zAxis = rotation.TransformVector(m_world.zAxis);
    m_world.translation = position;
    m_flags |= kChanged;
}

void CModelActor::SetScale(float scale)
{
    // Only what is drawn is scaled: scaling the model's root as well would draw it at the square of the scale, and
    // more with every call.
    m_scale = scale;
    m_world = m_world.Compose(scale);
    m_flags |= kChanged;
}

void CModelActor::ResetState()
{
    // Clearing the flags also makes a hidden actor visible and stops its motion. The position, the
    // current motion and the flight state are left as they are.
    m_flags = 0;
    m_lookAt = nullptr;
    m_headPitch = m_headYaw = m_targetPitch = m_targetYaw = 0;
    m_motionSpeed = m_rootMotionScale = 1.0f;
    m_queuedMotion.clear();
}

// ---- Drawing

void CModelActor::PlaceModel()
{
    // With root motion on, the pose is taken in place, because Update already moves the actor by
    // the same travel; otherwise it would count twice.
    const VPose& pose = m_model->EvaluateMotion({}, m_motionTime, (m_flags & kRootMotion) ? MotionFlag::kInPlace : 0);
    m_model->SetWorldMatrix(m_motion ? &pose : nullptr, m_world);
    m_model->UpdateTransforms(nullptr, m_scale);
}

void CModelActor::ApplyPose()
{
    if (m_model)
        PlaceModel();
}

void CModelActor::Render()
{
    if ((m_flags & kHidden) || !m_model)
        return;
    // A head that turns while nothing else moves is turned from the pose again, not once more from its last turn.
    if (m_flags & (kPlaying | kChanged) || (m_head && (m_flags & kHeadTurning))) {
        PlaceModel();
        // Culled where it stands now, not where it was drawn last.
        m_model->ComputeBounds(false);
    }
    VRenderView* view = GetAppState().mainView;
    if (view && view->IsSphereVisible(m_model->Sphere())) {
        // The head is turned after PlaceModel has written a fresh pose and before the frames are
        // drawn; the turn is applied on top of the head's matrix.
        if ((m_flags & (kPlaying | kChanged | kHeadTurning)) && m_head)
            TurnHeadFrame();
        if (m_flags & (kPlaying | kChanged))
            m_model->ApplyLight(m_mainLight);
        m_model->RenderFrames(*view, true, m_scale, view->IsSphereWhollyInside(m_model->Sphere()), false);
    }
    m_flags &= ~(kChanged | kHeadTurning);
}

void CModelActor::UpdateLighting()
{
    if (!m_model)
        return;
    // The bounds come first because the top of the box is the point at which the shadow is
    // measured.
    m_model->ComputeBounds(true);
    if (RoundWorld* world = FindWorld(); world && IsCurrentTask(kGolfTask)) {
        const VLight& sun = SceneLight();
        const Vec3 top{m_position.x, m_model->Bounds().max.y, m_position.z};
        const float factor = world->collision.GetShadowFraction(top);
        // Only the sun's diffuse colour is dimmed by the shadow; its ambient colour stays whole,
        // and the constant colour is carried over from the previous light.
        m_mainLight = {sun.kind, sun.vector, ScaleColor(sun.diffuse, factor), sun.ambient, m_mainLight.constant};
    } else {
        m_mainLight = NeutralLight();
    }
}

// ---- The head

VFrame* CModelActor::SetLookAtHead(const Vec3* target, bool turnBody)
{
    VFrame* head = m_head;
    if (!head)
        return nullptr;
    // The pointer is kept and read at each update, so the target must outlive the gaze and may
    // move meanwhile. Null sends the head back to rest.
    m_lookAt = target;
    m_turnBody = turnBody;
    return head;
}

void CModelActor::UpdateHead(float seconds)
{
    const VFrame* head = m_head;
    if (m_lookAt) {
        const Vec3 d = *m_lookAt - head->world.translation;
        const float level = std::hypot(d.x, d.z);
        // A target straight above or below has no level distance and gives a pitch of 0, which
        // also avoids a division by zero.
        m_targetPitch = std::clamp(level > 0 ? std::atan(d.y / level) : 0.0f, -20 * kDegree, 45 * kDegree);
        // The actor faces along its negative z axis, hence the minus sign.
        const float yaw = YawBetween(-m_orientation.zAxis, *m_lookAt - m_position);
        // The body takes only what the neck cannot: at a yaw of 70 degrees it turns by 25 and the
        // head's goal becomes 45.
        if (m_turnBody && std::abs(yaw) > 45 * kDegree) {
            SetRotation({m_angles.x, m_angles.y + std::copysign(std::abs(yaw) - 45 * kDegree, yaw), m_angles.z});
        }
        m_targetYaw = std::clamp(yaw, -45 * kDegree, 45 * kDegree);
    } else {
        m_targetPitch = m_targetYaw = 0;
    }
    const float dp = m_targetPitch - m_headPitch, dy = m_targetYaw - m_headYaw;
    const float distance = std::sqrt(dp * dp + dy * dy);
    // The head moves at 90 degrees a second, measured over pitch and yaw together so that both
    // arrive at once. With 30 degrees to go and 0.1 s, k is 9 / 30 = 0.3.
    const float k = distance > 0 ? std::min(1.0f, 90 * kDegree * seconds / distance) : 1.0f;
    // A difference of a degree or less is left alone, so the head comes to rest and stops asking
    // for a new pose.
    if (std::abs(dp) > kDegree) {
        m_headPitch += k * dp;
        m_flags |= kHeadTurning;
    }
    if (std::abs(dy) > kDegree) {
        m_headYaw += k * dy;
        m_flags |= kHeadTurning;
    }
}

void CModelActor::TurnHeadFrame()
{
    VFrame* head = m_head;
    // The head bone's axes lie turned against the body's.
    const Matrix43 f{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {}};
    const Matrix43 fInverse{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {}};
    // The turn is given in the body's axes and carried into the bone's by f and its inverse; a
    // change to one matrix needs the matching change to the other.
    const Matrix43 turn =
        fInverse * (Matrix43::Rotation(Axis::Y, m_headYaw) * Matrix43::Rotation(Axis::X, m_headPitch)) * f;
    head->ComputeMatrix(turn * head->world, nullptr);
}

// ---- The flight

void CModelActor::FlyTo(const Vec3& target)
{
    // The origin is stored because the phases go by the share of the whole distance that is left.
    // Nothing rises yet: that also needs m_flying, which a "*fly" note sets and PlayMotion clears.
    m_flightState = FLY_RISING;
    m_flightTarget = target;
    m_flightOrigin = m_position;
    m_peak = 0;
    m_climbSpeed = 50.0f;
    m_tilt = -std::numbers::pi_v<float> / 4;
}

void CModelActor::ApplyTilt()
{
    // The visual rotation replaces the whole drawn turn, so the heading is worked out from the
    // orientation and given back along with the tilt.
    const float yaw = YawBetween({0, 0, -1}, -m_orientation.zAxis);
    SetVisualRotation({m_tilt, yaw, 0});
}

void CModelActor::LevelOut()
{
    m_tilt = 0;
    m_world = m_orientation;
}

void CModelActor::UpdateFlight(float seconds)
{
    const CBallState& ball = World().ball;
    const float fullDistance = (m_flightTarget - m_flightOrigin).Length();
    const float distance = (m_flightTarget - m_position).Length();
    switch (m_flightState) {
    case FLY_RISING:
        if (!m_flying) {
            m_flightState = FLY_CRUISING;
            LevelOut();
            break;
        }
        if (std::abs(m_tilt) >= 0.00001f) {
            // The nose starts 45 degrees off level and comes back at 0.4 radians a second, which
            // takes about two seconds.
            m_tilt = std::min(m_tilt + 0.4f * seconds, 0.0f);
            ApplyTilt();
        }
        // The peak follows the highest point the ball has reached, so the actor keeps aiming for
        // that height after the ball starts to fall.
        m_peak = std::max(m_peak, ball.position.y);
        if (m_position.y < m_peak) {
            // The climb loses 25 of its speed of 50 each second, so it fades out after about two
            // seconds of climbing.
            m_position.y += m_climbSpeed * seconds;
            if (m_climbSpeed > 0)
                m_climbSpeed -= 25.0f * seconds;
        } else if (m_position.y > m_peak + 10.0f) {
            m_position.y -= 10.0f * seconds;
        }
        // Rising ends with two thirds of the way left and cruising with one third: on a flight of
        // 300 units, at 200 and at 100.
        if (1.5f * distance <= fullDistance) {
            m_flightState = FLY_CRUISING;
            LevelOut();
        }
        break;
    case FLY_CRUISING:
        if (!m_flying || 3.0f * distance <= fullDistance)
            m_flightState = FLY_LANDING;
        break;
    case FLY_LANDING: {
        // Without a name or a collision box the altitude stays 0, and the descent below then
        // leaves the height unchanged.
        float altitude = 0;
        if (!m_name.empty()) {
            if (const std::optional<BoundingBox> box = m_model->GetCollisionWorldBox(m_name)) {
                const Vec3 centre = box->Center();
                altitude = centre.y - World().collision.GetGroundHeight(centre.x, centre.y, centre.z, false).y;
            }
        }
        if (m_flying) {
            constexpr float kLandingTilt = -std::numbers::pi_v<float> / 8;
            const float step = 0.3f * seconds;
            // The tilt approaches 22.5 degrees from either side, and min and max stop it there
            // instead of letting it swing past.
            m_tilt =
                m_tilt < kLandingTilt ? std::min(m_tilt + step, kLandingTilt) : std::max(m_tilt - step, kLandingTilt);
            ApplyTilt();
        } else {
            LevelOut();
        }
        // A negative altitude lifts the actor at once.
        m_position.y -= std::min(36.0f * seconds, altitude);
        break;
    }
    }
    if (m_flying && ball.sideSpin != 0) {
        // The level direction at right angles to the last step. Along it the actor drifts towards
        // the curving ball: 10 units off, a step of 0.1 s closes 1.2.
        const Vec3 across = Vec3{m_lastStep.z, 0, -m_lastStep.x}.Normalized();
        const float offset = Vec3::Dot(ball.position - m_position, across);
        m_position += across * (offset * 1.2f * seconds);
    }
}

// ---- Notes

void CModelActor::SwapTexture(std::string_view material, std::string_view image)
{
    if (m_model)
        m_textureSwaps.SwapMaterial(*m_model, material, image);
}

void CModelActor::RunEventText(std::string_view text)
{
    EventReader reader(text, m_motion ? std::string_view(m_motion->name) : std::string_view());
    // A keyword shorter than two characters ends the text; one that matches no branch is passed
    // over.
    for (std::string_view keyword = reader.NextKeyword(); keyword.size() >= 2; keyword = reader.NextKeyword()) {
        if (EqualsNoCase(keyword, "*ptex(")) {
            const std::string_view material = reader.NextGuardedArgument();
            const std::string_view image = reader.NextArgument();
            if (!material.empty() && !image.empty())
                SwapTexture(material, image);
        } else if (EqualsNoCase(keyword, "*snd(")) {
            const std::string_view sound = reader.NextArgument();
            if (!sound.empty())
                PlayEventSound(sound);
        } else if (EqualsNoCase(keyword, "*fly")) {
            // The flag holds until the next PlayMotion, so each motion that is to fly needs the
            // note itself.
            m_flying = true;
        } else if (EqualsNoCase(keyword, "*hide")) {
            // The caddie's shadow group is switched along with the model, or a shadow would remain
            // with nothing to cast it.
            m_flags |= kHidden;
            if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
                shadows->EnableGroup(kCaddieShadow, false);
        } else if (EqualsNoCase(keyword, "*show")) {
            m_flags &= ~kHidden;
            if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
                shadows->EnableGroup(kCaddieShadow, true);
        } else if (EqualsNoCase(keyword, "*fx(")) {
            RunEffect(reader);
        }
    }
}

void CModelActor::RunEffect(EventReader& reader)
{
    const std::string_view effect = reader.NextGuardedArgument();
    if (effect.empty() || !m_model)
        return;
    FxAnchor anchor;
    size_t bones = 0;
    // Bone names are read until one is empty or the anchor's slots are full.
    for (; bones < anchor.slots.size(); ++bones) {
        const std::string_view bone = reader.NextArgument();
        if (bone.empty())
            break;
        anchor.slots[bones] = FindEffectSlot(*m_model, bone);
    }
    // Bones that the model lacks leave their slots empty; the effect starts all the same.
    if (bones > 0) {
        if (CFxManager* effects = CFxManager::Find())
            effects->CreateEffect(anchor, effect, true);
    }
}

void CModelActor::PlayEventSound(std::string_view name)
{
    CWaveSoundTable* sounds = m_sounds;
    if (!sounds)
        return;
    const std::string cue = ChanceCue(FindRound(), name);
    // During the golf task the sound is given the address of the actor's position and a range;
    // under another task it plays without a place.
    if (IsCurrentTask(kGolfTask))
        sounds->PlayAt(cue, &m_position, kSoundByDistance, {}, {}, kSoundVolume, kSoundRange);
    else
        sounds->PlayAt(cue);
}
