/*
 * Reads a caddie's talk lines, motion levels and running parameters from text already in memory.
 * The first two share ReadLines, which hands the remaining text to a callback; the callback cuts
 * pieces off its front with ReadTalkToken and ReadTalkText until it returns false or no colon is
 * left. A malformed line ends the reading, and the lines before it are kept. The running
 * parameters are looked up by key instead, so their order is free.
 */
#include "round/characters/caddie_files.h"

#include "base/math/finite.h"
#include "base/scan.h"
#include "platform/log.h"

#include <charconv>

namespace {

constexpr float kUnitsPerYard = 3.2f;

// Line ends are not blanks: ReadTalkText needs to find the carriage return that closes a text.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// The decimal value of a level token, as the old readers took it: leading white space, a sign and digits. A token
/// that is not wholly a number gets a log line that names the file and the line's key or motion.
int32_t LevelOf(std::string_view token, std::string_view fileName, std::string_view lineName)
{
    // from_chars does not skip white space itself.
    while (!token.empty() && (IsBlank(token.front()) || token.front() == '\r' || token.front() == '\n'))
        token.remove_prefix(1);
    int32_t level = 0;
    // Digits before other characters still count: "12abc" gives 12 and a log line, "abc" gives 0
    // and a log line.
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), level);
    if (error != std::errc())
        level = 0;
    if (error != std::errc() || end != token.data() + token.size())
        Log("%s: the level of \"%s\" is not a number; it counts as %d", fileName, lineName, level);
    return level;
}

/// Both files end where no colon is left, or at an empty token.
template <class Line>
void ReadLines(std::string_view rest, Line line)
{
    // The callback must shorten the rest whenever it returns true, or this would not end.
    while (rest.find(':') != std::string_view::npos) {
        if (!line(rest))
            return;
    }
}

} // namespace

std::string ReadTalkToken(std::string_view& rest)
{
    size_t at = 0;
    while (at < rest.size() && (IsBlank(rest[at]) || rest[at] == '\n'))
        ++at;
    std::string token;
    // Blanks inside a token are dropped too: " good shot:3" gives "goodshot" and leaves "3".
    for (; at < rest.size() && rest[at] != ':'; ++at)
        if (!IsBlank(rest[at]))
            token += rest[at];
    // Steps over the colon. Without one, at is already the size, and removing one more would be
    // undefined.
    rest.remove_prefix(std::min(at + 1, rest.size()));
    return token;
}

// The result is a view into the caller's text and not a copy, so it lasts only as long as that
// text.
std::string_view ReadTalkText(std::string_view& rest, bool atLeastOne)
{
    size_t at = 0;
    while (at < rest.size() && IsBlank(rest[at]))
        ++at;
    rest.remove_prefix(at);
    size_t length = std::min(rest.find('\r'), rest.size());
    size_t passed = length + (length < rest.size() ? 1 : 0); // the carriage return that ends it
    // For an empty text the single character taken is the carriage return itself, so the text is
    // "\r" and the reading still moves on.
    if (atLeastOne && length == 0 && !rest.empty())
        length = passed = 1;
    const std::string_view text = rest.substr(0, length);
    rest.remove_prefix(passed);
    return text;
}

// A line is key, level and text: "greet:2: Hello\r\n" gives "greet" with level 2 and "Hello". The
// line feed stays behind, and the next key skips it.
CaddieTalkMap ParseCaddieTalk(std::string_view text, std::string_view fileName)
{
    CaddieTalkMap lines;
    ReadLines(text, [&](std::string_view& rest) {
        std::string key = ReadTalkToken(rest);
        if (key.empty() || rest.find(':') == std::string_view::npos) {
            if (!key.empty())
                Log("%s: the line of \"%s\" has no level", fileName, key);
            return false;
        }
        const std::string levelToken = ReadTalkToken(rest);
        if (levelToken.empty()) {
            Log("%s: the line of \"%s\" has an empty level", fileName, key);
            return false;
        }
        const int32_t level = LevelOf(levelToken, fileName, key);
        // The key is moved only here, after its last use in a log line. A repeated key replaces
        // the earlier line.
        lines[std::move(key)] = {level, std::string(ReadTalkText(rest, true))};
        return true;
    });
    return lines;
}

CaddieMotionLevels ParseCaddieMotionLevels(std::string_view text, std::string_view fileName)
{
    CaddieMotionLevels levels;
    ReadLines(text, [&](std::string_view& rest) {
        const std::string levelToken = ReadTalkToken(rest);
        if (levelToken.empty())
            return false;
        // Here the level comes first: "3:wave\r" stores 3 under "wave". An empty name is allowed
        // to come back, so that the test below can see it.
        const std::string_view name = ReadTalkText(rest, false);
        if (name.empty()) {
            Log("%s: the level %s names no motion", fileName, levelToken);
            return false;
        }
        levels[std::string(name)] = LevelOf(levelToken, fileName, name);
        return true;
    });
    return levels;
}

CaddieRunParameters ParseCaddieRunParameters(std::string_view keyText, std::string_view caddieName)
{
    CaddieRunParameters run;
    run.hasRing = ScanKeyValue(keyText, "*ring", "%s", &run.ringTexture);
    if (run.hasRing && run.ringTexture.empty())
        Log("%s: \"*ring\" names no texture", caddieName);

    const auto readFloat = [&](std::string_view key, float* value) {
        std::string word;
        // A missing key leaves the field at its default, without a log line.
        if (!ScanKeyValue(keyText, key, "%s", &word))
            return;
        float read = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), read);
        // from_chars also accepts "inf" and "nan", hence the test for a finite value.
        if (error != std::errc() || end != word.data() + word.size() || !AllFinite(read)) {
            Log("%s: \"%s\" has the value \"%s\", which is no number; it counts as 0", caddieName, key, word);
            return;
        }
        *value = read;
    };
    readFloat("*stop_dist", &run.stopDistance);
    readFloat("*start_delay", &run.startDelay);
    readFloat("*pet_speed", &run.petSpeed);
    // Scaled once, after reading: a distance of 5 becomes 16. The start delay is not a length and
    // stays as read.
    run.stopDistance *= kUnitsPerYard;
    run.petSpeed *= kUnitsPerYard;
    // The key has no value; its presence anywhere in the text turns the view off.
    run.caddieViewAllowed = keyText.find("*no_caddie_view") == std::string_view::npos;
    return run;
}
