/*
 * Merges the round's three topic tables into one array indexed by packet id, and holds the
 * questions and small changes that the packet handlers share. A received id is looked up in that
 * array, where an empty entry means that the round does not take the packet. The helpers read the
 * game state and the document through the task and keep nothing themselves. Slots and the turn are
 * worked out from the state at the moment of the call, so a handler that changes the state first
 * gets another answer.
 */
#include "round/rules/golf_packets.h"

#include "base/encoding.h"
#include "community/chat/chat_input.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_task.h"
#include "round/scoring/round_seats.h"
#include "task/session_query.h"

#include <algorithm>

namespace {

/// The round's packets lie in this range; any other id is the application's.
constexpr uint8_t kFirstRoundPacket = 10, kLastRoundPacket = 180;

} // namespace

// The topic tables are constant spans, in place before any table is made at the start.
const std::array<RoundPacketHandler, 256> kRoundHandlersById = [] {
    std::array<RoundPacketHandler, 256> handlers{};
    // The tables are taken in this order and a filled entry is kept, so of two rows with one id
    // the first wins. A row outside 10 to 180 is dropped and its entry stays null.
    for (const RoundPacketTable table : {kRoundFlowPackets, kRoundWatchPackets, kRoundCommunityPackets})
        for (const RoundPacketRow& row : table)
            if (!handlers[row.id] && row.id >= kFirstRoundPacket && row.id <= kLastRoundPacket)
                handlers[row.id] = row.handler;
    return handlers;
}();

bool IsRoundCommunityPacket(uint8_t id)
{
    // Asks the community's own table, not the merged array, so the answer does not depend on the
    // range or on which table's row won.
    return std::ranges::any_of(kRoundCommunityPackets, [id](const RoundPacketRow& row) { return row.id == id; });
}

namespace round_packets {

bool InRoom(const CGolfTask& task, UserNumber connectionId)
{
    const CGolfDoc* round = task.Round();
    return round && IsPlayerInRound(task.Game(), *round, connectionId);
}

bool IsOwn(const CGolfTask& task, UserNumber connectionId)
{
    return connectionId == task.Game().user.info.userNumber;
}

bool ServerRunsRound(const CGolfTask& task)
{
    return IsOnlineSession(SessionStatus{.gameLinkUp = IsLinkUp(Link::Game), .inRound = true}, task.Game().round);
}

uint8_t SlotOf(const CGolfTask& task, UserNumber connectionId)
{
    return task.Game().GetSlotOfUser(connectionId, TurnSlot(task.Round()), ServerRunsRound(task));
}

uint8_t OwnPlayerSlot(const CGolfTask& task)
{
    return task.Game().GetLocalPlayerSlot(TurnSlot(task.Round()), ServerRunsRound(task));
}

bool HoldsTurn(const CGameInfo& game, RoundDocument* round, bool observerHolds)
{
    // This comes before the observer's test: offline or without the game link even an observer
    // holds the turn.
    if (game.round.playType != PlayType::Online || !IsLinkUp(Link::Game))
        return true;
    if (game.IsObserver())
        return observerHolds;
    // Without a round, or with no player in the current slot, nobody holds the turn.
    const PlayerRoundRecord* current = round ? round->GetPlayer(round->currentSlot) : nullptr;
    return current && current->connectionId == game.user.info.userNumber;
}

void ShowRoundLine(const CGolfTask& task, std::string_view text, uint32_t colour)
{
    if (CChatInput* chat = task.Services().chat)
        chat->ShowLine(text, colour, /*force=*/true);
}

void RemoveRoundUser(CGameInfo& game, UserNumber connectionId)
{
    // The avatar goes even when the list below has no entry for the user.
    game.lobby.avatars.erase(connectionId);

    auto& list = game.lobby.roomPlayers;
    const auto gone = std::find_if(list.begin(), list.end(),
                                   [&](const UserListEntry& entry) { return entry.userNumber == connectionId; });
    if (gone == list.end())
        return;
    // Read before the erase, which ends the iterator's validity.
    const uint8_t seat = gone->seat;
    list.erase(gone);
    // Closes the gap in the seats: when seat 1 of 0, 1, 2, 3 leaves, 2 and 3 become 1 and 2.
    for (UserListEntry& entry : list)
        if (entry.seat > seat)
            --entry.seat;
}

} // namespace round_packets
