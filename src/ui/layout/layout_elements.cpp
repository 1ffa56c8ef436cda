#include "ui/layout/layout_elements.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/files/zip_reader.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/resources/resource_manager.h"
#include "ui/layout/xml.h"

#include <utility>

namespace {

constexpr std::string_view kImageExtensions[] = {".bmp", ".tga"};

std::vector<FrControlDesc> ReadItems(const TiXmlElement& element)
{
    std::vector<FrControlDesc> items;
    for (const TiXmlElement* item = element.FirstChildElement("item"); item; item = item->NextSiblingElement("item"))
        items.push_back(FrControlDesc::Read(*item));
    return items;
}

FrSkinLayer ReadLayer(const TiXmlElement& element)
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

void FrFrameSkin::Read(const TiXmlElement& element)
{
    color = LeadingHex(TextAttribute(element, "color")).value_or(color);
    imagePack = TextAttribute(element, "res");
    // Even a comment takes a layer's place.
    for (const TiXmlNode* node = element.FirstChild("layer"); node && layers.size() < kMaxLayers;
         node = node->NextSibling())
        layers.push_back(node->ToElement() ? ReadLayer(*node->ToElement()) : FrSkinLayer{});
}

void FrScreenLayout::Read(const TiXmlElement& element)
{
    const TiXmlElement* base = element.FirstChildElement("base");
    if (!base)
        return;
    width = IntAttribute(*base, "width");
    height = IntAttribute(*base, "height");
    color = LeadingHex(TextAttribute(*base, "color")).value_or(0);
    background = TextAttribute(*base, "background");
    items = ReadItems(element);
}

void FrFormLayout::Read(const TiXmlElement& element)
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

FrImagePack::FrImagePack() = default;
FrImagePack::~FrImagePack() = default;

void FrImagePack::Read(const TiXmlElement& element)
{
    fileName = TextAttribute(element, "filename");
    m_images.clear();
    m_archive.reset();
    // A layout names many packs and a page draws from few: each is unpacked when it is first asked for.
    m_opened = !Resources().HasFile(fileName);
    if (m_opened)
        NoteMissingFile(fileName);
}

void FrImagePack::Open() const
{
    if (std::exchange(m_opened, true))
        return;
    auto file = Resources().ReadFile(fileName);
    if (!file)
        return;
    m_archive = ZipReader::Open(std::move(*file), fileName);
    for (size_t member = 0; m_archive && member < m_archive->Members().size(); ++member) {
        if (const auto imageName = ImageNameOf(m_archive->Members()[member].name))
            m_images[*imageName].untriedMembers.push_back(member);
    }
}

const VDib* FrImagePack::GetImage(std::string_view imageName) const
{
    if (imageName.empty())
        return nullptr;
    Open();
    if (const auto found = m_images.find(imageName); found != m_images.end()) {
        Image& image = found->second;
        for (; !image.decoded && !image.untriedMembers.empty(); image.untriedMembers.pop_back())
            image.decoded = Decode(image.untriedMembers.back());
        if (image.decoded)
            return image.decoded.get();
    }
    // A missing image just draws nothing, so only this lets a run show that its content was complete.
    NoteMissingFile(FormatText("%s?%s", imageName, fileName));
    return nullptr;
}

std::unique_ptr<VDib> FrImagePack::Decode(size_t member) const
{
    const std::optional<Bytes> bytes = m_archive->Extract(member);
    return bytes ? DecodePackMember(*bytes, fileName + '/' + m_archive->Members()[member].name) : nullptr;
}

void FrBitmapEntry::Read(const TiXmlElement& element)
{
    fileName = TextAttribute(element, "filename");
}
