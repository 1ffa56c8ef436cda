#include "platform/registry.h"

#include "platform/key_value_file.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

constexpr std::string_view kRoots[] = {"HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                       "HKEY_CURRENT_CONFIG"};

constexpr size_t kMaxToken = 128;
constexpr size_t kEscapeSize = 3;

// Read afresh for every batch, since the updater and other copies of the game write to it too.
std::recursive_mutex mutex;
KeyValueFile store;
int openBatches = 0;
bool changed = false;

std::string_view Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// In the file, "%XX" stands for the byte XX.
bool IsEscape(std::string_view text)
{
    return text.size() >= kEscapeSize && text[0] == '%' &&
           text.substr(1, 2).find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

std::string Unescaped(std::string_view text)
{
    std::string value;
    for (; !text.empty(); text.remove_prefix(IsEscape(text) ? kEscapeSize : 1))
        value += IsEscape(text) ? static_cast<char>(ParseHex(text.substr(1, 2))) : text[0];
    return value;
}

std::string Escaped(std::string_view value)
{
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        const bool wouldBeTrimmed = byte == ' ' && (i == 0 || i + 1 == value.size());
        if (byte < ' ' || byte == '%' || wouldBeTrimmed)
            text += FormatText("%%%02X", byte);
        else
            text += value[i];
    }
    return text;
}

std::string_view TakeToken(std::string_view& text)
{
    const auto isControl = [](unsigned char c) { return c < ' '; };
    const auto start = std::find_if_not(text.begin(), text.end(), isControl);
    const std::string_view token =
        std::string_view(start, std::find_if(start, text.end(), isControl)).substr(0, kMaxToken);
    text.remove_prefix(start - text.begin() + token.size());
    return token;
}

} // namespace

RegistryBatch::RegistryBatch()
{
    mutex.lock();
    if (openBatches++ == 0)
        store.Load(VRegistryKey::StorePath());
}

RegistryBatch::~RegistryBatch()
{
    if (--openBatches == 0 && std::exchange(changed, false))
        store.Save();
    mutex.unlock();
}

void VRegistryKey::SetPath(std::string_view keyPath)
{
    for (const std::string_view root : kRoots) {
        if (const std::optional<size_t> end = FindAfter(keyPath, keyPath.size(), root)) {
            m_root = root;
            const size_t backslash = keyPath.find('\\', *end);
            keyPath = backslash == std::string_view::npos ? "" : keyPath.substr(backslash + 1);
            break;
        }
    }
    if (keyPath.ends_with('\\'))
        keyPath.remove_suffix(1);
    m_path = keyPath;
}

std::optional<std::string> VRegistryKey::ReadValue(std::string_view name) const
{
    const RegistryBatch batch;
    const std::string* value = store.Find(FullName(name));
    return value ? std::optional(Unescaped(*value)) : std::nullopt;
}

std::string VRegistryKey::StorePath()
{
    std::string folder(Environment("XDG_CONFIG_HOME"));
    if (folder.empty())
        folder = std::string(Environment("HOME")) + "/.config";
    return folder + "/zelvo/registry.ini";
}

int VRegistryKey::ScanValue(std::string_view name, std::string_view format,
                            std::initializer_list<ScanTarget> targets) const
{
    const std::string value = ReadValue(name).value_or("");
    std::string_view rest = value;
    return ScanWords(format, targets, [&rest]() -> std::optional<std::string_view> {
        const std::string_view token = TakeToken(rest);
        return token.empty() ? std::nullopt : std::optional(token);
    });
}

void VRegistryKey::WriteValue(std::string_view name, std::string_view text) const
{
    const RegistryBatch batch;
    const std::string key = FullName(name);
    const std::string value = Escaped(text);
    if (const std::string* old = store.Find(key); old && *old == value)
        return;
    store.Set(key, value);
    changed = true;
}

std::string VRegistryKey::FullName(std::string_view name) const
{
    return m_root + '\\' + m_path + '\\' + std::string(name);
}
