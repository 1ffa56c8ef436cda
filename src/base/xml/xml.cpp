/*
 * Parses a text into a tree and refuses it with a fault if it nests too deep, is malformed or
 * holds no element. The line starts are gathered before parsing, so that byte offsets, from a
 * parse error or from a node later on, can be turned into lines and columns. The free functions
 * then help readers step from element to element and tidy their text.
 */
#include "base/xml/xml.h"

#include <algorithm>

namespace {

/// Entities, CDATA and comments are read; white space in attribute values stays as it is written.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_comments;

/// How deep the elements under the node nest, walked without recursing.
int NestingDepth(pugi::xml_node root)
{
    // The start node is at depth 0, so a document's outermost element is at 1. Text and comments
    // are walked too but do not raise the result.
    int deepest = 0;
    int depth = 0;
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element)
            deepest = std::max(deepest, depth);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a sibling still to visit; reaching the start node again means
        // the walk is done.
        while (node && !node.next_sibling() && node != root) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root)
            break;
        node = node.next_sibling();
    }
    return deepest;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::string XmlFault::Describe() const
{
    return line > 0 ? "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what : what;
}

std::unique_ptr<XmlDocument> XmlDocument::Parse(std::string_view text, XmlFault& fault)
{
    auto document = std::make_unique<XmlDocument>();
    document->m_lineStarts.push_back(0);
    // The increment steps past the line break, which both records the next line's first byte and
    // lets the search go on from there.
    for (size_t at = 0; (at = text.find('\n', at)) != text.npos;)
        document->m_lineStarts.push_back(++at);

    // Naming the encoding keeps the parser from guessing and converting, which would shift its
    // offsets against the line starts.
    const pugi::xml_parse_result result =
        document->m_document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    // What was read before a fault counts too: a text cut short inside its nesting is refused for the nesting.
    if (NestingDepth(document->m_document) > kDeepestXmlNesting) {
        fault = {.what = "its elements nest deeper than " + std::to_string(kDeepestXmlNesting) + " levels"};
        return nullptr;
    }
    if (!result) {
        const auto offset = static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0));
        fault = {.line = document->LineAt(offset), .column = document->ColumnAt(offset), .what = result.description()};
        return nullptr;
    }
    if (!document->Root()) {
        fault = {.what = "there is no element"};
        return nullptr;
    }
    return document;
}

int XmlDocument::LineOf(pugi::xml_node node) const
{
    const ptrdiff_t offset = node.offset_debug();
    return LineAt(offset < 0 ? 0 : static_cast<size_t>(offset));
}

int XmlDocument::LineAt(size_t offset) const
{
    return static_cast<int>(std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) - m_lineStarts.begin());
}

int XmlDocument::ColumnAt(size_t offset) const
{
    return static_cast<int>(offset - m_lineStarts[static_cast<size_t>(LineAt(offset) - 1)]) + 1;
}

pugi::xml_node FirstElement(pugi::xml_node parent)
{
    pugi::xml_node node = parent.first_child();
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

pugi::xml_node NextElement(pugi::xml_node node)
{
    do
        node = node.next_sibling();
    while (node && node.type() != pugi::node_element);
    return node;
}

std::string XmlText(pugi::xml_node node)
{
    if (node.type() == pugi::node_cdata)
        return node.value();
    if (node.type() != pugi::node_pcdata)
        return {};
    std::string text;
    // White space is only remembered and written before the next visible character, so none lands
    // at either end: "  a \n b " becomes "a b".
    bool space = false;
    for (const char* c = node.value(); *c; ++c) {
        if (IsSpace(*c)) {
            space = true;
            continue;
        }
        if (space && !text.empty())
            text += ' ';
        space = false;
        text += *c;
    }
    return text;
}
