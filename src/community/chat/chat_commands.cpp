/*
 * Parses a line that begins with a slash and runs the matching handler from one table. ChatCommand
 * cuts off the slash, wraps the rest in a Call and reads the first word as the name; the handler
 * then takes its own arguments, word by word, from what is left. Some handlers answer in the chat,
 * some send a packet or a message to an actor, and Whisper hands its text back to the chat filter.
 * Nothing is kept here between two lines: what lasts, such as the ignored names, lives in
 * CGameInfo.
 */
#include "community/chat/chat_commands.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "community/chat/chat_filter.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "task/actor_message.h"
#include "task/messages/actor_messages.h"
#include "task/messages/lobby_messages.h"
#include "task/messages/myroom_entry.h"
#include "task/messages/shop_messages.h"
#include "task/session_query.h"

#include <algorithm>

namespace {

constexpr size_t kMinNameBytes = 4;
constexpr size_t kMaxNameBytes = 22;
constexpr int kNoon = 12;
constexpr int kNoIdentity = -1;

/// One use of a command: the words after its name, and the chat that shows its answers.
struct Call {
    CGameInfo& game;
    // A view into the caller's line, shortened from the front by NextWord, so the order of the
    // calls decides which argument a handler gets.
    std::string_view rest;
    bool inRound;

    /// Empty when there are no more.
    std::string_view NextWord() { return ReadWord(rest).value_or(std::string_view()); }

    // Takes the untranslated format and translates it here, so a translation needs the same
    // placeholders in the same order as the Korean text.
    void Answer(const char* sourceText, const auto&... arguments) const
    {
        CChatFilter::ShowSystemLine(FormatText(GetLocalText(sourceText), arguments...), inRound);
    }
};

// The length is in bytes, both ends included. Case is ignored, so the player's own nickname is
// refused however it is typed.
bool IsSomebodyElse(const CGameInfo& game, std::string_view name)
{
    return name.size() >= kMinNameBytes && name.size() <= kMaxNameBytes &&
           !EqualsNoCase(name, game.user.info.nickname.View());
}

void Help(Call& call)
{
    call.Answer("/help 명령어 보기"_ko);
}

void WhoIs(Call& call)
{
    call.Answer("/whois 기능은 아직 지원되지 않습니다"_ko);
}

void Join(Call& call)
{
    if (QuerySession().inRound)
        return call.Answer("/join 명령어는 게임중에는 사용할 수 없습니다."_ko);
    if (call.game.lobby.currentChannel.flags & LobbyChannelEntry::kLadder)
        return call.Answer("/join 명령어는 래더채널에서는 사용할 수 없습니다."_ko);

    const std::string_view room = call.NextWord();
    const int64_t roomNumber = LeadingInt64(room);
    // The number must fit the single byte of the packet: 255 passes, while 256 would become 0 in
    // the cast below and gets the usage text instead.
    if (room.empty() || roomNumber < 0 || roomNumber > UINT8_MAX)
        return call.Answer("/join [방번호] [비번방일경우 비번]"_ko);

    const bool watch = call.game.user.info.flags.IsGalleryAccount();
    CPacketWriter packet(watch ? ToGame::WatchRoom : ToGame::JoinRoom);
    packet.WriteU8(static_cast<uint8_t>(roomNumber));
    // A watcher's password field is still written, but empty. For a player the next word is the
    // password, empty if none was typed.
    packet.WriteString(watch ? std::string_view() : call.NextWord());
    SendPacket(packet);
}

// The text goes back through the chat filter like a typed line, so the bans and the censoring
// apply to it. A missing text, the own name or a name of the wrong length ends the command without
// an answer.
void Whisper(Call& call)
{
    const std::string_view target = call.NextWord();
    if (target.empty())
        return call.Answer("대화명을 입력하세요.예)/w 대화명"_ko);

    // Only the leading blanks are skipped, the rest stays whole: "/w birdie  nice shot" sends
    // "nice shot" to birdie.
    const size_t textStart = call.rest.find_first_not_of(' ');
    if (textStart == std::string_view::npos || !IsSomebodyElse(call.game, target))
        return;
    IChatFilter* filter = call.game.GetChatFilter();
    if (!filter)
        return;
    filter->SetWhisperTarget(target);
    if (call.inRound)
        filter->FilterText(call.rest.substr(textStart), target, false);
    else
        filter->SendChatLobby(call.rest.substr(textStart), target, false);
}

void Time(Call& call)
{
    // Indexed by the weekday number, with Sunday first. The entries are source texts and are
    // translated when used.
    const char* const weekdays[] = {"일"_ko, "월"_ko, "화"_ko, "수"_ko, "목"_ko, "금"_ko, "토"_ko};
    const LocalTime now = Clock::Local();
    // The hours run to twelve: hour 15 gives the afternoon word and 15 % 12 = 3.
    call.Answer("%d일 %d월 %d년 (%s) %s %d시 %d분 %d초"_ko, now.day, now.month, now.year,
                GetLocalText(weekdays[now.weekday]), GetLocalText(now.hour < kNoon ? "오전"_ko : "오후"_ko),
                now.hour % kNoon, now.minute, now.second);
}

// Silent outside a tournament mode. SaveTournamentResult makes its own check that nobody is still
// playing.
void Record(Call& call)
{
    if (!IsTournamentMode(call.game.round.mode))
        return;
    if (call.inRound)
        call.Answer("게임중에는 저장을 할 수 없습니다."_ko);
    else
        CChatFilter::SaveTournamentResult(call.game);
}

void Ignore(Call& call)
{
    const std::string_view name = call.NextWord();
    if (name.empty()) {
        call.Answer("대화명을 입력하세요.예)/ignore 대화명"_ko);
    } else if (IsSomebodyElse(call.game, name)) {
        call.Answer("%s님의 대화를 차단합니다."_ko, name);
        call.game.chat.ignored.emplace_back(name);
    }
}

void Unignore(Call& call)
{
    std::vector<std::string>& ignored = call.game.chat.ignored;
    if (ignored.empty())
        return;
    const std::string_view name = call.NextWord();
    if (name.empty())
        return call.Answer("대화명을 입력하세요.예)/unignore 대화명"_ko);

    const auto entry = std::find(ignored.begin(), ignored.end(), name);
    if (entry != ignored.end() && IsSomebodyElse(call.game, name)) {
        // The name is a view into the typed line, not into the erased entry, so the answer can
        // still show it.
        ignored.erase(entry);
        call.Answer("%s님의 대화를 허용합니다."_ko, name);
    }
}

void SaveChat(Call& call)
{
    // Number 0 is not negative, so this names chat000.txt and skips the search for a free number.
    CChatFilter::SaveChatHistory(call.game, 0, call.inRound);
}

void Find(Call& call)
{
    const std::string_view name = call.NextWord();
    if (name.empty())
        return call.Answer("대화명을 입력하세요.예)/find 대화명"_ko);
    CPacketWriter packet(ToGame::LocateUser);
    packet.WriteString(name);
    SendPacket(packet);
}

void Identity(Call& call)
{
    const std::string_view number = call.NextWord();
    // A leading 0 is tested apart because a result of 0 can also mean that the word holds no
    // number. "/identity 0 birdie" sends 0 and birdie; "/identity birdie" sends -1 and the own
    // nickname, since the word was already used up as the number.
    const bool hasNumber = LeadingInt(number) != 0 || number.starts_with('0');
    const std::string_view name = hasNumber ? call.NextWord() : std::string_view();

    CPacketWriter packet(ToGame::SetIdentity);
    packet.WriteI32(hasNumber ? LeadingInt(number) : kNoIdentity);
    packet.WriteString(name.empty() ? call.game.user.info.nickname.View() : name);
    SendPacket(packet);
}

void ClearWhisperList(Call& call)
{
    if (call.inRound)
        Send<PM_CLEAR_CHAT_TARGETS>(kGolfRuleActor);
    else
        Send<LM_CHAT_TARGETS_RESET>(kLobbyActor);
    call.Answer("귓속말 리스트가 모두 삭제되었습니다."_ko);
}

void Where(Call& call)
{
    const std::string_view server = call.game.lobby.currentServer.name;
    const std::string_view channel = call.game.lobby.currentChannel.name;
    const uint8_t room = call.game.user.roomNumber;
    if (room == kNoRoom)
        call.Answer("현재 위치는 %s %s 대기실 입니다."_ko, server, channel);
    else
        call.Answer("현재 위치는 %s %s %d번 방입니다."_ko, server, channel, room);
}

/// "/go" and a place: a page of the shop or a room of my room.
void Go(Call& call)
{
    const std::string_view place = call.NextWord();
    const struct {
        const char* name;
        std::string_view page;
    } kShopPlaces[] = {
        {"샵"_ko, ShopPageName::kItems},       {"상점"_ko, ShopPageName::kItems},
        {"아이템샵"_ko, ShopPageName::kItems}, {"캐릭터샵"_ko, ShopPageName::kCharacters},
        {"캐디샵"_ko, ShopPageName::kCaddies}, {"꾸미기샵"_ko, ShopPageName::kSkins},
    };
    // The place is compared with the translated names, so it is typed in the language of the game.
    // A place in neither table does nothing.
    for (const auto& shop : kShopPlaces) {
        if (EqualsNoCase(place, GetLocalText(std::string_view(shop.name)))) {
            SwitchToShop(shop.page);
            return;
        }
    }
    // The character collection is a category of the collection, which my room has in place of a room of its own.
    const struct {
        const char* name;
        std::string_view room;
    } kRoomPlaces[] = {
        {"마이룸"_ko, MyRoomName::kDress},    {"의상실"_ko, MyRoomName::kDress},
        {"아이템창고"_ko, MyRoomName::kItem}, {"꾸미기룸"_ko, MyRoomName::kSkin},
        {"선물함"_ko, MyRoomName::kGift},     {"캐릭터콜렉션"_ko, MyRoomName::kCollection},
    };
    for (const auto& room : kRoomPlaces) {
        if (EqualsNoCase(place, GetLocalText(std::string_view(room.name)))) {
            SwitchToMyRoom(room.room);
            return;
        }
    }
}

// A handler can be reached only through its row here. Whole names are compared, so "/w" does not
// run WhoIs.
constexpr struct {
    std::string_view name;
    void (*run)(Call&);
} kCommands[] = {
    {"help", Help},         {"whois", WhoIs},   {"join", Join},         {"w", Whisper},
    {"time", Time},         {"record", Record}, {"ignore", Ignore},     {"unignore", Unignore},
    {"savechat", SaveChat}, {"find", Find},     {"identity", Identity}, {"clear", ClearWhisperList},
    {"where", Where},       {"go", Go},
};

} // namespace

bool ChatCommand(CGameInfo& game, std::string_view line, bool inRound)
{
    if (!line.starts_with('/'))
        return false;

    Call call{game, line.substr(1), inRound};
    const std::string_view name = call.NextWord();
    // The names in the table all differ, so at most one handler runs although the loop goes on.
    for (const auto& command : kCommands)
        if (EqualsNoCase(name, command.name))
            command.run(call);
    // Also true for an unknown name, which keeps a mistyped command from going out as chat.
    return true;
}
