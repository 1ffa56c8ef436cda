/*
 * Both readers only find where the next delimiter lies; one shared step cuts the token there and
 * moves the position past the delimiter.
 */
#include "base/text_tokenizer.h"

#include <algorithm>

bool CTextTokenizer::SetText(std::string_view text)
{
    // A refused text leaves the earlier text and position in place.
    if (text.empty())
        return false;
    m_text = text;
    m_position = 0;
    return true;
}

bool CTextTokenizer::NextToken(std::string_view& token, std::string_view delimiters)
{
    return TakeToken(token, m_text.find_first_of(delimiters, m_position), 1);
}

bool CTextTokenizer::ReadUntil(std::string_view& token, std::string_view delimiter)
{
    return TakeToken(token, m_text.find(delimiter, m_position), delimiter.size());
}

int CTextTokenizer::CountFields(size_t start, std::string_view delimiters) const
{
    if (start >= m_text.size())
        return 0;
    const auto isDelimiter = [delimiters](char c) { return delimiters.find(c) != std::string_view::npos; };
    // Delimiters are counted, not tokens read, so "a,b," has three fields.
    return 1 + static_cast<int>(std::count_if(m_text.begin() + start, m_text.end(), isDelimiter));
}

bool CTextTokenizer::TakeToken(std::string_view& token, size_t end, size_t delimiterSize)
{
    const bool found = !m_text.empty() && end != std::string_view::npos;
    // Cut before the position moves, as both branches start from it. The last field comes with
    // false: "a,b" gives "a" and true, then "b" and false.
    token = found ? m_text.substr(m_position, end - m_position) : ReadRest();
    m_position = found ? end + delimiterSize : m_text.size();
    return found;
}
