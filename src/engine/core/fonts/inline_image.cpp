/*
 * Turns the attribute text of a picture in a rich text into an InlineImage. Parse finds the text
 * behind each key with After, then ReadName or ReadNumbers takes the value from its start. Both
 * accept empty text, so a missing key needs no branch of its own.
 */
#include "engine/core/fonts/inline_image.h"

#include "base/text.h"

#include <charconv>
#include <cmath>

namespace {

using namespace std::string_view_literals;

constexpr size_t kMaxNameLength = 63;
/// Slashes lead to other folders, "member?pack" opens a file of any kind, and a zero byte would cut the extension off.
constexpr std::string_view kNotInBareName = "/\\?\0"sv;

std::string_view After(std::string_view attributes, std::string_view key)
{
    // Without the key the start is the end of the text, and the result is an empty view.
    return attributes.substr(FindAfter(attributes, attributes.size(), key).value_or(attributes.size()));
}

std::string_view ReadName(std::string_view text)
{
    text = TrimChars(text);
    const std::string_view name = text.substr(0, text.find_first_of(kWhitespace));
    const bool isBare = name.find_first_of(kNotInBareName) == std::string_view::npos;
    return isBare && name.size() <= kMaxNameLength ? name : std::string_view{};
}

/// Stops at the first that is not a number.
void ReadNumbers(std::string_view text, std::initializer_list<float*> targets)
{
    for (float* target : targets) {
        text = TrimChars(text);
        // std::from_chars takes a minus sign but no plus.
        if (text.starts_with('+'))
            text.remove_prefix(1);
        float value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Targets already written stay: "size=64 abc" gives 64 x 256, as only the width was read.
        if (error != std::errc{} || !std::isfinite(value))
            return;
        *target = value;
        text.remove_prefix(end - text.data());
    }
}

} // namespace

InlineImage InlineImage::Parse(std::string_view attributes)
{
    InlineImage image;
    image.name = ReadName(After(attributes, "src="));
    ReadNumbers(After(attributes, "size="), {&image.size.x, &image.size.y});
    // Has to stand between the two reads: the default part is the whole picture at the size just
    // read, and "rect=" may then replace some or all of it.
    image.part = {0, 0, image.size.x, image.size.y};
    ReadNumbers(After(attributes, "rect="), {&image.part.x, &image.part.y, &image.part.width, &image.part.height});
    ReadNumbers(After(attributes, "scale="), {&image.scale});
    ReadNumbers(After(attributes, "offset="), {&image.offset.x, &image.offset.y});
    return image;
}
