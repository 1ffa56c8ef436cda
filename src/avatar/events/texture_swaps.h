// Animations blink and smile by painting small images over a model's texture, the same few again and again. This keeps
// each of them after its first use.
#pragma once

#include "engine/core/devices/pixels.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class VDib;
class VModel;

class TextureSwapCache {
public:
    TextureSwapCache();
    ~TextureSwapCache();

    /// Paints onto the texture of one of the model's mesh groups,
    void SwapMaterial(VModel& model, std::string_view material, std::string_view image);
    /// or onto a texture that stands for the material.
    void SwapTexture(VModel& model, int texture, std::string_view material, std::string_view image);
    /// For another model, whose textures may have other sizes.
    void Clear();

private:
    struct TextureSwap {
        std::unique_ptr<VDib> patch; ///< Null until the image has been loaded.
        VPixelRect place;
    };

    /// By material and image: a patch is cut to fit the texture that it was first painted on.
    std::map<std::pair<std::string, std::string>, TextureSwap> m_swaps;
};
