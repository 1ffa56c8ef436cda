// The shorthand that art and layout sources share: constants, templates, loops and conditions (see devkit/README.md).
#pragma once

#include "base/name_map.h"
#include "devkit/builder/xml/xml_node.h"

class ContentBuild;

class Templates {
public:
    /// Knows the palette, and the templates and constants of every source in `folder`.
    static Templates Of(const ContentBuild& build, std::string_view folder);

    /// Takes the <template>s and <constants> that lie directly under the root.
    void Learn(const XmlNode& root);
    void SetConstant(const std::string& name, std::string value) { m_constants[name] = std::move(value); }

    /// What else lies under the roots, with all shorthand written out. Throws ContentError.
    std::vector<XmlNode> Expand(const std::vector<SourceFile>& sources) const;

private:
    using Nodes = std::vector<XmlNode>;
    struct Scope;

    void ExpandChildren(const XmlNode& parent, const Scope& scope, Nodes& out) const;
    void ExpandNode(const XmlNode& node, const Scope& scope, Nodes& out) const;
    void ExpandLoop(const XmlNode& loop, const Scope& scope, Nodes& out) const;
    void ExpandCall(const XmlNode& call, const XmlNode& definition, const Scope& scope, Nodes& out) const;
    std::string FillIn(const std::string& text, const XmlNode& node, const Scope& scope) const;

    NameMap<XmlNode> m_templates;
    NameMap<std::string> m_constants;
};
