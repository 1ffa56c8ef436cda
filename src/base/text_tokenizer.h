// Splits a loaded text into fields, one at a time.
#pragma once

#include <string>
#include <string_view>

/// Borrows its text; the tokens are views into it.
class CTextTokenizer {
public:
    CTextTokenizer() = default;
    explicit CTextTokenizer(std::string_view text) : m_text(text) {}

    /// Starts over on another text. An empty one is refused.
    bool SetText(std::string_view text);

    /// Reads up to the first of the delimiter characters and passes it. False if the text ended first.
    bool NextToken(std::string_view& token, std::string_view delimiters);
    /// Reads up to the delimiter text and passes it. False if the text ended first.
    bool ReadUntil(std::string_view& token, std::string_view delimiter);

    /// 0 at the end.
    char ReadChar() { return AtEnd() ? '\0' : m_text[m_position++]; }
    /// What is left. The position stays.
    std::string_view ReadRest() const { return m_text.substr(m_position); }

    int CountFields(size_t start, std::string_view delimiters) const;
    int CountFieldsByChar(size_t start, char delimiter) const { return CountFields(start, {&delimiter, 1}); }

    size_t Position() const { return m_position; }
    bool AtEnd() const { return m_position == m_text.size(); }

private:
    bool TakeToken(std::string_view& token, size_t end, size_t delimiterSize);

    std::string_view m_text;
    size_t m_position = 0;
};

/// Keeps its own copy of the text.
class COwnedTextTokenizer : public CTextTokenizer {
public:
    COwnedTextTokenizer() = default;
    COwnedTextTokenizer(const COwnedTextTokenizer&) = delete;
    COwnedTextTokenizer& operator=(const COwnedTextTokenizer&) = delete;

    bool SetText(std::string_view text) { return !text.empty() && CTextTokenizer::SetText(m_copy = text); }

private:
    std::string m_copy;
};
