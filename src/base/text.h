// Small helpers over byte texts. They know nothing of double-byte characters, fold case in ASCII only, and ignore the
// locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view kWhitespace = " \t\r\n";

// Case

constexpr char ToLowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToUpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

/// Negative, zero or positive, comparing lower-cased unsigned bytes.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Cutting and replacing

inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string_view TrimChars(std::string_view text, std::string_view set = kWhitespace);
void TruncateText(std::string& text, int length);

/// Left to right, without looking into what was put in.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);
void RemoveAll(std::string& text, std::string_view find);

/// The position just after the first `key`, if that starts before `limit`.
std::optional<size_t> FindAfter(std::string_view text, size_t limit, std::string_view key);

/// The fields between any of the delimiters, empty ones included. An empty text has none.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view delimiters);

/// Overwrites a secret and empties it.
void WipeText(std::string& text);

// Words. These take from the front of `source`.

/// After blanks, the text between double quotes. Anything else gives an empty text and takes one byte.
std::string_view ReadQuoted(std::string_view& source);
/// After blanks, the bytes up to the next space (a tab does not end a word). Nothing if only blanks remain.
std::optional<std::string_view> ReadWord(std::string_view& source);
/// The words and quoted texts of a line, up to a carriage return.
std::vector<std::string> SplitArguments(std::string_view line);

// Paths, with either slash

std::string_view GetFileName(std::string_view path);
/// Every component but the last, each followed by a backslash.
std::string GetDirectoryPath(std::string_view path);

// Numbers

/// The number at the start of the text, after white space, or 0: the rules of `atoi` and `atof`.
int LeadingInt(std::string_view text);
int64_t LeadingInt64(std::string_view text);
float LeadingFloat(std::string_view text);

/// The leading hexadecimal digits, after white space, a sign and "0x"; nothing if there are none.
std::optional<uint32_t> LeadingHex(std::string_view text);
/// The value of the leading hexadecimal digits, or 0.
uint32_t ParseHex(std::string_view text);

/// The whole text as a decimal number with an optional "-".
int ParseInt(std::string_view text, int fallback);
/// The first run of digits anywhere in the text.
int ParseFirstInt(std::string_view text, int fallback);
