#include "round/rules/golf_doc.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "particles/fx_manager.h"
#include "round/course/course_data.h"
#include "round/rules/golf_rule.h"
#include "round/scene/world_scene.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(CGolfDoc);

namespace {

constexpr uint32_t kSideColours[] = {0xff0000, 0x0060ff};

/// The living golf document, so that finding it is no cast: every packet of a round asks for it.
CGolfDoc* g_golfDoc = nullptr;
constexpr float kSameBrightness = 0.00001f;

/// The process's collision world outlives the round: it lets go of the hole's layout and poser first.
void DeleteCourseData(CCourseData* course)
{
    if (CCourseCollision* world = course->Collision()) {
        world->SetLayout(nullptr);
        world->SetPoser(nullptr);
    }
    course->Clear();
    delete course;
}

} // namespace

ShotStats AdjustShotStats(ShotStats stats)
{
    stats.power = std::clamp(stats.power, 0, 100) - 15;
    const int32_t excess = std::max(stats.power - 5, 0);
    stats.control = std::clamp(stats.control - excess, 0, 30);
    stats.impact = std::clamp(stats.impact - excess, 0, 30);
    stats.spin = std::clamp(stats.spin, 1, 30);
    stats.curve = std::clamp(stats.curve, 1, 30);
    return stats;
}

CGolfDoc::CGolfDoc()
{
    courseData = OwnedSlot<CCourseData>(new CCourseData, DeleteCourseData);
    courseData->SetOwner(VResourceManager::Find());
    worldScene = OwnedSlot<CWorldScene>(new CWorldScene, [](CWorldScene* scene) { delete scene; });
    if (CFxManager* effects = CFxManager::Find())
        worldScene->AddModel(SceneDrawClass::kLateEffect, nullptr, effects, "effects", nullptr,
                             SceneModelFlag::kPersistent);
    g_golfDoc = this;
    computePlayerStats = [this](uint8_t slot) { ComputePlayerStats(slot); };
    setBrightness = [this](float value) { SetBrightness(value); };
    // TODO(round/shot): computeTopView, once the overhead view's camera is built with the club set's distances.

    if (CGameInfo* game = CGameInfo::Find()) {
        game->SetRoundDocument(this);
        game->aftermath.showResults = false;
    }
}

CGolfDoc::~CGolfDoc()
{
    CGameInfo* game = CGameInfo::Find();
    if (game)
        WriteRoundChatReport(*this, *game);
    if (game && game->GetRoundDocument() == this)
        game->SetRoundDocument(nullptr);
    if (g_golfDoc == this)
        g_golfDoc = nullptr;
}

void CGolfDoc::ResetSides()
{
    if (sides.size() != 2)
        AllocSides();
    for (size_t side = 0; side < sides.size(); ++side) {
        PlayerInfoRecord& record = sides[side];
        record = PlayerInfoRecord{};
        record.state = 2;
        record.colour = kSideColours[side];
    }
}

void CGolfDoc::CountActivePlayers()
{
    activePlayerCount = static_cast<uint8_t>(std::count_if(
        players.begin(), players.end(), [](const auto& player) { return player.state != PlayerRoundRecord::kLeft; }));
}

void CGolfDoc::ClearShotEndRecords()
{
    shotEndRecords = {};
}

void CGolfDoc::PlaceShotEndRecordsAtTee()
{
    const Vec3 tee = GetCurrentTee() + Vec3{0, CBallState::kRadius, 0};
    for (size_t slot = 0; slot < playerCount && slot < shotEndRecords.size(); ++slot) {
        shotEndRecords[slot].restingPosition = tee;
        shotEndRecords[slot].lieVariant = 0;
    }
}

Vec3 CGolfDoc::GetCurrentTee()
{
    const HoleEntry* hole = CurrentHole();
    return hole ? hole->teePosition : Vec3{};
}

void CGolfDoc::ComputePlayerStats(uint8_t slot)
{
    CGameInfo* game = CGameInfo::Find();
    PlayerRoundRecord* player = GetPlayer(slot);
    const UserInfoRecord* room = game ? game->room.Slot(slot) : nullptr;
    if (!player || !room)
        return;

    const StatSources sources{room->character.characterId,  &room->character.upgrades, &room->character.parts,
                              &room->character.accessories, room->clubSet.clubSetId,   &room->clubSet.upgrades,
                              room->caddie.caddieId,        room->stats.level};
    const CGameDataTables& tables = game->GetDataTables();
    const auto stat = [&](size_t kind) { return int32_t{tables.GetStatParts(kind, sources)}; };
    const ShotStats stats = AdjustShotStats({stat(0), stat(1), stat(2), stat(3), stat(4)});
    player->statPower.Set(stats.power);
    player->statControl.Set(stats.control);
    player->statImpact.Set(stats.impact);
    player->statSpin.Set(stats.spin);
    player->statCurve.Set(stats.curve);
}

void CGolfDoc::SetBrightness(float value)
{
    if (std::fabs(brightness - value) < kSameBrightness)
        return;
    brightness = value;
    // TODO(round/scene): the course lights' three colours scaled by the brightness, and the world scene, the course
    // and the sky applying their lighting again.
}

bool CGolfDoc::IsActivePlayer(UserNumber user) const
{
    return std::any_of(players.begin(), players.end(), [&](const PlayerRoundRecord& player) {
        return player.connectionId == user && player.state != PlayerRoundRecord::kLeft;
    });
}

RoundPrizes* CGolfDoc::FindPrizes(UserNumber user)
{
    PlayerRoundRecord* player = FindPlayer(user);
    return player ? &player->prizes : nullptr;
}

PlayerRoundRecord* CGolfDoc::FindPlayer(UserNumber connectionId)
{
    const auto found = std::find_if(players.begin(), players.end(), [&](const PlayerRoundRecord& player) {
        return player.connectionId == connectionId;
    });
    return found != players.end() ? &*found : nullptr;
}

CGolfDoc* GetGolfDoc()
{
    // A plain round document made later is the current round, and no golf document.
    return g_golfDoc && CurrentRound() == g_golfDoc ? g_golfDoc : nullptr;
}
