// The render-flag words with which the round's effects and trails draw, named once; docs/device.md has a row for each.
#pragma once

#include "engine/core/devices/primitive_flags.h"

namespace EffectFlags {

/// See-through and sorted: grass, sand, puffs, dust, water drops, the hole marker's beam.
constexpr uint32_t kSoftSprite = Prim::kTranslucent | Prim::kDeferred;
/// Added light: the ripples, the wind streaks, the comet tail.
constexpr uint32_t kGlowQuad = Prim::kTranslucent | Prim::kBlendAdd;
/// Added light, sorted: sparkles, the hole marker's scan, the stardust.
constexpr uint32_t kGlowSprite = Prim::kTranslucent | Prim::kDeferred | Prim::kBlendAdd;
/// Added and sorted, the vertex alpha weighting it: the power shot's ring, contact sparks, the trail's rings.
constexpr uint32_t kRing = Prim::kDeferred | Prim::kBlendAdd;
/// Added over everything: the hole vortex's centre and the comet's particles.
constexpr uint32_t kOverlayGlow = Prim::kDepthOff | Prim::kDeferred | Prim::kBlendAdd;
/// The same, see-through: the comet's centre.
constexpr uint32_t kOverlayGlowTranslucent = Prim::kTranslucent | kOverlayGlow;
/// Added, with its texture's own alpha: the ball's ribbon.
constexpr uint32_t kBallRibbon = Prim::kBlendAdd;
/// The ground's skid mark: darkens what it lies on, over everything.
constexpr uint32_t kSkidMark = Prim::kTranslucent | Prim::kBlendDarken | Prim::kDepthOff;
/// A putt's trace: untextured and see-through, over everything.
constexpr uint32_t kShotTrace = Prim::kTranslucent | Prim::kDepthOff;
/// Added to an ".eft" file's own word.
constexpr uint32_t kEftEmitter = Prim::kDeferred;

static_assert(kSoftSprite == 0x20400000 && kGlowQuad == 0x20800000 && kGlowSprite == 0x20C00000);
static_assert(kRing == 0xC00000 && kOverlayGlow == 0xF00000 && kOverlayGlowTranslucent == 0x20F00000);
static_assert(kBallRibbon == 0x800000 && kSkidMark == 0x21B00000 && kShotTrace == 0x20300000);
static_assert(kEftEmitter == 0x400000);

} // namespace EffectFlags
