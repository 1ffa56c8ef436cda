// The tube golfers of the benchmarks' rounds.
#pragma once

#include "engine/core/resources/resource_manager.h"
#include "engine/model/shared_models.h"
#include "gamedata/equip/character_equip.h"
#include "gamedata/game_info.h"
#include "round/characters/golf_player.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "support/golfer/golfer_content.h"

#include <array>

/// What the seats of a benchmark's round wear: the round document hands each slot its outfit from here.
using TubeOutfits = std::array<CharacterEquip, 4>;

/// Seats `count` tube golfers, dressed from their room slots' characters, with the one club, the first to play at the
/// ball where it lies. The outfits must outlive the round; the club is the caller's to release.
inline VModel* SeatTubeGolfers(CGolfPlayer& player, RoundDocument& round, CGameInfo& game, CCourseCollision& world,
                               uint8_t count, TubeOutfits& outfits, const AppServices& services)
{
    round.AllocPlayers(count);
    round.AllocHoles();
    round.playerCount = count;
    round.stateBits = RS_AIM;
    for (size_t slot = 0; slot < game.room.slots.size(); ++slot) {
        game.room.slots[slot].character.characterId = kTubeGolfer;
        if (slot < outfits.size())
            outfits[slot] = CharacterEquip::FromRecord(game.room.slots[slot].character);
    }
    round.slotEquip = [&outfits](uint8_t slot) { return slot < outfits.size() ? &outfits[slot] : nullptr; };
    VModel* club = LoadModel(Resources(), "club.pet");
    player.SetWorld(&world);
    player.TakeRound(round);
    player.TakeServices(services);
    player.clubModels = [club](uint8_t, ClubKind) { return club; };
    player.OnInit();
    player.OnLoad();
    player.OnMessage(MakeMessage<PM_PLAYER_TURN_SETUP>());
    return club;
}
