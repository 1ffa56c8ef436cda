// The base of a task's main actor, which also hears from the controls of the task's screens.
#pragma once

#include "task/actor.h"
#include "ui/events/event_handler.h"

class CTaskMain : public IActor, public FrEventHandler {
    DECLARE_CLASS(CTaskMain, IActor);

public:
    void OnMessage(const ActorMessage&) override {}
};
