// The friend list, notes, and the search for somebody to befriend.
#include "base/bits.h"
#include "community/chat/received_chat.h"
#include "gamedata/game_info.h"
#include "gamedata/state/friend_list.h"
#include "lobby/packets/handler_support.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "ui/form.h"

namespace {

CFriendList& Friends(CGameInfo& game)
{
    return game.social.friends;
}

void RefreshFriends()
{
    TellLobby<LM_FRIENDS_REFRESH>();
}

/// Unlike the lobby's own notices, this one stays until it is answered.
void OpenLastingNotice(const char* text, FrCloseCallback onClose = {})
{
    // If the dialog cannot be created, nothing opens and the close callback is dropped without
    // being called.
    if (FrForm* form = CreateDialog(CTaskManager::Instance().GetCurrentTask(), "notify")) {
        form->SetMessage(GetLocalText(text));
        form->Open(std::move(onClose), FrOpen::kKeys);
    }
}

void OnFriendList(CGameInfo& game, ByteReader& in)
{
    // The count byte is read first, then that many records. A packet that breaks off leaves the
    // old list untouched, because the map is only emptied after the check. A complete one replaces
    // everything, so a friend it does not mention is gone.
    const auto records = ReadRecords<FriendRecord>(in, in.ReadU8());
    if (in.Failed())
        return;
    // They live until the rows that show them have been rebuilt.
    const CFriendList::Map former = std::exchange(Friends(game).GetMap(), {});
    for (const FriendRecord& record : records)
        Friends(game).AddFriend(record);
    RefreshFriends();
}

void OnRequestResult(CGameInfo&, ByteReader& in)
{
    // A code without a row here, such as 0 or 5, makes FindResultText return null, and the user
    // sees nothing.
    const ResultText texts[] = {
        {1, "친구등록을 요청하였습니다."_ko},
        {2, "자기 자신을 친구로 등록할 수 없습니다."_ko},
        {3, "잘못된 아이디입니다."_ko},
        {4, "이미 친구로 등록되어 있습니다."_ko},
        {6, "더 이상 친구등록을 할 수 없습니다."_ko},
        {7, "상대방 친구슬롯이 모두 차 있습니다."_ko},
    };
    if (const char* text = FindResultText(texts, in.ReadU8()))
        Notify(text);
}

void OnRequestArrived(CGameInfo& game, ByteReader& in)
{
    const FriendRecord record = FriendRecord::Read(in);
    if (in.Failed())
        return;
    // The record has to be in the list before the refresh below, or the rebuilt rows would lack
    // it.
    Friends(game).AddFriend(record);
    ShowNoticeLine(NoticeAbout(record.nickname, " 님이 친구요청을 했습니다."_ko));
    RefreshFriends();
}

void OnFriendAccepted(CGameInfo& game, ByteReader& in)
{
    // The packet carries a whole record, but only its user number is used. The stored record keeps
    // its other fields and just gains the accepted bit.
    FriendRecord* known = Friends(game).FindById(FriendRecord::Read(in).userNumber);
    if (in.Failed() || !known)
        return;
    SetBits(known->flags, FriendRecord::kAccepted);
    RefreshFriends();
}

void OnFriendLoggedIn(CGameInfo& game, ByteReader& in)
{
    const FriendRecord record = FriendRecord::Read(in);
    // The lookup may run on a record that was not fully read, so the result is not touched until
    // both checks have passed. The stored record is then overwritten in place, flags included, and
    // pointers to it stay valid.
    FriendRecord* known = Friends(game).FindById(record.userNumber);
    if (in.Failed() || !known)
        return;
    *known = record;
    ShowNoticeLine(NoticeAbout(record.nickname, " 님이 로그인했습니다."_ko));
    RefreshFriends();
}

void OnFriendLoggedOut(CGameInfo& game, ByteReader& in)
{
    // Friends are found by name here, as the packet holds no record. Only the online bit changes,
    // with no notice and no refresh.
    FriendRecord* known = FindValue(game.social.friendsByName, in.ReadString());
    if (!in.Failed() && known)
        ClearBits(known->flags, FriendRecord::kOnline);
}

void OnFriendUnreachable(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kOffline = 3;

    // Any other code ends the handler before the name is read.
    if (in.ReadU8() != kOffline)
        return;
    FriendRecord* known = Friends(game).FindByName(in.ReadString());
    if (in.Failed() || !known)
        return;
    // The stored flag may still say online, so the answer corrects it before the rows are
    // refreshed.
    ClearBits(known->flags, FriendRecord::kOnline);
    ShowNoticeLine(FormatLocal("%s님은 현재 접속중이 아닙니다."_ko, known->nickname.View()));
    RefreshFriends();
}

void OnFriendLocation(CGameInfo&, ByteReader& in)
{
    const FriendLocation place = FriendLocation::Read(in);
    if (!in.Failed())
        ShowNoticeLine(FormatLocal("%s 님은 %d 서버에 접속중입니다."_ko, place.name.View(), place.serverNumber));
}

void OnNoteResult(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kDelivered = 1;
    const ResultText texts[] = {
        {0, "쪽지 보내기에 실패했습니다."_ko},
        {kDelivered, "쪽지를 남겼습니다. 상대방이 다음 로그인할 때 전달됩니다."_ko},
        {7, "상대방의 쪽지함이 가득차서 쪽지를 보낼 수 없습니다."_ko},
    };

    const uint8_t result = in.ReadU8();
    // Only a delivered note has this extra byte. Stepping over it before the check means that a
    // packet cut short there costs the user nothing.
    if (result == kDelivered)
        in.Skip(1);
    if (in.Failed())
        return;

    // Taking the smaller of the two keeps the unsigned balance from wrapping. With 3 zel left and
    // a higher postage, 3 are taken and 0 remain.
    if (uint32_t& zel = game.user.stats.zel; result == kDelivered)
        zel -= std::min(zel, kNotePostage);
    if (const char* text = FindResultText(texts, result))
        Notify(text);
}

void OnMemoResult(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kChanged = 1;

    if (in.ReadU8() != kChanged) {
        // A failure code has neither name nor memo behind it. If even the code could not be read,
        // no failure is reported.
        if (!in.Failed())
            OpenLastingNotice("메모 변경에 실패했습니다."_ko);
        return;
    }
    // The name comes before the memo in the packet, so the two reads must stay in this order.
    FriendRecord* known = Friends(game).Find(in.ReadString());
    const std::string memo = in.ReadString();
    if (!in.Failed() && known)
        known->memo = memo;
}

void OnDuplicateLogIn()
{
    // QuitGame is the close callback, so the user can read the notice before the game ends.
    OpenLastingNotice("다른 사용자가 현재 계정으로 접속하였습니다."_ko, QuitGame);
}

void OnFriendNews(CGameInfo& game, ByteReader& in)
{
    // Reading the kind moves the reader on, so each handler starts at its own data. Unknown kinds
    // are ignored.
    switch (in.Read<FriendNews>()) {
    case FriendNews::List: OnFriendList(game, in); break;
    case FriendNews::RequestResult: OnRequestResult(game, in); break;
    case FriendNews::RequestArrived: OnRequestArrived(game, in); break;
    case FriendNews::Accepted: OnFriendAccepted(game, in); break;
    case FriendNews::LoggedIn: OnFriendLoggedIn(game, in); break;
    case FriendNews::LoggedOut: OnFriendLoggedOut(game, in); break;
    case FriendNews::NoteResult: OnNoteResult(game, in); break;
    case FriendNews::Unreachable: OnFriendUnreachable(game, in); break;
    case FriendNews::Location: OnFriendLocation(game, in); break;
    case FriendNews::DuplicateLogIn: OnDuplicateLogIn(); break;
    case FriendNews::MemoResult: OnMemoResult(game, in); break;
    default: break;
    }
}

void OnUserLookup(CGameInfo&, ByteReader& in)
{
    enum Result : uint8_t { kFound = 0, kWithdrawn = 12 };

    // The enum has a fixed underlying type, so it can hold any byte, not just the two named codes.
    // All codes but those two end in the text about a wrong id.
    const auto result = in.Read<Result>();
    // Read only to get past the number that stands before the user block.
    uint32_t unused = 0;
    UserInfoBlock user;
    if (result == kFound)
        ReadFields(in, unused, user);
    if (in.Failed())
        return;

    EndWait();
    if (result == kFound)
        TellLobby<LM_FOUND_USER>(user.nickname.View());
    else
        Notify(result == kWithdrawn ? "회원탈퇴한 아이디입니다."_ko : "잘못된 아이디입니다."_ko);
}

constexpr PacketRow kRows[] = {
    {FromGame::Friends, OnFriendNews},
    {FromGame::UserLookup, OnUserLookup},
};

} // namespace

// The extern declaration in handlers.h gives this constant external linkage; without it the table
// would be invisible to FindLobbyHandler.
const PacketTable kFriendPackets = kRows;
