#include "ui/layout/xml.h"

#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/log.h"

#include <charconv>

std::unique_ptr<TiXmlDocument> LoadXmlFile(std::string_view fileName)
{
    auto bytes = Resources().ReadFile(fileName);
    if (!bytes)
        return nullptr;
    // The parser may look a few bytes past a cut-off character.
    constexpr size_t kTerminatorSize = 4;
    bytes->resize(bytes->size() + kTerminatorSize);

    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(reinterpret_cast<const char*>(bytes->data()), nullptr, TIXML_ENCODING_LEGACY);
    if (document->Error()) {
        Log("%s, line %d, column %d: %s", fileName, document->ErrorRow(), document->ErrorCol(), document->ErrorDesc());
        return nullptr;
    }
    return document;
}

std::string_view TextAttribute(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? value : "";
}

int IntAttribute(const TiXmlElement& element, const char* name)
{
    return LeadingInt(TextAttribute(element, name));
}

std::string_view LocalAttribute(const TiXmlElement& element, const char* name)
{
    const std::string_view text = TextAttribute(element, name);
    return text.empty() ? text : GetLocalText(text);
}

std::vector<int> IntsAttribute(const TiXmlElement& element, const char* name)
{
    std::vector<int> numbers;
    for (std::string_view rest = TrimChars(TextAttribute(element, name)); !rest.empty();) {
        if (rest.front() == '+')
            rest.remove_prefix(1);
        int number = 0;
        const auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (parsed.ec != std::errc())
            break;
        numbers.push_back(number);
        rest = TrimChars(rest.substr(static_cast<size_t>(parsed.ptr - rest.data())));
    }
    return numbers;
}

std::vector<const TiXmlElement*> ElementsFrom(const TiXmlElement& parent, const char* firstTag)
{
    std::vector<const TiXmlElement*> elements;
    for (const TiXmlElement* each = parent.FirstChildElement(firstTag); each; each = each->NextSiblingElement())
        elements.push_back(each);
    return elements;
}
