/*
 * Defines a document that is both a task document and a TestRound, plus a task with no behaviour
 * of its own, and starts them by their registered class names. The rig borrows the document from
 * the task manager, so End clears the pointer once the task is released.
 */
#include "support/round_task/round_task.h"

#include "base/object_factory.h"
#include "platform/game_lock.h"
#include "task/task.h"

#include <stdexcept>

namespace {

class CBareRoundDoc : public CTaskDoc, public TestRound {
    DECLARE_CLASS(CBareRoundDoc, CTaskDoc);

public:
    CGameInfo* FindGame() const override { return CTaskDoc::FindGame(); }
};
REGISTER_CLASS(CBareRoundDoc);

class CBareRoundTask : public CTask {
    DECLARE_CLASS(CBareRoundTask, CTask);
};
REGISTER_CLASS(CBareRoundTask);

} // namespace

RoundTaskRig::RoundTaskRig()
{
    const GameLock lock;
    if (!tasks.SwitchTask("CBareRoundTask", "CBareRoundDoc"))
        throw std::runtime_error("the bare round task does not start");
    m_round = dynamic_cast<CBareRoundDoc*>(tasks.GetCurrentTask()->GetDocument());
    // Updates of zero seconds carry the start forward without adding task time.
    while (!tasks.GetCurrentTask()->IsStarted())
        tasks.Update(0);
}

RoundTaskRig::~RoundTaskRig()
{
    End();
}

void RoundTaskRig::End()
{
    const GameLock lock;
    tasks.ReleaseCurrent();
    m_round = nullptr;
}
