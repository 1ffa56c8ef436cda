// What the collision world is given of a hole: plain triangle arrays per mesh, as round/course makes them from the
// models, so that the simulation needs no model, and a test can build a course of its own.
#pragma once

#include "base/math/matrix43.h"

#include <cstdint>
#include <string>
#include <vector>

/// Bits of `CollisionMesh::flags`, as the model's mesh keeps them.
enum CollisionMeshFlag : uint32_t {
    kMeshDoubleSided = 1u << 12,
    kMeshNoSweep = 1u << 18, ///< Objects' sweeps pass through it.
};

/// One mesh whose frame bears the mesh's own name.
struct CollisionMesh {
    std::vector<Vec3> positions;   ///< In the frame's space.
    std::vector<uint32_t> indices; ///< Three per triangle.
    uint32_t flags = 0;
    uint32_t textureHandle = 0; ///< Its low 11 bits find the material.
    Matrix43 frame;             ///< The frame at rest, in the object's space.
    bool abvFrame = false;      ///< The frame's name holds "abv".
};

/// A frame "char0", "char1", ... that marks where characters may not stand.
struct CharacterZoneFrame {
    BoundingBox box; ///< In the frame's space.
    Matrix43 frame;  ///< In world space.
};

/// Object kinds, the low three bits of the record's kind byte.
enum CourseObjectKind : uint8_t {
    kObjectStatic = 0,
    kObjectPathMover = 1,
    kObjectRotator = 2,
    kObjectAnimated = 3,
    kObjectAnimatedNoPredict = 4, ///< Not posed in a simulation step.
};

/// Bits of `collisionMode`.
enum CollisionMode : uint8_t {
    kCollisionNoCharacterZone = 0x1,
    kCollisionNoTriangles = 0x2,
    kCollisionNone = 0x3, ///< The whole value: not in the grid at all.
};

struct CollisionObjectSource {
    uint8_t kind = kObjectStatic; ///< Only 0 to 4 move as this world knows; higher kinds stand.
    uint8_t collisionMode = 0;
    float windFactor = 1.0f;
    Matrix43 world;
    BoundingBox box; ///< World space.
    BoundingBox secondBox;
    std::string secondName;
    bool hasModel = true;
    float animationLength = 0; ///< Seconds; 0 without animation.
    bool hasAbvFrame = false;  ///< The model has a frame "abv": only "abv" meshes collide at rest.
    std::vector<CollisionMesh> meshes;
    std::vector<CharacterZoneFrame> characterZones;
};
