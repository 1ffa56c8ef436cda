// What the round's effects ask of the course and the round: the ground under a point, water, the kind of surface,
// the course's file stem and the camera. `CAppEffectWorld` answers from the running round's collision world and game
// state and from `SceneCamera`; a test gives a world of its own.
#pragma once

#include "base/math/matrix43.h"

#include <cstdint>
#include <string>

/// Surface kinds of the ground under a point.
enum GroundKind : uint8_t {
    kGroundTee = 0,
    kGroundFairway = 1,
    kGroundGreen = 2,
    kGroundBunker = 3,
    kGroundRough = 4,
    kGroundSnow = 5,
    kGroundRoad = 6,
    kGroundIce = 7,
    kGroundWater = 8,
    kGroundNone = 9,
    kGroundSand = 10,
};

class IEffectWorld {
public:
    virtual ~IEffectWorld() = default;
    /// The height of the ground under the point.
    virtual float GroundHeight(const Vec3& point) = 0;
    virtual bool IsWater(const Vec3& point) = 0;
    virtual uint8_t SurfaceKind(const Vec3& point) = 0;
    /// Of the current course's hole files; empty outside a round.
    virtual std::string CourseStem() const = 0;
    virtual Matrix43 Camera() const = 0;
    /// The room's course number; some courses mark their putts' traces.
    virtual int CourseNumber() const { return 0; }
};

class CAppEffectWorld : public IEffectWorld {
public:
    float GroundHeight(const Vec3& point) override;
    bool IsWater(const Vec3& point) override;
    uint8_t SurfaceKind(const Vec3& point) override;
    std::string CourseStem() const override;
    Matrix43 Camera() const override;
    int CourseNumber() const override;
};

/// The game's world, for effects made without one.
IEffectWorld& AppEffectWorld();
