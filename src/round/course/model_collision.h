// What the collision world is given of a placed object or of the terrain: its record's facts and, when its model
// loaded, the model's meshes as plain triangle arrays in the order of the model's frames.
//
// A mesh is two-sided when its material is ("2#" in the texture's name). The texts and boxes that a frame carries are
// those of the model's collision item that rides on the frame: the "center" frame's "*wind %f" is the object's wind
// factor and its "*nocol %d" the collision mode; the frames "char0", "char1", ... mark with their items' boxes where
// characters may not stand. No model flag says that objects' sweeps pass through a mesh, so none does. A mesh's
// texture handle is its material's texture, which finds the hole's material only when the model's textures are never
// packed into a shared sheet, as the course builder writes them.
#pragma once

#include "round/data/hole_records.h"
#include "round/sim/collision_source.h"

class VModel;

/// Poses `model` at rest to measure its frames, and leaves it posed at the record's world matrix.
CollisionObjectSource MakeCollisionSource(const HoleObjectRecord& record, VModel* model);
