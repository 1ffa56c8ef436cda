// The putting guide's prediction, the longest piece of work that the aiming aids do in one update, held to a tenth of
// a game room's frame with four figures (until a round's frame with its golfers can be measured).
#include "benchmarks/lobby/game_room/game_room_frame.h"
#include "round/data/round_document.h"
#include "round/shot/guide_line.h"
#include "round/sim/club_set.h"
#include "support/round_sim/sim_course.h"

namespace {

/// A flat green with the cup far enough ahead that the path is cut at its 80 points.
void GuidePrediction(benchmark::State& state)
{
    SimCourse course;
    std::vector<CollisionMesh> ground;
    ground.push_back(GridMesh(
        -200, -200, 800, 200, 20, 8, [](float, float) { return 0.0f; }, kGreenTexture));
    course.SetTerrain(std::move(ground));
    course.StartHole({600, 0, 0});
    RoundDocument round;
    round.AllocPlayers(1);
    round.AllocHoles();
    round.CurrentHole()->pinPosition = {600, 0, 0};
    round.aimYaw = -1.5707964f; // towards +x
    round.aimFrame.zAxis = {1, 0, 0};
    course.ball->position = {0, CBallState::kRadius, 0};
    course.ball->lie = 2;
    CClubSet clubs(course.world.get());
    clubs.SelectClub(CClubSet::kFirstPutter);
    CGuideLine guide;
    guide.Bind(*course.world, clubs);
    for (auto _ : state) {
        guide.Predict();
        benchmark::DoNotOptimize(guide.count);
    }
    if (guide.count != CGuideLine::kMaxPoints)
        state.SkipWithError("the path should be cut at 80 points");
}

} // namespace

BENCHMARK(RoomFrame)->Arg(4)->Iterations(300);
BENCHMARK(GuidePrediction)->Iterations(200);
RATIO_TARGET("the putting guide's prediction of 80 points against a game room's frame with four figures",
             "GuidePrediction", "RoomFrame/4", 0.1);
