// The render-flag words with which the course world draws, named once; docs/device.md has a row for each.
#pragma once

#include "engine/core/devices/primitive_flags.h"

namespace SceneFlags {

/// Lines and marks over everything: the overhead view's route markers and ball-move ring.
constexpr uint32_t kOverlayMarks = Prim::kDepthOff;
/// The lens flare's chain of 2D sprites: added, and kept to the end of the frame.
constexpr uint32_t kFlareChain = Prim::kDeferred | Prim::kBlendAdd;
/// The debug outline of an impostor's quad.
constexpr uint32_t kDebugWireframe = Prim::kWireframe;
/// Fogged, adding its second texture instead of multiplying by it.
constexpr uint32_t kGlintWater = Prim::kFog | Prim::kAddSecondTexture;
/// A see-through surface in the fog: the shore waves of kind 5.
constexpr uint32_t kFoggedTranslucent = Prim::kFog | Prim::kTranslucent;
/// Added light in the fog: the shore waves of kind 9 and the rivers.
constexpr uint32_t kFoggedGlow = Prim::kFog | Prim::kTranslucent | Prim::kBlendAdd;
/// The sky's planes and the clouds: see-through, behind everything, no fog.
constexpr uint32_t kSkyPlane = Prim::kTranslucent | Prim::kDepthOff;
/// The sky's rings, whose texture must not wrap at the top and bottom.
constexpr uint32_t kSkyRing = Prim::kTranslucent | Prim::kClampUV | Prim::kDepthOff;
/// Light sprites that stand in the world: the sun and its halo and rays, glow sprites.
constexpr uint32_t kGlowSprite = Prim::kTranslucent | Prim::kBlendAdd;
/// The sun's glare, over everything.
constexpr uint32_t kGlare = Prim::kTranslucent | Prim::kBlendAdd | Prim::kDepthOff;
/// The terrain's detail tiles: multiplied onto the ground with a small depth bias.
constexpr uint32_t kDetailTile = Prim::kTranslucent | Prim::kBlendMultiply | Prim::kDepthDecal;
/// A far model's picture: see-through, sorted, fogged.
constexpr uint32_t kImpostorQuad = Prim::kTranslucent | Prim::kFog | Prim::kDeferred;
/// A projected shadow: darkens what it falls on by its texture, whatever the vertex colours.
constexpr uint32_t kProjectedShadow =
    Prim::kIgnoreColour | Prim::kTranslucent | Prim::kBlendDarken | Prim::kDepthShadow;
/// The cup's mesh takes the fog.
constexpr uint32_t kCupFog = Prim::kFog;

static_assert(kOverlayMarks == 0x300000 && kFlareChain == 0xC00000 && kDebugWireframe == 0x6000000);
static_assert(kGlintWater == 0x8040000 && kFoggedTranslucent == 0x28000000 && kFoggedGlow == 0x28800000);
static_assert(kSkyPlane == 0x20300000 && kSkyRing == 0x22300000 && kGlowSprite == 0x20800000);
static_assert(kGlare == 0x20B00000 && kDetailTile == 0x21100000 && kImpostorQuad == 0x28400000);
static_assert(kProjectedShadow == 0x61A00000 && kCupFog == 0x8000000);

} // namespace SceneFlags
