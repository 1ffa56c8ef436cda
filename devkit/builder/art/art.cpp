/*
 * Turns the XML art sources into the images of the content build. An ArtStudio first expands the
 * templates and collects all pictures and shared definitions, and only then is anything drawn, so
 * a picture may use a definition from a source that is read after its own. BuildArt draws each
 * picture and hands it to the build, either as an image of a pack or as files of its own. Faults
 * in a picture are thrown as ContentError with its place in the sources.
 */
#include "devkit/builder/art/art.h"

#include "base/encoding.h"
#include "base/text.h"
#include "devkit/builder/art/picture_files.h"
#include "devkit/builder/art/svg.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"
#include "devkit/formats/tga_writer.h"

#include <algorithm>

namespace {

constexpr std::string_view kFolder = "art";
/// The game draws no larger image from a pack.
constexpr int kMaxPackImageSide = 256;
constexpr int kMaxSide = 4096;

Picture ReadPicture(const XmlNode& node, std::string_view pack)
{
    Picture picture{.pack = std::string(pack),
                    .name = node.Require("name"),
                    .loose = node.Get("loose") == "1",
                    .width = LeadingInt(node.Require("w")),
                    .height = LeadingInt(node.Require("h")),
                    .place = node.place};
    // A picture 300 pixels wide is refused in a pack and accepted outside one.
    const int limit = pack.empty() ? kMaxSide : kMaxPackImageSide;
    if (std::min(picture.width, picture.height) < 1 || std::max(picture.width, picture.height) > limit)
        throw ContentError("%s: the sides of \"%s\" must be 1 to %d pixels", node.place, picture.name, limit);
    for (const XmlNode& shape : node.children)
        shape.AppendTo(picture.svg);
    return picture;
}

void AddPicture(ContentBuild& build, const Picture& picture, const VDib& image)
{
    const std::string name = Utf8ToCp949(picture.name);
    // In a pack the image is a TGA whatever its name ends with, and the loose flag has no effect.
    if (!picture.pack.empty())
        return build.AddPackImage(picture.pack, name, EncodeTga(image));
    try {
        // One picture can make two files, a JPEG and its mask; both go to the same side of the
        // archive.
        for (NamedBytes& file : EncodePicture(name, image)) {
            if (picture.loose)
                build.AddLooseFile(file.name, std::move(file.bytes));
            else
                build.AddFile(file.name, std::move(file.bytes));
        }
    } catch (const std::invalid_argument& fault) {
        // The encoder knows nothing of the sources, so the place is added here.
        throw ContentError("%s: %s", picture.place, fault.what());
    }
}

} // namespace

ArtStudio::ArtStudio(const ContentBuild& build)
{
    for (const XmlNode& node : Templates::Of(build, kFolder).Expand(build.Sources(kFolder, "*.xml")))
        Collect(node, {});
}

// Walks packs recursively. A pack inside another replaces the outer name for its children, and
// definitions inside a pack are still shared by all pictures.
void ArtStudio::Collect(const XmlNode& node, std::string_view pack)
{
    if (node.tag == "picture") {
        m_pictures.push_back(ReadPicture(node, pack));
    } else if (node.tag == "pack") {
        for (const XmlNode& child : node.children)
            Collect(child, node.Require("name"));
    } else if (node.tag == "defs") {
        for (const XmlNode& definition : node.children) {
            // The key starts with "#" because Draw looks up references as they stand in the text.
            // Ids must be unique across all sources.
            const auto [entry, added] = m_definitions.try_emplace('#' + definition.Require("id"));
            if (!added)
                throw ContentError("%s: %s is already defined", definition.place, entry->first);
            definition.AppendTo(entry->second);
        }
    } else {
        throw ContentError("%s: <%s> is neither a picture nor a template", node.place, node.tag);
    }
}

std::vector<Picture> ArtStudio::Pictures(std::string_view pathPart) const
{
    std::vector<Picture> pictures = m_pictures;
    std::erase_if(pictures, [&](const Picture& picture) { return !Contains(picture.place, pathPart); });
    return pictures;
}

VDib ArtStudio::Draw(const Picture& picture) const
{
    // Only the definitions that it refers to, and those that they refer to: the text grows while it is searched.
    std::string svg = picture.svg + "<defs>";
    std::vector<const std::string*> taken;
    // A reference runs from "#" to the next bracket or quote, which covers both url(#glow) and
    // href="#glow". A colour such as "#a9bccd" is looked up too and normally matches nothing. Each
    // definition is taken once, so two that refer to each other cannot keep the loop going.
    for (size_t mark = svg.find('#'); mark != svg.npos; mark = svg.find('#', mark + 1)) {
        const auto used = m_definitions.find(svg.substr(mark, svg.find_first_of(")\"", mark) - mark));
        if (used != m_definitions.end() && std::ranges::count(taken, &used->second) == 0)
            svg += *taken.emplace_back(&used->second);
    }
    try {
        return RenderSvg(svg + "</defs>", picture.width, picture.height);
    } catch (const std::invalid_argument& fault) {
        throw ContentError("%s: %s", picture.place, fault.what());
    }
}

VDib ArtStudio::DrawContactSheet(const std::vector<Picture>& pictures, int zoom) const
{
    constexpr int kWidth = 1640;
    constexpr int kGap = 8;
    constexpr int kCaptionHeight = 14;
    constexpr int kCaptionLetterWidth = 6;

    Picture sheet{.width = kWidth, .svg = R"(<rect width="100%" height="100%" fill="#a9bccd"/>)"};
    int x = kGap;
    int y = kGap;
    for (const Picture& picture : pictures) {
        // The wider of picture and caption counts: 32 pixels at zoom 2 under a name of 15 letters
        // take 90, not 64, and the next picture starts 98 further on.
        const int width = std::max(picture.width * zoom, static_cast<int>(picture.name.size()) * kCaptionLetterWidth);
        if (x + width > kWidth) {
            x = kGap;
            // The sheet's height so far is the bottom of its tallest picture plus the gap, which
            // is where a new row can start.
            y = sheet.height;
        }
        // The inner svg element scales the picture by its viewBox, so its shapes keep their own
        // coordinates. The caption sits in the strip above it.
        sheet.svg += FormatText(R"-(<g transform="translate(%d %d)"><text y="-4" font-size="10">%s</text>)-"
                                R"-(<svg width="%d" height="%d" viewBox="0 0 %d %d">)-",
                                x, y + kCaptionHeight, picture.name, picture.width * zoom, picture.height * zoom,
                                picture.width, picture.height);
        sheet.svg += picture.svg + "</svg></g>";
        x += width + kGap;
        sheet.height = std::max(sheet.height, y + kCaptionHeight + picture.height * zoom + kGap);
    }
    return Draw(sheet);
}

void BuildArt(ContentBuild& build)
{
    const ArtStudio studio(build);
    for (const Picture& picture : studio.Pictures())
        AddPicture(build, picture, studio.Draw(picture));
}
