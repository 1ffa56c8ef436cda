// The golfers' frame and what their stance costs in it, with a device that draws nothing and with the real device
// drawing off-screen.
#include "benchmarks/round/characters/tube_golfers.h"
#include "benchmarks/support/targets.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "round/characters/golf_player.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/sim/sim_math.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/golfer/golfer_content.h"
#include "tests/support/round_sim/sim_course.h"

#include <epoxy/gl.h>

#include <memory>

namespace {

float Rolling(float x, float z)
{
    return 3 * sim::Sin(x * 0.013f) * sim::Cos(z * 0.011f) + 0.5f * sim::Sin(x * 0.07f + z * 0.05f);
}

/// A round of four tube golfers on a rolling hole of about 20,000 triangles, the first at the ball.
struct FourGolfers {
    explicit FourGolfers(RigVideo video = RigVideo::DrawsNothing) : app(GolferFiles(), video), data(GolferTables())
    {
        course.SetTerrain({GridMesh(-500, -500, 500, 500, 100, 100, Rolling, kFairwayTexture)});
        course.ball->position = {10, Rolling(10, 20) + course.ball->radius, 20};
        club = SeatTubeGolfers(player, round, data.game, *course.world, 4, outfits);
        // From behind the ball, as the aim's camera stands, with the golfer in view.
        const Vec3 ball = course.ball->position;
        app.View().SetViewMatrix(VAimMatrix(ball + Vec3{0, 4, -12}, ball + Vec3{0, 2, 0}));
        app.View().UpdateProjection();
    }
    ~FourGolfers()
    {
        player.OnRelease();
        ReleaseModel(Resources(), club);
    }

    /// What the golfers do in one frame: their clocks and the current one placed, posed and drawn.
    void Frame()
    {
        player.Update(app.Step());
        player.Render();
        if (VModel* body = player.Model(0)->GetModel())
            body->RenderFrames(app.View(), false);
        club->RenderFrames(app.View(), false);
    }

    AppRig app;
    GameDataRig data;
    TubeOutfits outfits; ///< What the seats wear, handed out by the round.
    RoundDocument round;
    SimCourse course;
    VModel* club = nullptr;
    CGolfPlayer player;
};

void GolferFrame(benchmark::State& state)
{
    FourGolfers golfers;
    for (auto _ : state)
        golfers.Frame();
}
BENCHMARK(GolferFrame);

/// The same frame drawn by the real device off-screen, from its start to the finished picture.
void GolferFrameDrawn(benchmark::State& state)
{
    FourGolfers golfers(RigVideo::Real);
    for (auto _ : state) {
        golfers.app.NextFrame();
        golfers.Frame();
        glFinish();
    }
    const VFrameStats stats = golfers.app.Video().GetFrameStats();
    state.counters["triangles"] = stats.triangles;
    state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(GolferFrameDrawn);

void TakeStance(benchmark::State& state)
{
    FourGolfers golfers;
    float yaw = 0;
    for (auto _ : state) {
        yaw += 0.01f;
        const float aim = yaw;
        golfers.player.OnMessage(ActorMessage(PM_SET_AIM, MessageArg(&aim)));
    }
}
BENCHMARK(TakeStance);

void CountStanceDirections(benchmark::State& state)
{
    FourGolfers golfers;
    const Vec3 ball = golfers.course.ball->position;
    for (auto _ : state)
        benchmark::DoNotOptimize(golfers.player.CountStanceDirections(ball));
}
BENCHMARK(CountStanceDirections);

RATIO_TARGET("the stance against the golfers' frame", "TakeStance", "GolferFrame", 0.01);
RATIO_TARGET("counting the stance directions against the golfers' frame", "CountStanceDirections", "GolferFrame", 0.05);
RATIO_TARGET("the stance against the golfers' frame drawn by the real device", "TakeStance", "GolferFrameDrawn", 0.01);
RATIO_TARGET("counting the stance directions against the golfers' frame drawn by the real device",
             "CountStanceDirections", "GolferFrameDrawn", 0.05);

} // namespace
