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
        if (std::any_of(m_names.begin(), m_names.end(), [&](const std::string& n) { return EqualsNoCase(n, name); }))
            return false;
        m_names.emplace_back(name);
        return true;
    }

    std::vector<std::string> Sorted() const
    {
        std::vector<std::string> names = m_names;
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
        CheckModels<CharacterData>("character", {{"bonepet", ".bpet"}, {"anipet", ".apet"}});
        CheckModels<PartData>("part", {{"meshpet", ".mpet"}});
        CheckModels<CaddieData>("caddie", {{"pet", ".pet"}});
        CheckModels<ClubData>("club", {{"pet", ".pet"}});
        CheckModels<BallData>("ball", {{"pet", ".pet"}});
        return std::move(m_text);
    }

private:
    struct ModelFile {
        std::string_view label;
        std::string_view extension;
    };

    template <class... Args>
    void Line(std::string_view format, const Args&... args)
    {
        std::string line = FormatList(format, {FormatArg(args)...});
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
            if (Contains(name, "TEST") || !m_checkedStems.Add(stem))
                continue;
            m_objects.Clear();
            m_textures.Clear();

            Line("* round check : \"%s\"\n\n", name);
            const int lastHole = Contains(name, "TUTORIAL") ? 1 : kRankHole;
            for (int hole = 1; hole <= lastHole; ++hole)
                CheckHole(stem, hole);
            ListFiles("object check", "pets", "\t\t* #%03d : \"%s\" - ", stem, m_objects);
            ListFiles("texture", "textures", "\t\t #%03d : \"%s\" - ", stem, m_textures);
            m_text += "\n\n\n";
        }
    }

    void CheckHole(const std::string& stem, int hole)
    {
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
        if (error == HoleFileError::Version || error == HoleFileError::Short) {
            m_text += kWrongVersion;
            return;
        }
        m_text += kOk;
        if (error != HoleFileError::None) {
            Log("%s: %s", fileName, HoleFileErrorText(error));
            return;
        }

        for (const HoleTextureRecord& texture : image.textures)
            m_textures.Add(texture.fileName.View());
        const std::string_view baseModel = image.terrain.modelName.View();
        Line("\t\t* basepet : \"%s\" - ", baseModel);
        VModel* model = LoadModel(m_resources, baseModel, false, false, true);
        m_text += model ? kOk : kMissing;
        if (!model)
            return;
        ReleaseModel(m_resources, model);
        for (const HoleObjectRecord& object : image.objects)
            m_objects.Add(object.modelName.View());
    }

    void ListFiles(std::string_view heading, std::string_view unit, std::string_view lineFormat, std::string_view stem,
                   const NameList& names)
    {
        Line("\n\n\t* %s : \"%s\"\n\n", heading, stem);
        Line("\t\t* total %d %s used.\n\n", names.Size(), unit);
        int number = 0;
        for (const std::string& name : names.Sorted()) {
            Line(lineFormat, ++number, name);
            FileTest(name);
        }
    }

    template <class Record>
    void CheckModels(std::string_view kind, std::initializer_list<ModelFile> files)
    {
        Line("* %s check\n\n", kind);
        for (const Record& record : m_tables.Table<Record>()) {
            Line("\t* %s : \"%s\"\n", kind, record.name.View());
            for (const ModelFile& file : files) {
                const std::string stem(record.modelName.View());
                Line("\t\t* %s : \"%s%s\" - ", file.label, stem, file.extension);
                FileTest(stem + std::string(file.extension));
            }
            m_text += "\n";
        }
        m_text += "\n\n";
    }

    const CGameDataTables& m_tables;
    VResourceManager& m_resources;
    std::string m_text;
    NameList m_checkedStems;
    NameList m_objects;
    NameList m_textures;
};

} // namespace

CIntegrityReport::CIntegrityReport() : m_ownTables(std::make_unique<CGameDataTables>())
{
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
