/*
 * Compares the time since the last input with two limits while the player waits in a room and the
 * lobby is idle. Passing the first, or returning from it, makes SetAway run once; passing the
 * second sends a master out of the room. OnPageChange starts the measurement afresh on entering a
 * waiting page.
 */
#include "lobby/panels/away_watch.h"

#include "engine/core/devices/input_devices.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_requests.h"
#include "platform/clock.h"

#include <algorithm>

namespace {

constexpr uint32_t kAwayAfterMs = 60'000;
constexpr uint32_t kMasterLeavesAfterMs = 300'000;

std::array<VInputDevice*, 2> WatchedDevices()
{
    return {InputDevices().mouse, InputDevices().textInput};
}

/// Since the last input on any of the devices.
uint32_t GetIdleMs()
{
    uint32_t idleMs = UINT32_MAX;
    // A missing device counts as just used, so without one of them the player never becomes away.
    for (const VInputDevice* device : WatchedDevices())
        idleMs = std::min(idleMs, device ? Clock::NowMs() - device->GetLastInputTime() : 0);
    return idleMs;
}

bool IsOwnUserMaster(const CGameInfo& game)
{
    const UserListEntry* own = game.lobby.FindRoomPlayer(game.OwnUserId());
    return own && own->IsMaster();
}

} // namespace

void AwayWatch::Update(float)
{
    if (!m_main.IsIdle() || !IsWaitingPageShown())
        return;
    const uint32_t idleMs = GetIdleMs();
    // The flag changes first and the leave request can follow in a later update, so the two are
    // not sent in the same one.
    if (const bool away = idleMs > kAwayAfterMs; away != m_isAway) {
        SetAway(away);
    } else if (idleMs > kMasterLeavesAfterMs && IsOwnUserMaster(Game())) {
        SendLeaveRoom();
        BeginWait();
    }
}

void AwayWatch::OnPageChange(std::string_view page)
{
    if (!IsWaitingPage(page))
        return;
    m_isAway = false;
    for (VInputDevice* device : WatchedDevices())
        if (device)
            device->RestartIdleTime();
}

void AwayWatch::SetAway(bool away)
{
    m_isAway = away;
    if (!Game().lobby.FindRoomPlayer(Game().OwnUserId()))
        return;
    if (IsOwnUserMaster(Game()))
        SendRoomSetting(Game().OwnUserId(), RoomSetting::MasterAway, away);
    CPacketWriter packet(ToGame::SetAway);
    packet.WriteBool(away);
    SendPacket(packet);
}
