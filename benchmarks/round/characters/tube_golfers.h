// The tube golfers of the benchmarks' rounds.
#pragma once

#include "engine/core/resources/resource_manager.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "round/characters/golf_player.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "support/golfer/golfer_content.h"

/// Seats `count` tube golfers with the one club, the first to play at the ball where it lies. The club is the caller's
/// to release.
inline VModel* SeatTubeGolfers(CGolfPlayer& player, RoundDocument& round, CGameInfo& game, CCourseCollision& world,
                               uint8_t count)
{
    round.AllocPlayers(count);
    round.AllocHoles();
    round.playerCount = count;
    round.stateBits = RS_AIM;
    for (auto& slot : game.room.slots)
        slot.character.characterId = kTubeGolfer;
    VModel* club = LoadModel(Resources(), "club.pet");
    player.SetWorld(&world);
    player.clubModels = [club](uint8_t, ClubKind) { return club; };
    player.OnInit();
    player.OnLoad();
    player.OnMessage(MakeMessage<PM_PLAYER_TURN_SETUP>());
    return club;
}
