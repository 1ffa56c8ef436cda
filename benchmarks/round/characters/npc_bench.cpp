// What the hole's NPCs cost, with a device that draws nothing: the update of many wanderers, and the frame of hole 1
// with four golfers, the caddie and the hole's NPCs against the same frame with one golfer alone.
#include "base/random.h"
#include "benchmarks/round/characters/hole_one.h"
#include "benchmarks/round/characters/tube_golfers.h"
#include "benchmarks/support/targets.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "round/characters/golf_player.h"
#include "round/characters/npc.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/scene/world_scene.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/golfer/golfer_content.h"
#include "support/model/test_figure.h"
#include "tests/support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

namespace {

std::vector<NamedBytes> NpcBenchFiles()
{
    std::vector<NamedBytes> files = GolferFiles();
    ModelSource animal = WholeFigure();
    animal.motions = {{"NPC_Default", 0, 30}, {"NPC_Act0", 0, 30}, {"NPC_Act1", 30, 60}};
    animal.notes = {{10, "*fx(\"@NPC_Act1\" \"dust.spr\" \"Bip01\")"}};
    files.push_back(ModelFileOf("animal.pet", animal));
    return files;
}

/// A round of a tube golfer on a gently rolling hole, with the NPCs that a benchmark makes.
struct NpcHole {
    NpcHole() : app(NpcBenchFiles(), RigVideo::DrawsNothing), data(GolferTables())
    {
        SeedRandom(11);
        course.SetTerrain({GridMesh(
            -500, -500, 500, 500, 100, 100, [](float x, float z) { return 0.01f * x + 0.005f * z; }, kFairwayTexture)});
        course.ball->position = {10, course.ball->radius, 20};
        club = SeatTubeGolfers(player, round, data.game, *course.world, 1, outfits, app.TaskServices());
        npc.SetWorld(course.world.get());
        npc.TakeRound(round);
        npc.TakeServices(app.TaskServices());
    }
    ~NpcHole()
    {
        npc.OnRelease();
        player.OnRelease();
        ReleaseModel(Resources(), club);
    }

    AppRig app;
    GameDataRig data;
    CWorldScene scene{nullptr, app.TaskServices()};
    TubeOutfits outfits; ///< What the seats wear, handed out by the round.
    TestRound round{data.game};
    SimCourse course;
    VModel* club = nullptr;
    CGolfPlayer player;
    CNPC npc;
};

void WanderersUpdate(benchmark::State& state)
{
    NpcHole hole;
    // An area makes at most 256: the wanderers come from areas of a tenth each.
    const std::string text = "*type 0 *pet animal.pet *num " + std::to_string(state.range(0) / 10);
    for (int area = 0; area < 10; ++area)
        hole.npc.CreateFromArea(text, {{-400, 0, -400}, {400, 0, 400}});
    for (auto _ : state)
        hole.npc.Update(0.02f);
}
BENCHMARK(WanderersUpdate)->Arg(40)->Arg(400);

/// Hole 1 with one golfer alone.
void LoneGolferFrame(benchmark::State& state)
{
    GolfersOnHoleOne hole(RigVideo::DrawsNothing, 1);
    for (auto _ : state)
        hole.Frame();
}
BENCHMARK(LoneGolferFrame);

/// Hole 1 with four golfers, the caddie and the NPCs of its areas and paths: herds, flocks, grazers, frogs, the
/// sleigh group and the fighter's flight.
void PeopleFrame(benchmark::State& state)
{
    PeopleOnHoleOne hole;
    for (auto _ : state)
        hole.Frame();
    state.counters["behaviours"] = static_cast<double>(hole.npc.Behaviors().size());
}
BENCHMARK(PeopleFrame);

RATIO_TARGET("400 wanderers' update against 40", "WanderersUpdate/400", "WanderersUpdate/40", 15);
RATIO_TARGET("hole 1 with four golfers, the caddie and its NPCs against one golfer alone", "PeopleFrame",
             "LoneGolferFrame", 3);

} // namespace
