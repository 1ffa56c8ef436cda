/*
 * Writes out the shorthand of XML sources as plain elements. Learn must have taken the templates
 * and constants before Expand runs, as Expand only skips their definitions. ExpandNode decides for
 * each node whether it is a loop, a condition, a use of a template or an ordinary element, and the
 * results are appended to one list in the order of the source. A Scope travels down with the names
 * in reach, and FillIn puts their values into texts and attributes.
 */
#include "devkit/builder/xml/templates.h"

#include "base/text.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/xml/formula.h"

namespace {

/// The attribute that names a template. The others are its parameters.
constexpr std::string_view kTagAttribute = "tag";
constexpr std::string_view kRangeMark = "..";
constexpr int kMaxCallDepth = 32;

/// "3..5", or words between blanks, or texts between bars.
std::vector<std::string> LoopValues(std::string_view list)
{
    // A range includes both ends: "3..5" gives 3, 4 and 5, while "5..3" gives nothing. A blank or
    // a bar anywhere makes it an ordinary list, even if it holds "..".
    std::vector<std::string> values;
    if (const size_t mark = list.find(kRangeMark); mark != list.npos && list.find_first_of(" |") == list.npos) {
        for (int n = LeadingInt(list); n <= LeadingInt(list.substr(mark + kRangeMark.size())); ++n)
            values.push_back(std::to_string(n));
        return values;
    }
    const bool barred = Contains(list, "|");
    for (const std::string_view value : SplitText(list, barred ? "|" : kWhitespace)) {
        // Between bars an empty text counts, so "a||b" has three values. Between blanks it only
        // comes from a run of blanks and is dropped.
        if (barred || !value.empty())
            values.emplace_back(TrimChars(value));
    }
    return values;
}

bool IsTrue(std::string_view value)
{
    return !value.empty() && value != "0";
}

} // namespace

/// The names in reach, and the use of a template that is being written out.
struct Templates::Scope {
    // Later entries hide earlier ones of the same name.
    std::vector<XmlNode::Attribute> values;
    // Null outside of a template.
    const XmlNode* call = nullptr;
    // Points at the scope of the ExpandNode call that met the template's use, which outlives the
    // expansion of the template.
    const Scope* callerScope = nullptr;
    int depth = 0;
};

Templates Templates::Of(const ContentBuild& build, std::string_view folder)
{
    Templates templates;
    templates.Learn(XmlNode::Parse(SourceFile::Read(build.SourcePath("palette.xml"))));
    for (const SourceFile& source : build.Sources(folder, "*.xml"))
        templates.Learn(XmlNode::Parse(source));
    return templates;
}

void Templates::Learn(const XmlNode& root)
{
    for (const XmlNode& node : root.children) {
        if (node.tag == "template") {
            // Nothing is overwritten on a clash, so the entry still tells where the first
            // definition stands. Templates of the palette and of the folder share one set of
            // names.
            const auto [entry, added] = m_templates.try_emplace(node.Require(kTagAttribute), node);
            if (!added)
                throw ContentError("%s: <%s> is already defined at %s", node.place, entry->first, entry->second.place);
        } else if (node.tag == "constants") {
            for (const XmlNode::Attribute& constant : node.attributes) {
                if (!m_constants.try_emplace(constant.name, constant.value).second)
                    throw ContentError("%s: \"%s\" is already defined", node.place, constant.name);
            }
        }
    }
}

std::vector<XmlNode> Templates::Expand(const std::vector<SourceFile>& sources) const
{
    Nodes out;
    for (const SourceFile& source : sources) {
        const XmlNode root = XmlNode::Parse(source);
        for (const XmlNode& node : root.children) {
            if (node.tag != "template" && node.tag != "constants")
                ExpandNode(node, {}, out);
        }
    }
    return out;
}

void Templates::ExpandChildren(const XmlNode& parent, const Scope& scope, Nodes& out) const
{
    for (const XmlNode& child : parent.children)
        ExpandNode(child, scope, out);
}

void Templates::ExpandNode(const XmlNode& node, const Scope& scope, Nodes& out) const
{
    if (node.tag == "for") {
        ExpandLoop(node, scope, out);
    } else if (node.tag == "if" || node.tag == "unless") {
        // Both sides are booleans: "if" wants a true test, "unless" a false one.
        if (IsTrue(FillIn(node.Require("test"), node, scope)) == (node.tag == "if"))
            ExpandChildren(node, scope, out);
    } else if (node.tag == "children" && scope.call) {
        // What the user wrote inside the call is expanded with the user's names, not the
        // template's parameters. Outside of a template, <children> gets no such treatment.
        ExpandChildren(*scope.call, *scope.callerScope, out);
    } else if (const auto definition = m_templates.find(node.tag); definition != m_templates.end()) {
        ExpandCall(node, definition->second, scope, out);
    } else {
        // Runs of text come here too, with an empty tag.
        XmlNode copy{.tag = node.tag, .text = FillIn(node.text, node, scope), .place = node.place};
        for (const XmlNode::Attribute& attribute : node.attributes)
            copy.attributes.push_back({attribute.name, FillIn(attribute.value, node, scope)});
        ExpandChildren(node, scope, copy.children);
        out.push_back(std::move(copy));
    }
}

void Templates::ExpandLoop(const XmlNode& loop, const Scope& scope, Nodes& out) const
{
    std::vector<Scope> rounds;
    for (const XmlNode::Attribute& list : loop.attributes) {
        const std::vector<std::string> values = LoopValues(FillIn(list.value, loop, scope));
        // The first list sets the number of rounds, each a copy of the outer scope, so names from
        // outside, the call and the depth stay in reach. The lists run side by side: i="1..2"
        // c="red blue" gives the rounds (1, red) and (2, blue). Each list is filled in from the
        // outer scope and so cannot use another list of the same loop.
        if (&list == &loop.attributes.front())
            rounds.assign(values.size(), scope);
        if (values.size() != rounds.size())
            throw ContentError("%s: the lists of a loop differ in length", loop.place);
        for (size_t i = 0; i < values.size(); ++i)
            rounds[i].values.push_back({list.name, values[i]});
    }
    for (const Scope& round : rounds)
        ExpandChildren(loop, round, out);
}

void Templates::ExpandCall(const XmlNode& call, const XmlNode& definition, const Scope& scope, Nodes& out) const
{
    // A template that uses itself without a condition to stop it would otherwise recurse until the
    // stack is full.
    if (scope.depth == kMaxCallDepth)
        throw ContentError("%s: <%s> never ends", call.place, call.tag);
    for (const XmlNode::Attribute& argument : call.attributes) {
        if (!definition.Find(argument.name))
            throw ContentError("%s: <%s> has no \"%s\"", call.place, call.tag, argument.name);
    }

    // The values start out empty, so a template sees its parameters and the constants, but no
    // names of its caller.
    Scope inner{.call = &call, .callerScope = &scope, .depth = scope.depth + 1};
    for (const XmlNode::Attribute& parameter : definition.attributes) {
        const std::string* argument = call.Find(parameter.name);
        // An argument is filled in with the caller's names, a default with the parameters before
        // it. Given w="4" h="{w / 2}", a call with w="10" gets h = 5.
        inner.values.push_back(
            {parameter.name, argument ? FillIn(*argument, call, scope) : FillIn(parameter.value, definition, inner)});
    }

    // A fault in what a template makes is most likely its user's.
    const size_t first = out.size();
    ExpandChildren(definition, inner, out);
    // Only the outermost nodes get the caller's place; those inside them keep their own.
    for (size_t i = first; i < out.size(); ++i)
        out[i].place = call.place;
}

std::string Templates::FillIn(const std::string& text, const XmlNode& node, const Scope& scope) const
{
    if (text.find('}') == text.npos)
        return text;
    const auto lookup = [&](std::string_view name) -> const std::string* {
        // Backwards, so that an inner loop's name hides an outer one. Constants come last and are
        // hidden by both loops and parameters.
        for (size_t i = scope.values.size(); i-- > 0;) {
            if (name == scope.values[i].name)
                return &scope.values[i].value;
        }
        const auto constant = m_constants.find(name);
        return constant != m_constants.end() ? &constant->second : nullptr;
    };
    try {
        return FillInFormulas(text, lookup);
    } catch (const std::invalid_argument& fault) {
        throw ContentError("%s: %s%s", node.place, fault.what(), scope.call ? ", used at " + scope.call->place : "");
    }
}
