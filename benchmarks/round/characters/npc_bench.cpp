// What the hole's NPCs cost: the update of many wanderers, and a golfers' frame with and without forty NPCs, with a
// device that draws nothing.
#include "base/random.h"
#include "benchmarks/round/characters/tube_golfers.h"
#include "benchmarks/support/targets.h"
#include "devkit/formats/sound_writer.h"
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

namespace {

std::vector<NamedBytes> NpcBenchFiles()
{
    std::vector<NamedBytes> files = GolferFiles();
    ModelSource animal = WholeFigure();
    animal.motions = {{"NPC_Default", 0, 30}, {"NPC_Act0", 0, 30}, {"NPC_Act1", 30, 60}};
    animal.notes = {{10, "*fx(\"@NPC_Act1\" \"dust.spr\" \"Bip01\")"}};
    for (const char* name : {"animal.pet", "NPC_Mozzi.pet", "NPC_Santa.pet"})
        files.push_back(ModelFileOf(name, animal));
    // The sleigh's bells: a second of quiet is enough to be found and looped.
    const std::vector<float> quiet(22050, 0.0f);
    files.push_back({"sound/santaboost.wav", EncodeSound(quiet, 1, 22050)});
    return files;
}

/// A round of up to four tube golfers on a gently rolling hole, with the hole's NPCs.
struct NpcHole {
    NpcHole(uint8_t golfers) : app(NpcBenchFiles(), RigVideo::DrawsNothing), data(GolferTables())
    {
        SeedRandom(11);
        course.SetTerrain({GridMesh(
            -500, -500, 500, 500, 100, 100, [](float x, float z) { return 0.01f * x + 0.005f * z; }, kFairwayTexture)});
        course.ball->position = {10, course.ball->radius, 20};
        club = SeatTubeGolfers(player, round, data.game, *course.world, golfers, outfits);
        npc.SetWorld(course.world.get());
    }
    ~NpcHole()
    {
        npc.OnRelease();
        player.OnRelease();
        ReleaseModel(Resources(), club);
    }

    /// Forty animals and figures: a herd of ten, the sleigh group, a flock of five and the rest wanderers and grazers.
    void AddFortyNpcs()
    {
        const BoundingBox box{{-200, 0, -200}, {200, 0, 200}};
        npc.CreateFromArea("*type 14 *pet animal.pet *num 9", box);
        npc.CreateFromPath("npc santa", {{-400, 40, -300}, {0, 60, 0}, {400, 40, 300}});
        npc.CreateFromArea("*type 2 *pet animal.pet *num 4", box);
        npc.CreateFromArea("*type 0 *pet animal.pet *num 11", box);
        npc.CreateFromArea("*type 13 *pet animal.pet *num 10", box);
    }

    /// The golfers' clocks, the current one drawn, the NPCs updated and drawn as the world scene draws them.
    void Frame()
    {
        const float seconds = app.Step();
        player.Update(seconds);
        npc.Update(seconds);
        player.Render();
        if (VModel* body = player.Model(0)->GetModel())
            body->RenderFrames(app.View(), false);
        club->RenderFrames(app.View(), false);
        for (const SceneModelEntry& entry : scene.Entries())
            if (entry.drawable)
                entry.drawable->Draw();
    }

    AppRig app;
    GameDataRig data;
    CWorldScene scene;
    TubeOutfits outfits; ///< What the seats wear, handed out by the round.
    RoundDocument round;
    SimCourse course;
    VModel* club = nullptr;
    CGolfPlayer player;
    CNPC npc;
};

void WanderersUpdate(benchmark::State& state)
{
    NpcHole hole(1);
    // An area makes at most 256: the wanderers come from areas of a tenth each.
    const std::string text = "*type 0 *pet animal.pet *num " + std::to_string(state.range(0) / 10);
    for (int area = 0; area < 10; ++area)
        hole.npc.CreateFromArea(text, {{-400, 0, -400}, {400, 0, 400}});
    for (auto _ : state)
        hole.npc.Update(0.02f);
}
BENCHMARK(WanderersUpdate)->Arg(40)->Arg(400);

/// 0: one golfer and no NPC; 1: four golfers and forty NPCs.
void NpcFrame(benchmark::State& state)
{
    const bool full = state.range(0) != 0;
    NpcHole hole(full ? 4 : 1);
    if (full)
        hole.AddFortyNpcs();
    for (auto _ : state)
        hole.Frame();
}
BENCHMARK(NpcFrame)->Arg(0)->Arg(1);

RATIO_TARGET("400 wanderers' update against 40", "WanderersUpdate/400", "WanderersUpdate/40", 15);
RATIO_TARGET("four golfers and forty NPCs against one golfer alone", "NpcFrame/1", "NpcFrame/0", 3);

} // namespace
