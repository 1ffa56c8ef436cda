/*
 * Holds one hole at a time and moves it from file to scene. Load clears the previous hole, reads
 * the file image, then sets up light, surface properties, textures, terrain and objects before it
 * enters the scene; each failure on the way goes through Refuse, which clears what was built so
 * far. AttachCollision and Release follow a Load that succeeded. An object's place in the sorted
 * list is its row, the number by which the poser and the collision world know it. Textures of a
 * replaced hole outlive Clear, so that the next hole can share them.
 */
#include "round/course/course_data.h"

#include "app/options/options.h"
#include "base/color.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/scan.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "round/course/hole_file.h"
#include "round/course/model_collision.h"
#include "round/data/round_document.h"
#include "round/sim/course_collision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

const CourseData* CurrentCourse(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    return game ? game->round.courseData : nullptr;
}

/// Corners of every mesh of the model, four colour bytes each.
size_t CornerCount(const VModel& model)
{
    // Counts indices, not distinct vertices, so a third of the result is the number of triangles.
    size_t corners = 0;
    if (model.RootFrame()) {
        model.RootFrame()->ForEach([&](const VFrame& frame) {
            for (const auto& mesh : frame.meshes)
                corners += mesh->indices.size();
        });
    }
    return corners;
}

// Sorting by name first puts objects of one model side by side, which the static groups rely on,
// as they are built per run of one model. Names compare in lower case, so "Tree" and "tree" count
// as equal and the flags decide.
bool ObjectOrder(const CCourseData::Object& a, const CCourseData::Object& b)
{
    const std::string nameA = ToLowerAscii(a.record.modelName.View()), nameB = ToLowerAscii(b.record.modelName.View());
    if (nameA != nameB)
        return nameA < nameB;
    // The kind byte holds two things: the bits under the mask are the kind, the rest are flags.
    // The flags weigh more here than the kind.
    const uint8_t flagsA = a.record.kindByte & ~HoleObjectRecord::kKindMask;
    const uint8_t flagsB = b.record.kindByte & ~HoleObjectRecord::kKindMask;
    if (flagsA != flagsB)
        return flagsA < flagsB;
    return a.record.Kind() < b.record.Kind();
}

} // namespace

CCourseData::~CCourseData()
{
    // A collision world that still asks this hole would ask a dead one.
    if (CCourseCollision* world = Collision()) {
        world->SetPoser(nullptr);
        world->SetLayout(nullptr);
    }
    // Clear only parks the current hole's textures among the kept ones, so the release after it is
    // what gives them back. The order of these two calls matters.
    Clear();
    ReleaseKeptTextures();
    if (Owner() && m_cupTexture > 0)
        Owner()->ReleaseTexture(m_cupTexture);
}

// Handles that are not above 0 stand for no texture and are skipped. The list is emptied even
// without an owner.
void CCourseData::ReleaseKeptTextures()
{
    if (Owner()) {
        for (const int handle : m_keptTextures) {
            if (handle > 0)
                Owner()->ReleaseTexture(handle);
        }
    }
    m_keptTextures.clear();
}

// Logs before it clears and always returns false, so that a caller can return its result directly.
bool CCourseData::Refuse(std::string_view reason)
{
    Log("%s: %s", m_fileName, reason);
    Clear();
    return false;
}

// With a round the classes go into the round's table and outlast this hole; without one they go
// into the hole's own. No property file, or no owner, counts as success and leaves the table as it
// is.
bool CCourseData::LoadProperties(std::string_view propertyFile)
{
    RoundDocument* round = m_round;
    SurfaceClassTable& table = round ? round->surfaceClasses : ownClasses;
    surfaceClasses = &table;
    if (propertyFile.empty() || !Owner())
        return true;
    const auto refuse = [&](std::string_view reason) {
        Log("%s: %s", propertyFile, reason);
        ShowMessageBox(GetLocalText("텍스쳐 속성 파일을 로딩 할 수 없습니다"_ko), GetLocalText("파일 읽기 실패"_ko));
        return false;
    };
    const std::optional<Bytes> bytes = Owner()->ReadFile(propertyFile);
    if (!bytes)
        return refuse("cannot be read");
    const std::string_view xml(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The classes of the file loaded last stay; the texts of the hole are read every time.
    std::string error;
    // A round that already notes this file name skips parsing the classes again; without a round
    // they are parsed on each load.
    if ((!round || round->propertyFile != propertyFile) && !table.LoadClasses(xml, &error))
        return refuse(error);
    if (round) {
        // The round counts holes from 1 and the texts are asked for from 0, so hole 1 asks for
        // index 0.
        if (!ReadHoleTexts(xml, round->holeNumber - 1, round->holeTextNames))
            return refuse("not XML");
        round->propertyFile = std::string(propertyFile);
    }
    return true;
}

bool CCourseData::Load(std::string_view fileName, const COptions* options)
{
    Clear();
    // Names are cut to 63 characters, and the cut name is the one that is read, logged and shown.
    m_fileName = std::string(fileName.substr(0, 63));
    const CourseData* course = CurrentCourse(m_round);
    const uint8_t courseKind = course ? course->Kind() : 0;

    const std::optional<Bytes> bytes = Owner() ? Owner()->ReadFile(m_fileName) : std::nullopt;
    // A file that does not make a hole, its terrain included, is one that could not be read.
    const auto unreadable = [this](std::string_view reason) {
        ShowMessageBox(FormatText(GetLocalText("배경 파일(%s)을 읽어오지 못했습니다."_ko), m_fileName),
                       GetLocalText("파일 읽기 실패"_ko));
        return Refuse(reason);
    };
    HoleFileImage image;
    // A file without bytes gets Short merely to have an error value; the branch below reports it
    // as "cannot be read". A wrong version is told apart because it has a message box of its own.
    const HoleFileError error = bytes ? ReadHoleFile(*bytes, courseKind, image) : HoleFileError::Short;
    if (!bytes || error != HoleFileError::None) {
        if (error != HoleFileError::Version)
            return unreadable(bytes ? HoleFileErrorText(error) : "cannot be read");
        ShowMessageBox(GetLocalText("배경 파일의 버젼이 맞지 않습니다."_ko), GetLocalText("배경파일 버젼"_ko));
        return Refuse(HoleFileErrorText(error));
    }

    // The image is moved from here on; its textures, objects, terrain and corner colours are still
    // read further down.
    placements = std::move(image.placements);
    markers = std::move(image.markers);
    areas = std::move(image.areas);
    paths = std::move(image.paths);
    RoundDocument* round = m_round;

    // The sun: a light marker's colours and vector; a night marker makes the hole a night hole.
    m_light = HoleLight{};
    Vec3 lightVector;
    for (const HoleMarker& marker : markers) {
        if (marker.type == HoleMarker::kSunLight) {
            // The three hexadecimal colours, as in "ffffff 808080 404040", are taken together or
            // not at all: a text with only two leaves the colours as they were. The vector is
            // taken either way, and with several light markers the last one's counts.
            uint32_t diffuse = m_light.diffuse, ambient = m_light.ambient, specular = m_light.specular;
            const std::string text(marker.text.View());
            if (std::sscanf(text.c_str(), "%x %x %x", &diffuse, &ambient, &specular) == 3) {
                m_light.diffuse = diffuse;
                m_light.ambient = ambient;
                m_light.specular = specular;
            }
            lightVector = marker.position;
        } else if (marker.type == HoleMarker::kNight) {
            m_night = true;
            // The flag is only cleared here, never set, and this must come before dayRound is
            // worked out from it.
            if (round)
                round->dayFlag = 0;
        }
    }
    const float brightness = round ? round->brightness : 1.0f;
    m_light.diffuse = ScaleColor(m_light.diffuse, brightness);
    m_light.ambient = ScaleColor(m_light.ambient, brightness);
    m_light.specular = ScaleColor(m_light.specular, brightness);
    // The marker's vector points towards the sun and the light travels the other way: (0, 10, 0)
    // becomes (0, -1, 0).
    m_light.direction = (-lightVector).Normalized();
    lightDirection = m_light.direction;
    LoadSoundAreas();

    std::string propertyFile;
    // Without a name of its own in the course record the file is named after the stem: a stem
    // "abc" gives "abc_property.xml". Without a record the name stays empty and LoadProperties
    // succeeds at once.
    if (course)
        propertyFile = course->propertyFile.Empty() ? FormatText("%s_property.xml", course->fileStem.View())
                                                    : course->propertyFile.Str();
    if (!LoadProperties(propertyFile))
        return Refuse("the texture property file does not load");

    materials.clear();
    for (const HoleTextureRecord& texture : image.textures) {
        // The owner needs no check from here on: without it no bytes would have been read and Load
        // would have ended above. Handles are stored unchecked, as the releases skip those not
        // above 0.
        const int handle = Owner()->LoadTexture(texture.fileName.View());
        m_textureHandles.push_back(handle);
        materials.push_back(
            {texture.fileName.Str(), static_cast<uint32_t>(handle), FindSurfaceClassIndex(texture.fileName.View())});
    }
    IndexMaterials();
    cameraPath = std::any_of(paths.begin(), paths.end(),
                             [](const HolePath& path) { return Contains(path.name.View(), "camera"); });

    m_terrain = image.terrain;
    m_terrainModel = LoadOwnTerrain();
    if (!m_terrainModel)
        return unreadable("the terrain model does not load");
    // Four bytes per corner: a terrain of 300 triangles has 900 corners and needs exactly 3600
    // bytes. This can only be checked once the model is loaded, and must be before the colours are
    // written into it.
    if (CornerCount(*m_terrainModel) * 4 != image.cornerColours.size())
        return unreadable("the corner colours do not fit the terrain model");
    m_terrainModel->SetWorldMatrix(nullptr, m_terrain.world);
    m_terrainModel->UpdateTransforms(nullptr);
    ApplyCornerColours(image.cornerColours);
    // The tint works on the corner colours, so it has to follow them.
    if (options && options->GetCourseLoadFlag())
        ApplySlopeTint();
    ReadTerrainNodes();

    // With a round its flag decides, which a night marker has cleared above; without one the
    // hole's own marker does.
    const bool dayRound = round ? round->dayFlag != 0 : !m_night;

    // An object whose model is missing keeps its place with a null model, so code that walks the
    // objects has to allow for null. The missing name is noted once for the hole and once for the
    // round, whose list is not emptied by Clear.
    for (const HoleObjectRecord& record : image.objects) {
        Object object{record, LoadModel(*Owner(), record.modelName.View())};
        if (!object.model) {
            const std::string name = record.modelName.Str();
            if (std::find(m_missingModels.begin(), m_missingModels.end(), name) == m_missingModels.end())
                m_missingModels.push_back(name);
            if (round &&
                std::find(round->missingModels.begin(), round->missingModels.end(), name) == round->missingModels.end())
                round->missingModels.push_back(name);
        } else {
            object.model->SetWorldMatrix(nullptr, record.world);
            object.model->UpdateTransforms(nullptr);
            ApplyObjectOptions(object, dayRound);
        }
        m_objects.push_back(std::move(object));
    }
    // Rows are final only after this sort, so the poser gets its models afterwards. Being stable,
    // it leaves objects that compare equal in the order of the file. Sorting again later would
    // part the poser and the collision world from their rows.
    std::stable_sort(m_objects.begin(), m_objects.end(), ObjectOrder);
    for (size_t row = 0; row < m_objects.size(); ++row)
        poser.SetModel(int(row), m_objects[row].model);

    LoadEffectSlots();

    m_tilesMissing = false;
    // Missing tiles do not fail the load; the hole goes on with its plain terrain and only the
    // flag remembers it.
    if (options && options->IsShadowmap() && !LoadDetailTiles())
        m_tilesMissing = true;
    EnterScene();
    return true;
}

size_t CCourseData::AnimatedObjects() const
{
    // Counts each object whose kind is not static, with or without a model.
    return size_t(std::count_if(m_objects.begin(), m_objects.end(),
                                [](const Object& object) { return object.record.Kind() != kObjectStatic; }));
}

bool CCourseData::AttachCollision(CCourseCollision& world)
{
    world.SetLayout(this);
    world.SetPoser(&poser);
    if (!world.SetTerrain(MakeCollisionSource(m_terrain, m_terrainModel))) {
        Log("%s: the terrain's grid is larger than any hole needs", m_fileName);
        return false;
    }
    // Room for the moving objects is reserved before the first object is added.
    world.ReserveMovingObjects(AnimatedObjects());
    for (size_t row = 0; row < m_objects.size(); ++row) {
        if (!world.AddObject(int(row), MakeCollisionSource(m_objects[row].record, m_objects[row].model))) {
            Log("%s: object %u takes the grid past %u cell entries", m_fileName, uint32_t(row),
                uint32_t(CCourseCollision::kMostCellEntries));
            // Objects added before the refusal are in the world already; an empty terrain is set
            // so that it does not go on with half a hole.
            world.SetTerrain({});
            return false;
        }
    }
    return true;
}

// Comes after the new hole has loaded: textures that both holes use are then held by the new one
// too, and dropping the old references frees only the others.
void CCourseData::Release(bool cutCup)
{
    ReleaseKeptTextures();
    if (cutCup)
        CutCup();
    BuildStaticGroups();
}

void CCourseData::Clear()
{
    // The scene's entries and the running effects go first, while the models that they use still
    // exist.
    LeaveScene();
    ClearOptions();
    if (Owner()) {
        for (const int handle : m_tileTextures) {
            if (handle > 0)
                Owner()->ReleaseTexture(handle);
        }
        for (const Object& object : m_objects)
            ReleaseModel(*Owner(), object.model);
        ReleaseModel(*Owner(), m_terrainModel);
        ReleaseModel(*Owner(), m_terrainMaster);
    }
    m_objects.clear();
    // The poser holds model pointers by row, and those have just been released.
    poser.Clear();
    m_terrainModel = m_terrainMaster = nullptr;
    // The hole's textures stay referenced until the next hole has loaded its own and is released, so that those
    // that both use are not freed and read again in between.
    ReleaseKeptTextures();
    // The list released just above belonged to the hole before; the current hole's handles now
    // take its place. At most one replaced hole is thus kept at a time.
    m_keptTextures = std::move(m_textureHandles);
    m_textureHandles.clear();
    m_tileTextures.clear();
    m_missingModels.clear();
    placements.clear();
    markers.clear();
    areas.clear();
    paths.clear();
    materials.clear();
    materialMap.clear();
    m_night = false;
}

std::string CCourseData::StatisticsText(std::string_view stem, int holeNumber) const
{
    constexpr int kBuckets = 11;
    std::array<int, kBuckets> buckets{};
    int64_t sum = 0, squares = 0;
    int count = 0, lowest = 1000, highest = 0;
    for (const Object& object : m_objects) {
        if (!object.model)
            continue;
        const int triangles = static_cast<int>(CornerCount(*object.model) / 3);
        // Buckets are 100 triangles wide and the last takes all from 1000 up: 250 triangles fall
        // in bucket 2, printed as 200~300, and 4000 in bucket 10.
        ++buckets[std::min(triangles / 100, kBuckets - 1)];
        sum += triangles;
        // Widened before multiplying, as the square of a large count would overflow an int.
        squares += int64_t(triangles) * triangles;
        lowest = std::min(lowest, triangles);
        highest = std::max(highest, triangles);
        ++count;
    }
    const int64_t mean = count > 0 ? sum / count : 0;
    // Sample deviation, dividing by count - 1, from the running sums and the whole-number mean.
    // For 100 and 300 triangles the mean is 200 and the squares sum to 100000; less 2 * 40000 that
    // leaves 20000, whose root prints as 141. One object alone would divide by zero, hence the
    // test.
    const double deviation = count > 1 ? std::sqrt(double((squares - count * mean * mean) / (count - 1))) : 0.0;
    const int terrain = m_terrainModel ? static_cast<int>(CornerCount(*m_terrainModel) / 3) : 0;

    std::string text = FormatText("*[%s_%02d]의 오브젝트 메쉬 분포도\n\n"_ko, stem, holeNumber);
    for (int i = 0; i < kBuckets; ++i) {
        text += i < kBuckets - 1 ? FormatText("%3d~%3d : ", i * 100, i * 100 + 100) : FormatText("%3d~    : ", 1000);
        text += std::string(size_t(buckets[size_t(i)]), '*');
        text += FormatText("(%d)\n", buckets[size_t(i)]);
    }
    // The total includes the terrain's triangles, while the number in brackets counts only objects
    // with a model, as do the mean and the extremes.
    text += FormatText("\n합계   : %d(%d)\n"_ko, terrain + sum, count);
    text += FormatText("평균값 : %d\n"_ko, mean);
    text += FormatText("최소값 : %d\n"_ko, lowest);
    text += FormatText("최대값 : %d\n"_ko, highest);
    text += FormatText("표준편차 : %.0f\n"_ko, deviation);
    text += FormatText("텍스쳐갯수 : %d\n"_ko, int(materials.size()));
    return text;
}

// The folder must exist before the file is written; when it cannot be made nothing is written and
// the result is false. Hole 3 of stem "abc" goes to "abc_03_stat.txt".
bool CCourseData::WriteStatistics(std::string_view folder, std::string_view stem, int holeNumber) const
{
    const std::string statistics = FormatText("%s/statistics", folder);
    if (!MakeFolder(statistics))
        return false;
    const std::string text = StatisticsText(stem, holeNumber);
    const std::string path = FormatText("%s/%s_%02d_stat.txt", statistics, stem, holeNumber);
    return WriteWholeFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}
