/*
 * Eats the text from the front, one line per page: an image name up to the first bracket, then a
 * spot from each bracketed group.
 */
#include "lobby/dialogs/picture_pages.h"

#include "base/text.h"

#include <algorithm>

namespace {

/// Takes the text before the delimiter, and the delimiter, off the front. Without one it takes everything.
std::string_view TakeUntil(std::string_view& text, char delimiter)
{
    const std::string_view taken = text.substr(0, text.find(delimiter));
    // The extra 1 drops the delimiter; the minimum covers text without one, where "abc" loses 3
    // characters, not 4.
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::optional<PageSpot> ParseSpot(std::string_view values)
{
    const auto item = ReadWord(values);
    const auto x = ReadWord(values);
    const auto y = ReadWord(values);
    // The words come in order, so a third one implies the first two.
    if (!y)
        return std::nullopt;
    return PageSpot{static_cast<ItemTypeId>(LeadingInt(*item)), {LeadingFloat(*x), LeadingFloat(*y)}};
}

ChannelPage ParsePage(std::string_view line)
{
    ChannelPage page;
    page.imageName = TakeUntil(line, '(');
    // Files with Windows line ends leave a carriage return on each line.
    std::erase_if(page.imageName, [](char character) { return character == ' ' || character == '\r'; });
    for (; Contains(line, ")"); TakeUntil(line, '('))
        if (const std::optional<PageSpot> spot = ParseSpot(TakeUntil(line, ')')))
            page.spots.push_back(*spot);
    return page;
}

} // namespace

std::vector<ChannelPage> ParsePicturePages(std::string_view text)
{
    std::vector<ChannelPage> pages;
    while (!text.empty() && pages.size() < kMaxPicturePages)
        pages.push_back(ParsePage(TakeUntil(text, '\n')));
    return pages;
}
