/*
 * Turns a script's text into timeline lines and a separate list of defines, without running or
 * checking a command. ParseLine sorts each line into timed, untimed or label by what stands before
 * its first colon.
 */
#include "particles/script/effect_script.h"

#include "base/text.h"
#include "particles/script/script_text.h"

namespace {

bool IsLetter(char c)
{
    // Digits and signs are the same in both cases; only letters differ.
    return ToLowerAscii(c) != ToUpperAscii(c);
}

/// Cuts at the first `separator`, and trims both sides.
std::pair<std::string_view, std::string_view> CutAt(std::string_view text, char separator)
{
    const size_t at = text.find(separator);
    // The missing separator needs its own case: npos + 1 wraps to 0 and would return the whole
    // text again.
    return {TrimChars(text.substr(0, at)), at == std::string_view::npos ? "" : TrimChars(text.substr(at + 1))};
}

TimelineLine ParseLine(const ScriptLine& line)
{
    // "100-200: x" runs from 100 to 200, and "100: x" has 100 for both ends. Without a colon the
    // whole line is the time part and the command is empty.
    const auto [time, command] = CutAt(line.text, ':');
    const auto [startText, rest] = CutAt(time, '-');
    const std::string_view endText = CutAt(rest, '-').first;

    if (startText.empty())
        return {.number = line.number, .kind = TimelineLine::Kind::Untimed, .text = std::string(command)};
    if (IsLetter(startText[0]))
        return {.number = line.number, .kind = TimelineLine::Kind::Label, .text = std::string(startText)};
    return {.number = line.number,
            .start = LeadingInt(startText),
            .end = LeadingInt(endText.empty() ? startText : endText),
            .text = std::string(command)};
}

} // namespace

EffectScript EffectScript::Parse(std::string_view name, std::string_view file)
{
    EffectScript script{std::string(name)};
    for (const ScriptLine& line : SplitScriptLines(file)) {
        if (ScriptVarTable::IsDefine(line.text))
            script.defines.emplace_back(line.text);
        else
            script.lines.push_back(ParseLine(line));
    }
    return script;
}
