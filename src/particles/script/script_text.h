// The syntax that emitter definitions and effect scripts share: lines, variables, arguments and units.
// docs/effects.md describes both kinds of file.
#pragma once

#include "base/math/vec3.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The length of the frames that files may count their times in.
constexpr float kEffectFrameMs = 33.333f;

struct ScriptLine {
    int number;
    std::string_view text;
};

/// The lines that say something, trimmed. A tab ends a line too.
std::vector<ScriptLine> SplitScriptLines(std::string_view file);

/// Named numbers. Names ignore case, and the first definition of one holds.
class ScriptVarTable {
public:
    /// "particle_level" from the user's options, then the parent's variables.
    static ScriptVarTable InitScriptVars(const ScriptVarTable* parent);

    static bool IsDefine(std::string_view line);

    void Define(std::string_view name, float value);
    /// Applies a line such as "#define COUNT particle_level * 20". False for any other kind of line.
    bool ParseDefine(std::string_view line);

    const float* Find(std::string_view name) const;
    /// The value as text if the field is a variable's name, else the field.
    std::string SubstituteVariable(std::string_view field) const;

private:
    std::vector<std::pair<std::string, float>> m_variables;
};

/// A line of the form `keyword = a, b, c`. Each read takes the next argument; a missing one is empty, or 0.
class ScriptArguments {
public:
    ScriptArguments(std::string_view line, const ScriptVarTable& variables);

    const std::string& Keyword() const { return m_keyword; }

    std::string_view Text();
    /// Whether it is this word, in any case.
    bool Is(std::string_view word);
    int Int();
    float Real(float fallback = 0);
    Vec3 Vector();
    /// Three switches as the bits 1, 2 and 4.
    int AxisMask();

    /// A number that may end in "d" for degrees, giving radians, or in "f" for frames, giving milliseconds.
    float ParseNumber();
    /// The same, as whole milliseconds.
    float Time();
    Vec3 Angles();

private:
    std::string m_keyword;
    std::array<std::string, 16> m_fields;
    size_t m_next = 0;
};
