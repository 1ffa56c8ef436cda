// The score boards over a thirty-player round: the room's players with their scores, Zel and holes, the own user
// among them, and the guild battle's pairs. What the rank boards' tests and benchmark share.
#pragma once

#include "gamedata/game_info.h"
#include "support/round_score/score_rig.h"

#include <string>

class RankRig : public ScoreRig {
public:
    static constexpr UserNumber kFirstUser = 500;

    explicit RankRig(GameMode mode = GameMode::Tournament, size_t players = 30) : ScoreRig(mode)
    {
        Game().round.playType = PlayType::Online;
        Game().user.info.userNumber = kFirstUser + 4;
        Game().user.info.nickname = "Own";
        round.stateBits = RS_AIM; // the rank board shows while the player aims
        Fill(players);
    }

    /// Player n scores (n * 7) % 11 - 5 with n * 10 Zel on the hole the order's (n % 9)th; every third is on red.
    void Fill(size_t count)
    {
        RoomState& room = Game().room;
        room.players.clear();
        room.slotOfUser.clear();
        room.guildBattle.pairs.clear();
        for (size_t n = 0; n < count; ++n) {
            RoomPlayerRecord& player = room.players.emplace_back();
            player.userNumber = kFirstUser + static_cast<UserNumber>(n);
            player.nickname = n == 4 ? std::string("Own") : "Player" + std::to_string(n);
            player.scoreTotal = static_cast<int32_t>(n * 7 % 11) - 5;
            player.zelTotal = static_cast<int32_t>(n * 10);
            player.currentHole = kOrder[n % 9];
            player.team = n % 3 == 0 ? kRedTeam : kBlueTeam;
            player.turnOrder = static_cast<uint8_t>(n);
            player.giveUpRank = static_cast<uint8_t>(count);
            room.slotOfUser[player.userNumber] = static_cast<uint8_t>(n);
        }
        for (size_t n = 0; n + 1 < count; n += 2) {
            MatchPair& pair = room.guildBattle.pairs.emplace_back();
            pair.number = static_cast<uint8_t>(n / 2 + 1);
            pair.first = kFirstUser + static_cast<UserNumber>(n);
            pair.second = kFirstUser + static_cast<UserNumber>(n + 1);
        }
    }

    RoomPlayerRecord& Player(size_t slot) { return Game().room.players.at(slot); }
};
