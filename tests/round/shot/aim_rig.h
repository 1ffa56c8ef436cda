// A round on a flat course for the aiming aids' tests: one player, hole 1 with its pin 400 units ahead, the ball at
// the origin, and an output that records what the aim control says and lets "GolfRule" enter the states it asks for.
#pragma once

#include "round/data/round_document.h"
#include "round/shot/aim_input.h"
#include "round/sim/club_set.h"
#include "support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

#include <string>
#include <vector>

struct ToldMessage {
    std::string actor;
    int code = 0;
    float value = 0; ///< The float that p1 points to, if it does.
};

struct RecordingAimOutput : IAimOutput {
    explicit RecordingAimOutput(RoundDocument& round) : round(round) {}

    void Tell(std::string_view actor, const ActorMessage& message) override;
    void SendAim(float aim) override { aims.push_back(aim); }
    void SendBallPlace(const Vec3& place) override { places.push_back(place); }
    void PlayCue(std::string_view name) override { cues.emplace_back(name); }
    void SetRing(bool on) override { ring = on; }
    void SaveChatState() override { ++chatSaves; }

    /// The messages to one actor with one code.
    std::vector<ToldMessage> To(std::string_view actor, int code) const;

    RoundDocument& round;
    std::vector<ToldMessage> told;
    std::vector<float> aims;
    std::vector<Vec3> places;
    std::vector<std::string> cues;
    bool ring = false;
    int chatSaves = 0;
};

struct AimRig {
    static constexpr float kStep = 0.02f;

    /// The ground is level fairway unless it is made green or falls by `fall` a unit towards +x.
    explicit AimRig(uint32_t ground = kFairwayTexture, float fall = 0);

    SimCourse course;
    TestRound round;
    CClubSet clubs{course.world.get(), &round};
    RecordingAimOutput output{round};
};
