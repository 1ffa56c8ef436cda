/*
 * Builds small archives in memory or in a temporary folder, mounts them and reads them back
 * through the same calls that serve loose files. Mounted archives, the access log and the extract
 * directory are shared by the whole process, so the fixture resets them after each test. Expected
 * contents come from literals or from a seeded generator, which makes each run repeat the last.
 * The closing test feeds in damaged archives and mainly asks that reading them ends in an orderly
 * way.
 */
#include "devkit/formats/pak_writer.h"
#include "engine/core/files/file_layer.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

// Hidden is left out because an entry of that kind is not found by its name.
constexpr PakEntryKind kReadableKinds[] = {PakEntryKind::Stored, PakEntryKind::Lzss, PakEntryKind::ScrambledLzss};

class Archive : public testing::Test {
protected:
    // This body runs before m_folder is destroyed, so mounts, log and extract directory are let go
    // while the folder still exists.
    ~Archive() override
    {
        VUnmountAllArchives();
        VStartAccessLog("");
        VSetExtractDirectory("");
    }

    static bool Mount(Bytes pak)
    {
        return VMountArchiveStream(std::make_unique<VMemoryStream>(std::move(pak)), "test");
    }
    static std::string Text(std::string_view name)
    {
        // A file that cannot be read gives "-", which keeps it apart from an empty file that gives
        // "".
        return std::string(AsText(VReadFile(name).value_or(ToBytes("-"))));
    }

    /// Compressible, with near and far repeats.
    static Bytes Prose(size_t size, unsigned seed = 1)
    {
        // Each word is followed by one random byte, so repeats have varied distances and are
        // broken often. The standard fixes the output of mt19937, so a seed names the same text
        // everywhere.
        const std::string_view words[] = {"tee ", "green ", "aaaaaaaaa", "ababab", "birdie ", "par ", "\xB0\xA1"};
        std::mt19937 chance(seed);
        std::string text;
        while (text.size() < size)
            text.append(words[chance() % std::size(words)]).push_back(static_cast<char>(chance()));
        return ToBytes(text.substr(0, size));
    }

    TempGameFolder m_folder;
};

TEST_F(Archive, ReadsAHandWrittenFileWithTheOperatorsKeys)
{
    // The settings must be in place before the archive is mounted. The numbers are read as
    // hexadecimal, and key 5, counted from 0, is 0x1111.
    m_folder.WriteSettings("pak_directory_key = 10\npak_flag_key = 28\npak_reference_keys = 0 0 0 0 0 1111 0 0\n");
    // Flags 0x04 are stored as 0x2C, which picks key 5; the reference 0x0002 repeats the two literals.
    const Bytes data = {0x2C, 'h', 'a', 0x13, 0x11, '!'};
    // The name's length, the kind, the offset 0, the stored size 6, the plain size 5 and the name.
    // The directory key 0x10 covers the low byte of the plain size and the name's letter. In the
    // data, 0x1113 ^ 0x1111 gives the reference 0x0002: distance 2, length 2.
    const Bytes entry = {1, 3, 0, 0, 0, 0, 6, 0, 0, 0, 5 ^ 0x10, 0, 0, 0, 'a' ^ 0x10, 0};
    const Bytes footer = {6, 0, 0, 0, 1, 0, 0, 0, 0x12};
    Bytes pak;
    for (const Bytes& part : {data, entry, footer})
        pak.insert(pak.end(), part.begin(), part.end());
    m_folder.Write("velmora1.pak", pak);

    // The case differs from the name on disk on purpose; the archive must be found all the same.
    ASSERT_TRUE(VMountArchive("VELMORA1.pak"));
    EXPECT_EQ(Text("a"), "haha!");
}

TEST_F(Archive, AnUnusableKeySettingGivesThatKeysDefaultAndOneLogLine)
{
    // The directory and flag keys must fit a byte and each reference key 16 bits, so 1FF and 10000
    // are refused. Trailing letters, a bare 0x, a sign or a short list also spoil the value, and a
    // spoilt list falls back as a whole.
    const PakKeys defaults;
    const struct {
        std::string_view key, value;
        PakKeys expected;
        bool logged;
    } cases[] = {
        {"pak_directory_key", "1FF", defaults, true},
        {"pak_flag_key", "zz", defaults, true},
        {"pak_flag_key", "1Fzz", defaults, true},
        {"pak_flag_key", "0x", defaults, true},
        {"pak_flag_key", "-1", defaults, true},
        {"pak_reference_keys", "1 2", defaults, true},
        {"pak_reference_keys", "1 2 3 4 5 6 7 10000", defaults, true},
        {"pak_directory_key", "0x1F", {0x1F, defaults.flag, defaults.reference}, false},
        {"pak_reference_keys",
         "1 2 3 4 5 6 7 FFFF",
         {defaults.directory, defaults.flag, {1, 2, 3, 4, 5, 6, 7, 0xFFFF}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        m_folder.WriteSettings(FormatText("%s = %s", c.key, c.value));
        const LogRecorder log;
        const PakKeys keys = PakKeys::FromSettings();
        EXPECT_EQ(keys.directory, c.expected.directory);
        EXPECT_EQ(keys.flag, c.expected.flag);
        EXPECT_EQ(keys.reference, c.expected.reference);
        // The first count takes in all lines and the second those naming the key, so together they
        // allow one line about this key and no other.
        EXPECT_EQ(log.Count(), c.logged ? 1 : 0);
        EXPECT_EQ(log.Count(FormatText("zelvo.ini: %s is not", c.key)), c.logged ? 1 : 0);
    }
}

TEST_F(Archive, CopiesReferencesInUnitsOfFour)
{
    using namespace std::string_literals;
    // A flag bit of 1, lowest first, marks a reference: the low 12 bits are the distance and the
    // top 4 the length less 2. In "xx\0\0\0\0" the word 0x3001 asks for 5 bytes from 1 back. The
    // first unit reads x and three zeros before it writes, so the x is not repeated as a bytewise
    // copy would do.
    const struct {
        Bytes stored;
        std::string plain;
    } cases[] = {
        {{0x02, 'x', 0x01, 0x30}, "xx\0\0\0\0"s},                    // Distance 1, length 5.
        {{0x02, 'x', 0x01, 0x10}, "xxxx"},                           // Too short for a unit.
        {{0x04, 'a', 'b', 0x02, 0x40}, "abab\0\0\0\0"s},             // Distance 2, length 6.
        {{0x02, 'x', 0x00, 0x00}, "x\0\0"s},                         // Distance 0 keeps the window.
        {{0x10, 'a', 'b', 'c', 'd', 0x04, 0xF0}, "abcdabcdabcdabc"}, // The logical size cuts the last item.
    };
    for (const auto& c : cases) {
        PakWriter writer;
        writer.AddStoredForm("f", c.stored, PakEntryKind::Lzss, c.plain.size());
        // Earlier archives stay mounted; the newest is searched first, so "f" is the one just
        // added.
        ASSERT_TRUE(Mount(writer.Finish()));
        EXPECT_EQ(Text("f"), c.plain);
    }
}

TEST_F(Archive, EveryKindOfStreamReadsAndSeeksLikeMemory)
{
    const Bytes plain = Prose(30000);
    const int size = static_cast<int>(plain.size());
    std::vector<std::unique_ptr<VStream>> streams;
    for (const PakEntryKind kind : kReadableKinds) {
        const Bytes pak = MakePak({{"before", "..."}, {"f", plain}, {"after", "..."}}, kind);
        // Packed kinds must come out below three quarters of the text, which shows that the later
        // reads really unpack something.
        EXPECT_EQ(pak.size() < plain.size() * 3 / 4, kind != PakEntryKind::Stored);
        ASSERT_TRUE(Mount(pak));
        for (const int bufferSize : {kWholeFile, kProbeFile, 700, kDefaultFileBuffer})
            streams.push_back(VOpenFile("f", bufferSize));
    }
    // The streams opened above must go on working after their archives are unmounted.
    VUnmountAllArchives();
    m_folder.Write("f", plain);
    // With nothing mounted the name now leads to the loose file, so a disk stream passes through
    // the same steps.
    streams.push_back(VOpenFile("f", 700));

    std::mt19937 chance(2);
    for (const auto& stream : streams) {
        ASSERT_EQ(stream->ReadAll(), plain);
        EXPECT_EQ(stream->ReadByte(), VStream::kEnd);
        // ReadAll has left the stream at its end, so the expected position starts there.
        int position = size;
        for (int step = 0; step < 40; ++step) {
            // Three steps in four jump by -400 to 199 bytes, near the buffer; every fourth jumps
            // by up to the whole size either way. Jumps past an end must stop at 0 or size.
            const int jump = static_cast<int>(chance() % (step % 4 ? 600 : 2 * size)) - (step % 4 ? 400 : size);
            stream->Seek(jump, SeekOrigin::Current);
            position = std::clamp(position + jump, 0, size);
            ASSERT_EQ(stream->Tell(), position);

            Bytes got(chance() % 1000);
            const int expected = std::min(static_cast<int>(got.size()), size - position);
            // Read returns the number of bytes it delivered, which is less than asked near the end
            // and 0 at it.
            got.resize(stream->Read(got.data(), static_cast<int>(got.size())));
            ASSERT_EQ(got, Bytes(plain.begin() + position, plain.begin() + position + expected));
            position += expected;
        }
        stream->Seek(-1, SeekOrigin::End);
        EXPECT_EQ(stream->ReadByte(), plain.back());
    }
}

TEST_F(Archive, TheNewestArchiveWinsAndTheDiskComesLast)
{
    m_folder.Write("data/both.txt", "disk");
    m_folder.Write("data/loose.txt", "disk");
    Mount(MakePak({{"data/both.txt", "old"}, {"data/hidden.txt", "old"}, {"data/Old.txt", "old"}}));
    PakWriter newer;
    // Two names that differ only in case: a lookup takes the first one, while the list of names
    // keeps both.
    newer.Add("data/both.txt", AsBytes("first"));
    newer.Add("DATA/both.txt", AsBytes("second"));
    newer.Add("data/hidden.txt", AsBytes("new"), PakEntryKind::Hidden);
    newer.Add("empty", {}, PakEntryKind::Lzss);
    newer.Add("inner.pak", MakePak({{"deep.txt", "deep"}}), PakEntryKind::ScrambledLzss);
    Mount(newer.Finish());

    EXPECT_EQ(Text("Data/BOTH.txt"), "first");
    // A backslash does not match a slash inside an archive, so this lookup passes both archives
    // and ends at the disk.
    EXPECT_EQ(Text("data\\both.txt"), "disk");
    // The hidden entry in the newer archive does not block the older one of the same name.
    EXPECT_EQ(Text("data/hidden.txt"), "old");
    EXPECT_EQ(Text("data/loose.txt"), "disk");
    EXPECT_EQ(Text("empty"), "");
    // With true as the last argument the disk is not searched.
    EXPECT_FALSE(VOpenFile("data/loose.txt", kDefaultFileBuffer, true));
    EXPECT_FALSE(VOpenFile("data"));
    // Names of the newest archive come first, each archive in its own order, and a name already
    // listed is not repeated.
    EXPECT_EQ(VListArchiveNames(), (std::vector<std::string>{"data/both.txt", "DATA/both.txt", "empty", "inner.pak",
                                                             "data/hidden.txt", "data/Old.txt"}));
    EXPECT_FALSE(VMountArchive("nowhere.pak"));
    // An archive may itself lie inside a mounted archive, here as a packed entry.
    ASSERT_TRUE(VMountArchive("inner.pak"));
    EXPECT_EQ(Text("deep.txt"), "deep");
}

TEST_F(Archive, ThreadsShareOneArchive)
{
    const Bytes plain[] = {Prose(50000, 1), Prose(50000, 2)};
    Mount(MakePak({{"0", plain[0]}, {"1", plain[1]}}, PakEntryKind::Lzss));
    const auto read = [&](int file) {
        // A buffer of 16 bytes forces thousands of small reads, so the two threads keep crossing
        // in the shared archive.
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(VOpenFile(std::to_string(file), 16)->ReadAll() == plain[file]);
    };
    // The jthread joins when the test's scope ends, before the plain texts and the lambda it
    // refers to are destroyed.
    const std::jthread other(read, 1);
    read(0);
}

TEST_F(Archive, LogsNamesAndCopiesFilesOutButNeverAboveTheFolder)
{
    Mount(MakePak({{"data/a.txt", "A"}, {"data/../../escaped.txt", "B"}}, PakEntryKind::Lzss));
    VStartAccessLog("access.log");
    VSetExtractDirectory("out");

    EXPECT_EQ(Text("data/a.txt"), "A");
    EXPECT_EQ(Text("data/../../escaped.txt"), "B");
    EXPECT_FALSE(VOpenFile("absent"));

    EXPECT_EQ(m_folder.ReadText("out/data/a.txt"), "A");
    EXPECT_FALSE(FileExists("escaped.txt"));
    // Names are logged when they are asked for, so the one that was not found appears too.
    EXPECT_TRUE(m_folder.ReadText("access.log").ends_with(")\n-------\ndata/a.txt\ndata/../../escaped.txt\nabsent\n"));
}

TEST_F(Archive, DamageGivesNothingAndALogLine)
{
    const LogRecorder log;
    PakWriter boastful;
    // Three stored bytes claim to unpack to 1 GiB, so the archive is refused when it is mounted.
    boastful.AddStoredForm("f", AsBytes("abc"), PakEntryKind::Lzss, 1 << 30);
    EXPECT_FALSE(Mount(boastful.Finish()));
    EXPECT_FALSE(Mount(MakePak({})));
    PakWriter cut;
    // The flag byte 0 announces literals, but only two of the promised ten bytes follow. This
    // shows only on unpacking, so mounting succeeds and opening the file fails.
    cut.AddStoredForm("cut", Bytes{0, 'a', 'b'}, PakEntryKind::Lzss, 10);
    ASSERT_TRUE(Mount(cut.Finish()));
    EXPECT_FALSE(VOpenFile("cut", kWholeFile));
    EXPECT_EQ(log.Count(), 3);

    for (const PakEntryKind kind : kReadableKinds) {
        DriveDamage(MakePak({{"a", Prose(300)}, {"b", Prose(40)}}, kind), [](const Bytes& pak) {
            // Each damaged copy has to be mounted alone, or names from the previous one would
            // still answer.
            VUnmountAllArchives();
            Mount(pak);
            for (const std::string& name : VListArchiveNames()) {
                VReadFile(name, true);
                if (const auto stream = VOpenFile(name, 32, true))
                    stream->Seek(-1, SeekOrigin::End);
            }
        });
    }
}

} // namespace
