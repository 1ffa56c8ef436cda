// The task of the ranking screens. The lobby brings the ranking link up before it switches here; its one actor,
// "Ranking", shows the pages, and the task turns the ranking server's pages into the ranking lists.
#pragma once

#include "task/task.h"

class CRankingTask : public CTask {
    DECLARE_CLASS(CRankingTask, CTask);

public:
    void OnCreate() override;
    void Load() override;
    void Update(float seconds) override;
    void Render() override;

    /// Takes the ranking server's pages, only from the ranking link, and the answer to a school registration. Whatever
    /// else the ranking link brings is dropped, so that it never reaches the game server's handlers.
    bool OnPacket(CPacketReader& packet) override;
};
