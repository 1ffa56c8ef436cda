// Real-time shadows of the round's moving models (characters, clubs, the caddie, coins, creatures) thrown onto the
// course terrain. Models cast in named groups, each lit by a named light: every frame a group paints its casters, as
// the light sees them, into a small texture and projects that onto every receiver. Groups whose shadows overlap as the
// light sees them share one texture for the frame.
//
// A background actor makes the round's one manager in the round's document and gives it the terrain ("bg"); owners of
// models fill the groups:
//
//     shadows.AddGroup("char", ShadowGroup::kNeverMerged, "sun", SceneLight());
//     shadows.AddCaster("char", nullptr, characterModel, true);
//
// The world scene draws the shadows right after the terrain.
#pragma once

#include "base/math/vec3.h"
#include "engine/core/devices/light.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RoundDocument;
class VModel;
class VRenderView;
class VResourceManager;
class VShadowMaskView;
class VShadowProjector;

struct ShadowGroup {
    static constexpr uint32_t kNoCasters = 0x2;
    static constexpr uint32_t kMerged = 0x8; ///< Drawn through another group's texture this frame.
    static constexpr uint32_t kNeverMerged = 0x10;
    static constexpr uint32_t kDisabled = 0x20;

    ShadowGroup();
    ~ShadowGroup();

    /// Empties the casters.
    void ClearCasters();
    void AppendCaster(VModel* model);

    std::string name;
    std::string lightName;
    VLight light;
    std::vector<VModel*> casters;
    std::vector<const std::vector<VModel*>*> merged; ///< The caster lists drawn into this group's texture.
    BoundingSphere sphere;
    std::unique_ptr<VShadowMaskView> target;
    std::unique_ptr<VShadowProjector> projector;
    uint32_t flags = kNoCasters;
};

struct ShadowReceiver {
    VModel* model = nullptr;
    std::string name;
    float floorHeight = 0; ///< The ground's height under it.
};

class CShadowManager {
public:
    static constexpr int kTargetSize = 128;
    static constexpr uint8_t kTargetFill = 96;

    /// `on` is the projected-shadow option.
    CShadowManager(VResourceManager& resources, bool on);
    ~CShadowManager();
    CShadowManager(const CShadowManager&) = delete;
    CShadowManager& operator=(const CShadowManager&) = delete;

    /// A round's manager, which its document holds; null without a round or before the round has one.
    static CShadowManager* Of(const RoundDocument* round);

    /// A group of that name keeps its casters and takes only the light. Names are at most 31 bytes.
    ShadowGroup* AddGroup(std::string_view name, uint32_t groupFlags, std::string_view lightName, const VLight& light);
    /// Replaces the caster whose model has oldModel's name (or, without oldModel, the only one) by newModel, or
    /// removes it when newModel is null; appends newModel to an empty group. `enabled` switches the group.
    void AddCaster(std::string_view group, const VModel* oldModel, VModel* newModel, bool enabled);
    void RemoveGroup(std::string_view name);
    void EnableGroup(std::string_view name, bool on);
    ShadowGroup* FindGroup(std::string_view name);
    const std::vector<std::unique_ptr<ShadowGroup>>& Groups() const { return m_groups; }

    ShadowReceiver* AttachReceiver(std::string_view name);
    void SetReceiver(std::string_view name, VModel* model, float floorHeight);
    const std::vector<std::unique_ptr<ShadowReceiver>>& Receivers() const { return m_receivers; }

    void SetLightByName(std::string_view lightName, const VLight& light);
    /// The weather's and the option's switch.
    void SetMode(bool on) { m_shadowsOn = on; }
    /// The round's own switch.
    void SetActive(bool on) { m_active = on; }
    bool IsDrawing() const { return m_shadowsOn && m_active; }

    /// Paints and throws every group's shadow, seen through the camera's view.
    void Render(VRenderView& view);
    void Clear();

private:
    void UpdateSphere(ShadowGroup& group);
    void TryMerge(ShadowGroup& into, ShadowGroup& other);
    void DrawShadow(ShadowGroup& group, const ShadowReceiver& receiver, VRenderView& view);

    bool m_shadowsOn;
    bool m_active;
    VResourceManager& m_resources;
    std::vector<std::unique_ptr<ShadowGroup>> m_groups;
    std::vector<std::unique_ptr<ShadowReceiver>> m_receivers;
};

/// How a light sees a point: its direction's view looking at `centre` from 1000 units back, or a point light's.
struct LightSpace {
    Vec3 right, up, forward, eye;

    static LightSpace Looking(const VLight& light, const Vec3& centre);
    Vec3 ToLight(const Vec3& point) const;
    Vec3 ToWorld(const Vec3& point) const;
};

/// Widens `sphere` (centre in light space) around `added` by the light-space rule of the shadow groups.
void CombineLightSpheres(BoundingSphere& sphere, const BoundingSphere& added);
