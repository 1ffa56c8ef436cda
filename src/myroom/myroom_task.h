// The task of my room. Its one actor, "MyRoom", is the screen; the task turns the server's answers to my room's
// requests into changes of the game state and into messages for the screen (packets/).
#pragma once

#include "task/task.h"

class CMyRoomTask : public CTask {
    DECLARE_CLASS(CMyRoomTask, CTask);

public:
    void OnCreate() override;
    void Load() override;
    void Update(float seconds) override;
    void Render() override;
    /// True for the answers that my room takes; the rest go to the application.
    bool OnPacket(CPacketReader& packet) override;
};
