// A round of one player for the golfer's tests: the tube golfer of support/golfer on a flat or a sloped course of the
// collision world, with its club.
#pragma once

#include "gamedata/equip/character_equip.h"
#include "round/characters/golf_player.h"
#include "round/data/round_document.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/golfer/golfer_content.h"
#include "support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

class GolferFixture : public testing::Test {
protected:
    GolferFixture();
    ~GolferFixture() override;

    /// The course: ground rising toward +x at that slope, which is the golfer's left while he aims along +z.
    void LayCourse(float degrees);
    /// Dresses slot 0 in its room record's outfit, loads the player and sets up the turn with the ball at the origin.
    void StartTurn(float aimYaw = 0);
    void Run(float seconds);

    AppRig app;
    GameDataRig data;
    TestRound round;
    std::array<CharacterEquip, 4> outfits{}; ///< What the round's slots wear, handed out by its hook.
    SimCourse course;
    VModel* club = nullptr;
    AppServices services; ///< What the player is handed: none, unless a test gives him its effect manager.
    std::unique_ptr<CGolfPlayer> player;
};
