/*
 * Reads the game server's chat, whisper and notice packets and shows each as a coloured line. The
 * fields of a packet are read in full before the reader is asked whether it failed, so a packet
 * that is too short shows nothing at all. The arrival then picks the way out: messages to the
 * lobby's actor, or the chat line, which has to exist by then and is told to show the text even
 * while its window is hidden.
 */
#include "community/chat/incoming_chat.h"

#include "app/options/options.h"
#include "base/encoding.h"
#include "community/chat/chat_colours.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "community/chat/received_chat.h"
#include "gamedata/game_info.h"
#include "task/messages/lobby_messages.h"

namespace {

/// The one kind of chat that only a round is sent.
constexpr ChatKind kLeftWithStrike{8};

void ShowOutsideLobby(std::string_view text, uint32_t colour)
{
    CChatInput::Instance().ShowLine(text, colour, /*force=*/true);
}

} // namespace

void ReceiveChat(const CGameInfo& game, ByteReader& in, ChatArrival arrival)
{
    const ReceivedChat chat = ReceivedChat::Read(in);
    if (in.Failed())
        return;

    const ChatHistoryLine line = chat.ToLine(game);
    if (arrival == ChatArrival::Lobby) {
        Send<LM_CHAT_LINE>(kLobbyActor, line.text, line.colour);
        Send<LM_CHAT_EXPRESSION>(kLobbyActor, chat.name, chat.text);
    } else if (chat.kind == kLeftWithStrike) {
        // ChatKind has no name for this kind, so ToLine gives only its plain fallback. The notice
        // is built here instead, and its quotes are restored here because it bypasses ToLine.
        const std::string text = NoticeAbout(chat.name, " 님이 퇴장해서 스트라이크포인트가 1포인트씩 올라갑니다."_ko);
        ShowOutsideLobby(CChatFilter::EscapeQuotes(text, /*encode=*/false), kChatNoticeColour);
    } else if (!line.text.empty()) {
        // What an ignored user says was dropped as empty above, so a colour of 0 here means an
        // unknown kind, which is shown like the speech of others.
        ShowOutsideLobby(line.text, line.colour != 0 ? line.colour : kChatOthersColour);
    }
}

bool AcceptsWhisperFrom(const CGameInfo& game, std::string_view nickname)
{
    return COptions::Instance().IsWhisperAllowed() && !game.chat.IsIgnored(nickname);
}

void ReceiveWhisper(const CGameInfo& game, ByteReader& in, ChatArrival arrival)
{
    const bool incoming = in.ReadBool();
    const std::string other = in.ReadString();
    const std::string text = in.ReadString();
    // The option and the ignore list hold back incoming whispers only; the echo of the user's own
    // whisper passes.
    if (in.Failed() || (incoming && !AcceptsWhisperFrom(game, other)))
        return;

    const std::string own(game.user.info.nickname.View());
    // The arrow runs from sender to receiver: for the own name ant and the other name bee, an
    // incoming whisper shows bee>ant and a sent one ant>bee.
    const std::string names = incoming ? other + '>' + own : own + '>' + other;
    if (arrival == ChatArrival::Lobby) {
        if (incoming)
            Send<LM_CHAT_TARGET_ADD>(kLobbyActor, other);
        const std::string line = names + std::string(kSpeechMark) + '\'' + text + '\'';
        Send<LM_CHAT_LINE>(kLobbyActor, CChatFilter::EscapeQuotes(line, false), kLobbyWhisperColour);
    } else {
        ShowOutsideLobby(names + " : \b'\b" + text + "'", kRoundWhisperColour);
    }
}

void ReceiveServerNotice(ByteReader& in, ChatArrival arrival)
{
    const std::string text = in.ReadString();
    if (in.Failed())
        return;
    if (arrival == ChatArrival::Lobby)
        Send<LM_CHAT_LINE>(kLobbyActor, text, kChatNoticeColour);
    else
        ShowOutsideLobby(text, kChatNoticeColour);
}
