#include "engine/core/text/local_text.h"

#include "base/name_map.h"
#include "engine/core/common/name_log.h"
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

/// Whether the text holds a CP949 pair from the block of common Hangul syllables.
bool HoldsHangul(std::string_view text)
{
    const auto isSyllable = [](uint8_t lead, uint8_t trail) { return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1; };
    return std::adjacent_find(text.begin(), text.end(), isSyllable) != text.end();
}

/// Takes the first of a run of zero-terminated strings.
std::string_view TakeString(std::string_view& strings)
{
    const std::string_view first = strings.substr(0, strings.find('\0'));
    strings.remove_prefix(std::min(first.size() + 1, strings.size()));
    return first;
}

/// The texts that one thread has already looked up without finding a translation, so that each miss is judged and
/// noted once. The set is emptied when the files are read anew and when the record of misses starts afresh.
struct VKnownMisses {
    static constexpr size_t kCapacity = 10000; ///< Player names pass through too, so the set stops growing.

    uint64_t record = 0; ///< Of the record of misses that the set belongs to.
    std::unordered_set<std::string, NameHash, std::equal_to<>> texts;
};

/// One reading of the two files. It never changes once it is made, so any thread may look into it without a lock.
struct VTranslations {
    uint64_t generation = 0;
    std::unordered_map<std::string_view, std::string_view> texts;
    std::unordered_set<std::string_view> results;
};

/// Texts are looked up by the main thread and by the worker threads that parse layouts, while a reading of the files
/// may take place. A reading builds a new table and puts it in the old one's place whole; the old one stays, since a
/// look-up may still be in it, and readings are rare.
class VLocaleTable {
public:
    VLocaleTable() { Load(); }

    void Load()
    {
        const std::lock_guard guard(m_loadLock);
        auto table = std::make_unique<VTranslations>();
        table->generation = m_tables.size() + 1;
        std::string_view sources = KeepFile(kSourceTextFile);
        std::string_view translations = KeepFile(kTranslationFile);
        while (!sources.empty() && !translations.empty()) {
            const std::string_view translation = TakeString(translations);
            table->texts.try_emplace(TakeString(sources), translation);
            table->results.insert(translation);
        }
        m_current.store(m_tables.emplace_back(std::move(table)).get(), std::memory_order_release);
        ForgetMisses();
    }

    void ForgetMisses()
    {
        m_misses.Clear();
        m_record.fetch_add(1, std::memory_order_release);
    }

    /// A translation always has a zero byte after it.
    std::string_view Translate(std::string_view text)
    {
        const VTranslations& table = Current();
        if (const auto found = table.texts.find(text); found != table.texts.end())
            return found->second;
        thread_local VKnownMisses known;
        if (const uint64_t record = m_record.load(std::memory_order_acquire); known.record != record) {
            known.texts.clear();
            known.record = record;
        }
        if (known.texts.contains(text))
            return text;
        // Some texts come through twice, and two accented capitals in a row look like Hangul.
        if (HoldsHangul(text) && !table.results.contains(text))
            m_misses.Note(text);
        if (known.texts.size() < VKnownMisses::kCapacity)
            known.texts.emplace(text);
        return text;
    }

    std::vector<std::string> Misses() const { return m_misses.Names(); }
    uint64_t Reading() const { return Current().generation; }

private:
    const VTranslations& Current() const { return *m_current.load(std::memory_order_acquire); }

    std::string_view KeepFile(std::string_view path)
    {
        const auto bytes = ReadWholeFile(path);
        return bytes ? m_files.emplace_back(bytes->begin(), bytes->end()) : std::string_view();
    }

    std::mutex m_loadLock;           ///< One reading at a time.
    std::deque<std::string> m_files; ///< Never dropped: callers keep pointers into them.
    std::deque<std::unique_ptr<VTranslations>> m_tables;
    std::atomic<const VTranslations*> m_current = nullptr; ///< The newest of `m_tables`.
    NameLog m_misses;
    std::atomic<uint64_t> m_record = 0; ///< Counts the starts of `m_misses`.
};

VLocaleTable& LocaleTable()
{
    static VLocaleTable table;
    return table;
}

} // namespace

const char* GetLocalText(const char* text)
{
    return text ? LocaleTable().Translate(text).data() : nullptr;
}

std::string_view GetLocalText(std::string_view text)
{
    return LocaleTable().Translate(text);
}

std::vector<std::string> UntranslatedTexts()
{
    return LocaleTable().Misses();
}

void ForgetUntranslatedTexts()
{
    LocaleTable().ForgetMisses();
}

void ReloadLocalTexts()
{
    LocaleTable().Load();
}

uint64_t LocalTextsReading()
{
    return LocaleTable().Reading();
}
