// A packet of channel users is merged into the room list page's sorted list at once, and a whole channel that arrives
// so takes time by its size, not by its square.
#include "benchmarks/support/targets.h"
#include "support/lobby/lobby_rig.h"
#include "ui/controls/list_box.h"

namespace {

constexpr uint8_t kUsersPerPacket = 200;
constexpr uint8_t kRemove = 2;
constexpr uint8_t kAll = 4;
constexpr uint8_t kAdd = 5;

/// The names are scattered, so that a packet's users belong all over the list.
CPacketWriter ChannelUsers(uint8_t change, UserNumber first, uint8_t count = kUsersPerPacket)
{
    CPacketWriter packet(FromGame::ChannelUsers);
    packet.WriteU8(change);
    packet.WriteU8(count);
    for (UserNumber number = first; number < first + count; ++number) {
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
    for (; static_cast<int64_t>(rig.Game().lobby.users.size()) < state.range(0); next += kUsersPerPacket)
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
CPU_RATIO_TARGET("200 channel users into a list of 1,800 against an empty one", "TakeChannelUsers/1800",
                 "TakeChannelUsers/0", 15.0);

/// The room list page in the order of the names, which takes a packet a frame, as the links hand them over. A frame
/// also asks the list for the rows in view, as its draw does; nothing is painted, so that the device's time cannot
/// hide the list's own.
struct ChannelUsersRig : LobbyRig {
    ChannelUsersRig() : users((EnterChannel(), Find<FrListBox>("ROOMLIST.user"))) { Click("id_button"); }

    void Take(const CPacketWriter& packet)
    {
        Receive(packet);
        Lobby().Update(0);
        benchmark::DoNotOptimize(users.GetVisibleItems().data());
    }

    /// The whole channel arriving, or the same users leaving it. Each packet is written just before it is taken, with
    /// the timing paused where a state is given, as the link has just read it: packets written up front would lie out
    /// of the cache for a large channel only.
    void TakeChannel(uint8_t change, int64_t count, benchmark::State* timing = nullptr)
    {
        for (UserNumber first = 1000; first < 1000 + count; first += kUsersPerPacket) {
            if (timing)
                timing->PauseTiming();
            const CPacketWriter packet = ChannelUsers(change, first);
            if (timing)
                timing->ResumeTiming();
            Take(packet);
        }
    }

    FrListBox& users;
};

void ChannelArrives(benchmark::State& state)
{
    ChannelUsersRig rig;
    const CPacketWriter nobody = ChannelUsers(kAll, 0, 0);
    for (auto _ : state) {
        rig.TakeChannel(kAdd, state.range(0), &state);
        state.PauseTiming();
        rig.Take(nobody);
        state.ResumeTiming();
    }
}
BENCHMARK(ChannelArrives)->Arg(2'000)->Arg(20'000);
CPU_RATIO_TARGET("a channel of 20,000 users arriving in packets of 200 against 2,000", "ChannelArrives/20000",
                 "ChannelArrives/2000", 12);

void ChannelLeaves(benchmark::State& state)
{
    ChannelUsersRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.TakeChannel(kAdd, state.range(0));
        state.ResumeTiming();
        rig.TakeChannel(kRemove, state.range(0), &state);
    }
}
BENCHMARK(ChannelLeaves)->Arg(2'000)->Arg(20'000);
CPU_RATIO_TARGET("a channel of 20,000 users leaving in packets of 200 against 2,000", "ChannelLeaves/20000",
                 "ChannelLeaves/2000", 12);

} // namespace
