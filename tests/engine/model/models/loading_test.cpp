/*
 * Checks that model files are read correctly, that faulty ones are refused, and that loaded models
 * share and release their resources as they should. One file is spelled out byte by byte, so
 * reading is tested without the writer that builds the other files from a ModelSource. The rig
 * mounts such files and loads them, and the tests then look at frames, meshes, motions and the
 * device's resource counts. Several tests depend on the order of loads, because the first load of
 * a placed model gives the master and the next one a clone.
 */
#include "engine/model/frames/near.h"
#include "engine/model/shared_models.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/model/model_rig.h"

namespace {

using namespace std::string_view_literals;

// Floats, as the literal file spells them.
#define F0 "\0\0\0\0"
// Floats are stored lowest byte first, so 1.0f, which is 0x3F800000, ends in 3F.
#define F1 "\0\0\x80\x3F"
#define F2 "\0\0\0\x40"
#define F4 "\0\0\x80\x40"
#define ZEROS8 "\0\0\0\0\0\0\0\0"
#define ZEROS24 ZEROS8 ZEROS8 ZEROS8
// The nine floats of an identity rotation.
#define NO_TURN F1 F0 F0 F0 F1 F0 F0 F0 F1

// All eight chunks, out of their order, around one that nobody knows and before a repeated one.
// clang-format off
constexpr std::string_view kLiteralFile =
    "MOTI" "\x2F\0\0\0" "\1\0\0\0"
        "\2\0\0\0" "go" "\x0F\0\0\0" "\x3C\0\0\0" "\2\0\0\0" "on" "\x08\0\0\0" "Blending" F1 "\3\0\0\0" "tip"
    "JUNK" "\3\0\0\0" "abc"
    "BONE" "\x6E\0\0\0" "\2"
        "base\0" "\xFF" NO_TURN F0 F1 F0
        "tip\0" "\xFE\0\0" NO_TURN F2 F0 F0
    "TEXT" "\x30\0\0\0" "\1\0\0\0"
        "red.tga\0" ZEROS24 "\1" "\7" "\0\0" "\x30\x20\x10\xFF" "????"
    "ANIM" "\x42\0\0\0"
        "\1" "\2\0\0\0" F0 F2 F0 F0  F2 F4 F0 F0  "\1\0\0\0" F0 F0 F0 F0 F2  "\0\0\0\0" "\xFF"
    "MESH" "\x81\0\0\0" "\3\0\0\0"
        F0 F0 F0 "\xFF\0" "\0\0"
        F0 F1 F0 "\xFF\1" "\0\0"
        F1 F0 F0 "\x80\0" "\x7F\1"
        "\1\0\0\0"
        "\0\0\0\0" F0 F0 F2 F0 F0  "\1\0\0\0" F0 F0 F2 F0 F1  "\2\0\0\0" F0 F0 F0 F1 F0  "\0"
    "FANM" "\x45\0\0\0" "\1\0\0\0"
        "\7" "smile\0\0\0" ZEROS24 "RED.TGA\0" ZEROS24
    "FRAM" "\x24\0\0\0" "\1\0\0\0"
        "\x0C\0\0\0" "\x0B\0\0\0" "msg(a) b(c)" "\1\0\0\0" "x" "\0\0\0\0" "\0\0\0\0"
    "COLL" "\x41\0\0\0" "\1\0\0\0"
        ZEROS8 "\6\0\0\0" "center" "\3\0\0\0" "tip" "\3\0\0\0" "*fx" "\1\0\0\0" "y" F0 F0 F0 F2 F4 F4
    "TEXT" "\4\0\0\0" "\0\0\0\0"sv;
// clang-format on

std::vector<std::string> TopLevelNames(const VModel& model)
{
    // Walks the siblings from the root frame, so the names come in the order of the loaded
    // hierarchy, which can differ from that of the file.
    std::vector<std::string> names;
    for (const VFrame* frame = model.RootFrame(); frame; frame = frame->NextSibling())
        names.push_back(frame->Name());
    return names;
}

TEST(ModelLoading, ReadsEveryChunkOfAFileWrittenByHand)
{
    ModelRig rig;
    // The sv suffix on the literal keeps its full length; as a plain C string the file would end
    // at its first zero byte.
    VModel* model = rig.Load({"data/literal.pet", kLiteralFile});
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Name(), "literal.pet");
    // The tip lies 2 along x from its parent, which itself stands 1 up in y.
    EXPECT_TRUE(Near(model->FindFrame("tip")->world.translation, {2, 1, 0}));
    EXPECT_EQ(model->TimelineLength(), 2.0f);
    // The key is written as (0, 0, 0, 2), so reading has to bring it to unit length to give the
    // identity.
    EXPECT_EQ(model->FindFrame("tip")->rotKeys[0].value, VQuaternion());

    ASSERT_EQ(model->RootFrame()->meshes.size(), 1u);
    const VMesh& mesh = *model->RootFrame()->meshes[0];
    EXPECT_EQ(mesh.materialTexture, Resources().FindTexture("red.tga")->handle);
    // The four colour bytes 30 20 10 FF read as one little-endian number.
    EXPECT_EQ(mesh.materialColour, 0xFF102030u);
    // The weighted vertex comes first, then the one on another bone, then the frame's own.
    EXPECT_EQ(std::vector(mesh.indices.begin(), mesh.indices.end()), (std::vector<uint16_t>{2, 1, 0}));
    // The file's third vertex is split 128 to 127 between two bones. It moves to the front of the
    // mesh, so its second weight stands at index 1.
    EXPECT_EQ(mesh.weights[1], 127 / 255.0f);
    EXPECT_EQ(mesh.uv[1], (VTexCoord{0, 1}));
    // The file gives this normal a length of 2; loading makes it a unit vector.
    EXPECT_TRUE(Near(mesh.normals[2], {0, 0, 1}));
    EXPECT_TRUE(Near(mesh.normals[0], {0, 0, 1})) << "worked out from the face";
    EXPECT_EQ(model->FindMeshGroup("smile")->groupId, mesh.groupId);
    // The group writes its texture as "RED.TGA", so names have to match whatever their case.
    EXPECT_EQ(model->FindMeshGroup("smile")->texture, mesh.materialTexture);

    const VMotion& motion = *model->FindMotion("go");
    // Frames count at 30 a second: 15 and 60 become 0.5 and 2.0. The blend of one second then ends
    // at 3.0.
    EXPECT_EQ(std::tuple(motion.start, motion.end, motion.blendEnd), std::tuple(0.5f, 2.0f, 3.0f));
    EXPECT_EQ(std::tuple(motion.next, motion.targetFrame, motion.type), std::tuple("on", "tip", VMotionType::RunsOn));
    const VMotionNote& note = model->Notes().front();
    // The first closing parenthesis becomes a blank, while the last one stays.
    EXPECT_EQ(std::tuple(note.firstFrame, note.lastFrame, note.text), std::tuple(12, -1, "msg(a  b(c)"));

    EXPECT_EQ(model->SelectedCollisionItem()->box.extraText, "*fx y");
    model->UpdateSphereFromCollision();
    // The box runs from (0, 0, 0) to (2, 4, 4), so its middle is (1, 2, 2), and the tip adds (2,
    // 1, 0). The radius is half the diagonal, the root of 1 + 4 + 4.
    EXPECT_TRUE(Near(model->Sphere().center, {3, 3, 2}));
    EXPECT_FLOAT_EQ(model->Sphere().radius, 3.0f);

    // The motion starts at 0.5, so this samples the timeline at 1.0, half way between the keys at
    // x = 2 and x = 4.
    EXPECT_TRUE(Near(JointIn(*model, model->EvaluateMotion("go", 0.5f), "tip"), {3, 1, 0}));
}

TEST(ModelLoading, PutsTheRigFirstAndCountsPastAByte)
{
    ModelSource source = {.bones = {{"Scene"}, {"Bip01"}, {"Dummy01"}, {"Lamp"}}};
    // Each new bone hangs on the one before it, and its name carries its own index. The last is
    // 299, which does not fit in a byte.
    for (int parent = 3; parent < 299; ++parent)
        source.bones.push_back({"link" + std::to_string(parent + 1), parent, Matrix43::Translation({1, 0, 0})});
    source.keys = {{.bone = 1, .positions = {{3.0f, {}}}}, {.bone = 299, .positions = {{1.5f, {5, 0, 0}}}}};
    source.notes.resize(600, {1, "*step"});
    source.motions = {{.name = "all", .targetFrame = "Scene"}};

    ModelRig rig;
    VModel* model = rig.Load(ModelFileOf("data/chain.pet", source));
    ASSERT_TRUE(model);
    EXPECT_EQ(TopLevelNames(*model), (std::vector<std::string>{"Dummy01", "Scene", "Lamp", "Bip01"}));
    EXPECT_EQ(model->TimelineLength(), 1.5f) << "the last block decides";
    // 600 notes go in, and loading keeps no more than 512.
    EXPECT_EQ(model->Notes().size(), 512u);
    EXPECT_EQ(model->FindMotion("all")->targetFrame, "");
    // Links 4 to 298 add 1 each, which makes 295, and the key on the last link replaces its own
    // step with 5. That single key lies at 1.5 but also holds at time 1.
    EXPECT_TRUE(Near(JointIn(*model, model->EvaluateMotion({}, 1), "link299"), {300, 0, 0}));
    // The table points at the frame's own matrix, not at a copy.
    EXPECT_EQ(model->GetBoneTables().worlds.at(299), &model->FindFrame("link299")->world);
}

TEST(ModelLoading, NormalsOfARigAreInTheSpaceOfTheUnusedLeaf)
{
    // The vertices hang on the first bone and none uses "skin", yet under "Bip01" its turn carries
    // the normals from x to z. Under "Prop" they stay as written.
    const Matrix43 xToZ = Matrix43::Rotation(Axis::Y, kPi / 2);
    const struct {
        const char* bone;
        Vec3 normal;
    } cases[] = {{"Bip01", {0, 0, 1}}, {"Prop", {1, 0, 0}}};

    ModelRig rig;
    for (const auto& c : cases) {
        ModelSource source = {.textures = {{"null"}}, .bones = {{c.bone}, {"skin", -1, xToZ}}};
        source.mesh.vertices = {{{0, 0, 0}, {{0}}}, {{0, 1, 0}, {{0}}}, {{0, 0, 1}, {{0}}}};
        source.mesh.faces = {{{{{0, {1, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 0, 0}}}}}};
        const VModel* model = rig.Load(ModelFileOf(std::string(c.bone) + ".pet", source));
        EXPECT_TRUE(Near(model->FindFrame(c.bone)->meshes.at(0)->normals[0], c.normal)) << c.bone;
    }
}

TEST(ModelLoading, RefusesAFaultyFileWithOneLineThatSaysWhy)
{
    // Each entry spoils one thing in a figure that is otherwise whole, so the refusal can be
    // traced to that change. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    const struct {
        const char* name;
        const char* reason;
        void (*spoil)(ModelSource&);
    } cases[] = {
        {"a.pet", "no bones", [](ModelSource& m) { m.bones.clear(); }},
        {"b.pet", "without its parent", [](ModelSource& m) { m.bones[1].parent = 1; }},
        {"c.pet", "too many bones", [](ModelSource& m) { m.bones.resize(5000); }},
        {"d.pet", "keys for a bone", [](ModelSource& m) { m.keys[0].bone = 4; }},
        {"e.pet", "hangs on a bone", [](ModelSource& m) { m.mesh.vertices[0].influences[0].bone = -1; }},
        {"f.pet", "MESH chunk",
         [](ModelSource& m) {
             // 17 influences of 15 add up to 255, a full weight, so it is their number that is at
             // fault and not their sum.
             m.mesh.vertices[0].influences.assign(17, {0, 15});
         }},
        {"g.pet", "names a vertex", [](ModelSource& m) { m.mesh.faces[0].corners[2].vertex = 60; }},
        {"h.pet", "no texture record", [](ModelSource& m) { m.mesh.faces[0].texture = 1; }},
        {"i.pet", "mesh group",
         [](ModelSource& m) {
             m.meshGroups = {{1, "smile", "smile.tga"}};
         }},
        {"j.pet", "a box", [](ModelSource& m) { m.boxes[0].frameName = "nobody"; }},
        {"k.pet", "MOTI chunk", [](ModelSource& m) { m.motions[0].name.resize(512, 'x'); }},
        {"l.mpet", "outside the mesh", [](ModelSource& m) { m.mesh.parts[0].firstFace = UINT32_MAX; }},
        {"m.mpet", "names a vertex", [](ModelSource& m) { m.mesh.parts[0].firstVertex = 1; }},
        {"n.mpet", "belongs to a bone", [](ModelSource& m) { m.mesh.parts[0].bone = 9; }},
    };
    ModelRig rig;
    for (const auto& c : cases) {
        ModelSource source = ModelKindOf(c.name) == ModelKind::Part ? SleevePart() : WholeFigure();
        c.spoil(source);
        const LogRecorder log;
        EXPECT_FALSE(rig.Load(ModelFileOf(c.name, source))) << c.reason;
        // A total of one line, with one match each for name and reason, means that the same line
        // carries both.
        EXPECT_EQ(std::tuple(log.Count(), log.Count(c.name), log.Count(c.reason)), std::tuple(1, 1, 1)) << c.reason;
    }

    const LogRecorder log;
    // The cut leaves a chunk whose stated size reaches beyond the data.
    EXPECT_FALSE(rig.Load({"cut.pet", kLiteralFile.substr(0, 300)}));
    EXPECT_EQ(log.Count("past the end"), 1);
    EXPECT_EQ(rig.device.GetUsage().textures, 0) << "a failed load keeps nothing";
}

TEST(ModelLoading, WhateverLoadsOfADamagedFileCanBeUsed)
{
    ModelRig rig;
    VModel* body = LoadModel(Resources(), "figure.bpet");
    const NamedBytes files[] = {{"x.pet", kLiteralFile},
                                ModelFileOf("x.pet", WholeFigure()),
                                ModelFileOf("x.mpet", SleevePart()),
                                ModelFileOf("x.apet", BareFigure()),
                                ModelFileOf("x.bpet", BareFigure())};
    for (const NamedBytes& file : files) {
        int refused = 0;
        // A damaged file may be refused or may load, but whatever loads has to survive cloning,
        // attaching, posing and drawing.
        DriveDamage(file.bytes, [&](const Bytes& damaged) {
            VModel* model = rig.Load({file.name, damaged});
            if (!model) {
                ++refused;
                return;
            }
            const std::unique_ptr<VModel> clone = model->Clone(true);
            body->AttachPartModel(*model);
            body->RebuildSkin();
            for (VModel* drawn : {model, clone.get(), body}) {
                for (const VMotion& motion : model->Motions())
                    drawn->SetPose(model->EvaluateMotion(motion.name, 1.5f));
                drawn->ApplyLightDirect(kTestLight);
                drawn->RenderFrames(rig.view);
                drawn->RenderFrames(rig.view, true, 1.0f, false, true, true);
            }
            // The body outlives every damaged model, so it lets go of the part before the model is
            // released.
            body->DetachParts(*model);
            ReleaseModel(Resources(), model, true);
        });
        // Without a single refusal the damage would not have reached the reader's checks.
        EXPECT_GT(refused, 0) << file.name;
    }
}

TEST(ModelCache, SharesPartsAndAnimationsButClonesWhatIsPlaced)
{
    ModelRig rig;
    VResourceManager& resources = Resources();
    // Folder and kind of slash do not matter: the file name alone identifies a cached model.
    EXPECT_EQ(LoadModel(resources, "data\\figure.apet"), LoadModel(resources, "elsewhere/figure.apet"));
    EXPECT_EQ(LoadModel(resources, "sleeve.mpet"), LoadModel(resources, "sleeve.mpet"));
    EXPECT_FALSE(LoadModel(resources, "red.tga"));
    EXPECT_FALSE(LoadModel(resources, "absent.pet"));

    VModel* master = LoadModel(resources, "figure.pet");
    // Counted after the master has loaded, so the clone has to manage without vertex buffers of
    // its own.
    const int buffers = rig.device.GetUsage().vertexBuffers;
    VModel* clone = LoadModel(resources, "figure.pet");
    ASSERT_NE(master, clone);
    EXPECT_EQ(rig.device.GetUsage().vertexBuffers, buffers);
    EXPECT_EQ(clone->FindMotion("wave"), master->FindMotion("wave"));
    // The clone's collision item has to point into the clone's own frames, or its box would follow
    // the master.
    EXPECT_EQ(clone->SelectedCollisionItem()->frame, clone->FindFrame("Bip01 Spine"));

    EXPECT_TRUE(Near(JointIn(*clone, clone->EvaluateMotion("wave", 0), "Bip01 Hand"), {1, 5, 0}));
    EXPECT_TRUE(Near(master->FindFrame("Bip01 Hand")->world.translation, {3, 3, 0}));
    clone->ComputeBounds(true);
    EXPECT_NEAR(clone->Bounds().max.y, 5.8f, 0.001f) << "its meshes follow its own bones";

    // The clone still uses the shared texture after its master is released, so the texture goes
    // with the last user and not with the first.
    ReleaseModel(resources, master, true);
    EXPECT_TRUE(resources.FindTexture("red.tga"));
    ReleaseModel(resources, clone);
    EXPECT_FALSE(resources.FindTexture("red.tga"));
    EXPECT_EQ(rig.device.GetUsage().vertexBuffers, 0);
}

TEST(ModelLoading, AFurtherMeshFileIsBuiltOnTheModelsOwnFrames)
{
    ModelRig rig;
    VModel* body = LoadModel(Resources(), "figure.bpet");
    ASSERT_TRUE(body->AddMeshFile("figure.pet"));
    body->SetPose(LoadModel(Resources(), "figure.apet")->EvaluateMotion("wave", 0));
    body->ComputeBounds(true);
    // The same height as the waving clone of figure.pet reaches, so the added mesh follows the
    // body's frames.
    EXPECT_NEAR(body->Bounds().max.y, 5.8f, 0.001f);
    body->RenderFrames(rig.view);
    EXPECT_GT(rig.device.GetFrameStats().bufferDraws, 0);
}

} // namespace
