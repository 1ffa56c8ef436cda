// A text field of fixed width in a record from a file or a server.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The text ends at its first NUL or at the end of the field. Whatever follows the NUL is kept until the next
/// assignment, so that a record is written back exactly as it was read.
template <size_t Width>
struct FixedText {
    std::array<char, Width> bytes{};

    /// Cuts the text to the field.
    FixedText& operator=(std::string_view text)
    {
        std::array<char, Width> padded{};
        text.copy(padded.data(), Width);
        bytes = padded;
        return *this;
    }

    std::string_view View() const
    {
        const std::string_view field(bytes.data(), Width);
        return field.substr(0, field.find('\0'));
    }
    operator std::string_view() const { return View(); }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return bytes[0] == '\0'; }

    bool operator==(std::string_view text) const { return View() == text; }
    bool operator==(const FixedText& other) const { return View() == other.View(); }
};
