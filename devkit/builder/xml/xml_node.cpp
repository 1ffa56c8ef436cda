#include "devkit/builder/xml/xml_node.h"

#include "devkit/builder/content_build.h"

#include <tinyxml.h>

namespace {

XmlNode Convert(const TiXmlElement& element, const std::string& path)
{
    XmlNode node{.tag = element.Value(), .place = path + ':' + std::to_string(element.Row())};
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        node.attributes.push_back({attribute->Name(), attribute->Value()});
    for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (child->ToElement())
            node.children.push_back(Convert(*child->ToElement(), path));
        else if (child->ToText())
            node.children.push_back({.text = child->Value(), .place = node.place});
    }
    return node;
}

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
    TiXmlDocument document;
    document.Parse(source.text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error() || !document.RootElement())
        throw ContentError("%s:%d: %s", source.path, document.ErrorRow(), document.ErrorDesc());
    return Convert(*document.RootElement(), source.path);
}

const std::string* XmlNode::Find(std::string_view attribute) const
{
    for (const Attribute& candidate : attributes) {
        if (candidate.name == attribute)
            return &candidate.value;
    }
    return nullptr;
}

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
    xml += '>';
    for (const XmlNode& child : children)
        child.AppendTo(xml);
    xml.append("</").append(tag).append(">");
}
