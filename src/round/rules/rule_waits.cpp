// The waits for the server's answers: the table of the steps that wait and for how long, the count-down that reports a
// wait that runs out and leaves the round, and the upload of the own player's round totals after each hole.
#include "app/reports/trace_report.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "ui/form.h"
#include "ui/ui.h"

#include <array>

namespace {

struct ServerWait {
    std::string_view name;
    float seconds;
    bool inTournaments; ///< The tournament modes wait too; their other steps send without waiting.
};

// A row per wait. The steps that wait send their request themselves; the messages that end a wait close any.
constexpr std::array kServerWaits{
    ServerWait{"DoDespairPose", 20.0f, false},
    ServerWait{"DoHoleInPose", 20.0f, false},
    ServerWait{"DoTimeOut", 20.0f, false},
    ServerWait{"DoToDefaultCamera", 20.0f, false},
    ServerWait{"DoScoreBoard", 40.0f, true},
    ServerWait{"DoPlayerPreview", 20.0f, false},
    ServerWait{"DoGameOver", 20.0f, true},
    ServerWait{"HitShot", 20.0f, false},
    ServerWait{"GoStopDlgResult", 20.0f, true},
    ServerWait{"PM_NET_CANCEL_SHOT", 20.0f, true},
    // A relayed shot that could not be played: the turn, which would show "WAIT..." for good, waits as long.
    ServerWait{"PM_NET_SHOT_REFUSED", 20.0f, false},
};

std::string_view OrUnknown(std::string_view name, std::string_view unknown)
{
    return name.data() ? name : unknown;
}

} // namespace

void CGolfRule::NetWait(std::string_view name, float seconds, bool end)
{
    if (end) {
        wait.waiting = false;
        wait.endName = name.data() ? name : std::string_view("", 0);
        wait.endTick = Clock::NowMs();
        return;
    }
    wait.waiting = true;
    wait.remaining = seconds;
    wait.startName = name;
    wait.startTick = Clock::NowMs();
}

void CGolfRule::WaitFor(std::string_view name)
{
    for (const ServerWait& row : kServerWaits)
        if (row.name == name) {
            if (row.inTournaments || !IsTournamentMode(context.mode))
                NetWait(row.name, row.seconds, false);
            return;
        }
}

bool CGolfRule::CountServerWait(float seconds)
{
    if (wait.roundLeft)
        return false;
    // With the game link gone the client's own notice is up and leads back to the log-in page: nothing is sent, and
    // the round waits for nothing more.
    if (IsOnline() && !IsLinkUp(Link::Game)) {
        Log("The game link is gone: the round stands still");
        NetWait({}, 0, true);
        wait.roundLeft = true;
        return false;
    }
    if (wait.waiting) {
        wait.remaining -= seconds;
        if (wait.remaining < 0.0f) {
            const std::string_view started = OrUnknown(wait.startName, "UnknownLock");
            CPacketWriter report(ToGame::ReportLostWait);
            report.WriteU8(1);
            report.WriteString(FormatText("%s(%d) / %s(%d)", started, static_cast<int>(wait.startTick),
                                          OrUnknown(wait.endName, "UnknownUnlock"), static_cast<int>(wait.endTick)));
            SendPacket(report);
            ReportUnansweredRequest(started);
            NetWait({}, 0, true);
            NoticeAndLeave("서버와의 연결이 끊겼습니다."_ko);
            return false;
        }
    }
    if (turns.courseFilesDamaged) {
        turns.courseFilesDamaged = 0;
        NetWait({}, 0, true);
        NoticeAndLeave("파일이 손상되었습니다"_ko);
        return false;
    }
    return true;
}

void CGolfRule::NoticeAndLeave(std::string_view text)
{
    // A round that timed out does not resume: only the notice's answer moves it, once.
    wait.roundLeft = true;
    FrManager* ui = GetUIManager();
    FrForm* form = ui ? CreateDialog(ui, this, "notify") : nullptr;
    if (!form) {
        // Without a desktop nobody can answer: the round is left as the answer would leave it.
        OnConnectionLostNoticeClosed();
        return;
    }
    form->SetMessage(GetLocalText(text));
    form->Open({this, &CGolfRule::OnConnectionLostNoticeClosed}, FrOpen::kKeys);
}

bool CGolfRule::OnConnectionLostNoticeClosed()
{
    CGameInfo* game = CGameInfo::Find();
    RoundDocument* round = CurrentRound();
    if (game && round)
        if (const PlayerRoundRecord* own = round->GetPlayer(context.ownSlot))
            game->account.pendingZel = static_cast<uint32_t>(own->roundZel.GetInt());
    ReturnToTask(1);
    return true;
}

void CGolfRule::UploadPlayerResult()
{
    CGameInfo* game = CGameInfo::Find();
    RoundDocument* round = CurrentRound();
    if (!IsOnline() || !game || !round || game->IsObserver())
        return;
    const uint8_t own = context.ownSlot;
    uint8_t slot = own;
    switch (context.mode) {
    case GameMode::Stroke:
    case GameMode::Ladder:
    case GameMode::ZelBattle:
        if (round->currentSlot != own)
            return;
        break;
    case GameMode::Match: {
        const PlayerRoundRecord* player = round->GetPlayer(own);
        const bool partnerFinished =
            player && player->partner != PlayerRoundRecord::kNoPartner && player->partner == round->currentSlot;
        if (round->currentSlot != own && !partnerFinished)
            return;
        break;
    }
    default:
        if (!IsTournamentMode(context.mode))
            return;
        slot = 0;
    }
    const PlayerRoundRecord* player = round->GetPlayer(slot);
    if (!player || slot >= game->results.stats.size())
        return;
    RoundStatsRecord& record = game->results.stats[slot];
    record.shotSeconds = player->playTimeMs / 1000;
    CPacketWriter packet(ToGame::HoleStats);
    record.Write(packet);
    SendPacket(packet);
}
