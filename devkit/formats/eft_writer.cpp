/*
 * Compiles the text in two passes over different orders. The lines are first parsed in whatever
 * order they come, with the numbers gathered by key; then kFields is walked to write the values in
 * the file's order, with zeros for absent keys. The texture and the random frame flag are kept
 * apart because they follow the numbers in the file. The first fault ends the work with an empty
 * result.
 */
#include "devkit/formats/eft_writer.h"

#include "base/byte_writer.h"
#include "base/format.h"
#include "base/text.h"

#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr size_t kTextureField = 32;

/// The file's fields in order, with how many numbers each takes.
struct Field {
    const char* key;
    int count;
    bool integer;
};
// The order here is the file's layout, and each count decides both how many values a line must
// have and how many words are written. Moving an entry shifts all fields after it.
constexpr Field kFields[] = {
    {"alpha", 2, false},    {"size", 2, false},      {"speed", 2, false},        {"spin", 2, false},
    {"life", 2, false},     {"gravity", 1, false},   {"interval", 1, false},     {"frame_time", 1, false},
    {"duration", 1, false}, {"bounce", 1, false},    {"acceleration", 3, false}, {"render_flags", 1, true},
    {"count", 1, true},     {"shape", 1, true},      {"fan_speed", 2, false},    {"box", 6, false},
    {"radius", 1, false},   {"frame_size", 1, true}, {"frame", 1, true},
};

// The whole word must be used up, so "12px" fails. The double holds any 32-bit integer exactly,
// which lets integers and floats share one list.
bool ParseNumber(std::string_view word, bool integer, double& value)
{
    word = TrimChars(word);
    // from_chars doesn't accept the "0x" prefix itself, so the digits are read from the third
    // character on: "0x1F" gives 31.
    if (integer && word.starts_with("0x")) {
        uint32_t bits = 0;
        const auto [end, fault] = std::from_chars(word.data() + 2, word.data() + word.size(), bits, 16);
        value = bits;
        return fault == std::errc() && end == word.data() + word.size();
    }
    if (integer) {
        // The shape names stand for 0 and 1, and are accepted for any integer field.
        if (word == "box" || word == "sphere") {
            value = word == "box" ? 0 : 1;
            return true;
        }
        int64_t whole = 0;
        const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), whole);
        value = static_cast<double>(whole);
        return fault == std::errc() && end == word.data() + word.size();
    }
    float real = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), real);
    value = real;
    return fault == std::errc() && end == word.data() + word.size();
}

} // namespace

Bytes CompileEft(std::string_view text, std::string* error)
{
    std::map<std::string, std::vector<double>, std::less<>> values;
    std::string texture;
    uint8_t randomFrame = 0;
    int lineNumber = 0;
    const auto fail = [&](std::string_view why) {
        if (error)
            *error = FormatText("line %d: %s", lineNumber, why);
        return Bytes{};
    };
    for (std::string_view line : SplitText(text, "\n")) {
        // Counted before blank and comment lines are skipped, so that a message names the line as
        // an editor shows it.
        ++lineNumber;
        line = TrimChars(line.substr(0, line.find(';')));
        if (line.empty())
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail("no \"=\"");
        const std::string_view key = TrimChars(line.substr(0, equals));
        const std::string_view rest = TrimChars(line.substr(equals + 1));
        if (key == "texture") {
            // A name must leave at least one of the field's 32 bytes zero as its end.
            if (rest.empty() || rest.size() >= kTextureField)
                return fail("a texture name of 1 to 31 bytes");
            texture = std::string(rest);
            continue;
        }
        if (key == "random_frame") {
            randomFrame = rest == "1";
            continue;
        }
        const Field* field = nullptr;
        for (const Field& candidate : kFields) {
            if (key == candidate.key)
                field = &candidate;
        }
        if (!field)
            return fail(FormatText("unknown key \"%s\"", key));
        const std::vector<std::string_view> words = SplitText(rest, ",");
        // Checked before anything is stored, so a list in the map has at least as many numbers as
        // the writing loop reads.
        if (static_cast<int>(words.size()) != field->count)
            return fail(FormatText("\"%s\" takes %d values", key, field->count));
        // A repeated key adds to the same list, and the numbers of its first line are the ones
        // written.
        std::vector<double>& numbers = values[std::string(key)];
        for (std::string_view word : words) {
            double number = 0;
            if (!ParseNumber(word, field->integer, number))
                return fail(FormatText("\"%s\" is not a number", TrimChars(word)));
            numbers.push_back(number);
        }
    }
    if (texture.empty())
        return fail("no texture");

    ByteWriter out;
    for (const Field& field : kFields) {
        const auto found = values.find(field.key);
        for (int i = 0; i < field.count; ++i) {
            const double number = found == values.end() ? 0 : found->second[i];
            // Goes through a signed 64-bit integer because converting a negative double straight
            // to an unsigned type is undefined; -1 is written as 0xFFFFFFFF.
            if (field.integer)
                out.WriteU32(static_cast<uint32_t>(static_cast<int64_t>(number)));
            else
                out.WriteFloat(static_cast<float>(number));
        }
    }
    out.WriteU8(randomFrame);
    std::array<uint8_t, kTextureField> name{};
    std::memcpy(name.data(), texture.data(), texture.size());
    out.WriteBytes(name);
    return out.Take();
}
