/*
 * Offers each packet to the current task first and to the global handler second, and answers the
 * links' questions about servers and account from the game state. While the task cannot take
 * packets they queue in `m_held`; both `DispatchPacket` and the per-frame `DeliverHeld` empty that
 * queue through `Deliver`, so packets keep the order in which they came. The getters and the
 * global handler go through `Game`, which needs `TakeGame` to have been called with a real object.
 */
#include "client/app_network_host.h"

#include "app/reports/trace_report.h"
#include "base/encoding.h"
#include "client/packets/global_packets.h"
#include "client/session_notices.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "platform/log.h"
#include "task/task.h"
#include "task/task_manager.h"

#include <cassert>

namespace {

Endpoint ToEndpoint(const ServerAddress& address)
{
    return {address.host, static_cast<uint16_t>(address.port)};
}

void LogPacket(std::string_view what, const CPacketReader& packet)
{
    Log("%s packet %d from the %s server", what, packet.Id(), LinkName(packet.GetLink()));
}

} // namespace

CGameInfo& NetworkHost::Game() const
{
    assert(m_game);
    return *m_game;
}

bool NetworkHost::Deliver(CPacketReader& packet)
{
    CTask* task = CurrentTask();
    const bool taken = task && task->OnPacket(packet);
    bool handled = taken;
    if (!handled) {
        // The task may have read part of the packet before it refused it, so the global handler
        // starts again from the id.
        packet.RewindToId();
        handled = HandleGlobalPacket(Game(), packet);
    }

    if (!handled)
        LogPacket("unhandled", packet);
    else if (packet.Failed())
        LogPacket("short", packet);
    return !(taken && task->PacesPacket(packet.Id()));
}

Endpoint NetworkHost::GetGameServer() const
{
    return ToEndpoint(Game().server.game);
}

Endpoint NetworkHost::GetRankingServer() const
{
    return ToEndpoint(Game().server.ranking);
}

Credentials NetworkHost::GetCredentials() const
{
    const CGameInfo& game = Game();
    return {game.user.info.loginName.Str(), game.account.passwordDigest, game.GetServerLoginText()};
}

void NetworkHost::SetLoginServerValue(uint32_t value)
{
    Game().account.loginServerValue = value;
}

bool NetworkHost::IsTaskReady()
{
    const CTaskManager* tasks = CTaskManager::Find();
    if (tasks && tasks->IsSwitchPending())
        return false;
    const CTask* task = CurrentTask();
    // Having no task at all counts as ready: packets then go straight to the global handler
    // instead of piling up.
    return !task || task->IsStarted();
}

bool NetworkHost::DispatchPacket(CPacketReader& packet)
{
    // While older packets wait, a new one joins the queue even if the task is ready; delivered
    // directly, it would overtake them.
    if (m_held.empty() && IsTaskReady())
        return Deliver(packet);
    m_held.push_back(packet);
    DeliverHeld();
    return false;
}

void NetworkHost::DeliverHeld()
{
    // A packet may request a switch: those after it wait for the next task.
    while (!m_held.empty() && IsTaskReady()) {
        // The packet leaves the queue before it is delivered, so the queue is already consistent
        // while its handler runs.
        CPacketReader packet = std::move(m_held.front());
        m_held.pop_front();
        Deliver(packet);
    }
}

void NetworkHost::OnLinkLost(Link link, int error)
{
    switch (link) {
    case Link::Game:
        if (error != 0)
            ReportLostGameConnection(error);
        ShowNotice(GetLocalText("게임 서버와 연결이 끊어졌습니다."_ko));
        break;
    case Link::Login: ShowNotice(GetLocalText("로그인 서버와 연결이 끊어졌습니다."_ko)); break;
    case Link::Ranking: SwitchToRoomList(); break;
    }
}
