// The resource manager's textures: making, sharing and rewriting them.
#include "base/text.h"
#include "engine/core/devices/texture_flags.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/images/image_edits.h"
#include "engine/core/resources/resource_manager.h"

#include <algorithm>

namespace {

constexpr std::string_view kUnnamedTexture = "Unknown";
constexpr int kWhiteTextureSize = 32;

/// Whatever the file holds. Content is laid out against this size.
constexpr VPixelEdges kDdsEdges{0, 0, 256, 256};

// Characters in a name switch flags: "{" trades mipmaps for the colour key, "!" adds the second
// stage, and a name may hold both.
uint32_t WithModeCharacters(uint32_t flags, std::string_view name)
{
    if (name.find('{') != name.npos)
        flags = (flags & ~TextureFlag::kMipmaps) | TextureFlag::kColourKey;
    if (name.find('!') != name.npos)
        flags |= TextureFlag::kSecondStage;
    return flags;
}

bool NamesDdsFile(std::string_view name)
{
    // The extension may stand anywhere in the name, in any letter case.
    return Contains(ToLowerAscii(name), ".dds");
}

} // namespace

// Returns a handle, or 0 if there is no texture. Each success counts as one reference, to be given
// back through ReleaseTexture.
int VResourceManager::LoadTexture(std::string_view name, uint32_t flags, ScaleClass scaleClass, std::string_view alias)
{
    // Under a different alias the file name is not looked up. CreateTexture still shares a texture
    // registered under that alias, but only after the image has been loaded.
    if (alias.empty() || EqualsNoCase(alias, name))
        if (const std::optional<int> shared = ShareTexture(name))
            return *shared;

    const std::string_view registeredName = alias.empty() ? name : alias;
    // A name ending in ".dds" has no entry in kImageFormats, so LoadImage gives null and the file
    // goes to the device undecoded.
    if (const auto image = LoadImage(name, scaleClass))
        return MakeNamedTexture(*image, name, registeredName, flags);
    if (const auto file = NamesDdsFile(name) ? ReadFile(name) : std::nullopt)
        return CreateTextureFromMemory(*file, registeredName, flags);
    return 0;
}

// Finds the size without making a texture or adding a reference. It asks the registered textures
// first, then earlier measurements, and loads the file only as a last resort.
std::optional<VPixelEdges> VResourceManager::MeasureTexture(std::string_view name)
{
    if (const TextureRecord* const texture = name.empty() ? nullptr : m_textures.Find(name))
        return texture->source;
    if (const auto measured = m_measuredTextures.find(std::string(name)); measured != m_measuredTextures.end())
        return measured->second;

    std::optional<VPixelEdges> edges;
    if (const auto image = LoadImage(name))
        edges = VPixelEdges{0, 0, image->Width(), image->Height()};
    else if (NamesDdsFile(name) && ReadFile(name))
        edges = kDdsEdges;
    // Only successes are remembered, so a name that could not be measured is loaded again next
    // time.
    if (edges)
        m_measuredTextures.emplace(name, *edges);
    return edges;
}

int VResourceManager::LoadTextureFromImage(VDib& image, std::string_view name, uint32_t flags)
{
    // If the name is already registered the given image is ignored, even if its pixels differ.
    const std::optional<int> shared = ShareTexture(name);
    return shared ? *shared : MakeNamedTexture(image, name, name, flags);
}

// The file name decides the mask and the mode characters, the registered name only how the texture
// is found later. An alias containing "{" therefore has no effect on the flags.
int VResourceManager::MakeNamedTexture(VDib& image, std::string_view fileName, std::string_view registeredName,
                                       uint32_t flags)
{
    if (!image.Prepare())
        return 0;
    // Having no mask is normal, so the result is not tested.
    ApplyMaskImage(image, fileName);
    return CreateTexture(registeredName, image, WithModeCharacters(flags, fileName));
}

// Shares the texture if the name is known, whatever image or part is passed. Otherwise it makes
// one from the image, or from the part alone.
int VResourceManager::CreateTexture(std::string_view name, const VDib& image, uint32_t flags,
                                    const std::optional<VPixelEdges>& part)
{
    if (const std::optional<int> shared = ShareTexture(name))
        return *shared;
    if (!m_device || !image.HasPixels())
        return 0;

    // The part's right and bottom are inclusive: 0, 0, 31, 31 becomes 0, 0, 32, 32 and crops 32x32
    // pixels.
    if (part) {
        // The record's edges are exclusive, as those of a whole image are.
        const VPixelEdges edges{part->left, part->top, part->right + 1, part->bottom + 1};
        const auto cropped =
            CropImage(image, {edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top});
        if (!cropped)
            return 0;
        // A part is registered as kUnnamedTexture and not under the given name, so asking for that
        // name again does not share it.
        return m_textures.Add(kUnnamedTexture, MakeDeviceTexture(*cropped, flags, true), edges);
    }
    // With kNotUploaded the texture gets its size from the image but no pixels; a later upload has
    // to supply them.
    const int handle = MakeDeviceTexture(image, flags, !(flags & TextureFlag::kNotUploaded));
    return m_textures.Add(name.empty() ? kUnnamedTexture : name, handle, {0, 0, image.Width(), image.Height()});
}

int VResourceManager::CreateTextureFromMemory(ByteSpan ddsFile, std::string_view name, uint32_t flags)
{
    // Nothing is shared here: each call with a device makes another texture and adds another
    // record.
    return m_device ? m_textures.Add(name, m_device->CreateTextureFromDds(ddsFile, flags), kDdsEdges) : 0;
}

std::optional<int> VResourceManager::ShareTexture(std::string_view name)
{
    TextureRecord* const texture = name.empty() ? nullptr : m_textures.Find(name);
    if (!texture)
        return std::nullopt;
    // The new holder owes one ReleaseTexture for this.
    ++texture->referenceCount;
    return texture->handle;
}

// The caller must have tested m_device. A handle of 0 passes through, because UploadImage refuses
// it.
int VResourceManager::MakeDeviceTexture(const VDib& image, uint32_t flags, bool fill)
{
    const int handle = m_device->CreateTexture(image.Width(), image.Height(), flags);
    if (fill)
        UploadImage(handle, image);
    return handle;
}

void VResourceManager::ReleaseTexture(int handle)
{
    TextureRecord* const texture = m_textures.FindByHandle(handle);
    // With two holders the first release lowers the count to 1 and stops here; the second brings
    // it to 0 and frees the texture.
    if (!texture || --texture->referenceCount > 0)
        return;
    if (m_device && handle != 0)
        m_device->ReleaseTexture(handle);
    m_textures.Remove(*texture);
}

void VResourceManager::ReleaseAllTextures()
{
    // The white texture has no record, so the loop below would not reach it.
    if (m_device && m_whiteTexture != 0)
        m_device->ReleaseTexture(m_whiteTexture);
    // Each pass gives back one reference of the first record, so a texture with three holders
    // takes three passes.
    while (!m_textures.Records().empty())
        ReleaseTexture(m_textures.Records().front().handle);
}

// Made on first demand and kept outside the records, so ReleaseTexture does not find it and
// callers need not count references.
int VResourceManager::GetWhiteTexture()
{
    if (m_device && m_whiteTexture == 0) {
        VDib white(kWhiteTextureSize, kWhiteTextureSize, 24);
        // In 24 bits every byte is a colour channel, so filling them all with 255 gives white.
        std::ranges::fill(white.Pixels(), UINT8_MAX);
        m_whiteTexture = MakeDeviceTexture(white, 0, true);
    }
    return m_whiteTexture;
}

int VResourceManager::GetTextureWidth(int handle) const
{
    const TextureRecord* const texture = m_textures.FindByHandle(handle);
    // A record can carry handle 0 if the device made no texture; such a one reports no size.
    return texture && handle != 0 ? texture->Width() : 0;
}

int VResourceManager::GetTextureHeight(int handle) const
{
    const TextureRecord* const texture = m_textures.FindByHandle(handle);
    return texture && handle != 0 ? texture->Height() : 0;
}

// Copies without scaling, starting at the image's first row and column. For a 64x64 image and the
// target 10, 10, 42, 42, a block of 32x32 goes to 10, 10.
bool VResourceManager::UploadImage(int handle, const VDib& image, const std::optional<VPixelEdges>& target)
{
    if (!m_device || handle == 0 || !image.HasPixels())
        return false;
    const VPixelEdges edges = target.value_or(VPixelEdges{0, 0, image.Width(), image.Height()});
    VPixels picture = image.AsPixels();
    // The clamp keeps the copy inside the image when the target is larger, and turns reversed
    // edges into an empty size.
    picture.width = std::clamp(edges.right - edges.left, 0, picture.width);
    picture.height = std::clamp(edges.bottom - edges.top, 0, picture.height);
    return m_device->UploadTexture(handle, picture, edges.left, edges.top);
}

// Uploads full-width rows from top up to but not including bottom, to the same height in the
// texture. Rows -5 to 20 are cut to 0 to 20, while an empty range gives false.
bool VResourceManager::UploadImageRows(int handle, const VDib& image, int top, int bottom)
{
    top = std::max(top, 0);
    bottom = std::min(bottom, image.Height());
    if (!m_device || handle == 0 || !image.HasPixels() || top >= bottom)
        return false;
    VPixels rows = image.AsPixels();
    rows.rows += static_cast<ptrdiff_t>(top) * rows.stride;
    rows.height = bottom - top;
    return m_device->UploadTexture(handle, rows, 0, top);
}

bool VResourceManager::UploadImagePart(int handle, const VDib& image, const VPixelRect& part, int x, int y)
{
    // Unlike UploadImageRows, this refuses a part that sticks out instead of cutting it. The place
    // x, y in the texture is not tested here.
    const bool inside = part.x >= 0 && part.y >= 0 && part.width > 0 && part.height > 0 &&
                        part.x + part.width <= image.Width() && part.y + part.height <= image.Height();
    if (!m_device || handle == 0 || !image.HasPixels() || !inside)
        return false;
    VPixels pixels = image.AsPixels();
    // The stride stays that of the whole image, so only the start moves: with a stride of 256 and
    // 4 bytes a pixel, part 4, 2 begins 2 * 256 + 4 * 4 = 528 bytes in.
    pixels.rows +=
        static_cast<ptrdiff_t>(part.y) * pixels.stride + static_cast<ptrdiff_t>(part.x) * image.BytesPerPixel();
    pixels.width = part.width;
    pixels.height = part.height;
    return m_device->UploadTexture(handle, pixels, x, y);
}

bool VResourceManager::UpdateTextureRect(std::string_view textureName, const VDib& image, const VPixelRect& target)
{
    return UploadPatch(FindTexture(textureName), image, target);
}

bool VResourceManager::UpdateTextureRectByHandle(int handle, const VDib& image, const VPixelRect& target)
{
    return UploadPatch(FindTextureByHandle(handle), image, target);
}

// Refuses unless the target's right and bottom edges and the whole image's size fit the texture.
// In a 64x64 texture a 16x16 image may go to 48, 48, since 48 + 16 = 64. A null texture gives
// false, so callers pass their lookup straight on.
bool VResourceManager::UploadPatch(const TextureRecord* texture, const VDib& image, const VPixelRect& target)
{
    const VPixelEdges edges{target.x, target.y, target.x + target.width, target.y + target.height};
    return texture && std::max(edges.right, image.Width()) <= texture->Width() &&
           std::max(edges.bottom, image.Height()) <= texture->Height() && UploadImage(texture->handle, image, edges);
}

bool VResourceManager::ReplaceTextureImage(std::string_view textureName, std::string_view fileName,
                                           std::unique_ptr<VDib>* patch, VPixelRect* patchRect)
{
    const TextureRecord* const texture = FindTexture(textureName);
    return texture && ReplacePatch(*texture, textureName, fileName, patch, patchRect);
}

bool VResourceManager::ReplaceTextureImageByHandle(int handle, std::string_view fileName, std::unique_ptr<VDib>* patch,
                                                   VPixelRect* patchRect)
{
    const TextureRecord* const texture = FindTextureByHandle(handle);
    return texture && ReplacePatch(*texture, texture->name, fileName, patch, patchRect);
}

// True means that the new image has the texture's size, even if FindKeyedRect found nothing to
// upload.
bool VResourceManager::ReplacePatch(const TextureRecord& texture, std::string_view textureName,
                                    std::string_view fileName, std::unique_ptr<VDib>* patch, VPixelRect* patchRect)
{
    std::unique_ptr<VDib> image = LoadImageWithMask(textureName, fileName);
    if (!image)
        return false;
    const bool sizeMatches = image->Width() == texture.Width() && image->Height() == texture.Height();
    // Only the found rectangle is written, at its own place, so the texture keeps its pixels
    // around it.
    if (const auto rect = sizeMatches ? FindKeyedRect(*image) : std::nullopt) {
        image = CropImage(*image, *rect);
        UploadPatch(&texture, *image, *rect);
        if (patchRect)
            *patchRect = *rect;
    }
    // The caller gets the cropped image, or the whole one if sizes differ or no rectangle was
    // found; in those cases patchRect is left untouched.
    if (patch)
        *patch = std::move(image);
    return sizeMatches;
}

// Refills the existing device textures, so handles and reference counts stay as they are. A
// texture whose image cannot be loaded by its registered name keeps its content; this includes
// those called kUnnamedTexture, which has no image extension.
void VResourceManager::ReloadAllTextures()
{
    for (const TextureRecord& texture : m_textures.Records()) {
        std::unique_ptr<VDib> image = LoadOptionalImage(texture.name).image;
        if (!image || !image->Prepare())
            continue;
        ApplyMaskImage(*image, texture.name);
        // The record keeps the size the texture was made with, which reveals halving: a file of
        // 256x128 against a record of 128x64.
        const bool wasHalved = image->Width() / 2 == texture.Width() && image->Height() / 2 == texture.Height();
        // The halved image is a temporary that lives until the upload call has returned.
        UploadImage(texture.handle, wasHalved ? *HalveImage(*image) : *image);
    }
}
