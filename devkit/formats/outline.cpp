/*
 * Turns indented text into a tree of statements. ReadOutline hands the first file to an
 * OutlineReader, which splits each line into words, fills in variables, places the statement by
 * its indentation and recurses for includes. The variables belong to the reader, so a value set in
 * one file holds for the lines read after it in the others. Callers then take a Statement's words
 * through its cursor, and a misfit at either stage throws with the path and line.
 */
#include "devkit/formats/outline.h"

#include "base/format.h"
#include "base/text.h"
#include "platform/exception.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace {

// The first file has depth 0, so a chain of eight includes is read and a ninth fails, which also
// ends the recursion of a file that includes itself.
constexpr int kMaxIncludeDepth = 8;

[[noreturn]] void FailAt(std::string_view place, std::string_view reason)
{
    throw VAppException(FormatText("%s: %s", place, reason));
}

/// A '#' that stands alone begins a comment; "#ffd9b8" is a word.
std::vector<std::string> SplitWords(std::string_view line, std::string_view place)
{
    std::vector<std::string> words;
    while (!(line = TrimChars(line)).empty()) {
        // Quotes count only at the front of a word. In "Comet Ball" the closing quote is at 11, so
        // the ten characters from 1 are kept.
        const bool quoted = line.front() == '"';
        const size_t end = quoted ? line.find('"', 1) : std::min(line.find(' '), line.size());
        if (end == std::string_view::npos)
            FailAt(place, "the quotes are not closed");
        if (!quoted && line.substr(0, end) == "#")
            break;
        words.emplace_back(quoted ? line.substr(1, end - 1) : line.substr(0, end));
        line.remove_prefix(quoted ? end + 1 : end);
    }
    return words;
}

class OutlineReader {
public:
    explicit OutlineReader(std::string folder) : m_folder(std::move(folder)) {}

    void Read(const std::string& fileName, std::vector<Statement>& out, int depth)
    {
        const std::string path = m_folder + "/" + fileName;
        const std::optional<Bytes> text = ReadWholeFile(path);
        if (!text)
            FailAt(path, "cannot be read");

        struct Level {
            size_t indent;
            std::vector<Statement>* statements;
        };
        // The innermost level is last. Its pointer into a parent's children stays valid because
        // the parent's list grows only after the deeper levels are popped.
        std::vector<Level> open = {{0, &out}};
        int lineNumber = 0;
        for (const std::string_view line : SplitText(AsText(*text), "\n")) {
            const std::string place = FormatText("%s:%d", path, ++lineNumber);
            std::vector<std::string> words = SplitWords(line, place);
            if (words.empty())
                continue;
            // Substituting after the split keeps a value with blanks in it one word.
            for (std::string& word : words)
                Substitute(word, place);

            const size_t indent = line.find_first_not_of(' ');
            // A deeper line belongs to the last statement of the current level; if there is none,
            // no level opens and the check below fails.
            if (indent > open.back().indent && !open.back().statements->empty())
                open.push_back({indent, &open.back().statements->back().children});
            // With levels 0, 4 and 8 open, a line at 4 closes one level; a line at 2 closes two
            // and matches none.
            while (indent < open.back().indent)
                open.pop_back();
            if (indent != open.back().indent)
                FailAt(place, "the indentation matches no line above");
            Add({place, std::move(words)}, *open.back().statements, depth);
        }
    }

private:
    void Add(Statement statement, std::vector<Statement>& out, int depth)
    {
        if (statement.Accept("let")) {
            const std::string& name = statement.Word();
            m_variables[name] = statement.Word();
        } else if (statement.Accept("include")) {
            if (depth == kMaxIncludeDepth)
                statement.Fail("the files include each other");
            // Passing on the same list puts the file's statements at the level of the include
            // line.
            Read(statement.Word(), out, depth + 1);
        } else {
            out.push_back(std::move(statement));
            return;
        }
        statement.ExpectEnd();
    }

    /// A variable's name is all the letters after its '$'.
    void Substitute(std::string& word, std::string_view place) const
    {
        for (size_t at = word.find('$'); at != std::string::npos; at = word.find('$', at)) {
            size_t end = at + 1;
            while (end < word.size() && std::isalpha(static_cast<unsigned char>(word[end])))
                ++end;
            const auto variable = m_variables.find(word.substr(at + 1, end - at - 1));
            if (variable == m_variables.end())
                FailAt(place, FormatText("\"%s\" has no value", word.substr(at, end - at)));
            word.replace(at, end - at, variable->second);
            // Skips the inserted value, so a '$' within it is not looked up again. With tone as
            // #ffd9b8, "$tone2" becomes "#ffd9b82" and the search resumes at 7.
            at += variable->second.size();
        }
    }

    std::string m_folder;
    std::map<std::string, std::string> m_variables;
};

// from_chars stops at the first character that does not fit, so the end is compared too: "12px"
// fails, as does an empty text.
template <class Number, class... Base>
bool ParseWhole(std::string_view text, Number& value, Base... base)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

Statement::Statement(std::string place, std::vector<std::string> words)
    : m_place(std::move(place)), m_words(std::move(words))
{
}

const std::string& Statement::Word()
{
    if (AtEnd())
        Fail("the line ends too soon");
    return m_words[m_next++];
}

bool Statement::Accept(std::string_view word)
{
    const bool matches = !AtEnd() && m_words[m_next] == word;
    m_next += matches;
    return matches;
}

uint32_t Statement::Integer(uint32_t max)
{
    const std::string_view word = Word();
    uint32_t value = 0;
    // from_chars does not take the prefix itself, so "0x1F" is parsed as "1F" and gives 31.
    const bool parsed = word.starts_with("0x") ? ParseWhole(word.substr(2), value, 16) : ParseWhole(word, value);
    if (!parsed || value > max)
        Fail(FormatText("\"%s\" is not a whole number from 0 to %u", word, max));
    return value;
}

float Statement::Real()
{
    const std::string& word = Word();
    float value = 0;
    if (!ParseWhole(word, value))
        Fail(FormatText("\"%s\" is not a number", word));
    return value;
}

void Statement::ExpectEnd() const
{
    if (!AtEnd())
        Fail(FormatText("\"%s\" is not understood here", m_words[m_next]));
}

void Statement::Fail(std::string_view reason) const
{
    FailAt(m_place, reason);
}

std::vector<Statement> ReadOutline(const std::string& folder, const std::string& fileName)
{
    std::vector<Statement> statements;
    OutlineReader(folder).Read(fileName, statements, 0);
    return statements;
}
