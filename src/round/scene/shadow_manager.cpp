/*
 * Keeps groups of shadow casters and the receivers they fall on, and draws the shadows once a
 * frame. Render first resets last frame's merging, then finds a sphere around each group's
 * casters, lets groups that overlap in the light's view share a texture, and finally calls
 * DrawShadow for each remaining group and receiver. DrawShadow fits a light camera to the sphere
 * and uses it both for painting the casters and for projecting the result. Models are held as
 * plain pointers, so their owners must take them out of the groups and receivers before destroying
 * them.
 */
#include "round/scene/shadow_manager.h"

#include "base/math/matrix43.h"
#include "engine/core/render/projector_view.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/target_view.h"
#include "engine/model/model.h"
#include "round/data/round_document.h"
#include "round/scene/render_flags.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr size_t kMaxNameLength = 31;
constexpr float kDirectionalDistance = 1000.0f;
constexpr float kSmallestRadius = 8.0f;
constexpr float kSphereMargin = 1.1f;

// Names are cut both when stored and when looked up, so a long name still finds its group. Two
// names that share their first 31 bytes mean the same one.
std::string Named(std::string_view name)
{
    return std::string(name.substr(0, kMaxNameLength));
}

Vec3 LightDirection(const VLight& light, const Vec3& centre)
{
    if (light.kind == VLightKind::Directional)
        return light.vector.Normalized();
    return (centre - light.vector).Normalized();
}

/// The camera matrix of a view from `eye` along `forward`.
Matrix43 LookAlong(const Vec3& eye, Vec3 forward)
{
    // The direction vanishes when a point light sits at the very centre; looking straight down
    // stands in for it. Near the vertical, the Y axis would be almost parallel to `forward` and
    // give no usable cross product, so Z takes its place.
    if (forward.IsNearZero())
        forward = {0, -1, 0};
    const Vec3 worldUp = std::abs(forward.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 right = Vec3::Cross(worldUp, forward).Normalized();
    const Vec3 up = Vec3::Cross(forward, right).Normalized();
    return {right, up, forward, eye};
}

// Outside means that all eight corners lie beyond one and the same plane. A volume that misses the
// view past a frustum corner can still return false, which costs a needless draw but loses no
// shadow.
bool WhollyOutside(const VRenderView& view, const std::array<Vec3, 8>& corners)
{
    for (const Plane& plane : view.FrustumPlanes()) {
        if (std::all_of(corners.begin(), corners.end(),
                        [&](const Vec3& corner) { return PlaneDistance(plane, corner) > 0; }))
            return true;
    }
    return false;
}

} // namespace

LightSpace LightSpace::Looking(const VLight& light, const Vec3& centre)
{
    const Vec3 forward = LightDirection(light, centre);
    const Vec3 eye = light.kind == VLightKind::Directional ? centre - forward * kDirectionalDistance : light.vector;
    const Matrix43 look = LookAlong(eye, forward);
    return {look.xAxis, look.yAxis, look.zAxis, look.translation};
}

Vec3 LightSpace::ToLight(const Vec3& point) const
{
    const Vec3 d = point - eye;
    return {Vec3::Dot(d, right), Vec3::Dot(d, up), Vec3::Dot(d, forward)};
}

Vec3 LightSpace::ToWorld(const Vec3& point) const
{
    return eye + right * point.x + up * point.y + forward * point.z;
}

// Works on the circles in x and y, because depth along the light doesn't change what a shadow
// covers. Radius 2 at x = 0 and radius 1 at x = 5 give r = 4 at x = 2, covering -2 to 6. The
// merged centre takes the depth nearer to the light.
void CombineLightSpheres(BoundingSphere& sphere, const BoundingSphere& added)
{
    const float r1 = sphere.radius, r2 = added.radius;
    const float dx = added.center.x - sphere.center.x, dy = added.center.y - sphere.center.y;
    const float x = std::hypot(dx, dy);
    if (r1 > r2 && r1 > r2 + x)
        return;
    if (r1 <= r2 && r1 + x <= r2) {
        sphere = added;
        return;
    }
    // x can't be zero here: with a shared centre one circle contains the other, and one of the
    // returns above has been taken. The divisions below rely on that.
    const float r = (x + r1 + r2) * 0.5f;
    sphere.center.x += (r - r1) * dx / x;
    sphere.center.y += (r - r1) * dy / x;
    sphere.center.z = std::min(sphere.center.z, added.center.z);
    sphere.radius = r;
}

// Defined here, where the mask view and projector are complete types, as their unique_ptr members
// need for destruction.
ShadowGroup::ShadowGroup() = default;
ShadowGroup::~ShadowGroup() = default;

void ShadowGroup::ClearCasters()
{
    casters.clear();
    flags |= kNoCasters;
}

void ShadowGroup::AppendCaster(VModel* model)
{
    casters.push_back(model);
    flags &= ~kNoCasters;
}

CShadowManager::CShadowManager(VResourceManager& resources, bool on)
    : m_shadowsOn(on), m_active(on), m_resources(resources)
{
}

CShadowManager::~CShadowManager()
{
    Clear();
}

CShadowManager* CShadowManager::Of(const RoundDocument* round)
{
    return round ? round->shadows.get() : nullptr;
}

ShadowGroup* CShadowManager::FindGroup(std::string_view name)
{
    const std::string key = Named(name);
    for (const auto& group : m_groups) {
        if (group->name == key)
            return group.get();
    }
    return nullptr;
}

// For an existing group `groupFlags` is ignored. A new one starts without casters and so isn't
// drawn until it gets one. Groups are allocated singly, so the returned pointer survives later
// additions, until RemoveGroup or Clear.
ShadowGroup* CShadowManager::AddGroup(std::string_view name, uint32_t groupFlags, std::string_view lightName,
                                      const VLight& light)
{
    ShadowGroup* group = FindGroup(name);
    if (!group) {
        auto created = std::make_unique<ShadowGroup>();
        created->name = Named(name);
        created->flags = groupFlags | ShadowGroup::kNoCasters;
        created->target = std::make_unique<VShadowMaskView>(kTargetFill);
        created->target->SetOwner(&m_resources);
        created->target->Create(kTargetSize, kTargetSize);
        created->projector = std::make_unique<VShadowProjector>();
        created->projector->SetOwner(&m_resources);
        created->projector->SetDrawFlags(created->target->GetTexture(), SceneFlags::kProjectedShadow);
        m_groups.push_back(std::move(created));
        group = m_groups.back().get();
    }
    group->lightName = Named(lightName);
    group->light = light;
    return group;
}

// The old caster is matched by name, not by pointer, and if it isn't found the list stays as it
// is. Without oldModel, a list of two or more is left alone as well; AppendCaster is the way to
// fill such a group. `enabled` takes effect in all these cases.
void CShadowManager::AddCaster(std::string_view name, const VModel* oldModel, VModel* newModel, bool enabled)
{
    ShadowGroup* group = FindGroup(name);
    if (!group)
        return;
    std::vector<VModel*>& casters = group->casters;
    if (oldModel) {
        const auto same = std::find_if(casters.begin(), casters.end(),
                                       [&](const VModel* caster) { return caster->Name() == oldModel->Name(); });
        if (same != casters.end()) {
            if (newModel)
                *same = newModel;
            else
                casters.erase(same);
        }
    } else if (casters.size() == 1) {
        if (newModel)
            casters.front() = newModel;
        else
            casters.clear();
    } else if (casters.empty() && newModel) {
        casters.push_back(newModel);
    }
    if (casters.empty())
        group->flags |= ShadowGroup::kNoCasters;
    else
        group->flags &= ~ShadowGroup::kNoCasters;
    if (enabled)
        group->flags &= ~ShadowGroup::kDisabled;
    else
        group->flags |= ShadowGroup::kDisabled;
}

void CShadowManager::RemoveGroup(std::string_view name)
{
    const std::string key = Named(name);
    const auto found =
        std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& group) { return group->name == key; });
    if (found != m_groups.end())
        m_groups.erase(found);
}

void CShadowManager::EnableGroup(std::string_view name, bool on)
{
    if (ShadowGroup* group = FindGroup(name)) {
        if (on)
            group->flags &= ~ShadowGroup::kDisabled;
        else
            group->flags |= ShadowGroup::kDisabled;
    }
}

// A new receiver has no model, and DrawShadow passes over it until SetReceiver supplies one.
// SetReceiver ignores unknown names, so this call has to come first.
ShadowReceiver* CShadowManager::AttachReceiver(std::string_view name)
{
    const std::string key = Named(name);
    for (const auto& receiver : m_receivers) {
        if (receiver->name == key)
            return receiver.get();
    }
    m_receivers.push_back(std::make_unique<ShadowReceiver>(ShadowReceiver{nullptr, key, 0}));
    return m_receivers.back().get();
}

void CShadowManager::SetReceiver(std::string_view name, VModel* model, float floorHeight)
{
    const std::string key = Named(name);
    for (const auto& receiver : m_receivers) {
        if (receiver->name == key) {
            receiver->model = model;
            receiver->floorHeight = floorHeight;
            return;
        }
    }
}

void CShadowManager::SetLightByName(std::string_view lightName, const VLight& light)
{
    const std::string key = Named(lightName);
    for (const auto& group : m_groups) {
        if (group->lightName == key)
            group->light = light;
    }
}

void CShadowManager::Clear()
{
    m_groups.clear();
    m_receivers.clear();
}

// A lone caster's sphere is taken as it is. Several are combined in the light's space, starting
// from the first, and the radius is widened by a tenth, so 20 becomes 22.
void CShadowManager::UpdateSphere(ShadowGroup& group)
{
    if ((group.flags & (ShadowGroup::kNoCasters | ShadowGroup::kDisabled)) || group.casters.empty())
        return;
    const BoundingSphere first = group.casters.front()->Sphere();
    if (group.casters.size() == 1) {
        group.sphere = first;
        return;
    }
    const LightSpace space = LightSpace::Looking(group.light, first.center);
    BoundingSphere sphere{space.ToLight(first.center), first.radius};
    for (size_t i = 1; i < group.casters.size(); ++i) {
        const BoundingSphere& other = group.casters[i]->Sphere();
        CombineLightSpheres(sphere, {space.ToLight(other.center), other.radius});
    }
    group.sphere = {space.ToWorld(sphere.center), sphere.radius * kSphereMargin};
}

// Circles that merely touch aren't merged. A merge widens `into`, so it may then reach groups that
// the next calls bring. `other` hasn't absorbed a group yet, since Render's outer loop gets to it
// later; adding its own casters is therefore enough.
void CShadowManager::TryMerge(ShadowGroup& into, ShadowGroup& other)
{
    const LightSpace space = LightSpace::Looking(into.light, into.sphere.center);
    BoundingSphere sphere{space.ToLight(into.sphere.center), into.sphere.radius};
    const BoundingSphere added{space.ToLight(other.sphere.center), other.sphere.radius};
    if (std::hypot(added.center.x - sphere.center.x, added.center.y - sphere.center.y) >= sphere.radius + added.radius)
        return;
    CombineLightSpheres(sphere, added);
    into.sphere = {space.ToWorld(sphere.center), sphere.radius};
    into.merged.push_back(&other.casters);
    other.flags |= ShadowGroup::kMerged;
}

void CShadowManager::Render(VRenderView& view)
{
    if (!m_shadowsOn || !m_active)
        return;
    for (const auto& group : m_groups) {
        group->flags &= ~ShadowGroup::kMerged;
        // Starts again from the group's own list each frame, so pointers to the casters of a group
        // removed since the last frame are never followed.
        group->merged.assign(1, &group->casters);
    }
    for (const auto& group : m_groups)
        UpdateSphere(*group);

    constexpr uint32_t kNotDrawn = ShadowGroup::kNoCasters | ShadowGroup::kMerged | ShadowGroup::kDisabled;
    if (m_groups.size() >= 2) {
        for (size_t a = 0; a < m_groups.size(); ++a) {
            if (m_groups[a]->flags & kNotDrawn)
                continue;
            for (size_t b = a + 1; b < m_groups.size(); ++b) {
                // kNeverMerged keeps a group from being absorbed; it doesn't stop the group from
                // absorbing later ones.
                if (!(m_groups[b]->flags & (kNotDrawn | ShadowGroup::kNeverMerged)))
                    TryMerge(*m_groups[a], *m_groups[b]);
            }
        }
    }
    for (const auto& group : m_groups) {
        if (group->flags & kNotDrawn)
            continue;
        for (const auto& receiver : m_receivers) {
            // The projector's frame is ended here, after DrawShadow has painted the target whose
            // texture it uses. All receivers share that texture, so each one is finished before
            // the next repaints it.
            DrawShadow(*group, *receiver, view);
            group->projector->EndFrame();
        }
    }
}

void CShadowManager::DrawShadow(ShadowGroup& group, const ShadowReceiver& receiver, VRenderView& view)
{
    if (!receiver.model)
        return;
    const Vec3 centre = group.sphere.center;
    const float r = std::max(group.sphere.radius, kSmallestRadius);
    const Vec3 direction = LightDirection(group.light, centre);
    // Keeping a point light's camera at least 1.01 radii away leaves the near plane in front of
    // it: a radius of 10 gives a distance of at least 10.1 and a near plane at 0.1.
    const float d = group.light.kind == VLightKind::Directional
                        ? kDirectionalDistance
                        : std::max(Vec3::Dot(centre - group.light.vector, direction), r * 1.01f);
    const float nearDistance = d - r;
    // The cone that just touches the sphere: radius 10 at distance 20 gives asin(0.5), 30 degrees
    // to each side.
    const float fieldOfView = 2 * std::asin(std::min(r / d, 1.0f));
    const Matrix43 camera = LookAlong(centre - direction * d, direction);

    const float spread = std::tan(fieldOfView * 0.5f);
    // The top edge of the light's view falls least steeply, so it meets the floor last and sets
    // the far plane. With the camera 100 above the floor and e = 0.5, that is 200 units away.
    const Vec3 topEdge = camera.TransformVector({0, spread * nearDistance, nearDistance}).Normalized();
    const float e = -topEdge.y;
    // A top edge that never reaches the floor (level or rising) looks as far as the camera does.
    const float farDistance = e < 0.00001f ? view.FarDistance() + d : (camera.translation.y - receiver.floorHeight) / e;
    if (farDistance <= nearDistance)
        return;

    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const float depth = i < 4 ? nearDistance : farDistance;
        const float half = spread * depth;
        corners[size_t(i)] = camera.TransformPoint({i & 1 ? half : -half, i & 2 ? half : -half, depth});
    }
    if (WhollyOutside(view, corners))
        return;

    VShadowProjector& projector = *group.projector;
    projector.SetSource(&view);
    projector.SetFieldOfView(fieldOfView);
    projector.SetViewMatrix(camera);
    projector.SetNearFar(nearDistance, farDistance);
    projector.BeginFrame(0, FrameStart::kAll);
    // Collects the receiver's surface inside the light's volume. If there is none, painting the
    // casters would be wasted.
    receiver.model->RenderFrames(projector, true, 1.0f, false, false, true);
    if (!projector.HasContent())
        return;

    VShadowMaskView& target = *group.target;
    // The target must use the same camera, angle and planes as the projector, or the painted
    // shadow would not line up with the receiver.
    target.SetFieldOfView(fieldOfView);
    target.SetViewMatrix(camera);
    target.SetNearFar(nearDistance, farDistance);
    target.BeginFrame(0, FrameStart::kAll);
    for (const std::vector<VModel*>* casters : group.merged) {
        for (VModel* caster : *casters)
            caster->RenderFrames(target, true, 1.0f, true, false, true);
    }
    target.EndFrame();
}
