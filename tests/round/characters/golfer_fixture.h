// A round of one player for the golfer's tests: the tube golfer of support/golfer on a flat or a sloped course of the
// collision world, with its club.
#pragma once

#include "round/characters/golf_player.h"
#include "round/data/round_document.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/golfer/golfer_content.h"
#include "support/round_sim/sim_course.h"

#include <gtest/gtest.h>

class GolferFixture : public testing::Test {
protected:
    GolferFixture();
    ~GolferFixture() override;

    /// The course: ground rising toward +x at that slope, which is the golfer's left while he aims along +z.
    void LayCourse(float degrees);
    /// Loads the player and sets up the turn with the ball at the origin.
    void StartTurn(float aimYaw = 0);
    void Run(float seconds);

    AppRig app;
    GameDataRig data;
    RoundDocument round;
    SimCourse course;
    VModel* club = nullptr;
    std::unique_ptr<CGolfPlayer> player;
};
