// The course background of a round ("GolfBg"): loads each hole into the round document's course data, sets up the
// sky, the tee, the pin, the grid point, the hole route and the scenery, loads the award hole, and builds the
// camera's fly-over path. It draws nothing itself: the world scene and the sky draw what it loads.
#pragma once

#include "base/math/vec3.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGolfBg : public IActor, public HeldRound {
    DECLARE_CLASS(CGolfBg, IActor);

public:
    ~CGolfBg() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask&) override {}
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    /// The hole of the document's hole number, after the first.
    void LoadNextHole(bool withAmbience);
    void SetupHole();
    void LoadAwardHole();
    /// A closed chain of quadratic pieces (midpoint, control point, midpoint, ...) over the hole and back.
    std::vector<Vec3> FlyoverPath();

private:
    /// The round cannot go on without its hole: its rules end it with a notice.
    void RefuseHole(std::string_view file);
    bool LoadHoleFile(const std::string& name);
};

/// The fly-over path of a route (its last point the pin, all heights 0) from the tee. `raise` lifts a point above
/// the ground, `chance` gives the two random numbers whose oddness picks the sides of the turns.
std::vector<Vec3> BuildFlyoverPath(const std::vector<Vec3>& route, const Vec3& tee,
                                   const std::function<Vec3(const Vec3&, bool keepWater)>& raise,
                                   const std::function<int()>& chance);

/// The award scene's file of a course: "%s_rank.gbin".
std::string AwardFileName(std::string_view stem);

/// The sky of the course `stem` loaded again into the round's sky: its first sky, its clouds' picture, both background
/// animations and the sun flare. Without a round or a sky, nothing.
void ReloadCourseSky(RoundDocument* round, std::string_view stem);
