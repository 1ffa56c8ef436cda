// CChatFilter: from a typed line to its packet.
#include "community/chat/chat_filter.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/text.h"
#include "community/chat/chat_colours.h"
#include "community/chat/chat_commands.h"
#include "community/chat/chat_input.h"
#include "community/chat/chat_round.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "task/actor_message.h"
#include "task/messages/lobby_messages.h"
#include "task/session_query.h"

#include <algorithm>

namespace {

constexpr uint32_t kBanMs = 60000;
constexpr uint32_t kQuickLineMs = 1000;
constexpr int kQuickLinesForBan = 3;
constexpr int kBadLinesForBan = 5;
constexpr size_t kMaxLineBytes = 1023;
constexpr size_t kMaxSentLines = 20;

bool IsExempt(const CGameInfo& game)
{
    return game.user.info.flags.IsPrivileged();
}

// Team lines carry only the text, public ones the own nickname and then the text, whispers the
// target and then the text. `team` wins over a whisper target.
void SendChatPacket(const CGameInfo& game, std::string_view text, std::string_view whisperTarget, bool team)
{
    CPacketWriter packet(team ? ToGame::TeamChat : whisperTarget.empty() ? ToGame::Chat : ToGame::Whisper);
    if (!team)
        packet.WriteString(whisperTarget.empty() ? game.user.info.nickname.View() : whisperTarget);
    packet.WriteString(text);
    SendPacket(packet);
}

/// Lets the other players of an online round see that the own one is banned, or no longer.
void SetChatBanMark(const CGameInfo& game, bool banned)
{
    IChatRound* round = FindChatRound();
    uint8_t* mark = round && IsOnlineSession(game) ? round->FindChatBanMark(round->GetOwnSlot()) : nullptr;
    // Only a change is sent, so EndBanIfExpired can come here on every update without a packet
    // each time.
    if (!mark || (*mark != 0) == banned)
        return;
    *mark = banned ? 1 : 0;
    CPacketWriter packet(ToGame::ChatBan);
    packet.WriteBool(banned);
    SendPacket(packet);
}

} // namespace

CChatFilter::CChatFilter(CGameInfo& game) : m_game(game), m_lastSentMs(GetAppState().frameStamp) {}

void CChatFilter::FilterText(std::string_view text, std::string_view whisperTarget, bool team)
{
    Send(text, whisperTarget, team, true);
}

void CChatFilter::SendChatLobby(std::string_view text, std::string_view whisperTarget, bool team)
{
    Send(text, whisperTarget, team, false);
}

// Commands are looked for before the ban, so a banned player can still use them. The order of the
// tests matters, since the later ones count or censor: a line refused by a ban does neither.
void CChatFilter::Send(std::string_view text, std::string_view whisperTarget, bool team, bool inRound)
{
    if (TrimChars(text, " ").empty())
        return;
    std::string line(text.substr(0, kMaxLineBytes));
    AddSentLine(line);
    if (ChatCommand(m_game, line, inRound))
        return;

    if (IsBanned()) {
        ShowSystemLine(GetLocalText("(알림)1분간 채팅 금지중입니다"_ko), inRound);
    } else if (IsFlooding()) {
        Ban(m_flooding, "(알림)채팅도배 벌칙에 걸리셨습니다."_ko, inRound);
    } else if (SwearsTooMuch(line)) {
        Ban(m_swearing, "(알림)5회이상 욕설단어를 사용하셨습니다."_ko, inRound);
    } else {
        SendChatPacket(m_game, line, whisperTarget, team);
        // A refused line leaves the time alone, so talking during a ban does not lengthen it.
        m_lastSentMs = GetAppState().frameStamp;
    }
}

uint32_t CChatFilter::SilentMs() const
{
    return GetAppState().frameStamp - m_lastSentMs;
}

// Also lifts a ban that has been served.
bool CChatFilter::IsBanned()
{
    for (Offence* offence : {&m_swearing, &m_flooding}) {
        if (!offence->banned)
            continue;
        // Both offences measure from m_lastSentMs, which Ban sets to the start of the ban. At
        // exactly 60,000 ms it still holds; once served, the offence loses its count too.
        if (SilentMs() <= kBanMs)
            return true;
        *offence = {};
    }
    return false;
}

// Counts the line.
bool CChatFilter::IsFlooding()
{
    const bool quick = SilentMs() < kQuickLineMs && !IsExempt(m_game);
    // After an unhurried line at 0 ms, lines at 500, 900 and 1,300 ms bring the count to 1, 2 and
    // 3, and the last is refused. A pause of a second or more sets it back to 0.
    m_flooding.count = quick ? m_flooding.count + 1 : 0;
    return m_flooding.count >= kQuickLinesForBan;
}

// Censors and counts the line.
bool CChatFilter::SwearsTooMuch(std::string& text)
{
    // Privileged players stop at the first test, uncensored. The count grows by one per line,
    // however many forbidden words it holds, and clean lines do not lower it.
    return !IsExempt(m_game) && CensorText(text) && ++m_swearing.count >= kBadLinesForBan;
}

void CChatFilter::Ban(Offence& offence, const char* reason, bool inRound)
{
    ShowSystemLine(GetLocalText(reason), inRound);
    ShowSystemLine(GetLocalText("(알림)1분간 채팅금지입니다."_ko), inRound);
    m_lastSentMs = GetAppState().frameStamp;
    offence.banned = true;
    if (inRound)
        SetChatBanMark(m_game, true);
}

void CChatFilter::EndBanIfExpired()
{
    // Clears only the mark that the others see; IsBanned resets the offence when the next line is
    // typed.
    if (SilentMs() > kBanMs)
        SetChatBanMark(m_game, false);
}

void CChatFilter::ShowSystemLine(std::string_view text, bool inRound)
{
    // In a round this needs a living CChatInput, and `true` shows the line even if the chat window
    // is hidden. The `::` below is needed because the member Send hides the global one.
    if (inRound)
        CChatInput::Instance().ShowLine(text, kChatNoticeColour, true);
    else
        ::Send<LM_CHAT_LINE>(kLobbyActor, text, kChatNoticeColour);
}

void CChatFilter::AddSentLine(std::string_view text)
{
    std::vector<std::string>& lines = m_game.chat.sentLines;
    // Copied first because `text` may view one of the lines that the erase destroys. A repeated
    // line moves to the end instead of standing twice.
    std::string newest(text);
    std::erase(lines, newest);
    if (lines.size() >= kMaxSentLines)
        lines.erase(lines.begin());
    lines.push_back(std::move(newest));
}
