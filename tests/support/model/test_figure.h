// A small jointed figure as model files, with round numbers to do arithmetic on.
//
//     Bip01 (0, 0, 0) - Bip01 Spine (0, 2, 0) - Bip01 Arm (1, 3, 0) - Bip01 Hand (3, 3, 0)
//
// "walk" (0 to 1 s) takes the root to x = 3 and has a second to blend into "wave" (2 to 3 s), which lowers the arm from
// straight up to level.
#pragma once

#include "devkit/formats/model/model_writer.h"
#include "devkit/formats/named_bytes.h"

enum FigureBone { kRootBone, kSpineBone, kArmBone, kHandBone };

/// The bones, keys, motions and boxes, without textures or a mesh.
ModelSource BareFigure();
/// The same with a red trunk that bends between the root and the spine, ready to be written as a whole model.
ModelSource WholeFigure();
/// A green sleeve from the shoulder to the hand, ready to be written as a part.
ModelSource SleevePart();

struct Tube {
    Vec3 from;
    Vec3 to;
    float radius = 0.5f;
    int fromBone = 0;
    int toBone = 0; ///< The rings between the ends hang on both bones.
    uint8_t texture = 0;
    int rings = 3;
};

constexpr int kTubeSides = 10;

/// In model space. It must not run along z.
void AddTube(ModelMeshRecord& mesh, const Tube& tube);

/// Written as the kind that the name's extension asks for.
NamedBytes ModelFileOf(std::string_view name, const ModelSource& source);

/// "figure.pet", "figure.bpet", "figure.apet", "sleeve.mpet", "red.tga" and "green.tga", in the folder "data".
std::vector<NamedBytes> FigureFiles();
