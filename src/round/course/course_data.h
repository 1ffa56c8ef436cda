// The hole on show: its layout, its textures and surface classes, the terrain's and the objects' models, and what
// the collision world is given of them.
//
// Load reads every section of the hole file through ReadHoleFile before it loads a texture or a model; a file that
// cannot be read, is of another version, or does not hold (counts, sizes, variants, coordinates, or a corner-colour
// block that does not fit the terrain model) is refused with one log line and the message box for it, and leaves the
// course data empty. The objects keep their rows in the order of their model names (without regard to case), then
// flags, then kind. AttachCollision fills a collision world; Release gives the models and textures back.
#pragma once

#include "engine/core/common/engine_object.h"
#include "engine/core/devices/light.h"
#include "engine/core/render/world_drawable.h"
#include "particles/fx_object.h"
#include "round/course/mover_poser.h"
#include "round/data/hole_records.h"
#include "round/data/surface_classes.h"
#include "round/scene/world_scene.h"
#include "round/sim/hole_layout.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class COptions;
class RoundDocument;
class CCourseCollision;
class CFxManager;
class CWind;
class VFrame;
class VModel;
class VModelGroup;

/// The sun of a hole: the direction it shines in and its three colours, scaled by the round's brightness.
struct HoleLight {
    int32_t kind = 2; ///< Directional.
    Vec3 direction;
    uint32_t diffuse = 0xFFFFFF, ambient = 0x808080, specular = 0xFFFFFF;
};

/// A sound of the hole, from a sound area or from a "sound" frame of an object: the sound's name and loudness, how far
/// it carries, and the box that it fills.
struct HoleSoundSource {
    std::string name;
    float level = -1.0f;
    float range = 60.0f;
    std::array<Vec3, 3> halfAxes{};
    Vec3 centre;
};

/// The effect of an area of type 6: a sprite or a sequence at the area's centre.
struct HoleEffectSlot {
    int area = -1; ///< Its index in the areas.
    FxHandle sprite;
    FxHandle sequence;
    Matrix43 rotation;                                         ///< From the area's three angles; no translation.
    std::shared_ptr<Vec3> position = std::make_shared<Vec3>(); ///< The box's centre, which the effect follows.
    Vec3 drift;
};

class CCourseData : public VResource, public HoleLayout, public ISceneCourse {
public:
    static constexpr size_t kMaxEffectSlots = 256;
    static constexpr int kTerrainIndex = 0xffff; ///< Stands for the terrain among the objects' indices.

    struct Object {
        HoleObjectRecord record;
        VModel* model = nullptr; ///< Null when its model is missing.
        float windFactor = 1.0f; ///< From the "center" frame's "*wind".
        uint8_t noCollision = 0; ///< From the "center" frame's "*nocol".
        uint8_t shade = 0;
        std::vector<FxHandle> effects; ///< Those that its frames' "*fx" started.
    };

    /// Without a round the hole keeps its own surface classes, full brightness and its own day or night.
    /// The hole's objects and areas run their effects on `effects`, none without.
    CCourseData(RoundDocument* round, CFxManager* effects) : m_round(round), m_effects(effects) {}
    ~CCourseData() override;
    CCourseData(const CCourseData&) = delete;
    CCourseData& operator=(const CCourseData&) = delete;

    /// Through the resource manager that owns it. The course kind and the property file come from the game state's
    /// course record (kind 0 and no property file without one), the hole and the brightness from its round.
    /// The options tell whether the terrain is tinted by its slope and whether the shadow map's detail tiles load;
    /// neither without them.
    bool Load(std::string_view fileName, const COptions* options);
    /// Hands the terrain and the objects, in row order, to the world, and the layout and the movers' poser with them.
    /// False when the world refuses the hole: its grid would take more memory than any hole of the game needs.
    bool AttachCollision(CCourseCollision& world);
    /// Finishes a loaded hole: with `cutCup` (a hole of a round) the cup is cut into the green.
    void Release(bool cutCup);
    /// Gives every model and texture of the hole back and leaves the course data empty.
    void Clear();

    // Detail tiles and the cup (course_tiles.cpp).

    /// "<hole>.sbin": its tiles become meshes of the terrain and the terrain under them is cut to fit. False, with
    /// the terrain as loaded, when the file is missing or does not fit it.
    bool LoadDetailTiles();
    /// Off hides the tiles; on shows them, or when none were loaded and loading has not failed before, loads the
    /// terrain again with them.
    void ShowDetailTiles(bool on);
    /// Cuts the cup at the current hole's pin, when the hole has a pin marker.
    void CutCup();
    /// Writes the hole file's corner colours (four bytes each, mesh by mesh and corner by corner) into the terrain's
    /// vertices, scaled by the round's brightness; a corner whose alpha is 0 makes its vertex see-through.
    void ApplyCornerColours(ByteSpan colours);
    /// A terrain model of this hole's own. The first user of a model file is the cache's master, which later users
    /// are copied from; since tiles and the cup change the terrain, the master is held unchanged beside it.
    VModel* LoadOwnTerrain();
    bool DetailTilesMissing() const { return m_tilesMissing; }

    /// The terrain's and every object's models are drawn so (a VRenderMode).
    void SetRenderMode(int mode);
    /// Hands the round's wind to the effects of the hole; only for course data made with a round that has a world.
    void UpdateObjects();
    const std::vector<int>& DetailTileTextures() const { return m_tileTextures; }

    const std::string& FileName() const { return m_fileName; }
    const HoleObjectRecord& Terrain() const { return m_terrain; }
    VModel* TerrainModel() const { return m_terrainModel; }
    const std::vector<Object>& Objects() const { return m_objects; }
    size_t AnimatedObjects() const;
    /// The model names that did not load, each once.
    const std::vector<std::string>& MissingModels() const { return m_missingModels; }
    const HoleLight& Light() const { return m_light; }
    /// The same as the engine's lights take it.
    VLight SunLight() const
    {
        return {VLightKind::Directional, m_light.direction, m_light.diffuse, m_light.ambient, m_light.specular};
    }

    // Look-ups and what the objects carry (course_options.cpp).

    /// The object of that model name, or null; an empty name gives the terrain.
    const HoleObjectRecord* FindObject(std::string_view name) const;
    /// 255 for the terrain's index; 0 for an index that names no object.
    uint8_t GetObjectShade(int index) const;
    /// The terrain's for its index; 1 for an index that names no object.
    float GetObjectWind(int index) const;
    /// Lends the wind to every effect, and to each effect slot the wind at its place.
    void UpdateObjects(const CWind& wind);
    /// Lights the terrain and every object model again with the scene's light.
    void RelightModels();
    /// The sun's three colours times the factor, which compounds over calls; while the hole is on show the scene's
    /// light follows and the models are lit again.
    void ScaleLight(float factor);
    const std::vector<HoleSoundSource>& SoundSources() const { return m_soundSources; }
    const std::vector<HoleEffectSlot>& EffectSlots() const { return m_effectSlots; }
    /// 0xffff for a terrain with an "npc" frame.
    const std::vector<uint32_t>& NpcList() const { return m_npcList; }
    float TerrainWind() const { return m_terrainWind; }

    /// The spread of the objects' triangle counts, in hundreds, with their sum, mean, extremes and deviation, and the
    /// hole's texture count. Objects without a model are left out; fewer than two objects have a deviation of 0.
    std::string StatisticsText(std::string_view stem, int holeNumber) const;
    /// Writes the statistics to "statistics/%s_%02d_stat.txt" in `folder`, whole or not at all.
    bool WriteStatistics(std::string_view folder, std::string_view stem, int holeNumber) const;
    bool NightHole() const { return m_night; }

    // The world scene and the shadows (course_scene.cpp).

    /// Lights the models by the hole's sun, gives the terrain and the objects to the world scene, whose course this
    /// becomes, and the terrain to the shadows' receiver "bg".
    void EnterScene();
    /// Takes the hole's entries out of the scene, and this course with them.
    void LeaveScene();
    /// The static objects, one group per run of one model, drawn from the device's buffers as "StaticPetGrp".
    void BuildStaticGroups();
    /// Fills the terrain's device buffers again from its meshes, when the scene draws from buffers.
    void PrepareTerrainBatch();
    /// Hands a terrain model that was loaded anew (or null) to the scene's entry and to the shadows.
    void HandTerrainToScene(VModel* previous);

    const HoleLayout& Layout() const override { return *this; }
    int ObjectCount() const override { return static_cast<int>(m_objects.size()); }
    const BoundingBox* TerrainBox() const override;
    void DrawInto(VRenderView& view) override;

    /// Used when no round document lends its own.
    SurfaceClassTable ownClasses;
    /// Poses the objects' models by their rows.
    CMoverPoser poser;

private:
    /// The static groups, drawn in the scene's turn for static models.
    struct StaticGroups final : IWorldDrawable {
        StaticGroups();
        ~StaticGroups();
        void Draw() override;
        std::vector<std::unique_ptr<VModelGroup>> groups;
    };

    bool Refuse(std::string_view reason);
    void ReleaseKeptTextures();
    /// Into the round's table (or the own one): false, with a message to the user, when the file does not load.
    bool LoadProperties(std::string_view propertyFile);
    /// Sound areas become sound sources.
    void LoadSoundAreas();
    /// Level ground keeps the blue of its corners, ground that faces down their red.
    void ApplySlopeTint();
    /// The terrain's "center" and "npc" frames.
    void ReadTerrainNodes();
    /// What an object model's frames ask for: hidden by day or by night, out of the fog, sounds, effects.
    void ApplyObjectOptions(Object& object, bool dayRound);
    void StartFrameEffect(Object& object, const VFrame& frame, std::string_view file);
    /// The effect areas, but the cannon's, up to kMaxEffectSlots.
    void LoadEffectSlots();
    /// Stops the effects of the slots and the objects, and forgets the sources and the slots.
    void ClearOptions();

    RoundDocument* m_round;
    CFxManager* m_effects;
    std::string m_fileName;
    HoleObjectRecord m_terrain;
    VModel* m_terrainModel = nullptr;
    VModel* m_terrainMaster = nullptr;
    std::vector<Object> m_objects;
    std::vector<int> m_textureHandles;
    std::vector<int> m_keptTextures; ///< The previous hole's, until Release.
    std::vector<std::string> m_missingModels;
    HoleLight m_light;
    StaticGroups m_staticGroups;
    bool m_inScene = false;
    bool m_night = false;
    std::vector<int> m_tileTextures;
    bool m_tilesMissing = false;
    int m_cupTexture = 0;
    std::vector<HoleSoundSource> m_soundSources;
    std::vector<HoleEffectSlot> m_effectSlots;
    std::vector<uint32_t> m_npcList;
    float m_terrainWind = 1.0f;
};
