// printf-style formatting that is safe with any format, because formats come from translation files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

/// One argument of a format, with its kind.
struct FormatArg {
    enum class Kind { Integer, Real, Text };

    template <class T>
    requires std::is_integral_v<T> FormatArg(T value) : integer(static_cast<int64_t>(value)), wide(sizeof(T) > 4) {}
    template <class T>
    requires std::is_enum_v<T> FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value)) {}
    FormatArg(double value) : kind(Kind::Real), real(value) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value ? value : "") {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}

    Kind kind = Kind::Integer;
    int64_t integer = 0;
    bool wide = false;
    double real = 0;
    std::string_view text;
};

/// A formatted text is cut to this many bytes.
constexpr size_t kMaxFormattedText = 575;

/// The fields d, i, u, x, X, o, c, f, e, g and s with flags, width and precision. Length marks ("l", "I64") are passed
/// over, since an argument knows its own width. An argument that does not suit its field is printed as what it is, and
/// a field without an argument prints nothing. The result is not cut.
std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args);

/// The text cut to kMaxFormattedText bytes.
inline std::string CutFormattedText(std::string text)
{
    if (text.size() > kMaxFormattedText)
        text.resize(kMaxFormattedText);
    return text;
}

template <class... Args>
std::string FormatText(std::string_view format, const Args&... args)
{
    return CutFormattedText(FormatList(format, {FormatArg(args)...}));
}

/// FormatList for a format whose fields are all a plain "%d" or "%s", as most fixed texts of pages are: such fields
/// are written without being parsed. Any other field, or a real argument, leaves the whole text to FormatList, so the
/// result is always FormatList's.
std::string FormatPlainList(std::string_view format, std::initializer_list<FormatArg> args);

/// FormatText through FormatPlainList: for texts that are written over and over.
template <class... Args>
std::string FormatPlain(std::string_view format, const Args&... args)
{
    return CutFormattedText(FormatPlainList(format, {FormatArg(args)...}));
}

/// Money as it is shown: 1234567 becomes "1.234.567".
std::string FormatThousands(int64_t value);
