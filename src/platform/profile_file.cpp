#include "platform/profile_file.h"

#include "base/text.h"
#include "platform/files.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace {

/// One line of the file, with what it says.
struct ProfileLine {
    enum class Kind { Other, Section, Entry };

    std::string_view text;
    Kind kind = Kind::Other;
    std::string_view name;
    std::string_view value;
};

ProfileLine Classify(std::string_view text)
{
    ProfileLine line{.text = text};
    const std::string_view trimmed = TrimChars(text);
    if (trimmed.starts_with('[')) {
        const size_t end = trimmed.find(']');
        line.kind = ProfileLine::Kind::Section;
        line.name = TrimChars(trimmed.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
        return line;
    }
    const size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos || equals == 0)
        return line;
    line.kind = ProfileLine::Kind::Entry;
    line.name = TrimChars(trimmed.substr(0, equals));
    line.value = TrimChars(trimmed.substr(equals + 1));
    return line;
}

std::vector<ProfileLine> SplitLines(std::string_view text)
{
    std::vector<ProfileLine> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(Classify(line));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

/// Where a key stands, and where its section's entries end.
struct Position {
    std::optional<size_t> section;
    std::optional<size_t> entry;
    size_t sectionEnd = 0;
};

Position Find(const std::vector<ProfileLine>& lines, std::string_view section, std::string_view key)
{
    Position found;
    bool inside = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ProfileLine& line = lines[i];
        if (line.kind == ProfileLine::Kind::Section) {
            if (inside)
                break;
            inside = !found.section && EqualsNoCase(line.name, section);
            if (inside) {
                found.section = i;
                found.sectionEnd = i + 1;
            }
        } else if (inside && line.kind == ProfileLine::Kind::Entry) {
            found.sectionEnd = i + 1;
            if (!found.entry && EqualsNoCase(line.name, key))
                found.entry = i;
        }
    }
    return found;
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key)
{
    const std::vector<ProfileLine> lines = SplitLines(text);
    const Position at = Find(lines, section, key);
    if (!at.entry)
        return std::nullopt;
    std::string_view value = lines[*at.entry].value;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

bool BreaksTheFile(std::string_view section, std::string_view key, std::string_view value)
{
    return HasControlCharacter(section) || HasControlCharacter(key) || HasControlCharacter(value) ||
           Contains(section, "]") || Contains(key, "=") || TrimChars(key).empty() || TrimChars(key).starts_with('[');
}

std::string ReadText(const std::string& path)
{
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    return bytes ? std::string(AsText(*bytes)) : std::string();
}

} // namespace

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback, size_t maxSize)
{
    const std::string text = ReadText(path);
    const std::string_view value = FindValue(text, section, key).value_or(fallback);
    return std::string(value.substr(0, maxSize ? maxSize - 1 : 0));
}

int32_t ReadProfileInt(const std::string& path, std::string_view section, std::string_view key, int32_t fallback)
{
    const std::string text = ReadText(path);
    const std::optional<std::string_view> value = FindValue(text, section, key);
    if (!value)
        return fallback;
    std::string_view digits = *value;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+'))
        digits.remove_prefix(1);
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        digits.remove_prefix(2);
        base = 16;
    }
    uint32_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    return static_cast<int32_t>(negative ? 0u - number : number);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key, std::string_view value)
{
    if (BreaksTheFile(section, key, value))
        return false;
    // A file that is there but cannot be read would be replaced by this one value, losing all the others.
    const std::optional<Bytes> bytes = ReadWholeFile(path);
    if (!bytes && FileExists(path))
        return false;
    const std::string text = bytes ? std::string(AsText(*bytes)) : std::string();
    const std::vector<ProfileLine> lines = SplitLines(text);
    const Position at = Find(lines, section, key);
    const std::string entry = std::string(TrimChars(key)) + "=" + std::string(value);

    std::vector<std::string> out;
    out.reserve(lines.size() + 2);
    for (const ProfileLine& line : lines)
        out.emplace_back(line.text);
    if (at.entry)
        out[*at.entry] = entry;
    else if (at.section)
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at.sectionEnd), entry);
    else {
        out.push_back("[" + std::string(TrimChars(section)) + "]");
        out.push_back(entry);
    }

    std::string written;
    for (const std::string& line : out)
        written += line + "\r\n";
    return WriteWholeFile(path, AsBytes(written));
}
