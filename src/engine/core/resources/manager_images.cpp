// The resource manager's images: finding the file for a name, and the quality and mask rules.
#include "base/encoding.h"
#include "base/text.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/files/zip_reader.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/images/image_edits.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"
#include "platform/message_box.h"

namespace {

// Stands between member and pack: "logo.tga?ui.zip" is logo.tga inside ui.zip.
constexpr char kPackSeparator = '?';
constexpr std::string_view kMaskCharacters = "[+";
constexpr int kLowestTextureQuality = 2;
constexpr int kLargestSideNeverHalved = 8;

// Reads the header only and gives the image its own copy of the bytes, because Prepare decodes the
// scan later, when the caller's file may be gone.
std::unique_ptr<VDib> OpenJpeg(ByteSpan file, std::string_view name)
{
    return VImage::ReadHeader({file.begin(), file.end()}, name);
}

struct ImageFormat {
    std::string_view extension;
    std::unique_ptr<VDib> (*decode)(ByteSpan file, std::string_view name);
    bool fallsBackOnPng;
};

// An extension outside this table is not loaded as an image. The PNG entry must not fall back on
// PNG, or LoadOptionalImage would call itself without end.
constexpr ImageFormat kImageFormats[] = {
    {".bmp", DecodeBmp, true},
    {".jpg", OpenJpeg, true},
    {".png", DecodePng, false},
    {".tga", DecodeTga, false},
};

const ImageFormat* FormatOf(std::string_view name)
{
    for (const ImageFormat& format : kImageFormats)
        if (EndsWithNoCase(name, format.extension))
            return &format;
    return nullptr;
}

// Both sides must exceed 8: 16x16 can be halved, 16x8 cannot. The level has to reach the number of
// the scale class, so a class with a higher number is halved at fewer levels.
bool IsHalved(const VDib& image, ScaleClass scaleClass, int qualityLevel)
{
    return scaleClass != ScaleClass::Never && qualityLevel >= static_cast<int>(scaleClass) &&
           image.Width() > kLargestSideNeverHalved && image.Height() > kLargestSideNeverHalved;
}

} // namespace

std::unique_ptr<VDib> VResourceManager::LoadImage(std::string_view name, ScaleClass scaleClass) const
{
    auto [image, missing] = LoadOptionalImage(name);
    // Only a file that is not there is noted. One that exists but cannot be decoded gives null
    // without a note.
    if (missing)
        NoteMissingFile(name);
    if (!image)
        return nullptr;
    // Halving works on pixels, so a JPEG has to be decoded first.
    if (IsHalved(*image, scaleClass, m_textureQuality))
        return image->Prepare() ? HalveImage(*image) : nullptr;
    // For ScaleClass::Never the pixels are ready on return. For the other classes an image that
    // was not halved may still be undecoded, and its user must call Prepare, as MakeNamedTexture
    // does.
    return scaleClass != ScaleClass::Never || image->Prepare() ? std::move(image) : nullptr;
}

VResourceManager::FoundImage VResourceManager::LoadOptionalImage(std::string_view name) const
{
    if (const size_t separator = name.rfind(kPackSeparator); separator != name.npos)
        return LoadOptionalPackImage(name.substr(separator + 1), name.substr(0, separator));

    const ImageFormat* const format = FormatOf(name);
    if (!format)
        return {};
    const auto file = ReadOptionalFile(name);
    // Keeps apart a file that is missing and one that is there but gives no image, since LoadImage
    // notes only the first.
    FoundImage found{file ? format->decode(*file, name) : nullptr, !file};
    // A JPEG's scan is decoded only now, and may be what fails.
    if (!format->fallsBackOnPng || (found.image && found.image->Prepare()))
        return found;

    // If "logo.bmp" is missing or broken, "logo.png" is tried. The pair counts as missing only if
    // neither file exists, so a broken BMP without a PNG twin is not noted as missing.
    name.remove_suffix(format->extension.size());
    FoundImage twin = LoadOptionalImage(std::string(name) + ".png");
    return {std::move(twin.image), found.missing && twin.missing};
}

VResourceManager::FoundImage VResourceManager::LoadOptionalPackImage(std::string_view pack,
                                                                     std::string_view member) const
{
    const auto zip = OpenOptionalZip(pack);
    // An absent pack and an absent member both count as missing. A member that cannot be extracted
    // or decoded does not.
    if (!zip || !zip->Find(member))
        return {nullptr, true};
    const auto bytes = zip->Extract(member);
    return {bytes ? DecodePackMember(*bytes, member) : nullptr, false};
}

std::unique_ptr<VDib> VResourceManager::LoadPackImage(std::string_view pack, std::string_view member) const
{
    // Going through the joined name gives pack images the same missing-file note and halving rules
    // as loose files.
    return LoadImage(std::string(member) + kPackSeparator + std::string(pack));
}

std::unique_ptr<VDib> VResourceManager::LoadBmp(std::string_view name) const
{
    // Here and in the three loaders below the method picks the decoder, whatever the extension,
    // and no PNG twin is tried.
    const auto file = ReadFile(name);
    return file ? DecodeBmp(*file, name) : nullptr;
}

std::unique_ptr<VDib> VResourceManager::LoadTga(std::string_view name) const
{
    const auto file = ReadFile(name);
    return file ? DecodeTga(*file, name) : nullptr;
}

std::unique_ptr<VDib> VResourceManager::LoadPng(std::string_view name) const
{
    const auto file = ReadFile(name);
    return file ? DecodePng(*file, name) : nullptr;
}

std::unique_ptr<VDib> VResourceManager::LoadJpeg(std::string_view name) const
{
    const auto file = ReadFile(name);
    // Only the header has been read, so call Prepare before using the pixels.
    return file ? OpenJpeg(*file, name) : nullptr;
}

// Replaces the image with one combined with its mask. "[tree.bmp" looks for "[tree_mask.bmp", or
// its PNG twin. False means that no mask was applied, and the image keeps its content.
bool VResourceManager::ApplyMaskImage(VDib& image, std::string_view name) const
{
    const size_t extension = name.rfind('.');
    if (name.find_first_of(kMaskCharacters) == name.npos || extension == name.npos)
        return false;
    const std::string maskName = std::string(name).insert(extension, "_mask");
    const auto mask = LoadOptionalImage(maskName).image;
    if (!mask || !mask->Prepare() || !image.Prepare())
        return false;
    // This only tells the user; the mask is still handed to CombineMask.
    if (mask->BitsPerPixel() > 8)
        ShowMessageBox("마스크 텍스춰는 8비트 그레이를 이용해주세요.\n0.0a"_ko, name);

    const auto combined = CombineMask(image, *mask);
    if (!combined) {
        Log("The mask %s is smaller than its image", maskName);
        return false;
    }
    image = std::move(*combined);
    return true;
}

std::unique_ptr<VDib> VResourceManager::LoadImageWithMask(std::string_view textureName, std::string_view fileName) const
{
    std::unique_ptr<VDib> image = LoadImage(fileName);
    // Only a leading mask character makes the mask compulsory, although ApplyMaskImage accepts one
    // anywhere in a name. The mask belonging to the file is tried before that of the texture, and
    // without either the result is null.
    const bool needsMask = textureName.find_first_of(kMaskCharacters) == 0;
    if (image && needsMask && !ApplyMaskImage(*image, fileName) && !ApplyMaskImage(*image, textureName))
        return nullptr;
    return image;
}

bool VResourceManager::SetTextureQuality(int level)
{
    // Affects images loaded from now on; LoadImage reads the level each time.
    m_textureQuality = level;
    return level == kLowestTextureQuality;
}
