#include "round/effects/effect_world.h"

#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/widgets/running_round.h"

#include <cassert>

namespace {

/// The effects of the game's manager outlive any one round: they see the course of the round that runs.
CCourseCollision& Course()
{
    RoundDocument* round = RunningRound();
    assert(round);
    return WorldOf(*round).collision;
}

} // namespace

float CAppEffectWorld::GroundHeight(const Vec3& point)
{
    return Course().GetGroundHeight(point.x, point.y, point.z, false).y;
}

bool CAppEffectWorld::IsWater(const Vec3& point)
{
    CCourseCollision& world = Course();
    return world.FindWaterBox(point) || world.GetLie(point) == kGroundWater;
}

uint8_t CAppEffectWorld::SurfaceKind(const Vec3& point)
{
    return Course().GetLie(point);
}

std::string CAppEffectWorld::CourseStem() const
{
    const CGameInfo* game = GameOf(RunningRound());
    const CourseData* course = game ? game->round.courseData : nullptr;
    return course ? std::string(course->fileStem.View()) : std::string();
}

Matrix43 CAppEffectWorld::Camera() const
{
    return SceneCamera();
}

IEffectWorld& AppEffectWorld()
{
    static CAppEffectWorld world;
    return world;
}

int CAppEffectWorld::CourseNumber() const
{
    // The variant bit does not count, but 253 stays itself.
    const CGameInfo* game = GameOf(RunningRound());
    if (!game)
        return 0;
    const uint8_t course = game->round.course;
    return course == 253 ? 253 : course & 0x7F;
}
