#include "round/data/round_document.h"

RoundDocument::RoundDocument()
{
    s_current = this;
}

RoundDocument::~RoundDocument()
{
    if (s_current == this)
        s_current = nullptr;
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
