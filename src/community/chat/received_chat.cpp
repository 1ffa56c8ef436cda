/*
 * Turns a chat packet into the text and the colour of one line. Read takes the fields off the
 * packet and leaves it to the caller to ask the reader whether that failed; ToLine has Compose
 * choose the wording by kind and then restores the quotes in the whole line.
 */
#include "community/chat/received_chat.h"

#include "base/encoding.h"
#include "community/chat/chat_colours.h"
#include "community/chat/chat_filter.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"

namespace {

std::string Notice(std::string_view text)
{
    return std::string(GetLocalText("알림 : "_ko)).append(text);
}

ChatHistoryLine SpeechLine(const CGameInfo& game, const ReceivedChat& chat)
{
    // The own name is compared with its case and tested first, so the user's own speech shows even
    // if the ignore list has that name.
    const bool own = chat.name == game.user.info.nickname.View();
    if (!own && game.chat.IsIgnored(chat.name))
        return {};
    return {chat.name + std::string(kSpeechMark) + chat.text, own ? kChatOwnColour : kChatOthersColour};
}

ChatHistoryLine Compose(const CGameInfo& game, const ReceivedChat& chat)
{
    const auto about = [&](const char* rest) {
        return ChatHistoryLine{NoticeAbout(chat.name, rest), kChatNoticeColour};
    };
    switch (chat.kind) {
    case ChatKind::Speech: return SpeechLine(game, chat);
    case ChatKind::NotInChannel: return about(" 님은 현재 채널에 없습니다."_ko);
    case ChatKind::Left: return about(" 님이 퇴장했습니다."_ko);
    case ChatKind::VoteFailed: return {GetLocalText("강퇴에 관한 투표가 부결되었습니다."_ko), kChatNoticeColour};
    case ChatKind::NoWhispers: return about(" 님은 현재 귓속말을 수신할 수 없습니다."_ko);
    case ChatKind::NotOnServer: return about(" 님은 현재 서버에 없습니다."_ko);
    case ChatKind::Offline: return about(" 님은 현재 접속중이 아닙니다."_ko);
    case ChatKind::Notice: return {Notice(chat.text), kChatNoticeColour};
    }
    // The kind is a raw byte of the packet and may be one that the enum does not name. Kind 8, for
    // example, matches no case and ends here.
    return {chat.name + " : " + chat.text, 0};
}

} // namespace

ReceivedChat ReceivedChat::Read(ByteReader& in)
{
    // Braces evaluate their items from left to right, which keeps the reads in packet order; the
    // arguments of an ordinary call would have no fixed order.
    return {in.Read<ChatKind>(), in.ReadString(), in.ReadString()};
}

ChatHistoryLine ReceivedChat::ToLine(const CGameInfo& game) const
{
    ChatHistoryLine line = Compose(game, *this);
    line.text = CChatFilter::EscapeQuotes(line.text, false);
    return line;
}

std::string NoticeAbout(std::string_view name, const char* rest)
{
    return Notice(name) + GetLocalText(rest);
}
