/*
 * Connects an actor to its surroundings through the task that owns it. Game state and services
 * come from that task, or from what the actor was given if it has none. Finding, creating and
 * messaging other actors have no such fallback and need a task.
 */
#include "task/actor.h"

#include "app/app_state.h"
#include "task/actor_registry.h"
#include "task/task.h"
#include "task/task_main.h"

#include <cassert>

REGISTER_CLASS(IActor);
REGISTER_CLASS(CTaskMain);
REGISTER_ACTOR(CDummy);

bool IActor::IsSuspended() const
{
    // One shared bit is enough: with mask 0x4, flags 0x6 suspend the actor and flags 0x3 do not.
    const uint32_t* mask = m_task ? m_task->SuspendMask() : nullptr;
    return mask && (m_flags & *mask) != 0;
}

void IActor::OnMessage(const ActorMessage& message)
{
    // The comparison is strict: at frame stamp 500, a p4 of 501 passes and 500 is dropped.
    if (message.p4.IsInteger() && message.p4.AsUint() > GetAppState().frameStamp)
        OnMessageEx(message);
}

CGameInfo* IActor::FindGame() const
{
    return m_task ? m_task->FindGame() : m_game;
}

const AppServices& IActor::Services() const
{
    return m_task ? m_task->Services() : m_services;
}

CGameInfo& IActor::Game() const
{
    CGameInfo* game = FindGame();
    assert(game);
    return *game;
}

void IActor::SendMessage(std::string_view target, ActorMessage message)
{
    // Replaces whatever sender the caller filled in. A named target that is not found drops the
    // message silently.
    message.sender = this;
    if (target.empty())
        m_task->Broadcast(message);
    else if (IActor* receiver = FindActor(target))
        receiver->OnMessage(message);
}

IActor* IActor::FindActor(std::string_view instanceName) const
{
    return m_task->FindActor(instanceName);
}

IActor* IActor::CreateActor(std::string_view className, std::string_view instanceName, uint8_t flagsToClear,
                            std::string_view parameters) const
{
    return m_task->CreateActor(className, instanceName, flagsToClear, parameters);
}
