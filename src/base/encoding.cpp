/*
 * Converts text between UTF-8, CP949 and Latin-1 through iconv, putting '?' for what does not
 * convert. The one conversion routine also tells whether its result is exact, and the guessing and
 * the character code rest on that flag: they try encodings in turn until one fits.
 */
#include "base/encoding.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <iconv.h>
#include <mutex>
#include <stdexcept>

namespace {

constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kCp949 = "CP949";
constexpr const char* kLatin1 = "ISO-8859-1";

/// No character takes more than three times its bytes in another of the three encodings.
constexpr size_t kMostGrowth = 3;

struct Converted {
    std::string text;
    bool exact = true;
};

bool IsUtf8Continuation(char byte)
{
    return (byte & 0xC0) == 0x80;
}

Converted Convert(std::string_view text, const char* from, const char* to)
{
    // ASCII bytes mean the same in the three encodings, so such text, and empty text, is copied
    // without opening a converter.
    if (IsAscii(text))
        return {std::string(text)};

    const iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("the C library cannot convert ") + from + " to " + to);

    Converted result{std::string(text.size() * kMostGrowth, '\0')};
    char* in = const_cast<char*>(text.data());
    char* out = result.text.data();
    size_t inLeft = text.size();
    size_t outLeft = result.text.size();
    // iconv stops at a character it cannot convert, with both pointers moved up to it. The loop
    // writes '?', steps over the character and calls again on the rest.
    while (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && inLeft > 0 && errno != E2BIG) {
        result.exact = false;
        *out++ = '?';
        --outLeft;
        // From UTF-8 the whole character goes, so the three bytes of a Hangul syllable become a
        // single '?'. From the others one byte is skipped. The encoding is compared by pointer, so
        // callers must pass the constants above.
        do {
            ++in;
            --inLeft;
        } while (from == kUtf8 && inLeft > 0 && IsUtf8Continuation(*in));
    }
    iconv_close(converter);
    result.text.resize(result.text.size() - outLeft);
    return result;
}

} // namespace

std::string Utf8ToCp949(std::string_view text)
{
    return Convert(text, kUtf8, kCp949).text;
}

std::string Cp949ToUtf8(std::string_view text)
{
    return Convert(text, kCp949, kUtf8).text;
}

std::string Utf8ToLatin1(std::string_view text)
{
    return Convert(text, kUtf8, kLatin1).text;
}

std::string Latin1ToUtf8(std::string_view text)
{
    return Convert(text, kLatin1, kUtf8).text;
}

int FirstCharacterCode(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    size_t length = 1;
    while (length < utf8.size() && IsUtf8Continuation(utf8[length]))
        ++length;
    const std::string_view character = utf8.substr(0, length);
    // For example é gives 0xE9, while 한, which is C7 D1 in CP949, gives 0xD1C7.
    if (const Converted latin1 = Convert(character, kUtf8, kLatin1); latin1.exact && latin1.text.size() == 1)
        return static_cast<unsigned char>(latin1.text[0]);
    if (const Converted cp949 = Convert(character, kUtf8, kCp949); cp949.exact && cp949.text.size() == 2)
        return static_cast<unsigned char>(cp949.text[0]) | static_cast<unsigned char>(cp949.text[1]) << 8;
    return 0;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char byte) { return byte < 0x80; });
}

std::string_view CutCp949(std::string_view text, size_t bytes)
{
    size_t end = 0;
    while (end < text.size()) {
        // Lead bytes can be told only by walking from the start, since a second byte may lie in
        // the same range. C7 D1 C7 D1 cut to 3 bytes leaves 2.
        const bool lead =
            static_cast<unsigned char>(text[end]) >= 0x81 && static_cast<unsigned char>(text[end]) <= 0xFE;
        const size_t next = end + (lead && end + 1 < text.size() ? 2 : 1);
        if (next > bytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

std::string GuessToUtf8(std::string_view text)
{
    // Converting UTF-8 to itself serves as a check: a malformed sequence makes the result inexact,
    // and CP949 is tried next.
    for (const char* encoding : {kUtf8, kCp949}) {
        if (Converted converted = Convert(text, encoding, kUtf8); converted.exact)
            return std::move(converted.text);
    }
    return Latin1ToUtf8(text);
}

const char* InternAsCp949(const char* utf8)
{
    // Never destroyed: destructors of other statics may still use their literals.
    static auto& literals = *new std::deque<std::string>;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid.
    return literals.emplace_back(Utf8ToCp949(utf8)).c_str();
}
