// A sound that an emitter definition or an effect script plays.
#pragma once

#include "base/math/vec3.h"

#include <string>

class IParticleWorld;
class ScriptArguments;

struct FxSound {
    std::string cue;
    /// How far from the camera it has died away. Negative for a sound that is the same everywhere.
    float range = -1;

    static FxSound Parse(ScriptArguments& arguments);

    /// At its place as the world's camera hears it.
    void Play(const Vec3& position, const IParticleWorld& world) const;
};
