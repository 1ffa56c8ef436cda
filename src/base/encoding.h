// Text at run time is bytes: CP949 where it is Korean, Latin-1 where it is drawn or typed. Source files and the
// operating system speak UTF-8. A character that the other side lacks becomes '?'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string Utf8ToCp949(std::string_view text);
std::string Cp949ToUtf8(std::string_view text);
std::string Utf8ToLatin1(std::string_view text);
std::string Latin1ToUtf8(std::string_view text);

bool IsAscii(std::string_view text);

/// The first character of UTF-8 text as one code of the game's text: its Latin-1 byte, else its two CP949 bytes with
/// the first in the low byte. 0 when the text is empty or the character has neither form.
int FirstCharacterCode(std::string_view utf8);

/// The longest start of CP949 text within `bytes` that ends on a whole character.
std::string_view CutCp949(std::string_view text, size_t bytes);

/// For text of unknown kind on its way to a log or a file name: takes it as UTF-8, else as CP949, else as Latin-1.
std::string GuessToUtf8(std::string_view text);

template <size_t N>
struct SourceLiteral {
    char text[N]{};

    constexpr SourceLiteral(const char (&literal)[N])
    {
        for (size_t i = 0; i < N; ++i)
            text[i] = literal[i];
    }
};

/// Converts a literal to CP949 and keeps it until the process ends.
const char* InternAsCp949(const char* utf8);

/// Every literal with a non-ASCII character carries this suffix: `GetLocalText("로그인 성공."_ko)`.
template <SourceLiteral literal>
const char* operator""_ko()
{
    static const char* const converted = InternAsCp949(literal.text);
    return converted;
}
