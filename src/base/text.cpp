/*
 * Cuts, compares and converts byte texts. The readers share a few helpers that take a view by
 * reference and shorten it from the front, so the view itself is the cursor and no index is passed
 * around. Number parsing is layered the same way: a sign is taken first, then digits are gathered
 * in unsigned 64-bit arithmetic and narrowed at the end. Functions that return views point into
 * the caller's text, which must outlive them.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kSlashes = "/\\";

void SkipChars(std::string_view& text, std::string_view set)
{
    // With nothing but skipped characters the search gives npos, and the minimum turns that into
    // the whole length; remove_prefix must not get more than the size.
    text.remove_prefix(std::min(text.find_first_not_of(set), text.size()));
}

/// Takes the bytes before the first of `ends`, which stays.
std::string_view TakeBefore(std::string_view& text, std::string_view ends)
{
    const std::string_view taken = text.substr(0, text.find_first_of(ends));
    text.remove_prefix(taken.size());
    return taken;
}

/// Takes white space and a sign; true for a minus.
bool TakeSign(std::string_view& text)
{
    SkipChars(text, " \t\r\n\v\f");
    // One sign at most is taken, so "--5" leaves "-5", which has no leading digit and reads as 0.
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

/// The leading digits in a base of at most 16. Too many of them wrap around.
std::optional<uint64_t> LeadingDigits(std::string_view text, size_t base)
{
    const std::string_view digits = std::string_view("0123456789abcdef").substr(0, base);
    std::optional<uint64_t> value;
    for (const char c : text) {
        const size_t digit = digits.find(ToLowerAscii(c));
        if (digit == npos)
            break;
        // The value stays empty until a first digit is met, which tells "no digits" apart from a
        // number that is 0.
        value = value.value_or(0) * base + digit;
    }
    return value;
}

} // namespace

std::string ToLowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = ToLowerAscii(c);
    return result;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = ToUpperAscii(c);
    return result;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (const int difference = static_cast<uint8_t>(ToLowerAscii(a[i])) - static_cast<uint8_t>(ToLowerAscii(b[i])))
            return difference;
    }
    // One text is a prefix of the other here, so the shorter sorts first; equal lengths give 0.
    return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // A text shorter than the prefix yields a shorter piece, which the size check in EqualsNoCase
    // turns down.
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view TrimChars(std::string_view text, std::string_view set)
{
    SkipChars(text, set);
    // If everything was trimmed, npos + 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(set) + 1);
}

void TruncateText(std::string& text, int length)
{
    // A negative length counts as 0, and a length beyond the text changes nothing, so the text is
    // never padded.
    text.resize(std::min<size_t>(text.size(), std::max(length, 0)));
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement)
{
    // An empty search text matches at every position, so the loop below would never end.
    if (find.empty())
        return;
    // Stepping over the replacement is what ends the loop when it contains the search text: "a" to
    // "aa" turns "aba" into "aabaa".
    for (size_t at = 0; (at = text.find(find, at)) != npos; at += replacement.size())
        text.replace(at, find.size(), replacement);
}

void RemoveAll(std::string& text, std::string_view find)
{
    ReplaceAll(text, find, "");
}

std::optional<size_t> FindAfter(std::string_view text, size_t limit, std::string_view key)
{
    const size_t at = text.find(key);
    if (at == npos || at >= limit)
        return std::nullopt;
    return at + key.size();
}

std::vector<std::string_view> SplitText(std::string_view text, std::string_view delimiters)
{
    if (text.empty())
        return {};
    std::vector<std::string_view> fields{TakeBefore(text, delimiters)};
    // What is left always begins with a delimiter here, so each pass drops one and takes the field
    // behind it. "a,,b," gives "a", "", "b" and "", the last from the comma at the end.
    while (!text.empty()) {
        text.remove_prefix(1);
        fields.push_back(TakeBefore(text, delimiters));
    }
    return fields;
}

void WipeText(std::string& text)
{
    // Growing to the capacity brings bytes left behind by a longer, earlier value into reach
    // without reallocating. The volatile writes may not be dropped, though the text is cleared
    // right after.
    text.resize(text.capacity());
    for (char& c : text)
        *static_cast<volatile char*>(&c) = 0;
    text.clear();
}

std::string_view ReadQuoted(std::string_view& source)
{
    SkipChars(source, kBlanks);
    if (source.empty())
        return {};
    const bool quoted = source.starts_with('"');
    source.remove_prefix(1);
    if (!quoted)
        return {};
    // Without a closing quote the text runs to the end of the source, and there is no quote to
    // pass.
    const std::string_view text = TakeBefore(source, "\"");
    if (!source.empty())
        source.remove_prefix(1);
    return text;
}

std::optional<std::string_view> ReadWord(std::string_view& source)
{
    SkipChars(source, kBlanks);
    if (source.empty())
        return std::nullopt;
    return TakeBefore(source, " ");
}

std::vector<std::string> SplitArguments(std::string_view line)
{
    std::vector<std::string> words;
    line = TakeBefore(line, "\r");
    // A quote counts only at the start of a word: a"b c" gives a"b and c", while "a b"c gives a b
    // and c. With blanks skipped first, each pass takes at least one byte, so the loop ends.
    for (SkipChars(line, kBlanks); !line.empty(); SkipChars(line, kBlanks))
        words.emplace_back(line.starts_with('"') ? ReadQuoted(line) : TakeBefore(line, kBlanks));
    return words;
}

std::string_view GetFileName(std::string_view path)
{
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name; the same sum gives
    // GetDirectoryPath an empty folder.
    return path.substr(path.find_last_of(kSlashes) + 1);
}

std::string GetDirectoryPath(std::string_view path)
{
    std::string folder(path.substr(0, path.find_last_of(kSlashes) + 1));
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return folder;
}

int LeadingInt(std::string_view text)
{
    // The upper 32 bits are cut off, so "4294967297" gives 1 rather than a limit.
    return static_cast<int>(LeadingInt64(text));
}

int64_t LeadingInt64(std::string_view text)
{
    const bool negative = TakeSign(text);
    const uint64_t value = LeadingDigits(text, 10).value_or(0);
    // Negating while unsigned is defined for every value and wraps to the right bits for the
    // signed result.
    return static_cast<int64_t>(negative ? -value : value);
}

float LeadingFloat(std::string_view text)
{
    const bool negative = TakeSign(text);
    // Keeps out what from_chars would accept but this function does not: a second minus, "inf" and
    // "nan".
    if (text.find_first_of("0123456789.") != 0)
        return 0;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // Beyond the range of a float the number is no number, as "nan" is not.
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        return 0;
    return static_cast<float>(negative ? -value : value);
}

std::optional<uint32_t> LeadingHex(std::string_view text)
{
    const bool negative = TakeSign(text);
    // The prefix must go first, or the digits of "0x1F" would end at the x and give 0. A bare "0x"
    // counts as 0, not as nothing.
    const std::optional<uint64_t> value =
        StartsWithNoCase(text, "0x") ? LeadingDigits(text.substr(2), 16).value_or(0) : LeadingDigits(text, 16);
    if (!value)
        return std::nullopt;
    return static_cast<uint32_t>(negative ? -*value : *value);
}

uint32_t ParseHex(std::string_view text)
{
    // No space, sign or prefix is passed over: " 1F" and "0x1F" both give 0, unlike in LeadingHex.
    return static_cast<uint32_t>(LeadingDigits(text, 16).value_or(0));
}

int ParseInt(std::string_view text, int fallback)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    // Both checks are needed: the error code catches overflow and an empty text, the end pointer a
    // tail as in "12a".
    return result.ec == std::errc() && result.ptr == end ? value : fallback;
}

int ParseFirstInt(std::string_view text, int fallback)
{
    const size_t first = text.find_first_of("0123456789");
    // Reading starts on the digit, so a minus before it is lost: "lv-12" gives 12.
    return first == npos ? fallback : LeadingInt(text.substr(first));
}
