/*
 * Builds the list of elements that the UI looks up by kind and name. ParseFile and ParseElement
 * call each other when an include is met, so included elements land at the place of the include.
 * The new list grows beside the old one, from which TakeReusable moves image packs and bitmaps
 * across. The first failure ends the enclosing files as well. Pointers from the finders last until
 * the next Load.
 */
#include "ui/layout/layout_library.h"

#include "base/text.h"
#include "platform/files.h"
#include "platform/log.h"
#include "ui/layout/xml.h"

#include <algorithm>

namespace {

/// In the order of LayoutElementKind.
constexpr std::string_view kElementKeywords[] = {"NONE",     "FRAME",  "LAYOUT", "FORM",
                                                 "RESOURCE", "BITMAP", "ICON",   "INCLUDE"};

// Null for None, Icon and Include, for which the caller adds nothing. The class made for a kind
// has to match the static_cast in that kind's finder.
std::unique_ptr<FrLayoutElement> MakeElement(LayoutElementKind kind)
{
    switch (kind) {
    case LayoutElementKind::Frame: return std::make_unique<FrFrameSkin>();
    case LayoutElementKind::Layout: return std::make_unique<FrScreenLayout>();
    case LayoutElementKind::Form: return std::make_unique<FrFormLayout>();
    case LayoutElementKind::Resource: return std::make_unique<FrImagePack>();
    case LayoutElementKind::Bitmap: return std::make_unique<FrBitmapEntry>();
    default: return nullptr;
    }
}

template <class Elements>
auto FindElement(Elements& elements, LayoutElementKind kind, std::string_view name)
{
    // The kind is compared too, since a form and a frame may share a name.
    return std::find_if(elements.begin(), elements.end(),
                        [&](const auto& element) { return element->kind == kind && element->name == name; });
}

} // namespace

bool FrLayoutLibrary::Load(std::string_view fileName)
{
    Elements loaded;
    const bool complete = ParseFile(fileName, loaded);
    // The old list has to stay in place until here, because parsing takes reusable elements out of
    // it. It is replaced after a failure too: if the file itself is missing, the library ends up
    // empty.
    m_elements = std::move(loaded);
    return complete;
}

bool FrLayoutLibrary::ParseFile(std::string_view fileName, Elements& into)
{
    const auto document = LoadXmlFile(fileName);
    if (!document)
        return false;
    const pugi::xml_node root = document->Child("resource");
    if (!root) {
        Log("%s: there is no <resource> element", fileName);
        return false;
    }

    const auto nodes = ElementsFrom(root, "element");
    // The name stands on the chain only while the file's elements are read. Two includes of one
    // file side by side are therefore allowed, and only a file that is still open is refused.
    m_openFiles.emplace_back(fileName);
    const bool complete = std::all_of(
        nodes.begin(), nodes.end(), [&](pugi::xml_node node) { return ParseElement(*document, node, fileName, into); });
    m_openFiles.pop_back();
    return complete;
}

bool FrLayoutLibrary::ParseElement(const XmlDocument& document, pugi::xml_node node, std::string_view fileName,
                                   Elements& into)
{
    const std::string_view name = TextAttribute(node, "name");
    // An unknown type yields None, which is skipped below without failing the load.
    const auto kind = FindKeyword<LayoutElementKind>(kElementKeywords, TextAttribute(node, "type"));

    if (kind == LayoutElementKind::Include) {
        // Content is read from the game folder and the archives, never from elsewhere on the disk.
        if (LeavesItsFolder(name)) {
            Log("%s, line %d: \"%s\" lies outside the game folder", fileName, document.LineOf(node), name);
            return false;
        }
        // A file can go by several names, but it spells its includes the same way each time round.
        const auto isIncluded = [name](const std::string& open) { return EqualsNoCase(open, name); };
        if (std::none_of(m_openFiles.begin(), m_openFiles.end(), isIncluded))
            return ParseFile(name, into);
        Log("%s, line %d: \"%s\" includes itself", fileName, document.LineOf(node), name);
        return false;
    }

    // A carried-over element is not read again, so it keeps the attributes of its first reading.
    // Taking it removes it from the old list, so it cannot be added twice.
    if (auto kept = TakeReusable(kind, name)) {
        into.push_back(std::move(kept));
    } else if (auto element = MakeElement(kind)) {
        element->name = name;
        element->kind = kind;
        element->Read(node);
        into.push_back(std::move(element));
    }
    return true;
}

std::unique_ptr<FrLayoutElement> FrLayoutLibrary::TakeReusable(LayoutElementKind kind, std::string_view name)
{
    if (kind != LayoutElementKind::Resource && kind != LayoutElementKind::Bitmap)
        return nullptr;
    const auto place = FindElement(m_elements, kind, name);
    if (place == m_elements.end())
        return nullptr;
    std::unique_ptr<FrLayoutElement> element = std::move(*place);
    m_elements.erase(place);
    return element;
}

const FrLayoutElement* FrLayoutLibrary::Find(LayoutElementKind kind, std::string_view name) const
{
    const auto place = FindElement(m_elements, kind, name);
    return place != m_elements.end() ? place->get() : nullptr;
}

const FrScreenLayout* FrLayoutLibrary::FindScreenLayout(std::string_view name) const
{
    return static_cast<const FrScreenLayout*>(Find(LayoutElementKind::Layout, name));
}

const FrFormLayout* FrLayoutLibrary::FindFormLayout(std::string_view name) const
{
    return static_cast<const FrFormLayout*>(Find(LayoutElementKind::Form, name));
}

const FrFrameSkin* FrLayoutLibrary::FindFrameSkin(std::string_view name) const
{
    return static_cast<const FrFrameSkin*>(Find(LayoutElementKind::Frame, name));
}

const FrImagePack* FrLayoutLibrary::FindImagePack(std::string_view name) const
{
    return static_cast<const FrImagePack*>(Find(LayoutElementKind::Resource, name));
}
