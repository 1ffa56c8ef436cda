// Courses of plain triangles for the simulation's tests and benchmarks: planes, ramps, walls, boxes and movers, over
// a small table of surface classes, in a world of their own.
#pragma once

#include "round/sim/course_collision.h"

#include <functional>
#include <memory>

/// The textures of the rig; each is the material of its own number and names a surface class.
enum SimTexture : uint32_t {
    kFairwayTexture,
    kGreenTexture,
    kBunkerTexture,
    kRoughTexture,
    kWallTexture,
    kPlatformTexture,
    kLauncherTexture,
    kGhostTexture, ///< Passed through, slowing the ball.
    kIceTexture,
    kOutTexture,
};

/// A ground mesh of `columns` x `rows` squares over the rectangle, two triangles each, facing up.
CollisionMesh GridMesh(float x0, float z0, float x1, float z1, int columns, int rows,
                       const std::function<float(float x, float z)>& height, uint32_t texture);
/// A box whose twelve triangles face outward.
CollisionMesh BoxMesh(const BoundingBox& box, uint32_t texture, uint32_t flags = 0);
/// A quad from four corners in order, facing by the right-hand rule of a, b, c seen from above when counter-clockwise.
CollisionMesh QuadMesh(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, uint32_t texture);

/// The world, its ball and the hole's look-ups.
class SimCourse {
public:
    SimCourse();

    /// The terrain from meshes; its box is theirs, reaching `roomBelow` under the lowest ground.
    void SetTerrain(std::vector<CollisionMesh> meshes, float roomBelow = 10);
    /// A placed object at its row, its box from its meshes.
    void AddObject(CollisionObjectSource object);
    static CollisionObjectSource Object(std::vector<CollisionMesh> meshes, uint8_t kind = kObjectStatic);
    /// The cup, and the green box around it, then StartHole.
    void StartHole(const Vec3& cup, const BoundingBox& green = {});

    ShotWorld World() { return {*ball, *world}; }

    SurfaceClassTable classes;
    HoleLayout layout;
    std::unique_ptr<CBallState> ball;
    std::unique_ptr<CCourseCollision> world;
    int nextRow = 0;
};

/// A launch with the numbers of a driver unless told otherwise.
ShotLaunch Launch(const Vec3& start, const Vec3& velocity, int32_t motion = kBallAirborne);

/// The first sample in which two balls' records differ in any byte of their fields, or -1 if they match in count and
/// content.
int FirstDifferentSample(const CBallState& a, const CBallState& b);
