#include "benchmarks/support/targets.h"
#include "round/scoring/standings.h"

#include <numeric>

namespace {

/// Every hole of a four-player stroke round offline: the strokes, the finish, the standings with the next tees, and
/// the pot. Rounds longer than the course go round its holes again.
void PlayHoles(benchmark::State& state)
{
    const auto holes = static_cast<int>(state.range(0));
    RoundContext context;
    std::iota(context.holeOrder.begin(), context.holeOrder.end(), uint8_t{1});
    context.roomFlags = kRoomPotBase5;
    for (auto _ : state) {
        RoundDocument round;
        round.AllocPlayers(4);
        round.AllocHoles();
        RuleFacts facts;
        uint64_t pots = 0;
        for (int played = 0; played < holes; ++played) {
            round.holeNumber = static_cast<uint8_t>(played % kCourseHoles + 1);
            round.CurrentHole()->par = 4;
            ResetHolePlayers(round, context, facts, {});
            for (uint8_t slot = 0; slot < 4; ++slot) {
                round.players[slot].state = 0;
                round.players[slot].holePosition = static_cast<uint32_t>(played % kCourseHoles);
                round.players[slot].holeStrokes[round.holeNumber - 1].Set(3 + (played + slot) % 4);
                FinishHole(round, context, facts, slot);
            }
            benchmark::DoNotOptimize(IsHoleOver(round, context, facts));
            pots += GetHolePot(context, played % kCourseHoles + 1);
        }
        benchmark::DoNotOptimize(pots);
    }
}

} // namespace

BENCHMARK(PlayHoles)->Arg(18)->Arg(180);
RATIO_TARGET("standings, tee order and pots over 180 holes against 18", "PlayHoles/180", "PlayHoles/18", 12.0);
