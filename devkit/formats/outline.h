// The text form of the data tables and the figures: a statement on each line, and indented under it the statements
// that belong to it.
//
//     let tone #ffd9b8        # "$tone" now stands for that, in included files too
//     include body.inc        # a file of the same folder, as if it stood here
//     ball 2 "Comet Ball"     # quotes keep blanks within a word
//         price 120
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Its words are taken from the front. Whatever does not fit throws a VAppException that names the file and the line.
class Statement {
public:
    Statement(std::string place, std::vector<std::string> words);

    bool AtEnd() const { return m_next == m_words.size(); }
    /// UTF-8.
    const std::string& Word();
    /// Takes the next word if it is this one.
    bool Accept(std::string_view word);
    /// Decimal, or hexadecimal after "0x".
    uint32_t Integer(uint32_t max = UINT32_MAX);
    float Real();
    void ExpectEnd() const;

    [[noreturn]] void Fail(std::string_view reason) const;

    std::vector<Statement> children;

private:
    std::string m_place;
    std::vector<std::string> m_words;
    size_t m_next = 0;
};

std::vector<Statement> ReadOutline(const std::string& folder, const std::string& fileName);
