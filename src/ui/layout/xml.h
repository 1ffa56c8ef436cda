// Reading the XML files of the content: layouts and the emoticon list. An absent attribute is empty or 0.
#pragma once

#include "base/bytes.h"
#include "base/xml/xml.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

/// Null, and a log line with the place, when the file is missing or malformed. A file that is being parsed ahead is
/// taken from there.
std::unique_ptr<XmlDocument> LoadXmlFile(std::string_view fileName);
/// The same for bytes from elsewhere, such as a download; `fileName` names them in the log line.
std::unique_ptr<XmlDocument> ParseXmlBytes(Bytes bytes, std::string_view fileName);

/// Reads files now and parses each on a thread of its own, for the next `LoadXmlFile` of its name to take, so that
/// the parses run beside other work. A missing file is left for that load to report. What no load has taken when
/// this ends is waited for and forgotten.
class XmlFilesParsedAhead {
public:
    explicit XmlFilesParsedAhead(std::span<const std::string_view> fileNames);
    ~XmlFilesParsedAhead();
    XmlFilesParsedAhead(const XmlFilesParsedAhead&) = delete;
    XmlFilesParsedAhead& operator=(const XmlFilesParsedAhead&) = delete;
};

std::string_view TextAttribute(pugi::xml_node element, const char* name);
int IntAttribute(pugi::xml_node element, const char* name);
/// Translated.
std::string_view LocalAttribute(pugi::xml_node element, const char* name);

/// The integers of an attribute such as "10 20 110 40", up to the first word that is none.
std::vector<int> IntsAttribute(pugi::xml_node element, const char* name);

/// The first child with this tag and every element after it, whatever its own tag.
std::vector<pugi::xml_node> ElementsFrom(pugi::xml_node parent, const char* firstTag);

/// The enumerator at the place of `keyword` in a table that lists them in order; the first when it is not there.
template <class Enum, size_t Count>
Enum FindKeyword(const std::string_view (&keywords)[Count], std::string_view keyword)
{
    for (size_t i = 0; i < Count; ++i) {
        if (keywords[i] == keyword)
            return static_cast<Enum>(i);
    }
    return Enum{};
}
