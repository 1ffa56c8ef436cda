// Hole 1 of the built sample course as the course background loads it, in a round of its own, drawn by the world scene
// with its sky and shadows, on the real device or on one that draws nothing. Unless its golfers are the caller's, a
// tree by the tee stands in for a character and casts its shadow. The target that includes this links round_scene,
// round_course, round_sim, app_rig, gamedata_rig and sample_content.
#pragma once

#include "base/random.h"
#include "engine/core/render/scene_light.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/tables/game_data_tables.h"
#include "round/course/course_data.h"
#include "round/data/round_document.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/sky.h"
#include "round/scene/world_scene.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_folder.h"
#include "tests/support/round_sim/test_round.h"

#include <optional>

class MeadowHoleScene : public AppRig {
public:
    static constexpr Vec3 kTee{96, 0, 224};
    static constexpr Vec3 kPin{1132, 0, 232};

    /// What stands for the round's characters: the tree by the tee, or nothing where the caller brings golfers.
    enum class Characters { kTree, kNone };

    explicit MeadowHoleScene(VVertexProcessing processing, RigVideo video = RigVideo::Real,
                             Characters characters = Characters::kTree)
        : AppRig({}, video, processing)
    {
        installed = sample.Installed() && data.game.GetDataTables().Load();
        data.game.round.courseData = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, 0));
        if (!installed || !data.game.round.courseData)
            return;

        scene = (round.worldScene = MakeSlot<CWorldScene>(&round, TaskServices())).get();
        shadows = (round.shadows = MakeSlot<CShadowManager>(Resources(), true)).get();
        shadows->AttachReceiver("bg");
        if (characters == Characters::kTree)
            shadows->AddGroup("char", ShadowGroup::kNeverMerged, "sun", SceneLight());
        round.sky = OwnedSlot<CSky>(new CSky(&round), [](CSky* sky) { delete sky; });
        course.SetOwner(&Resources());
        loaded = course.Load("meadow_01.gbin", &Options());
        if (!loaded)
            return;
        course.AttachCollision(WorldOf(round).collision);
        round.sky->Load("meadow");
        round.sky->SetTexture("meadow_cloud.dds");
        round.sky->LoadBackgroundAnim2();
        round.sky->LoadBackgroundAnim();
        round.sky->CreateSunFlare();
        SeedRandom(19);
        round.sky->InitClouds(CSky::kMaxClouds, 9.0f / 1.0f + 1.0f);
        shadows->SetLightByName("sun", SceneLight());
        scene->BuildFromCourse();
        course.Release(true);

        if (characters == Characters::kNone)
            return;
        // A tree by the tee stands in for a character and casts its shadow.
        caster = LoadModel(Resources(), "meadow_tree.pet");
        if (caster) {
            const Vec3 spot = Ground(kTee.x + 40, kTee.z + 10);
            caster->SetWorldMatrix(nullptr, Matrix43::Translation(spot));
            caster->UpdateTransforms(nullptr);
            caster->ComputeBounds(true);
            caster->ApplyLight(SceneLight());
            shadows->AddCaster("char", nullptr, caster, true);
            scene->AddModel(SceneDrawClass::kRoundObject, caster, nullptr, "PLAYER_0", nullptr,
                            SceneModelFlag::kPersistent);
        }
    }

    ~MeadowHoleScene()
    {
        course.Clear();
        round.shadows.reset();
        round.sky.reset();
        round.worldScene.reset();
        if (caster)
            ReleaseModel(Resources(), caster);
    }

    Vec3 Ground(float x, float z) { return WorldOf(round).collision.GetGroundHeight(x, 500, z, false); }

    SampleFolder sample;
    GameDataRig data;
    TestRound round{data.game};
    CWorldScene* scene = nullptr;      ///< The round's.
    CShadowManager* shadows = nullptr; ///< The round's.
    CCourseData course{&round, nullptr};
    VModel* caster = nullptr;
    bool installed = false;
    bool loaded = false;
};
