// A golfer of tubes on a flat or a sloped course of the collision world, with a club, in a round of one player.
//
//     head   4.5 - 6.0   yellow, the frame "Bip01 Head" at 6
//     body   0.3 - 4.5   blue
//     feet   0.6 - 1.4   red, out to either side, on "L Foot" and "R Foot"
//     club   from "club" at (-1, 3, 0) down to the ground, white
//
// Its ready motions say "*ball_dist 2.5 *grip_pos 0.2"; the wood's swing strikes at frame 15 after its first.
#pragma once

#include "round/characters/golf_player.h"
#include "round/data/round_document.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/round_sim/sim_course.h"

#include <gtest/gtest.h>

constexpr float kBallDistance = 2.5f;
constexpr float kGrip = 0.2f;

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
