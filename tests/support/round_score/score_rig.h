// The round's golf.xml on the sample content, over a nine-hole round of four players whose holes are played in a
// shuffled order, with the score boards actor: what the score boards' tests and benchmark share.
#pragma once

#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/score/score.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_game.h"
#include "support/ui/ui_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <memory>
#include <stdexcept>

class ScoreRig : public UiRig {
public:
    static constexpr UserNumber kOwnUser = 100;
    /// The holes of the round, in the order of play.
    static constexpr std::array<uint8_t, 18> kOrder{7, 2, 9, 4, 1, 8, 3, 6, 5};

    explicit ScoreRig(GameMode mode = GameMode::Stroke)
    {
        UseSampleContent(Folder());
        if (!Root().LoadLayout("golf.xml", true))
            throw std::runtime_error("no golf.xml");
        Game().round.mode = mode;
        Game().round.holeCount = 9;
        Game().round.holeOrder = kOrder;
        Game().user.info.userNumber = kOwnUser;
        round.AllocPlayers(4);
        round.AllocHoles();
        round.playerCount = 4;
        round.phase = RoundDocument::kOrdinaryPhase;
        round.stateBits = RS_SCORE_BOARD;
        const char* const names[] = {"Ana", "Bert", "Cleo", "Dov"};
        for (size_t slot = 0; slot < 4; ++slot) {
            round.players[slot].connectionId = kOwnUser + static_cast<uint32_t>(slot);
            Game().room.slots[slot].info.nickname = names[slot];
            Game().room.slots[slot].stats.level = 3;
        }
        for (uint8_t hole = 1; hole <= 18; ++hole)
            round.GetHole(hole)->par = static_cast<uint8_t>(3 + hole % 3);
    }
    ~ScoreRig() override
    {
        score.reset();
        Root().ReleaseManager();
    }

    CGameInfo& Game() { return data.game; }

    /// Plays the order's first `holes` holes: player s takes par + s - 1 strokes and s + 1 putts on each, and places
    /// s + 1. The next hole of the order is the current one.
    void Play(size_t holes)
    {
        for (size_t i = 0; i < holes; ++i) {
            const uint8_t hole = kOrder[i];
            const int par = round.GetHole(hole)->par;
            for (size_t s = 0; s < round.players.size(); ++s) {
                PlayerRoundRecord& player = round.players[s];
                const int offset = static_cast<int>(s) - 1;
                player.holeStrokes[hole - 1].Set(par + offset);
                player.holePutts[hole - 1].Set(static_cast<int>(s) + 1);
                player.totalScore += static_cast<uint32_t>(offset);
                player.totalStrokesByte = static_cast<uint8_t>(player.totalStrokesByte + par + offset);
            }
        }
        for (size_t s = 0; s < round.players.size(); ++s)
            round.players[s].turnNibbles = static_cast<uint8_t>((s + 1) << 4 | (s + 1));
        round.holeNumber = kOrder[holes < 9 ? holes : 8];
    }

    /// Makes the actor and its boards, as the round's loading does.
    void Load()
    {
        score = std::make_unique<CScore>();
        score->TakeGame(data.game);
        score->TakeServices(TaskServices());
        score->TakeRound(round);
        score->OnLoad();
    }

    /// Updates the actor and the screen for so long.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds; t += kFrameSeconds) {
            score->Update(kFrameSeconds);
            Frame();
        }
    }

    GameDataRig data{SampleTables()};
    TestRound round;
    std::unique_ptr<CScore> score;
};
