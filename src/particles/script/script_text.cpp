/*
 * Cuts script files into lines, keeps their named numbers, and reads arguments with those names
 * replaced. The replacing is done once, in the ScriptArguments constructor, so a variable must be
 * defined before the line that uses it is read. The readers all take their field through Text,
 * which moves on by one, so callers must read arguments in the order of the file.
 */
#include "particles/script/script_text.h"

#include "app/options/options.h"
#include "base/format.h"
#include "base/text.h"

#include <algorithm>

namespace {

constexpr std::string_view kDefine = "#define";
constexpr size_t kMaxDefineWords = 16;

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words = SplitText(line, kWhitespace);
    // Repeated blanks leave empty pieces, which would otherwise count as operands.
    std::erase(words, "");
    return words;
}

float Calculate(float left, char operation, float right)
{
    switch (operation) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    // Dividing by zero gives 0 rather than an infinity that would spread into later values.
    case '/': return right != 0 ? left / right : 0;
    default: return left;
    }
}

bool StartsWithNumber(std::string_view text)
{
    // "-.5" passes; "-", "abc" and an empty field do not.
    const size_t first = text.find_first_not_of("+-.");
    return first != std::string_view::npos && text[first] >= '0' && text[first] <= '9';
}

} // namespace

std::vector<ScriptLine> SplitScriptLines(std::string_view file)
{
    std::vector<ScriptLine> lines;
    int number = 0;
    for (const std::string_view physicalLine : SplitText(file, "\n")) {
        // Counts blank and comment lines too, so numbers match the file. Pieces cut at a tab share
        // a number, and a comment also ends at the tab. The pieces are views into the file's text,
        // which must outlive them.
        ++number;
        for (std::string_view text : SplitText(physicalLine, "\t\r")) {
            text = TrimChars(text);
            if (!text.empty() && text[0] != ';')
                lines.push_back({number, text});
        }
    }
    return lines;
}

ScriptVarTable ScriptVarTable::InitScriptVars(const ScriptVarTable* parent)
{
    const COptions* options = COptions::Find();
    ScriptVarTable table;
    // Effect level 0 gives 2, and levels from 1 up give 1; without options it is 0.
    table.Define("particle_level", options ? static_cast<float>(std::max(1, 2 - options->GetEffectLevel())) : 0);
    // These go in before the script's own defines, so a caller's value beats the script's for the
    // same name.
    if (parent)
        table.m_variables.insert(table.m_variables.end(), parent->m_variables.begin(), parent->m_variables.end());
    return table;
}

bool ScriptVarTable::IsDefine(std::string_view line)
{
    return EqualsNoCase(line.substr(0, line.find(' ')), kDefine);
}

void ScriptVarTable::Define(std::string_view name, float value)
{
    if (!Find(name))
        m_variables.emplace_back(name, value);
}

bool ScriptVarTable::ParseDefine(std::string_view line)
{
    if (!IsDefine(line))
        return false;
    std::vector<std::string_view> words = Words(line.substr(kDefine.size()));
    if (words.empty())
        return true;
    const std::string_view name = words.front();
    words.erase(words.begin());
    words.resize(std::min(words.size(), kMaxDefineWords));

    char operation = 0;
    std::vector<float> operands;
    for (const std::string_view word : words) {
        // Only a lone sign is an operation; "-5" is an operand.
        if (word.size() == 1 && Contains("+-*/", word))
            operation = word[0];
        else
            operands.push_back(Find(word) ? *Find(word) : LeadingFloat(word));
    }
    // Fills up with zeros, so both reads below are valid. "#define N 5" gives 5 and 0 with no
    // operation, and Calculate returns the left value, 5. "particle_level * 20" at level 2 gives
    // 40.
    operands.resize(2);
    Define(name, Calculate(operands[0], operation, operands[1]));
    return true;
}

const float* ScriptVarTable::Find(std::string_view name) const
{
    for (const auto& [known, value] : m_variables) {
        if (EqualsNoCase(known, name))
            return &value;
    }
    return nullptr;
}

std::string ScriptVarTable::SubstituteVariable(std::string_view field) const
{
    const float* value = Find(field);
    return value ? FormatText("%.10g", *value) : std::string(field);
}

ScriptArguments::ScriptArguments(std::string_view line, const ScriptVarTable& variables)
{
    const size_t equals = line.find('=');
    m_keyword = TrimChars(line.substr(0, equals));
    // A line without "=" is all keyword, and its arguments stay empty.
    if (equals == std::string_view::npos)
        return;
    const std::vector<std::string_view> fields = SplitText(line.substr(equals + 1), ",");
    // Fields beyond the array are dropped. Brackets and percent signs are trimmed, so "(1, 2, 3)"
    // yields 1, 2 and 3.
    for (size_t i = 0; i < std::min(fields.size(), m_fields.size()); ++i)
        m_fields[i] = variables.SubstituteVariable(TrimChars(fields[i], " \t()%"));
}

std::string_view ScriptArguments::Text()
{
    return m_next < m_fields.size() ? m_fields[m_next++] : std::string_view();
}

bool ScriptArguments::Is(std::string_view word)
{
    return EqualsNoCase(Text(), word);
}

int ScriptArguments::Int()
{
    return LeadingInt(Text());
}

float ScriptArguments::Real(float fallback)
{
    const std::string_view field = Text();
    // A word or an empty field gives the fallback, while a written 0 counts as a number.
    return StartsWithNumber(field) ? LeadingFloat(field) : fallback;
}

Vec3 ScriptArguments::Vector()
{
    // Braces evaluate from left to right, so the fields land in x, y, z order; plain call
    // arguments would not promise that.
    return {Real(), Real(), Real()};
}

int ScriptArguments::AxisMask()
{
    int mask = 0;
    // "1, 0, 1" sets bits 1 and 4, giving 5.
    for (int axis = 0; axis < 3; ++axis)
        mask |= (Int() != 0) << axis;
    return mask;
}

float ScriptArguments::ParseNumber()
{
    const std::string_view field = Text();
    // "90d" gives about 1.571, "3f" gives 99.999, and a bare number is left as it is.
    const float unit = field.ends_with('d') ? kPi / 180 : field.ends_with('f') ? kEffectFrameMs : 1;
    return LeadingFloat(field) * unit;
}

float ScriptArguments::Time()
{
    // Cuts rather than rounds, so "3f" becomes 99.
    return std::trunc(ParseNumber());
}

Vec3 ScriptArguments::Angles()
{
    return {ParseNumber(), ParseNumber(), ParseNumber()};
}
