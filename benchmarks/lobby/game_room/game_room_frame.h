// A game room whose players' figures all move, as the benchmarks that measure against its frame set it up.
#pragma once

#include "avatar/avatar_view.h"
#include "benchmarks/support/targets.h"
#include "support/lobby/lobby_rig.h"

#include <algorithm>

/// Until the page has faded in and the last figure has begun to move.
inline constexpr float kRoomWarmUpSeconds = 5;

inline int64_t CountAnimatedFigures(const LobbyState& lobby)
{
    return std::ranges::count_if(lobby.avatars, [](const auto& seat) {
        return seat.second.view && !seat.second.view->GetAnimationName().empty();
    });
}

/// A room with as many players as the benchmark's argument, whose figures all move.
class Room {
public:
    Room(benchmark::State& state, RigVideo video) : m_players(state.range(0)), m_rig(video)
    {
        m_rig.EnterRoom(static_cast<size_t>(m_players));
        m_rig.Wait(kRoomWarmUpSeconds);
    }

    LobbyRig& Rig() { return m_rig; }

    void Report(benchmark::State& state)
    {
        if (CountAnimatedFigures(m_rig.Game().lobby) != m_players)
            state.SkipWithError("not every player has a figure that moves");
        const VFrameStats stats = m_rig.Video().GetFrameStats();
        state.counters["draws"] = stats.polygonDraws + stats.indexedDraws + stats.bufferDraws;
        state.counters["drawCalls"] = stats.drawCalls;
    }

private:
    int64_t m_players;
    LobbyRig m_rig;
};

/// The room's whole frame, input, update and drawing, on a device that draws nothing.
inline void RoomFrame(benchmark::State& state)
{
    Room room(state, RigVideo::DrawsNothing);
    for (auto _ : state)
        room.Rig().Frame();
    room.Report(state);
}
