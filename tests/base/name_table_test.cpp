/*
 * Exercises a table that finds entries by name without regard to case. It holds pointers to
 * entries owned by the tests and gets each name through a small functor, so the entries must stay
 * where they are while the table is in use. The tests cover growth, repeated names, clearing, and
 * the batch visit that hands out hashes ahead of the insertions.
 */
#include "base/format.h"
#include "base/name_table.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

struct Entry {
    std::string name;
    int number = 0;
};

struct NameOfEntry {
    // The view points into the entry itself, so a name must not change while its entry is in a
    // table.
    std::string_view operator()(const Entry* entry) const { return entry->name; }
};

using Table = NoCaseNameTable<const Entry*, NameOfEntry>;

TEST(NoCaseNameTable, FindsEveryNameInAnyCaseAcrossRebuilds)
{
    // No room reserved: the table rebuilds itself many times on the way, and names alike but for a digit or the case
    // must still each keep their own entry.
    std::deque<Entry> entries;
    Table table;
    for (int i = 0; i < 3000; ++i) {
        // A deque does not move its elements when it grows at the end, so the addresses given to
        // the table stay valid. A vector without reserved room would break them.
        const Entry& entry = entries.emplace_back(Entry{FormatText("Data/Course/Object_%05d.PET", i), i});
        ASSERT_TRUE(table.TryEmplace(&entry)) << entry.name;
    }
    EXPECT_EQ(table.Size(), 3000u);

    for (int i = 0; i < 3000; ++i) {
        const Entry* const* found = table.Find(FormatText("data/course/object_%05d.pet", i));
        ASSERT_TRUE(found) << i;
        EXPECT_EQ((*found)->number, i);
    }
    // Near misses: one number past the last, one digit short, and a name without its folders.
    for (const char* absent : {"", "data/course/object_03000.pet", "data/course/object_0000.pet", "object_00001.pet"})
        EXPECT_FALSE(table.Find(absent)) << absent;
}

TEST(NoCaseNameTable, KeepsTheFirstOfTwoNamesAndForgetsAllOnClear)
{
    const Entry first{"Sound/Hit.wav", 1}, second{"SOUND/HIT.WAV", 2};
    Table table;
    EXPECT_FALSE(table.Find("sound/hit.wav"));

    EXPECT_TRUE(table.TryEmplace(&first));
    EXPECT_FALSE(table.TryEmplace(&second));
    // The refused entry leaves no trace: the number is still 1, not 2.
    EXPECT_EQ((*table.Find("sound/hit.WAV"))->number, 1);
    EXPECT_EQ(table.Size(), 1u);

    table.Clear();
    EXPECT_FALSE(table.Find("sound/hit.wav"));
    EXPECT_TRUE(table.TryEmplace(&second));
    EXPECT_EQ((*table.Find("Sound/Hit.wav"))->number, 2);
}

TEST(NoCaseNameTable, VisitsNamesAheadInOrderWithTheirHashes)
{
    std::vector<Entry> entries;
    for (int i = 0; i < 20; ++i)
        entries.push_back({FormatText("n%d", i % 15), i}); // the last five repeat names
    Table table;
    table.Reserve(entries.size());

    std::vector<size_t> visited;
    table.ForEachAhead(
        entries.size(), [&](size_t i) -> std::string_view { return entries[i].name; },
        [&](size_t i, uint32_t hash) {
            visited.push_back(i);
            EXPECT_EQ(hash, Table::HashOf(entries[i].name));
            // The hash that was handed out goes straight into the insertion. Entry 15 is named
            // "n0" again, so it must be refused, which needs entry 0 to be in the table by then.
            EXPECT_EQ(table.TryEmplace(&entries[i], hash), i < 15) << i;
        });

    EXPECT_EQ(visited.size(), entries.size());
    EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end()));
    EXPECT_EQ((*table.Find("N3"))->number, 3);
    // With a count of zero the visitor must not run at all.
    table.ForEachAhead(
        0, [](size_t) { return std::string_view(); }, [](size_t, uint32_t) { ADD_FAILURE(); });
}

} // namespace
