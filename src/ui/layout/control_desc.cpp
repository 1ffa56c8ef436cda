/*
 * Turns one layout item into a description that controls are built from, and answers typed
 * questions about its settings. Read fills the fixed fields, the edges and the parameter map; the
 * getters then convert the stored text anew at each call.
 */
#include "ui/layout/control_desc.h"

#include "base/text.h"
#include "ui/layout/xml.h"

namespace {

/// In the order of ControlKind.
constexpr std::string_view kControlKeywords[] = {"NONE",     "FORM",    "STATIC",   "TEXTBUTTON", "EDIT",
                                                 "COMBOBOX", "BUTTON",  "FRAME",    "RESOURCE",   "BITMAP",
                                                 "AREA",     "LISTBOX", "GAUGEBAR", "GAUGEBAREX", "VIEWER"};

/// The size of an item that gives only a position.
constexpr int kPlaceholderSize = 10;

void ReadPlace(pugi::xml_node item, FrControlDesc& desc)
{
    // A "pos" that is not empty wins over "rect".
    const bool positionOnly = !TextAttribute(item, "pos").empty();
    std::vector<int> edges = IntsAttribute(item, positionOnly ? "pos" : "rect");
    // Missing numbers become 0 and surplus ones are dropped, so the indexing below stays in range.
    edges.resize(4);
    desc.left = static_cast<int16_t>(edges[0]);
    desc.top = static_cast<int16_t>(edges[1]);
    // A position of 30 and 40 gives the edges 30, 40, 40, 50. Edges are cut to sixteen bits, so
    // 40000 would wrap to -25536.
    desc.right = static_cast<int16_t>(positionOnly ? desc.left + kPlaceholderSize : edges[2]);
    desc.bottom = static_cast<int16_t>(positionOnly ? desc.top + kPlaceholderSize : edges[3]);
}

} // namespace

FrControlDesc FrControlDesc::Read(pugi::xml_node item)
{
    FrControlDesc desc;
    desc.kind = FindKeyword<ControlKind>(kControlKeywords, TextAttribute(item, "type"));
    desc.id = TextAttribute(item, "id");
    desc.name = TextAttribute(item, "name");
    desc.caption = LocalAttribute(item, "caption");
    desc.flag = IntAttribute(item, "flag");
    ReadPlace(item, desc);
    for (const pugi::xml_node param : ElementsFrom(item, "param")) {
        const std::string_view key = TextAttribute(param, "name");
        const std::string_view value = TextAttribute(param, "var");
        // Pairs without a key or value are dropped, so HasParam implies a value. A repeated key
        // keeps its last value.
        if (!key.empty() && !value.empty())
            desc.params[std::string(key)] = value;
    }
    return desc;
}

Rect FrControlDesc::GetRect() const
{
    // Edges 10, 20, 110, 50 give a width of 100 and a height of 30.
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
            static_cast<float>(bottom - top)};
}

std::string_view FrControlDesc::GetParam(std::string_view key, std::string_view fallback) const
{
    const auto param = params.find(key);
    // The view points into `params` or at the caller's fallback, and is valid only as long as that
    // text.
    return param != params.end() ? std::string_view(param->second) : fallback;
}

int FrControlDesc::GetInt(std::string_view key, int fallback) const
{
    return HasParam(key) ? LeadingInt(GetParam(key)) : fallback;
}

uint32_t FrControlDesc::GetHex(std::string_view key, uint32_t fallback) const
{
    // Unlike in GetInt, a value without leading hex digits also gives the fallback.
    return LeadingHex(GetParam(key)).value_or(fallback);
}

float FrControlDesc::GetFloat(std::string_view key, float fallback) const
{
    return HasParam(key) ? LeadingFloat(GetParam(key)) : fallback;
}

bool FrControlDesc::GetBool(std::string_view key, bool fallback) const
{
    // A key with any other value, even "1", gives false and not the fallback.
    return HasParam(key) ? EqualsNoCase(GetParam(key), "true") : fallback;
}
