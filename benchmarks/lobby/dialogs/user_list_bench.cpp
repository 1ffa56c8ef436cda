// The game room's list of the channel's users keeps up with a busy channel: one arrival sorts the rows once, and a
// refill takes time by the channel's size.
#include "benchmarks/support/targets.h"
#include "lobby/dialogs/user_list_dialog.h"
#include "support/lobby/lobby_rig.h"

#include <algorithm>

namespace {

LobbyUserEntry Scattered(UserNumber number)
{
    LobbyUserEntry user;
    user.userNumber = number;
    user.nickname = FormatText("%08x", number * 2654435761u);
    user.level = static_cast<uint8_t>(number * 7 % 50);
    return user;
}

/// A game room with the channel's users open, `users` of them.
struct UserListRig : LobbyRig {
    explicit UserListRig(int64_t users)
    {
        EnterRoom();
        for (UserNumber number = 1000; number < 1000 + users; ++number)
            Game().lobby.users[number] = Scattered(number);
        Frame(1.3f);
        Click("userlist");
        Settle();
        dialog = dynamic_cast<FrUserListDlg*>(Find("userlist.user").GetParent());
    }

    FrUserListDlg* dialog = nullptr;
};

void AddUserAmong(benchmark::State& state)
{
    UserListRig rig(state.range(0));
    rig.dialog->Refresh(rig.Game().lobby.users);
    rig.dialog->ApplySort();
    const LobbyUserEntry& newcomer = rig.Game().lobby.users[1] = Scattered(1);
    for (auto _ : state) {
        rig.dialog->AddUser(newcomer);
        rig.dialog->ApplySort();
        state.PauseTiming();
        rig.dialog->RemoveUser(newcomer);
        state.ResumeTiming();
    }
}

/// The same users, in a plain vector, stably sorted by the same key from the same order.
void StableSortOf(benchmark::State& state)
{
    UserListRig rig(0);
    std::vector<const LobbyUserEntry*> users;
    for (UserNumber number = 1000; number < 1000 + state.range(0); ++number)
        users.push_back(&(rig.Game().lobby.users[number] = Scattered(number)));
    const auto before = [](const LobbyUserEntry* a, const LobbyUserEntry* b) {
        return UserListGoesBefore(*a, *b, {}, false);
    };
    std::ranges::stable_sort(users, before);
    for (auto _ : state) {
        std::ranges::stable_sort(users, before);
        benchmark::DoNotOptimize(users.data());
    }
}

void Refill(benchmark::State& state)
{
    UserListRig rig(state.range(0));
    for (auto _ : state)
        rig.dialog->Refresh(rig.Game().lobby.users);
}

BENCHMARK(AddUserAmong)->Arg(2'000)->Iterations(200);
BENCHMARK(StableSortOf)->Arg(2'000)->Iterations(200);
CPU_RATIO_TARGET("one user added to the open user list of 2,000 and sorted in, against a stable sort of them",
                 "AddUserAmong/2000", "StableSortOf/2000", 2);
BENCHMARK(Refill)->Arg(200)->Arg(2'000);
CPU_RATIO_TARGET("the open user list refilled with 2,000 users against 200", "Refill/2000", "Refill/200", 15);

} // namespace
