/*
 * Imports short ASE texts and checks the imported model through its own methods: sampling the
 * timeline, boxing frames and hitting them with rays, editing textures and mesh groups, and
 * leaving out meshes or animation. A scene goes from AseObject values through AseScene to text,
 * which ImportText mounts in a rig and imports. Expected positions are in model space, where the
 * file's y and z have changed places. Edited groups are also followed through VModelWriter into a
 * file and back in through LoadModel.
 */
#include "base/byte_reader.h"
#include "base/format.h"
#include "engine/model/file/model_records.h"
#include "engine/model/frames/near.h"
#include "engine/model/import/ase_text.h"
#include "engine/model/import/model_writer.h"

namespace {

using namespace std::string_view_literals;

/// A helper that moves along x by a unit a second, from tick 0 on.
AseObject Moving(std::string name, int lastTick, std::string parent = {})
{
    AseObject object{.name = std::move(name), .parent = std::move(parent), .kind = "*HELPEROBJECT"};
    // A second has 4800 ticks. The integer division gives whole units, so `lastTick` has to be a
    // multiple of 4800 for a unit a second: 9600 ends at x = 2, while 7200 would end at 1.
    object.animation =
        FormatText("*CONTROL_POS_TRACK {\n*CONTROL_POS_SAMPLE 0 0 0 0\n*CONTROL_POS_SAMPLE %d %d 0 0\n}\n", lastTick,
                   lastTick / 4800);
    return object;
}

TEST(ImportedModel, SamplingWrapsTimeAroundTheTimeline)
{
    ModelRig rig;
    auto model = ImportText(rig, "data/s.ase", AseScene({}, {Moving("Dummy01", 9600)}));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->TimelineLength(), 2.0f);
    // The length is 2. A negative time comes in again from the end (-1.5 + 2 = 0.5), but a time
    // past the end holds the last key, so 2.5 gives 2 and not 0.5. Exactly 2 is still the end, not
    // the start.
    const struct {
        float time;
        float sampled;
    } cases[] = {{0.5f, 0.5f}, {-1.5f, 0.5f}, {2.0f, 2.0f}, {2.5f, 2.0f}};
    for (const auto& c : cases) {
        const VPose& pose = model->SampleFrames(c.time, std::array{"Dummy01"sv});
        const VPoseKey* key = pose.Find(model->RootFrame()->PoseName());
        ASSERT_TRUE(key) << c.time;
        EXPECT_FLOAT_EQ(key->position.x, c.sampled) << c.time;
    }
}

TEST(ImportedModel, SamplingATimelineWithoutLengthShowsItsStart)
{
    // A single key at tick 0 gives a timeline of length 0, which leaves nothing to wrap 0.7
    // around.
    AseObject still{.name = "Dummy01", .kind = "*HELPEROBJECT"};
    still.animation = "*CONTROL_POS_TRACK {\n*CONTROL_POS_SAMPLE 0 1 2 3\n}\n";
    ModelRig rig;
    auto model = ImportText(rig, "data/z.ase", AseScene({}, {still}));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->TimelineLength(), 0.0f);
    const VPoseKey* key = model->SampleFrames(0.7f, std::array{"Dummy01"sv}).Find(model->RootFrame()->PoseName());
    ASSERT_TRUE(key);
    // The text's 1 2 3 becomes (1, 3, 2), as y and z change places.
    EXPECT_EQ(key->position, (Vec3{1, 3, 2}));
}

TEST(ImportedModel, SamplingATopLevelFrameTakesTheOthersAfterIt)
{
    ModelRig rig;
    const std::vector<AseObject> objects = {Moving("Dummy01", 4800), Moving("Bip01", 4800),
                                            Moving("Bip01 Spine", 4800, "Bip01")};
    auto model = ImportText(rig, "data/p.ase", AseScene({}, objects));
    ASSERT_TRUE(model);
    // Dummy01 comes first in the text and has no parent either, yet Bip01 is the root.
    EXPECT_EQ(model->GetRootName(), "Bip01");
    // Three keys: Bip01, its child, and Dummy01, which is no child of Bip01 in the text. A frame
    // further down brings just itself here, and an unknown name gives an empty pose.
    EXPECT_EQ(model->SampleFrames(0.5f, std::array{"Bip01"sv}).Keys().size(), 3u);
    EXPECT_EQ(model->SampleFrames(0.5f, std::array{"Bip01 Spine"sv}).Keys().size(), 1u);
    EXPECT_EQ(model->SampleFrames(0.5f, std::array{"Nobody"sv}).Keys().size(), 0u);
}

TEST(ImportedModel, FrameBoxesAreNeverFlatAndTheNearestIsHitFirst)
{
    // Unit squares that lie flat, one above the other.
    ModelRig rig;
    // The file's z is the model's y, so Low lies at y = 0 and High at y = 2.
    auto model = ImportText(rig, "data/b.ase", AseScene({}, {AseSquare("Low", -1), AseSquare("High", -1, {0, 0, 2})}));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->AddFrameCollisionBox("Nothing"), 0);
    ASSERT_EQ(model->AddFrameCollisionBox("Low"), 1);
    ASSERT_EQ(model->AddFrameCollisionBox("High"), 1);
    const BoundingBox& low = model->FindCollisionItem("Low")->box.bounds;
    // The box gets a little thickness along y, where the square has none, and keeps its exact
    // width of 1 along x.
    EXPECT_GT(low.max.y - low.min.y, 0.0f);
    EXPECT_LT(low.max.y - low.min.y, 0.01f);
    EXPECT_EQ(low.max.x - low.min.x, 1.0f);

    EXPECT_EQ(model->FindFirstCollisionHit({0.5f, -1, 0.5f}, {0, 1, 0}, 5), "Low");
    // The ray from above meets High after 3 units and Low after 5. Low was added first, so
    // distance decides and not the order of adding.
    EXPECT_EQ(model->FindFirstCollisionHit({0.5f, 5, 0.5f}, {0, -1, 0}, 10), "High");
    EXPECT_EQ(model->FindFirstCollisionHit({9, -1, 0.5f}, {0, 1, 0}, 5), std::nullopt);
}

TEST(ImportedModel, TextureListsAndGroupsAreEditedAndWritten)
{
    std::vector<AseMaterial> materials = TwoTextures();
    // Without a bitmap, this material is listed as "null" below.
    materials.push_back({.diffuse = {0, 1, 0}});
    const std::vector<AseObject> objects = {AseSquare("Red", 0), AseSquare("Green", 1, {2, 0, 0}),
                                            AseSquare("Plain", 2, {4, 0, 0})};
    ModelRig rig;
    auto model = ImportText(rig, "data/g.ase", AseScene(materials, objects));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->ListTextureNames(), (std::vector<std::string>{"red.tga", "green.tga", "null"}));
    EXPECT_FALSE(model->SetAtlasExclusion("maps/RED.tga", 1)) << "names are exact";
    // The folder is ignored, unlike the case of the letters. The value 0x101 is not kept whole: it
    // reads back as 1.
    EXPECT_TRUE(model->SetAtlasExclusion("maps/red.tga", 0x101));
    EXPECT_EQ(model->Textures()[0].atlasExclusion, 1);

    // Writes the model anew at each call, so the count is that of the groups at that moment.
    const auto groupsInFile = [&] {
        ByteWriter out;
        EXPECT_TRUE(VModelWriter(*model, ModelKind::Whole).Write(out));
        bool damaged = false;
        ByteReader in(*VFindChunk(out.Data(), Chunk::kMeshGroups, damaged));
        return in.ReadU32();
    };
    EXPECT_EQ(groupsInFile(), 0u) << "the default group is never stored";

    // No material uses blue.tga. The call has to fail without leaving a half-made group behind, so
    // the default group stays alone in the list.
    EXPECT_FALSE(model->RetextureGroup("face/smile", "blue.tga", "green.tga"));
    EXPECT_EQ(model->ListGroupNames().size(), 1u);
    ASSERT_TRUE(model->RetextureGroup("face/smile", "red.tga", "green.tga"));
    const VMeshGroup* smile = model->FindMeshGroup("smile");
    ASSERT_TRUE(smile);
    // The group is found by the last part of its path. Red's mesh is tied to it by the id, and the
    // group itself holds the texture to show instead, here Green's.
    const VMesh& red = *model->FindFrame("Red")->meshes[0];
    EXPECT_NE(red.groupId, 0);
    EXPECT_EQ(smile->groupId, red.groupId);
    EXPECT_EQ(smile->texture, model->FindFrame("Green")->meshes[0]->materialTexture);
    EXPECT_EQ(groupsInFile(), 1u);

    ByteWriter out;
    ASSERT_TRUE(VModelWriter(*model, ModelKind::Whole).Write(out));
    rig.content.Mount({{"g.pet", out.Take()}});
    VModel* loaded = LoadModel(Resources(), "g.pet", false, false, true);
    ASSERT_TRUE(loaded);
    const VMeshGroup* loadedSmile = loaded->FindMeshGroup("smile");
    ASSERT_TRUE(loadedSmile);
    EXPECT_EQ(loadedSmile->groupId, loaded->FindFrame("Red")->meshes[0]->groupId);
    // Both models take their textures from the same resources, so green.tga has the same handle in
    // both.
    EXPECT_EQ(loadedSmile->texture, smile->texture);
    ReleaseModel(Resources(), loaded);

    model->RemoveMeshGroup("smile");
    EXPECT_FALSE(model->FindMeshGroup("smile"));
}

TEST(ImportedModel, SelectionsLeaveOutTheMeshesOrTheAnimation)
{
    AseObject box = AseSquare("Box01", 0);
    box.animation = "*CONTROL_POS_TRACK {\n*CONTROL_POS_SAMPLE 0 0 0 0\n*CONTROL_POS_SAMPLE 4800 1 0 0\n}\n";
    const std::string text = AseScene(TwoTextures(), {box});
    // Leaving out the meshes keeps the frame and its keys; leaving out the animation keeps the
    // four vertices.
    const struct {
        VImportSelection selection;
        size_t vertices;
        bool keys;
    } cases[] = {{VImportSelection::Everything, 4, true},
                 {VImportSelection::NoMeshes, 0, true},
                 {VImportSelection::NoAnimation, 4, false}};
    for (const auto& c : cases) {
        ModelRig rig;
        rig.content.Mount({{"data/box.ase", text}});
        auto model = ImportModel(rig.content.Manager(), "data/box.ase", c.selection);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->ExportVertices().size(), c.vertices);
        EXPECT_EQ(model->RootFrame()->HasKeys(), c.keys);
        // Scale returns how many vertices it changed, so 0 without meshes.
        EXPECT_EQ(model->Scale(2.0f), static_cast<int>(c.vertices));
    }
}

} // namespace
