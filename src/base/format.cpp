/*
 * Formats in two stages: a field is parsed into flags, width, precision and letter, then the
 * argument is written according to its own kind. The format's length marks are dropped, so a wrong
 * letter cannot make an argument be read as something else. A quicker function handles bare "%d"
 * and "%s" and hands the whole format to the full one when it meets anything more. Simple numbers
 * go through std::to_chars, the others through snprintf with a format rebuilt here.
 */
#include "base/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <type_traits>

namespace {

// The limit on both width and precision, from which the larger number buffers take their size.
constexpr int kMaxWidth = 256;

// A precision of -1 means that none was given; a letter of 0 means that the format ended inside
// the field.
struct Field {
    std::string flags;
    int width = 0;
    int precision = -1;
    char letter = 0;
};

/// A set of characters made when the program is compiled, which answers with one bit instead of a search.
class CharSet {
public:
    consteval CharSet(const char* chars)
    {
        for (; *chars; ++chars)
            m_bits[Byte(*chars) / 64] |= uint64_t(1) << (Byte(*chars) % 64);
    }

    constexpr bool Has(char c) const { return (m_bits[Byte(c) / 64] >> (Byte(c) % 64)) & 1; }

private:
    // Without the cast, bytes from 0x80 up could be negative and index outside the array.
    static constexpr unsigned Byte(char c) { return static_cast<unsigned char>(c); }

    uint64_t m_bits[4] = {};
};

// A literal passed here becomes a set during compilation, because the converting constructor is
// consteval.
constexpr bool IsOneOf(char c, CharSet set)
{
    return set.Has(c);
}

bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

int TakeWidth(std::string_view& text)
{
    int width = 0;
    // Capping at each digit keeps the product from overflowing: 9999 goes 9, 99, 256, 256. Without
    // digits the result is 0, so "%.f" has precision 0.
    for (; !text.empty() && text[0] >= '0' && text[0] <= '9'; text.remove_prefix(1))
        width = std::min(width * 10 + (text[0] - '0'), kMaxWidth);
    return width;
}

/// Takes what follows a '%'.
Field TakeField(std::string_view& text)
{
    Field field;
    for (; !text.empty() && IsOneOf(text[0], "-+ #0"); text.remove_prefix(1))
        field.flags += text[0];
    field.width = TakeWidth(text);
    if (TakePrefix(text, "."))
        field.precision = TakeWidth(text);
    // Repeated marks are taken too, so "lld" loses both. An 'I' without "64" stays and becomes the
    // letter.
    while (!text.empty() && IsOneOf(text[0], "Ilhz") &&
           (TakePrefix(text, "I64") || TakePrefix(text, "l") || TakePrefix(text, "h") || TakePrefix(text, "z"))) {
    }
    if (!text.empty()) {
        field.letter = text[0];
        text.remove_prefix(1);
    }
    return field;
}

template <class Number>
void AppendNumber(std::string& out, const Field& field, const char* length, char letter, Number value)
{
    // The plain fields, which most texts have, are written without going through the C library's parser.
    if constexpr (std::is_integral_v<Number>) {
        const bool zeros = field.flags == "0";
        // A negative number with zeros is left to snprintf, which puts the sign first: -5 in
        // "%03d" is "-05".
        if ((field.flags.empty() || (zeros && value >= 0)) && field.precision < 0 && IsOneOf(letter, "duxo")) {
            // Enough for 64 bits in octal, which take 22 digits.
            char digits[24];
            const int base = letter == 'x' ? 16 : letter == 'o' ? 8 : 10;
            const auto written = std::to_chars(std::begin(digits), std::end(digits), value, base);
            const auto length = static_cast<int>(written.ptr - digits);
            out.append(static_cast<size_t>(std::max(field.width - length, 0)), zeros ? '0' : ' ');
            out.append(digits, written.ptr);
            return;
        }
    }
    if constexpr (std::is_floating_point_v<Number>) {
        if (field.flags.empty() && field.width == 0 && field.precision >= 0 && letter == 'f' && std::isfinite(value)) {
            char digits[4 * kMaxWidth];
            const auto written =
                std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, field.precision);
            if (written.ec == std::errc()) {
                out.append(digits, written.ptr);
                return;
            }
        }
    }
    // Holds the longest case: 309 digits before the point, 256 after it, the point and a sign make
    // 567.
    char buffer[4 * kMaxWidth];
    char format[24] = "%";
    size_t at = 1;
    for (const std::string_view part :
         {std::string_view(field.flags), std::string_view("*.*"), std::string_view(length)})
        at += part.copy(format + at, sizeof(format) - 2 - at);
    format[at] = letter;
    format[at + 1] = 0;
    // snprintf treats a negative precision passed for '*' as not given, so -1 needs no format of
    // its own.
    std::snprintf(buffer, sizeof(buffer), format, field.width, field.precision, value);
    out += buffer;
}

void AppendText(std::string& out, const Field& field, std::string_view text)
{
    if (field.precision >= 0)
        text = text.substr(0, field.precision);
    // The larger of the two is taken first, since the unsigned difference would wrap for text
    // longer than the width.
    const size_t padding = std::max<size_t>(field.width, text.size()) - text.size();
    if (std::ranges::find(field.flags, '-') != field.flags.end())
        out.append(text).append(padding, ' ');
    else
        out.append(padding, ' ').append(text);
}

void AppendInteger(std::string& out, const Field& field, const FormatArg& arg)
{
    if (field.letter == 'c') {
        const char character = static_cast<char>(arg.integer);
        AppendText(out, field, {&character, 1});
    } else if (IsOneOf(field.letter, "feEgG")) {
        AppendNumber(out, field, "", field.letter, static_cast<double>(arg.integer));
    } else if (IsOneOf(field.letter, "uxXo")) {
        // A signed 32-bit argument was sign-extended on its way into the integer member. Cutting
        // it back shows -1 in "%x" as ffffffff, not as sixteen digits.
        const unsigned long long bits =
            arg.wide ? static_cast<uint64_t>(arg.integer) : static_cast<uint32_t>(arg.integer);
        AppendNumber(out, field, "ll", field.letter, bits);
    } else {
        // As in C, "%d" shows a 32-bit word as signed: the id 0xFFFFFFFF is -1.
        const long long value = arg.wide ? arg.integer : static_cast<int32_t>(arg.integer);
        // Letters with no integer form, such as 's', end here too.
        AppendNumber(out, field, "ll", 'd', value);
    }
}

void AppendField(std::string& out, const Field& field, const FormatArg& arg)
{
    switch (arg.kind) {
    case FormatArg::Kind::Integer: return AppendInteger(out, field, arg);
    case FormatArg::Kind::Real:
        // A real number in a field such as "%d" is written as "%g" would write it.
        return AppendNumber(out, field, "", IsOneOf(field.letter, "feEgG") ? field.letter : 'g', arg.real);
    case FormatArg::Kind::Text: return AppendText(out, field, arg.text);
    }
}

} // namespace

std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string out;
    const FormatArg* next = args.begin();
    for (size_t percent; (percent = format.find('%')) != std::string_view::npos;) {
        out += format.substr(0, percent);
        format.remove_prefix(percent + 1);
        const Field field = TakeField(format);
        // "%%" lands here with '%' as its letter and prints one '%'. No argument is used up, so
        // the next field still gets it.
        if (!IsOneOf(field.letter, "diuxXocfeEgGs")) {
            if (field.letter != 0)
                out += field.letter;
        } else if (next != args.end()) {
            AppendField(out, field, *next++);
        }
    }
    out += format;
    return out;
}

std::string FormatPlainList(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string out;
    // A format longer than the string holds in itself makes a longer text: room for it and a number or a short text
    // for each field, so that it seldom grows twice.
    if (format.size() > out.capacity())
        out.reserve(format.size() + 12 * args.size());
    const FormatArg* next = args.begin();
    std::string_view rest = format;
    for (size_t percent; (percent = rest.find('%')) != std::string_view::npos;) {
        const char letter = percent + 1 < rest.size() ? rest[percent + 1] : '\0';
        // The text so far is dropped and FormatList starts again from the untouched format, which
        // is why the walk moves a copy of the view.
        if ((letter != 'd' && letter != 's') || (next != args.end() && next->kind == FormatArg::Kind::Real))
            return FormatList(format, args);
        out.append(rest.data(), percent);
        rest.remove_prefix(percent + 2);
        if (next == args.end())
            continue;
        const FormatArg& arg = *next++;
        if (arg.kind == FormatArg::Kind::Text) {
            out += arg.text;
            continue;
        }
        // Either letter writes an integer as "%d" does: a 32-bit word signed.
        char digits[24];
        const long long value = arg.wide ? arg.integer : static_cast<int32_t>(arg.integer);
        out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
    }
    out += rest;
    return out;
}

std::string FormatThousands(int64_t value)
{
    std::string text = std::to_string(value);
    const size_t firstDigit = value < 0 ? 1 : 0;
    // Going from the right leaves the places still to come unshifted, and firstDigit keeps a dot
    // from following the sign: -123456 becomes "-123.456".
    for (size_t end = text.size(); end > firstDigit + 3; end -= 3)
        text.insert(end - 3, 1, '.');
    return text;
}
