// An XML tree as a plain value, which remembers where each element was written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SourceFile;

struct XmlNode {
    struct Attribute {
        std::string name;
        std::string value;
    };

    std::string tag; ///< Empty for a run of text.
    std::string text;
    std::vector<Attribute> attributes;
    std::vector<XmlNode> children;
    std::string place; ///< "file:line".

    /// The root element, without comments. Throws ContentError.
    static XmlNode Parse(const SourceFile& source);

    const std::string* Find(std::string_view attribute) const;
    /// Empty if absent.
    std::string_view Get(std::string_view attribute) const;
    /// Throws ContentError if absent.
    const std::string& Require(std::string_view attribute) const;

    void AppendTo(std::string& xml) const;
};
