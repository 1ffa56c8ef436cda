// The real program around the stand-in tasks, for program_test.cpp. SMALL_GAME_LOAD says how their loading goes.
#include "client/start/run_client.h"
#include "gamedata/game_info.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/log.h"
#include "platform/worker_thread.h"
#include "support/client/small_game.h"

#include <csignal>
#include <cstdlib>

namespace {

// The depth only grows from 0, so the calls go on until the stack is used up. The volatile copy,
// needed again after the inner call returns, keeps the compiler from turning the recursion into a
// loop.
int Recurse(int depth)
{
    volatile int kept = depth;
    return depth < 0 ? 0 : Recurse(depth + 1) ^ kept;
}

void Load(CGameInfo& game)
{
    const char* variable = std::getenv("SMALL_GAME_LOAD");
    const std::string_view manner = variable ? variable : "";
    if (manner == "throw")
        throw VAppException("course.dat is damaged");
    // Set ahead of the crashes, because the crash report's file name contains it.
    game.user.info.loginName = "../" + std::string(manner) + " test";
    if (manner == "crash")
        std::raise(SIGSEGV);
    if (manner == "overflow")
        Log("%d", Recurse(0));
    if (manner == "endless") {
        // The test waits for this line before it closes the window.
        Log("the loader is at work");
        while (!CWorkerThread::StopRequested())
            Clock::Sleep(10);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Built before the client starts and alive until it returns.
    const StandInTasks standIns(Load);
    return RunClient(argc, argv);
}
