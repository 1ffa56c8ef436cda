// The community's packets while a round runs: the room's list of users and observers, whispers and team chat,
// friends, user searches and the answer to a chat report. They keep the lobby's lists current for the way back.
#include "base/encoding.h"
#include "community/chat/chat_colours.h"
#include "community/chat/incoming_chat.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/state/friend_list.h"
#include "net/packet_kinds.h"
#include "net/packet_reader.h"
#include "round/data/round_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_packets.h"
#include "round/rules/golf_task.h"
#include "task/messages/actor_messages.h"
#include "ui/form.h"

#include <algorithm>

using namespace round_packets;

namespace {

// The first byte of the room and gallery packets. It says which fields follow, so it must be read
// before anything else.
enum class ListChange : uint8_t { All, Add, Remove, Change };

/// The marks that come back from the server as stand-ins for characters that would break a chat packet.
std::string RestoreQuotes(std::string line)
{
    // Each mark becomes exactly one character, so the text keeps its length and can be changed in
    // place.
    for (char& c : line) {
        if (c == '\x11')
            c = ';';
        else if (c == '\x12')
            c = '"';
        else if (c == '\x13')
            c = '\'';
    }
    return line;
}

// Guards the two Add cases: a user announced twice keeps the first entry and isn't counted double.
bool IsListed(const std::list<UserListEntry>& list, UserNumber id)
{
    return std::any_of(list.begin(), list.end(), [&](const UserListEntry& entry) { return entry.userNumber == id; });
}

// One row of the full room list. The equipment is laid out only so that the reader moves past it
// to the next row; the entry alone is kept.
struct ListedUser {
    UserListEntry entry;
    EquipmentRecord equipment;

    static constexpr void Layout(auto& r, auto& io) { io(r.entry, r.equipment); }
};

// Each case reads all its fields and checks the reader before it changes anything, so a packet cut
// short leaves the list and the player count as they were.
void OnRoomPlayers(CGolfTask& task, CPacketReader& in)
{
    CGameInfo& game = task.Game();
    auto& list = game.lobby.roomPlayers;
    const auto change = in.Read<ListChange>();
    switch (change) {
    case ListChange::All: {
        const auto users = ReadRecords<ListedUser>(in, in.ReadU8());
        if (in.Failed())
            return;
        list.clear();
        for (const ListedUser& user : users)
            list.push_back(user.entry);
        break;
    }
    case ListChange::Add: {
        const UserListEntry entry = UserListEntry::Read(in);
        // Outside the tournament modes the equipment follows the entry. It is read past and
        // dropped.
        if (!IsTournamentMode(task.Game().round.mode))
            EquipmentRecord::Read(in);
        if (in.Failed())
            return;
        if (!IsListed(list, entry.userNumber))
            list.push_back(entry);
        break;
    }
    case ListChange::Remove: {
        const UserNumber id = in.ReadU32();
        if (in.Failed())
            return;
        RemoveRoundUser(task.Game(), id);
        break;
    }
    case ListChange::Change: {
        const UserNumber id = in.ReadU32();
        const UserListEntry entry = UserListEntry::Read(in);
        if (in.Failed())
            return;
        // The entry in the room's list isn't replaced here: only the two marks of the user's
        // avatar are copied, and a user without an avatar is passed over.
        if (AvatarSlotEntry* avatar = FindValue(game.lobby.avatars, id)) {
            avatar->highRank = entry.Has(UserListEntry::kHighRank);
            avatar->angel = entry.Has(UserListEntry::kAngel);
        }
        break;
    }
    default:
        if (in.Failed())
            return;
        break;
    }
    // Counted from the list instead of adding or subtracting one, so a repeated Add can't make the
    // room's figure drift.
    game.lobby.currentRoom.players = static_cast<uint8_t>(list.size());
}

// The pointer leads into the list and holds until that entry is erased; other entries may come and
// go meanwhile.
UserListEntry* FindListed(CGameInfo& game, UserNumber id)
{
    auto& list = game.lobby.roomPlayers;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const UserListEntry& entry) { return entry.userNumber == id; });
    return found != list.end() ? &*found : nullptr;
}

void OnReadyChanged(CGolfTask& task, CPacketReader& in)
{
    const UserNumber id = in.ReadU32();
    const uint8_t value = in.ReadU8();
    if (UserListEntry* entry = in.Failed() ? nullptr : FindListed(task.Game(), id))
        entry->Set(UserListEntry::kReady, value == 0);
}

void OnMasterChanged(CGolfTask& task, CPacketReader& in)
{
    const UserNumber id = in.ReadU32();
    if (in.Failed())
        return;
    // One pass gives the mark to the new master and takes it from the old one. An id that isn't
    // listed leaves nobody marked.
    for (UserListEntry& entry : task.Game().lobby.roomPlayers)
        entry.Set(UserListEntry::kMaster, entry.userNumber == id);
}

// Follows the room list's scheme for the observers, but the room's player count isn't touched and
// a Change is ignored.
void OnGallery(CGolfTask& task, CPacketReader& in)
{
    auto& gallery = task.Game().lobby.gallery;
    switch (in.Read<ListChange>()) {
    case ListChange::All: {
        // Read into a list of its own and moved over only when complete, so the old observers
        // survive a broken packet.
        auto observers = ReadRecords<UserListEntry, std::list>(in, in.ReadU8());
        if (!in.Failed())
            gallery = std::move(observers);
        return;
    }
    case ListChange::Add: {
        const UserListEntry entry = UserListEntry::Read(in);
        if (!in.Failed() && !IsListed(gallery, entry.userNumber))
            gallery.push_back(entry);
        return;
    }
    case ListChange::Remove: {
        const UserNumber id = in.ReadU32();
        if (!in.Failed())
            gallery.remove_if([&](const UserListEntry& entry) { return entry.userNumber == id; });
        return;
    }
    default: return;
    }
}

// The first byte tells the direction: nonzero for a whisper to this player, 0 for the echo of his
// own. The acceptance test applies to incoming ones alone, so his own lines are shown even to
// someone he doesn't accept.
void OnWhisper(CGolfTask& task, CPacketReader& in)
{
    const bool incoming = in.ReadU8() != 0;
    const std::string name = in.ReadString();
    const std::string text = in.ReadString();
    if (in.Failed() || (incoming && !AcceptsWhisperFrom(task.Game(), name)))
        return;
    const std::string own(task.Game().user.info.nickname.View());
    // Hands the sender's name to the rule actor as a chat target.
    if (incoming)
        Send<PM_NET_ADD_CHAT_TARGET>(kGolfRuleActor, name);
    // The sender stands first in both directions: "A" whispering to "B" gives "A>B". RestoreQuotes
    // then runs over the whole line, names included.
    const std::string names = incoming ? name + '>' + own : own + '>' + name;
    ShowRoundLine(task, RestoreQuotes(names + " : \b'" + text + "'"), kRoundWhisperColour);
}

// Team lines pass the same acceptance test as whispers.
void OnTeamChat(CGolfTask& task, CPacketReader& in)
{
    const std::string name = in.ReadString();
    const std::string text = in.ReadString();
    if (in.Failed() || !AcceptsWhisperFrom(task.Game(), name))
        return;
    ShowRoundLine(task, RestoreQuotes(name + '>' + GetLocalText("팀에게"_ko) + " : \b" + text), kChatTeamColour);
}

void OnUserLocation(CGolfTask& task, CPacketReader& in)
{
    const std::string name = in.ReadString();
    const uint8_t serverIndex = in.ReadU8();
    if (in.Failed())
        return;
    const LobbyState& lobby = task.Game().lobby;
    // The index is a position in the lobby's server list. With three servers, 2 names the third
    // one, while 3 or 255 is past the end and gives the line that the user can't be found on the
    // current server.
    if (serverIndex < lobby.servers.size()) {
        const ServerEntry& server = *std::next(lobby.servers.begin(), serverIndex);
        ShowRoundLine(task, FormatLocal("%s님은 [%s]에 접속해 있습니다."_ko, name, server.name.Str()), kNoticeColour);
    } else {
        ShowRoundLine(task, FormatLocal("%s님은 [%s]에서 찾을 수 없습니다."_ko, name, lobby.currentServer.name.Str()),
                      kNoticeColour);
    }
}

// Without a "notify" form in the layout nothing is shown and the caller goes on.
void OpenNotify(std::string_view text, uint32_t flags)
{
    if (FrForm* form = CreateDialog(CurrentGolfTask(), "notify")) {
        form->SetMessage(text);
        form->Open({}, flags);
    }
}

void OnReportAnswer(CGolfTask& task, CPacketReader& in)
{
    const uint8_t answer = in.ReadU8();
    CGolfDoc* round = task.Round();
    if (in.Failed() || !round)
        return;
    // The answer is stored even when the player asked for nothing; the dialogs below need a
    // pending request.
    round->reportAccepted = answer == 1;
    if (!round->reportRequested)
        return;
    // Answer 1 tells that the game has already been reported and ends the request. Any other
    // answer confirms the new report, explains how to block a player's chat, and leaves the
    // request set.
    if (round->reportAccepted) {
        OpenNotify(GetLocalText("현재 게임에 대해서 이미 신고가 접수되어 있습니다."_ko), FrOpen::kModeless);
        round->reportRequested = 0;
    } else {
        OpenNotify(std::string(GetLocalText("신고가 정상적으로 접수 되었습니다."_ko)) + "\n\n" +
                       GetLocalText("특정 상대의 대화를 차단 하려면 상대 정보창을 마우스 더블 클릭 후 "
                                    "\\c0xffff0000\\c[대화 차단 아이콘]\\c0xff000000\\c을 선택 하시면 됩니다."_ko),
                   FrOpen::kKeys);
    }
}

struct FriendNotice {
    uint8_t result;
    const char* text; ///< Untranslated.
};

// A result without a row, such as 5, shows nothing.
const FriendNotice kFriendNotices[] = {
    {1, "친구등록을 요청하였습니다."_ko},
    {2, "자기 자신을 친구로 등록할 수 없습니다."_ko},
    {3, "잘못된 아이디입니다."_ko},
    {4, "이미 친구로 등록되어 있습니다."_ko},
    {6, "더 이상 친구등록을 할 수 없습니다."_ko},
    {7, "상대방 친구슬롯이 모두 차 있습니다."_ko},
};

// Handled beside the FriendNews values as a plain number, since the switch runs over the raw
// sub-code.
constexpr uint16_t kFriendOffline = 17;
constexpr uint8_t kOfflineAnswer = 3;

// The words bring their own leading space, because they are joined straight to the nickname.
void ShowFriendLine(const CGolfTask& task, const FriendRecord& record, const char* words)
{
    ShowRoundLine(task, std::string("알림 : "_ko) + record.nickname.Str() + words, kNoticeColour);
}

// The sub-code decides the layout of the rest, and each case reads only its own fields.
void OnFriends(CGolfTask& task, CPacketReader& in)
{
    CFriendList* friends = &task.Game().social.friends;
    const uint16_t sub = in.ReadU16();
    if (in.Failed())
        return;
    switch (sub) {
    case static_cast<uint16_t>(FriendNews::List): {
        const auto records = ReadRecords<FriendRecord>(in, in.ReadU8());
        if (in.Failed())
            return;
        // Cleared only once all the new records have been read.
        friends->Clear();
        for (const FriendRecord& record : records)
            friends->AddFriend(record);
        return;
    }
    case static_cast<uint16_t>(FriendNews::RequestResult): {
        const uint8_t result = in.ReadU8();
        const auto notice = std::find_if(std::begin(kFriendNotices), std::end(kFriendNotices),
                                         [&](const FriendNotice& row) { return row.result == result; });
        if (!in.Failed() && notice != std::end(kFriendNotices))
            Send<PM_SHOW_NOTICE>(kGolfRuleActor, notice->text);
        return;
    }
    case static_cast<uint16_t>(FriendNews::RequestArrived): {
        const FriendRecord record = FriendRecord::Read(in);
        if (in.Failed())
            return;
        // The request joins the list at once; the accepted mark comes with the Accepted news.
        friends->AddFriend(record);
        ShowFriendLine(task, record, " 님이 친구요청을 했습니다."_ko);
        return;
    }
    case static_cast<uint16_t>(FriendNews::Accepted): {
        const FriendRecord record = FriendRecord::Read(in);
        if (FriendRecord* listed = in.Failed() ? nullptr : friends->FindById(record.userNumber))
            listed->flags |= FriendRecord::kAccepted;
        return;
    }
    case static_cast<uint16_t>(FriendNews::LoggedIn): {
        const FriendRecord record = FriendRecord::Read(in);
        // The listed record is replaced as a whole, so its old flags go too. News of someone who
        // isn't listed shows no line.
        FriendRecord* listed = in.Failed() ? nullptr : friends->FindById(record.userNumber);
        if (!listed)
            return;
        *listed = record;
        ShowFriendLine(task, record, " 님이 로그인했습니다."_ko);
        return;
    }
    case static_cast<uint16_t>(FriendNews::LoggedOut): {
        // This news carries just a name, so the friend is looked up by it, and the mark is cleared
        // without a line in the chat.
        const std::string name = in.ReadString();
        if (FriendRecord* member = in.Failed() ? nullptr : FindValue(task.Game().social.friendsByName, name))
            member->flags &= ~FriendRecord::kOnline;
        return;
    }
    case kFriendOffline: {
        const uint8_t answer = in.ReadU8();
        // The name follows only with this answer; for the others nothing more is read and nothing
        // changes.
        const std::string name = answer == kOfflineAnswer ? in.ReadString() : std::string();
        FriendRecord* listed = in.Failed() || answer != kOfflineAnswer ? nullptr : friends->FindByName(name);
        if (!listed)
            return;
        listed->flags &= ~FriendRecord::kOnline;
        ShowRoundLine(task, FormatLocal("%s님은 현재 접속중이 아닙니다."_ko, listed->nickname.Str()), kNoticeColour);
        return;
    }
    default: return; // a record of 7 or a text of 10 is dropped unread, like every other news
    }
}

// Ties each packet kind to its handler; a handler without a row here is never reached through this
// table.
constexpr RoundPacketRow kRows[] = {
    {FromGame::RoomPlayers, OnRoomPlayers},     {FromGame::ReadyChanged, OnReadyChanged},
    {FromGame::MasterChanged, OnMasterChanged}, {FromGame::Whisper, OnWhisper},
    {FromGame::ReportAnswer, OnReportAnswer},   {FromGame::Friends, OnFriends},
    {FromGame::UserLocation, OnUserLocation},   {FromGame::Gallery, OnGallery},
    {FromGame::TeamChat, OnTeamChat},
};

} // namespace

// With constinit the table is ready before any dynamic initialisation runs, so start-up code
// elsewhere can use it in any order.
constinit const RoundPacketTable kRoundCommunityPackets = kRows;
