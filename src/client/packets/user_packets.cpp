// The global packets about the own user, other users and friends.
#include "app/app_state.h"

#include "base/encoding.h"
#include "client/packets/global_handlers.h"
#include "client/session_notices.h"
#include "engine/core/text/local_text.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/state/friend_list.h"
#include "net/network_manager.h"
#include "net/packet_kinds.h"
#include "platform/log.h"
#include "round/scoring/round_seats.h"
#include "round/widgets/running_round.h"
#include "task/session_query.h"
#include "task/task_manager.h"
#include "task/task_names.h"

namespace {

// The course index that means no course record follows in the own-stats packet.
constexpr uint8_t kNoCourseRecord = 255;

// Adds the total up to the end of the previous level to the progress within the current one. If
// the levels below level 3 add up to 300 and the progress is 50, the result is 350. Level 0 has no
// previous level and counts from 0. The signed 64-bit result lets two totals be subtracted even
// when the newer one is smaller.
int64_t LifetimeExperience(const RoundStatsRecord& stats)
{
    return int64_t{stats.level == 0 ? 0 : GetPlayerLevel(stats.level - 1u).cumulative} + stats.experience;
}

// A gain of zero or less adds nothing, so a caddie never loses experience through it.
void TrainCaddie(OwnedCaddieRecord& caddie, int64_t gain)
{
    if (gain > 0)
        caddie.experience += static_cast<uint32_t>(gain);
    // One gain can cover several levels. If the first two levels need 100 and 150, 270 points at
    // level 0 leave 170 at level 1, then 20 at level 2. At kCaddieLevelSteps the loop stops and
    // further experience just piles up.
    while (caddie.level < kCaddieLevelSteps && caddie.experience >= GetCaddieLevel(caddie.level).needed)
        caddie.experience -= GetCaddieLevel(caddie.level++).needed;
}

// The counters are unsigned, so taking one from 0 would wrap round to 4294967295.
void DecreaseToZero(uint32_t& counter)
{
    if (counter > 0)
        --counter;
}

void OnFriendList(CGameInfo& game, CPacketReader& packet)
{
    const auto records = ReadRecords<FriendRecord>(packet, packet.ReadU8());
    if (packet.Failed())
        return;
    CFriendList& friends = game.social.friends;
    // The list is replaced as a whole. It is cleared only after the read has succeeded, so a short
    // packet keeps the old friends.
    friends.Clear();
    for (const FriendRecord& record : records)
        friends.AddFriend(record);
}

void OnFriendRecord(CGameInfo& game, CPacketReader& packet)
{
    const FriendRecord record = FriendRecord::Read(packet);
    // Keyed by log-in name: a known friend is overwritten, a new one is added.
    if (!packet.Failed())
        game.social.friendsByName[record.loginName.Str()] = record;
}

void OnFriendLoggedOut(CGameInfo& game, CPacketReader& packet)
{
    const std::string name = packet.ReadString();
    // A name that is not in the list is ignored. Just the online bit is cleared; the cast is there
    // because ~ widens its operand to int.
    if (FriendRecord* record = packet.Failed() ? nullptr : FindValue(game.social.friendsByName, name))
        record->flags &= static_cast<uint8_t>(~FriendRecord::kOnline);
}

// Drops the game link first, then shows the notice whose confirmation ends the program.
void OnAccountTakenOver()
{
    if (IsLinkUp(Link::Game))
        GetServerLinks().Disconnect(Link::Game);
    ShowQuitNotice(GetLocalText("다른 사용자가 현재 계정으로 접속하였습니다."_ko));
}

} // namespace

void GlobalPacket::OnOwnStats(CGameInfo& game, CPacketReader& packet)
{
    const auto stats = RoundStatsRecord::Read(packet);
    const auto trophies = TrophyTable::Read(packet);
    const uint8_t index = packet.ReadU8();
    // The record is in the packet only if the index announces one; reading it regardless would
    // fail on a packet that ends here.
    const auto courseRecord = index != kNoCourseRecord ? CourseRecordEntry::Read(packet) : CourseRecordEntry();
    if (packet.Failed())
        return;
    // Must be worked out before the new stats overwrite the old ones, as it is the difference
    // between the two.
    const int64_t gain = LifetimeExperience(stats) - LifetimeExperience(game.user.stats);
    game.user.stats = stats;
    game.user.trophies = trophies;
    // An index the user has no record for is only logged; the stats and trophies are already
    // stored by then.
    if (index != kNoCourseRecord && !game.user.SetCourseRecord(index, courseRecord))
        Log("the server sent course record %d, which does not exist", index);

    // The cache holds its own copy of the user's stats, which would otherwise stay at the old
    // values.
    if (UserInfoCacheEntry* cached = game.social.userCache.Find(game.user.info.userNumber)) {
        cached->record.stats = stats;
        cached->record.trophies = trophies;
    }
    // The selected caddie earns the same amount as the player.
    if (OwnedCaddieRecord* caddie = game.inventory.FindCaddie(game.user.selection.caddieSerial))
        TrainCaddie(*caddie, gain);
}

void GlobalPacket::OnOwnFlags(CGameInfo& game, CPacketReader& packet)
{
    const UserFlags flags{packet.ReadU32()};
    if (packet.Failed())
        return;
    game.user.info.flags = flags;
    // During a round the room holds a second copy of the own user's flags, which has to change as
    // well. Outside golf the null round leads to a null slot, and only the first copy is updated.
    const RoundDocument* round = IsCurrentTask(kGolfTask) ? RunningRound() : nullptr;
    if (UserInfoRecord* slot = round ? game.room.Slot(LocalPlayerSlot(game, *round, IsOnlineSession(game))) : nullptr)
        slot->info.flags = flags;
}

void GlobalPacket::OnCountersDecreased(CGameInfo& game, CPacketReader&)
{
    RoundStatsRecord& stats = game.user.stats;
    // At level 0 games and forced quits are left alone; the stamp count goes down at every level.
    if (stats.level != 0) {
        DecreaseToZero(stats.gamesPlayed);
        DecreaseToZero(stats.forcedQuits);
    }
    DecreaseToZero(stats.stampCount);
}

void GlobalPacket::OnCookieBalance(CGameInfo& game, CPacketReader& packet)
{
    // A first value of zero leaves the balance as it is; otherwise the balance is the next value.
    if (packet.ReadU32() == 0)
        return;
    const uint32_t cookies = packet.ReadU32();
    if (!packet.Failed())
        game.user.stats.cookies = cookies;
}

void GlobalPacket::OnFollowedPlayerRecord(CGameInfo& game, CPacketReader& packet)
{
    if (!game.IsObserver())
        return;
    const auto record = UserInfoRecord::Read(packet);
    if (packet.Failed())
        return;
    // The followed player takes the first room slot, and the own user remembers whose record it
    // is.
    game.room.slots.front() = record;
    game.user.info.observedUserNumber = record.info.userNumber;
}

void GlobalPacket::OnUserInfo(CGameInfo& game, CPacketReader& packet)
{
    const UserInfoAnswer answer = UserInfoAnswer::Read(packet);
    // Designated initialisers run in the order written, and the trophies are read from the packet
    // after the answer that holds their count. The frame stamp records when the entry arrived.
    UserInfoCacheEntry entry{.received = GetAppState().frameStamp,
                             .record = answer.record,
                             .specialTrophies = ReadRecords<SpecialTrophyEntry>(packet, answer.trophyCount),
                             .guildPoints = answer.guildPoints,
                             .contribution = answer.contribution};
    if (!packet.Failed())
        game.social.userCache.Store(std::move(entry));
}

void GlobalPacket::OnFriends(CGameInfo& game, CPacketReader& packet)
{
    // The first value selects the kind of news, and the matching function reads the rest. A
    // duplicate log-in needs nothing further from the packet.
    switch (packet.Read<FriendNews>()) {
    case FriendNews::List: OnFriendList(game, packet); break;
    case FriendNews::Record:
    case FriendNews::Accepted: OnFriendRecord(game, packet); break;
    case FriendNews::LoggedOut: OnFriendLoggedOut(game, packet); break;
    case FriendNews::DuplicateLogIn: OnAccountTakenOver(); break;
    default: break;
    }
}
