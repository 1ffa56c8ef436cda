// The world scene of a round: one ordered list of everything that is drawn of the 3D course, the hole's scenery, the
// fog, and the per-frame update and draw of the world. The round document owns it, and lower code finds it there
// (CWorldScene::Of(round)).
//
// How an owner uses it:
//   - Add: `scene.AddModel(SceneDrawClass::kRoundObject, model, nullptr, "공"_ko, &matrix)` for a model, or
//     `scene.AddModel(SceneDrawClass::kLateEffect, nullptr, &drawable, "이펙트"_ko)` for an IWorldDrawable. The class
//     decides the order, the culling and how the entry is drawn (kSceneDrawClasses below). The key is at most 31
//     bytes and need not be unique: the by-key operations act on the first entry of that key in the drawn order,
//     without regard to ASCII case.
//   - Replace: `SetModel(key, model)` swaps the model (null draws nothing), `SetModelType(key, type)` moves it to
//     another class.
//   - Hide: `SetModelFlag(key, false)`; `SetModelFlag(key, true)` shows it again. RemoveCourseModels drops every
//     entry without SceneModelFlag::kPersistent when the course lets go of a hole, and the rest lives as long as the
//     scene. So an owner whose model must outlive a hole adds kPersistent, and one that goes away first hides its
//     entry (or replaces its model by null) before it dies. The one exception is a drawable that dies with the hole
//     while the scene goes on, such as a course NPC: RemoveDrawable drops its entries first.
//   - Models are borrowed: the scene never releases one. A drawable must outlive its entry.
//
// The scene reaches the hole on show through ISceneCourse, which the course data installs with SetCourse; without
// one it builds no scenery and the statistics count no objects.
#pragma once

#include "base/math/matrix43.h"
#include "round/sim/round_world.h"
#include "task/app_services.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class HoleLayout;
class IWorldDrawable;
class ISceneryElement;
class VFont;
class VModel;
class VRenderView;
class VTextureView;

/// The classes of entries, in the order in which they are drawn.
namespace SceneDrawClass {
constexpr int32_t kTerrain = 0;       ///< The course terrain; the projected shadows follow it.
constexpr int32_t kGroundOverlay = 1; ///< Drawn on the ground right after the terrain: ball shadow, slope grid.
constexpr int32_t kStatic = 2;        ///< Course objects that never move, and their batched group.
constexpr int32_t kCourseObject = 3;  ///< Course objects that move.
constexpr int32_t kRoundObject = 4;   ///< Ball, caddie, club, players: drawn with the alpha their owners give.
constexpr int32_t kLandingSpot = 5;   ///< A drawable drawn after the scenery.
constexpr int32_t kLateEffect = 6;    ///< A drawable drawn after the landing spot: trails, effects.
constexpr int32_t kCount = 7;
constexpr int32_t kNotFound = 7; ///< What GetModelType answers for a key that no entry has.
} // namespace SceneDrawClass

/// SceneModelEntry::flags.
namespace SceneModelFlag {
constexpr uint32_t kNoNearFade = 0x1; ///< Never faded when the camera comes close.
constexpr uint32_t kNoImpostor = 0x2; ///< Never gets a picture of its own for far away.
constexpr uint32_t kCarried = 0x4;    ///< Kept on the entry; the scene does nothing with it.
constexpr uint32_t kPersistent = 0x8; ///< Outlives RemoveCourseModels.
} // namespace SceneModelFlag

// The names by which the other parts of the game know these flags.
constexpr uint32_t SMF_NO_NEAR_FADE = SceneModelFlag::kNoNearFade;
constexpr uint32_t SMF_NO_IMPOSTOR = SceneModelFlag::kNoImpostor;
constexpr uint32_t SMF_PERSISTENT = SceneModelFlag::kPersistent;

/// How one draw class is treated. Any type outside the table is treated like kCourseObject without added flags.
struct SceneDrawClassInfo {
    enum class Pass : uint8_t {
        Now,         ///< In the main pass, in list order.
        LateOverlay, ///< After the scenery.
        LateEffect,  ///< After the late overlays.
    };

    uint32_t addedFlags = 0; ///< ORed into the caller's flags by AddModel.
    bool boxTest = false;    ///< Culled by the box as well as the sphere.
    bool counted = false;    ///< Counted in the frame statistics.
    bool ownerAlpha = false; ///< Takes the model's own alpha instead of the near fade.
    bool shadowsAfter = false;
    bool batchedWithBuffers = false; ///< With static buffers its models are drawn by the static group, not here.
    Pass pass = Pass::Now;
};

inline constexpr std::array<SceneDrawClassInfo, SceneDrawClass::kCount> kSceneDrawClasses = {{
    /* terrain */ {0x0, true, true, false, true, false, SceneDrawClassInfo::Pass::Now},
    /* ground overlay */ {0xB, false, false, false, false, false, SceneDrawClassInfo::Pass::Now},
    /* static */ {0x0, true, true, false, false, true, SceneDrawClassInfo::Pass::Now},
    /* course object */ {0x6, false, true, false, false, false, SceneDrawClassInfo::Pass::Now},
    /* round object */ {0x7, false, false, true, false, false, SceneDrawClassInfo::Pass::Now},
    /* landing spot */ {0xB, false, false, false, false, false, SceneDrawClassInfo::Pass::LateOverlay},
    /* late effect */ {0xB, false, false, false, false, false, SceneDrawClassInfo::Pass::LateEffect},
}};

/// The table's row for a type.
const SceneDrawClassInfo& DrawClassInfo(int32_t type);

/// The triangles of all of a model's meshes.
int ModelPolygons(const VModel& model);

/// One registration.
struct SceneModelEntry {
    SceneModelEntry();
    ~SceneModelEntry();
    SceneModelEntry(SceneModelEntry&&) noexcept;
    SceneModelEntry& operator=(SceneModelEntry&&) noexcept;

    int32_t type = SceneDrawClass::kCourseObject;
    const Matrix43* matrix = nullptr; ///< The owner's, kept only.
    float drawScale = 1.0f;
    VModel* model = nullptr;
    IWorldDrawable* drawable = nullptr;
    std::string key; ///< Empty for none.
    uint32_t flags = 0;
    uint8_t alpha = 255;
    bool visible = true;
    std::unique_ptr<VTextureView> textureView; ///< The impostor's picture, for far away.
    const BoundingBox* debugBox = nullptr;
    float rangeValue = -1.0f; ///< Kept for the owner; drawing does not read it.
};

/// What the scene asks of the hole on show. The course data implements it and installs itself with SetCourse.
class ISceneCourse {
public:
    /// Markers, areas and paths of the hole.
    virtual const HoleLayout& Layout() const = 0;
    /// All placed objects, drawn or not: the total of the frame statistics.
    virtual int ObjectCount() const = 0;
    /// The terrain's box, when there is a terrain.
    virtual const BoundingBox* TerrainBox() const = 0;
    /// Shows or hides the detail tiles, where there are any; the weather switches them with the shadows.
    virtual void ShowDetailTiles(bool on) = 0;
    /// Draws the terrain and the placed objects into another view, such as a water's mirror image.
    virtual void DrawInto(VRenderView& view) = 0;

protected:
    ~ISceneCourse() = default;
};

/// One frame's figures for the statistics overlay.
struct SceneFrameStats {
    int polygons = 0;
    int models = 0;
    int total = 0; ///< The course's objects.
};

class CWorldScene : private HeldRound {
public:
    /// Debug drawing bits of SetDebugFlags.
    static constexpr uint32_t kDebugModelBox = 0x1, kDebugFrameBoxes = 0x2, kDebugSphere = 0x4,
                              kDebugImpostorQuads = 0x8, kDebugLowestPlane = 0x10, kDebugHighestPlane = 0x20;

    /// The scene of `round`, whose sky, hole, route and ball it draws; without one, only what it is given. The
    /// services' options choose its impostors, flowers, shadows and mirrors (none of them without options), and its
    /// scenery's models play their sounds on their sound table. Takes the impostor option and the device's static
    /// buffers as they are now.
    CWorldScene(RoundDocument* round, const AppServices& services);
    ~CWorldScene();
    CWorldScene(const CWorldScene&) = delete;
    CWorldScene& operator=(const CWorldScene&) = delete;

    /// A round's scene, which its document holds; null without a round or before the round has one.
    static CWorldScene* Of(const RoundDocument* round);

    void SetCourse(ISceneCourse* course) { m_course = course; }
    ISceneCourse* Course() const { return m_course; }

    // Entries: see the top of this file.

    void AddModel(int32_t type, VModel* model, IWorldDrawable* drawable, std::string_view key,
                  const Matrix43* matrix = nullptr, uint32_t flags = 0, float drawScale = 1.0f,
                  const BoundingBox* debugBox = nullptr);
    VModel* FindModelValue(std::string_view key) const;
    int32_t GetModelType(std::string_view key) const;
    void SetModelFlag(std::string_view key, bool visible);
    void SetModel(std::string_view key, VModel* model);
    void SetModelType(std::string_view key, int32_t type);
    void SetModelRange(std::string_view key, float value);
    /// Drops every entry without kPersistent.
    void RemoveCourseModels();
    /// Drops every entry of the drawable, so that it may be deleted.
    void RemoveDrawable(const IWorldDrawable* drawable);
    const std::vector<SceneModelEntry>& Entries() const { return m_entries; }
    /// The first entry of the key in the drawn order, or null.
    const SceneModelEntry* FindEntry(std::string_view key) const;

    // Options

    /// Impostors are on only while the option allows them; with `apply` the entries' pictures follow at once.
    void SetImpostors(bool on, bool apply);
    bool ImpostorsEnabled() const { return m_impostorsEnabled; }
    bool StaticBuffers() const { return m_staticBuffers; }
    /// The water's mirror images.
    void SetReflections(bool on);
    /// The weather follows a new wind.
    void OnWindChanged();

    // Fog, in yards

    /// With `reload`, reads the course's fog file first ("%s_fog.txt"; white from 100 to 400 yards without one).
    void LoadFog(bool reload);
    void ApplyFog() { LoadFog(false); }
    /// The fog's switch; the next LoadFog sets it again by the view.
    void SetFogEnabled(bool on) { m_fogEnabled = on; }
    bool FogEnabled() const { return m_fogEnabled; }
    float FogStart() const { return m_fogStart; }
    float FogEnd() const { return m_fogEnd; }
    uint32_t FogColour() const { return m_fogColour; }

    // Scenery

    /// Builds the water and the marker sprites of the course's hole, and reads its fog.
    void BuildFromCourse();
    /// Deletes the water and clears the marker sprites; the entries, the weather and the flowers stay.
    void ClearScenery();
    /// Weather 0 fine, 1 cloudy, 2 rain, 3 mist, 4 the lobby's sparkles; `force` rebuilds the elements.
    void SetupWeather(int weather, bool force);
    /// The scenery elements by kind, in the order built.
    struct Scenery;
    const Scenery& GetScenery() const { return *m_scenery; }
    Scenery& GetScenery() { return *m_scenery; }

    // The frame

    void Update(float seconds);
    void Render(VRenderView& view);
    const SceneFrameStats& FrameStats() const { return m_stats; }
    /// 255, or lower while the camera is within a model's box.
    uint8_t GetNearFadeAlpha(const SceneModelEntry& entry) const;

    // The console's debug commands

    void ToggleNames() { m_showNames = !m_showNames; }
    void SetDebugFlags(uint32_t flags) { m_debugFlags = flags; }
    void ToggleDebugFlags(uint32_t flags) { m_debugFlags ^= flags; }
    uint32_t DebugFlags() const { return m_debugFlags; }
    /// Answers "Transparent ON" or "Transparent OFF".
    const char* ToggleNearFade();
    bool NearFade() const { return m_nearFade; }
    /// Marks the route's classes on a grid over the course, and puts the ball at the shooter's place.
    void BuildRouteMarkers();

private:
    static constexpr float kImpostorStart = 800.0f;   ///< Beyond it a model with a picture cross-fades into it,
    static constexpr float kImpostorFadeEnd = 960.0f; ///< and beyond this only the picture is drawn.
    static constexpr int kCrossFadeGroupPolygons = 1024;

    struct ImpostorRecord {
        VModel* model = nullptr;
        float drawScale = 1.0f;
        const BoundingBox* debugBox = nullptr;
        int texture = 0;
        int polygons = 0;
    };
    struct DeferredDrawable {
        int32_t type = 0;
        IWorldDrawable* drawable = nullptr;
    };
    struct RouteMarker {
        Vec3 position;
        uint32_t colour = 0;
    };

    SceneModelEntry* FindMutable(std::string_view key);
    void CreateTextureView(SceneModelEntry& entry);
    void ApplyWeatherShadows(bool on);

    // world_scene_render.cpp
    void DrawSky(VRenderView& view);
    void DrawShadows(VRenderView& view);
    void RefreshImpostors(VRenderView& view);
    void DrawEntry(SceneModelEntry& entry, VRenderView& view);
    void DrawModel(VRenderView& view, VModel& model, float drawScale, const BoundingBox* debugBox);
    void DrawFadedModels(VRenderView& view);
    void DrawOverheadMarks(VRenderView& view);
    void DrawDebugPlanes(VRenderView& view);
    void DrawNames(VRenderView& view);
    float HorizontalDistance(const VModel& model) const;

    // impostors.cpp
    void DrawFarImpostors(VRenderView& view);
    void DrawCrossFadeGroup(VRenderView& view, std::vector<ImpostorRecord>& records, int depth, int total);
    void DrawImpostorQuad(VRenderView& view, const ImpostorRecord& record);

    bool LodOption() const;
    bool ReflectionOption() const;

    AppServices m_services;
    ISceneCourse* m_course = nullptr;
    std::unique_ptr<Scenery> m_scenery;
    bool m_fogEnabled = true;
    bool m_impostorsEnabled = false;
    bool m_staticBuffers = false;
    std::vector<SceneModelEntry> m_entries;

    std::vector<DeferredDrawable> m_lateOverlays, m_lateEffects;
    std::vector<ImpostorRecord> m_farImpostors, m_crossFades, m_fadedModels;
    int m_crossFadeTotal = 0;

    bool m_needsSort = false;
    std::vector<RouteMarker> m_routeMarkers;
    bool m_showNames = false;
    float m_fogStart = 100.0f, m_fogEnd = 400.0f;
    uint32_t m_fogColour = 0xFFFFFF;
    bool m_nearFade = true;
    uint32_t m_debugFlags = 0;
    SceneFrameStats m_stats;
};
