/*
 * Builds a text report by walking the game data tables and asking the resource manager for the
 * files that they name. CIntegrityReport owns or borrows the tables; each Compose hands them to a
 * fresh ReportWriter, whose Run checks the courses first and then the five kinds of models. Line
 * starts a report line and FileTest ends it with the verdict, so the two are called in that order.
 * Hole files are also parsed, since the names of a course's objects and textures come from them.
 */
#include "client/tools/integrity_report.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/shared_models.h"
#include "platform/files.h"
#include "platform/log.h"
#include "round/course/hole_file.h"

#include <algorithm>
#include <vector>

namespace {

/// A line of the report holds at most this many bytes; more is cut off.
constexpr size_t kMaxLineLength = 2047;
constexpr int kHoles = 18;
// One past the 18 numbered holes, so that a loop from 1 to 19 takes the rank file last.
constexpr int kRankHole = 19;
/// Every variant's objects count: the report is about files, not about one kind of course.
constexpr uint8_t kEveryVariant = 3;

constexpr std::string_view kOk = "ok!!\n";
constexpr std::string_view kMissing = "missing!!\n";
constexpr std::string_view kWrongVersion = "ng!!\n";

/// Names compared without case, in the order they were first added.
class NameList {
public:
    /// False if it was there already.
    bool Add(std::string_view name)
    {
        // Compares with the names held so far, so the cost of filling a list grows with the square
        // of its length.
        if (std::any_of(m_names.begin(), m_names.end(), [&](const std::string& n) { return EqualsNoCase(n, name); }))
            return false;
        m_names.emplace_back(name);
        return true;
    }

    std::vector<std::string> Sorted() const
    {
        std::vector<std::string> names = m_names;
        // Plain byte order, unlike the comparison in Add: "Tree" comes before "bush".
        std::sort(names.begin(), names.end());
        return names;
    }

    size_t Size() const { return m_names.size(); }
    void Clear() { m_names.clear(); }

private:
    std::vector<std::string> m_names;
};

class ReportWriter {
public:
    ReportWriter(const CGameDataTables& tables, VResourceManager& resources) : m_tables(tables), m_resources(resources)
    {
    }

    std::string Run()
    {
        CheckCourses();
        CheckModels<CharacterData>(
            {"* character check\n\n", "\t* character : \"%s\"\n"},
            {{"\t\t* bonepet : \"%s.bpet\" - ", ".bpet"}, {"\t\t* anipet : \"%s.apet\" - ", ".apet"}});
        CheckModels<PartData>({"* part check\n\n", "\t* part : \"%s\"\n"},
                              {{"\t\t* meshpet : \"%s.mpet\" - ", ".mpet"}});
        CheckModels<CaddieData>({"* caddie check\n\n", "\t* caddie : \"%s\"\n"}, {kPetFile});
        CheckModels<ClubData>({"* club check\n\n", "\t* club : \"%s\"\n"}, {kPetFile});
        CheckModels<BallData>({"* ball check\n\n", "\t* ball : \"%s\"\n"}, {kPetFile});
        // Moves the text out, so a writer serves for one run.
        return std::move(m_text);
    }

private:
    /// The report's lines for one kind of item.
    struct ModelKind {
        std::string_view heading;
        std::string_view itemLine;
    };
    /// A line with the model's stem, and the extension that makes its file's name.
    struct ModelFile {
        std::string_view line;
        std::string_view extension;
    };
    static constexpr ModelFile kPetFile = {"\t\t* pet : \"%s.pet\" - ", ".pet"};

    template <class... Args>
    void Line(std::string_view format, const Args&... args)
    {
        std::string line = FormatList(format, {FormatArg(args)...});
        // A cut takes the end of the line, a line break there included.
        m_text += std::string_view(line).substr(0, kMaxLineLength);
    }

    bool FileTest(std::string_view name)
    {
        const bool found = m_resources.HasFile(name);
        m_text += found ? kOk : kMissing;
        return found;
    }

    void CheckCourses()
    {
        for (const CourseData& course : m_tables.Table<CourseData>()) {
            const std::string_view name = course.name.View();
            const std::string stem = course.fileStem.Str();
            // The order counts: a test course is skipped before its stem is noted, so a later
            // course with the same stem is still checked. Courses that share a stem are otherwise
            // checked once.
            if (Contains(name, "TEST") || !m_checkedStems.Add(stem))
                continue;
            // Both lists gather over the holes of one course and are printed after its last hole.
            m_objects.Clear();
            m_textures.Clear();

            Line("* round check : \"%s\"\n\n", name);
            // For a tutorial just hole 1 is checked, and no rank file.
            const int lastHole = Contains(name, "TUTORIAL") ? 1 : kRankHole;
            for (int hole = 1; hole <= lastHole; ++hole)
                CheckHole(stem, hole);
            ListFiles({"\n\n\t* object check : \"%s\"\n\n", "\t\t* total %d pets used.\n\n", "\t\t* #%03d : \"%s\" - "},
                      stem, m_objects);
            ListFiles({"\n\n\t* texture : \"%s\"\n\n", "\t\t* total %d textures used.\n\n", "\t\t #%03d : \"%s\" - "},
                      stem, m_textures);
            m_text += "\n\n\n";
        }
    }

    void CheckHole(const std::string& stem, int hole)
    {
        // With the stem "abc", hole 3 is "abc_03.gbin" and hole 19 is "abc_rank.gbin".
        const std::string fileName =
            hole == kRankHole ? FormatText("%s_rank.gbin", stem) : FormatText("%s_%02d.gbin", stem, hole);
        if (hole == kRankHole)
            Line("\t* hole %2d : \"%s_rank.gbin\" - ", hole, stem);
        else
            Line("\t* hole %2d : \"%s_%02d.gbin\" - ", hole, stem, hole);
        if (!FileTest(fileName))
            return;
        const std::optional<Bytes> bytes = m_resources.ReadFile(fileName);
        if (!bytes)
            return;

        HoleFileImage image;
        const HoleFileError error = ReadHoleFile(*bytes, kEveryVariant, image);
        m_text += "\t\t* ver check - ";
        // Both errors get the same verdict, and no names are taken from the file.
        if (error == HoleFileError::Version || error == HoleFileError::Short) {
            m_text += kWrongVersion;
            return;
        }
        m_text += kOk;
        // Other errors leave the version line at ok and go to the log alone, without adding names
        // to the lists.
        if (error != HoleFileError::None) {
            Log("%s: %s", fileName, HoleFileErrorText(error));
            return;
        }

        // Textures are noted before the base model is tried, so a missing base model keeps back
        // the hole's objects but not its textures.
        for (const HoleTextureRecord& texture : image.textures)
            m_textures.Add(texture.fileName.View());
        const std::string_view baseModel = image.terrain.modelName.View();
        Line("\t\t* basepet : \"%s\" - ", baseModel);
        VModel* model = LoadModel(m_resources, baseModel, false, false, true);
        m_text += model ? kOk : kMissing;
        if (!model)
            return;
        // Loading was the whole test, so the model is given back at once.
        ReleaseModel(m_resources, model);
        for (const HoleObjectRecord& object : image.objects)
            m_objects.Add(object.modelName.View());
    }

    /// The lines of a course's list of objects or textures.
    struct ListLines {
        std::string_view heading;
        std::string_view total;
        std::string_view entry;
    };

    void ListFiles(const ListLines& lines, std::string_view stem, const NameList& names)
    {
        Line(lines.heading, stem);
        Line(lines.total, names.Size());
        int number = 0;
        for (const std::string& name : names.Sorted()) {
            Line(lines.entry, ++number, name);
            FileTest(name);
        }
    }

    template <class Record>
    void CheckModels(const ModelKind& kind, std::initializer_list<ModelFile> files)
    {
        m_text += kind.heading;
        for (const Record& record : m_tables.Table<Record>()) {
            Line(kind.itemLine, record.name.View());
            const std::string stem(record.modelName.View());
            // One model may need several files: a character's stem is tried with both .bpet and
            // .apet.
            for (const ModelFile& file : files) {
                Line(file.line, stem);
                FileTest(stem + std::string(file.extension));
            }
            m_text += "\n";
        }
        m_text += "\n\n";
    }

    // Both references are borrowed and must outlive the writer.
    const CGameDataTables& m_tables;
    VResourceManager& m_resources;
    std::string m_text;
    // Kept for the whole run, unlike the two lists below, which start empty for each course.
    NameList m_checkedStems;
    NameList m_objects;
    NameList m_textures;
};

} // namespace

CIntegrityReport::CIntegrityReport() : m_ownTables(std::make_unique<CGameDataTables>())
{
    // A load that answers false is logged, and the tables are then used as they are.
    if (!m_ownTables->Load())
        Log("The resource report found no game data: %s", m_ownTables->GetLoadError());
    m_tables = m_ownTables.get();
}

bool CIntegrityReport::Write(const std::string& fileName, VResourceManager& resources)
{
    const std::string text = Compose(resources);
    if (!WriteWholeFile(fileName, AsBytes(text)))
        Log("%s: the resource report could not be written", fileName);
    return true;
}

std::string CIntegrityReport::Compose(VResourceManager& resources) const
{
    return ReportWriter(*m_tables, resources).Run();
}
