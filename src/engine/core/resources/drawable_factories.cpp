// The resource manager's factories for views, sprites, quads and fonts.
#include "base/text.h"
#include "engine/core/fonts/bitmap_font16.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/fonts/sheet_font.h"
#include "engine/core/render/billboard.h"
#include "engine/core/render/effect.h"
#include "engine/core/render/ortho_view.h"
#include "engine/core/render/sky_box.h"
#include "engine/core/render/textured_quad.h"
#include "engine/core/resources/resource_manager.h"

namespace {

// The owner is set before the factories below load anything into the resource.
template <class Resource>
std::unique_ptr<Resource> MakeOwnedBy(VResourceManager* owner)
{
    auto resource = std::make_unique<Resource>();
    resource->SetOwner(owner);
    return resource;
}

} // namespace

std::unique_ptr<VRenderView> VResourceManager::CreateRenderView(std::string_view kind)
{
    // Both "Ortho" and "ortho" contain these letters; a kind without them, an empty one included,
    // gives the plain view.
    return Contains(kind, "rth") ? MakeOwnedBy<VOrthoView>(this) : MakeOwnedBy<VRenderView>(this);
}

std::unique_ptr<VSprite> VResourceManager::CreateSprite(std::string_view imageName, uint32_t flags)
{
    auto sprite = MakeOwnedBy<VSprite>(this);
    // An empty name is no failure: the caller gets a sprite without an image. Null means that a
    // name was given and SetImage refused it.
    return imageName.empty() || sprite->SetImage(imageName, flags) ? std::move(sprite) : nullptr;
}

std::unique_ptr<VSprite> VResourceManager::CreateSpriteWhenDrawn(std::string_view imageName, uint32_t flags)
{
    auto sprite = MakeOwnedBy<VSprite>(this);
    return imageName.empty() || sprite->SetImageWhenDrawn(imageName, flags) ? std::move(sprite) : nullptr;
}

std::unique_ptr<VSprite> VResourceManager::CreateSpriteFromImage(std::string_view name, const VDib& image,
                                                                 uint32_t flags)
{
    auto sprite = MakeOwnedBy<VSprite>(this);
    // With an empty name the image is not used at all, and the sprite comes back without one.
    return name.empty() || sprite->SetImageFromDib(name, image, flags) ? std::move(sprite) : nullptr;
}

std::unique_ptr<VFont> VResourceManager::CreateFont()
{
    return MakeOwnedBy<VFont>(this);
}

std::unique_ptr<VEffect> VResourceManager::CreateEffect(std::string_view textureName, uint32_t flags, int cellWidth,
                                                        int cellHeight)
{
    auto effect = MakeOwnedBy<VEffect>(this);
    // The result of Create is not looked at, so the caller gets an effect and not null, whatever
    // became of the texture.
    effect->Create(textureName, flags, cellWidth, cellHeight);
    return effect;
}

std::unique_ptr<VBillboard> VResourceManager::CreateBillboard(std::string_view textureName, uint32_t flags)
{
    auto billboard = MakeOwnedBy<VBillboard>(this);
    return billboard->LoadTexture(textureName, flags) ? std::move(billboard) : nullptr;
}

std::unique_ptr<VTexturedQuad> VResourceManager::CreateTexturedQuad(std::string_view textureName, uint32_t flags,
                                                                    int quadCount)
{
    auto quads = MakeOwnedBy<VTexturedQuad>(this);
    return quads->Init(textureName, flags, quadCount) ? std::move(quads) : nullptr;
}

std::unique_ptr<VSkyBox> VResourceManager::CreateSkyBox(std::string_view baseName)
{
    auto skyBox = MakeOwnedBy<VSkyBox>(this);
    // Load answers 0 for success here, unlike the loaders above that answer true.
    return skyBox->Load(baseName) == 0 ? std::move(skyBox) : nullptr;
}

// The font registered under the name serves as a master. Each call registers a fresh clone under
// the same name and returns it, so callers do not share one font object. Null means that there is
// no such font or that it could not be cloned. The table owns the clone; the caller gives it back
// through ReleaseFont.
VFontBase* VResourceManager::FindFontByName(std::string_view name)
{
    const auto* master = static_cast<const VFontBase*>(m_fonts.Find(name));
    std::unique_ptr<VFontBase> clone = master ? master->Clone() : nullptr;
    if (!clone)
        return nullptr;
    clone->SetOwner(this);
    return m_fonts.Add(name, std::move(clone));
}

// Clones a registered font of any class, and makes a VSheetFont only for a name not yet known.
// That font is registered whatever Load reports, so later calls for the name clone it instead of
// loading again.
VFontBase* VResourceManager::CreateFontByName(std::string_view name)
{
    if (VFontBase* clone = FindFontByName(name))
        return clone;
    auto font = MakeOwnedBy<VSheetFont>(this);
    font->Load(name);
    return m_fonts.Add(name, std::move(font));
}

VGlyphFont* VResourceManager::CreateGlyphFont(std::string_view name)
{
    // The name may belong to a font of another class, so the class is tested before cloning. The
    // static_cast relies on Clone returning the class of its master. If the class differs, a new
    // VGlyphFont is loaded and added under the same name.
    if (dynamic_cast<VGlyphFont*>(m_fonts.Find(name)))
        return static_cast<VGlyphFont*>(FindFontByName(name));
    auto font = MakeOwnedBy<VGlyphFont>(this);
    return font->Load(name) ? m_fonts.Add(name, std::move(font)) : nullptr;
}

VBitmapFont16* VResourceManager::CreateFileFont(std::string_view name)
{
    if (dynamic_cast<VBitmapFont16*>(m_fonts.Find(name)))
        return static_cast<VBitmapFont16*>(FindFontByName(name));
    auto font = MakeOwnedBy<VBitmapFont16>(this);
    // This Load answers 0 for success, while that of VGlyphFont answers true. A font that fails to
    // load is destroyed here and not registered.
    return font->Load(name) == 0 ? m_fonts.Add(name, std::move(font)) : nullptr;
}

void VResourceManager::ReleaseFont(VFontBase* font)
{
    m_fonts.Release(font);
}
