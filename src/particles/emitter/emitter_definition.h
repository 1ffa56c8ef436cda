// An emitter definition (a ".spr" file) as it was read. All emitters made from it share it.
// Times are milliseconds of the emitter's clock, ages percent of a particle's life, speeds per tick of 1/60 s.
#pragma once

#include "base/color.h"
#include "engine/core/devices/primitive_flags.h"
#include "particles/emitter/covering_keys.h"
#include "particles/emitter/generation_volume.h"
#include "particles/emitter/key_index.h"
#include "particles/script/fx_sound.h"

#include <optional>
#include <string_view>
#include <vector>

class EffectLibrary;
class ScriptVarTable;
class VEffect;

/// Emits `count` particles evenly from `start` to `end`.
struct Generation {
    float start = 0;
    float end = 0;
    int count = 0;
    float spread = 0; ///< The largest angle by which a velocity is turned aside.
};

struct GravityPoint {
    Vec3 position; ///< From the emitter's origin.
    float nearStrength = 0;
    float radius = 0;
    float farStrength = 0;
};

struct FrameAnimation {
    static constexpr int kRandomFrames = -1;

    float startAge = 0;
    float endAge = 0;
    int first = 0;
    int last = 0;
    float interval = 0;
};

struct Quake {
    Vec3 source;
    Keyframe<Vec3> amplitude;
    float interval = 0;
};

struct Flash {
    int start = 0;
    int peak = 0;
    int end = 0;
};

/// The three components are along the motion, across it, and along its horizontal side.
struct Wobble {
    Vec3 amplitude;
    Vec3 frequency; ///< Hz
};

struct TrailStyle {
    int pointCount = 0;
    float interval = 0;
    uint32_t tailColour = kRgbMask;
    /// Without one, the trail is a chain of sprites or lines.
    int ribbonTexture = 0;
    float ribbonWidthPercent = 50;
    /// One picture over the whole ribbon, instead of one on each quad.
    bool monolith = false;
    bool facesCamera = false;
};

enum class ParticleLighting { Off, Diffuse, Ambient, Ambient2 };

struct EmitterDefinition {
    /// Logs the first bad line and gives nothing.
    static std::optional<EmitterDefinition> Parse(std::string_view name, std::string_view file,
                                                  ScriptVarTable variables, EffectLibrary& library);

    /// Such particles never die; they are born again when they leave the volume.
    bool HasVolumeParticles() const { return lifetime.low == 0; }
    /// Whether its particles keep a history: a trail, wobbles, the moment of their last frame.
    bool KeepsHistories() const { return trail.pointCount > 0 || !wobbles.empty() || !animations.empty(); }

    // Look. With neither a sheet nor a model, a particle is a short line.
    VEffect* sheet = nullptr;
    bool billboard = true;
    std::string modelOptions;
    bool modelIsLit = false;
    float cameraOffset = 0;
    uint32_t spriteBlend = Prim::kBlendAdd;
    uint32_t trailBlend = Prim::kBlendAdd;
    ParticleLighting lighting = ParticleLighting::Off;
    float volumeOpacity = 1;
    Range<float> fadeDistance;
    TrailStyle trail;

    // Birth
    std::vector<Generation> generations;
    GenerationVolume volume;
    bool rebornInPlace = false;
    Range<float> lifetime{1000, 1000};
    Range<Vec3> velocity;
    std::vector<Keyframe<float>> speedPercents; ///< Over the emitter's clock.
    Range<Vec3> angle;
    Range<Vec3> spin;
    Range<float> size{1, 1};
    float aspectRatio = 1;
    Range<float> firstFrame;

    // Motion
    Range<float> windFactor;
    Vec3 wind;
    int externalAxes = 0;
    float airFriction = 0;
    float groundFriction = 0;
    Vec3 gravity;
    std::vector<GravityPoint> gravityPoints;
    float groundOffset = -1000;
    float bouncePercent = 0;
    float groundMargin = 0;
    std::vector<Wobble> wobbles;

    // Ageing
    std::vector<Keyframe<uint32_t>> fades;
    LastKeyIndex fadeIndex; ///< of `fades`, once the file has been read
    /// The start of the first fade from age 0, or white; also once the file has been read.
    uint32_t birthColour = kWhite;
    std::vector<Keyframe<float>> spinPercents;
    CoveringKeys spinIndex; ///< of `spinPercents`, once the file has been read
    std::vector<Keyframe<float>> sizePercents;
    LastKeyIndex sizeIndex; ///< of `sizePercents`, once the file has been read
    std::vector<FrameAnimation> animations;
    CoveringKeys animationIndex; ///< of `animations`, once the file has been read

    // Beyond the particles
    std::vector<Quake> quakes;
    std::vector<Flash> flashes;
    std::vector<FxSound> sounds;
};
