/*
 * Turns a primitive's flags word into a RenderState by reading one field of bits at a time.
 * StateFor gathers the answers of the small helpers and adds the shader features that follow from
 * them. States are compared with == to decide what can share a draw call, so details that do not
 * matter are left at their defaults.
 */
#include "device/video/render_state.h"

#include "base/color.h"
#include "device/video/shaders.h"
#include "device/video/texture_store.h"
#include "engine/core/devices/primitive_flags.h"

namespace {

bool UsesTextureAlpha(uint32_t flags, Source source)
{
    return source == Source::Polygon || (flags & Prim::kSortedTranslucent);
}

Blend BlendFor(uint32_t flags, Source source)
{
    switch (flags & Prim::kBlendMask) {
    case Prim::kBlendAdd: return Blend::Add;
    case Prim::kBlendMultiply: return Blend::Multiply;
    case Prim::kBlendDarken: return Blend::Darken;
    // The three blend flags win over translucency: a sorted translucent primitive that also has
    // kBlendAdd gets Add.
    default: return UsesTextureAlpha(flags, source) ? Blend::Normal : Blend::None;
    }
}

Depth DepthFor(uint32_t flags)
{
    switch (flags & Prim::kDepthMask) {
    case Prim::kDepthOff: return Depth::Off;
    case Prim::kDepthDecal:
    case Prim::kDepthShadow: return Depth::Decal;
    // Blended and translucent surfaces are tested against the depth buffer but not written to it,
    // so they do not hide what is drawn behind them later.
    default: return flags & (Prim::kBlendMask | Prim::kTranslucent) ? Depth::Test : Depth::Write;
    }
}

Shape ShapeFor(uint32_t flags)
{
    switch (flags & Prim::kKindMask) {
    case Prim::kLines: return Shape::Lines;
    case Prim::kWireframe: return Shape::Wireframe;
    default: return Shape::Filled;
    }
}

TextureBinding BindingFor(const GlTexture& texture, uint32_t flags)
{
    if (!texture.object.Name())
        return {};
    TextureBinding binding{texture.object.Name()};
    // kNearest rules out mipmaps, even for a texture that has them.
    if (flags & Prim::kNearest)
        binding.sampling |= TextureBinding::kNearest;
    else if (texture.mipmapped)
        binding.sampling |= TextureBinding::kMipmaps;
    // Clamping is one value of the kind field, not a bit of its own, so it cannot be combined with
    // lines or wireframe.
    if ((flags & Prim::kKindMask) == Prim::kClampUV)
        binding.sampling |= TextureBinding::kClamp;
    return binding;
}

} // namespace

RenderState StateFor(uint32_t flags, Source source, const TextureStore& textures, const Fog* fog)
{
    const GlTexture& texture = textures.Get(Prim::Texture(flags));
    RenderState state{.first = BindingFor(texture, flags),
                      .second = BindingFor(textures.Get(Prim::SecondTexture(flags)), flags),
                      .blend = BlendFor(flags, source),
                      .depth = DepthFor(flags),
                      .shape = ShapeFor(flags)};
    if (state.first.name) {
        state.features |= Feature::kTexture;
        if (UsesTextureAlpha(flags, source))
            state.features |= Feature::kTextureAlpha;
        if ((flags & Prim::kAlphaTest) || texture.colourKeyed)
            state.features |= Feature::kCutOut;
    }
    if (state.second.name)
        state.features |= flags & Prim::kAddSecondTexture ? Feature::kAddSecond : Feature::kMultiplySecond;
    // The fog's range and colour are copied just for primitives that use it; otherwise a change of
    // fog would part states that draw alike.
    if (fog && (flags & Prim::kFog)) {
        state.features |= flags & Prim::kBlendMask ? Feature::kFogToNothing : Feature::kFogToColour;
        state.fog = *fog;
    }
    return state;
}

uint32_t IgnoredColourBits(uint32_t flags, Source source)
{
    const bool white = flags & Prim::kIgnoreColour;
    // An indexed primitive with none of these flags yields kAlphaMask: its alpha is taken as full
    // and its RGB counts. A polygon with kIgnoreColour alone yields both masks, opaque white.
    const bool alphaCounts = (flags & Prim::kTranslucent) || (source == Source::Polygon && !white);
    return (white ? kRgbMask : 0) | (alphaCounts ? 0 : kAlphaMask);
}

bool IsDeferred(uint32_t flags)
{
    return (flags & Prim::kDeferred) && DepthFor(flags) != Depth::Off;
}
