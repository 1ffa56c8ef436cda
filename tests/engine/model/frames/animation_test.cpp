/*
 * Covers model animation from single key tracks up to whole skeletons and their stored form.
 * Tracks are sampled and reduced, frames sample their tracks into a pose, poses are blended, and a
 * pose is applied to another skeleton whose frames are matched by short name. UpdateTransforms
 * must follow ApplyPose before world positions are read. The last tests compare exact bytes, so
 * they pin the layout of the records.
 */
#include "near.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/model/frame/model_encoding.h"
#include "engine/model/model.h"

namespace {

VPosTrack AlongX(std::initializer_list<std::pair<float, float>> timesAndValues)
{
    std::vector<VPosKey> keys;
    for (const auto& [time, x] : timesAndValues)
        keys.push_back({time, {x, 0, 0}});
    return VPosTrack(keys);
}

// A unit quaternion holds the sine and cosine of half the angle.
VQuaternion AboutZ(float angle)
{
    return {0, 0, std::sin(angle / 2), std::cos(angle / 2)};
}

TEST(KeyTrack, HoldsBeforeItsStartAndCarriesOnAfterItsEnd)
{
    const VPosTrack track = AlongX({{1, 10}, {2, 20}, {4, 0}, {5, 1}});
    // At 3.5 the value is three quarters of the way from 20 to 0, which is 5. At 7 the last
    // segment, rising by 1 per unit of time, has carried on for 2 units past its end and gives 3.
    const std::pair<float, float> cases[] = {{0, 10}, {1, 10}, {1.5f, 15}, {2, 20}, {3.5f, 5}, {5, 1}, {7, 3}};
    for (const auto& [time, x] : cases)
        EXPECT_FLOAT_EQ(SampleTrack(track, time).x, x) << time;

    EXPECT_EQ(SampleTrack(AlongX({{1, 10}}), 2).x, 10);
    // Two keys at one time have no slope to continue, so the later value is held instead of
    // dividing by zero.
    EXPECT_EQ(SampleTrack(AlongX({{1, 10}, {1, 20}}), 2).x, 20);
}

TEST(KeyTrack, RotationsTakeTheShorterArc)
{
    const VQuaternion far = AboutZ(kPi / 2);
    // A quaternion and its negative are the same rotation, so both targets must give a third of 90
    // degrees, not the long way round. The absolute value of the dot product accepts either sign
    // in the result.
    for (const VQuaternion& to : {far, VQuaternion{0, 0, -far.z, -far.w}})
        EXPECT_NEAR(std::abs(VQuaternion::Dot(VQuatSlerp({}, to, 1.0f / 3), AboutZ(kPi / 6))), 1, 1e-6);
    // Equal ends span no angle, a case where the usual formula would divide by a sine of zero.
    EXPECT_EQ(VQuatSlerp(far, far, 0.5f), far);
}

TEST(KeyTrack, ReductionKeepsOnlyTheCorners)
{
    // The keys at 1 and 3 lie on straight lines between their neighbours and can be rebuilt by
    // sampling, so only 0, 2 and 4 remain.
    const VPosTrack reduced = ReduceTrack(AlongX({{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}}));
    ASSERT_EQ(reduced.size(), 3u);
    EXPECT_EQ(reduced[1].time, 2);
    EXPECT_EQ(reduced[2].time, 4);
}

TEST(Pose, BlendsSharedChannelsAndKeepsTheRest)
{
    const VPoseName both("both"), onlyA("only a"), onlyB("only b");
    VPose a, b;
    a.SetEntry({both, {}, {4, 0, 0}, 0, kPoseRotation | kPosePosition});
    a.SetEntry({onlyA, {}, {1, 0, 0}, 0, kPosePosition});
    b.SetEntry({both, {}, {8, 0, 0}, 7, kPosePosition | kPoseScalar});
    b.SetEntry({onlyB, {}, {2, 0, 0}, 0, kPosePosition});

    const VPose& quarter = VBlendPoses(a, b, 0.25f);
    // A quarter of the way from 4 to 8 is 5. Channels that only one pose has are taken over
    // unblended, such as the scalar 7.
    EXPECT_EQ(quarter.Find(both)->position.x, 5);
    EXPECT_EQ(quarter.Find(both)->flags, kPoseRotation | kPosePosition | kPoseScalar);
    EXPECT_EQ(VModel::GetPoseKeyScalar("both", quarter), 7);
    EXPECT_EQ(quarter.Find(onlyA)->position.x, 1);
    EXPECT_EQ(quarter.Find(onlyB)->position.x, 2);

    // At full weight the first pose no longer contributes, so the rotation that it alone supplied
    // disappears.
    EXPECT_EQ(VBlendPoses(a, b, 1).Find(both)->flags, kPosePosition | kPoseScalar);
}

// VBlendPoses returns a reference to storage that later blends use again. A result is therefore
// good for a limited number of further calls, and a blend whose input is the storage it writes to
// must still come out right.
TEST(Pose, LargePosesSurviveAnyNumberOfBlends)
{
    constexpr int kKeys = 600;
    VPose a, b;
    for (int i = 0; i < kKeys; ++i) {
        const VPoseName name("bone " + std::to_string(i));
        a.SetEntry({name, {}, {float(i), 0, 0}, 0, kPosePosition});
        b.SetEntry({name, {}, {float(i), 8, 0}, 0, kPosePosition});
    }
    // The last blend reads the pose that it is about to reuse.
    const VPose& first = VBlendPoses(a, b, 0.5f);
    for (int i = 0; i < 3; ++i)
        VBlendPoses(a, b, 0);
    // The first blend left y at 4, and halfway from there to 8 is 6. Overwriting the input too
    // early would give another value.
    const VPose& fifth = VBlendPoses(first, b, 0.5f);

    ASSERT_EQ(fifth.Keys().size(), size_t(kKeys));
    for (int i = 0; i < kKeys; ++i)
        ASSERT_TRUE(Near(fifth.Find(VPoseName("bone " + std::to_string(i)))->position, {float(i), 6, 0}));
}

TEST(FrameAnimation, AMotionDrivesAnotherSkeletonByShortName)
{
    auto motion = MakeRoot("Bip02");
    VFrame& tail = AddChild(*motion, "tail");
    VFrame& animatedArm = AddChild(tail, "Bip02 Arm");
    tail.posKeys = AlongX({{0, 50}});
    // At time 1 the turn is two thirds done: 0.75 * pi * 2 / 3 is a quarter turn.
    const VRotKey turn[] = {{0, {}}, {1.5f, AboutZ(0.75f * kPi)}};
    animatedArm.rotKeys = VRotTrack(turn);

    auto body = MakeRoot("Bip01 Arm", Matrix43::Translation({0, 5, 0}));
    VFrame& hand = AddChild(*body, "Bip01 Hand", Matrix43::Translation({3, 0, 0}));

    VPose pose;
    // Leaving out tails drops the frame with the position key of 50, and only the arm enters the
    // pose.
    motion->SampleMotion(1, pose, SampleMode::kDescendants | SampleMode::kSkipTails);
    EXPECT_EQ(pose.Keys().size(), 1u);
    body->ApplyPose(pose);
    body->UpdateTransforms({}, nullptr, 1, 0);
    // A quarter turn of a key takes x to -y, and the arm keeps its own rest position.
    EXPECT_TRUE(Near(hand.world.translation, {0, 2, 0}));

    // Sampling directly records all three frames with their positions. The arm's rest position of
    // (0, 5, 0) is then replaced by the motion's zero.
    motion->SampleMotion(1, pose, SampleMode::kDescendants | SampleMode::kDirect);
    EXPECT_EQ(pose.Keys().size(), 3u);
    body->ApplyPose(pose);
    EXPECT_TRUE(Near(body->local.translation, {0, 0, 0}));
}

TEST(FrameAnimation, MakesTracksFromOtherFramesAndFromSamples)
{
    auto frame = MakeRoot("Arm");
    auto other = MakeRoot("Bip01 Arm", Matrix43::Translation({3, 0, 0}));
    frame->MakeTransitionKeys(*other, 2);
    EXPECT_TRUE(frame->rotKeys.empty());
    // Halfway through the transition x is already the other frame's 3, not 1.5.
    EXPECT_EQ(frame->SamplePosition(1).x, 3);

    const VKeySample samples[] = {{10, {}, Vec3{1, 0, 0}}, {11, AboutZ(1), Vec3{5, 0, 0}}};
    other->BuildKeysFromSamples(samples, 14, 10);
    // The offset is measured from the first sample, 5 - 1 = 4, and does not keep growing after the
    // last one.
    EXPECT_EQ(other->RootOffset(3).x, 4);
    EXPECT_EQ(other->rotKeys.size(), 2u);

    other->CopyStartPoseTo(*frame, true);
    EXPECT_EQ(frame->GetRestLocal().translation.x, 1);
}

TEST(FrameRecords, PackedIndices)
{
    // Values up to 253 take one byte. From 254 on, a byte 254 comes first and the value follows in
    // two bytes, low byte first. The single byte 255 stands for -1.
    const std::pair<int, Bytes> cases[] = {{253, {253}}, {254, {254, 254, 0}}, {65535, {254, 255, 255}}, {-1, {255}}};
    for (const auto& [value, bytes] : cases) {
        ByteWriter out;
        VWritePackedIndex(value, &out);
        EXPECT_EQ(out.Data(), bytes);
        // Without a writer the function only reports the size, so space can be measured
        // beforehand.
        EXPECT_EQ(VWritePackedIndex(value, nullptr), bytes.size());
        ByteReader in(bytes);
        EXPECT_EQ(VReadPackedIndex(in), value);
    }
}

TEST(FrameRecords, KeyBlocksAreWrittenReducedAndReadWithCare)
{
    const Bytes block = {
        0,                                                    // frame
        2, 0, 0, 0,                                           // positions
        0, 0, 0, 0,    0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0, // at 0: 0
        0, 0, 0, 0x40, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, // at 2: 2
        0, 0, 0, 0,    0, 0, 0, 0,                            // rotations, reserved
    };
    auto frame = MakeRoot("frame");
    // The key at 1 lies on the line between its neighbours, so writing reduces the track to the
    // two keys in the block.
    frame->posKeys = AlongX({{0, 0}, {1, 1}, {2, 2}});
    ByteWriter out;
    EXPECT_EQ(frame->WriteKeys(&out), block.size());
    EXPECT_EQ(out.Data(), block);

    VFrame read;
    // The leading frame number is skipped, as ReadKeys starts at the count of positions.
    ByteReader in(ByteSpan(block).subspan(1));
    EXPECT_EQ(read.ReadKeys(in), 2);
    EXPECT_TRUE(in.AtEnd() && !in.Failed());
    EXPECT_EQ(read.SamplePosition(0.5f).x, 0.5f);

    // The count promises far more keys than the three bytes that follow. Reading must fail and
    // also discard the keys loaded a moment ago, leaving no half-read track.
    const Bytes hugeCount = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
    ByteReader damaged(hugeCount);
    read.ReadKeys(damaged);
    EXPECT_TRUE(damaged.Failed());
    EXPECT_FALSE(read.HasKeys());
}

TEST(FrameRecords, BoneRecordsLeaveOutWhatTheFileKindLacks)
{
    auto root = MakeRoot("r");
    AddChild(*root, "b");
    TestGeometry geometry;
    geometry.AddSquare(AddChild(*root, "m"), {}, 1);
    geometry.BuildInto(*root);

    // The mesh frame "m" is counted although the name is given as "M", so case is ignored. Without
    // meshes only "r" and "b" get a number.
    EXPECT_EQ(root->AssignIndices(0, true, "M"), 3);
    EXPECT_EQ(root->AssignIndices(0, false), 2);
    ByteWriter out;
    root->WriteBones(&out, VBoneRecords::Animation);
    // Each record is the name, a zero byte and the packed index of the parent, where the root's -1
    // becomes 255.
    EXPECT_EQ(out.Data(), (Bytes{'r', 0, 255, 'b', 0, 0}));
    EXPECT_EQ(root->WriteBones(nullptr, VBoneRecords::Full), 3u * (3 + 48));
    // A full record adds 48 bytes to those 3. A mesh name that does not match leaves "m" out, so
    // two records remain.
    EXPECT_EQ(root->WriteBones(nullptr, VBoneRecords::Full, "other"), 2u * (3 + 48));
}

} // namespace
