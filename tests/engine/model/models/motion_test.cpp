/*
 * Checks what a motion yields at a given time: the pose, the root's displacement, the notes and
 * the motion that follows. Animation models evaluate a pose, which is then applied to a body, and
 * the joint's position is compared with one worked out by hand. The last test joins whole
 * animation files into one timeline and takes one out again.
 */
#include "engine/model/frames/near.h"
#include "engine/model/shared_models.h"
#include "support/model/model_rig.h"

namespace {

TEST(ModelMotion, APoseIsWhereHandArithmeticPutsIt)
{
    // The forearm is 2 long and turns from level to upright, so half way, at 45 degrees, it
    // reaches the root of 2 both across and up from (1, 3, 0).
    const float r = std::sqrt(2.0f);
    // The walk lasts 1 second and moves the root by 3. At 1.5 it is half way through the blend:
    // the root has come back to 1.5, so the hand is at 1 + 1.5 + r. An unknown motion or target
    // leaves the hand at rest.
    const struct {
        const char* what;
        const char* motion;
        float time;
        uint32_t flags;
        const char* target;
        Vec3 hand;
    } cases[] = {
        {"half a walk", "walk", 0.5f, 0, "", {4.5f, 3, 0}},
        {"the same on the spot", "walk", 0.5f, MotionFlag::kInPlace, "", {3, 3, 0}},
        {"half a wave", "wave", 0.5f, 0, "", {1 + r, 3 + r, 0}},
        {"half way from walking to waving", "walk", 1.5f, 0, "", {2.5f + r, 3 + r, 0}},
        {"past the blend", "walk", 9, 0, "", {1, 5, 0}},
        {"past an end without a blend window", "wave", 1.5f, 0, "", {1, 5, 0}},
        {"held at the end of the timeline", "", 99, 0, "", {3, 3, 0}},
        {"only the arm", "", 1.5f, 0, "Bip01 Arm", {1 + r, 3 + r, 0}},
        {"only what is below the root", "", 1.5f, MotionFlag::kChildrenOnly, "Bip01", {1 + r, 3 + r, 0}},
        {"an unknown target", "", 1.5f, 0, "tail", {3, 3, 0}},
        {"an unknown motion", "dance", 0.5f, 0, "", {3, 3, 0}},
    };
    ModelRig rig;
    const VModel* animations = LoadModel(Resources(), "figure.apet");
    for (const auto& c : cases) {
        VModel* body = LoadModel(Resources(), "figure.bpet");
        const VPose& pose = animations->EvaluateMotion(c.motion, c.time, c.flags, c.target);
        EXPECT_TRUE(Near(JointIn(*body, pose, "Bip01 Hand"), c.hand)) << c.what;
    }
}

TEST(ModelMotion, WhatFollowsAnEndDependsOnTheMotion)
{
    ModelSource source = BareFigure();
    source.motions = {{"stop", 0, 30, "gone"}, {"on", 0, 30, "", "blending"}, {"still", 5, 5, "still"}};
    ModelRig rig;
    VModel& model = *rig.Load(ModelFileOf("ends.pet", source));

    EXPECT_TRUE(Near(JointIn(model, model.EvaluateMotion("stop", 1.5f), "Bip01"), {3, 0, 0}));
    // "stop" holds its last pose, but "on" runs along the timeline, where the root is already half
    // way back from 3 to 0.
    EXPECT_TRUE(Near(JointIn(model, model.EvaluateMotion("on", 1.5f), "Bip01"), {1.5f, 0, 0}));
    EXPECT_TRUE(Near(model.GetRootDisplacement("stop", 0.5f, 1.75f), {1.5f, 0, 0}));
    EXPECT_TRUE(Near(model.GetRootDisplacement("stop", 1.25f, 1.75f), {}));
    // From 1.5 at time 0.5 to 0.75 at time 1.75.
    EXPECT_TRUE(Near(model.GetRootDisplacement("on", 0.5f, 1.75f), {-0.75f, 0, 0}));
    EXPECT_TRUE(Near(model.GetRootDisplacement("gone", 0, 1), {}));
    EXPECT_EQ(model.GetNextMotionName("stop"), "gone");
    // A motion that names itself as the next one reports none.
    EXPECT_EQ(model.GetNextMotionName("still"), "");
    EXPECT_EQ(model.GetMotionLength("gone"), -1.0f);
}

TEST(ModelMotion, FindsTheNotesOfARangeOfFrames)
{
    ModelSource source = BareFigure();
    source.notes = {{0, "a"}, {12, "b"}, {12, "c"}, {30, "d"}};
    ModelRig rig;
    const VModel& model = *rig.Load(ModelFileOf("notes.apet", source));

    const struct {
        int first, last;
        const char* texts;
    } cases[] = {{12, 12, "bc"}, {13, 29, ""}, {-5, 99, "abcd"}, {31, 99, ""}};
    // Both ends of a range belong to it, notes on the same frame keep their order, and a range may
    // reach beyond the notes on either side.
    for (const auto& c : cases) {
        std::string texts;
        for (const VMotionNote& note : model.FindKeyRange(c.first, c.last))
            texts += note.text;
        EXPECT_EQ(texts, c.texts) << c.first;
    }
}

TEST(ModelMotion, AnimationSetsJoinAndLeaveTheTimeline)
{
    ModelSource hop = {.bones = {{"Bip01"}}, .keys = {{.bone = 0, .positions = {{0, {0, 1, 0}}, {1, {0, 3, 0}}}}}};
    ModelRig rig;
    rig.content.Mount({ModelFileOf("data/hop.apet", hop)});
    VModel& body = *LoadModel(Resources(), "figure.bpet");

    ASSERT_TRUE(body.AddAnimSet("data/figure.apet"));
    // The file has no motions of its own, so the second argument is the name under which the set
    // is played below.
    ASSERT_TRUE(body.AddAnimSet("data/hop.apet", "hop"));
    EXPECT_FALSE(body.AddAnimSet("absent.apet"));
    EXPECT_EQ(body.TimelineLength(), 6.0f) << "1 to 4, then 5 to 6";
    EXPECT_TRUE(Near(JointIn(body, body.EvaluateMotion("wave", 0), "Bip01 Hand"), {1, 5, 0}));
    EXPECT_TRUE(Near(body.GetRootPosition(5.5f), {0, 3, 0})) << "with its height offset";

    body.RemoveAnimSet("figure.apet");
    // Taking out the first set closes its gap of 3 seconds, so the hop now runs from 2 to 3, and
    // its motion has to move with its keys.
    EXPECT_EQ(body.TimelineLength(), 3.0f);
    EXPECT_FALSE(body.FindMotion("wave"));
    EXPECT_TRUE(Near(JointIn(body, body.EvaluateMotion("hop", 0.5f), "Bip01"), {0, 2, 0}));
}

} // namespace
