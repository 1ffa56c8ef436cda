// The task of family play: up to four people at one machine set up a round together. Its one actor, "Family", is the
// screen; the one packet that concerns it is the experience that the last family round earned.
#pragma once

#include "task/task.h"

class CFamilyTask : public CTask {
    DECLARE_CLASS(CFamilyTask, CTask);

public:
    CFamilyTask();

    /// Creates "Family", which shows no page until someone posts it one.
    void OnCreate() override;
    void Load() override;
    void Update(float seconds) override;
    void Render() override;

    /// Takes the experience report and leaves every other packet to the application.
    bool OnPacket(CPacketReader& packet) override;
};
