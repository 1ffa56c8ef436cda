// The application's end of the server links: where they connect, where their packets go, and what a loss leads to.
#pragma once

#include "net/network_host.h"
#include "net/packet_reader.h"

#include <deque>

class CGameInfo;

class NetworkHost : public INetworkHost {
public:
    /// The game state whose servers and account it connects with, and that the packets that no task takes change; the
    /// application hands it over once it has made it.
    void TakeGame(CGameInfo* game) { m_game = game; }

    Endpoint GetGameServer() const override;
    Endpoint GetRankingServer() const override;
    Credentials GetCredentials() const override;
    void SetLoginServerValue(uint32_t value) override;

    /// To the current task, and what that leaves to `HandleGlobalPacket`. Packets are held while a switch is pending
    /// and while the next task has not started, and go to it in their order.
    bool DispatchPacket(CPacketReader& packet) override;
    /// Once a frame, so that what was held goes as soon as the task has started.
    void DeliverHeld();

    void OnLinkLost(Link link, int error) override;

private:
    static bool IsTaskReady();
    CGameInfo& Game() const;
    /// False when the task took a packet that paces the frame.
    bool Deliver(CPacketReader& packet);

    CGameInfo* m_game = nullptr;
    std::deque<CPacketReader> m_held;
};
