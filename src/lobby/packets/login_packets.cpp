// Logging in: first at the log-in server, then at the game server that was chosen from its list.
#include "app/app_state.h"
#include "app/options/options.h"
#include "base/bits.h"
#include "base/text.h"
#include "community/emblem_cache.h"
#include "lobby/login_states.h"
#include "lobby/packets/handler_support.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"

namespace {

// The log-in server

enum LoginResult : uint8_t { kLoginAccepted = 0, kLoginBlocked = 6, kLoginStopped = 14, kLoginTicket = 16 };

// Pairs a server's code with a status of the client. It is a template because the two servers
// report into different status types.
template <class Status>
struct Verdict {
    uint8_t result;
    Status status;
};

// Codes 0, 6, 14 and 16 are absent because OnLoginResult handles them itself, with the data behind
// them. Codes found in neither place, such as 2 or 10, become ServerProblem.
constexpr Verdict<LoginStatus> kPlainRefusals[] = {
    {1, LoginStatus::UnknownId},
    {3, LoginStatus::IdInUse},
    {4, LoginStatus::Banned},
    {5, LoginStatus::WrongPassword},
    {7, LoginStatus::TooManyWrongPasswords},
    {8, LoginStatus::ConsentPending},
    {9, LoginStatus::ConsentMissing},
    {11, LoginStatus::BadRegistrationNumber},
    {12, LoginStatus::Withdrawn},
    {13, LoginStatus::InvitedOnly},
    {15, LoginStatus::RegionNotServed},
};

template <class Status>
Status StatusOf(std::span<const Verdict<Status>> verdicts, uint8_t result, Status otherwise)
{
    // An unlisted code gives null here and the caller's fallback below.
    const Verdict<Status>* verdict = FindBy(verdicts, &Verdict<Status>::result, result);
    return verdict ? verdict->status : otherwise;
}

bool IsOwnLoginName(CGameInfo& game, std::string_view name)
{
    // Ignores case, because the server may spell the name differently from what the user typed.
    return EqualsNoCase(name, game.user.info.loginName);
}

/// Follows the log-in name in an acceptance.
struct AccountSummary : WireRecord<AccountSummary, 21> {
    // The four fields take 18 + 1 + 1 + 1 bytes, which is the 21 given as the record's size. A
    // change to one has to be matched in the other.
    UnknownBytes<18> unknown1{};
    uint8_t level = 0;
    uint8_t unknown2 = 0;
    uint8_t adult = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.unknown1, r.level, r.unknown2, r.adult); }
};

void OnLoginAccepted(CGameInfo& game, ByteReader& in)
{
    const std::string loginName = in.ReadString();
    // An answer for another account is turned down before any of its values are stored. The check
    // for failure comes first, so that a name cut short is not mistaken for a foreign one.
    if (!in.Failed() && !IsOwnLoginName(game, loginName)) {
        TellLobby<LM_LOGIN_STATE>(LoginStatus::ServerProblem);
        return;
    }
    const AccountSummary summary = AccountSummary::Read(in);
    if (in.Failed())
        return;
    game.user.info.loginName = loginName; // in the server's spelling
    game.user.stats.level = summary.level;
    // Only 1 means adult; every other value counts as not adult.
    game.account.isAdult = summary.adult == 1;
    TellLobby<LM_LOGIN_STATE>(LoginStatus::Accepted);
}

void OnLoginBlocked(CGameInfo& game, ByteReader& in)
{
    const uint32_t hours = in.ReadU32();
    if (in.Failed())
        return;
    // Stored before the state is told, so that whoever reacts to the state finds the number of
    // hours.
    game.account.blockedHours = hours;
    TellLobby<LM_LOGIN_STATE>(LoginStatus::BlockedForHours);
}

void OnLoginStopped(CGameInfo&, ByteReader& in)
{
    const std::string reason = in.ReadString();
    if (in.Failed())
        return;
    TellLobby<LM_NOTIFY>(
        FormatLocal("\\c0xff000000\\c[로그인 서버 인증 중지]\n\\c0xffff0000\\c 사유: %s\n"_ko, reason));
    TellLobby<LM_LOGIN_STATE>(LoginStatus::Stopped);
}

void OnLoginTicket(CGameInfo& game, ByteReader& in)
{
    const std::string ticket = in.ReadString();
    // The ticket is only kept. No log-in state is told, as this is not yet a verdict.
    if (!in.Failed())
        game.SetServerLoginText(ticket);
}

void OnLoginResult(CGameInfo& game, ByteReader& in)
{
    const uint8_t result = in.ReadU8();
    if (in.Failed())
        return;
    switch (result) {
    case kLoginAccepted: OnLoginAccepted(game, in); break;
    case kLoginBlocked: OnLoginBlocked(game, in); break;
    case kLoginStopped: OnLoginStopped(game, in); break;
    case kLoginTicket: OnLoginTicket(game, in); break;
    // The status type must be spelled out, because it cannot be deduced from an array that still
    // has to convert to a span.
    default: TellLobby<LM_LOGIN_STATE>(StatusOf<LoginStatus>(kPlainRefusals, result, LoginStatus::ServerProblem));
    }
    // The handlers above read from the same reader, so this also covers their data. Any complete
    // answer clears the flag, a refusal included.
    if (!in.Failed())
        game.account.tutorialPending = false;
}

void OnCharacterNeeded(CGameInfo& game, ByteReader& in)
{
    // Only the lowest bit counts: 3 is female, 2 is not.
    const bool female = in.ReadU8() & 1;
    const std::string loginName = in.ReadString();
    if (in.Failed())
        return;
    SetFlagBits(game.user.info.appearance, UserInfoBlock::kFemale, female);
    TellLobby<LM_LOGIN_STATE>(IsOwnLoginName(game, loginName) ? LoginStatus::NeedsCharacter
                                                              : LoginStatus::ServerProblem);
}

void OnServerList(CGameInfo& game, ByteReader& in)
{
    // Both servers send this list in the same layout, so the row table names this handler twice.
    // The old list is replaced only after a complete read.
    auto servers = ReadRecords<ServerEntry, std::list>(in, in.ReadU8());
    if (!in.Failed())
        ReplaceAndTell<LM_SERVER_TAB>(game.lobby.servers, std::move(servers));
}

void OnLoginServerFinished(CGameInfo& game, ByteReader&)
{
    // A link that is already down is left alone.
    if (IsLinkUp(Link::Login))
        GetServerLinks().Disconnect(Link::Login);
    // A new account plays its first lesson before it enters a channel; the lobby clears the flag.
    if (game.account.tutorialPending)
        TellLobby<LM_START_TUTORIAL>();
}

void OnMinorFlag(CGameInfo& game, ByteReader& in)
{
    const bool minor = in.ReadBool();
    if (!in.Failed())
        game.account.isMinor = minor;
}

void OnAttendancePrize(CGameInfo& game, ByteReader& in)
{
    // Wide, so that "%d" shows it as the unsigned count it is.
    const uint64_t entries = in.ReadU32();
    const ItemTypeId itemId = in.ReadU32();
    // Without entries or without an item there is no prize to announce, and the packet is dropped
    // silently.
    if (in.Failed() || entries == 0 || itemId == 0)
        return;

    const char* const named = " PC방 출석 이벤트\n\n \\cT\\c\\c0xffff0000\\c%d \\c0xff000000\\c번 응모\n"
                              " \\cT\\c\\c0xffff0000\\c%s \\c0xff000000\\c아이템 지급"_ko;
    const char* const unnamed = " PC방 출석 이벤트\n\n \\cT\\c\\c0xffff0000\\c%d \\c0xff000000\\c번 응모\n"
                                " \\cT\\c\\c0xffff0000\\c아이템 \\c0xff000000\\c 지급"_ko;
    // If the item is not in the tables, the second text is used. It has no %s, so it takes the
    // count alone.
    const ItemData* item = game.GetDataTables().FindItem(itemId);
    TellLobby<LM_NOTIFY>(item ? FormatLocal(named, entries, item->name.View()) : FormatLocal(unnamed, entries));
}

void OnEventNotice(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kAttendancePrize = 3;

    const uint8_t kind = in.ReadU8();
    // Only this kind has data behind it. The others are handed on as the number of a pending
    // notice.
    if (kind == kAttendancePrize)
        OnAttendancePrize(game, in);
    else if (!in.Failed())
        TellLobby<LM_SET_PENDING_NOTICE>(kind);
}

// The game server

constexpr GameLoginStatus Refusal(int number)
{
    // The refusals are consecutive values in the enum, so Refusal(2) is the third one,
    // FirstRefusal + 2.
    return GameLoginStatus{static_cast<int>(GameLoginStatus::FirstRefusal) + number};
}

// The server's codes do not follow the order of the enum: 4 is Refusal(2), but 3 is Refusal(5). A
// code that is not listed, such as 2, becomes Failed.
constexpr Verdict<GameLoginStatus> kGameVerdicts[] = {
    {0, GameLoginStatus::Accepted},
    {1, Refusal(0)},
    {5, Refusal(1)},
    {4, Refusal(2)},
    {6, Refusal(3)},
    {7, Refusal(4)},
    {3, Refusal(5)},
    {10, GameLoginStatus::WrongVersion},
    {13, GameLoginStatus::NeedsCharacter},
};

void TakeOwnProfile(CGameInfo& game, const UserProfile& profile)
{
    // Replaces the whole user, including the name and level taken from the log-in server. Anything
    // that reads or changes the user must therefore come after this.
    game.user = profile;
    game.account.messengerLoginName = profile.info.loginName;
    game.account.messengerNickname = profile.info.nickname;

    // Another way of saying that there is no caddie.
    if (game.user.selection.caddieSerial == UINT32_MAX)
        game.user.selection.caddieSerial = 0;
    StartOwnGuild(profile.info.guild);
}

void SendIdentity(const CGameInfo& game)
{
    constexpr int kIdentityFromOptions = 0x200;

    const LaunchValues& launch = GetAppState().launch;
    CPacketWriter packet(ToGame::SetIdentity);
    // The | binds tighter than the conditional, so the mark is added only to the identity from the
    // options: 5 is sent as 0x205. A launch number goes out unchanged.
    packet.WriteI32(launch.autoLogin ? launch.number
                                     : COptions::Instance().GetValues().identity | kIdentityFromOptions);
    packet.WriteString(game.user.info.nickname.View());
    SendPacket(packet);
}

void SendWithZero(ToGame id)
{
    CPacketWriter packet(id);
    packet.WriteU8(0);
    SendPacket(packet);
}

/// Asks for the winnings of a round that a crash or a lost link cut short.
void ClaimPendingZel(CGameInfo& game)
{
    constexpr uint32_t kLargestClaim = 3000;
    // Set to zero while it is read, so a second log-in cannot claim the same amount again.
    const uint32_t zel = std::exchange(game.account.pendingZel, 0);
    const uint32_t restoreStamp = COptions::Instance().GetRestoreStamp();
    if (zel == 0 && restoreStamp == 0)
        return;

    // A larger amount is neither sent nor credited. With a restore stamp alone, the claim goes out
    // with 0 zel and the balance does not move.
    if (zel <= kLargestClaim) {
        CPacketWriter packet(ToGame::ClaimPendingZel);
        packet.WriteU32(zel);
        packet.WriteU32(restoreStamp);
        SendPacket(packet);
        game.user.stats.zel += zel;
    }
    // Reached for an amount above the limit too, so the stamp is used up by a single attempt.
    COptions::Instance().ClearRestoreStamp();
}

void OnGameLoginAccepted(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kLoginNotice = 1;

    // The whole answer is read into a local first, so a packet that breaks off changes neither
    // server nor user.
    GameLogInAnswer answer;
    ReadFields(in, answer);
    if (in.Failed())
        return;

    game.server.version = answer.version;
    game.server.time = answer.time;
    TakeOwnProfile(game, answer.user);

    TellLobby<LM_GS_LOGIN_STATE>(GameLoginStatus::Accepted);
    TellLobby<LM_SERVER_NAME>();
    if (answer.noticePending)
        TellLobby<LM_SET_PENDING_NOTICE>(kLoginNotice);

    // Sends the nickname from the profile that was just stored, so it cannot move above
    // TakeOwnProfile.
    SendIdentity(game);
    if (!COptions::Instance().IsWhisperAllowed())
        SendWithZero(ToGame::AllowWhispers);
    SendWithZero(ToGame::LogInComplete);
    // Adds to the balance in the new profile. Before TakeOwnProfile, the amount would be
    // overwritten.
    ClaimPendingZel(game);
}

void OnGameLoginResult(CGameInfo& game, ByteReader& in)
{
    const auto status = StatusOf<GameLoginStatus>(kGameVerdicts, in.ReadU8(), GameLoginStatus::Failed);
    if (in.Failed())
        return;
    // Only an acceptance has more data behind the code, so the reader is passed on here alone.
    if (status == GameLoginStatus::Accepted) {
        OnGameLoginAccepted(game, in);
        return;
    }
    TellLobby<LM_GS_LOGIN_STATE>(status);
    // The state is told first in this case as well; the notice that quits the game comes on top.
    if (status == GameLoginStatus::WrongVersion)
        TellLobby<LM_NOTIFY_QUIT>(GetLocalText("젤보 버전이 다릅니다. 다시 실행해주세요"_ko));
}

void OnBadPacketNotice(CGameInfo&, ByteReader&)
{
    TellLobby<LM_NOTIFY_QUIT>(GetLocalText("잘못된 데이터 패킷을 보냈습니다"_ko));
}

void OnRankingServer(CGameInfo& game, ByteReader& in)
{
    // Braces guarantee evaluation from left to right, so the string is read before the number.
    // Parentheses would not promise that order.
    const ServerAddress address{in.ReadString(), in.ReadU32()};
    if (in.Failed())
        return;
    game.server.ranking = address;
    TellLobby<LM_RS_LOGIN>();
}

// Rows of both servers share this table, as PacketRow reduces either kind of id to a byte.
constexpr PacketRow kRows[] = {
    {FromLogin::LogInResult, OnLoginResult},
    {FromLogin::CharacterNeeded, OnCharacterNeeded},
    {FromLogin::ServerList, OnServerList},
    {FromLogin::Finished, OnLoginServerFinished},
    {FromLogin::MinorFlag, OnMinorFlag},
    {FromLogin::EventNotice, OnEventNotice},
    {FromGame::LogInResult, OnGameLoginResult},
    {FromGame::ServerList, OnServerList},
    {FromGame::BadPacketNotice, OnBadPacketNotice},
    {FromGame::RankingServer, OnRankingServer},
};

} // namespace

const PacketTable kLoginPackets = kRows;
