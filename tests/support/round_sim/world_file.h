// A hole's collision world as plain triangles in a file of its own: what a course hands the collision world (the
// surface classes' property file, the materials, the paths, the terrain and the object rows) with the cup and the tee,
// so that a benchmark of the simulation plays a real hole without the course's models. zelvo-shot --save-world
// writes one.
#pragma once

#include "base/bytes.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"

#include <memory>
#include <optional>

struct WorldFile {
    std::string propertyXml;
    std::vector<HoleMaterial> materials;
    std::vector<HolePath> paths;
    CollisionObjectSource terrain;
    std::vector<CollisionObjectSource> objects; ///< By row.
    Vec3 cup, tee;
};

Bytes WriteWorldFile(const WorldFile& world);
/// Null for bytes that do not hold a whole world.
std::optional<WorldFile> ReadWorldFile(ByteSpan bytes);

/// The world of a file, built: the layout and classes that it looks things up in, the ball and the collision world.
struct LoadedWorld {
    SurfaceClassTable classes;
    HoleLayout layout;
    CBallState ball;
    CCourseCollision collision{ball};
    Vec3 tee;
};

/// Fills and starts the hole as the course would.
std::unique_ptr<LoadedWorld> BuildWorld(const WorldFile& file);
