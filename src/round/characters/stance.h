// Where a golfer stands to address the ball. The ready motion of each club tells how far to the side of the ball the
// golfer stands; the stance point is searched on the ground at that distance, the slope there tilts the body, and a
// stance steeper than 20 degrees or inside a course object's character zone is refused, which blocks the shot.
#pragma once

#include "base/math/matrix43.h"

#include <array>
#include <cstdint>

class CCourseCollision;

/// One club kind's entry of a slot's stance table.
struct StanceOffset {
    float ballDistance = 0; ///< Sideways from the ball, along the facing's right row.
    float height = 0;       ///< Always 0.
    float forward = 0;
    float grip = 0; ///< Moves the club along its frame's first row.

    /// The (ball distance, height, forward) triple in a facing's axes.
    Vec3 In(const Matrix43& facing) const
    {
        return facing.xAxis * ballDistance + facing.yAxis * height + facing.zAxis * forward;
    }
};

/// By club kind: wood, iron, wedge, putter.
using StanceRow = std::array<StanceOffset, 4>;

namespace stance {
constexpr float kCoarseStep = 0.1f;
constexpr float kFineStep = 0.01f;
constexpr float kSinMaxSlope = 0.34202014f; ///< Of 20 degrees.
constexpr float kZoneMargin = 1.6f;
constexpr float kCellReach = 16.0f; ///< Collision cells are gathered this far around the ball (x, z).
constexpr float kForwardOffset = 0.4f;
constexpr int kDirections = 8;
} // namespace stance

/// The facing of a yaw alone: rows right, up, forward.
Matrix43 YawFacing(float yaw);

struct StanceResult {
    bool found = false;    ///< The ground reaches the stance distance somewhere in the unit interval.
    bool possible = false; ///< The golfer may swing from there.
    Matrix43 facing;       ///< Rows right, up, forward; the plain yaw rotation when nothing was found.
    float lean = 0;        ///< Radians.
};

/// Places a golfer whose reference point (the ball lowered by its radius) is `reference`: searches the stance point
/// `offset.ballDistance` away along the yaw's right row. During a play-off hole any stance that is found is taken.
StanceResult FindStance(CCourseCollision& world, const Vec3& reference, float yaw, const StanceOffset& offset,
                        bool playOff);

/// Whether the golfer could stand at `ballPoint` (the ball lowered by its radius) looking along `yaw` with the
/// stance point in the direction `angle` (radians about the vertical). `lastSample` is where the shot ended; the
/// character zones near it are the ones asked.
bool CanStandAt(CCourseCollision& world, const Vec3& ballPoint, float angle, float yaw, const StanceOffset& offset,
                const Vec3& lastSample);

/// Whether a stance of that facing is possible: not steeper than 20 degrees, and the stance point outside the
/// character zones that the world's last object query gathered.
bool FacingAllowsStance(CCourseCollision& world, const Vec3& ballPoint, const Matrix43& facing,
                        const StanceOffset& offset);

/// Of the eight directions 0, 45, ..., 315 degrees, in how many the golfer can stand: 0 is unplayable.
uint8_t CountStanceDirections(CCourseCollision& world, const Vec3& ballPoint, float yaw, const StanceOffset& offset,
                              const Vec3& lastSample);

/// The rows (0, -1, 0), (1, 0, 0), (0, 0, 1) that turn a foot's or the head's bone axes into the body's.
constexpr Matrix43 kBoneBasis{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};

/// A foot's new matrix from its world matrix `foot`, tilted by the lean: B^-1 x Rx(lean) x B x F, with no tilt below
/// 0.00001 radians.
Matrix43 LeanFootMatrix(const Matrix43& foot, float lean);
/// The head's likewise, turned by `angle` about the bone's y axis.
Matrix43 TurnHeadMatrix(const Matrix43& head, float angle);
