// Fills in the braces of a text: "{label}", "{w / 2 - 1}", "level_{n:3}", "{{tone}_dark}".
#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The value of a name, or null.
using NameLookup = std::function<const std::string*(std::string_view name)>;

/// Inner braces go first. A pair holds a name, or arithmetic (+ - * / % < > and brackets) over numbers and names;
/// ":3" at its end asks for a whole number of at least three digits. Throws std::invalid_argument.
std::string FillInFormulas(std::string text, const NameLookup& lookup);
