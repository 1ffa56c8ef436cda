/*
 * Scores the same scripted holes through RoundReferee at 18 and at 180, to hold the cost close to
 * linear in the holes played. The table and the context are built once ahead of the timed loop,
 * and a new referee takes each round.
 */
#include "benchmarks/support/targets.h"
#include "round/scoring/round_referee.h"

#include <numeric>
#include <vector>

namespace {

/// A four-player table of holes in every mode that plays four: rounds of 18 back to back, each hole with rests,
/// water, a time-out and holed balls.
void RefereeHoles(benchmark::State& state)
{
    const auto holes = static_cast<int>(state.range(0));
    using enum ShotOutcome;
    std::vector<RefereeHole> table(kCourseHoles);
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].par = static_cast<uint8_t>(3 + i % 3);
        // One list of outcomes for each player. On odd indices the fourth ball is holed with its
        // first shot.
        table[i].shots = {{{Rest, Rest, Holed},
                           {Rest, Penalty, Rest, Holed},
                           {Rest, TimeOut, Rest, Rest, Holed},
                           {i % 2 ? Holed : Rest, Rest, Holed}}};
    }
    RoundContext context;
    std::iota(context.holeOrder.begin(), context.holeOrder.end(), uint8_t{1});
    const GameMode modes[] = {GameMode::Stroke, GameMode::Match, GameMode::ZelBattle};
    for (auto _ : state) {
        int played = 0;
        for (int round = 0; played < holes; ++round) {
            context.mode = modes[round % std::size(modes)];
            RoundReferee referee(context, 4);
            // The last round is cut to the holes left. The loop's test keeps holes - played above
            // zero, so the conversion to size_t cannot wrap.
            played += referee.PlayRound(std::span(table).first(std::min<size_t>(table.size(), holes - played)));
            benchmark::DoNotOptimize(referee.Document().players[0].totalScore);
        }
    }
}

} // namespace

BENCHMARK(RefereeHoles)->Arg(18)->Arg(180);
RATIO_TARGET("the referee scoring 180 holes of four players against 18", "RefereeHoles/180", "RefereeHoles/18", 12.0);
