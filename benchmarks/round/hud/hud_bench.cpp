// What a frame of the round's screen costs while the own player aims, with everything shown that the aim shows (the
// gauge cluster, the readouts, the club in its own view, the four players' boxes, the help window, a caption letter),
// against a bare OpenGL
// program that draws the same quads and glyphs, recorded from that frame's draw calls.
#include "app/mount_archives.h"
#include "base/encoding.h"
#include "benchmarks/support/gl_replay/gl_replay.h"
#include "benchmarks/support/in_turn.h"
#include "benchmarks/support/targets.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "gamedata/game_info.h"
#include "round/data/letter_messages.h"
#include "round/data/round_document.h"
#include "round/data/screen_messages.h"
#include "round/hud/letter.h"
#include "round/hud/screen.h"
#include "round/shot/club_models.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/help_popup.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "task/task.h"
#include "tests/support/round_sim/test_round.h"

#include <algorithm>
#include <stdexcept>

namespace {

class AimingHud : public AppRig {
public:
    AimingHud()
    {
        VUnmountAllArchives();
        if (!InstallSampleContent(Folder().Path()))
            throw std::runtime_error("the sample content has not been built");
        MountArchives();
        if (!data.game.GetDataTables().Load())
            throw std::runtime_error("the sample tables do not load");
        data.game.room.Slot(0)->clubSet.clubSetId = kDefaultClubSetId;
        if (!clubModels.LoadClubModel(kDefaultClubSetId, &data.game, Resources()))
            throw std::runtime_error("the sample club set has no models");
        data.game.round.playType = PlayType::Practice;
        data.game.SetTimeLimit(30000);
        round.AllocPlayers(4);
        round.AllocHoles();
        round.playerCount = 4;
        round.holeNumber = 1;
        round.stateBits = RS_AIM;
        round.GetHole(1)->par = 4;
        round.GetHole(1)->pinPosition = {0, 0, 600};
        round.roundTimeMs = 8000;
        round.gauge.gaugeCursor = 105;
        round.gauge.idealImpact = CScreen::kImpactLineRest;
        for (PlayerRoundRecord& player : round.players)
            player.powerGauge.Set(70);
        WorldOf(round).ball.lie = 1;

        screen.TakeRound(round);
        screen.TakeServices(TaskServices());
        screen.OnInit();
        screen.OnLoad();
        screen.OnStart(task);
        screen.OnMessage(MakeMessage<SM_OWN_AIM>());
        screen.OnMessage(MakeMessage<SM_POWER_PROGRESS>(0.4f));
        screen.OnMessage(MakeMessage<SM_PANEL_SHOW>());
        screen.OnMessage(MakeMessage<SM_TOP_HOLE>(1));
        const float angle = 2.0f;
        screen.OnMessage(MakeMessage<SM_CLOCK_TICK>(0xFFF014FFu, &angle));
        letters.TakeRound(round);
        letters.TakeServices(TaskServices());
        letters.OnInit();
        letters.OnLoad();
        letters.OnStart(task);
        letters.OnMessage(MakeMessage<LETTER_SHOW>("버디"_ko, nullptr, true));
        if (CHelpPopup* help = CHelpPopup::Of(&round))
            help->SetText(11);
        for (int i = 0; i < 10; ++i) {
            screen.Update(0.02f);
            letters.Update(0.02f);
        }
    }
    ~AimingHud()
    {
        letters.OnRelease();
        screen.OnRelease();
        clubModels.ReleaseClubModels();
        VUnmountAllArchives();
    }

    void DrawFrame()
    {
        NextFrame();
        screen.Render();
        letters.Render();
        Video().Flush();
        glFinish();
    }

    GameDataRig data;
    TestRound round{data.game};
    CClubModels& clubModels = *(round.clubModels = MakeSlot<CClubModels>()); ///< In a round, the golfer makes it.
    CTask task;
    CScreen screen;
    CLetter letters;
};

struct HudAndRecording {
    AimingHud hud;
    RecordedFrame frame = RecordFrame([this] { hud.DrawFrame(); });
};

HudAndRecording& Shared()
{
    static HudAndRecording shared;
    return shared;
}

void SetCounters(benchmark::State& state, const RecordedFrame& frame)
{
    SetFrameCounters(state, frame);
    state.counters["drawsPerTexture"] =
        frame.textures.empty() ? 0.0 : double(frame.draws.size()) / double(frame.textures.size());
}

void DrawAimingHud(benchmark::State& state)
{
    HudAndRecording& shared = Shared();
    for (auto _ : state)
        shared.hud.DrawFrame();
    SetCounters(state, shared.frame);
    if (const char* folder = std::getenv("HUD_BENCH_PICTURES"))
        shared.hud.SavePng(std::string(folder) + "/hud.png");
}
BENCHMARK(DrawAimingHud)->Unit(benchmark::kMillisecond);

void DrawRecordedHud(benchmark::State& state)
{
    HudAndRecording& shared = Shared();
    BareFrame bare(shared.frame);
    bare.Draw();
    for (auto _ : state)
        bare.Draw();
    SetCounters(state, shared.frame);
    if (const char* folder = std::getenv("HUD_BENCH_PICTURES"))
        shared.hud.SavePng(std::string(folder) + "/bare.png");
}
BENCHMARK(DrawRecordedHud)->Unit(benchmark::kMillisecond);

/// The HUD's frame and the bare replay of its draws take turns, each waiting for the driver, and each pair's two
/// times are compared: the median of the pairs' ratios is what a busy machine disturbs least. The thread's processor
/// time leaves out what the driver's own threads do, which is the same for both, so its ratio is the stricter one.
void HudAgainstBareInTurns(benchmark::State& state)
{
    HudAndRecording& shared = Shared();
    BareFrame bare(shared.frame);
    bare.Draw();
    shared.hud.DrawFrame();
    PairsInTurn pairs;
    for (auto _ : state)
        pairs.Time(
            [&] {
                shared.hud.DrawFrame();
                glFinish();
            },
            [&] {
                bare.Draw();
                glFinish();
            });
    SetCounters(state, shared.frame);
    state.counters["hudMs"] = pairs.MeasuredMs();
    state.counters["bareMs"] = pairs.BaselineMs();
    state.counters["wallRatio"] = pairs.WallRatio();
    state.counters["threadRatio"] = pairs.ThreadRatio();
}
BENCHMARK(HudAgainstBareInTurns)->Iterations(400)->Unit(benchmark::kMillisecond);

COUNTER_TARGET("a frame of the aiming HUD against bare OpenGL drawing its quads and glyphs, the thread's processor "
               "time, median of pairs in turn",
               "HudAgainstBareInTurns", "threadRatio", 1.5);
COUNTER_TARGET("the same by the clock, up to the driver's last pixel", "HudAgainstBareInTurns", "wallRatio", 1.5);
COUNTER_TARGET("GL draws per distinct texture in a frame of the aiming HUD", "DrawAimingHud", "drawsPerTexture", 2);

} // namespace
