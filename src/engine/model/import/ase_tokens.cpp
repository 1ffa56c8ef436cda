/*
 * Walks once through a text held elsewhere, with a single position that all the readers share.
 * ReadToken moves to the next keyword or brace, passing over whatever lies between; the caller
 * then takes that item's values in the order they are written. Words and lines come back as views,
 * valid only as long as the text. Missing values and the end of the text give 0, an empty string
 * or kEnd, so callers check what they get.
 */
#include "engine/model/import/ase_tokens.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace {

// Takes an int so that kEndOfData can be passed in, and is then no blank.
constexpr bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

constexpr char kCarriageReturn = '\r';
constexpr char kQuote = '"';
constexpr int kFirstPrintable = 32;

/// The keyword's code, or AseToken::kUnknown.
int CodeOf(std::string_view keyword)
{
    // Built on the first call. The codes are positions in kAseKeywords, as in AseCode, so they
    // match the case labels of the readers.
    static const std::unordered_map<std::string_view, int> codes = [] {
        std::unordered_map<std::string_view, int> table;
        for (size_t i = 0; i < kAseKeywords.size(); ++i)
            table.emplace(kAseKeywords[i], static_cast<int>(i));
        return table;
    }();
    const auto found = codes.find(keyword);
    return found == codes.end() ? AseToken::kUnknown : found->second;
}

} // namespace

void AseStream::SkipBlanks()
{
    while (!AtEnd() && IsBlank(Peek()))
        ++m_next;
}

void AseStream::EndConversion()
{
    // Of a CR LF pair the LF stays, so a ReadLine right after gives an empty line ended by it.
    if (Peek() == kCarriageReturn)
        ++m_next;
}

std::string_view AseStream::ReadWord()
{
    SkipBlanks();
    const size_t start = m_next;
    while (!AtEnd() && !IsBlank(Peek()))
        ++m_next;
    const std::string_view word = m_text.substr(start, m_next - start);
    EndConversion();
    return word;
}

std::string_view AseStream::TakeDigits()
{
    const size_t start = m_next;
    while (!AtEnd() && IsDigit(Peek()))
        ++m_next;
    return m_text.substr(start, m_next - start);
}

float AseStream::ReadFloat()
{
    SkipBlanks();
    const size_t start = m_next;
    const bool negative = Peek() == '-';
    if (negative || Peek() == '+')
        ++m_next;
    const size_t digitsStart = m_next;
    size_t digits = TakeDigits().size();
    if (Peek() == '.') {
        ++m_next;
        digits += TakeDigits().size();
    }
    if (digits == 0) {
        // A lone sign or point is given back, so only the blanks are gone.
        m_next = start;
        return 0.0f;
    }
    float value = 0.0f;
    // Starts after the sign, since from_chars refuses a '+'. "1.5e3" gives 1.5 and leaves "e3"
    // unread; a number too large for a float leaves 0.
    std::from_chars(m_text.data() + digitsStart, m_text.data() + m_next, value, std::chars_format::fixed);
    EndConversion();
    return negative ? -value : value;
}

int AseStream::ReadInt()
{
    SkipBlanks();
    const size_t start = m_next;
    const bool negative = Peek() == '-';
    if (negative || Peek() == '+')
        ++m_next;
    const std::string_view digits = TakeDigits();
    if (digits.empty()) {
        m_next = start;
        return 0;
    }
    // Too many digits leave the value at 0, which a count or an index then takes as it is.
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    EndConversion();
    // Cannot overflow, as the digits were read as a positive int.
    return negative ? -value : value;
}

std::string AseStream::ReadQuoted(size_t limit)
{
    // The search may cross lines; without a quote ahead, the rest of the text is used up.
    const size_t open = m_text.find(kQuote, m_next);
    if (open == m_text.npos) {
        m_next = m_text.size();
        return {};
    }
    const size_t close = std::min(m_text.find(kQuote, open + 1), m_text.size());
    m_next = std::min(close + 1, m_text.size());
    // The limit shortens only the result; the position is already past the closing quote, so the
    // cut part is not read as items.
    return std::string(m_text.substr(open + 1, std::min(close - open - 1, limit)));
}

std::string_view AseStream::ReadLine(int& ending)
{
    const size_t start = m_next;
    // Peek gives bytes as 0 to 255, so non-ASCII text stays in the line, while a tab or the end of
    // the data stops it.
    while (!AtEnd() && Peek() >= kFirstPrintable)
        ++m_next;
    const std::string_view line = m_text.substr(start, m_next - start);
    ending = Get();
    return line;
}

int AseStream::ReadToken()
{
    for (;;) {
        switch (Get()) {
        case kEndOfData: return AseToken::kEnd;
        case '{': return AseToken::kOpen;
        case '}': return AseToken::kClose;
        case '*': {
            // The keyword is the star and the word right after it.
            const size_t start = m_next - 1;
            // Only a blank ends the keyword: "*MESH{" is unknown, and its brace goes with it.
            while (!AtEnd() && !IsBlank(Peek()))
                ++m_next;
            const int code = CodeOf(m_text.substr(start, m_next - start));
            EndConversion();
            return code;
        }
        default: break;
        }
    }
}

void AseStream::SkipItem()
{
    for (int depth = 0;;) {
        const int c = Peek();
        // The star is left for ReadToken, even inside a block that was being passed over.
        if (c == kEndOfData || c == '*')
            return;
        ++m_next;
        if (c == '{')
            ++depth;
        else if (c == '}')
            --depth;
        // An ordinary byte outside braces ends the skip at once; only a '{' right at the start
        // carries it on to the matching '}'.
        if (depth <= 0)
            return;
    }
}
