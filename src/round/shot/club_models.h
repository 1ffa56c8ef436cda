// The models of the club sets that the round's characters carry: each club of a set loaded twice (one for the hand,
// one for the readouts), with the pose and the light that a club is shown in on its own.
#pragma once

#include "base/math/matrix43.h"
#include "engine/core/devices/light.h"
#include "gamedata/basics/item_id.h"

#include <array>
#include <memory>
#include <vector>

class CGameInfo;
class VModel;
class VResourceManager;

struct ClubModelEntry {
    static constexpr size_t kClubs = 4;
    static constexpr size_t kInstances = 2;

    ItemTypeId clubSet = 0;
    /// Null where a club has no record or its model does not load.
    std::array<std::array<VModel*, kInstances>, kClubs> models{};
    std::array<Matrix43, kClubs> viewPose{};
    std::array<VLight, kClubs> light{};
};

/// The pose that a club is looked at in: at `camera`, looking at `target`, rolled by `rollDegrees`; and the light,
/// which shines from above the camera (ten units along the pose's second axis) at the target.
void ClubViewPose(const Vec3& camera, const Vec3& target, float rollDegrees, Matrix43& pose, VLight& light);

/// The round's document holds one, which the golfer makes, fills as it loads and empties as it goes; the screen reads
/// it there.
class CClubModels {
public:
    CClubModels() = default;
    ~CClubModels();
    CClubModels(const CClubModels&) = delete;
    CClubModels& operator=(const CClubModels&) = delete;

    /// Loads a club set's models once, through the resource manager, from the tables of `game`; a second call gives
    /// the first entry. Null for a set that the tables do not know, and without a game state.
    const ClubModelEntry* LoadClubModel(ItemTypeId clubSet, const CGameInfo* game, VResourceManager& resources);
    const ClubModelEntry* FindClubModel(ItemTypeId clubSet) const;
    /// Gives every model back and empties the list.
    void ReleaseClubModels();

private:
    std::vector<std::unique_ptr<ClubModelEntry>> m_entries;
    VResourceManager* m_resources = nullptr;
};
