// The waits for the server's answers as the rule acts on them: the report of a wait that runs out and the notice that
// leaves the round, and the upload of the own player's round totals after each hole.
#include "app/reports/trace_report.h"
#include "base/encoding.h"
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

void CGolfRule::NetWait(std::string_view name, float seconds, bool end)
{
    if (end)
        wait.End(name, Clock::NowMs());
    else
        wait.Start(name, seconds, Clock::NowMs());
}

void CGolfRule::WaitFor(std::string_view name)
{
    wait.StartStep(name, IsTournamentMode(context.mode), Clock::NowMs());
}

bool CGolfRule::CountServerWait(float seconds)
{
    // With the game link gone the client's own notice is up and leads back to the log-in page: nothing is sent, and
    // the round waits for nothing more.
    const RuleWait::Facts facts{.linkLost = IsOnline() && !IsLinkUp(Link::Game),
                                .courseFilesDamaged = turns.IsCourseDamaged()};
    const RuleWait::Actions actions = wait.Count(seconds, facts, Clock::NowMs());
    switch (actions.outcome) {
    case RuleWait::Outcome::kGoOn: return true;
    case RuleWait::Outcome::kStandStill: return false;
    case RuleWait::Outcome::kLinkLost: Log("The game link is gone: the round stands still"); return false;
    case RuleWait::Outcome::kRanOut: {
        CPacketWriter report(ToGame::ReportLostWait);
        report.WriteU8(1);
        report.WriteString(actions.lostReport);
        SendPacket(report);
        ReportUnansweredRequest(actions.unanswered);
        NoticeAndLeave("서버와의 연결이 끊겼습니다."_ko);
        return false;
    }
    case RuleWait::Outcome::kFilesDamaged:
        turns.MarkCourseDamaged(false);
        NoticeAndLeave("파일이 손상되었습니다"_ko);
        return false;
    }
    return false;
}

void CGolfRule::NoticeAndLeave(std::string_view text)
{
    // A round that timed out does not resume: only the notice's answer moves it, once.
    wait.Leave();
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
    CGameInfo* game = FindGame();
    RoundDocument* round = FindRound();
    if (game && round)
        if (const PlayerRoundRecord* own = round->GetPlayer(context.ownSlot))
            game->account.pendingZel = static_cast<uint32_t>(own->roundZel.GetInt());
    ReturnToTask(1);
    return true;
}

void CGolfRule::UploadPlayerResult()
{
    CGameInfo* game = FindGame();
    RoundDocument* round = FindRound();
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
    if (!player || slot >= game->room.results.stats.size())
        return;
    RoundStatsRecord& record = game->room.results.stats[slot];
    record.shotSeconds = player->playTimeMs / 1000;
    CPacketWriter packet(ToGame::HoleStats);
    record.Write(packet);
    SendPacket(packet);
}
