// A packet of channel users is merged into the room list page's sorted list at once, not by a sort for each of them.
#include "benchmarks/support/targets.h"
#include "support/lobby/lobby_rig.h"

namespace {

constexpr uint8_t kUsersPerPacket = 200;
constexpr uint8_t kRemove = 2;
constexpr uint8_t kAdd = 5;

/// The names are scattered, so that a packet's users belong all over the list.
CPacketWriter ChannelUsers(uint8_t change, UserNumber first)
{
    CPacketWriter packet(FromGame::ChannelUsers);
    packet.WriteU8(change);
    packet.WriteU8(kUsersPerPacket);
    for (UserNumber number = first; number < first + kUsersPerPacket; ++number) {
        LobbyUserEntry user;
        user.userNumber = number;
        user.nickname = FormatText("%08x", number * 2654435761u);
        user.level = static_cast<uint8_t>(number * 7 % 50);
        user.Write(packet);
    }
    return packet;
}

void TakeChannelUsers(benchmark::State& state)
{
    LobbyRig rig;
    rig.EnterChannel();
    rig.Click("id_button"); // in the order of the names
    // With the page's update, which may be where it puts them in order.
    const auto take = [&](const CPacketWriter& packet) {
        rig.Receive(packet);
        rig.Lobby().Update(0);
    };

    UserNumber next = 1000;
    for (; static_cast<int64_t>(LobbyUserMap.size()) < state.range(0); next += kUsersPerPacket)
        take(ChannelUsers(kAdd, next));

    const CPacketWriter arrivals = ChannelUsers(kAdd, next);
    const CPacketWriter departures = ChannelUsers(kRemove, next);
    for (auto _ : state) {
        take(arrivals);
        state.PauseTiming();
        take(departures);
        state.ResumeTiming();
    }
}

BENCHMARK(TakeChannelUsers)->Arg(0)->Arg(1800)->Iterations(200);
RATIO_TARGET("200 channel users into a list of 1,800 against an empty one", "TakeChannelUsers/1800",
             "TakeChannelUsers/0", 15.0);

} // namespace
