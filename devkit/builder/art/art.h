// Reads the art sources: XML files of named SVG pictures.
#pragma once

#include "devkit/builder/xml/templates.h"
#include "engine/core/images/dib.h"

#include <map>

struct Picture {
    std::string pack; ///< Empty for a file of its own.
    std::string name;
    bool loose = false; ///< Lies beside the archive.
    int width = 0;
    int height = 0;
    std::string svg;
    std::string place;
};

class ArtStudio {
public:
    /// Learns the templates and the <defs> of all art sources.
    explicit ArtStudio(const ContentBuild& build);

    /// The pictures of the sources whose paths hold that text.
    std::vector<Picture> Pictures(std::string_view pathPart = {}) const;
    VDib Draw(const Picture& picture) const;
    /// The pictures side by side, each with its name, for a person to look at.
    VDib DrawContactSheet(const std::vector<Picture>& pictures, int zoom) const;

private:
    void Collect(const XmlNode& node, std::string_view pack);

    std::vector<Picture> m_pictures;
    std::map<std::string, std::string> m_definitions; ///< SVG by the "#id" that refers to it.
};
