/*
 * Times the opening of pak entries by name, the mounting of an archive and the reading of stored
 * entries. A `DiskArchive` writes a pak of equal entries into a temporary folder and, unless told
 * otherwise, mounts it at once; the benchmarks then reach the entries through the shared
 * `Resources()`. Opening and mounting are each run at two archive sizes, so that their targets
 * bound how the cost grows, while reading is held against plain `pread` calls on the same pak
 * file.
 */
#include "base/format.h"
#include "benchmarks/support/targets.h"
#include "devkit/formats/pak_writer.h"
#include "engine/core/files/file_layer.h"
#include "support/common/temp_folder.h"
#include "support/content/test_content.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

/// A pak file on the disk, mounted unless asked not to be, whose entries are all of one size and lie back to back.
class DiskArchive {
public:
    // Entries are stored under "data/course/" but opened by their bare names, which the search
    // directory set in `Mount` makes possible. The mount has to follow the writing of the file.
    DiskArchive(int entryCount, int entrySize, bool mounted = true)
    {
        PakWriter writer;
        const Bytes data(entrySize, 'x');
        for (int i = 0; i < entryCount; ++i)
            writer.Add("data/course/" + NameOf(i), data);
        m_path = m_folder.Write("velmora1.pak", writer.Finish());
        if (mounted)
            Mount();
    }

    // Five digits keep the names equally long up to entry 99999, so a larger archive does not also
    // mean longer names.
    static std::string NameOf(int entry) { return FormatText("Object_%05d.pet", entry); }
    const std::string& Path() const { return m_path; }

    /// As the game does at its start.
    void Mount() const
    {
        VMountArchive(m_path);
        Resources().SetSearchDirectory("data");
    }

    static void Unmount()
    {
        VUnmountAllArchives();
        Resources().SetSearchDirectory("");
    }

private:
    TempGameFolder m_folder;
    TestContent m_content;
    std::string m_path;
};

/// Names spread evenly over an archive.
std::vector<std::string> SomeNames(int count, int entryCount)
{
    // `count` must not exceed `entryCount`, or the step becomes 0 and every name is that of entry
    // 0. 500 names of 50,000 entries take each hundredth: 0, 100, up to 49900.
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(DiskArchive::NameOf(i * (entryCount / count)));
    return names;
}

// Both sizes open 500 names in a pass, so their times compare directly; a search through all
// entries would come out near 100 times slower, not within 2.
void OpenByName(benchmark::State& state)
{
    const int entryCount = static_cast<int>(state.range(0));
    const DiskArchive archive(entryCount, 16);
    const std::vector<std::string> names = SomeNames(500, entryCount);
    for (auto _ : state)
        for (const std::string& name : names)
            if (!Resources().OpenFile(name))
                state.SkipWithError("a name was not found");
}
BENCHMARK(OpenByName)->Arg(500)->Arg(50000);
CPU_RATIO_TARGET("opening a name among 50,000 against 500", "OpenByName/50000", "OpenByName/500", 2.0);

void MountArchive(benchmark::State& state)
{
    const DiskArchive archive(static_cast<int>(state.range(0)), 16, /*mounted=*/false);
    for (auto _ : state) {
        // Each pass has to mount into an empty state, so the archive starts unmounted and is taken
        // down again with the clock stopped.
        archive.Mount();
        state.PauseTiming();
        DiskArchive::Unmount();
        state.ResumeTiming();
    }
}
BENCHMARK(MountArchive)->Arg(5'000)->Arg(50'000);
CPU_RATIO_TARGET("mounting an archive of 50,000 members and indexing their names against 5,000", "MountArchive/50000",
                 "MountArchive/5000", 12);

// One pass reads 1 MiB with entries of 4096 bytes and 32 MiB with entries of 131072.
constexpr int kEntriesRead = 256;

/// Opening is included.
void ReadStoredEntries(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const DiskArchive archive(kEntriesRead, size);
    const std::vector<std::string> names = SomeNames(kEntriesRead, kEntriesRead);
    Bytes buffer(size);
    for (auto _ : state)
        for (const std::string& name : names)
            if (Resources().OpenFile(name)->Read(buffer.data(), size) != size)
                state.SkipWithError("an entry was cut short");
}
BENCHMARK(ReadStoredEntries)->Arg(4096)->Arg(131072);

// Reads as many blocks of the same size from the same file, without names or lookups. Block 3 of
// 4096 bytes starts at offset 12288.
void ReadWithPread(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const DiskArchive archive(kEntriesRead, size);
    const int file = open(archive.Path().c_str(), O_RDONLY);
    Bytes buffer(size);
    for (auto _ : state)
        for (off_t entry = 0; entry < kEntriesRead; ++entry)
            if (pread(file, buffer.data(), size, entry * size) != size)
                state.SkipWithError("the file was cut short");
    close(file);
}
BENCHMARK(ReadWithPread)->Arg(4096)->Arg(131072);
RATIO_TARGET("reading stored entries of 4 KB against pread", "ReadStoredEntries/4096", "ReadWithPread/4096", 2.0);
RATIO_TARGET("reading stored entries of 128 KB against pread", "ReadStoredEntries/131072", "ReadWithPread/131072", 2.0);

} // namespace
