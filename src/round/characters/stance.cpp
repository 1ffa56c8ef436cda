#include "round/characters/stance.h"

#include "round/sim/course_collision.h"
#include "round/sim/sim_math.h"

#include <algorithm>
#include <cmath>

namespace {

/// A distance this close to the stance distance counts as reaching it, so that float rounding on flat ground cannot
/// make the last step of the search miss its crossing.
constexpr float kReachTolerance = 0.0001f;

constexpr Matrix43 kBoneBasisInverse{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};

struct Crossing {
    bool found = false;
    Vec3 ground;
};

/// The ground point at which the distance from `origin` grows past `reach`, searched along `direction` (which is
/// `reach` long) in steps of a tenth and then a hundredth. With `needGround`, a probe without ground ends the search.
Crossing SearchCrossing(CCourseCollision& world, const Vec3& origin, const Vec3& direction, float reach,
                        bool needGround)
{
    // Every probe lies on the one short segment: its triangles are gathered once, and each probe asks only those
    // whose box it may lie in.
    world.CollectGroundAlong(origin, direction);
    bool noGround = false;
    const auto probe = [&](float t, Vec3* ground) {
        int triangle = -1;
        *ground = world.GroundAlong(t, &triangle);
        if (triangle < 0)
            noGround = true;
        const float d = (*ground - origin).Length() - reach;
        return sim::Abs(d) < kReachTolerance ? 0.0f : d;
    };

    Vec3 ground, next;
    int coarse = 0;
    float d = probe(0, &ground);
    for (; coarse < 10; ++coarse) {
        const float t = float(coarse) * stance::kCoarseStep;
        const float dNext = probe(t + stance::kCoarseStep, &next);
        if (needGround && noGround)
            return {};
        if (d * dNext <= 0 || coarse == 9)
            break;
        d = dNext;
    }

    // d holds the distance at the start of the fine search already.
    const float start = float(coarse) * stance::kCoarseStep;
    for (int fine = 0; fine < 10; ++fine) {
        const float dNext = probe(start + float(fine + 1) * stance::kFineStep, &next);
        if (needGround && noGround)
            return {};
        if (d * dNext <= 0)
            return {true, next};
        d = dNext;
    }
    return {};
}

/// Right from the reference point to the stance point, forward from the yaw, up = forward x right.
Matrix43 SlopedFacing(const Vec3& reference, const Vec3& ground, float yaw)
{
    Matrix43 facing = YawFacing(yaw);
    facing.xAxis = (ground - reference).Normalized();
    facing.yAxis = Vec3::Cross(facing.zAxis, facing.xAxis);
    return facing;
}

bool InCharacterZone(CCourseCollision& world, const Vec3& point)
{
    return world.IsInCharacterZone(point.x, point.y, point.z, stance::kZoneMargin);
}

void GatherCells(CCourseCollision& world, const Vec3& around)
{
    const Vec3 reach{stance::kCellReach, 0, stance::kCellReach};
    world.CollectObjectsInRect(around - reach, around + reach);
}

} // namespace

Matrix43 YawFacing(float yaw)
{
    return Matrix43::Rotation(Axis::Y, yaw);
}

StanceResult FindStance(CCourseCollision& world, const Vec3& reference, float yaw, const StanceOffset& offset,
                        bool playOff)
{
    const Matrix43 plain = YawFacing(yaw);
    Vec3 direction = plain.xAxis * offset.ballDistance;
    direction.y = 0;
    const Crossing crossing = SearchCrossing(world, reference, direction, offset.ballDistance, false);
    if (!crossing.found)
        return {false, false, plain, 0};

    StanceResult result;
    result.found = true;
    result.facing = SlopedFacing(reference, crossing.ground, yaw);
    result.facing.translation = {};
    if (playOff)
        result.possible = true;
    else if (sim::Abs(result.facing.xAxis.y) > stance::kSinMaxSlope)
        result.possible = false;
    else
        result.possible = !InCharacterZone(world, reference + offset.In(result.facing));
    result.lean = -std::asin(result.facing.xAxis.y);
    return result;
}

bool CanStandAt(CCourseCollision& world, const Vec3& ballPoint, float angle, float yaw, const StanceOffset& offset,
                const Vec3& lastSample)
{
    const Vec3 direction = Vec3{sim::Cos(angle), 0, sim::Sin(angle)} * offset.ballDistance;
    const Crossing crossing = SearchCrossing(world, ballPoint, direction, offset.ballDistance, true);
    if (!crossing.found)
        return false;
    const Matrix43 facing = SlopedFacing(ballPoint, crossing.ground, yaw);
    GatherCells(world, lastSample);
    return FacingAllowsStance(world, ballPoint, facing, offset);
}

bool FacingAllowsStance(CCourseCollision& world, const Vec3& ballPoint, const Matrix43& facing,
                        const StanceOffset& offset)
{
    if (sim::Abs(facing.xAxis.y) > stance::kSinMaxSlope)
        return false;
    return !InCharacterZone(world, ballPoint + offset.In(facing));
}

uint8_t CountStanceDirections(CCourseCollision& world, const Vec3& ballPoint, float yaw, const StanceOffset& offset,
                              const Vec3& lastSample)
{
    constexpr float kQuarterPi = 0.78539816f;
    // Each direction would gather the same character zones around the last sample: gather them once.
    std::array<Crossing, stance::kDirections> crossings;
    for (int i = 0; i < stance::kDirections; ++i) {
        const float angle = float(i) * kQuarterPi;
        const Vec3 direction = Vec3{sim::Cos(angle), 0, sim::Sin(angle)} * offset.ballDistance;
        crossings[size_t(i)] = SearchCrossing(world, ballPoint, direction, offset.ballDistance, true);
    }
    GatherCells(world, lastSample);
    uint8_t count = 0;
    for (const Crossing& crossing : crossings)
        if (crossing.found &&
            FacingAllowsStance(world, ballPoint, SlopedFacing(ballPoint, crossing.ground, yaw), offset))
            ++count;
    return count;
}

Matrix43 LeanFootMatrix(const Matrix43& foot, float lean)
{
    const Matrix43 based = kBoneBasis * foot;
    const Matrix43 tilted = sim::Abs(lean) >= 0.00001f ? Matrix43::Rotation(Axis::X, lean) * based : based;
    return kBoneBasisInverse * tilted;
}

Matrix43 TurnHeadMatrix(const Matrix43& head, float angle)
{
    return kBoneBasisInverse * (Matrix43::Rotation(Axis::Y, angle) * (kBoneBasis * head));
}
