// The contents of one layout file and of the files that it includes. See docs/screens.md for the format.
#pragma once

#include "ui/layout/layout_elements.h"

class XmlDocument;

class FrLayoutLibrary {
public:
    /// Replaces the contents; an image pack that is named again is kept, not decoded twice. False when a file is
    /// missing or damaged, in which case the library holds what stood before the fault.
    bool Load(std::string_view fileName);

    // The first element of that kind and name, or null. Names respect case.
    const FrScreenLayout* FindScreenLayout(std::string_view name) const;
    const FrFormLayout* FindFormLayout(std::string_view name) const;
    const FrFrameSkin* FindFrameSkin(std::string_view name) const;
    const FrImagePack* FindImagePack(std::string_view name) const;

private:
    using Elements = std::vector<std::unique_ptr<FrLayoutElement>>;

    bool ParseFile(std::string_view fileName, Elements& into);
    bool ParseElement(const XmlDocument& document, pugi::xml_node node, std::string_view fileName, Elements& into);
    std::unique_ptr<FrLayoutElement> TakeReusable(LayoutElementKind kind, std::string_view name);
    const FrLayoutElement* Find(LayoutElementKind kind, std::string_view name) const;

    Elements m_elements;
    std::vector<std::string> m_openFiles; ///< the chain of includes being read
};
