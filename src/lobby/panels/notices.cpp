/*
 * Turns lobby messages into plain forms: brief notices, a notice that ends in quitting, a banish
 * vote, and a chain of windows that LM_MAIL_CHECK starts. The chain shows the mail box if there is
 * mail, then either posts the pending notice or opens the guild's news. A kind sent with
 * LM_SET_PENDING_NOTICE has to arrive before the chain reaches AfterMail, or the guild's news
 * takes that turn.
 */
#include "lobby/panels/notices.h"

#include "community/emblem_cache.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/dialogs/guild_boards.h"
#include "lobby/dialogs/mail_box_dialog.h"
#include "net/packet_writer.h"

namespace {

constexpr float kBriefSeconds = 5;
/// The guild's news opens at its layout's x and this far down.
constexpr float kGuildNewsTop = 100;

/// Saying nothing is a vote against.
void SendBanishVote(FrResult result)
{
    // The order matters: For goes out as 0 and Against as 1.
    enum class Vote : uint8_t { For, Against };
    CPacketWriter packet(ToGame::BanishVote);
    packet.Write(result == FrResult::Ok ? Vote::For : Vote::Against);
    SendPacket(packet);
}

/// A new page closes every form without an answer. A notice that nobody has answered yet is told again, and so shown
/// on the page that follows; an answered one runs `onAnswer`.
template <LobbyMessage Code>
FrCloseCallback ToldAgainOnTheNextPage(std::string_view text, void (*onAnswer)() = nullptr)
{
    // The closure owns a copy of the text, because it runs when the form closes, long after the
    // message that held the view.
    return [text = std::string(text), onAnswer](FrResult result) {
        if (result == FrResult::None)
            Post<Code>(kLobbyActor, text);
        else if (onAnswer)
            onAnswer();
    };
}

} // namespace

void Notices::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_NOTIFY: {
        const std::string_view text = Unpack<LM_NOTIFY>(message).text;
        return OpenBriefly("notify", text, ToldAgainOnTheNextPage<LM_NOTIFY>(text), FrOpen::kKeys);
    }
    case LM_NOTIFY_QUIT: return ShowFatalNotice(Unpack<LM_NOTIFY_QUIT>(message).text);
    case LM_BANISH_VOTE: {
        const auto [question, user] = Unpack<LM_BANISH_VOTE>(message);
        return AskBanishVote(question, user);
    }
    case LM_MAIL_CHECK: return CheckMail();
    case LM_SET_PENDING_NOTICE: m_pendingNotice = Unpack<LM_SET_PENDING_NOTICE>(message).kind; return;
    default: return;
    }
}

void Notices::Update(float)
{
    // The reference is empty while no news window is open, and the keys are then left alone.
    if (FrGuildNoticeDlg* dialog = m_guildNoticeDlg)
        TurnPagesByKeys(
            Services().input, [dialog] { dialog->ShowPrevArticle(); }, [dialog] { dialog->ShowNextArticle(); });
}

void Notices::OpenBriefly(std::string_view layoutName, std::string_view text, FrCloseCallback callback, uint32_t flags)
{
    if (FrForm* form = OpenMessage(layoutName, text, std::move(callback), flags))
        form->SetTimeout(kBriefSeconds);
}

void Notices::ShowFatalNotice(std::string_view text)
{
    // If the form can't be opened, nobody could answer it, so the game quits at once.
    if (!OpenMessage("notify", text, ToldAgainOnTheNextPage<LM_NOTIFY_QUIT>(text, QuitGame), FrOpen::kKeys))
        QuitGame();
}

void Notices::AskBanishVote(std::string_view question, UserNumber accused)
{
    const UserNumber own = Game().OwnUserId();
    // Neither the room's master nor the accused is asked, so no vote packet leaves from them here.
    if (own != m_main.Room().masterId && own != accused)
        OpenBriefly("banish_vote", question, SendBanishVote, FrOpen::kEscapeCancels);
}

void Notices::CheckMail()
{
    // The open box still has its callback to come. A second check must not run AfterMail ahead of
    // it.
    if (m_mailBox)
        return;
    if (!Game().social.mail.empty()) {
        if (FrMailBoxDlg* box = CreateOnce(m_mailBox, "mailbox", Game())) {
            box->Open([this] { AfterMail(); }, FrOpen::kNone);
            return;
        }
    }
    // Reached without mail, but also when the box could not be created, so the chain goes on
    // either way.
    AfterMail();
}

void Notices::AfterMail()
{
    // The exchange resets the kind to 0 as it is posted, so one pending notice is posted once and
    // the next pass goes to the guild's news.
    if (m_pendingNotice != 0)
        Post<LM_PENDING_NOTICE>(kLobbyActor, std::exchange(m_pendingNotice, 0));
    else
        ShowGuildNews();
}

void Notices::ShowGuildNews()
{
    constexpr int kMaxNotices = 5;
    CEmblemCache* emblems = CEmblemCache::Find();
    // An open news window still pages through m_guildNews, so the list must not be loaded again
    // beneath it.
    if (m_guildNoticeDlg || !emblems || !emblems->GetGuildNews().HasNews())
        return;
    // News without a notice shows no window.
    if (m_guildNews.Load(emblems->GetGuildNews().FilePath(CGuildNews::kKeptFile), kMaxNotices) == 0)
        return;
    if (auto* dialog = CreateDialog<FrGuildNoticeDlg>(&m_main, "guild_notice")) {
        m_guildNoticeDlg = dialog;
        dialog->SetNoticeList(&m_guildNews, 0);
        // The layout's x is kept and just the height is replaced.
        dialog->OpenAt(nullptr, {dialog->GetPosition().x, kGuildNewsTop}, FrOpen::kEscapeCancels);
    }
}
