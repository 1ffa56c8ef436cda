/*
 * Reads XML into a tree of values that no longer needs the parsed document, looks up attributes in
 * it, and writes it out again as text. Elements and runs of text share one type, told apart by
 * whether the tag is empty, and both Convert and AppendTo walk the tree by recursion.
 */
#include "devkit/builder/xml/xml_node.h"

#include "devkit/builder/content_build.h"

#include "base/xml/xml.h"

namespace {

XmlNode Convert(const XmlDocument& document, pugi::xml_node element, const std::string& path)
{
    XmlNode node{.tag = element.name(), .place = path + ':' + std::to_string(document.LineOf(element))};
    for (const pugi::xml_attribute attribute : element.attributes())
        node.attributes.push_back({attribute.name(), attribute.value()});
    for (const pugi::xml_node child : element.children()) {
        // Text becomes a child of its own, in order with the elements, and takes the place of the
        // element around it. Other kinds of node, such as comments, are dropped.
        if (child.type() == pugi::node_element)
            node.children.push_back(Convert(document, child, path));
        else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            node.children.push_back({.text = XmlText(child), .place = node.place});
    }
    return node;
}

// Attributes are written in double quotes, so an apostrophe needs no escape, and neither does '>'
// here.
void AppendEscaped(std::string& xml, std::string_view text)
{
    for (const char character : text) {
        switch (character) {
        case '&': xml += "&amp;"; break;
        case '<': xml += "&lt;"; break;
        case '"': xml += "&quot;"; break;
        default: xml += character; break;
        }
    }
}

} // namespace

XmlNode XmlNode::Parse(const SourceFile& source)
{
    XmlFault fault;
    const std::unique_ptr<XmlDocument> document = XmlDocument::Parse(source.text, fault);
    // A fault without a line, such as 0, is reported with the path alone.
    if (!document && fault.line > 0)
        throw ContentError("%s:%d: %s", source.path, fault.line, fault.what);
    if (!document)
        throw ContentError("%s: %s", source.path, fault.what);
    return Convert(*document, document->Root(), source.path);
}

const std::string* XmlNode::Find(std::string_view attribute) const
{
    for (const Attribute& candidate : attributes) {
        if (candidate.name == attribute)
            return &candidate.value;
    }
    return nullptr;
}

// Views the node's own string, so it must not outlive the node. Use Find to tell an absent
// attribute from an empty one.
std::string_view XmlNode::Get(std::string_view attribute) const
{
    const std::string* value = Find(attribute);
    return value ? *value : std::string_view();
}

const std::string& XmlNode::Require(std::string_view attribute) const
{
    if (const std::string* value = Find(attribute))
        return *value;
    throw ContentError("%s: <%s> needs \"%s\"", place, tag, attribute);
}

void XmlNode::AppendTo(std::string& xml) const
{
    if (tag.empty())
        return AppendEscaped(xml, text);

    xml.append("<").append(tag);
    for (const Attribute& attribute : attributes) {
        xml.append(" ").append(attribute.name).append("=\"");
        AppendEscaped(xml, attribute.value);
        xml += '"';
    }
    // An element without children still gets both tags, and no blanks or line breaks are added, as
    // they would become text.
    xml += '>';
    for (const XmlNode& child : children)
        child.AppendTo(xml);
    xml.append("</").append(tag).append(">");
}
