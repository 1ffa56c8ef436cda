// The primitive flag words of the round's aiming aids and ball, by what they draw (docs/device.md).
#pragma once

#include "engine/core/devices/primitive_flags.h"

namespace AidFlags {

/// A projected label's glyphs: sharp texels, clamped at the cell's edges.
constexpr uint32_t kLabel = Prim::kClampUV | Prim::kNearest;
/// The landing spot's upright indicator: sorted with the world's see-through parts.
constexpr uint32_t kIndicator = Prim::kClampUV | Prim::kDeferred;
/// The landing spot's ripple, added to what lies below.
constexpr uint32_t kRipple = Prim::kBlendAdd | Prim::kDeferred;
/// The ball's shadow: see-through, over the ground it lies on.
constexpr uint32_t kBallShadow = Prim::kTranslucent | Prim::kClampUV | Prim::kDepthOff;
/// The putting guide's ribbon: added light over the green.
constexpr uint32_t kGuideRibbon = Prim::kTranslucent | Prim::kBlendAdd | Prim::kDepthOff;

static_assert(kLabel == 0x2080000 && kIndicator == 0x2400000 && kRipple == 0xC00000);
static_assert(kBallShadow == 0x22300000 && kGuideRibbon == 0x20B00000);

} // namespace AidFlags
