/*
 * Has the model load and fit an image on its first use and keeps the resulting patch with its
 * place, so that later swaps only upload it again. Both ways of painting share one map, whose key
 * does not include the texture's handle; the cache must therefore be cleared when the model
 * changes.
 */
#include "avatar/events/texture_swaps.h"

#include "engine/core/images/dib.h"
#include "engine/model/model.h"

TextureSwapCache::TextureSwapCache() = default;
TextureSwapCache::~TextureSwapCache() = default;

void TextureSwapCache::SwapMaterial(VModel& model, std::string_view material, std::string_view image)
{
    // This makes an empty entry for a new pair. While its patch stays null, each call tries the
    // image again.
    TextureSwap& swap = m_swaps[{std::string(material), std::string(image)}];
    if (swap.patch)
        model.UpdateMaterialRect(material, *swap.patch, swap.place);
    else
        model.ReplaceMaterialImage(material, image, &swap.patch, &swap.place);
}

void TextureSwapCache::SwapTexture(VModel& model, int texture, std::string_view material, std::string_view image)
{
    TextureSwap& swap = m_swaps[{std::string(material), std::string(image)}];
    if (swap.patch)
        model.UpdateTextureRectByHandle(texture, *swap.patch, swap.place);
    else
        model.ReplaceTextureImage(texture, image, &swap.patch, &swap.place);
}

void TextureSwapCache::Clear()
{
    m_swaps.clear();
}
