/*
 * Builds the jointed figure and its sleeve in memory and encodes them, with two plain textures, as
 * files to mount. Both models start from the same bare skeleton, so a part's bones match those of
 * the whole. Tubes are added in model space, and the move into bone spaces comes after the last of
 * them.
 */
#include "support/model/test_figure.h"

#include "support/content/test_content.h"

ModelSource BareFigure()
{
    const VQuaternion level;
    // A quarter turn in the xy plane, where the bones lie, so turned joints still land on round
    // coordinates: the hand is 2 from the arm either way.
    const VQuaternion raised = VQuaternion::FromAxisAngle({0, 0, -1}, kPi / 2);

    ModelSource figure;
    figure.bones = {{"Bip01"},
                    {"Bip01 Spine", kRootBone, Matrix43::Translation({0, 2, 0})},
                    {"Bip01 Arm", kSpineBone, Matrix43::Translation({1, 1, 0})},
                    {"Bip01 Hand", kArmBone, Matrix43::Translation({2, 0, 0})}};
    figure.keys = {{.bone = kRootBone, .positions = {{0, {}}, {1, {3, 0, 0}}, {2, {}}, {3, {}}}},
                   {.bone = kArmBone, .rotations = {{0, level}, {1, level}, {2, raised}, {3, level}}}};
    // Bounds count frames at 30 a second while the keys above are in seconds: 60 to 90 is 2 to 3
    // s, just where the arm turns from raised to level.
    figure.motions = {{"walk", 0, 30, "wave", "linear", 1.0f}, {"wave", 60, 90, "wave"}};
    figure.boxes = {{"center", "Bip01 Spine", {{-1, -2, -2}, {1, 2, 2}}}};
    return figure;
}

ModelSource WholeFigure()
{
    ModelSource figure = BareFigure();
    figure.textures = {{"red.tga"}};
    AddTube(figure.mesh, {{0, 0, 0}, {0, 3.5f, 0}, 0.9f, kRootBone, kSpineBone});
    // Both ends name the hand bone, so this piece follows the hand rigidly; its middle ring merely
    // lists that bone twice.
    AddTube(figure.mesh, {{3, 3, 0}, {3.8f, 3, 0}, 0.5f, kHandBone, kHandBone});
    MoveIntoBoneSpaces(figure, ModelKind::Whole);
    return figure;
}

ModelSource SleevePart()
{
    ModelSource part = BareFigure();
    part.textures = {{"green.tga"}};
    AddTube(part.mesh, {{0.5f, 3, 0}, {3, 3, 0}, 0.35f, kSpineBone, kArmBone});
    MakePart(part, "sleeve");
    MoveIntoBoneSpaces(part, ModelKind::Part);
    return part;
}

void AddTube(ModelMeshRecord& mesh, const Tube& tube)
{
    // Perpendicular to both the tube and z. For the trunk, (0, 3.5, 0) x (0, 0, 1) is (3.5, 0, 0),
    // normalized to (1, 0, 0). A tube along z would give a zero vector.
    const Vec3 side = Vec3::Cross(tube.to - tube.from, {0, 0, 1}).Normalized();
    std::vector<ModelCorner> corners;
    for (int ring = 0; ring < tube.rings; ++ring) {
        // Runs from 0 to 1, with three rings 0, 0.5 and 1. Fewer than two rings would divide by
        // zero.
        const float along = static_cast<float>(ring) / static_cast<float>(tube.rings - 1);
        std::vector<ModelInfluence> influences = {{ring == 0 ? tube.fromBone : tube.toBone}};
        // The two weights add up to 255, split as evenly as whole numbers allow.
        if (ring > 0 && ring < tube.rings - 1)
            influences = {{tube.fromBone, 128}, {tube.toBone, 127}};

        for (int i = 0; i < kTubeSides; ++i) {
            const float around = static_cast<float>(i) / kTubeSides;
            const Vec3 normal = side * std::cos(2 * kPi * around) + Vec3{0, 0, std::sin(2 * kPi * around)};
            corners.push_back({static_cast<uint32_t>(mesh.vertices.size()), normal, {around, along}});
            mesh.vertices.push_back({tube.from + (tube.to - tube.from) * along + normal * tube.radius, influences});
        }
    }

    // Stops one ring short, since each corner is joined to the one a ring further on. Three rings
    // of 10 make 30 corners, 20 quads and 40 triangles; the ends stay open.
    for (size_t here = 0; here + kTubeSides < corners.size(); ++here) {
        // The next corner round the same ring, wrapping at its end: 9 leads to 0, and 19 to 10.
        const size_t beside = here - here % kTubeSides + (here + 1) % kTubeSides;
        mesh.faces.push_back({{corners[here], corners[here + kTubeSides], corners[beside]}, tube.texture});
        mesh.faces.push_back(
            {{corners[beside], corners[here + kTubeSides], corners[beside + kTubeSides]}, tube.texture});
    }
}

NamedBytes ModelFileOf(std::string_view name, const ModelSource& source)
{
    return {name, EncodeModel(source, ModelKindOf(name).value())};
}

std::vector<NamedBytes> FigureFiles()
{
    return {ModelFileOf("data/figure.pet", WholeFigure()),
            ModelFileOf("data/figure.bpet", BareFigure()),
            ModelFileOf("data/figure.apet", BareFigure()),
            ModelFileOf("data/sleeve.mpet", SleevePart()),
            {"data/red.tga", EncodeTga(SolidImage(8, 8, 0xFFFF2020, 24))},
            {"data/green.tga", EncodeTga(SolidImage(8, 8, 0xFF20FF20, 24))}};
}
