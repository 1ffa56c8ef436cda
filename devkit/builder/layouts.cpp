/*
 * Writes one CP949 XML file for each folder of layouts, with the shared elements ahead of the
 * folder's own. Templates are expanded first, then the pictures that items name are looked up in
 * the image packs that the build holds by then. A pack added later would be missed, so the art has
 * to be built before.
 */
#include "base/encoding.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"
#include "devkit/builder/xml/templates.h"
#include "platform/files.h"

#include <algorithm>

namespace {

constexpr std::string_view kFolder = "layouts";
/// What lies here goes into every layout file.
constexpr std::string_view kCommonFolder = "common";
constexpr std::string_view kImageParams[] = {"normal", "over", "selected", "rnormal", "rover", "rselected", "bgimg"};

/// The game draws nothing for a misspelt image, and says nothing either.
void CheckImages(ContentBuild& build, const XmlNode& item)
{
    if (item.Get("type") == "FRAME")
        return;
    const auto pack = build.Packs().find(std::string(item.Get("id")));
    for (const XmlNode& param : item.children) {
        // Pack images are stored under CP949 names while the XML is UTF-8, so the name is
        // converted before the lookup.
        const std::string image = Utf8ToCp949(param.Get("var"));
        if (image.empty() || std::ranges::count(kImageParams, param.Get("name")) == 0)
            continue;
        if (pack == build.Packs().end() || !pack->second.contains(image))
            build.Warn(FormatText("%s: \"%s\" has no picture \"%s\"", item.place, item.Get("id"), param.Get("var")));
    }
}

std::string ElementsOf(ContentBuild& build, const Templates& templates, std::string_view folder)
{
    std::string xml;
    for (const XmlNode& element : templates.Expand(build.Sources(FormatText("%s/%s", kFolder, folder), "*.xml"))) {
        for (const XmlNode& item : element.children)
            CheckImages(build, item);
        element.AppendTo(xml);
        xml += '\n';
    }
    return xml;
}

} // namespace

void BuildLayouts(ContentBuild& build)
{
    Templates templates = Templates::Of(build, kFolder);
    std::string packNames;
    for (const auto& pack : build.Packs())
        packNames += pack.first + ' ';
    // Has to be set before the first expansion below. Packs "a" and "b" give "a b ".
    templates.SetConstant("all_packs", packNames);

    // Expanded once for all layouts, so a flaw in the shared elements is warned of once and not
    // again for each folder.
    const std::string common = ElementsOf(build, templates, kCommonFolder);
    for (const std::string& folder : ListFolders(build.SourcePath(kFolder))) {
        if (folder == kCommonFolder)
            continue;
        const std::string xml = "<resource>\n" + common + ElementsOf(build, templates, folder) + "</resource>\n";
        build.AddFile(folder + ".xml", ToBytes(Utf8ToCp949(xml)));
    }
}
