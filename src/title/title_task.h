// The title screen: a full-screen picture, a blinking press-start prompt, and the space bar that leads to the lobby's
// log-in page. Nothing of the game switches to it; it runs only when a task switch names "CTitleTask".
#pragma once

#include "task/task.h"

class CTitleTask : public CTask {
    DECLARE_CLASS(CTitleTask, CTask);

public:
    CTitleTask();

    /// Creates "TitleMain".
    void OnCreate() override;
    /// Leaves every packet to the application.
    bool OnPacket(CPacketReader&) override { return false; }
};

/// The title screen's document, which holds nothing of its own.
class CTitleDoc : public CTaskDoc {
    DECLARE_CLASS(CTitleDoc, CTaskDoc);
};
