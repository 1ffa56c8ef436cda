#include "round/scoring/round_seats.h"

#include "gamedata/game_info.h"
#include "round/data/round_document.h"

uint8_t SlotOfUser(const CGameInfo& game, const RoundDocument& round, UserNumber user, bool online)
{
    return game.GetSlotOfUser(user, round.currentSlot, online);
}

uint8_t LocalPlayerSlot(const CGameInfo& game, const RoundDocument& round, bool online)
{
    return game.GetLocalPlayerSlot(round.currentSlot, online);
}

bool IsPlayerInRound(const CGameInfo& game, const RoundDocument& round, UserNumber user)
{
    const GameMode mode = game.round.mode;
    if (IsTournamentMode(mode))
        return game.IsPlayerInRoom(user);
    return mode <= GameMode::ZelBattle && round.IsActivePlayer(user);
}

float AccessoryBonus(const CGameInfo& game, const RoundDocument& round, size_t slot, AuxBonusKind kind)
{
    if (slot >= round.playerCount)
        return kind == AuxBonusKind::Distance ? 0.0f : 1.0f;
    return game.GetAuxPartBonus(slot, kind);
}
