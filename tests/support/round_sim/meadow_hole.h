// The sample course installed in a game folder of its own and mounted, its first hole loaded into a collision world
// with the cup at the first pin. The target that includes this links round_course, sample_content and gamedata_rig.
#pragma once

#include "engine/core/resources/resource_manager.h"
#include "gamedata/tables/game_data_tables.h"
#include "round/course/course_data.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_folder.h"

class MeadowHole {
public:
    static constexpr Vec3 kTee{96, 0, 224};
    static constexpr Vec3 kPin{1132, 0, 232};

    /// The options shape the hole's loading as the game's do.
    explicit MeadowHole(const COptions& options)
    {
        loaded = m_sample.Installed() && data.game.GetDataTables().Load();
        data.game.round.courseData = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, 0));
        loaded = loaded && data.game.round.courseData;
        course.SetOwner(&Resources());
        loaded = loaded && course.Load("meadow_01.gbin", &options);
        if (!loaded)
            return;
        course.AttachCollision(collision);
        course.EnterScene();
        HoleFacts facts = collision.Facts();
        facts.cup = Ground(kPin.x, kPin.z);
        facts.teeSpot = Ground(kTee.x, kTee.z);
        collision.SetHoleFacts(facts);
        collision.StartHole();
    }
    ~MeadowHole() { course.Clear(); }
    MeadowHole(const MeadowHole&) = delete;
    MeadowHole& operator=(const MeadowHole&) = delete;

    Vec3 Ground(float x, float z) { return collision.GetGroundHeight(x, 100, z, false); }
    Vec3 Cup() const { return collision.Facts().cup; }

private:
    SampleFolder m_sample;

public:
    GameDataRig data;
    bool loaded = false;
    CCourseData course{nullptr, nullptr};
    CBallState ball;
    CCourseCollision collision{ball};
};
