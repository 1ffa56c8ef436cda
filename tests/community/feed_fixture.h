// A screen for the banner and the board: the UI with the banner's frame pictures, the notice cue, and a task manager
// that can stand in a round.
#pragma once

#include "community/notice_banner.h"
#include "community/oneline_board.h"
#include "support/ui/ui_rig.h"
#include "task/task_manager.h"

class FeedFixture {
public:
    FeedFixture();

    /// The task of the round that the chat's tests register.
    void EnterRound() { tasks.SwitchTask("CGolfTask"); }
    /// Updates both the way the application does, `frames` times.
    void Frames(int frames, uint32_t frameMs = 20);
    /// Draws both on a screen of that colour.
    void Draw(uint32_t background = kBlack);

    /// The board's own tests leave the banner out, which would end their fades.
    bool bannerRuns = true;
    UiRig ui;
    CTaskManager tasks{nullptr, ui.TaskServices()};
    COneLineBoard board;
    CNoticeBanner banner;
};
