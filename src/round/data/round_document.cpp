/*
 * Sizes the round's record tables and hands out raw pointers into them, or null when a lookup
 * finds no record. Each Alloc method replaces a vector's contents, so pointers taken earlier must
 * be fetched again. The prize methods find their record by connection id, not by slot.
 */
#include "round/data/round_document.h"

#include <algorithm>

RoundDocument::RoundDocument() = default;

// Members die in reverse order of declaration, which would take worldScene before holeRoute, sky
// and courseData; the explicit resets turn that round.
RoundDocument::~RoundDocument()
{
    // The hole leaves the world scene before the scene goes.
    courseData.reset();
    sky.reset();
    holeRoute.reset();
    worldScene.reset();
}

PlayerRoundRecord* RoundDocument::GetPlayer(uint8_t slot)
{
    if (players.empty())
        return nullptr;
    if (IsTournamentMode(gameMode))
        return &players.front();
    return slot < players.size() ? &players[slot] : nullptr;
}

PlayerInfoRecord* RoundDocument::GetPlayerInfo(uint8_t side)
{
    return side < sides.size() ? &sides[side] : nullptr;
}

HoleEntry* RoundDocument::GetHole(uint8_t number)
{
    // Hole 18 reads index 17; the test for 1 keeps hole 0 from indexing at -1.
    return number >= 1 && number <= holes.size() ? &holes[number - 1] : nullptr;
}

void RoundDocument::AllocPlayers(uint8_t count)
{
    playerCount = activePlayerCount = count;
    players.assign(count, PlayerRoundRecord{});
}

void RoundDocument::AllocSides()
{
    matchWinner = 2;
    sides.assign(2, PlayerInfoRecord{});
}

void RoundDocument::AllocHoles()
{
    holes.assign(kCourseHoles, HoleEntry{});
}

PlayerRoundRecord* RoundDocument::FindPlayer(UserNumber connectionId)
{
    const auto found = std::ranges::find(players, connectionId, &PlayerRoundRecord::connectionId);
    return found != players.end() ? &*found : nullptr;
}

bool RoundDocument::IsActivePlayer(UserNumber user) const
{
    return std::ranges::any_of(
        players, [user](const PlayerRoundRecord& player) { return player.connectionId == user && !player.HasLeft(); });
}

bool RoundDocument::SetPrizeItems(UserNumber user, const RoundPrizes::ScorePrizes& items)
{
    PlayerRoundRecord* player = FindPlayer(user);
    if (player)
        player->prizes.prizeItems = items;
    return player != nullptr;
}

bool RoundDocument::AddPrizeItems(UserNumber user, std::span<const ItemTypeId> items)
{
    PlayerRoundRecord* player = FindPlayer(user);
    if (!player)
        return false;
    RoundPrizes& prizes = player->prizes;
    // Appends behind the items of earlier calls, as extraCount is not reset here; a full list
    // still returns true.
    for (const ItemTypeId item : items)
        if (prizes.extraCount < prizes.extraValues.size())
            prizes.extraValues[prizes.extraCount++] = item;
    return true;
}
