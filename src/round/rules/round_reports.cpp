/*
 * Collects a round's players and turns them into a chat report or a plain text list.
 * RoundPlayerNames is the one source of names for both, so a change to which players count shows
 * up in the two alike.
 */
#include "round/rules/round_reports.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"

namespace {

constexpr size_t kRuleLength = 60;

} // namespace

std::vector<ReportedPlayer> RoundPlayerNames(const RoundDocument& round, const CGameInfo& game)
{
    std::vector<ReportedPlayer> players;
    if (IsTournamentMode(game.round.mode)) {
        for (const RoomPlayerRecord& player : game.room.players)
            players.push_back({std::string(player.loginName.View()), std::string(player.nickname.View())});
    } else {
        // Bounded by both numbers, as the count comes from the round and the slots from the room:
        // a count of 5 with 4 slots gives 4 players.
        for (size_t slot = 0; slot < round.playerCount && slot < game.room.slots.size(); ++slot) {
            const UserInfoBlock& info = game.room.slots[slot].info;
            players.push_back({std::string(info.loginName.View()), std::string(info.nickname.View())});
        }
    }
    return players;
}

bool WriteRoundChatReport(const RoundDocument& round, const CGameInfo& game)
{
    // Tested first, so a round without a request collects no names or lines.
    if (!round.reportRequested)
        return false;
    const std::vector<ReportedPlayer> players = RoundPlayerNames(round, game);
    std::vector<std::string> lines;
    // Takes the whole chat history that the game holds, in its order.
    for (const ChatHistoryLine& line : game.chat.history)
        lines.push_back(line.text);
    return ReportRoundChat(players, lines);
}

std::string BroadcastPlayerList(const CGameInfo& game, const RoundDocument& round)
{
    std::string list = GetLocalText("아이디 : 대화명\n"_ko) + std::string(kRuleLength, '-') + '\n';
    for (const ReportedPlayer& player : RoundPlayerNames(round, game))
        list += FormatText("%s : %s\n", player.loginId, player.nickname);
    return list;
}
