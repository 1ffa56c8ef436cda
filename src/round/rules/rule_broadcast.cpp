/*
 * Turns a gallery account's keys into requests and writes the player list of a watched round to a
 * text file. TakeKeys sends nothing itself: it returns an Actions value, empty unless a key passes
 * its tests, for the caller to act on. For a watch key it copies the room's players into
 * candidates, lets ChooseWatchTarget pick one and checks that pick again. The time of the last
 * accepted switch is the one state kept between calls.
 */
#include "round/rules/rule_broadcast.h"

#include "base/encoding.h"
#include "base/format.h"
#include "gamedata/game_info.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "round/data/round_document.h"
#include "round/data/round_random.h"
#include "round/data/round_states.h"
#include "round/rules/round_reports.h"
#include "round/scoring/round_decisions.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kBroadcastFolder = "history/devizevor";
constexpr uint32_t kWatchSwitchMs = 3000;
constexpr uint32_t kFeaturedUserFlag = 0x10;

/// The thirty-player field as the watch keys see it.
std::vector<WatchCandidate> WatchCandidates(const CGameInfo& game)
{
    std::vector<WatchCandidate> users;
    for (const RoomPlayerRecord& record : game.room.players) {
        WatchCandidate& user = users.emplace_back();
        user.userId = record.userNumber;
        user.status = static_cast<uint8_t>(record.status);
        user.runningScore = record.scoreTotal;
        user.secondTotal = record.giveUpRank;
        user.order = record.turnOrder;
        user.title = record.titleId;
        if (const UserInfoCacheEntry* entry = game.social.userCache.Find(record.userNumber))
            user.featured = (entry->record.info.flags.bits & kFeaturedUserFlag) != 0;
    }
    return users;
}

} // namespace

RuleBroadcast::Actions RuleBroadcast::TakeKeys(const Keys& keys, const CGameInfo& game, RoundDocument& round,
                                               GameMode mode, uint32_t nowMs)
{
    Actions actions;
    if (!game.user.info.flags.IsGalleryAccount())
        return actions;
    actions.enterAsStaff = mode == GameMode::Stroke && keys.staffEntry;
    // The unsigned difference stays right when the millisecond counter wraps around to zero. A gap
    // of exactly 3000 is still refused.
    if (!keys.watch || !IsTournamentMode(mode) || round.stateBits == RS_SCORE_BOARD ||
        nowMs - lastWatchSwitch <= kWatchSwitchMs)
        return actions;
    const std::vector<WatchCandidate> users = WatchCandidates(game);
    const uint32_t ownId = game.user.info.userNumber;
    const std::optional<uint32_t> chosen = ChooseWatchTarget(keys.watch, users, ownId, round.random.Next());
    if (!chosen || *chosen == kNoUser || *chosen == ownId)
        return actions;
    const auto user = std::ranges::find(users, *chosen, &WatchCandidate::userId);
    if (user == users.end() || user->watchWord != 0 || user->status != 0)
        return actions;
    // Stored only once a target is accepted, so a key that found nobody does not start the wait
    // again.
    lastWatchSwitch = nowMs;
    actions.follow = *chosen;
    return actions;
}

void RuleBroadcast::WriteChatLog(const CGameInfo& game, const RoundDocument& round)
{
    if (!MakeFolder(kBroadcastFolder))
        return;
    const LocalTime now = Clock::Local();
    // Hour and minute take two digits each, so 9:05 gives "player(09시05분).txt". The name is
    // converted to UTF-8 before the file is written.
    const std::string name = FormatText("%s/player(%02d시%02d분).txt"_ko, kBroadcastFolder, now.hour, now.minute);
    WriteWholeFile(Cp949ToUtf8(name), AsBytes(BroadcastPlayerList(game, round)));
}
