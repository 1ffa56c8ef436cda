/*
 * Loads the models of a club set and works out how each club is posed and lit when shown alone. A
 * set is looked up by its id first and loaded only if absent, so its models are shared by later
 * callers. The entries sit behind unique pointers, so a pointer handed out stays good while the
 * list grows, until the models are released.
 */
#include "round/shot/club_models.h"

#include "base/format.h"
#include "base/scan.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "gamedata/tables/golf_data.h"
#include "round/data/round_document.h"
#include "round/sim/sim_math.h"

namespace {

constexpr float kDegree = 3.14159265f / 180;

/// The text of the collision item that rides on the frame.
std::string_view FrameText(const VModel& model, const VFrame& frame)
{
    for (const VCollisionItem& item : model.CollisionItems()) {
        if (item.frame == &frame)
            return item.box.extraText;
    }
    return {};
}

} // namespace

// `first` is the cross product of an up vector (0, cos, sin), tilted by the roll, with `forward`,
// so it is at right angles to the view at any roll. Looking along +Z with no roll gives (1, 0, 0),
// and `second` is then (0, 1, 0). `camera` and `target` must differ.
void ClubViewPose(const Vec3& camera, const Vec3& target, float rollDegrees, Matrix43& pose, VLight& light)
{
    const Vec3 forward = (target - camera).Normalized();
    const float a = rollDegrees * kDegree;
    const float c = sim::Cos(a), s = sim::Sin(a);
    const Vec3 first = Vec3{c * forward.z - s * forward.y, s * forward.x, -c * forward.x}.Normalized();
    const Vec3 second = Vec3::Cross(forward, first);
    pose.xAxis = first;
    pose.yAxis = second;
    pose.zAxis = forward;
    pose.translation = camera;
    light = {VLightKind::Directional, (target - (camera + second * 10)).Normalized(), 0xFFFFFF, 0x808080, 0xFFFFFF};
}

CClubModels::~CClubModels()
{
    // `m_resources` is a plain pointer and cannot tell whether the manager still lives, so that is
    // asked first.
    if (HasResources())
        ReleaseClubModels();
}

const ClubModelEntry* CClubModels::LoadClubModel(ItemTypeId clubSet, const CGameInfo* game, VResourceManager& resources)
{
    if (const ClubModelEntry* loaded = FindClubModel(clubSet))
        return loaded;
    const ClubSetData* set = game ? game->GetDataTables().FindClubSet(clubSet) : nullptr;
    // Nothing is stored for an unknown set, so a later call tries again. Past this point `game`
    // cannot be null.
    if (!set)
        return nullptr;

    // The last manager given serves the release of all entries, so calls must share one.
    m_resources = &resources;
    auto entry = std::make_unique<ClubModelEntry>();
    entry->clubSet = clubSet;
    for (size_t i = 0; i < ClubModelEntry::kClubs; ++i) {
        Matrix43& pose = entry->viewPose[i];
        VLight& light = entry->light[i];
        // Without both frames the club is looked at from the origin's side, lit towards the origin.
        pose = {};
        // The same formula as in ClubViewPose, with camera and target both at the origin.
        light = {VLightKind::Directional, (-(pose.yAxis * 10)).Normalized(), 0xFFFFFF, 0x808080, 0xFFFFFF};
        const ClubData* club = game->GetDataTables().FindClub(set->clubs[i]);
        if (!club)
            continue;
        const std::string file = FormatText("%s.pet", club->modelName.View());
        // Each instance is a load of its own and is matched by a release of its own.
        for (VModel*& model : entry->models[i])
            model = LoadModel(resources, file);
        const VModel* model = entry->models[i][0];
        const VFrame* camera = model ? model->FindFrame("camera") : nullptr;
        const VFrame* target = model ? model->FindFrame("target") : nullptr;
        if (camera && target) {
            float roll = 0;
            ScanKeyValue(FrameText(*model, *camera), "*angle", "%f", &roll);
            ClubViewPose(camera->GetRestWorld().translation, target->GetRestWorld().translation, roll, pose, light);
        }
    }
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

const ClubModelEntry* CClubModels::FindClubModel(ItemTypeId clubSet) const
{
    for (const auto& entry : m_entries) {
        if (entry->clubSet == clubSet)
            return entry.get();
    }
    return nullptr;
}

void CClubModels::ReleaseClubModels()
{
    for (const auto& entry : m_entries) {
        for (auto& instances : entry->models) {
            for (VModel* model : instances) {
                if (m_resources)
                    ReleaseModel(*m_resources, model);
            }
        }
    }
    // Entry pointers given out earlier are invalid from here on.
    m_entries.clear();
}
