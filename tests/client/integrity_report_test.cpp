/*
 * Tests the text report that says which files of the courses and other game content are missing or
 * of the wrong version. Compose builds the text from the data tables and the resource manager, and
 * Write puts it into a file. The tests run on sample content in the rig's folder, partly with hole
 * files written for the purpose, and cut the report up with Faults and Section to compare it.
 */
#include "app/mount_archives.h"
#include "base/text.h"
#include "client/tools/integrity_report.h"
#include "devkit/formats/course/hole_file_writer.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/log.h"
#include "support/gamedata/game_data_rig.h"
#include "support/ui/ui_rig.h"

#include <gtest/gtest.h>

#include <set>

namespace {

/// The file names that a report calls missing or of the wrong version.
std::set<std::string> Faults(std::string_view report, std::string_view result)
{
    // The file name is what stands in the last pair of quotes: a line ending in "zz.pet" -
    // missing!! gives zz.pet. A line without quotes, such as a failed version check, goes in
    // whole, because npos + 1 wraps round to 0. The set counts a repeated name once.
    std::set<std::string> names;
    for (const std::string_view line : SplitText(report, "\n")) {
        if (!line.ends_with(result))
            continue;
        const size_t close = line.rfind('"');
        const size_t open = line.rfind('"', close - 1);
        names.emplace(line.substr(open + 1, close - open - 1));
    }
    return names;
}

/// The part of the report from the line that holds `start` up to the next course or check.
std::string_view Section(std::string_view report, std::string_view start)
{
    // The result is a view into the report, which must outlive it. It is empty if the start is not
    // found, and the tests use that to show that a course was passed over.
    const size_t begin = report.find(start);
    if (begin == std::string_view::npos)
        return {};
    // Lines inside a section have a tab before the star, so only the next top heading matches.
    const size_t end = report.find("\n* ", begin + start.size());
    return report.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
}

struct SampleReport : testing::Test {
    void SetUp() override
    {
        // Whatever was mounted before is dropped first, so that the archives found afterwards are
        // those of the sample just installed.
        VUnmountAllArchives();
        ASSERT_TRUE(InstallSampleContent("."));
        MountArchives();
    }

    UiRig ui{""};
};

TEST_F(SampleReport, FindsEverythingButWhatTheSampleLeavesOutOnPurpose)
{
    GameDataRig data;
    ASSERT_TRUE(data.game.GetDataTables().Load());
    const std::string report = CIntegrityReport(data.game.GetDataTables()).Compose(Resources());

    EXPECT_EQ(Faults(report, " - missing!!"), (std::set<std::string>{"meadow_statue.pet", "icegrass07_03.dds"}));
    EXPECT_TRUE(Faults(report, " - ng!!").empty());
    // A rough lower bound, against a report that breaks off early and so has few faults to show.
    EXPECT_GT(std::count(report.begin(), report.end(), '\n'), 400);

    // Courses that share a file stem are checked once and those with TEST in the name not at all,
    // so the sections are counted against distinct stems in lower case.
    std::set<std::string> stems;
    for (const CourseData& course : data.game.GetDataTables().Table<CourseData>())
        if (!Contains(course.name.View(), "TEST"))
            stems.insert(ToLowerAscii(course.fileStem.View()));
    size_t sections = 0;
    for (size_t at = report.find("* round check : "); at != std::string::npos;
         at = report.find("* round check : ", at + 1))
        ++sections;
    EXPECT_EQ(sections, stems.size()) << "one section for each stem";
    for (const std::string_view check :
         {"* character check\n\n", "* part check\n\n", "* caddie check\n\n", "* club check\n\n", "* ball check\n\n"})
        EXPECT_NE(report.find(check), std::string::npos) << check;
}

HoleFileContent Hole(std::vector<std::string_view> textures, std::vector<std::string_view> objects)
{
    HoleFileContent hole;
    for (const std::string_view name : textures)
        hole.textures.emplace_back().fileName = name;
    // Each hole gets the same terrain, which the report lists as its basepet.
    hole.terrain.modelName = "meadow_01_land.pet";
    for (const std::string_view name : objects)
        hole.objects.emplace_back().modelName = name;
    return hole;
}

TEST_F(SampleReport, WalksHoleFilesAsTheCourseTableNamesThem)
{
    DataArchiveWriter tables = SampleTables();
    const auto course = [&](uint32_t number, std::string_view name, std::string_view stem) {
        tables.Add<CourseData>(CourseId(number), name).fileStem = stem;
    };
    // The tutorial is expected to stop after its first hole, though a second file is written for
    // it. "pines" and "PINES" are one stem, so only the first of the two courses gets a section.
    course(20, "TUTORIAL_1", "tut");
    course(21, "A TEST course", "probe");
    course(22, "Pines", "pines");
    course(23, "Pines again", "PINES");
    GameDataRig data(tables);

    const TempFolder& folder = ui.Folder();
    folder.Write("tut_01.gbin", EncodeHoleFile(Hole({}, {})));
    folder.Write("tut_02.gbin", EncodeHoleFile(Hole({}, {})));
    folder.Write("probe_01.gbin", EncodeHoleFile(Hole({}, {})));
    // The names overlap on purpose. The textures b, a, A and c make three, as letter case does not
    // count, and meadow_rock, zz and meadow_rock again make two objects.
    folder.Write("pines_01.gbin", EncodeHoleFile(Hole({"b.tga", "a.tga"}, {"meadow_rock.pet"})));
    folder.Write("pines_02.gbin", EncodeHoleFile(Hole({"A.tga", "c.tga"}, {"zz.pet", "meadow_rock.pet"})));
    // The file is whole except for its version, so the check must fail on that and leave old.tga
    // out of the texture list.
    Bytes oldVersion = EncodeHoleFile(Hole({"old.tga"}, {}));
    oldVersion[4] = 112; // the version word
    folder.Write("pines_03.gbin", oldVersion);
    // The version stays right here, but the count becomes 0x7FFFFFFF, over two thousand million
    // textures, lowest byte first. The reading has to give up without listing wild.tga.
    Bytes wild = EncodeHoleFile(Hole({"wild.tga"}, {}));
    for (size_t i = 32; i < 36; ++i) // the texture count
        wild[i] = i == 35 ? 0x7F : 0xFF;
    folder.Write("pines_04.gbin", wild);
    // Thirty bytes end before the texture count at offset 32, and the zeros fail the version
    // check.
    folder.Write("pines_05.gbin", Bytes(30, 0));
    // It is enough that the file exists: a.tga is reported as ok, while b.tga and c.tga, never
    // written, are missing.
    folder.Write("a.tga", "not looked into");

    // The recorder has to be there before Compose, which logs the wild count.
    const LogRecorder log;
    const std::string report = CIntegrityReport(data.game.GetDataTables()).Compose(Resources());
    EXPECT_EQ(Section(report, "TEST"), "");
    EXPECT_EQ(Section(report, "Pines again"), "") << "the stem was checked already";

    const std::string_view tutorial = Section(report, "* round check : \"TUTORIAL_1\"");
    EXPECT_NE(tutorial.find("\t* hole  1 : \"tut_01.gbin\" - ok!!\n\t\t* ver check - ok!!\n"), std::string::npos);
    EXPECT_EQ(tutorial.find("hole  2"), std::string::npos) << tutorial;

    const std::string_view pines = Section(report, "* round check : \"Pines\"");
    // The pieces run on into the next hole's heading, which proves that nothing stands between:
    // holes 3 and 4 get no basepet line. Place 19 is the file with the rank suffix. Textures and
    // objects are numbered in order of name, not in the order of the holes.
    const std::string_view expected[] = {
        "\t* hole  2 : \"pines_02.gbin\" - ok!!\n\t\t* ver check - ok!!\n"
        "\t\t* basepet : \"meadow_01_land.pet\" - ok!!\n\t* hole  3",
        "\t* hole  3 : \"pines_03.gbin\" - ok!!\n\t\t* ver check - ng!!\n\t* hole  4",
        "\t* hole  4 : \"pines_04.gbin\" - ok!!\n\t\t* ver check - ok!!\n\t* hole  5",
        "\t* hole  5 : \"pines_05.gbin\" - ok!!\n\t\t* ver check - ng!!\n\t* hole  6 : \"pines_06.gbin\" - missing!!\n",
        "\t* hole 19 : \"pines_rank.gbin\" - missing!!\n",
        "\n\n\t* object check : \"pines\"\n\n\t\t* total 2 pets used.\n\n"
        "\t\t* #001 : \"meadow_rock.pet\" - ok!!\n\t\t* #002 : \"zz.pet\" - missing!!\n",
        "\n\n\t* texture : \"pines\"\n\n\t\t* total 3 textures used.\n\n"
        "\t\t #001 : \"a.tga\" - ok!!\n\t\t #002 : \"b.tga\" - missing!!\n\t\t #003 : \"c.tga\" - missing!!\n\n\n",
    };
    for (const std::string_view part : expected)
        EXPECT_NE(pines.find(part), std::string::npos) << part << "\nin\n" << pines;
    EXPECT_EQ(log.Count("pines_04.gbin"), 1) << "the wild count is logged once";
    EXPECT_EQ(pines.find("old.tga"), std::string::npos);
    EXPECT_EQ(pines.find("wild.tga"), std::string::npos);
}

TEST_F(SampleReport, IsWrittenAsAFileAndNeverStopsTheStart)
{
    GameDataRig data;
    ASSERT_TRUE(data.game.GetDataTables().Load());
    CIntegrityReport report(data.game.GetDataTables());
    EXPECT_TRUE(report.Write("ResrcIntegrity.txt", Resources()));
    EXPECT_TRUE(ui.Folder().ReadText("ResrcIntegrity.txt").starts_with("* round check : \""));
    // Made after the first write, so it counts only what the second one logs.
    const LogRecorder log;
    // Write returns true even though the folder does not exist; the failure shows up in the log
    // alone, and a caller that goes by the result carries on.
    EXPECT_TRUE(report.Write("no/such/folder/ResrcIntegrity.txt", Resources()));
    EXPECT_EQ(log.Count("could not be written"), 1);
}

} // namespace
