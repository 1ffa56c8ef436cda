// Reading values out of text by a small scanf-like format, into targets that know their type.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

/// Where one conversion goes. "%d" and "%u" want an integer, "%f" and "%g" a float, "%s" a string and "%x" an integer;
/// upper-case letters mean the same.
class ScanTarget {
public:
    ScanTarget(int32_t* target) : m_word(reinterpret_cast<uint32_t*>(target)) {}
    ScanTarget(uint32_t* target) : m_word(target) {}
    ScanTarget(float* target) : m_real(target) {}
    ScanTarget(std::string* target) : m_text(target) {}

    /// Converts `word`. One that is not hexadecimal leaves the target of "%x" as it was.
    void Store(char letter, std::string_view word) const;

private:
    uint32_t* m_word = nullptr;
    float* m_real = nullptr;
    std::string* m_text = nullptr;
};

/// Takes one word for each conversion of the format, until `nextWord` has none, and returns how many it took. The word
/// of an unknown letter is dropped.
int ScanWords(std::string_view format, std::initializer_list<ScanTarget> targets,
              const std::function<std::optional<std::string_view>()>& nextWord);

bool ScanKeyValueList(std::string_view text, std::string_view key, std::string_view format,
                      std::initializer_list<ScanTarget> targets);

/// Reads the words after a key in a note such as "*pet dog.pet *shadow 1". False if the key is not there.
///
///     float distance = 0;
///     ScanKeyValue(note, "*stop_dist", "%f", &distance);
template <class... Targets>
bool ScanKeyValue(std::string_view text, std::string_view key, std::string_view format, Targets*... targets)
{
    return ScanKeyValueList(text, key, format, {ScanTarget(targets)...});
}
