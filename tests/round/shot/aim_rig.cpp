/*
 * Supplies the round, course and message recorder that the aiming tests share. The recorder
 * appends what it is told in order and To filters that list by actor and code. A state asked of
 * "GolfRule" is written straight into the round the rig owns, so a test can read it right after
 * the step that asked.
 */
#include "aim_rig.h"

#include "round/data/round_messages.h"

void RecordingAimOutput::Tell(std::string_view actor, const ActorMessage& message)
{
    ToldMessage told1{std::string(actor), message.code};
    // A message whose p1 is not a float is still recorded, with value left at 0.
    if (message.p1.Holds<const float>())
        told1.value = *message.p1.AsPointer<const float>();
    told.push_back(told1);
    if (actor == "GolfRule" && message.code == PM_SET_STATE)
        round.stateBits = Unpack<PM_SET_STATE>(message).state;
}

std::vector<ToldMessage> RecordingAimOutput::To(std::string_view actor, int code) const
{
    std::vector<ToldMessage> found;
    for (const ToldMessage& m : told) {
        if (m.actor == actor && m.code == code)
            found.push_back(m);
    }
    return found;
}

AimRig::AimRig(uint32_t texture, float fall)
{
    std::vector<CollisionMesh> ground;
    // The height is -fall * x: with a fall of 0.1 the ground at x = 100 lies at -10.
    ground.push_back(GridMesh(
        -1000, -1000, 1000, 1000, 20, 20, [fall](float x, float) { return -fall * x; }, texture));
    course.SetTerrain(std::move(ground));
    course.StartHole({0, 0, 400});
    round.AllocPlayers(1);
    round.AllocHoles();
    round.holeNumber = 1;
    round.CurrentHole()->pinPosition = {0, 0, 400};
    round.stateBits = RS_AIM;
    round.originDistance = 10;
    round.originHeight = 3;
    course.ball->position = {0, CBallState::kRadius, 0}; // resting on the ground
    course.ball->lie = 1;
}
