// What particles ask of the game around them, which lies above this folder.
#pragma once

#include "base/math/matrix43.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

/// The model that a particle of a "*pet" source shows.
class IParticleModel {
public:
    struct Pose {
        Vec3 position;
        Vec3 angles;
        /// Applied after the angles.
        Matrix43 frame;
        float scale = 1;
        uint8_t alpha = 255;
    };

    virtual ~IParticleModel() = default;

    /// Lights, places and animates it.
    virtual void Update(const Pose& pose, float seconds) = 0;
    virtual void Render() = 0;
};

/// The defaults are those of a screen without a course; a round lends the effect manager's particles one with its
/// camera, its course's ground and model actors (`CParticleManager::SetWorld`).
class IParticleWorld {
public:
    virtual ~IParticleWorld() = default;

    /// The scene's camera. By default the main view's.
    virtual Matrix43 GetCamera() const;
    /// Nothing where there is no course.
    virtual std::optional<float> GetGroundHeight(const Vec3& /*above*/) const { return std::nullopt; }
    /// A model that plays its first motion, from a text such as "*pet leaf.pet".
    virtual std::unique_ptr<IParticleModel> CreateModel(std::string_view /*options*/, bool /*lit*/) { return nullptr; }
};
