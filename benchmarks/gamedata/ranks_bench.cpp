/*
 * Times the ranking of a made-up tournament room at 30 and 300 players. The room is filled by
 * fixed arithmetic, so every run ranks the same players.
 */
#include "benchmarks/support/targets.h"
#include "gamedata/tournament_ranks.h"

namespace {

std::deque<RoomPlayerRecord> RoomOf(int64_t count)
{
    std::deque<RoomPlayerRecord> players(static_cast<size_t>(count));
    for (size_t i = 0; i < players.size(); ++i) {
        // Scores run from -11 to 11 and repeat every 23 players, so both rooms hold ties.
        players[i].scoreTotal = static_cast<int32_t>(i * 7919 % 23) - 11;
        players[i].zelTotal = static_cast<int32_t>(i * 104729 % 500);
        players[i].team = static_cast<uint8_t>(i % 2);
        players[i].giveUpRank = static_cast<uint8_t>(count);
        if (i % 10 == 9)
            players[i].status = RoomPlayerStatus::Left;
    }
    return players;
}

void RankRoom(benchmark::State& state)
{
    std::deque<RoomPlayerRecord> players = RoomOf(state.range(0));
    TeamSums sums;
    for (auto _ : state) {
        RecomputeRanks(players, TeamSumRule::WithLeavers, sums);
        benchmark::DoNotOptimize(sums);
    }
}

BENCHMARK(RankRoom)->Arg(30)->Arg(300);
// Sorting work grows about 17 times from 30 to 300, quadratic work about 100 times.
RATIO_TARGET("ranking 300 room players against 30", "RankRoom/300", "RankRoom/30", 20.0);

} // namespace
