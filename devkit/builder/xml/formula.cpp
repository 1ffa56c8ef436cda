/*
 * Replaces each pair of braces in a text by its value, innermost first, until no closing brace is
 * left. What stands in a pair is tried as a name first, and only then worked out by a recursive
 * descent parser. That parser eats its text from the front, with one method for each level of
 * precedence: comparison, sum, product, factor, word.
 */
#include "devkit/builder/xml/formula.h"

#include "base/format.h"
#include "base/text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

constexpr std::string_view kWordEnds = " +-*/%<>()";

class Arithmetic {
public:
    Arithmetic(std::string_view formula, const NameLookup& lookup) : m_rest(formula), m_lookup(lookup) {}

    double Evaluate()
    {
        const double value = Comparison();
        if (!m_rest.empty())
            throw std::invalid_argument(FormatText("\"%s\" is out of place in a formula", m_rest));
        return value;
    }

private:
    bool Take(char sign)
    {
        // Blanks go even if the sign does not match, so Word starts at a word, and Evaluate finds
        // nothing left after trailing blanks.
        m_rest = TrimChars(m_rest);
        if (!m_rest.starts_with(sign))
            return false;
        m_rest.remove_prefix(1);
        return true;
    }

    double Comparison()
    {
        const double value = Sum();
        // The result is 1 or 0. Only one comparison is read, so "1 < 2 < 3" leaves "< 3" for
        // Evaluate to refuse.
        if (Take('<'))
            return value < Sum();
        return Take('>') ? value > Sum() : value;
    }

    double Sum()
    {
        // Works from left to right: 8 - 3 - 2 is 3.
        for (double value = Product();;) {
            if (Take('+'))
                value += Product();
            else if (Take('-'))
                value -= Product();
            else
                return value;
        }
    }

    double Product()
    {
        for (double value = Factor();;) {
            if (Take('*'))
                value *= Factor();
            else if (Take('/'))
                value /= Factor();
            else if (Take('%'))
                value = std::fmod(value, Factor());
            else
                return value;
        }
    }

    double Factor()
    {
        if (Take('-'))
            return -Factor();
        if (!Take('('))
            return Word();
        const double value = Comparison();
        if (!Take(')'))
            throw std::invalid_argument("a bracket is not closed");
        return value;
    }

    double Word()
    {
        const std::string_view word = m_rest.substr(0, m_rest.find_first_of(kWordEnds));
        m_rest.remove_prefix(word.size());
        const std::string* named = m_lookup(word);
        const std::string_view digits = named ? *named : word;

        double value = 0;
        const auto result = std::from_chars(digits.begin(), digits.end(), value);
        // The whole word must be a number, so "12px" is refused, and so is the empty word after a
        // dangling "+".
        if (result.ec != std::errc() || result.ptr != digits.end())
            throw std::invalid_argument(FormatText(named ? "\"%s\" is not a number" : "\"%s\" is not known", word));
        return value;
    }

    std::string_view m_rest;
    const NameLookup& m_lookup;
};

std::string ValueOf(std::string_view formula, const NameLookup& lookup)
{
    // A name comes first because its value may be plain text, and its spelling may hold signs such
    // as '-' that would end a word in arithmetic.
    if (const std::string* named = lookup(formula))
        return *named;

    const size_t colon = formula.find(':');
    const double value = Arithmetic(formula.substr(0, colon), lookup).Evaluate();
    if (colon == formula.npos)
        return FormatText("%g", value);
    // With n = 7, "n:3" makes the format "%03d" and gives "007". A fraction is cut off.
    return FormatText(FormatText("%%0%dd", LeadingInt(formula.substr(colon + 1))).c_str(), static_cast<int>(value));
}

} // namespace

std::string FillInFormulas(std::string text, const NameLookup& lookup)
{
    // The first '}' and the nearest '{' before it are an innermost pair. With tone = red,
    // "{{tone}_dark}" becomes "{red_dark}", which is looked up next. The search goes on behind the
    // inserted value, so a '}' in that value closes nothing.
    for (size_t close = text.find('}'); close != text.npos; close = text.find('}', close)) {
        const size_t open = text.rfind('{', close);
        if (open == text.npos)
            throw std::invalid_argument("a brace is not opened");
        const std::string value = ValueOf(std::string_view(text).substr(open + 1, close - open - 1), lookup);
        text.replace(open, close + 1 - open, value);
        close = open + value.size();
    }
    return text;
}
