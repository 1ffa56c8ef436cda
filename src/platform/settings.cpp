#include "platform/settings.h"

#include "base/text.h"
#include "platform/files.h"
#include "platform/key_value_file.h"
#include "platform/log.h"

#include <algorithm>
#include <charconv>
#include <mutex>

namespace {

std::mutex mutex;
KeyValueFile file;

std::string SettingsPath()
{
    return WorkingFolder() + '/' + std::string(Settings::kFileName);
}

std::optional<std::string> Find(std::string_view key)
{
    const std::lock_guard lock(mutex);
    if (const std::string path = SettingsPath(); path != file.Path())
        file.Load(path);
    const std::string* value = file.Find(key);
    return value ? std::optional(*value) : std::nullopt;
}

void LogUnusable(std::string_view key, const char* wanted)
{
    Log("%s: %s is not %s; using its default", Settings::kFileName, key, wanted);
}

/// A word that is a hexadecimal number and nothing else, with or without "0x"; a longer one would wrap around.
std::optional<uint32_t> WholeHex(std::string_view word)
{
    if (StartsWithNoCase(word, "0x"))
        word.remove_prefix(2);
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

} // namespace

namespace Settings {

std::string Get(std::string_view key, std::string_view fallback)
{
    return Find(key).value_or(std::string(fallback));
}

int GetInt(std::string_view key, int fallback)
{
    const std::optional<std::string> text = Find(key);
    if (!text)
        return fallback;
    const int value = ParseInt(*text, fallback);
    if (value != LeadingInt(*text))
        LogUnusable(key, "a number");
    return value;
}

std::vector<uint32_t> GetHexWords(std::string_view key, std::span<const uint32_t> fallback, uint32_t largest)
{
    std::vector<uint32_t> values(fallback.begin(), fallback.end());
    const std::optional<std::string> text = Find(key);
    if (!text)
        return values;

    const std::vector<std::string> words = SplitArguments(*text);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::optional<uint32_t> word = words.size() == values.size() ? WholeHex(words[i]) : std::nullopt;
        if (!word || *word > largest) {
            LogUnusable(key, FormatText("%d hexadecimal numbers up to %X", values.size(), largest).c_str());
            return {fallback.begin(), fallback.end()};
        }
        values[i] = *word;
    }
    return values;
}

XteaKey GetKey(std::string_view key, const XteaKey& fallback)
{
    const std::vector<uint32_t> words = GetHexWords(key, fallback);
    XteaKey value{};
    std::copy(words.begin(), words.end(), value.begin());
    return value;
}

void Reload()
{
    const std::lock_guard lock(mutex);
    file.Load(SettingsPath());
}

} // namespace Settings
