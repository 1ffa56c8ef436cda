// The cup of a green: the terrain under a circle around the pin is cut away and re-triangulated around the circle,
// and a short textured cylinder with a floor is set into the hole. Everything is worked in the terrain model's own
// space, on the meshes that it is given.
#pragma once

#include "base/math/matrix43.h"
#include "round/scene/render_flags.h"

#include <cstdint>
#include <memory>
#include <span>

struct VMesh;

/// The cup's draw word without its texture: fogged like the ground around it.
constexpr uint32_t kCupFlags = SceneFlags::kCupFog;
/// Points of the circle before the cut, the last repeating the first.
constexpr int kCupCirclePoints = 33;

struct CupCutInput {
    Vec3 pin;              ///< In the world.
    float ballRadius = 0;  ///< The hole is three balls wide.
    Matrix43 terrainWorld; ///< The terrain model's placement.
    Vec3 lightDirection;   ///< Where the sun shines to, in the world.
    uint32_t diffuse = 0xFFFFFF, ambient = 0x808080;
};

/// Cuts the meshes (each triangle that faces up and that the circle touches) and returns the cup's mesh, without
/// texture, for the caller to append. Null, with every mesh as it was, when the circle touches nothing or the
/// placement cannot be inverted.
std::unique_ptr<VMesh> CutCupIntoTerrain(std::span<VMesh* const> meshes, const CupCutInput& input);
