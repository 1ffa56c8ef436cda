/*
 * Builds a small crate model in memory and checks two uses of it: the collision source made from
 * it and an object record, and the mesh frames and timeline keys that a poser gives for it. Each
 * test that needs the model loads the same crate through its own rig, so the expected numbers
 * trace back to the bones, boxes, keys and notes set in the crate builder. Positions pass through
 * three spaces: a mesh's own frame, the object's space and the world.
 */
#include "round/course/model_collision.h"

#include "round/course/mover_poser.h"

#include "support/model/model_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The values are indexes into the crate's bone list, so their order must match the order in which
// the bones are listed there.
enum CrateBone { kBase, kTop, kCentre, kZone };

/// A crate: a triangle on its base, a two-sided one on the frame "abv" five up, a "center" frame with its keys, and a
/// zone "char0" two along x. Its timeline of a second lifts "abv" to seven up, with keys at frames 10 and 25.
NamedBytes CrateFile()
{
    ModelSource crate;
    crate.textures = {{"red.tga", true}, {"2#green.tga", true}}; // as course textures: never packed
    crate.bones = {{"base"},
                   {"abv", kBase, Matrix43::Translation({0, 5, 0})},
                   {"center", kBase},
                   {"char0", kBase, Matrix43::Translation({2, 0, 0})}};
    // Appends a new vertex bound to one bone and returns a corner that refers to it by index.
    // Corners share no vertices, so each triangle adds three.
    const auto corner = [&](Vec3 position, int bone) {
        crate.mesh.vertices.push_back({position, {{bone}}});
        return ModelCorner{static_cast<uint32_t>(crate.mesh.vertices.size() - 1), {0, 1, 0}, {0, 0}};
    };
    // The last number picks the texture: 0 is the red one, 1 the green one that makes the upper
    // triangle two-sided.
    crate.mesh.faces.push_back({{corner({0, 0, 0}, kBase), corner({0, 0, 1}, kBase), corner({1, 0, 0}, kBase)}, 0});
    crate.mesh.faces.push_back({{corner({0, 5, 0}, kTop), corner({0, 5, 1}, kTop), corner({1, 5, 0}, kTop)}, 1});
    crate.boxes = {{"center", "center", {{-1, -1, -1}, {1, 1, 1}}, "*wind 0.5", "*nocol 2"},
                   {"char0", "char0", {{-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}}}};
    // The height runs from 5 at time 0 to 7 at time 1, so halfway through it is 6.
    crate.keys = {{.bone = kTop, .positions = {{0, {0, 5, 0}}, {1, {0, 7, 0}}}}};
    crate.notes = {{10, "*snd(hum.wav)"}, {25, "*fx(spark)"}};
    // The corners above are written in the model's space. This must run before the file is made,
    // so that the upper triangle's height of 5 becomes 0 in its own frame.
    MoveIntoBoneSpaces(crate, ModelKind::Whole);
    return ModelFileOf("crate.pet", crate);
}

TEST(ModelCollision, AnObjectsMeshesComeInFrameOrderInTheirFramesSpace)
{
    ModelRig<> rig;
    // The green texture is mounted under the name the crate asks for, which has to happen before
    // the model is loaded.
    for (const NamedBytes& file : FigureFiles()) {
        if (file.name.ends_with("green.tga"))
            rig.content.Mount({{"data/2#green.tga", file.bytes}});
    }
    VModel* model = rig.Load(CrateFile());
    ASSERT_NE(model, nullptr);

    HoleObjectRecord record;
    // The extra 0x10 bit must not reach the source's kind, which is expected to be the bare
    // rotator value.
    record.kindByte = 0x10 | kObjectRotator;
    record.world = Matrix43::Translation({100, 0, 50});
    record.box = {{99, 0, 49}, {102, 6, 52}};
    record.secondName = "a b";
    const CollisionObjectSource source = MakeCollisionSource(record, model);

    EXPECT_EQ(source.kind, kObjectRotator);
    EXPECT_EQ(source.world.translation, (Vec3{100, 0, 50}));
    EXPECT_EQ(source.box.max, (Vec3{102, 6, 52}));
    EXPECT_EQ(source.secondName, "a b");
    EXPECT_TRUE(source.hasModel);
    EXPECT_TRUE(source.hasAbvFrame);
    EXPECT_FLOAT_EQ(source.windFactor, 0.5f);
    EXPECT_EQ(source.collisionMode, 2);
    EXPECT_FLOAT_EQ(source.animationLength, 1);

    // Four bones give two meshes, because only the first two carry faces.
    ASSERT_EQ(source.meshes.size(), 2u);
    const CollisionMesh& base = source.meshes[0];
    const CollisionMesh& top = source.meshes[1];
    EXPECT_FALSE(base.abvFrame);
    EXPECT_TRUE(top.abvFrame);
    EXPECT_EQ(base.flags & kMeshDoubleSided, 0u);
    EXPECT_EQ(top.flags & kMeshDoubleSided, kMeshDoubleSided);
    EXPECT_EQ(base.flags & kMeshNoSweep, 0u);
    ASSERT_EQ(top.indices.size(), 3u);
    ASSERT_EQ(top.positions.size(), 3u);
    EXPECT_EQ(top.frame.translation, (Vec3{0, 5, 0})); // at rest, in the object's space
    for (const uint32_t index : top.indices) {
        ASSERT_LT(index, top.positions.size());
        EXPECT_NEAR(top.positions[index].y, 0, 1e-5f); // in the frame's own space
        const Vec3 corner = top.frame.TransformPoint(top.positions[index]);
        EXPECT_NEAR(corner.y, 5, 1e-5f);
    }
    EXPECT_NE(base.textureHandle, top.textureHandle);

    ASSERT_EQ(source.characterZones.size(), 1u);
    EXPECT_EQ(source.characterZones[0].box.max.y, 2);
    // The zone's offset of 2 is added to the object's 100, giving 102, whereas the mesh frames
    // above leave the object's place out.
    EXPECT_EQ(source.characterZones[0].frame.translation, (Vec3{102, 0, 50})); // in the world
    // Making the source also leaves the model standing at the record's world matrix.
    EXPECT_EQ(model->WorldMatrix().translation, (Vec3{100, 0, 50}));

    // Drawn with the second texture added, its meshes take no part in the objects' sweeps.
    model->SetRenderMode(VRenderMode::Highlighted);
    // The loop's reference to the member keeps the whole temporary source alive until the loop
    // ends.
    for (const CollisionMesh& mesh : MakeCollisionSource(record, model).meshes)
        EXPECT_EQ(mesh.flags & kMeshNoSweep, kMeshNoSweep);
}

TEST(ModelCollision, AnObjectWithoutAModelKeepsItsRecordsFacts)
{
    HoleObjectRecord record;
    record.kindByte = kObjectPathMover;
    record.box = {{0, 0, 0}, {3, 3, 3}};
    const CollisionObjectSource source = MakeCollisionSource(record, nullptr);
    EXPECT_FALSE(source.hasModel);
    EXPECT_EQ(source.kind, kObjectPathMover);
    EXPECT_TRUE(source.meshes.empty());
    EXPECT_EQ(source.windFactor, 1.0f);
}

TEST(ModelCollision, APoserMovesTheMeshFramesWithTheModelsTimeline)
{
    ModelRig<> rig;
    VModel* model = rig.Load(CrateFile());
    ASSERT_NE(model, nullptr);
    CMoverPoser poser;
    poser.SetModel(3, model);
    const Matrix43 world = Matrix43::Translation({100, 0, 50});

    // One frame for each of the crate's two meshes, in mesh order: the base, then the lifted one.
    std::vector<Matrix43> frames(2);
    poser.PoseMover(3, true, 1.0f, world, frames);
    EXPECT_EQ(frames[0].translation, (Vec3{100, 0, 50}));
    EXPECT_NEAR(frames[1].translation.y, 7, 1e-4f);
    EXPECT_NEAR(frames[1].translation.x, 100, 1e-4f);
    poser.PoseMover(3, true, 0.5f, world, frames);
    EXPECT_NEAR(frames[1].translation.y, 6, 1e-4f);
    // Not animated: the time counts for nothing, the model keeps its pose and follows the world matrix.
    poser.PoseMover(3, false, 1.0f, Matrix43::Translation({-20, 0, 0}), frames);
    // The height of 6 is left from the call at 0.5; a pose at the passed time of 1 would give 7.
    EXPECT_NEAR(frames[1].translation.y, 6, 1e-4f);
    EXPECT_NEAR(frames[1].translation.x, -20, 1e-4f);

    // A row without a model moves rigidly.
    poser.PoseMover(4, true, 1.0f, world, frames);
    // The upper mesh gets the plain world matrix, without its offset of 5.
    EXPECT_EQ(frames[1].translation, (Vec3{100, 0, 50}));

    std::vector<std::string> keys;
    poser.ForEachKey(3, 0, 20, [&](std::string_view key) { keys.emplace_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{"*snd(hum.wav)"}));
    keys.clear();
    // Both ends of the range count: the keys at frames 10 and 25 are each reported.
    poser.ForEachKey(3, 10, 25, [&](std::string_view key) { keys.emplace_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{"*snd(hum.wav)", "*fx(spark)"}));
    // The list is not cleared first, so a count still at 2 shows that a row without a model
    // reports nothing.
    poser.ForEachKey(7, 0, 100, [&](std::string_view key) { keys.emplace_back(key); });
    EXPECT_EQ(keys.size(), 2u);
}

} // namespace
