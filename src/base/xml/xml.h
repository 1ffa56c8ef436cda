// The one XML parser of every reader of the content, the downloads and the devkit. It does not recurse and takes time
// in proportion to the text, and it refuses a document that nests deeper than the readers that walk it may recurse.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Far deeper than any real file goes (a layout nests about five elements), and shallow enough for every recursion
/// over a document or what is built from it.
inline constexpr int kDeepestXmlNesting = 64;

/// Why a text is refused, and where when it has a place.
struct XmlFault {
    int line = 0; ///< From 1; 0 for a fault of the whole text.
    int column = 0;
    std::string what;

    /// "line 2, column 5: what", or what alone.
    std::string Describe() const;
};

class XmlDocument {
public:
    /// Null, and the fault, for text that is not XML or nests too deep. The text is taken byte for byte, in whatever
    /// encoding it has.
    static std::unique_ptr<XmlDocument> Parse(std::string_view text, XmlFault& fault);

    /// The outermost element.
    pugi::xml_node Root() const { return m_document.document_element(); }
    /// The top-level element of this tag, or a null node.
    pugi::xml_node Child(const char* tag) const { return m_document.child(tag); }
    /// The line on which a node begins, from 1.
    int LineOf(pugi::xml_node node) const;

private:
    int LineAt(size_t offset) const;
    int ColumnAt(size_t offset) const;

    pugi::xml_document m_document;
    /// Where each line's first byte lies in the text.
    std::vector<size_t> m_lineStarts;
};

/// The attribute's text; empty when it is absent.
inline std::string_view XmlAttribute(pugi::xml_node element, const char* name)
{
    return element.attribute(name).value();
}

/// The first child that is an element, or a null node.
pugi::xml_node FirstElement(pugi::xml_node parent);
/// The next sibling that is an element, whatever its tag, or a null node.
pugi::xml_node NextElement(pugi::xml_node node);

/// A text node's text: CDATA as it stands, other text with its runs of white space made one space and none at its
/// ends. Empty for any other node.
std::string XmlText(pugi::xml_node node);
