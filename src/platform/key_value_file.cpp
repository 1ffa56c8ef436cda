/*
 * Reads settings into a map and writes them back as sorted text. `Load` must come before `Save`,
 * since it sets the path and decides whether the file counts as damaged. Comments and blank lines
 * are not kept, so a save drops them.
 */
#include "platform/key_value_file.h"

#include "platform/files.h"
#include "platform/log.h"

#include <algorithm>

namespace {

bool IsControl(char c)
{
    // Without the cast, bytes above 127, as in UTF-8 text, could be negative and pass for control
    // characters.
    return static_cast<unsigned char>(c) < ' ' && c != '\t';
}

} // namespace

void KeyValueFile::Load(const std::string& path)
{
    // Worked out before both members are overwritten, so that loading the same bad file again does
    // not log it again.
    const bool wasDamaged = m_damaged && path == m_path;
    m_path = path;
    m_values.clear();

    const std::optional<Bytes> bytes = ReadWholeFile(path);
    const int badLine = bytes ? Parse(AsText(*bytes)) : 0;
    // A file that exists but cannot be read is damaged; one that does not exist is just empty.
    m_damaged = bytes ? badLine != 0 : FileExists(path);
    if (!m_damaged)
        return;

    // `Parse` has already stored the lines before the bad one.
    m_values.clear();
    if (!wasDamaged) {
        const std::string reason = bytes ? FormatText("line %d is not `key = value`", badLine) : "it cannot be read";
        Log("%s: %s; using the defaults until it is mended or deleted", path, reason);
    }
}

int KeyValueFile::Parse(std::string_view text)
{
    int number = 0;
    for (std::string_view line : SplitText(text, "\n")) {
        ++number;
        line = TrimChars(line);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        const size_t equals = line.find('=');
        // Only the first '=' divides: "a = b=c" gives "a" the value "b=c".
        if (equals == 0 || equals == std::string_view::npos || std::any_of(line.begin(), line.end(), IsControl))
            return number;
        Set(TrimChars(line.substr(0, equals)), TrimChars(line.substr(equals + 1)));
    }
    return 0;
}

bool KeyValueFile::Save() const
{
    if (m_damaged)
        return false;

    std::vector<std::string> lines;
    for (const auto& [key, value] : m_values)
        lines.push_back(key + " = " + value + '\n');
    // Makes the text independent of the map's order.
    std::sort(lines.begin(), lines.end());

    std::string text;
    for (const std::string& line : lines)
        text += line;
    const bool saved = MakeFolder(GetDirectoryPath(m_path)) && WriteWholeFile(m_path, AsBytes(text));
    if (!saved)
        Log("%s: cannot be written", m_path);
    return saved;
}
