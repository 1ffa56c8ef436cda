// The box or the part of a sphere in which an emitter's particles are born, and in which volume particles live.
#pragma once

#include "particles/emitter/particle_math.h"

struct GenerationVolume {
    bool isSphere = false;

    Range<Vec3> box;

    Vec3 centre;
    Range<float> radius;
    /// Points lie in a cap around +y of half this angle.
    float coneAngle = 0;

    /// The shares of the volume within which particles are fully opaque. For a box: across and upward. For a sphere:
    /// the inner and the outer radius of a shell.
    float coreA = 1;
    float coreB = 1;

    Vec3 RandomPoint() const;
    bool Contains(const Vec3& point) const;

    GenerationVolume CoreVolume() const;
    /// 1 inside the core, falling to 0 at the volume's edge.
    float VolumeOpacity(const Vec3& point, const GenerationVolume& core) const;

    /// Where something at `point` that moves along `motion` comes back in.
    Vec3 EntryPoint(Vec3 point, const Vec3& motion) const;
};
