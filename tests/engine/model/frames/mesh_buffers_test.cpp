/*
 * Draws the same posed model twice, once lit and rendered in software and once from device
 * buffers, and compares the pixels. The BufferedPicture tests share that comparison and differ in
 * how the buffers came about: attached directly, cloned, merged from instances or rebound to
 * another skeleton. Buffers are attached first and filled next, and the frames need
 * UpdateTransforms before they are drawn. A change of bones after filling calls for
 * WriteBoneIndices as well. The MeshBuffers tests count draws, buffers and allocations on test
 * devices instead of looking at pixels.
 */
#include "near.h"

#include "engine/core/devices/texture_flags.h"
#include "engine/model/draw/mesh_buffers.h"
#include "support/common/allocation_counter.h"
#include "support/engine/engine_rig.h"
#include "support/engine/recording_rig.h"

namespace {

// The direction has length one: 0.2304 + 0.36 + 0.4096 = 1. The last colour is the ambient.
const VLight kSun = {VLightKind::Directional, {0.48f, -0.6f, 0.64f}, 0xC0C0C0, 0x303030};

// The top byte of the colour is the opacity, so 0x80 there makes a see-through mesh. Faces with
// another texture or group end up in another mesh.
VMaterial Coloured(uint32_t colour, int texture = 0, uint8_t group = 0)
{
    return {"", colour, 0, 0, texture, VMaterialKind::Plain, false, {}, group};
}

/// An upright tube of three bones, with blended rings between them, and a see-through plate on the last bone.
std::unique_ptr<VFrame> MakeLimb(const VMaterial& tube = Coloured(0xFFFFC080))
{
    // The offsets add up, so the three bones start at heights -30, -10 and 10, while the rings of
    // the tube lie at -30, -15, 0, 15 and 30.
    auto root = MakeRoot("upper", Matrix43::Translation({0, -30, 0}));
    VFrame& middle = AddChild(*root, "middle", Matrix43::Rotation(Axis::Y, 1) * Matrix43::Translation({0, 20, 0}));
    VFrame& lower = AddChild(middle, "lower", Matrix43::Translation({0, 20, 0}));

    const auto corner = [&](int ring, int side) {
        const float angle = float(side) * kPi / 8;
        const Vec3 normal = {std::cos(angle), 0, std::sin(angle)};
        TestCorner result = {normal * 8 + Vec3{0, float(ring) * 15 - 30, 0}, root.get(), {}, normal};
        // The weights are parts of 255 and add up to it, here 128 + 127.
        if (ring == 1)
            result.influences = {{128, root.get()}, {127, &middle}};
        // The middle bone is listed twice, with 100 and 75, so it must pull with 175 of 255. Code
        // that kept only one of the entries would bend this ring differently.
        if (ring == 2)
            result.influences = {{20, root.get()}, {100, &middle}, {60, &lower}, {75, &middle}};
        if (ring >= 2)
            result.frame = ring == 2 ? &middle : &lower;
        return result;
    };
    TestGeometry geometry;
    for (int ring = 0; ring < 4; ++ring) {
        for (int side = 0; side < 16; ++side) {
            // Ring and side run one past the loops here: ring 4 closes the top row, and side 16 is
            // a full turn, back at side 0.
            const TestCorner start = corner(ring, side), across = corner(ring + 1, side + 1);
            geometry.AddTriangle({start, corner(ring + 1, side), across}, tube);
            geometry.AddTriangle({start, across, corner(ring, side + 1)}, tube);
        }
    }
    // Its own group and an opacity of 0x80 put the plate in a mesh of its own, so the limb has an
    // opaque and a see-through mesh to draw.
    geometry.AddSquare(lower, {0, 30, -12}, 10, Coloured(0x804080FF, 0, 1));
    geometry.BuildInto(*root);
    return root;
}

std::unique_ptr<VFrame> CopyOf(const VFrame& root)
{
    std::unique_ptr<VFrame> copy = root.Clone();
    // Points the copy's vertices at the copy's own frames. Without this, posing the copy would not
    // move its vertices, and they would still depend on the source tree.
    copy->RebindBones(*copy, true);
    copy->LinkSharedColours(true);
    return copy;
}

class BufferedPicture : public testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void ExpectTheSamePicture(std::span<VFrame* const> roots, VMeshBuffers& buffers)
    {
        ExpectTheSamePicture(roots, [&] { buffers.Render(rig.View()); });
    }

    /// Buffered meshes can be drawn by their buffers, and also by their frames.
    void ExpectTheSamePictureBothWays(std::span<VFrame* const> roots, VMeshBuffers& buffers)
    {
        ExpectTheSamePicture(roots, [&] { buffers.Render(rig.View()); });
        SCOPED_TRACE("submitted by the frames");
        ExpectTheSamePicture(roots, [&] {
            // One record serves all the roots of a pass, and each pass starts with a fresh one.
            VDrawState record;
            for (const VFrame* root : roots)
                root->CollectMeshes(rig.View(), record, true, 0, 0);
        });
    }

    /// Compares `roots` drawn in software with what `drawBuffered` draws.
    void ExpectTheSamePicture(std::span<VFrame* const> roots, const std::function<void()>& drawBuffered)
    {
        rig.NextFrame();
        for (VFrame* root : roots) {
            // Lighting comes before rendering, because Render draws the colours that LightMeshes
            // has stored in the meshes.
            root->LightMeshes(&kSun, true, 0);
            root->Render(rig.View(), kSun);
        }
        const VDib software = rig.Capture();

        rig.NextFrame();
        rig.View().MarkDirty();
        // No mesh is lit in this pass. The light reaches the buffered draws through the view, so
        // it has to be set before they are made.
        rig.View().SetStateBlock(kSun);
        drawBuffered();
        const VDib buffered = rig.Capture();

        int covered = 0;
        int different = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                covered += RgbAt(software, x, y) != 0;
                different += ColourDistance(RgbAt(software, x, y), RgbAt(buffered, x, y)) > 6;
            }
        }
        // Two black pictures would agree perfectly, so enough of the software picture has to be
        // something other than black.
        EXPECT_GT(covered, 2000);
        // Under one percent of the covered pixels may differ by more than 6, which leaves room for
        // rounding along edges. With 5,000 covered pixels, 49 may differ.
        EXPECT_LT(different, covered / 100);
    }

    EngineRig rig{{}, kWidth, kHeight};
};

TEST_F(BufferedPicture, APosedCopyLooksAsItDoesInSoftware)
{
    std::unique_ptr<VFrame> source = MakeLimb();
    VMeshBuffers sourceBuffers;
    ASSERT_TRUE(sourceBuffers.Attach(rig.Video(), *source, 0));
    ASSERT_TRUE(sourceBuffers.FillBuffers());

    const std::unique_ptr<VFrame> limb = CopyOf(*source);
    const std::unique_ptr<VMeshBuffers> buffers = sourceBuffers.Clone();
    // The cloned buffers have to be tied to the copy's frames while the source still exists, since
    // the source is destroyed before drawing.
    buffers->RebindFrames(*limb);
    // Releasing the source's buffers must not take away what the clone draws from.
    sourceBuffers.Release();
    source.reset();

    VOrientation::Rotate(limb->FindByName("middle")->local, 0.5f, VOrientation::About::OwnZ);
    VOrientation::Rotate(limb->FindByName("lower")->local, -0.6f, VOrientation::About::OwnX);
    // The screen offset is not part of any matrix in the tree, so each way of drawing has to apply
    // it on its own.
    limb->SetScreenOffset(Vec2{30, -10});
    limb->UpdateTransforms(Matrix43::Translation({0, 0, 90}), &rig.View(), 1, 0);
    ExpectTheSamePictureBothWays(std::array{limb.get()}, *buffers);
}

TEST_F(BufferedPicture, MergedInstancesStandWhereTheyWerePlaced)
{
    const std::unique_ptr<VFrame> first = MakeLimb();
    const std::unique_ptr<VFrame> second = CopyOf(*first);
    const std::array roots = {first.get(), second.get()};
    const Matrix43 placements[] = {Matrix43::Translation({-40, 0, 100}),
                                   Matrix43::Rotation(Axis::Z, 1).Compose(1.5f) * Matrix43::Translation({50, 0, 120})};

    VMeshBuffers buffers;
    ASSERT_TRUE(buffers.AttachInstances(rig.Video(), *first, roots.size(), 0));
    for (size_t i = 0; i < roots.size(); ++i) {
        // The placement goes both into the buffers and, below, into the frames. If the two
        // differed, the buffered picture would part from the software one.
        ASSERT_TRUE(buffers.FillBuffers(i, &placements[i]));
        roots[i]->UpdateTransforms(placements[i], &rig.View(), 1, 0);
    }
    // Ties each tree to its instance by position in the array, so the order has to be that of the
    // FillBuffers calls.
    buffers.LinkInstances(roots);
    ExpectTheSamePictureBothWays(roots, buffers);
}

TEST_F(BufferedPicture, AShinyLimbFollowsTheSkeletonThatItIsReboundTo)
{
    // Bright only near (0, 0), so that wrong coordinates show.
    const int spot = rig.Video().CreateTexture(8, 8, TextureFlag::kSecondStage);
    rig.Video().UploadTexture(spot, SolidImage(8, 8, kBlack).AsPixels());
    // The smaller image replaces only the 4 by 4 texels at the origin, so the texture is bright
    // for coordinates up to 0.5 and black beyond.
    rig.Video().UploadTexture(spot, SolidImage(4, 4, 0xFF808080).AsPixels());

    const std::unique_ptr<VFrame> limb = MakeLimb();
    const std::unique_ptr<VFrame> skeleton = CopyOf(*limb);
    ASSERT_TRUE(limb->EnableHighlight(spot));
    limb->SetRenderMode(VRenderMode::Highlighted);
    VMeshBuffers buffers;
    ASSERT_TRUE(buffers.Attach(rig.Video(), *limb, 0));
    ASSERT_TRUE(buffers.FillBuffers());
    limb->RebindBones(*skeleton, true);
    // The buffers were filled while the limb was bound to its own frames. After the rebinding, the
    // bone indices in them have to be written again.
    ASSERT_TRUE(buffers.WriteBoneIndices());

    // Only the skeleton is bent and the limb's own frames stay straight, so a draw that still used
    // the limb's bones would show a straight tube.
    VOrientation::Rotate(skeleton->FindByName("middle")->local, 0.5f, VOrientation::About::OwnZ);
    // Both trees need the update: the meshes belong to the limb and the bones to the skeleton.
    for (VFrame* root : {limb.get(), skeleton.get()})
        root->UpdateTransforms(Matrix43::Translation({0, 0, 90}), &rig.View(), 1, 0);
    ExpectTheSamePicture(std::array{limb.get()}, buffers);
}

TEST_F(BufferedPicture, ReflectionsFrameColoursAndColourMasksLookAsInSoftware)
{
    // Four colours, so that coordinates that are off show.
    VDib quarters(2, 2, 24);
    for (const auto& [x, y, colour] :
         {std::tuple{0, 0, 0xFF0000u}, {1, 0, 0x00FF00u}, {0, 1, 0x0000FFu}, {1, 1, 0xFFFFFFu}})
        quarters.SetPixel24(x, y, RedOf(colour), GreenOf(colour), BlueOf(colour));
    const int map = rig.Video().CreateTexture(2, 2, 0);
    rig.Video().UploadTexture(map, quarters.AsPixels());

    const struct {
        VMaterialKind kind;
        bool unlit;
        uint32_t mask;
    } cases[] = {
        {VMaterialKind::SphereMap, false, VFrame::kNoColourMask},
        {VMaterialKind::Reflection, false, VFrame::kNoColourMask},
        {VMaterialKind::Plain, true, VFrame::kNoColourMask},
        {VMaterialKind::Plain, false, 0xFFFF00FF},
        {VMaterialKind::SphereMap, true, 0x80FFFF00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.unlit << " " << std::hex << c.mask);
        VMaterial tube = Coloured(0xFFFFFFFF, c.kind == VMaterialKind::Plain ? 0 : map);
        tube.kind = c.kind;
        const std::unique_ptr<VFrame> limb = MakeLimb(tube);
        limb->SetUnlit(c.unlit, false);
        limb->SetColour(0x4080C0, false);
        // The mask is combined bit by bit with the colours: 0xFFFF00FF takes out the green and
        // 0x80FFFF00 the blue. Like the colour and the unlit state, it is set before the buffers
        // are attached.
        limb->RestoreMeshColours(c.mask);
        VMeshBuffers buffers;
        ASSERT_TRUE(buffers.Attach(rig.Video(), *limb, 0));
        ASSERT_TRUE(buffers.FillBuffers());

        VOrientation::Rotate(limb->FindByName("middle")->local, 0.5f, VOrientation::About::OwnZ);
        // The tube's normals are level when it stands upright. The tilt gives those of the upper
        // bone a vertical part too, so both texture coordinates vary.
        limb->UpdateTransforms(Matrix43::Rotation(Axis::X, 0.4f) * Matrix43::Translation({0, 0, 90}), &rig.View(), 1,
                               0);
        ExpectTheSamePictureBothWays(std::array{limb.get()}, buffers);
    }
}

TEST_F(BufferedPicture, SeeThroughMeshesKeepTheirOpacityWhereTheirVertexColoursDoNotCount)
{
    auto root = MakeRoot("root");
    VFrame& lamp = AddChild(*root, "lamp");
    VMaterial white = Coloured(0x80FFFFFF);
    // The white square ignores its vertex colours through its material, the lamp through its
    // frame. In both cases the 0x80 of opacity still has to come through.
    white.lightingFlags = BufferFlag::kFullWhite;
    TestGeometry geometry;
    geometry.AddSquare(*root, {-20, 0, 0}, 15, white);
    geometry.AddSquare(lamp, {20, 0, 0}, 15, Coloured(0x80FF8040));
    geometry.BuildInto(*root);
    lamp.SetUnlit(true, false);
    VMeshBuffers buffers;
    ASSERT_TRUE(buffers.Attach(rig.Video(), *root, LightingFlag::kPerVertex));
    ASSERT_TRUE(buffers.FillBuffers());

    root->UpdateTransforms(Matrix43::Translation({0.2f, 0.2f, 90}), &rig.View(), 1, 0);
    ExpectTheSamePictureBothWays(std::array{root.get()}, buffers);
}

TEST_F(BufferedPicture, RebindingACopyLeavesItsSourceAlone)
{
    const std::unique_ptr<VFrame> source = MakeLimb();
    VMeshBuffers sourceBuffers;
    ASSERT_TRUE(sourceBuffers.Attach(rig.Video(), *source, 0));
    ASSERT_TRUE(sourceBuffers.FillBuffers());
    const std::unique_ptr<VFrame> copy = CopyOf(*source);
    const std::unique_ptr<VMeshBuffers> buffers = sourceBuffers.Clone();
    buffers->RebindFrames(*copy);

    const std::unique_ptr<VFrame> skeleton = CopyOf(*source);
    skeleton->SetLocalMatrix(Matrix43::Translation({40, -30, 0}));
    // Bones are bound against the rest pose, so it has to follow the skeleton's move by 40 before
    // the copy is bound to it.
    skeleton->ComputeRestWorld();
    copy->RebindBones(*skeleton, true);
    // This rewrites the indices for the copy. If the write also reached the source's buffers, the
    // source's picture below would change.
    ASSERT_TRUE(buffers->WriteBoneIndices());

    for (VFrame* root : {source.get(), copy.get(), skeleton.get()})
        root->UpdateTransforms(Matrix43::Translation({0, 0, 90}), &rig.View(), 1, 0);
    ExpectTheSamePictureBothWays(std::array{source.get()}, sourceBuffers);
    ExpectTheSamePictureBothWays(std::array{copy.get()}, *buffers);
}

TEST_F(BufferedPicture, FramesCanSubmitTheirBufferedMeshesThemselves)
{
    auto root = MakeRoot("root");
    TestGeometry geometry;
    geometry.AddSquare(*root, {-20, 0, 0}, 15, Coloured(0xFFFF0000));
    // The second square hangs on a rotated child, so the two meshes need different matrices within
    // one collection.
    geometry.AddSquare(AddChild(*root, "turned", Matrix43::Rotation(Axis::Z, 1)), {20, 0, 0}, 15, Coloured(0xFF00FF00));
    geometry.BuildInto(*root);
    VMeshBuffers buffers;
    ASSERT_TRUE(buffers.Attach(rig.Video(), *root, 0));
    ASSERT_TRUE(buffers.FillBuffers());

    root->UpdateTransforms(Matrix43::Translation({0.2f, 0.2f, 90}), &rig.View(), 1, 0);
    VDrawState record;
    ExpectTheSamePicture(std::array{root.get()}, [&] { root->CollectMeshes(rig.View(), record, true, 0, 0); });
}

/// One frame with `meshes` meshes of `squares` squares each.
std::unique_ptr<VFrame> MakeSheets(int meshes, int squares)
{
    auto root = MakeRoot("sheets");
    TestGeometry geometry;
    // Every square has a depth of its own, so no corners merge: each adds 4 vertices and 6
    // indices, and 1,000 squares make 4,000 and 6,000.
    for (int i = 0; i < squares; ++i)
        geometry.AddSquare(*root, {0, 0, float(i)}, 1);
    geometry.BuildInto(*root);
    for (int i = 1; i < meshes; ++i)
        root->CloneMesh(*root->meshes[0]);
    return root;
}

TEST(MeshBuffers, NeighbouringInstancesShareADrawUntilOneDiffers)
{
    RecordingRig rig;
    std::vector<std::unique_ptr<VFrame>> copies;
    std::vector<VFrame*> roots;
    for (int i = 0; i < 5; ++i) {
        roots.push_back(copies.emplace_back(MakeSheets(1, 1)).get());
        roots.back()->UpdateTransforms({}, &rig.view, 1, 0);
    }
    VMeshBuffers buffers;
    ASSERT_TRUE(buffers.AttachInstances(rig.device, *roots[0], roots.size(), 0));
    buffers.LinkInstances(roots);
    // Instances follow one another in the vertex buffer, 4 vertices each, so the third starts at 2
    // * 4 = 8.
    EXPECT_EQ(roots[2]->meshes[0]->preparedBuffers->firstVertex, 8);

    const auto countDraws = [&] {
        rig.device.BeginScene();
        // The counter starts after BeginScene, so that only Render itself has to do without
        // allocations.
        const AllocationCounter allocations;
        buffers.Render(rig.view);
        EXPECT_EQ(allocations.Count(), 0u);
        return rig.device.GetFrameStats().bufferDraws;
    };
    EXPECT_EQ(countDraws(), 1);
    roots[1]->Hide(true);
    // Hiding the second instance splits the run into the first alone and the last three together.
    EXPECT_EQ(countDraws(), 2);
    for (VFrame* root : roots)
        root->SetAlphaFlags(128, true);
    // All five count, including the one hidden before, so giving it an opacity also brings it back
    // into the picture.
    EXPECT_EQ(countDraws(), 5) << "each see-through instance is sorted by itself";
}

TEST(MeshBuffers, FramesSubmitOnlyWhatLiesInBuffersOfTheirOwn)
{
    RecordingRig rig;
    const std::unique_ptr<VFrame> root = MakeSheets(1, 1);
    // As in ground that comes with its colours.
    root->meshes[0]->normals = {};
    VMeshBuffers buffers;
    ASSERT_TRUE(buffers.Attach(rig.device, *root, LightingFlag::kPerVertex));
    ASSERT_TRUE(buffers.FillBuffers());

    const auto countDraws = [&](VFrame& tree) {
        tree.UpdateTransforms({}, &rig.view, 1, 0);
        rig.device.BeginScene();
        VDrawState record;
        tree.CollectMeshes(rig.view, record, true, 0, 0);
        return rig.device.GetFrameStats().bufferDraws;
    };
    EXPECT_EQ(countDraws(*root), 1);
    // The copy has only its frames cloned and not the buffers, so it has nothing of its own to
    // submit.
    EXPECT_EQ(countDraws(*CopyOf(*root)), 0);
    buffers.Release();
    EXPECT_EQ(countDraws(*root), 0) << "the handles may be another model's by now";
}

TEST(MeshBuffers, InstancesSpillIntoAnotherBufferBeforeIndicesWrap)
{
    NullVideoDevice device;
    const std::unique_ptr<VFrame> root = MakeSheets(1, 1000);
    // An index has 16 bits and reaches 65,535. Sixteen instances take 64,000 vertices, and a
    // seventeenth would need 68,000.
    constexpr size_t kInstances = 17; // of 4,000 vertices
    const Matrix43 placement;
    VMeshBuffers buffers;
    ASSERT_TRUE(buffers.AttachInstances(device, *root, kInstances, 0));
    for (size_t i = 0; i < kInstances; ++i)
        ASSERT_TRUE(buffers.FillBuffers(i, &placement));

    EXPECT_EQ(device.GetUsage().vertexBuffers, 2);
    const std::span<uint16_t> indices = device.LockIndexBuffer(BufferFlag::IndexBuffer(root->meshes[0]->extraFlags));
    // The sixteenth instance starts at vertex 15 * 4,000 = 60,000. The next one counts from 0
    // again in the second vertex buffer, while its indices go on in the same index buffer.
    EXPECT_EQ(indices[15 * 6000], 60000);
    EXPECT_EQ(indices[16 * 6000], 0);
}

TEST(MeshBuffers, AModelThatCannotBeBufferedIsLeftAsItWas)
{
    struct RefusingDevice : NullVideoDevice {
        // Zero stands for failure here, since no valid buffer has that handle.
        int CreateIndexBuffer(int count) override { return refuses ? 0 : NullVideoDevice::CreateIndexBuffer(count); }
        bool refuses = false;
    };
    // Each mesh has 750 * 6 = 4,500 indices. Thirty-two such meshes still fit and one more does
    // not, and then the whole model is refused rather than a part of it.
    const struct {
        int meshes;
        bool deviceRefuses, attaches;
    } cases[] = {{32, false, true}, {33, false, false}, {1, true, false}};

    for (const auto& c : cases) {
        RefusingDevice device;
        device.refuses = c.deviceRefuses;
        // Two such meshes would fill an index slot to the brim.
        const std::unique_ptr<VFrame> root = MakeSheets(c.meshes, 750);
        VMeshBuffers buffers;
        EXPECT_EQ(buffers.Attach(device, *root, LightingFlag::kPerVertex), c.attaches) << c.meshes;
        EXPECT_EQ(buffers.FillBuffers(), c.attaches);
        // Vertex buffers made before the failure must have been given back.
        EXPECT_EQ(device.GetUsage().vertexBuffers > 0, c.attaches);
        EXPECT_EQ(root->meshes[0]->extraFlags != 0, c.attaches);
    }
}

} // namespace
