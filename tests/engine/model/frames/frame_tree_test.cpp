/*
 * Builds small trees of frames by hand and checks what searching, relinking, copying, posing and
 * scaling them leaves behind. Expected orders rest on one rule: AddChild puts the new child in
 * front of the earlier ones, so children are listed in reverse order of adding. The transform
 * tests change local data first and then run UpdateTransforms or ComputeMatrix, because world
 * positions follow only in such a pass. Expected positions are worked out by hand from simple
 * offsets along the axes.
 */
#include "near.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Lists the frame, then its children, then its next siblings, so the list for a root also holds
// the trees that stand beside it.
std::vector<std::string> NamesInFileOrder(VFrame& root)
{
    std::vector<std::string> names;
    root.ForEachDepthFirst([&](const VFrame& frame) { names.push_back(frame.Name()); });
    return names;
}

TEST(FrameNames, ShortNameDropsTheSkeletonsWord)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Bip01 L Hand", "L Hand"}, {"my bip02  Pelvis", "Pelvis"}, {"Bip01", ""}, {"Bip Head", "Head"}, {"Bip01 ", ""},
        {"Club head", "Club head"},
    };
    for (const auto& [name, shortName] : cases)
        EXPECT_EQ(VFrame::FindShortName(name), shortName) << name;
    // The byte 0xB0 enters the hash as a signed char, 176 - 256 = -80. Taken as unsigned it would
    // add 176 and give another hash.
    EXPECT_EQ(VFrame::HashName("\xB0"), 5381u * 33 - 80);
}

TEST(FrameSearch, LaterSiblingsComeBeforeChildren)
{
    auto root = MakeRoot("root");
    VFrame& child = AddChild(*root, "twin");
    AddChild(child, "Jaw_L");
    AddChild(child, "Hand_Prop");
    AddChild(child, "Bip01 Head");
    root->InsertSiblingsAfter(MakeRoot("twin"), true);

    EXPECT_EQ(root->FindByName("twin"), root->NextSibling());
    // The hash that is passed in has to match as well as the name, so the hash of another name
    // finds neither twin.
    EXPECT_EQ(root->FindByName("twin", VFrame::HashName("root")), nullptr);
    EXPECT_EQ(root->FindByIndex(1), &child);
    EXPECT_EQ(root->FindByNamePart("Head")->Name(), "Bip01 Head");

    const std::string_view listed[] = {"twin", "Hand_Prop"};
    // "Bip01 Head" and "Jaw_L" are in neither list, yet both are passed over. Once "Hand_Prop" is
    // listed too, nothing is left to return.
    EXPECT_EQ(root->FindUnlistedLeaf(std::span(listed).first(1))->Name(), "Hand_Prop");
    EXPECT_EQ(root->FindUnlistedLeaf(listed), nullptr);
}

TEST(FrameTree, LinksChangeWithoutLosingFrames)
{
    auto root = MakeRoot("root");
    AddChild(*root, "a");
    VFrame& b = AddChild(*root, "b");
    AddChild(b, "b1");
    AddChild(*root, "c");
    root->InsertSiblingsAfter(MakeRoot("last"), true);
    // A new sibling goes directly behind the root, so the one inserted later stands before "last".
    root->InsertSiblingsAfter(MakeRoot("second"), true);
    EXPECT_THAT(NamesInFileOrder(*root), ElementsAre("root", "c", "b", "b1", "a", "second", "last"));

    // The removed frame keeps its own children but is cut from its siblings: "a", which came after
    // it, stays below the root.
    EXPECT_THAT(NamesInFileOrder(*root->RemoveChild(b)), ElementsAre("b", "b1"));
    // With null nothing is inserted, and the call hands back the whole chain that followed the
    // root.
    EXPECT_THAT(NamesInFileOrder(*root->InsertSiblingsAfter(nullptr, true)), ElementsAre("second", "last"));
    EXPECT_THAT(NamesInFileOrder(*root), ElementsAre("root", "c", "a"));
}

TEST(FrameTree, CloneReversesChildrenAndEndsBeforeParts)
{
    auto root = MakeRoot("root");
    AddChild(*root, "a");
    AddChild(*root, "b");
    root->InsertSiblingsAfter(MakeRoot("beside"), true);
    // "after" is no part itself but stands behind one, and the copy lacks it too: copying stops at
    // the part instead of stepping over it.
    root->ClonePartFrame(*MakeRoot("hat"), 0, 0, {}).InsertSiblingsAfter(MakeRoot("after"), true);
    EXPECT_THAT(NamesInFileOrder(*root->Clone()), ElementsAre("root", "a", "b", "beside"));
}

TEST(FrameTree, TheLargestTreeFitsOnTheStack)
{
    auto root = MakeRoot("root");
    // Every link is the single child of the one before, so a walk that recurses into children goes
    // as deep as there are frames. Each link adds 1 to x and the root adds nothing, which gives
    // kMaxFrames - 1.
    VFrame* deepest = root.get();
    for (size_t i = 1; i < VFrame::kMaxFrames; ++i)
        deepest = &VFrame::SetParent(MakeRoot("link", Matrix43::Translation({1, 0, 0})), *deepest);
    root->UpdateTransforms({}, nullptr, 1, 0);
    EXPECT_EQ(deepest->world.translation.x, VFrame::kMaxFrames - 1);
    EXPECT_EQ(root->Clone()->CountFrames(), VFrame::kMaxFrames);
}

TEST(FrameTransforms, ExtraRotationAndPivotMoveTheChildren)
{
    auto root = MakeRoot("root", Matrix43::Translation({10, 0, 0}));
    VFrame& hand = AddChild(*root, "hand", Matrix43::Translation({2, 0, 0}));
    const Matrix43 placement = Matrix43::Translation({0, 0, 5});

    root->SetExtraRotation(kPi / 2, VOrientation::About::WorldZ, true);
    root->SetPivot({0, 1, 0}, false);
    root->UpdateTransforms(placement, nullptr, 1, 0);
    // The quarter turn takes the hand's offset (2, 0, 0) to (0, 2, 0). The pivot is subtracted
    // unturned, leaving (0, 1, 0), and the root's 10 and the placement's 5 are added.
    EXPECT_TRUE(Near(hand.world.translation, {10, 1, 5}));

    root->SetExtraRotation(0, VOrientation::About::WorldZ, true);
    root->UpdateTransforms(placement, nullptr, 1, UpdateMode::kKeepWorld);
    // The rotation is already back to zero, but this mode leaves the world matrices as they were,
    // so the old position stays.
    EXPECT_TRUE(Near(hand.world.translation, {10, 1, 5}));

    // This update takes the pivot through the whole local matrix.
    root->ComputeMatrix(root->local * placement, nullptr);
    // The pivot (0, 1, 0) becomes (10, 1, 0) through the root's local matrix, and (12, 0, 5) less
    // that is (2, -1, 5).
    EXPECT_TRUE(Near(hand.world.translation, {2, -1, 5}));
}

TEST(FrameTransforms, TheBoundingSphereDecidesCullingAndClipping)
{
    // The box gives a sphere of radius halfSide, which is multiplied by the scale: 5 * 10 = 50
    // reaches from 150 back to 100, where the view ends. A radius of zero can't be culled, so that
    // frame counts as in view and is clipped. A skinned frame is clipped even when its sphere lies
    // inside, unless the mode overrules the test.
    const struct {
        const char* what;
        float x, halfSide, scale;
        uint32_t frameFlags, mode;
        bool inView, needsClipping;
    } cases[] = {
        {"inside", 0, 5, 1, 0, 0, true, false},
        {"on the edge", 100, 5, 1, 0, 0, true, true},
        {"outside", 150, 5, 1, 0, 0, false, true},
        {"reaching in when scaled", 150, 5, 10, 0, 0, true, true},
        {"without a radius", 150, 0, 1, 0, 0, true, true},
        {"skinned", 0, 5, 1, FrameFlag::kSkinned, 0, true, true},
        {"forced", 150, 5, 1, FrameFlag::kSkinned, UpdateMode::kWhollyInView, true, false},
    };
    const RecordingView view;
    for (const auto& c : cases) {
        auto frame = MakeRoot("frame", Matrix43::Translation({c.x, 0, 0}));
        frame->flags = c.frameFlags;
        frame->SetBounds({{-c.halfSide, 0, 0}, {c.halfSide, 0, 0}}, false);
        frame->UpdateTransforms({}, &view, c.scale, c.mode);
        EXPECT_EQ(frame->HasFlag(FrameFlag::kInView), c.inView) << c.what;
        EXPECT_EQ(frame->HasFlag(FrameFlag::kNeedsClipping), c.needsClipping) << c.what;
    }
}

TEST(FrameBounds, FollowTheVerticesThroughTheirBones)
{
    auto root = MakeRoot("root");
    VFrame& arm = AddChild(*root, "arm", Matrix43::Translation({10, 0, 0}));
    TestGeometry geometry;
    geometry.AddTriangle({{{{0, 0, 0}, root.get()}, {{0, 1, 0}, root.get()}, {{12, 0, 0}, &arm}}});
    geometry.BuildInto(*root);

    BoundingBox ofArm;
    arm.ComputeLocalBox(ofArm, *root);
    EXPECT_TRUE(Near(ofArm.max, {2, 0, 0}));

    std::vector<Vec3> corners;
    root->SendTriangles([&](std::span<const Vec3> sent) { corners.assign(sent.begin(), sent.end()); });
    EXPECT_THAT(corners, ElementsAre(Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{12, 0, 0}));

    root->ScaleTree(2);
    arm.local.translation.z = -3;
    root->UpdateTransforms({}, nullptr, 1, 0);
    BoundingBox all;
    root->ExpandBounds(all);
    // Scaling doubles the arm's offset to 20 and its vertex to (4, 0, 0). With z set to -3
    // afterwards, that vertex lies at (24, 0, -3), and the root's own vertex at (0, 2, 0) gives
    // the largest y.
    EXPECT_TRUE(Near(all.min, {0, 0, -3}));
    EXPECT_TRUE(Near(all.max, {24, 2, 0}));

    arm.SetBounds({{0, 0, 0}, {3, 0, 0}}, false);
    arm.SetBounds({{1, 0, 0}, {1, 4, 0}}, true);
    // The second box is joined to the first, giving 3 by 4. Half its diagonal is 2.5, and the
    // radius is rounded up to 3.
    EXPECT_TRUE(Near(arm.boundCentre, {1.5f, 2, 0}));
    EXPECT_EQ(arm.boundRadius, 3);
}

TEST(FrameBounds, ScalingMovesEverythingThatHasASizeAndLeavesCopiesAlone)
{
    auto root = MakeRoot("root");
    VFrame& arm = AddChild(*root, "arm", Matrix43::Translation({10, 0, 0}));
    TestGeometry geometry;
    geometry.AddTriangle({{{{0, 0, 0}, root.get()}, {{0, 1, 0}, root.get()}, {{12, 0, 0}, &arm}}});
    geometry.BuildInto(*root);
    arm.posKeys = VPosTrack(std::vector<VPosKey>{{1, {3, 4, 5}}});
    arm.SetBounds({{-1, 0, 0}, {3, 4, 0}}, false);
    const VMesh& mesh = *root->meshes[0];
    const Vec3 centre = mesh.centre;
    const std::vector<Vec3> positions(mesh.positions.begin(), mesh.positions.end());
    // The copy is taken before scaling, so storage it shares with the source must be left unscaled
    // for it.
    const std::unique_ptr<VFrame> copy = root->Clone();

    root->ScaleTree(-2);
    EXPECT_TRUE(Near(arm.posKeys[0].value, {-6, -8, -10}));
    EXPECT_EQ(arm.posKeys[0].time, 1);
    EXPECT_TRUE(Near(arm.GetRestWorld().translation, {-20, 0, 0})) << "the rest pose that bones are bound to";
    EXPECT_TRUE(Near(mesh.centre, centre * -2));
    EXPECT_TRUE(Near(arm.boundCentre, {-2, -4, 0}));
    EXPECT_EQ(arm.boundRadius, 6);
    arm.SetBounds({{4, 0, 0}, {4, 0, 0}}, true);
    // Times -2, the corners -1 and 3 on x become 2 and -6, which have to be swapped to stay
    // minimum and maximum. Joined with 4 the range is -6 to 4, centre -1.
    EXPECT_TRUE(Near(arm.boundCentre, {-1, -4, 0})) << "the box was scaled, and is no inside-out box";

    const VFrame& copiedArm = *copy->FindByName("arm");
    EXPECT_TRUE(Near(copiedArm.posKeys[0].value, {3, 4, 5}));
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_TRUE(Near(copy->meshes[0]->positions[i], positions[i])) << i;
        EXPECT_TRUE(Near(mesh.positions[i], positions[i] * -2)) << i;
    }
}

} // namespace
