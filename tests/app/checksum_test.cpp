/*
 * Checks the CRC and the progress that CChecksumWorker reports for buffers and files, and the
 * direct result of Crc32File. Each test starts its work, then lets it run with Wait or drops it
 * with Stop. The listener keeps every report in order, so the tests compare whole sequences and
 * not just final values.
 */
#include "app/checksum.h"
#include "platform/clock.h"
#include "platform/game_lock.h"
#include "support/common/temp_folder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

constexpr uint32_t kPatienceMs = 60'000;

// The values wrap after 255, so byte 256 is 0 again.
Bytes Counting(size_t length)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

struct Heard : IChecksumProgress {
    void OnChecksumProgress(int percent) override { percents.push_back(percent); }
    void OnChecksumDone(uint32_t crc) override { results.push_back(crc); }

    std::vector<int> percents;
    std::vector<uint32_t> results;
};

/// The test holds the game lock, so nothing runs before it waits.
struct Checksum : testing::Test {
    // Members die in reverse order: the worker goes first, while its listener, the files and the
    // lock still exist.
    ManualClock clock;
    GameLock lock;
    TempFolder folder;
    Heard heard;
    CChecksumWorker worker;
};

// Check values computed outside the project with zlib.
constexpr uint32_t kCrcOf250000 = 0x19B03DE7;
constexpr uint32_t kCrcOf204800 = 0xFA8191CC;

TEST_F(Checksum, ABufferReportsWhereEachChunkBeganAndTheResult)
{
    Bytes bytes = Counting(250'000);
    ASSERT_TRUE(worker.StartBuffer(bytes, heard));
    bytes.assign(bytes.size(), 0); // the worker has its own copy
    EXPECT_FALSE(worker.Wait(kPatienceMs));
    // The figures fit chunks of 102,400 bytes: 102,400 of 250,000 is 40 percent and 204,800 is 81,
    // both rounded down. The first 0 comes before any chunk.
    EXPECT_THAT(heard.percents, ElementsAre(0, 0, 40, 81));
    EXPECT_THAT(heard.results, ElementsAre(kCrcOf250000));
}

TEST_F(Checksum, AFileReportsWhatWasReadAndItsLastShortRead)
{
    worker.StartFile(folder.Write("hole.dat", Counting(250'000)), heard);
    worker.StartFile(folder.Write("whole.dat", Counting(204'800)), heard);
    worker.StartFile(folder.Write("empty.dat", ""), heard);
    EXPECT_FALSE(worker.Wait(kPatienceMs));
    // The second file is exactly two chunks long, so an empty third read repeats the 100. The
    // empty file goes from 0 straight to 100.
    EXPECT_THAT(heard.percents, ElementsAre(0, 40, 81, 100, 0, 50, 100, 100, 0, 100));
    EXPECT_THAT(heard.results, ElementsAre(kCrcOf250000, kCrcOf204800, 0u));

    EXPECT_EQ(Crc32File(folder.Path("hole.dat")), kCrcOf250000);
    EXPECT_EQ(Crc32File(folder.Path("empty.dat")), 0u);
}

TEST_F(Checksum, NothingToCheckStartsNothing)
{
    // Makes "course" a folder, which must be refused just like a missing file.
    folder.Write("course/hole.dat", "x");
    EXPECT_FALSE(worker.StartBuffer({}, heard));
    EXPECT_FALSE(worker.StartFile(folder.Path("course"), heard));
    EXPECT_FALSE(worker.StartFile(folder.Path("missing.dat"), heard));
    EXPECT_FALSE(worker.IsBusy());
    // Zero is also the result for an empty file, so it does not by itself signal a failure.
    EXPECT_EQ(Crc32File(folder.Path("course")), 0u);
    EXPECT_EQ(Crc32File(folder.Path("missing.dat")), 0u);
    EXPECT_TRUE(heard.percents.empty());
}

TEST_F(Checksum, StoppingGivesNoResult)
{
    worker.StartBuffer(Counting(250'000), heard);
    // Stop has to drop this waiting job as well as the first.
    worker.StartBuffer(Counting(10), heard);
    worker.Stop();
    EXPECT_TRUE(heard.results.empty());
    EXPECT_FALSE(worker.IsBusy());
}

} // namespace
