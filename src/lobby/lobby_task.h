// The task that runs from the log-in page to the start of a round. Its one actor, "Lobby", is the screen; the packets
// that it receives are handled in packets/.
#pragma once

#include "task/task.h"

#include <string_view>

inline constexpr std::string_view kLobbyLayoutFile = "lobby.xml";

class CLobbyTask : public CTask {
    DECLARE_CLASS(CLobbyTask, CTask);

public:
    /// Shows no page yet: whoever switches to the lobby posts LM_SHOW_PAGE.
    void OnCreate() override;
    void Load() override;
    void Update(float seconds) override;
    void Render() override;

    /// True for every id that has a handler, even one that makes nothing of the packet.
    bool OnPacket(CPacketReader& packet) override;
};
