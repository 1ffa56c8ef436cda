// The task of the shop's screens. Its one actor, "Shop", is the screen; the replies of the server that belong to the
// shop are handled in shop_packets.cpp.
#pragma once

#include "task/task.h"

class CShopTask : public CTask {
    DECLARE_CLASS(CShopTask, CTask);

public:
    /// Shows no page yet: whoever switches to the shop posts the page to open.
    void OnCreate() override;
    void Load() override;
    void Update(float seconds) override;
    void Render() override;
    /// True for every id that the shop handles, even one that it makes nothing of.
    bool OnPacket(CPacketReader& packet) override;
};
