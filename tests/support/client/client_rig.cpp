/*
 * Runs a client on a held clock, so that tests decide when time passes and which window events
 * arrive.
 */
#include "support/client/client_rig.h"

#include "task/task.h"
#include "task/task_manager.h"

ClientRig::ClientRig(const std::vector<NamedBytes>& files)
{
    clock.SetHeld(true);
    InstallGame(folder, files);
    client = std::make_unique<Client>("-safe");
    Send({WindowEvent::Type::FocusGained});
    StepUntilStarted();
}

bool ClientRig::Step(uint32_t ms)
{
    clock.Advance(ms);
    return client->Step();
}

void ClientRig::StepUntilStarted()
{
    const CTaskManager& tasks = CTaskManager::Instance();
    // The pending switch is checked too: until it happens, the old task may still count as
    // started, which would end the loop too early.
    while (tasks.IsSwitchPending() || !tasks.GetCurrentTask()->IsStarted())
        Step();
}

void ClientRig::SwitchTo(std::string_view taskClass)
{
    CTaskManager::Instance().RequestSwitch(taskClass);
    StepUntilStarted();
}

bool ClientRig::Tap(int key)
{
    Send({WindowEvent::Type::KeyDown, key});
    const bool running = Step();
    Send({WindowEvent::Type::KeyUp, key});
    // The key is released even if the first step reported the end; the second step is then
    // skipped.
    return running && Step();
}
