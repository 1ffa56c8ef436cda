/*
 * Writes imported scenes with VModelWriter and checks the bytes in two ways: loaded again and
 * compared with the import, or taken apart chunk by chunk. WriteAndLoad is the path for the first
 * way, from FigureScene's text through the importer, the writer and a mounted file to LoadModel,
 * with the file name's extension choosing the kind of model. Triangles and FrameRecords turn both
 * models into sorted lists, so that a different order of meshes or frames does not count as a
 * difference. ExpectSameKeys thins out the imported model's keys in place, so comparisons that
 * need the full import go before it.
 */
#include "base/byte_reader.h"
#include "base/encoding.h"
#include "engine/model/file/model_records.h"
#include "engine/model/frames/near.h"
#include "engine/model/import/ase_text.h"
#include "engine/model/import/model_writer.h"
#include "platform/log.h"

#include <algorithm>

namespace {

/// A corner of a drawn triangle, in model space, in the rest pose.
struct Corner {
    Vec3 position;
    Vec3 normal;
    VTexCoord uv;
};

struct Triangle {
    std::string texture;
    std::array<Corner, 3> corners;
};

// Handle 0 means no texture. An unknown handle gives the same empty name.
std::string TextureName(int handle)
{
    const TextureRecord* record = handle ? Resources().FindTextureByHandle(handle) : nullptr;
    return record ? record->name : "";
}

/// Every triangle of the frames named, or of all frames, in an order that does not depend on the meshes' order.
std::vector<Triangle> Triangles(VModel& model, std::string_view only = {})
{
    // No pose and a default placement give the rest pose. The update has to follow, since the loop
    // below reads the frames' world matrices.
    model.SetWorldMatrix(nullptr, {});
    model.UpdateTransforms(nullptr);
    std::vector<Triangle> triangles;
    model.RootFrame()->ForEach([&](const VFrame& frame) {
        // This leaves out one frame's own meshes; the walk goes on to the other frames.
        if (!only.empty() && frame.Name() != only)
            return;
        for (const auto& mesh : frame.meshes) {
            for (size_t i = 0; i < mesh->indices.size(); i += 3) {
                Triangle& triangle = triangles.emplace_back();
                triangle.texture = TextureName(mesh->materialTexture);
                for (size_t c = 0; c < 3; ++c) {
                    const uint16_t v = mesh->indices[i + c];
                    // The matrix is looked up for each vertex, not once for the mesh, because one
                    // mesh can hang on several bones: the lower corners of Arm follow Bip01 and
                    // the upper ones Bip01 Spine.
                    const Matrix43& world = mesh->FrameOf(v, frame).world;
                    triangle.corners[c] = {world.TransformPoint(mesh->positions[v]),
                                           world.TransformVector(mesh->normals[v]).Normalized(), mesh->uv[v]};
                }
            }
        }
    });
    // Rounding to hundredths keeps small float errors from changing the order: x = 0.99996 and x =
    // 1.00004 both give 100.
    const auto key = [](const Triangle& t) {
        const Vec3& p = t.corners[0].position;
        return std::tuple(t.texture, std::round(p.x * 100), std::round(p.y * 100), std::round(p.z * 100));
    };
    std::sort(triangles.begin(), triangles.end(),
              [&](const Triangle& a, const Triangle& b) { return key(a) < key(b); });
    return triangles;
}

void ExpectSameTriangles(const std::vector<Triangle>& actual, const std::vector<Triangle>& expected,
                         std::string_view what)
{
    // Ends this helper if the counts differ, as the loop indexes both lists by the size of the
    // first. The calling test runs on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].texture, expected[i].texture) << what;
        // Corners are compared by their place in the triangle, so a triangle with the same corners
        // in another order fails. Positions and normals may differ slightly, texture coordinates
        // not at all.
        for (size_t c = 0; c < 3; ++c) {
            EXPECT_TRUE(Near(actual[i].corners[c].position, expected[i].corners[c].position)) << what << " " << i;
            EXPECT_TRUE(Near(actual[i].corners[c].normal, expected[i].corners[c].normal)) << what << " " << i;
            EXPECT_EQ(actual[i].corners[c].uv, expected[i].corners[c].uv) << what;
        }
    }
}

/// A skeleton with animated bones, a square turned on its side and an arm that bends with two bones.
std::string FigureScene()
{
    AseObject root{.name = "Bip01", .kind = "*HELPEROBJECT"};
    // The middle key is off the straight line between its neighbours: half way from 0 to 3 would
    // be 1.5, but the key at tick 2400 says 1. Leaving it out would change the motion.
    root.animation = "*CONTROL_POS_TRACK {\n*CONTROL_POS_SAMPLE 0 0 0 0\n*CONTROL_POS_SAMPLE 2400 1 0 0\n"
                     "*CONTROL_POS_SAMPLE 4800 3 0 0\n}\n"
                     "*CONTROL_ROT_TRACK {\n*CONTROL_ROT_SAMPLE 0 0 0 1 0\n*CONTROL_ROT_SAMPLE 4800 0 0 1 0.5\n}\n";
    AseObject spine{.name = "Bip01 Spine", .parent = "Bip01", .kind = "*HELPEROBJECT"};
    // Two units up in the file, which is y = 2 in the model.
    spine.matrix.translation = {0, 0, 2};
    spine.animation = "*CONTROL_ROT_TRACK {\n*CONTROL_ROT_SAMPLE 0 1 0 0 0\n*CONTROL_ROT_SAMPLE 2400 1 0 0 0.3\n}\n";

    // Turned a quarter about the file's x axis, so that its normals are not those of the model.
    AseObject side = AseSquare("Side", 0, {4, 0, 0});
    side.matrix.yAxis = {0, 0, 1};
    side.matrix.zAxis = {0, -1, 0};
    // These keys make Side the third animated frame. It has a mesh as well, so the sets without
    // meshes leave it out and count two.
    side.animation = "*CONTROL_POS_TRACK {\n*CONTROL_POS_SAMPLE 0 4 0 0\n*CONTROL_POS_SAMPLE 4800 4 0 1\n}\n";

    AseObject arm{.name = "Arm", .material = 1};
    arm.vertexLines = {"*MESH_PHYSIQUE_VERTEX 0 0 0 1 *RIGID_TYPE \"Bip01\"",
                       "*MESH_PHYSIQUE_VERTEX 1 1 0 1 *RIGID_TYPE \"Bip01\"",
                       "*MESH_PHYSIQUE_VERTEX 2 1 0 2 *BLENDED_TYPE \"Bip01\" 0.5 \"Bip01 Spine\" 0.5",
                       "*MESH_PHYSIQUE_VERTEX 3 0 0 2 *BLENDED_TYPE \"Bip01 Spine\" 0.7 \"Bip01\" 0.3",
                       "*MESH_PHYSIQUE_VERTEX 4 1 0 3 *RIGID_TYPE \"Bip01 Spine\"",
                       "*MESH_PHYSIQUE_VERTEX 5 0 0 3 *RIGID_TYPE \"Bip01 Spine\""};
    // Four faces over six vertices. Neighbouring faces share vertices, so a vertex is written once
    // and named several times.
    arm.faces = {{{0, 1, 2}, {0, -1, 0}}, {{0, 2, 3}, {0, -1, 0}}, {{3, 2, 4}, {0, -1, 0}}, {{3, 4, 5}, {0, -1, 0}}};
    // Four faces have twelve corners, and each needs its pair. The first pair differs, so vertex 0
    // has (0, 1) in the first face and (0.5, 0.25) in the second.
    arm.texCoords.assign(12, {0.5f, 0.25f});
    arm.texCoords[0] = {0.0f, 1.0f};
    return AseScene(TwoTextures(), {root, spine, side, arm});
}

// Owns the imported model. `loaded` is a plain pointer that this struct does not release; that
// takes ReleaseModel.
struct WrittenModel {
    std::unique_ptr<VImportedModel> imported;
    VModel* loaded = nullptr;
};

// The extension of `name` must be one that ModelKindOf knows, as its result is used unchecked. An
// empty `partName` stands for all parts. If the import or the loading fails, `loaded` is null, so
// a test that asserts `loaded` first may use both models.
WrittenModel WriteAndLoad(ModelRig<>& rig, std::string_view name, std::string_view partName = {})
{
    WrittenModel result{ImportText(rig, "data/figure.ase", FigureScene())};
    EXPECT_TRUE(result.imported);
    if (!result.imported)
        return result;
    ByteWriter out;
    const ModelKind kind = *ModelKindOf(name);
    EXPECT_TRUE(VModelWriter(*result.imported, kind, partName).Write(out)) << name;
    rig.content.Mount({{std::string(name), out.Take()}});
    result.loaded = LoadModel(Resources(), name, false, false, true);
    EXPECT_TRUE(result.loaded) << name;
    return result;
}

/// Each frame's name, parent and rest transform, by name.
std::vector<std::tuple<std::string, std::string, Matrix43>> FrameRecords(const VFrame& root, bool withMeshFrames)
{
    std::vector<std::tuple<std::string, std::string, Matrix43>> records;
    root.ForEach([&](const VFrame& frame) {
        // Without `withMeshFrames`, the bones remain: of the figure, Bip01 and Bip01 Spine, but
        // not Side and Arm.
        if (withMeshFrames || frame.meshes.empty())
            records.emplace_back(frame.Name(), frame.Parent() ? frame.Parent()->Name() : "", frame.GetRestLocal());
    });
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    return records;
}

void ExpectSameFrames(const VFrame& loaded, const VFrame& imported, bool withMeshFrames, bool withMatrices)
{
    const auto expected = FrameRecords(imported, withMeshFrames);
    // The loaded side is always listed in full. A frame with a mesh that slipped into a file meant
    // for bones then makes the counts differ instead of being filtered away.
    const auto actual = FrameRecords(loaded, true);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(std::get<0>(actual[i]), std::get<0>(expected[i]));
        EXPECT_EQ(std::get<1>(actual[i]), std::get<1>(expected[i])) << std::get<0>(actual[i]);
        if (withMatrices) {
            EXPECT_EQ(std::get<2>(actual[i]), std::get<2>(expected[i])) << std::get<0>(actual[i]);
        }
    }
}

/// So many frames of the file have keys, and they are those of their imported namesakes, thinned out for the file.
void ExpectSameKeys(VFrame& loaded, VImportedModel& imported, int framesWithKeys)
{
    // Changes the imported model itself, so that its keys can be compared one to one with the
    // thinned ones in the file.
    imported.ReduceKeys();
    imported.RootFrame()->ForEach([&](const VFrame& frame) {
        // Frames that the file leaves out are passed over without being counted, which is why the
        // same scene gives 3 for a whole model and 2 for an animation set.
        if (!frame.HasKeys() || !loaded.FindByName(frame.Name()))
            return;
        // Counts down the caller's number: a frame too few leaves it above 0, a frame too many
        // takes it below.
        --framesWithKeys;
        const VFrame* namesake = loaded.FindByName(frame.Name());
        // A failed assertion leaves just this call of the lambda, so the indexing below stays
        // within both lists and the other frames are still compared.
        ASSERT_EQ(namesake->posKeys.size(), frame.posKeys.size()) << frame.Name();
        ASSERT_EQ(namesake->rotKeys.size(), frame.rotKeys.size()) << frame.Name();
        for (size_t i = 0; i < frame.posKeys.size(); ++i)
            EXPECT_EQ(namesake->posKeys[i].value, frame.posKeys[i].value) << frame.Name();
        for (size_t i = 0; i < frame.rotKeys.size(); ++i)
            EXPECT_LT(LargestDifference(namesake->rotKeys[i].value, frame.rotKeys[i].value), 1e-6f) << frame.Name();
    });
    EXPECT_EQ(framesWithKeys, 0) << "more or fewer frames with keys";
}

TEST(ModelWriter, WholeModelsReadBackWithTheirFramesKeysMeshesAndTextures)
{
    ModelRig rig;
    const WrittenModel written = WriteAndLoad(rig, "figure.pet");
    ASSERT_TRUE(written.loaded);
    ExpectSameFrames(*written.loaded->RootFrame(), *written.imported->RootFrame(), true, true);
    ExpectSameTriangles(Triangles(*written.loaded), Triangles(*written.imported), "whole");
    EXPECT_EQ(written.loaded->TimelineLength(), written.imported->TimelineLength());
    // Bip01, Bip01 Spine and Side have keys; Arm has none. This comes after the timelines are
    // compared, because it thins out the import.
    ExpectSameKeys(*written.loaded->RootFrame(), *written.imported, 3);
    ReleaseModel(Resources(), written.loaded);
}

TEST(ModelWriter, PartsReadBackAllTogetherOrOneByName)
{
    // Part names are matched without regard to case, "side" for Side and "ARM" for Arm. An empty
    // name writes all parts into one file.
    const struct {
        const char* partName;
        const char* frame; ///< whose triangles are compared; all for none
    } cases[] = {{"", ""}, {"side", "Side"}, {"ARM", "Arm"}};
    for (const auto& c : cases) {
        // Each case mounts other bytes under the same file name, so each has a rig of its own.
        ModelRig rig;
        const WrittenModel written = WriteAndLoad(rig, "figure.mpet", c.partName);
        ASSERT_TRUE(written.loaded) << c.partName;
        ExpectSameTriangles(Triangles(*written.loaded), Triangles(*written.imported, c.frame), c.partName);
    }
}

TEST(ModelWriter, OnePartCountsItsVerticesAndFacesFromZero)
{
    ModelRig rig;
    auto model = ImportText(rig, "data/figure.ase", FigureScene());
    ASSERT_TRUE(model);
    ByteWriter out;
    ASSERT_TRUE(VModelWriter(*model, ModelKind::Part, "Arm").Write(out));
    bool damaged = false;
    const std::optional<ByteSpan> chunk = VFindChunk(out.Data(), Chunk::kMesh, damaged);
    ASSERT_TRUE(chunk);
    ByteReader in(*chunk);
    const ModelMeshRecord mesh = ModelMeshRecord::Read(in, ModelKind::Part);
    ASSERT_FALSE(in.Failed());
    ASSERT_EQ(mesh.parts.size(), 1u);
    // First vertex 0, 6 vertices, first face 0, 4 faces. Vertex 0 has two different texture
    // coordinates in the text, yet it is not doubled in the file.
    EXPECT_EQ(std::tuple(mesh.parts[0].firstVertex, mesh.parts[0].vertexCount, mesh.parts[0].firstFace,
                         mesh.parts[0].faceCount),
              std::tuple(0u, 6u, 0u, 4u));
    EXPECT_EQ(mesh.faces[0].corners[0].vertex, 0u);
    EXPECT_EQ(mesh.vertices[2].influences.size(), 2u) << "a vertex of two bones";
}

TEST(ModelWriter, AnimationAndBoundsSetsCarryTheBonesWithoutMeshes)
{
    ModelRig rig;
    const WrittenModel animation = WriteAndLoad(rig, "figure.apet");
    ASSERT_TRUE(animation.loaded);
    // Just names and parents are compared for an animation set; the bounds set below has its rest
    // transforms compared too.
    ExpectSameFrames(*animation.loaded->RootFrame(), *animation.imported->RootFrame(), false, false);
    ExpectSameKeys(*animation.loaded->RootFrame(), *animation.imported, 2);

    const WrittenModel bounds = WriteAndLoad(rig, "figure.bpet");
    ASSERT_TRUE(bounds.loaded);
    ExpectSameFrames(*bounds.loaded->RootFrame(), *bounds.imported->RootFrame(), false, true);
    ReleaseModel(Resources(), bounds.loaded);
}

TEST(ModelWriter, TexturesAreThoseOfTheFacesByTheirOrderThenTheHighlight)
{
    // The first case uses materials 2 and 0. Nothing shows b.tga, so it gets no record and c.tga
    // moves up: the faces of Sq2 must hold index 1, not their material's number 2. No face uses
    // "!shine.tga" either, but it is written, as the last record.
    const struct {
        std::vector<int> usedMaterials;
        std::vector<std::string> records;
        uint8_t firstSquareTexture;
    } cases[] = {
        {{2, 0}, {"a.tga", "c.tga", "!shine.tga"}, 1},
        {{1, 0}, {"a.tga", "b.tga", "!shine.tga"}, 1},
    };
    for (const auto& c : cases) {
        std::vector<AseMaterial> materials;
        std::vector<NamedBytes> files;
        // A material's number is its place in this list, from 0 for a.tga to 3 for "!shine.tga".
        for (const char* name : {"a.tga", "b.tga", "c.tga", "!shine.tga"}) {
            materials.push_back({.bitmap = name});
            files.emplace_back(std::string("data/") + name, EncodeTga(SolidImage(4, 4, 0xFFFFFFFF)));
        }
        std::vector<AseObject> objects;
        // The offset is taken before the square is added, so the first lies at x = 0 and the
        // second beside it at x = 1.
        for (const int material : c.usedMaterials)
            objects.push_back(AseSquare("Sq" + std::to_string(material), material, {float(objects.size()), 0, 0}));
        ModelRig rig;
        rig.content.Mount(files);
        auto model = ImportText(rig, "data/t.ase", AseScene(materials, objects));
        ASSERT_TRUE(model);
        ByteWriter out;
        ASSERT_TRUE(VModelWriter(*model, ModelKind::Whole).Write(out));

        bool damaged = false;
        ByteReader text(*VFindChunk(out.Data(), Chunk::kTextures, damaged));
        // The chunk starts with the number of records, which follow one after another and have to
        // be read in order.
        std::vector<std::string> records(text.ReadU32());
        for (std::string& record : records)
            record = ModelTextureRecord::Read(text).name;
        EXPECT_EQ(records, c.records);
        ByteReader mesh(*VFindChunk(out.Data(), Chunk::kMesh, damaged));
        // The text's first object comes last.
        EXPECT_EQ(ModelMeshRecord::Read(mesh, ModelKind::Whole).faces.back().texture, c.firstSquareTexture);
    }
}

TEST(ModelWriter, AFaceWithoutATextureStopsTheWriterWithAWarning)
{
    ModelRig rig;
    // Made before the import, whose warning it has to catch.
    LogRecorder log;
    auto model = ImportText(rig, "data/m.ase", AseScene({{.bitmap = "missing.tga"}}, {AseSquare("Box", 0)}));
    ASSERT_TRUE(model);
    EXPECT_EQ(log.Count("data/m.ase -> Box "), 1) << "the import's warning, once";
    ByteWriter out;
    EXPECT_FALSE(VModelWriter(*model, ModelKind::Whole).Write(out));
    // The writer has to refuse before it puts out its first byte, so that no broken file can be
    // left half written.
    EXPECT_EQ(out.Size(), 0u);
    EXPECT_EQ(log.Count(Cp949ToUtf8("텍스쳐 정보에 문제가 있어 저장할 수 없습니다."_ko)), 1);
}

TEST(ModelWriter, AVertexOfManyBonesKeepsTheSixteenHeaviest)
{
    std::vector<AseObject> objects;
    std::string line = "*MESH_PHYSIQUE_VERTEX 0 0 0 0 *BLENDED_TYPE";
    for (int i = 0; i < 20; ++i) {
        objects.push_back({.name = FormatText("Bone%02d", i), .kind = "*HELPEROBJECT"});
        // The weights add up to 1: ten bones of 0.06 and ten of 0.04.
        line += FormatText(" \"Bone%02d\" %.3f", i, i < 10 ? 0.06f : 0.04f);
    }
    AseObject skin{.name = "Skin",
                   .vertexLines = {line, "*MESH_PHYSIQUE_VERTEX 1 1 0 0 *RIGID_TYPE \"Bone00\"",
                                   "*MESH_PHYSIQUE_VERTEX 2 0 1 0 *RIGID_TYPE \"Bone00\""}};
    skin.faces = {{{0, 1, 2}}};
    objects.push_back(skin);
    ModelRig rig;
    auto model = ImportText(rig, "data/many.ase", AseScene({}, objects));
    ASSERT_TRUE(model);
    const std::vector<VLoadInfluence>& influences = model->ExportVertices()[0].influences;
    ASSERT_EQ(influences.size(), 16u);
    // Sixteen places take the ten bones of 0.06 and six of the equal ones of 0.04. Among equals
    // the earlier in the text stay, Bone10 to Bone15.
    EXPECT_EQ(influences.back().frame->Name(), "Bone15");

    ByteWriter out;
    ASSERT_TRUE(VModelWriter(*model, ModelKind::Whole).Write(out));
    rig.content.Mount({{"many.pet", out.Take()}});
    VModel* loaded = LoadModel(Resources(), "many.pet", false, false, true);
    ASSERT_TRUE(loaded) << "a file lists at most 16 bones for a vertex";
    ReleaseModel(Resources(), loaded);
}

TEST(ModelWriter, ManyBonesAreCountedInThreeBytes)
{
    std::vector<AseObject> objects;
    for (int i = 0; i < 300; ++i)
        objects.push_back({.name = FormatText("Dummy%03d", i), .kind = "*HELPEROBJECT"});
    ModelRig rig;
    auto model = ImportText(rig, "data/many.ase", AseScene({}, objects));
    ASSERT_TRUE(model);
    ByteWriter out;
    ASSERT_TRUE(VModelWriter(*model, ModelKind::Bounds).Write(out));
    bool damaged = false;
    const ByteSpan bones = *VFindChunk(out.Data(), Chunk::kBones, damaged);
    // 300 is 1 * 256 + 44, too much for one byte. After a 0 the count follows in two bytes, the
    // low one first.
    EXPECT_EQ(Bytes(bones.begin(), bones.begin() + 3), (Bytes{0, 44, 1}));
}

} // namespace
