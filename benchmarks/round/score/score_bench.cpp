// What a frame of the end-of-hole scorecard of four players costs, against a bare OpenGL program that draws the same
// pictures, recorded from that frame's draw calls.
#include "app/mount_archives.h"
#include "benchmarks/support/gl_replay/gl_replay.h"
#include "benchmarks/support/targets.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/text/local_text.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/score/score.h"
#include "round/score/score_form.h"
#include "support/gamedata/game_data_rig.h"
#include "support/ui/ui_rig.h"

#include <stdexcept>

namespace {

/// A nine-hole round of four, five holes played in a shuffled order, with its card open at the hole's end.
class CardScene : public UiRig {
public:
    CardScene()
    {
        VUnmountAllArchives();
        if (!InstallSampleContent(Folder().Path()))
            throw std::runtime_error("the sample content has not been built");
        MountArchives();
        ReloadLocalTexts();
        if (!Root().LoadLayout("golf.xml", true))
            throw std::runtime_error("no golf.xml");
        CGameInfo& game = data.game;
        game.round.holeCount = 9;
        game.round.holeOrder = {7, 2, 9, 4, 1, 8, 3, 6, 5};
        const char* const names[] = {"Ana", "Bert", "Cleo", "Dov"};
        round.AllocPlayers(4);
        round.AllocHoles();
        round.playerCount = 4;
        round.stateBits = RS_SCORE_BOARD;
        for (uint8_t hole = 1; hole <= 18; ++hole)
            round.GetHole(hole)->par = static_cast<uint8_t>(3 + hole % 3);
        for (size_t s = 0; s < 4; ++s) {
            game.room.slots[s].info.nickname = names[s];
            PlayerRoundRecord& player = round.players[s];
            player.turnNibbles = static_cast<uint8_t>((s + 1) << 4 | (s + 1));
            for (size_t i = 0; i < 5; ++i) {
                const uint8_t hole = game.round.holeOrder[i];
                player.holeStrokes[hole - 1].Set(round.GetHole(hole)->par + static_cast<int>(s) - 1);
                player.totalStrokesByte = static_cast<uint8_t>(player.totalStrokesByte + round.GetHole(hole)->par);
            }
        }
        round.holeNumber = game.round.holeOrder[5];
        score.OnLoad();
        FrScoreForm* card = score.GetScoreCard();
        if (!card)
            throw std::runtime_error("no scorecard");
        card->SetOpen(ScoreCardOpen::HoleEnd);
        card->UpdateCaption();
        Wait(1.0f); // every column revealed
    }
    ~CardScene() override { Root().ReleaseManager(); }

    void DrawFrame()
    {
        NextFrame();
        Root().Draw(true);
        Video().Flush();
        glFinish();
    }

    GameDataRig data;
    RoundDocument round;
    CScore score;
};

struct CardAndRecording {
    CardScene card;
    RecordedFrame frame = RecordFrame([this] { card.DrawFrame(); });
};

CardAndRecording& Shared()
{
    static CardAndRecording shared;
    return shared;
}

void DrawScoreCard(benchmark::State& state)
{
    CardAndRecording& shared = Shared();
    for (auto _ : state)
        shared.card.DrawFrame();
    SetFrameCounters(state, shared.frame);
    if (const char* folder = std::getenv("SCORE_BENCH_PICTURES"))
        shared.card.SavePng(std::string(folder) + "/card.png");
}
BENCHMARK(DrawScoreCard)->Unit(benchmark::kMillisecond);

void DrawRecordedCard(benchmark::State& state)
{
    CardAndRecording& shared = Shared();
    BareFrame bare(shared.frame);
    bare.Draw();
    for (auto _ : state)
        bare.Draw();
    SetFrameCounters(state, shared.frame);
    if (const char* folder = std::getenv("SCORE_BENCH_PICTURES"))
        shared.card.SavePng(std::string(folder) + "/bare.png");
}
BENCHMARK(DrawRecordedCard)->Unit(benchmark::kMillisecond);

RATIO_TARGET("a frame of the scorecard against bare OpenGL drawing its pictures", "DrawScoreCard", "DrawRecordedCard",
             1.5);

} // namespace
