#include "round/scene/model_actor.h"

#include "app/app_state.h"
#include "avatar/events/motion_events.h"
#include "base/color.h"
#include "base/math/geometry.h"
#include "base/scan.h"
#include "base/text.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "task/task_manager.h"
#include "task/task_names.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kShortestCarriedMotion = 0.00001f;

VLight NeutralLight()
{
    return {VLightKind::Directional, Vec3{0, -1, 1}.Normalized(), 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
}

Matrix43 EulerRotation(const Vec3& angles)
{
    return Matrix43::Rotation(Axis::X, angles.x) * Matrix43::Rotation(Axis::Y, angles.y) *
           Matrix43::Rotation(Axis::Z, angles.z);
}

} // namespace

CModelActor::CModelActor(std::string_view options, bool plainModel)
{
    m_mainLight = {VLightKind::Directional, Vec3{0, -1, 1}.Normalized(), 0, 0, 0xFFFFFF};
    std::string file;
    if (ScanKeyValue(options, "*pet", "%s", &file) && !file.empty())
        LoadModel(file, plainModel);
    ParseOptions(options);
}

CModelActor::~CModelActor()
{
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
    m_model = ::LoadModel(Resources(), file, false, true, plainModel);
    if (!m_model)
        return;
    SetScale(1.0f);
    // The model's root stands where the actor is.
    SetPosition(m_position - m_model->GetFramePosition() * m_scale);
}

// ---- Motions

void CModelActor::PlayMotion(std::string_view name, bool movesActor, float startOffset, bool carryOver)
{
    const VMotion* old = m_motion;
    m_motion = m_model ? m_model->FindMotion(name) : nullptr;
    if (!m_motion)
        return;
    m_flying = false;
    m_motionTime = std::max(std::min(m_motion->start + startOffset, m_motion->end), 0.0f);
    if (m_motionTime > m_motion->start)
        RunEventsBetween(m_motion->start, m_motionTime);
    m_flags |= kPlaying;
    if (movesActor) {
        m_flags |= kRootMotion;
        return;
    }
    if (old && carryOver && m_motion->end - m_motion->start >= kShortestCarriedMotion) {
        const Vec3 travel = m_model->GetRootDisplacement(old->name, 0.0f, old->end - old->start);
        SetPosition(m_position + m_orientation.TransformVector(travel) * m_rootMotionScale);
    }
    m_flags &= ~kRootMotion;
}

void CModelActor::QueueMotion(std::string_view name, bool movesActor)
{
    m_queuedMotion = std::string(name.substr(0, 31));
    m_queuedMoves = movesActor;
}

float CModelActor::StepMotion(float seconds)
{
    const float newTime = std::min(m_motionTime + seconds, m_motion->blendEnd);
    const float step = newTime - m_motionTime;
    if ((m_flags & kRootMotion) && step > 0) {
        const Vec3 travel =
            m_model->GetRootDisplacement(m_motion->name, m_motionTime - m_motion->start, newTime - m_motion->start);
        m_rootOffset = (m_flags & kRootGathered) ? m_rootOffset + travel : travel;
        m_flags |= kRootGathered;
    }
    return step;
}

void CModelActor::AdvanceMotion(float seconds)
{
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
            const std::string name = std::move(m_queuedMotion);
            m_queuedMotion.clear();
            PlayMotion(name, m_queuedMoves, 0.0f, false);
        } else {
            const std::string next = m_motion->next;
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
    if (m_flags & kRootMotion) {
        if (m_flags & kRootGathered) {
            m_flags &= ~kRootGathered;
            m_lastStep = m_orientation.TransformVector(m_rootOffset) * m_rootMotionScale;
            m_position += m_lastStep;
        }
        UpdateFlight(seconds);
        m_orientation.translation = m_position;
        m_world.translation = m_position;
        m_flags |= kChanged;
    }
    if (m_model && m_model->FindFrame("Head"))
        UpdateHead(seconds);
}

// ---- Placement

void CModelActor::SetPosition(const Vec3& position)
{
    m_position = position;
    m_orientation.translation = position;
    m_world.translation = position;
    m_flags |= kChanged;
    m_flags &= ~kRootMotion;
}

void CModelActor::SetRotation(const Vec3& angles)
{
    m_angles = angles;
    m_orientation = EulerRotation(angles);
    m_orientation.translation = m_position;
    m_world = m_orientation;
    m_flags |= kChanged;
}

void CModelActor::SetYaw(float angle)
{
    SetRotation({0, angle, 0});
}

void CModelActor::SetVisualRotation(const Vec3& angles)
{
    m_world = EulerRotation(angles);
    m_world.translation = m_position;
    m_flags |= kChanged;
}

void CModelActor::ApplyRotation(const Matrix43& rotation)
{
    const Vec3 position = m_world.translation;
    m_world.xAxis = rotation.TransformVector(m_world.xAxis);
    m_world.yAxis = rotation.TransformVector(m_world.yAxis);
    m_world.zAxis = rotation.TransformVector(m_world.zAxis);
    m_world.translation = position;
    m_flags |= kChanged;
}

void CModelActor::SetScale(float scale)
{
    m_scale = scale;
    m_world = m_world.Compose(scale);
    if (m_model && m_model->RootFrame()) {
        Matrix43& root = m_model->RootFrame()->local;
        root = root.Compose(scale);
    }
    m_flags |= kChanged;
}

void CModelActor::ResetState()
{
    m_flags = 0;
    m_lookAt = nullptr;
    m_headPitch = m_headYaw = m_targetPitch = m_targetYaw = 0;
    m_motionSpeed = m_rootMotionScale = 1.0f;
    m_queuedMotion.clear();
}

// ---- Drawing

void CModelActor::PlaceModel()
{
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
    if (m_flags & (kPlaying | kChanged))
        PlaceModel();
    VRenderView* view = GetAppState().mainView;
    if (view && view->IsSphereVisible(m_model->Sphere())) {
        if ((m_flags & (kPlaying | kChanged | kHeadTurning)) && m_model->FindFrame("Head"))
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
    m_model->ComputeBounds(true);
    if (IsCurrentTask(kGolfTask)) {
        const VLight& sun = SceneLight();
        // TODO(round/scene): the sun's light factor where it reaches the top of the model.
        m_mainLight = {sun.kind, sun.vector, sun.diffuse, sun.ambient, m_mainLight.constant};
    } else {
        m_mainLight = NeutralLight();
    }
}

// ---- The head

VFrame* CModelActor::SetLookAtHead(const Vec3* target, bool turnBody)
{
    VFrame* head = m_model ? m_model->FindFrameInSkeleton("Head") : nullptr;
    if (!head)
        return nullptr;
    m_lookAt = target;
    m_turnBody = turnBody;
    return head;
}

void CModelActor::UpdateHead(float seconds)
{
    const VFrame* head = m_model->FindFrame("Head");
    if (m_lookAt && head) {
        const Vec3 d = *m_lookAt - head->world.translation;
        const float level = std::hypot(d.x, d.z);
        m_targetPitch = std::clamp(level > 0 ? std::atan(d.y / level) : 0.0f, -20 * kDegree, 45 * kDegree);
        float yaw = VSignedAngle2D(-m_orientation.zAxis, *m_lookAt - m_position);
        if (m_turnBody && std::abs(yaw) > 45 * kDegree) {
            SetRotation({m_angles.x, m_angles.y + std::copysign(std::abs(yaw) - 45 * kDegree, yaw), m_angles.z});
        }
        m_targetYaw = std::clamp(yaw, -45 * kDegree, 45 * kDegree);
    } else {
        m_targetPitch = m_targetYaw = 0;
    }
    const float dp = m_targetPitch - m_headPitch, dy = m_targetYaw - m_headYaw;
    const float distance = std::sqrt(dp * dp + dy * dy);
    const float k = distance > 0 ? std::min(1.0f, 90 * kDegree * seconds / distance) : 1.0f;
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
    VFrame* head = m_model->FindFrame("Head");
    // The head bone's axes lie turned against the body's.
    const Matrix43 f{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {}};
    const Matrix43 fInverse{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {}};
    const Matrix43 turn =
        fInverse * (Matrix43::Rotation(Axis::Y, m_headYaw) * Matrix43::Rotation(Axis::X, m_headPitch)) * f;
    head->ComputeMatrix(turn * head->world, nullptr);
}

// ---- The flight

void CModelActor::FlyTo(const Vec3& target)
{
    m_flightState = FLY_RISING;
    m_flightTarget = target;
    m_flightOrigin = m_position;
    m_peak = 0;
    m_climbSpeed = 50.0f;
    m_tilt = -std::numbers::pi_v<float> / 4;
}

void CModelActor::ApplyTilt()
{
    // TODO(round/scene): the flight after the ball.
}

void CModelActor::UpdateFlight(float /*seconds*/)
{
    // TODO(round/scene): the flight after the ball.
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
            m_flying = true;
        } else if (EqualsNoCase(keyword, "*hide")) {
            m_flags |= kHidden;
            // TODO(round/scene): the caddie's shadow group goes off.
        } else if (EqualsNoCase(keyword, "*show")) {
            m_flags &= ~kHidden;
            // TODO(round/scene): the caddie's shadow group comes on.
        } else if (EqualsNoCase(keyword, "*fx(")) {
            RunEffect(reader);
        }
    }
}

void CModelActor::RunEffect(EventReader& /*reader*/)
{
    // TODO(round/scene): effects at the model's bones.
}

void CModelActor::PlayEventSound(std::string_view /*name*/)
{
    // TODO(round/scene): the motions' sounds.
}
