// The turning that an effect script gives an emitter.
#pragma once

#include "particles/emitter/particle_math.h"

#include <vector>

struct RotationTrack {
    Vec3 centre; ///< Of a revolution.
    Vec3 axis;
    Keyframe<float> speed; ///< Radians per tick, over the emitter's clock.
};

struct EmitterTracks {
    /// Turn the directions that new particles start with.
    std::vector<RotationTrack> orientation;
    /// Turn the live particles about the emitter.
    std::vector<RotationTrack> particleRotation;
    /// Swing the emitter about a centre, taking the axes of `particleRotation` along.
    std::vector<RotationTrack> revolution;
    /// The same, taking `orientation` and `revolution` along instead.
    std::vector<RotationTrack> carriedRevolution;

    /// One step's turn. Only the last track that is running counts.
    static Matrix43 TurnOf(const std::vector<RotationTrack>& tracks, float clock, float ticks);

    /// One step of both kinds of revolution.
    void Revolve(Vec3& position, Vec3& velocity, float clock, float ticks);
};
