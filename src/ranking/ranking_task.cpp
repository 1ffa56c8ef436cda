#include "ranking/ranking_task.h"

#include "base/object_factory.h"
#include "net/packet_reader.h"
#include "platform/log.h"
#include "ranking/rank_replies.h"
#include "ranking/ranking_messages.h"
#include "ui/ui.h"

REGISTER_CLASS(CRankingTask);

namespace {

constexpr std::string_view kWallpaper = "wallpaper.jpg";

bool OnRankingPacket(const CGameInfo& game, CPacketReader& packet)
{
    switch (packet.Read<FromRanking>()) {
    case FromRanking::UserPage: OnUserRankPage(game, packet); return true;
    case FromRanking::SchoolPage: OnSchoolRankPage(packet); return true;
    case FromRanking::Close: OnRankClose(); return true;
    default:
        // Taken all the same: the ranking server has no say over what the game server's ids would change.
        Log("ranking: packet %d of the ranking server passed over", static_cast<int>(packet.Id()));
        return true;
    }
}

bool OnGamePacket(CGameInfo& game, CPacketReader& packet)
{
    if (packet.Read<FromGame>() != FromGame::SchoolResult)
        return false;
    OnSchoolRegistered(game, packet);
    return true;
}

} // namespace

void CRankingTask::OnCreate()
{
    SetMain(CreateActor("CRankingMain", kRankingActor));
}

void CRankingTask::Load()
{
    SetShowLoading(false);
    SetShowTips(false);
    SetLoadingImage(kWallpaper);
    GetUI()->LoadLayout("ranking.xml", true, kWallpaper);
    CTask::Load();
}

void CRankingTask::Update(float seconds)
{
    GetUI()->Update(seconds);
    CTask::Update(seconds);
}

void CRankingTask::Render()
{
    GetUI()->Draw(true);
    CTask::Render();
}

bool CRankingTask::OnPacket(CPacketReader& packet)
{
    // The game server's packets of the ranking's ids mean something else, and go to the application; the ranking link
    // carries nothing else.
    switch (packet.GetLink()) {
    case Link::Ranking: return OnRankingPacket(Game(), packet);
    case Link::Game: return OnGamePacket(Game(), packet);
    default: return false;
    }
}
