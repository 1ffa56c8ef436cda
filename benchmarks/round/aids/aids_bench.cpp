// What the aiming aids cost against the frame of hole 1 with its four golfers on a device that draws nothing: the
// putting guide's prediction, the longest piece of work that they do in one update, within a tenth of it, and a frame
// of the grid, the spot, the guide's ribbon and the ball's shadow, updates and drawing, within a fifth. The same aids
// on the real device are measured against hole 1's drawn frame with the round camera's benchmarks.
#include "benchmarks/round/aids/aiming_aids.h"
#include "benchmarks/round/characters/hole_one.h"
#include "benchmarks/support/targets.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/render/render_view.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/shot/guide_line.h"
#include "round/sim/club_set.h"
#include "support/content/test_content.h"
#include "support/device/null_video_device.h"
#include "support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

namespace {

/// A flat green with the ball at the origin and the cup `distance` ahead along +x, aimed at as the round aims, with
/// that club in hand.
struct FlatGreenPutt {
    FlatGreenPutt(float distance, int club)
    {
        std::vector<CollisionMesh> ground;
        ground.push_back(GridMesh(
            -200, -200, 800, 200, 20, 8, [](float, float) { return 0.0f; }, kGreenTexture));
        course.SetTerrain(std::move(ground));
        course.StartHole({distance, 0, 0});
        round.AllocPlayers(1);
        round.AllocHoles();
        round.CurrentHole()->pinPosition = {distance, 0, 0};
        round.aimYaw = aim;
        round.aimFrame.zAxis = {1, 0, 0};
        course.ball->position = {0, CBallState::kRadius, 0};
        course.ball->lie = 2;
        clubs.SelectClub(club);
    }

    SimCourse course;
    TestRound round;
    CClubSet clubs{course.world.get(), &round};
    float aim = -1.5707964f; // towards +x
};

/// The cup far enough ahead that the path is cut at its 80 points.
void GuidePrediction(benchmark::State& state)
{
    FlatGreenPutt putt(600, CClubSet::kFirstPutter);
    CGuideLine guide;
    guide.TakeRound(putt.round);
    guide.Bind(*putt.course.world, putt.clubs);
    for (auto _ : state) {
        guide.Predict();
        benchmark::DoNotOptimize(guide.count);
    }
    if (guide.count != CGuideLine::kMaxPoints)
        state.SkipWithError("the path should be cut at 80 points");
}

/// Counts what reaches it, and draws nothing.
struct CountingDevice : NullVideoDevice {
    void DrawPolygon(std::span<const VVertex* const>, uint32_t) override { ++draws; }
    void DrawIndexed(std::span<const VVertex* const>, std::span<const uint16_t>, uint32_t) override { ++draws; }
    int64_t draws = 0;
};

/// A putt of 40 units on a flat green, with every aid set up as the round has them, in a view of the green.
void AidsFrame(benchmark::State& state)
{
    FlatGreenPutt putt(40, CClubSet::kFirstPutter + 1);

    CountingDevice device;
    TestContent content;
    const VDib white = SolidImage(32, 32, 0xFFFFFFFF);
    for (const char* name : {"[slope.jpg", "{indicator.bmp", "[falling.jpg", "[target_hole_posi.jpg", "[font_wind.jpg",
                             "[nplayer.jpg", "~Track.jpg", "[ball_shadow.jpg"})
        content.Manager().CreateTexture(name, white);
    content.Manager().SetVideoDevice(&device);
    VRenderView view;
    view.SetOwner(&content.Manager());
    view.BeginFrame(0, FrameStart::kAll);
    SceneCamera() = VAimMatrix({-12, 6, 0}, {30, 0, 0});
    view.SetViewMatrix(SceneCamera());
    view.UpdateProjection();

    AimingAids aids(putt.round, *putt.course.world, putt.clubs, putt.aim);
    for (auto _ : state) {
        aids.Update();
        aids.DrawInto(view);
    }
    state.counters["draws"] = double(device.draws) / double(state.iterations());
    if (device.draws == 0)
        state.SkipWithError("the aids should draw");
}

void GolferFrame(benchmark::State& state)
{
    GolfersOnHoleOne hole;
    for (auto _ : state)
        hole.Frame();
}

} // namespace

BENCHMARK(AidsFrame)->Iterations(500);
BENCHMARK(GolferFrame);
BENCHMARK(GuidePrediction)->Iterations(200);
RATIO_TARGET("the putting guide's prediction of 80 points against the frame of hole 1 with four golfers",
             "GuidePrediction", "GolferFrame", 0.1);
RATIO_TARGET("the grid, spot, guide and ball shadow's frame against the frame of hole 1 with four golfers", "AidsFrame",
             "GolferFrame", 0.2);
