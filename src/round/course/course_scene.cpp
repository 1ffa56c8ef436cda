// What the course data hands to the world scene and the shadows when a hole loads, and takes back when it goes.
#include "round/course/course_data.h"

#include "app/app_state.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/model/model.h"
#include "engine/model/model_group.h"
#include "engine/model/shared_models.h"
#include "round/scene/shadow_manager.h"
#include "round/sim/collision_source.h"

#include <cfloat>

namespace {

// The name under which BuildStaticGroups registers its entry and later finds it again.
constexpr const char* kStaticGroupKey = "StaticPetGrp";
// EnterScene, HandTerrainToScene and LeaveScene must name the same receiver, so that the last one
// reaches what the others have set.
constexpr const char* kTerrainReceiver = "bg";
// In an object's kind byte.
constexpr uint8_t kObjectNoImpostor = 0x10; ///< Never drawn as a picture far away,
constexpr float kLargeModelSize = 128.0f;   ///< nor is a model larger than this.
constexpr uint8_t kObjectNoNearFade = 0x08; ///< Never faded near the camera.

// Reads the stored bounds, so ComputeBounds has to run before it. Without a model the floor is 0.
float FloorOf(const VModel* model)
{
    return model ? model->Bounds().min.y : 0.0f;
}

} // namespace

void CCourseData::EnterScene()
{
    // A reference to the scene's own light: the assignment below changes it in place, and this
    // must happen before the models are lit with it.
    VLight& sun = SceneLight();
    sun = {VLightKind::Directional, m_light.direction, m_light.diffuse, m_light.ambient, m_light.specular};
    for (const Object& object : m_objects) {
        if (object.model) {
            object.model->ComputeBounds(true);
            object.model->ApplyLight(sun);
        }
    }
    if (m_terrainModel) {
        // The terrain shows its corner colours, lit once and for all.
        m_terrainModel->SetLightingFlags(LightingFlag::kPerVertex);
        // The floor that the shadows get at the end is the lowest y of these bounds.
        m_terrainModel->ComputeBounds(true);
    }

    CWorldScene* scene = CWorldScene::Of(m_round);
    // Without a world scene m_inScene stays as it was, while the light, the bounds and the shadow
    // receiver are set up all the same.
    if (scene) {
        scene->SetCourse(this);
        m_inScene = true;
        if (m_terrainModel)
            scene->AddModel(SceneDrawClass::kTerrain, m_terrainModel, nullptr, m_terrain.modelName.View(), nullptr,
                            SceneModelFlag::kNoNearFade | SceneModelFlag::kNoImpostor);
        for (const Object& object : m_objects) {
            if (!object.model)
                continue;
            const HoleObjectRecord& record = object.record;
            // Every kind but the static one counts as moving, and goes into the other draw class
            // as a carried model.
            const bool moving = record.Kind() != kObjectStatic;
            // The byte holds the kind in the bits of kKindMask and options in the rest. With the
            // kind masked off, 0x18 among the rest sets both options tested below.
            const uint8_t flags = record.kindByte & ~HoleObjectRecord::kKindMask;
            uint32_t entryFlags = moving ? SceneModelFlag::kCarried : 0;
            if ((flags & kObjectNoImpostor) || object.model->Sphere().radius > kLargeModelSize)
                entryFlags |= SceneModelFlag::kNoImpostor;
            if (flags & kObjectNoNearFade)
                entryFlags |= SceneModelFlag::kNoNearFade;
            scene->AddModel(moving ? SceneDrawClass::kCourseObject : SceneDrawClass::kStatic, object.model, nullptr,
                            record.modelName.View(), &record.world, entryFlags, 1.0f, &record.secondBox);
        }
    }
    if (CShadowManager* shadows = CShadowManager::Of(m_round))
        shadows->SetReceiver(kTerrainReceiver, m_terrainModel, FloorOf(m_terrainModel));
}

// Called between the loading of a new terrain and the release of the old one, so that neither the
// scene nor the shadows are left with a released model. The new model may be null, if it did not
// load.
void CCourseData::HandTerrainToScene(VModel* previous)
{
    if (m_terrainModel)
        m_terrainModel->ComputeBounds(true);
    // The terrain's entry exists only after EnterScene; before that there is nothing to exchange.
    if (CWorldScene* scene = CWorldScene::Of(m_round); scene && m_inScene)
        scene->SetModel(m_terrain.modelName.View(), m_terrainModel);
    if (CShadowManager* shadows = CShadowManager::Of(m_round))
        shadows->SetReceiver(kTerrainReceiver, m_terrainModel, FloorOf(m_terrainModel));
    (void)previous;
}

// The groups and the shadow receiver are dropped even if the course never entered the scene.
// Clearing m_inScene at the end also stops ScaleLight from writing the scene's light.
void CCourseData::LeaveScene()
{
    m_staticGroups.groups.clear();
    if (CShadowManager* shadows = CShadowManager::Of(m_round))
        shadows->SetReceiver(kTerrainReceiver, nullptr, 0);
    CWorldScene* scene = CWorldScene::Of(m_round);
    if (!scene || !m_inScene)
        return;
    scene->RemoveCourseModels();
    // Another course may have taken the scene over by now, and its pointer must stay.
    if (scene->Course() == this)
        scene->SetCourse(nullptr);
    m_inScene = false;
}

// Has to follow the last change to the terrain's meshes, since the buffers are filled from them.
// Without static buffers only the lighting flags are set.
void CCourseData::PrepareTerrainBatch()
{
    const CWorldScene* scene = CWorldScene::Of(m_round);
    if (!m_terrainModel)
        return;
    m_terrainModel->SetLightingFlags(LightingFlag::kPerVertex);
    if (scene && scene->StaticBuffers())
        m_terrainModel->BuildBuffers(true);
}

void CCourseData::BuildStaticGroups()
{
    CWorldScene* scene = CWorldScene::Of(m_round);
    if (!scene || !scene->StaticBuffers() || !Owner())
        return;
    // The corner colours, the tiles and the cup changed the terrain's meshes after its buffers were filled.
    PrepareTerrainBatch();
    // Asked before the clear below, which would make the first test fail. The scene's entry points
    // at m_staticGroups itself, so a second build refills the groups and adds no entry.
    const bool registered = !m_staticGroups.groups.empty() || scene->FindEntry(kStaticGroupKey);
    m_staticGroups.groups.clear();
    for (size_t row = 0; row < m_objects.size();) {
        const Object& first = m_objects[row];
        size_t end = row + 1;
        // Only neighbours with the same model name form a run: the order A, A, B, A gives three
        // runs and not two.
        while (end < m_objects.size() && m_objects[end].record.modelName.View() == first.record.modelName.View())
            ++end;
        // The first object decides whether its run is grouped at all; within the run, objects that
        // are not static or have no model are then left out one by one.
        if (first.record.Kind() == kObjectStatic && first.model) {
            std::vector<VModel*> models;
            std::vector<Matrix43> places;
            for (size_t i = row; i < end; ++i) {
                if (m_objects[i].model && m_objects[i].record.Kind() == kObjectStatic) {
                    models.push_back(m_objects[i].model);
                    places.push_back(m_objects[i].record.world);
                }
            }
            if (auto group = CreateModelGroup(*Owner(), models, places))
                m_staticGroups.groups.push_back(std::move(group));
        }
        row = end;
    }
    if (!registered)
        scene->AddModel(SceneDrawClass::kStatic, nullptr, &m_staticGroups, kStaticGroupKey, nullptr,
                        SceneModelFlag::kNoImpostor);
}

CCourseData::StaticGroups::StaticGroups() = default;
CCourseData::StaticGroups::~StaticGroups() = default;

void CCourseData::StaticGroups::Draw()
{
    VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    view->MarkDirty();
    view->SetStateBlock(SceneLight());
    for (const auto& group : groups) {
        group->UpdateTransforms(*view);
        group->Render(*view);
    }
}

// The pointer leads into the current terrain model, so it must not be kept across ShowDetailTiles,
// which can replace and release that model.
const BoundingBox* CCourseData::TerrainBox() const
{
    return m_terrainModel ? &m_terrainModel->Bounds() : nullptr;
}

// Draws the models straight into the given view, past the scene's entries and the static groups,
// so static objects are drawn one by one here.
void CCourseData::DrawInto(VRenderView& view)
{
    if (m_terrainModel)
        m_terrainModel->RenderFrames(view, true, 1.0f, false, false);
    for (const Object& object : m_objects) {
        if (object.model)
            object.model->RenderFrames(view, true, 1.0f, false, false);
    }
}
