// A task that plays nothing of its own and owns a bare round as its document, as the golf task owns its round: for
// the tests of the application's code that reaches the round that runs.
#pragma once

#include "task/task_manager.h"
#include "tests/support/round_sim/test_round.h"

class RoundTaskRig {
public:
    /// Starts the task under the game lock.
    RoundTaskRig();
    ~RoundTaskRig();
    RoundTaskRig(const RoundTaskRig&) = delete;
    RoundTaskRig& operator=(const RoundTaskRig&) = delete;

    /// The task's round, while the task lives.
    TestRound& Round() const { return *m_round; }
    /// Ends the task, and its round with it.
    void End();

    CTaskManager tasks;

private:
    TestRound* m_round = nullptr;
};
