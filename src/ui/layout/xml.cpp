/*
 * Turns content files into XML documents and reads typed attributes out of them.
 * XmlFilesParsedAhead leaves futures in one shared list, from which LoadXmlFile takes the one of
 * its file name; without one it reads and parses the file on the spot. Waiting for a parse happens
 * outside the list's mutex and with the game lock let go.
 */
#include "ui/layout/xml.h"

#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "platform/game_lock.h"
#include "platform/log.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

namespace {

struct ParsedAhead {
    std::string fileName;
    std::future<std::unique_ptr<XmlDocument>> document;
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

// The spelling must match exactly, or the load parses the file itself. The entry is removed, so
// each parse goes to one load.
std::optional<std::future<std::unique_ptr<XmlDocument>>> TakeParsedAhead(std::string_view fileName)
{
    ParsesAhead& ahead = Ahead();
    const std::lock_guard lock(ahead.mutex);
    const auto found =
        std::ranges::find_if(ahead.parses, [&](const ParsedAhead& parse) { return parse.fileName == fileName; });
    if (found == ahead.parses.end())
        return std::nullopt;
    std::future<std::unique_ptr<XmlDocument>> document = std::move(found->document);
    ahead.parses.erase(found);
    return document;
}

} // namespace

std::unique_ptr<XmlDocument> LoadXmlFile(std::string_view fileName)
{
    if (std::optional<std::future<std::unique_ptr<XmlDocument>>> ahead = TakeParsedAhead(fileName)) {
        {
            // Other threads can take the game lock during the wait. The inner block ends before
            // get(), so the lock is held again when the document is handed over.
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
            // std::launch::async starts the thread at once; a deferred parse would not begin until
            // the load waits for it. If no thread can start, nothing is added to the list.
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
        // Swapped out so that the waits below happen without the mutex.
        untaken.swap(ahead.parses);
    }
    if (untaken.empty())
        return; // Nothing to wait for: letting go of the lock would only hand a loader a turn ahead of the frame.
    const GameUnlock unlock;
    untaken.clear(); // Each future waits for its parse.
}

std::unique_ptr<XmlDocument> ParseXmlBytes(Bytes bytes, std::string_view fileName)
{
    XmlFault fault;
    std::unique_ptr<XmlDocument> document = XmlDocument::Parse(AsText(bytes), fault);
    if (!document)
        Log(fault.line > 0 ? "%s, %s" : "%s: %s", fileName, fault.Describe());
    return document;
}

std::string_view TextAttribute(pugi::xml_node element, const char* name)
{
    return XmlAttribute(element, name);
}

int IntAttribute(pugi::xml_node element, const char* name)
{
    return LeadingInt(TextAttribute(element, name));
}

std::string_view LocalAttribute(pugi::xml_node element, const char* name)
{
    const std::string_view text = TextAttribute(element, name);
    return text.empty() ? text : GetLocalText(text);
}

// std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first. "5 +7
// x 9" gives 5 and 7 and stops at the x; a number too large for an int ends the list too.
std::vector<int> IntsAttribute(pugi::xml_node element, const char* name)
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

// The nodes are handles into the document, which must outlive the returned list.
std::vector<pugi::xml_node> ElementsFrom(pugi::xml_node parent, const char* firstTag)
{
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node each = parent.child(firstTag); each; each = NextElement(each))
        elements.push_back(each);
    return elements;
}
