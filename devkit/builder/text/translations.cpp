/*
 * Reads the translation sources, and searches C++ code for Korean literals that they do not cover.
 * Both jobs walk over their text with the same scanner, which unescapes literals and counts lines
 * for messages. Source texts are compared in CP949 in both, so a literal in the code matches its
 * entry however either is split or escaped.
 */
#include "devkit/builder/text/translations.h"

#include "base/encoding.h"
#include "base/text.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The value is unescaped and serves for comparing; the spelling keeps the escapes as written and
// serves for reports.
struct Literal {
    std::string value;
    std::string spelling;
};

/// Walks over text that holds C++ string literals.
class LiteralScanner {
public:
    // Keeps a reference to the source and a view of its text, so the source must outlive the
    // scanner and stay unchanged.
    explicit LiteralScanner(const SourceFile& source) : m_source(source), m_rest(source.text) {}

    bool AtEnd() const { return m_rest.empty(); }
    std::string_view Rest() const { return m_rest; }
    // Works because the rest only ever loses characters at its front, so its start still points
    // into the source's text, even at the end.
    std::string_view Passed() const { return {m_source.text.data(), m_rest.data()}; }
    std::string Place() const { return FormatText("%s:%d", m_source.path, std::ranges::count(Passed(), '\n') + 1); }

    void SkipTo(std::string_view anyOf) { Skip(m_rest.find_first_of(anyOf)); }
    void SkipBlanks() { Skip(m_rest.find_first_not_of(kWhitespace)); }
    // The limit lets the callers above pass on the npos of a failed search, which then skips to
    // the end.
    void Skip(size_t count) { m_rest.remove_prefix(std::min(count, m_rest.size())); }

    bool Take(std::string_view text)
    {
        const bool there = m_rest.starts_with(text);
        Skip(there ? text.size() : 0);
        return there;
    }

    /// Adds the literal that starts here, if one does.
    bool TakeLiteral(Literal& literal)
    {
        if (!Take("\""))
            return false;
        // The value is appended to and not replaced, so repeated calls join neighbouring literals
        // as C++ does: "ab" "cd" gives abcd.
        while (!AtEnd() && !Take("\"")) {
            // A backslash is taken together with the character after it, so that an escaped quote
            // does not end the literal.
            const bool escaped = m_rest.starts_with('\\') && m_rest.size() > 1;
            const std::string_view written = m_rest.substr(0, escaped ? 2 : 1);
            literal.value += escaped ? Unescaped(written.back()) : written.back();
            literal.spelling += written;
            Skip(written.size());
        }
        return true;
    }

private:
    static char Unescaped(char letter)
    {
        switch (letter) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return letter;
        }
    }

    const SourceFile& m_source;
    std::string_view m_rest;
};

/// The conversion letters of a printf format, in order.
std::string FormatFields(std::string_view text)
{
    // "%-5.2f of %d%%" gives "fd%": flags, widths, precisions and length modifiers are passed
    // over, and a doubled percent sign counts as one field.
    std::string fields;
    for (size_t at = text.find('%'); at != text.npos; at = text.find('%', at + 1)) {
        at = text.find_first_not_of("-+#0123456789.lhI", at + 1);
        // Without this the search would go on from npos + 1, which wraps to 0, and never end.
        if (at == text.npos)
            break;
        if (Contains("diuxXcsfgeE%", text.substr(at, 1)))
            fields += text[at];
    }
    return fields;
}

Translation Checked(const std::string& source, const std::string& translated, const LiteralScanner& scanner)
{
    // The translated format receives the same arguments as its source, so the fields must agree in
    // order as well as in kind.
    if (FormatFields(source) != FormatFields(translated))
        throw ContentError("%s: the format fields of \"%s\" differ from its source's", scanner.Place(), translated);
    Translation translation{Utf8ToCp949(source), Utf8ToLatin1(translated)};
    // A character that Latin-1 lacks does not survive the way there and back, so a difference
    // reveals it.
    if (Latin1ToUtf8(translation.translated) != translated)
        throw ContentError("%s: \"%s\" has a character outside Latin-1", scanner.Place(), translated);
    return translation;
}

/// Where a text was first translated, and how.
struct FirstTranslation {
    std::string place;
    std::string translated; ///< UTF-8.
};

/// The game shows the first translation of a text wherever the text is asked for, so a second one with other words
/// would never be seen, and a screen that compares with it would find nothing.
using FirstTranslations = std::map<std::string, FirstTranslation>;

// An entry is one or more source literals, "=" and a single translated literal. The map is shared
// by all the files, so an entry can clash with one from another file.
void ReadEntries(const SourceFile& file, FirstTranslations& seen, std::vector<Translation>& translations)
{
    LiteralScanner scanner(file);
    for (scanner.SkipBlanks(); !scanner.AtEnd(); scanner.SkipBlanks()) {
        // Looked for only where an entry could begin, so a "#" inside a literal is plain text.
        if (scanner.Take("#")) {
            scanner.SkipTo("\n");
            continue;
        }
        // Noted before the literals are read, so that a clash is reported at the entry's first
        // line.
        const std::string place = scanner.Place();
        Literal source;
        Literal translated;
        while (scanner.TakeLiteral(source))
            scanner.SkipBlanks();
        const bool paired = !source.value.empty() && scanner.Take("=");
        scanner.SkipBlanks();
        if (!paired || !scanner.TakeLiteral(translated))
            throw ContentError("%s: expected \"source\" = \"translation\"", scanner.Place());
        Translation checked = Checked(source.value, translated.value, scanner);

        // Does not overwrite an earlier entry. A repeat with the same translation is dropped
        // quietly; one with other words ends the build.
        const auto [first, isNew] = seen.try_emplace(checked.source, FirstTranslation{place, translated.value});
        if (isNew)
            translations.push_back(std::move(checked));
        else if (first->second.translated != translated.value)
            throw ContentError("%s: \"%s\" is translated as \"%s\", but %s has it as \"%s\"", place, source.value,
                               translated.value, first->second.place, first->second.translated);
    }
}

void SearchCode(const SourceFile& file, std::set<std::string>& known, std::vector<UntranslatedLiteral>& found)
{
    LiteralScanner scanner(file);
    for (scanner.SkipTo("\"'/"); !scanner.AtEnd(); scanner.SkipTo("\"'/")) {
        // Line comments are passed over whole, or a quote or apostrophe in them would be taken for
        // code.
        if (scanner.Take("//")) {
            scanner.SkipTo("\n");
            continue;
        }
        if (!scanner.Rest().starts_with('"')) {
            // A quote as a character literal, plain or escaped, is skipped as a unit, since its
            // quote would otherwise open a string.
            if (!scanner.Take("'\"'") && !scanner.Take("'\\\"'"))
                scanner.Skip(1);
            continue;
        }

        // Has to be found out before the literal is taken, while the passed text still ends just
        // in front of it.
        const bool certain = TrimChars(scanner.Passed()).ends_with("GetLocalText(");
        Literal literal;
        bool korean = false;
        while (scanner.TakeLiteral(literal)) {
            // One suffixed piece makes the whole joined literal Korean.
            korean |= scanner.Take("_ko");
            scanner.SkipBlanks();
        }
        // Inserting also marks the text as known, so it is reported once, however often and in
        // however many files it occurs.
        if (korean && known.insert(Utf8ToCp949(literal.value)).second)
            found.push_back({scanner.Place(), '"' + literal.spelling + '"', certain});
    }
}

} // namespace

std::vector<Translation> ReadTranslations(const std::vector<SourceFile>& sources)
{
    FirstTranslations seen;
    std::vector<Translation> translations;
    for (const SourceFile& source : sources)
        ReadEntries(source, seen, translations);
    return translations;
}

std::vector<UntranslatedLiteral> FindUntranslated(const std::vector<SourceFile>& code,
                                                  const std::vector<Translation>& translations)
{
    std::set<std::string> known;
    for (const Translation& translation : translations)
        known.insert(translation.source);

    std::vector<UntranslatedLiteral> found;
    for (const SourceFile& file : code) {
        // A cheap test that spares files without a Korean literal the full scan.
        if (Contains(file.text, "\"_ko"))
            SearchCode(file, known, found);
    }
    return found;
}

void BuildTranslations(ContentBuild& build)
{
    for (NamedBytes& file : EncodeTranslationFiles(ReadTranslations(build.Sources("translations"))))
        build.AddLooseFile(file.name, std::move(file.bytes));
}
