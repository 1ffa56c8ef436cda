// Breaks a text with colour codes into the lines that fit a width.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

struct FrWrappedLine {
    std::string_view text;
    bool endsParagraph = false;

    bool operator==(const FrWrappedLine&) const = default;
};

/// Gives the width of a text that holds no colour codes.
using FrTextMeasure = std::function<float(std::string_view)>;

constexpr std::string_view kBlanks = " \t";

constexpr bool IsBlank(char c)
{
    return kBlanks.find(c) != std::string_view::npos;
}

constexpr std::string_view WithoutTrailingBlank(std::string_view text)
{
    return !text.empty() && IsBlank(text.back()) ? text.substr(0, text.size() - 1) : text;
}

/// Lines break at "\n", else at the last space that fits, else inside the word; never inside a colour code. Each is
/// narrower than `width`, and a paragraph ends where not even one character is. The lines point into `text`.
std::vector<FrWrappedLine> WrapText(std::string_view text, float width, const FrTextMeasure& measure);
