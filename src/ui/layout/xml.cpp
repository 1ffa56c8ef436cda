#include "ui/layout/xml.h"

#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/game_lock.h"
#include "platform/log.h"
#include "ui/nesting.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

namespace {

struct ParsedAhead {
    std::string fileName;
    std::future<std::unique_ptr<TiXmlDocument>> document;
};

/// The parses that run ahead of their loads. Loads may come from a loader thread.
struct ParsesAhead {
    std::mutex mutex;
    std::vector<ParsedAhead> parses;
};

ParsesAhead& Ahead()
{
    static ParsesAhead ahead;
    return ahead;
}

std::optional<std::future<std::unique_ptr<TiXmlDocument>>> TakeParsedAhead(std::string_view fileName)
{
    ParsesAhead& ahead = Ahead();
    const std::lock_guard lock(ahead.mutex);
    const auto found =
        std::ranges::find_if(ahead.parses, [&](const ParsedAhead& parse) { return parse.fileName == fileName; });
    if (found == ahead.parses.end())
        return std::nullopt;
    std::future<std::unique_ptr<TiXmlDocument>> document = std::move(found->document);
    ahead.parses.erase(found);
    return document;
}

/// Whether the parser takes "<" followed by this byte for the start of an element.
bool StartsElementName(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x7F || std::isalpha(byte) || c == '_';
}

/// How deep the elements nest, read the way the parser will read them but without recursing. Where the two could
/// differ (a declaration or a stray quote) this counts no fewer levels, and the parser fails there anyway.
int NestingDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    size_t at = 0;
    const auto skipPast = [&](std::string_view end) {
        const size_t found = text.find(end, at);
        at = found == text.npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != text.npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--") || rest.starts_with("<![CDATA[")) {
            at += 4;
            skipPast(rest[2] == '-' ? "-->" : "]]>");
        } else if (rest.starts_with("</")) {
            depth = std::max(depth - 1, 0);
            skipPast(">");
        } else if (rest.size() > 1 && StartsElementName(rest[1])) {
            char quote = 0;
            for (++at; at < text.size() && (quote || text[at] != '>'); ++at) {
                if (quote ? text[at] == quote : text[at] == '"' || text[at] == '\'')
                    quote = quote ? 0 : text[at];
            }
            if (at >= text.size() || text[at - 1] != '/')
                deepest = std::max(deepest, ++depth);
        } else {
            ++at;
            skipPast(">");
        }
    }
    return deepest;
}

} // namespace

std::unique_ptr<TiXmlDocument> LoadXmlFile(std::string_view fileName)
{
    if (std::optional<std::future<std::unique_ptr<TiXmlDocument>>> ahead = TakeParsedAhead(fileName)) {
        {
            const GameUnlock unlock;
            ahead->wait();
        }
        return ahead->get();
    }
    auto bytes = Resources().ReadFile(fileName);
    return bytes ? ParseXmlBytes(std::move(*bytes), fileName) : nullptr;
}

XmlFilesParsedAhead::XmlFilesParsedAhead(std::span<const std::string_view> fileNames)
{
    for (const std::string_view fileName : fileNames) {
        std::optional<Bytes> bytes = Resources().HasFile(fileName) ? Resources().ReadFile(fileName) : std::nullopt;
        if (!bytes)
            continue;
        // The parser touches nothing but the document that it builds, and the log.
        auto parse = [bytes = std::move(*bytes), name = std::string(fileName)]() mutable {
            return ParseXmlBytes(std::move(bytes), name);
        };
        ParsesAhead& ahead = Ahead();
        const std::lock_guard lock(ahead.mutex);
        try {
            ahead.parses.push_back({std::string(fileName), std::async(std::launch::async, std::move(parse))});
        } catch (const std::system_error&) {
            // Without a thread the load parses the file itself.
        }
    }
}

XmlFilesParsedAhead::~XmlFilesParsedAhead()
{
    std::vector<ParsedAhead> untaken;
    {
        ParsesAhead& ahead = Ahead();
        const std::lock_guard lock(ahead.mutex);
        untaken.swap(ahead.parses);
    }
    if (untaken.empty())
        return; // Nothing to wait for: letting go of the lock would only hand a loader a turn ahead of the frame.
    const GameUnlock unlock;
    untaken.clear(); // Each future waits for its parse.
}

std::unique_ptr<TiXmlDocument> ParseXmlBytes(Bytes bytes, std::string_view fileName)
{
    // The parser may look a few bytes past a cut-off character.
    constexpr size_t kTerminatorSize = 4;
    bytes.resize(bytes.size() + kTerminatorSize);
    if (NestingDepth(AsText(bytes)) > kDeepestNesting) {
        Log("%s: its elements nest deeper than %d levels", fileName, kDeepestNesting);
        return nullptr;
    }

    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(reinterpret_cast<const char*>(bytes.data()), nullptr, TIXML_ENCODING_LEGACY);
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
