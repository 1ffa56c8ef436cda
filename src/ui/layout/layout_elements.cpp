#include "ui/layout/layout_elements.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/files/zip_reader.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/resources/resource_manager.h"
#include "ui/layout/xml.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

constexpr std::string_view kImageExtensions[] = {".bmp", ".tga"};

std::vector<FrControlDesc> ReadItems(pugi::xml_node element)
{
    std::vector<FrControlDesc> items;
    for (pugi::xml_node item = element.child("item"); item; item = item.next_sibling("item"))
        items.push_back(FrControlDesc::Read(item));
    return items;
}

FrSkinLayer ReadLayer(pugi::xml_node element)
{
    // Sixteen bits, like an item's edges, so that any value can be negated.
    const auto aboveBottom = static_cast<int16_t>(IntAttribute(element, "bottompos"));
    return {.type = IntAttribute(element, "type"),
            .pos = aboveBottom != 0 ? -aboveBottom : IntAttribute(element, "pos"),
            .height = IntAttribute(element, "height"),
            .invisible = IntAttribute(element, "invisible") != 0};
}

/// A member's name without its extension, if it is an image.
std::optional<std::string> ImageNameOf(std::string_view member)
{
    for (const std::string_view extension : kImageExtensions) {
        if (EndsWithNoCase(member, extension))
            return std::string(member.substr(0, member.size() - extension.size()));
    }
    return std::nullopt;
}

} // namespace

void FrFrameSkin::Read(pugi::xml_node element)
{
    color = LeadingHex(TextAttribute(element, "color")).value_or(color);
    imagePack = TextAttribute(element, "res");
    // Even a comment takes a layer's place.
    for (pugi::xml_node node = element.child("layer"); node && layers.size() < kMaxLayers; node = node.next_sibling())
        layers.push_back(node.type() == pugi::node_element ? ReadLayer(node) : FrSkinLayer{});
}

void FrScreenLayout::Read(pugi::xml_node element)
{
    const pugi::xml_node base = element.child("base");
    if (!base)
        return;
    width = IntAttribute(base, "width");
    height = IntAttribute(base, "height");
    color = LeadingHex(TextAttribute(base, "color")).value_or(0);
    background = TextAttribute(base, "background");
    items = ReadItems(element);
}

void FrFormLayout::Read(pugi::xml_node element)
{
    caption = TextAttribute(element, "caption");
    description = LocalAttribute(element, "description");
    std::vector<int> size = IntsAttribute(element, "size");
    size.resize(2);
    width = size[0];
    height = size[1];

    frame.kind = ControlKind::Frame;
    frame.id = TextAttribute(element, "frame");
    frame.flag = 1;
    frame.right = static_cast<int16_t>(width);
    frame.bottom = static_cast<int16_t>(height);
    items = ReadItems(element);
}

/// The pictures of one pack file. Its directory is read when a picture is first asked for, and the archive stays open
/// from then on, so that decoding a picture reads that member's bytes alone and no archive bytes are kept between.
class FrImagePack::Archive {
public:
    explicit Archive(std::string fileName) : m_fileName(std::move(fileName)) {}

    static std::shared_ptr<Archive> Shared(std::string_view fileName);
    const VDib* GetImage(std::string_view imageName);

private:
    class Picture;
    struct Image {
        std::vector<size_t> untriedMembers; ///< Those of this name. The last sound one counts.
        std::unique_ptr<Picture> decoded;
    };

    std::unique_ptr<VDib> Decode(size_t member) const;

    std::string m_fileName;
    bool m_indexed = false;
    std::unique_ptr<ZipReader> m_zip; ///< Null until indexed, and if the file is no zip archive.
    std::map<std::string, Image, std::less<>> m_images;
};

/// A picture of the pack whose pixels are decoded from the pack when it is drawn, and go again once they are on the
/// UI's atlas, to be decoded anew when they are next needed, such as after its atlas page was emptied or the device was
/// lost.
class FrImagePack::Archive::Picture final : public VDib {
public:
    Picture(VDib&& decoded, const Archive& archive, size_t member)
        : VDib(std::move(decoded)), m_archive(archive), m_member(member)
    {
    }

    bool Prepare() override
    {
        if (HasPixels())
            return true;
        auto decoded = m_archive.Decode(m_member);
        // The measures were handed out with the first decoding, so another file under this name is not taken.
        if (decoded && decoded->Width() == Width() && decoded->Height() == Height() &&
            decoded->BitsPerPixel() == BitsPerPixel())
            static_cast<VDib&>(*this) = std::move(*decoded);
        return HasPixels();
    }

    void ReleasePixels() override { DropPixels(); }

private:
    const Archive& m_archive; ///< which outlives its pictures
    size_t m_member;
};

std::shared_ptr<FrImagePack::Archive> FrImagePack::Archive::Shared(std::string_view fileName)
{
    // The archives' names ignore case, so "frames.bres" and "FRAMES.bres" are the one file.
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Archive>, std::less<>> archives;

    const std::lock_guard lock(mutex);
    std::erase_if(archives, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<Archive>& entry = archives[ToLowerAscii(fileName)];
    std::shared_ptr<Archive> archive = entry.lock();
    if (!archive)
        entry = archive = std::make_shared<Archive>(std::string(fileName));
    return archive;
}

const VDib* FrImagePack::Archive::GetImage(std::string_view imageName)
{
    if (!std::exchange(m_indexed, true)) {
        m_zip = Resources().OpenZip(m_fileName);
        for (size_t member = 0; m_zip && member < m_zip->Members().size(); ++member) {
            if (const auto name = ImageNameOf(m_zip->Members()[member].name))
                m_images[*name].untriedMembers.push_back(member);
        }
    }
    const auto found = m_images.find(imageName);
    if (found == m_images.end())
        return nullptr;
    Image& image = found->second;
    for (; !image.decoded && !image.untriedMembers.empty(); image.untriedMembers.pop_back()) {
        const size_t member = image.untriedMembers.back();
        if (auto decoded = Decode(member)) {
            image.decoded = std::make_unique<Picture>(std::move(*decoded), *this, member);
            // Many pictures are asked for by controls that are not shown yet, or never: until one is drawn it keeps
            // only its measures.
            image.decoded->ReleasePixels();
        }
    }
    return image.decoded.get();
}

std::unique_ptr<VDib> FrImagePack::Archive::Decode(size_t member) const
{
    const std::optional<Bytes> bytes = m_zip->Extract(member);
    return bytes ? DecodePackMember(*bytes, m_fileName + '/' + m_zip->Members()[member].name) : nullptr;
}

FrImagePack::FrImagePack() = default;
FrImagePack::~FrImagePack() = default;

void FrImagePack::Read(pugi::xml_node element)
{
    fileName = TextAttribute(element, "filename");
    m_archive.reset();
    // A layout names many packs and a page draws from few: each is unpacked when it is first asked for.
    if (Resources().HasFile(fileName))
        m_archive = Archive::Shared(fileName);
    else
        NoteMissingFile(fileName);
}

const VDib* FrImagePack::GetImage(std::string_view imageName) const
{
    if (imageName.empty())
        return nullptr;
    if (const VDib* image = m_archive ? m_archive->GetImage(imageName) : nullptr)
        return image;
    // A missing image just draws nothing, so only this lets a run show that its content was complete.
    NoteMissingFile(FormatText("%s?%s", imageName, fileName));
    return nullptr;
}

void FrBitmapEntry::Read(pugi::xml_node element)
{
    fileName = TextAttribute(element, "filename");
}
