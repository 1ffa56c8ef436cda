/*
 * Keeps the scene's list of models and drawables, finds and changes its entries by key, and works
 * out the fog and the fade of models close to the camera. AddModel joins the caller's flags with
 * those of the draw class and appends the entry; the setters by key look theirs up through
 * FindMutable. Adding an entry or changing its type does not reorder the list but sets
 * m_needsSort, which the next Render acts on. Whether an entry gets an impostor picture hangs on
 * m_impostorsEnabled, taken from the options at construction and changed by SetImpostors.
 */
#include "round/scene/world_scene.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "base/color.h"
#include "base/math/finite.h"
#include "base/text.h"
#include "engine/core/devices/video_device.h"
#include "engine/core/render/texture_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/scenery.h"

#include <algorithm>
#include <cstdio>

namespace {

// Stored keys are cut to this many bytes while a lookup compares the key it is given in full, so
// callers must keep their keys within it.
constexpr size_t kMaxKeyLength = 31;
constexpr float kImpostorFieldOfView = 55.0f * 0.0174533f;
constexpr float kImpostorNear = 1.0f, kImpostorFar = 640.0f;
// Fog distances are kept in yards and multiplied by this for the device: 100 yards become 320
// units, 400 become 1280.
constexpr float kUnitsPerYard = 3.2f;

constexpr uint32_t kDefaultFogColour = 0xFFFFFF;
constexpr float kDefaultFogStart = 100.0f, kDefaultFogEnd = 400.0f;

/// Any type outside the table is drawn like a moving course object, without added flags.
constexpr SceneDrawClassInfo kOtherClass{0x0, false, true, false, false, false, SceneDrawClassInfo::Pass::Now};

bool DeviceHasStaticBuffers()
{
    const VVideoDevice* device = GetAppState().videoDevice;
    return device && device->UsesBuffers();
}

} // namespace

const SceneDrawClassInfo& DrawClassInfo(int32_t type)
{
    // SetModelType stores whatever it is given, so a type such as -1 or 7 can arrive here and must
    // not index the table.
    if (type < 0 || type >= SceneDrawClass::kCount)
        return kOtherClass;
    return kSceneDrawClasses[size_t(type)];
}

// Defined here, where VTextureView is a complete type: the header only declares it, and the
// entry's unique_ptr needs the full type to delete the picture.
SceneModelEntry::SceneModelEntry() = default;
SceneModelEntry::~SceneModelEntry() = default;
SceneModelEntry::SceneModelEntry(SceneModelEntry&&) noexcept = default;
SceneModelEntry& SceneModelEntry::operator=(SceneModelEntry&&) noexcept = default;

// LodOption reads m_services, so that member must stay declared before m_impostorsEnabled. The
// device is asked for static buffers only once, here.
CWorldScene::CWorldScene(RoundDocument* round, const AppServices& services)
    : m_services(services),
      m_scenery(std::make_unique<Scenery>()),
      m_impostorsEnabled(LodOption()),
      m_staticBuffers(DeviceHasStaticBuffers())
{
    if (round)
        TakeRound(*round);
}

bool CWorldScene::LodOption() const
{
    return m_services.options && m_services.options->IsLod();
}

bool CWorldScene::ReflectionOption() const
{
    return m_services.options && m_services.options->IsReflection();
}

CWorldScene::~CWorldScene()
{
    m_entries.clear();
    // ClearScenery leaves the weather and the flowers; they go with the reset after it, which must
    // come last because the clearing still needs m_scenery.
    ClearScenery();
    m_scenery.reset();
}

CWorldScene* CWorldScene::Of(const RoundDocument* round)
{
    return round ? round->worldScene.get() : nullptr;
}

// The view is given the address of the model's own sphere, so the model has to stay alive as long
// as the picture does.
void CWorldScene::CreateTextureView(SceneModelEntry& entry)
{
    if (!entry.model)
        return;
    entry.textureView = std::make_unique<VTextureView>(&entry.model->Sphere());
    if (HasResources())
        entry.textureView->SetOwner(&Resources());
    entry.textureView->SetFieldOfView(kImpostorFieldOfView);
    entry.textureView->SetNearFar(kImpostorNear, kImpostorFar);
}

void CWorldScene::AddModel(int32_t type, VModel* model, IWorldDrawable* drawable, std::string_view key,
                           const Matrix43* matrix, uint32_t flags, float drawScale, const BoundingBox* debugBox)
{
    SceneModelEntry entry;
    entry.type = type;
    entry.matrix = matrix;
    entry.drawScale = drawScale;
    entry.model = model;
    entry.drawable = drawable;
    entry.key = std::string(key.substr(0, kMaxKeyLength));
    // The class can add flags that the caller did not pass: a round object gets 0x7, so the test
    // below never makes a picture for it, whatever the options say.
    entry.flags = flags | DrawClassInfo(type).addedFlags;
    entry.debugBox = debugBox;
    if (m_impostorsEnabled && !(entry.flags & SceneModelFlag::kNoImpostor))
        CreateTextureView(entry);
    // Appending may move all entries, and sorting or erasing moves them too, so a pointer from
    // FindEntry must not be kept across such a call.
    m_entries.push_back(std::move(entry));
    m_needsSort = true;
}

SceneModelEntry* CWorldScene::FindMutable(std::string_view key)
{
    if (key.empty())
        return nullptr;
    // The first in the drawn order: the lowest type, and of that the earliest, as the next sort will have it.
    SceneModelEntry* found = nullptr;
    // The list may be unsorted until the next Render, so the search cannot stop at the first
    // match. With types 4, 2, 2 under one key it settles on the second entry: the strict
    // comparison keeps the earlier of equal types.
    for (SceneModelEntry& entry : m_entries) {
        if ((!found || entry.type < found->type) && !entry.key.empty() && EqualsNoCase(entry.key, key))
            found = &entry;
    }
    return found;
}

const SceneModelEntry* CWorldScene::FindEntry(std::string_view key) const
{
    return const_cast<CWorldScene*>(this)->FindMutable(key);
}

VModel* CWorldScene::FindModelValue(std::string_view key) const
{
    // Null means either that no entry has the key or that its entry has no model; GetModelType
    // tells the two apart.
    const SceneModelEntry* entry = FindEntry(key);
    return entry ? entry->model : nullptr;
}

int32_t CWorldScene::GetModelType(std::string_view key) const
{
    const SceneModelEntry* entry = FindEntry(key);
    return entry ? entry->type : SceneDrawClass::kNotFound;
}

void CWorldScene::SetModelFlag(std::string_view key, bool visible)
{
    if (SceneModelEntry* entry = FindMutable(key))
        entry->visible = visible;
}

// With a null model the entry keeps its key, flags and place in the list, but loses its picture.
void CWorldScene::SetModel(std::string_view key, VModel* model)
{
    SceneModelEntry* entry = FindMutable(key);
    if (!entry)
        return;
    entry->model = model;
    // The picture followed the old model's sphere.
    entry->textureView.reset();
    if (m_impostorsEnabled && !(entry->flags & SceneModelFlag::kNoImpostor))
        CreateTextureView(*entry);
}

void CWorldScene::SetModelType(std::string_view key, int32_t type)
{
    if (SceneModelEntry* entry = FindMutable(key)) {
        // The flags stay as AddModel made them: those of the old class are not taken away, nor
        // those of the new one added.
        entry->type = type;
        m_needsSort = true;
    }
}

void CWorldScene::SetModelRange(std::string_view key, float value)
{
    if (SceneModelEntry* entry = FindMutable(key))
        entry->rangeValue = value;
}

void CWorldScene::RemoveCourseModels()
{
    // Ground overlays, landing spots and late effects have kPersistent through their class flags
    // 0xB; entries of the other classes stay only if their caller passed it.
    std::erase_if(m_entries, [](const SceneModelEntry& entry) { return !(entry.flags & SceneModelFlag::kPersistent); });
}

void CWorldScene::RemoveDrawable(const IWorldDrawable* drawable)
{
    // Entries that hold only a model have a null drawable, so without this test a null argument
    // would erase all of them.
    if (!drawable)
        return;
    std::erase_if(m_entries, [drawable](const SceneModelEntry& entry) { return entry.drawable == drawable; });
    // These lists hold the last frame's pointers until the next Render clears them.
    for (std::vector<DeferredDrawable>* list : {&m_lateOverlays, &m_lateEffects})
        std::erase_if(*list, [drawable](const DeferredDrawable& late) { return late.drawable == drawable; });
}

// Without `apply` existing pictures stay as they are, but DrawEntry ignores them while impostors
// are off.
void CWorldScene::SetImpostors(bool on, bool apply)
{
    m_impostorsEnabled = on && LodOption();
    if (!apply)
        return;
    for (SceneModelEntry& entry : m_entries) {
        if (!m_impostorsEnabled)
            entry.textureView.reset();
        else if (entry.model && !(entry.flags & SceneModelFlag::kNoImpostor) && !entry.textureView)
            CreateTextureView(entry);
    }
}

void CWorldScene::SetReflections(bool on)
{
    for (const auto& ripple : m_scenery->ripples)
        ripple->SetReflection(on && ReflectionOption());
}

void CWorldScene::OnWindChanged()
{
    if (m_scenery->weather)
        m_scenery->weather->OnWindChanged();
}

void CWorldScene::LoadFog(bool reload)
{
    const RoundDocument* round = FindRound();
    if (reload) {
        m_fogColour = kDefaultFogColour;
        m_fogStart = kDefaultFogStart;
        m_fogEnd = kDefaultFogEnd;
        const CGameInfo* game = GameOf(round);
        const CourseData* course = game ? game->round.courseData : nullptr;
        const std::string name = course ? std::string(course->fileStem.View()) + "_fog.txt" : std::string();
        const std::optional<Bytes> bytes = !name.empty() && HasResources() ? Resources().ReadFile(name) : std::nullopt;
        if (bytes) {
            const std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            int red = 0, green = 0, blue = 0;
            float start = 0, end = 0;
            int used = 0;
            // %n stores how many characters were read and does not count in the result, so 3 means
            // a full colour; `used` then marks where the range begins.
            if (std::sscanf(text.c_str(), "%d %d %d\n%n", &red, &green, &blue, &used) != 3) {
                Log("%s: no fog colour, white is used", name);
            } else {
                const uint32_t colour =
                    uint32_t(red & 0xFF) << 16 | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF);
                m_fogColour = ScaleColor(colour, round ? round->brightness : 1.0f);
                // The negated comparison refuses equal ends as well as reversed ones. The colour
                // read above is kept even when the range falls back to the default.
                if (std::sscanf(text.c_str() + used, "%f %f", &start, &end) != 2 || !AllFinite(start, end) ||
                    !(start < end))
                    Log("%s: the fog range is missing or reversed, %g to %g yards is used", name, kDefaultFogStart,
                        kDefaultFogEnd);
                else {
                    m_fogStart = start;
                    m_fogEnd = end;
                }
            }
        }
    }
    if (VVideoDevice* device = GetAppState().videoDevice)
        device->SetFog(m_fogStart * kUnitsPerYard, m_fogEnd * kUnitsPerYard, m_fogColour);
    m_fogEnabled = !(round && round->stateBits == RS_TOP_VIEW);
}

const char* CWorldScene::ToggleNearFade()
{
    m_nearFade = !m_nearFade;
    return m_nearFade ? "Transparent ON" : "Transparent OFF";
}

// Fades by the distance from the eye to the nearest point of the box, which is 0 inside it. The
// fade begins at half the box's diagonal, at most 96 units: with that limit reached, an eye 48
// units away gives 0.5 and alpha 127. The floor of 0.25 keeps alpha at 63 or more.
uint8_t CWorldScene::GetNearFadeAlpha(const SceneModelEntry& entry) const
{
    if ((entry.flags & SceneModelFlag::kNoNearFade) || !m_nearFade || !entry.model)
        return 255;
    const BoundingBox& box = entry.model->Bounds();
    const Vec3& eye = SceneCamera().translation;
    float d2 = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float below = box.min[axis] - eye[axis], above = eye[axis] - box.max[axis];
        const float outside = below > 0 ? below : above > 0 ? above : 0.0f;
        d2 += outside * outside;
    }
    const float r = std::min((box.max - box.min).Length() * 0.5f, 96.0f);
    // Comparing squares leaves the square root to the few models that do fade.
    if (d2 > r * r)
        return 255;
    const float ratio = r > 0 ? std::clamp(std::sqrt(d2) / r, 0.25f, 1.0f) : 0.25f;
    return static_cast<uint8_t>(ratio * 255.0f);
}
