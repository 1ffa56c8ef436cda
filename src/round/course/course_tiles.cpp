// The course data's detail tiles, its cup and the colours of its terrain.
#include "round/course/course_data.h"

#include "app/options/options.h"
#include "base/color.h"
#include "base/encoding.h"
#include "base/text.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/frame/frame.h"
#include "engine/model/frame/mesh.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "platform/log.h"
#include "round/course/cup_cut.h"
#include "round/course/detail_tiles.h"
#include "round/course/hole_file.h"
#include "round/data/round_document.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

#include <algorithm>

namespace {

/// The longest stem before the extension that a tile file name may have.
constexpr size_t kMaxTileStem = 57;
/// On this course only the greens of this texture get a cup.
constexpr uint8_t kSingleGreenCourse = 8;
// Compared without regard to letter case.
constexpr std::string_view kSingleGreenTexture = "igrass02.dds";

// The order of the walk matters: the corner colours and the detail tiles are matched to the meshes
// by position in this list. The pointers are borrowed and last as long as the model's meshes.
std::vector<VMesh*> MeshesOf(const VModel& model)
{
    std::vector<VMesh*> meshes;
    if (model.RootFrame()) {
        model.RootFrame()->ForEach([&](const VFrame& frame) {
            for (const auto& mesh : frame.meshes)
                meshes.push_back(mesh.get());
        });
    }
    return meshes;
}

/// The frame that holds the last mesh, after which new meshes go.
VFrame* LastMeshFrame(VModel& model)
{
    // A model whose frames are all empty gives its root, and one without a root gives null.
    // Reassigning last inside the walk does not disturb it, because the walk has already begun at
    // the root.
    VFrame* last = model.RootFrame();
    if (last) {
        last->ForEach([&](VFrame& frame) {
            if (!frame.meshes.empty())
                last = &frame;
        });
    }
    return last;
}

uint8_t CourseNumber(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    return game ? CourseNumberOf(game->round.course) : 0;
}

uint8_t CourseKind(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    return game && game->round.courseData ? game->round.courseData->Kind() : 0;
}

bool IsDetailTile(const VMesh& mesh)
{
    // All the bits of the mask must be set; a mesh that has just some of them is ordinary terrain.
    return (mesh.stateFlags & kDetailTileFlags) == kDetailTileFlags;
}

} // namespace

// The data holds four bytes for each index, not for each vertex, and runs on from one mesh to the
// next. A vertex used by several corners ends up with the colour of the last one.
void CCourseData::ApplyCornerColours(ByteSpan colours)
{
    if (!m_terrainModel)
        return;
    const RoundDocument* round = m_round;
    const float brightness = round ? round->brightness : 1.0f;
    size_t at = 0;
    for (VMesh* mesh : MeshesOf(*m_terrainModel)) {
        // The geometry is the loaded master's; the colours become this hole's own.
        mesh->baseColours = mesh->baseColours.size() == mesh->VertexCount()
                                ? mesh->baseColours.Unshared()
                                : SharedArray<uint32_t>(mesh->VertexCount(), kWhite);
        mesh->litColours.resize(mesh->VertexCount(), kWhite);
        for (const uint16_t vertex : mesh->indices) {
            // Data that ends early stops the whole pass, and the corners not reached keep the
            // colours they have.
            if (at + 4 > colours.size())
                return;
            // The bytes are stored lowest first: 10 20 30 FF in hexadecimal becomes 0xFF302010.
            const uint32_t file = uint32_t(colours[at]) | uint32_t(colours[at + 1]) << 8 |
                                  uint32_t(colours[at + 2]) << 16 | uint32_t(colours[at + 3]) << 24;
            at += 4;
            // Alpha is a switch here: any value but 0, even 1, becomes 0xFF. It is taken from the
            // file's colour, so the brightness does not affect it.
            const uint32_t colour = WithAlpha(ScaleColor(file, brightness), AlphaOf(file) != 0 ? 0xFF : 0);
            mesh->baseColours[vertex] = mesh->litColours[vertex] = colour;
        }
        mesh->UseOwnColours();
    }
}

// Loads the same name twice: the first model stays in m_terrainMaster, the second goes to the
// caller to be changed. The former master is released first, and if the new one fails the second
// load is not tried.
VModel* CCourseData::LoadOwnTerrain()
{
    ReleaseModel(*Owner(), m_terrainMaster);
    m_terrainMaster = LoadModel(*Owner(), m_terrain.modelName.View());
    if (!m_terrainMaster)
        return nullptr;
    return LoadModel(*Owner(), m_terrain.modelName.View());
}

bool CCourseData::LoadDetailTiles()
{
    if (!m_terrainModel || !Owner())
        return false;
    const size_t dot = m_fileName.rfind('.');
    // The dot's position is the length of the stem, so this is where the limit applies. "abc.x"
    // leads to "abc.sbin".
    if (dot == std::string::npos || dot > kMaxTileStem) {
        Log("%s: no name for its detail tiles", m_fileName);
        return false;
    }
    const std::string name = m_fileName.substr(0, dot) + ".sbin";
    // The tiles are the hole's option: a hole without them is not missing a file.
    const std::optional<Bytes> bytes = Owner()->HasFile(name) ? Owner()->ReadFile(name) : std::nullopt;
    if (!bytes) {
        Log("%s: no detail tiles", name);
        return false;
    }
    // The shapes are taken before the tiles change the meshes, because the file is read against
    // the vertex and index counts of the terrain as loaded.
    const std::vector<VMesh*> meshes = MeshesOf(*m_terrainModel);
    std::vector<DetailMeshShape> shapes;
    for (const VMesh* mesh : meshes)
        shapes.push_back({uint32_t(mesh->VertexCount()), uint32_t(mesh->indices.size())});
    std::string error;
    const std::optional<DetailTileFile> file = ReadDetailTiles(*bytes, CourseKind(m_round), shapes, &error);
    if (!file) {
        Log("%s: %s", name, error);
        return false;
    }
    VResourceManager& resources = *Owner();
    const auto textures = ApplyDetailTiles(*file, meshes, *LastMeshFrame(*m_terrainModel), m_terrainModel->Name(),
                                           [&](ByteSpan dds, const std::string& textureName) {
                                               return resources.CreateTextureFromMemory(dds, textureName);
                                           });
    if (!textures) {
        Log("%s: the cut terrain would have too many vertices", name);
        return false;
    }
    // A list that is not empty is what tells ShowDetailTiles that the terrain has been cut
    // already.
    m_tileTextures = *textures;
    return true;
}

// The first call with on true reloads and cuts the terrain. Once there are tile textures, later
// calls in either direction just change the tiles' opacity and leave the geometry alone.
void CCourseData::ShowDetailTiles(bool on)
{
    if (on && m_tileTextures.empty()) {
        // One failure is remembered, so the costly reload is not repeated at every switch.
        if (!m_tilesMissing && m_terrainModel) {
            // The tiles cut the terrain, so it is loaded afresh for them.
            VModel* const previous = m_terrainModel;
            m_terrainModel = LoadOwnTerrain();
            // The scene and the shadows must have the new model before the old one is released on
            // the next line.
            HandTerrainToScene(previous);
            ReleaseModel(*Owner(), previous);
            if (!m_terrainModel) {
                Log("%s: the terrain model does not load again", m_fileName);
                m_tilesMissing = true;
                return;
            }
            // The fresh model has no placement yet. CutCup reads its world matrix further down, so
            // this cannot wait.
            m_terrainModel->SetWorldMatrix(nullptr, m_terrain.world);
            m_terrainModel->UpdateTransforms(nullptr);
            const std::optional<Bytes> bytes = Owner()->ReadFile(m_fileName);
            HoleFileImage image;
            // The colours come before the tiles and the cup: they are counted corner by corner
            // along the loaded meshes, and any cut would shift that count.
            if (bytes && ReadHoleFile(*bytes, CourseKind(m_round), image) == HoleFileError::None)
                ApplyCornerColours(image.cornerColours);
            // A failure here does not end the work: the reloaded terrain still needs its cup and
            // its buffers.
            if (!LoadDetailTiles())
                m_tilesMissing = true;
            if (!Contains(ToLowerAscii(m_fileName), "rank"))
                CutCup();
            PrepareTerrainBatch();
        }
        return;
    }
    if (!m_terrainModel)
        return;
    for (VMesh* mesh : MeshesOf(*m_terrainModel)) {
        if (IsDetailTile(*mesh))
            mesh->opacity = on ? 1.0f : 0.0f;
    }
}

// Does nothing unless there is a terrain, a current hole and a marker with the pin's text in its
// name. The terrain's world matrix must be set, since the pin is given in world space.
void CCourseData::CutCup()
{
    RoundDocument* round = m_round;
    const HoleEntry* hole = round ? round->CurrentHole() : nullptr;
    const bool hasPin = std::any_of(markers.begin(), markers.end(),
                                    [](const HoleMarker& marker) { return Contains(marker.name.View(), "끝점"_ko); });
    if (!m_terrainModel || !hole || !hasPin || !Owner())
        return;
    std::vector<VMesh*> meshes = MeshesOf(*m_terrainModel);
    if (CourseNumber(m_round) == kSingleGreenCourse) {
        // A mesh whose texture is not known to the resources is dropped as well, so the cut cannot
        // touch it.
        std::erase_if(meshes, [&](const VMesh* mesh) {
            const TextureRecord* texture = Owner()->FindTextureByHandle(Prim::Texture(mesh->textureWord));
            return !texture || !EqualsNoCase(texture->name, kSingleGreenTexture);
        });
    }
    CupCutInput input;
    input.pin = hole->pinPosition;
    input.ballRadius = CBallState::kRadius;
    input.terrainWorld = m_terrainModel->WorldMatrix();
    input.lightDirection = m_light.direction;
    input.diffuse = m_light.diffuse;
    input.ambient = m_light.ambient;
    std::unique_ptr<VMesh> cup = CutCupIntoTerrain(meshes, input);
    if (!cup)
        return;
    // The handle is kept between cuts; 0 means that it is not loaded, so a failed load is tried
    // again at the next cut.
    if (m_cupTexture == 0)
        m_cupTexture = Owner()->LoadTexture("holecup.dds");
    cup->materialTexture = m_cupTexture;
    cup->textureWord = static_cast<uint32_t>(m_cupTexture) & Prim::kTextureMask;
    cup->flagsWord = cup->textureWord | kCupFlags;
    // The frame cannot be null here: a cup was made, so the model has meshes and therefore a root.
    // Added after the last mesh, the cup leaves the order of the earlier ones unchanged.
    LastMeshFrame(*m_terrainModel)->meshes.push_back(std::move(cup));
}

void CCourseData::SetRenderMode(int mode)
{
    // Clamped before the cast, so the enum holds a value in its range: -1 becomes 0, and anything
    // too large becomes Highlighted.
    const auto renderMode = static_cast<VRenderMode>(std::clamp(mode, 0, int(VRenderMode::Highlighted)));
    for (const Object& object : m_objects) {
        if (object.model)
            object.model->SetRenderMode(renderMode);
    }
    if (m_terrainModel)
        m_terrainModel->SetRenderMode(renderMode);
}

// Takes the wind from the round's world, so m_round must be set.
void CCourseData::UpdateObjects()
{
    UpdateObjects(WorldOf(*m_round).wind);
}
