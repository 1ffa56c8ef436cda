// What a frame of the end-of-hole scorecard of four players costs, against a bare OpenGL program that draws the same
// pictures, recorded from that frame's draw calls.
#include "benchmarks/round/score/one_scene.h"
#include "benchmarks/support/gl_replay/gl_replay.h"
#include "benchmarks/support/targets.h"
#include "round/score/score_form.h"
#include "support/round_score/score_rig.h"

#include <stdexcept>

namespace {

/// Five holes of the round played, with the card open at the hole's end and every column revealed.
class CardScene : public ScoreRig {
public:
    CardScene()
    {
        Play(5);
        Load();
        FrScoreForm* card = score->GetScoreCard();
        if (!card)
            throw std::runtime_error("no scorecard");
        card->SetOpen(ScoreCardOpen::HoleEnd);
        card->UpdateCaption();
        Wait(1.0f);
    }

    void DrawFrame()
    {
        NextFrame();
        Root().Draw(true);
        Video().Flush();
        glFinish();
    }
};

struct CardAndRecording {
    CardScene card;
    RecordedFrame frame = RecordFrame([this] { card.DrawFrame(); });
};

CardAndRecording& Shared()
{
    return OneScene<CardAndRecording>();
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
    DrawBareFrames(state, shared.frame);
    if (const char* folder = std::getenv("SCORE_BENCH_PICTURES"))
        shared.card.SavePng(std::string(folder) + "/bare.png");
}
BENCHMARK(DrawRecordedCard)->Unit(benchmark::kMillisecond);

RATIO_TARGET("a frame of the scorecard against bare OpenGL drawing its pictures", "DrawScoreCard", "DrawRecordedCard",
             1.5);

} // namespace
