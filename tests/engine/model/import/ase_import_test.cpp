/*
 * Writes small scene texts, imports them and compares the resulting model with values worked out
 * by hand. Most tests describe objects and materials as structs, let AseScene turn them into text
 * and pass that to ImportText, which mounts it and runs the importer; a few write the text
 * directly where the structs have no field for what they need. The later tests feed in broken
 * texts and use a LogRecorder to check that a failed import gives no model and logs one line under
 * the file's path.
 */
#include "engine/model/frames/near.h"
#include "engine/model/import/ase_text.h"
#include "platform/log.h"
#include "support/common/damage.h"

namespace {

/// One geometry object whose vertex list is the given lines, inside a scene.
std::string VertexLines(const std::string& lines)
{
    // The counts are fixed at one vertex and no faces, so the lines passed in should describe
    // vertex 0 alone.
    return "*GEOMOBJECT {\n*NODE_NAME \"Box01\"\n*MESH {\n*MESH_NUMVERTEX 1\n*MESH_NUMFACES 0\n"
           "*MESH_VERTEX_LIST {\n" +
           lines + "}\n}\n}\n";
}

TEST(AseImport, VertexLinesSwapTheirAxesAndEndWithASeamValue)
{
    // A line that ends after its position gives 1, with either kind of line end. *WEIGHT supplies
    // its own number, while another keyword gives 0 and its number is not taken.
    const struct {
        const char* tail;
        float seam;
    } cases[] = {{"\n", 1.0f}, {"\r\n", 1.0f}, {" *WEIGHT 0.5\n", 0.5f}, {"\t*OTHER 0.5\n", 0.0f}};
    for (const auto& c : cases) {
        ModelRig rig;
        auto model = ImportText(rig, "data/v.ase", VertexLines(std::string("*MESH_VERTEX 0 1.0 2.0 3.0") + c.tail));
        ASSERT_TRUE(model) << c.tail;
        ASSERT_EQ(model->ExportVertices().size(), 1u);
        // The file's y and z change places: 1 2 3 is read as x 1, y 3, z 2.
        EXPECT_EQ(model->ExportVertices()[0].position, (Vec3{1, 3, 2}));
        EXPECT_EQ(model->ExportVertices()[0].seamValue, c.seam) << c.tail;
    }
}

TEST(AseImport, FacesTurnTheirCornersAndTakeTexCoordsAndTiling)
{
    AseObject triangle{.name = "Tri", .vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, .faces = {{{0, 1, 2}}}};
    triangle.texCoords = {{0.25f, 0.75f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
    triangle.material = 0;
    std::vector<AseMaterial> materials = {{.bitmap = "red.tga", .uTiling = 2.0f, .vTiling = 1.0f}};
    ModelRig rig;
    auto model = ImportText(rig, "data/t.ase", AseScene(materials, {triangle}));
    ASSERT_TRUE(model);
    const VExportFace& face = model->ExportFaces()[0];
    // A, B, C are stored as A, C, B, and so are their texture vertices.
    EXPECT_EQ(face.corners[0].vertex, 0);
    // Swapping y and z mirrors the triangle, so the corners have to be turned to keep its front.
    // Stored as A, C, B, the edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), which
    // agrees with the normal checked below.
    EXPECT_EQ(face.corners[1].vertex, 2);
    EXPECT_EQ(face.corners[2].vertex, 1);
    // Corner A has u 0.25 and v 0.75 in the text: 0.25 times the tiling of 2 is 0.5, and 1 - 0.75
    // is 0.25.
    EXPECT_EQ(std::pair(face.corners[0].u, face.corners[0].v), std::pair(0.5f, 0.25f)) << "u doubled, v flipped";
    EXPECT_EQ(std::pair(face.corners[1].u, face.corners[1].v), std::pair(2.0f, 1.0f));
    EXPECT_TRUE(Near(face.corners[0].normal, {0, 1, 0})) << "the file's z is our y";
    EXPECT_EQ(face.corners[0].textureSlot, 0);
}

TEST(AseImport, KeyTicksBecomeSecondsFromTheFirstKey)
{
    // The scene header gives 30 frames a second of 160 ticks each, so 4800 ticks make a second.
    // Keys at 0 and 9600 span 2 seconds; keys at 4800 and 9600 span 1, because time is counted
    // from the first key and not from tick 0.
    const struct {
        int firstTick;
        float timeline;
    } cases[] = {{0, 2.0f}, {4800, 1.0f}};
    for (const auto& c : cases) {
        AseObject box{.name = "Dummy01", .kind = "*HELPEROBJECT"};
        box.animation = FormatText("*CONTROL_POS_TRACK {\n*CONTROL_POS_SAMPLE %d 0 0 0\n"
                                   "*CONTROL_POS_SAMPLE 9600 3 4 5\n}\n",
                                   c.firstTick);
        ModelRig rig;
        auto model = ImportText(rig, "data/k.ase", AseScene({}, {box}));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->TimelineLength(), c.timeline);
        const VPosTrack& keys = model->RootFrame()->posKeys;
        ASSERT_EQ(keys.size(), 2u) << c.firstTick;
        EXPECT_EQ(keys[0].time, 0.0f);
        EXPECT_EQ(keys[1].time, c.timeline);
        EXPECT_EQ(keys[1].value, (Vec3{3, 5, 4}));
    }
}

TEST(AseImport, RelativeRotationKeysTurnOnFromTheKeysBefore)
{
    AseObject bone{.name = "Bone01", .kind = "*HELPEROBJECT"};
    // Each sample is a tick, an axis and an angle. The second angle is added to the first, so 0.5
    // and 0.25 end at 0.75.
    bone.animation = "*CONTROL_ROT_TRACK {\n*CONTROL_ROT_SAMPLE 0 0 0 1 0.5\n*CONTROL_ROT_SAMPLE 160 0 0 1 0.25\n}\n";
    ModelRig rig;
    auto model = ImportText(rig, "data/r.ase", AseScene({}, {bone}));
    ASSERT_TRUE(model);
    const VRotTrack& keys = model->RootFrame()->rotKeys;
    ASSERT_EQ(keys.size(), 2u);
    // About the file's z, which is our y, and the angle negated.
    const VQuaternion first = VQuaternion::FromAxisAngle({0, 1, 0}, -0.5f);
    const VQuaternion both = VQuaternion::FromAxisAngle({0, 1, 0}, -0.75f);
    EXPECT_LT(LargestDifference(keys[0].value, first), 1e-5f);
    EXPECT_LT(LargestDifference(keys[1].value, both), 1e-5f);
    // 160 ticks are one frame.
    EXPECT_FLOAT_EQ(keys[1].time, 1.0f / 30);
}

TEST(AseImport, BlendedLinesBecomeSortedInfluencesOrOneBone)
{
    // Weights are stored out of 255. A bone named twice is merged, and a single remaining bone is
    // kept as the vertex's frame without influences. In the third case 0.6 gives 153 for both A
    // and B, the tie puts A first although B was named first, and the lightest bone, C, is
    // dropped. In the last case 0.5 gives 127 and B gets 128, which fills the sum to 255, rather
    // than the 76 that 0.3 would give by itself.
    const struct {
        const char* line;
        std::vector<std::string> bones; ///< the export vertex's frames, heaviest first
        std::vector<int> weights;       ///< empty for a vertex bound to one bone
    } cases[] = {
        {"\"Bip01 A\" 0.75", {"Bip01 A"}, {}},
        {"\"Bip01 A\" 0.5 \"Bip01 A\" 0.5", {"Bip01 A"}, {}},
        {"\"Bip01 B\" 0.6 \"Bip01 A\" 0.6 \"Bip01 C\" 0.5", {"Bip01 A", "Bip01 B"}, {153, 153}},
        {"\"Bip01 A\" 0.5 \"Bip01 B\" 0.3", {"Bip01 A", "Bip01 B"}, {127, 128}},
    };
    for (const auto& c : cases) {
        const AseObject a{.name = "Bip01 A", .kind = "*HELPEROBJECT"};
        const AseObject b{.name = "Bip01 B", .kind = "*HELPEROBJECT"};
        const AseObject cBone{.name = "Bip01 C", .kind = "*HELPEROBJECT"};
        // With vertexLines set, the mesh text carries these lines in place of plain vertices. Two
        // rigid vertices follow the blended one, so that a reader that takes too much or too
        // little of the first line is caught on the next.
        AseObject skin{.name = "Skin",
                       .vertexLines = {std::string("*MESH_PHYSIQUE_VERTEX 0 1 2 3 *BLENDED_TYPE ") + c.line,
                                       "*MESH_PHYSIQUE_VERTEX 1 0 0 0 *RIGID_TYPE \"Bip01 B\"",
                                       "*MESH_PHYSIQUE_VERTEX 2 0 1 0 *RIGID_TYPE \"Bip01 C\""}};
        skin.faces = {{{0, 1, 2}}};
        ModelRig rig;
        auto model = ImportText(rig, "data/b.ase", AseScene({{}}, {a, b, cBone, skin}));
        ASSERT_TRUE(model) << c.line;
        ASSERT_EQ(model->ExportVertices().size(), 3u);
        const VExportVertex& vertex = model->ExportVertices()[0];
        std::vector<std::string> bones;
        std::vector<int> weights;
        for (const VLoadInfluence& influence : vertex.influences) {
            bones.push_back(influence.frame->Name());
            weights.push_back(influence.weight);
        }
        // No influences means the vertex hangs on one bone, which is then found in its frame.
        if (vertex.influences.empty())
            bones.push_back(vertex.frame->Name());
        EXPECT_EQ(bones, c.bones) << c.line;
        EXPECT_EQ(weights, c.weights) << c.line;
        EXPECT_EQ(model->ExportVertices()[1].frame->Name(), "Bip01 B") << "the line after a blended one is read too";
        EXPECT_TRUE(model->FindFrame("Skin")->HasFlag(FrameFlag::kSkinned));
    }
}

TEST(AseImport, MaterialsGiveColoursAndTextureRecords)
{
    // Written by hand because AseMaterial as AseScene writes it yields neither a transparency nor
    // a reflection map.
    const std::string materials = "*MATERIAL_LIST {\n*MATERIAL_COUNT 4\n"
                                  "*MATERIAL 0 {\n*MATERIAL_DIFFUSE 1.0 0.5 0.0\n*MATERIAL_TRANSPARENCY 0.25\n}\n"
                                  "*MATERIAL 1 {\n*MAP_DIFFUSE {\n*BITMAP \"C:\\maps\\+Metal.TGA\"\n}\n}\n"
                                  "*MATERIAL 2 {\n*MAP_DIFFUSE {\n*BITMAP \"D:/other/+metal.tga\"\n}\n"
                                  "*MAP_REFLECT {\n*BITMAP \"C:\\maps\\+Metal_mask.tga\"\n}\n}\n"
                                  "*MATERIAL 3 {\n*MATERIAL_DIFFUSE 0 0 1\n}\n}\n";
    std::string objects;
    for (int m : {0, 1, 2, 3, 0}) {
        // The text grows with each square, so its length gives every square a different name.
        AseObject square = AseSquare("Sq" + std::to_string(objects.size()), m);
        // AseScene with no materials and no objects is just the scene header. Cutting it off
        // leaves the object's block, so that the list of materials can stand between the header
        // and the objects.
        objects += AseScene({}, {square}).substr(AseScene({}, {}).size());
    }
    ModelRig rig;
    rig.content.Mount({{"data/+Metal.tga", EncodeTga(SolidImage(4, 4, 0xFF808080))}});
    auto model = ImportText(rig, "data/a.ase", AseScene({}, {}) + materials + objects);
    ASSERT_TRUE(model);

    std::vector<std::string> names;
    for (const VImportTexture& texture : model->Textures())
        names.push_back(texture.name + " " + texture.path);
    // Materials 1 and 2 name the same bitmap in different folders and letter cases, and share a
    // record whose path is in the model's own folder. Material 0 is used by two squares but has
    // one colour record.
    EXPECT_EQ(names, (std::vector<std::string>{"+metal.tga data/+Metal.TGA", "null null", "null null"}))
        << "one record for the bitmap, whatever folder the scene named; then the colours in the order of their faces";
    // Transparency 0.25 leaves an opacity of 0.75, stored as 0xC0. Green 0.5 is 127.5, cut to
    // 0x7F.
    EXPECT_EQ(model->Textures()[1].colour, 0xC0FF7F00u) << "alpha 192, red 255, green 127";
    EXPECT_EQ(model->Textures()[2].colour, 0xFF0000FFu);

    // Parts do not follow the order of the objects in the text: 3 and 2 are the squares with
    // bitmaps, not those at these places in the loop above.
    const VFrame* metal = model->FindFrame(model->ExportParts()[3].name);
    ASSERT_EQ(metal->meshes.size(), 1u);
    EXPECT_NE(metal->meshes[0]->materialTexture, 0);
    EXPECT_TRUE(metal->meshes[0]->stateFlags & 0x400000);
    EXPECT_EQ(metal->meshes[0]->extraFlags, 0x200u);
    EXPECT_EQ(model->FindFrame(model->ExportParts()[2].name)->meshes[0]->materialTexture,
              metal->meshes[0]->materialTexture)
        << "a mask's bitmap leaves the texture in place";
}

TEST(AseImport, TopLevelBonesLeadAndChildrenComeInDescendingNames)
{
    const AseObject bip{.name = "Bip01", .kind = "*HELPEROBJECT"};
    const AseObject box = AseSquare("Box01", -1);
    const AseObject bone{.name = "Bone02", .kind = "*HELPEROBJECT"};
    std::vector<AseObject> objects = {bip, box, bone};
    // Added as b, a, c, so that neither the order of the text nor its reverse could pass for
    // descending names.
    for (const char* child : {"b", "a", "c"})
        objects.push_back({.name = child, .parent = "Box01", .kind = "*HELPEROBJECT"});
    ModelRig rig;
    auto model = ImportText(rig, "data/c.ase", AseScene({}, objects));
    ASSERT_TRUE(model);
    std::vector<std::string> top;
    // RootFrame is the first of the top-level frames; the others are reached as its siblings.
    for (const VFrame* frame = model->RootFrame(); frame; frame = frame->NextSibling())
        top.push_back(frame->Name());
    EXPECT_EQ(top, (std::vector<std::string>{"Bip01", "Bone02", "Box01"}));
    std::vector<std::string> children;
    for (const VFrame* frame = model->FindFrame("Box01")->FirstChild(); frame; frame = frame->NextSibling())
        children.push_back(frame->Name());
    EXPECT_EQ(children, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(model->ExportParts().size(), 1u) << "bones and helpers carry no part";
    EXPECT_EQ(model->SourceName(), "c.ase");
}

TEST(AseImport, DamagedTextsFailWithOneLine)
{
    const std::string good = AseScene(TwoTextures(), {AseSquare("Box01", 0), AseSquare("Box02", 1, {2, 0, 0})});
    // Changes the first match in a copy, so good stays whole for the next case. The check matters
    // because a phrase that AseScene no longer writes would otherwise leave a case without its
    // damage.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, text.npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each case breaks one rule. A square has vertices 0 to 3, so 4 and 9 are out of range, and
    // with two materials a reference to 2 is too. The second *MESH_NUMVERTEX shrinks the object
    // after its faces were read, leaving them with corners that no longer exist. The case before
    // the last makes each box the parent of the other.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {good.substr(0, good.size() / 2), "ends inside a block"},
        {replaced("*MESH_VERTEX 3", "*MESH_VERTEX 4"), "vertex number"},
        {replaced("A: 0 B: 1", "A: 0 B: 9"), "vertex number"},
        {replaced("*MESH_TFACE 1\t3", "*MESH_TFACE 1\t-3"), "texture vertex"},
        {replaced("*MESH_NORMALS {", "*MESH_NUMVERTEX 1\n*MESH_NORMALS {"), "a vertex that its object lacks"},
        {replaced("*MATERIAL_REF 1", "*MATERIAL_REF 2"), "material"},
        {replaced("*MESH_NUMVERTEX 4", "*MESH_NUMVERTEX 99999999"), "count"},
        {replaced("*NODE_NAME \"Box01\"", "*NODE_PARENT \"Box02\"\n*NODE_NAME \"Box01\"") +
             "*GEOMOBJECT {\n"
             "*NODE_NAME \"Box02\"\n"
             "*NODE_PARENT \"Box01\"\n}\n",
         "ancestor"},
        {"*MESH_VERTEX 0 1 2 3\n", "before any object"},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        LogRecorder log;
        EXPECT_FALSE(ImportText(rig, "data/bad.ase", c.text)) << c.reason;
        // The path prefix counts all lines about this file, and the next check ties that one line
        // to the expected reason.
        EXPECT_EQ(log.Count("data/bad.ase: "), 1) << c.reason;
        EXPECT_EQ(log.Count(c.reason), 1) << c.reason;
    }

    ModelRig rig;
    LogRecorder log;
    EXPECT_FALSE(ImportModel(rig.content.Manager(), "data\\absent.ase"));
    // The path was given with a backslash and is reported with a forward slash.
    EXPECT_EQ(log.Count("data/absent.ase"), 1);
    EXPECT_FALSE(ImportModel(rig.content.Manager(), "data/figure.pet")) << "not a scene text";
}

TEST(AseImport, CountsTogetherMayNotAnnounceMoreThanTheTextHolds)
{
    // Each count alone would fit the text; together they would ask for gigabytes that it could never fill.
    const struct {
        const char* opening;
        const char* item; ///< takes the item's number
        const char* closing;
    } cases[] = {
        {"", "*GEOMOBJECT {\n*MESH_NUMVERTEX 3000\n*MESH_NUMFACES 2000\n}\n", ""},
        {"*MATERIAL_LIST {\n*MATERIAL_COUNT 2000\n", "*MATERIAL %d {\n*NUMSUBMTLS 6000\n}\n", "}\n"},
    };
    for (const auto& c : cases) {
        std::string text = c.opening;
        for (int i = 0; text.size() < 50000; ++i)
            text += FormatText(c.item, i);
        text += c.closing;
        ModelRig rig;
        LogRecorder log;
        EXPECT_FALSE(ImportText(rig, "data/big.ase", text)) << c.item;
        EXPECT_EQ(log.Count("data/big.ase: "), 1) << c.item;
        EXPECT_EQ(log.Count("count"), 1) << c.item;
    }
}

TEST(AseImport, SpoiltTextsNeverCrashAndFailWithOneLine)
{
    const std::string text = AseScene(TwoTextures(), {AseSquare("Box01", 0), AseSquare("Box02", 1, {2, 0, 0})});
    ModelRig rig;
    DriveDamage(AsBytes(text), [&](const Bytes& damaged) {
        LogRecorder log;
        rig.content.Mount({{"data/spoilt.ase", damaged}});
        const auto model = ImportModel(rig.content.Manager(), "data/spoilt.ase");
        // Damage may hit something harmless, such as a digit of a coordinate, so both outcomes are
        // allowed. What must hold is that a model comes without a log line and a failure with
        // exactly one. The recorder is made anew for each text, so the counts do not add up.
        EXPECT_EQ(log.Count("data/spoilt.ase: "), model ? 0 : 1);
    });
}

} // namespace
