/*
 * Loads one character for each player slot of a round and, on each update, advances the motion
 * clocks, fades, motion notes and the swing's light trail. OnInit makes keyed entries in the world
 * scene for the slots, the club and the trail; OnLoad fills the slot entries with models, and
 * OnRelease empties them again. The slot number is the common index of keys, clocks and models, so
 * the three must stay aligned. OnInit has to come before OnLoad, which finds its scene entries by
 * those keys.
 */
#include "round/characters/golf_player.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/render/scene_light.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "particles/fx_manager.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "round/scoring/round_seats.h"
#include "round/shot/club_models.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/widgets/player_icons.h"
#include "round/widgets/swing_light_trail.h"
#include "task/actor_registry.h"
#include "task/session_query.h"
#include "task/task.h"

REGISTER_ACTOR(CGolfPlayer);

namespace {

constexpr float kSceneRange = 640.0f;
const char* const kClubKey = "클럽"_ko;
constexpr const char* kTrailKey = "tail";
const char* const kEntranceMotion = "등장모션"_ko;

} // namespace

const std::array<const char*, 16> kSwingMotions = {
    "우드샷"_ko,
    "우드샷파워"_ko,
    "우드샷빠른헛스윙"_ko,
    "우드샷늦은헛스윙"_ko,
    "우드샷파워빠른헛스윙"_ko,
    "우드샷파워늦은헛스윙"_ko,
    "아이언샷"_ko,
    "아이언샷파워"_ko,
    "아이언샷빠른헛스윙"_ko,
    "아이언샷늦은헛스윙"_ko,
    "아이언샷파워빠른헛스윙"_ko,
    "아이언샷파워늦은헛스윙"_ko,
    "샌드웻지샷"_ko,
    "샌드웻지샷파워"_ko,
    "퍼팅샷"_ko,
    "짧은퍼팅"_ko,
};

const char* ClubPrefix(ClubKind kind)
{
    // The order must follow ClubKind, whose value is the index. The mask keeps that index within
    // the four entries: a value of 5 would read entry 1.
    static const char* const prefixes[] = {"우드샷"_ko, "아이언샷"_ko, "샌드웻지샷"_ko, "퍼팅샷"_ko};
    return prefixes[size_t(kind) & 3];
}

CGolfPlayer::CGolfPlayer() = default;
CGolfPlayer::~CGolfPlayer() = default;

CClubModels* CGolfPlayer::Models() const
{
    RoundDocument* round = FindRound();
    return round ? round->clubModels.get() : nullptr;
}

float CGolfPlayer::CharacterScale(int slot) const
{
    const CGameInfo* game = FindGame();
    const UserInfoRecord* room = game ? const_cast<CGameInfo*>(game)->room.Slot(size_t(slot)) : nullptr;
    // Each lookup needs the one before it, so a missing game, slot or character, or a scale that
    // is not above 0, ends at 1.0 and the result can be used as a factor unchecked.
    const CharacterData* character = room ? GetGameDataTables().FindCharacter(room->character.characterId) : nullptr;
    return character && character->scale > 0 ? character->scale : 1.0f;
}

VModel* CGolfPlayer::ClubFor(int slot, ClubKind kind) const
{
    // A callback that is set decides alone: a null from it is passed on, and the slot's club set
    // is not tried.
    if (clubModels)
        return clubModels(uint8_t(slot), kind);
    const CGameInfo* game = FindGame();
    const UserInfoRecord* room = game ? const_cast<CGameInfo*>(game)->room.Slot(size_t(slot)) : nullptr;
    const CClubModels* models = Models();
    const ClubModelEntry* entry = room && models ? models->FindClubModel(room->clubSet.clubSetId) : nullptr;
    return entry ? entry->models[size_t(kind) % ClubModelEntry::kClubs][0] : nullptr;
}

ItemTypeId CGolfPlayer::ClubItemFor(int slot, ClubKind kind) const
{
    const CGameInfo* game = FindGame();
    const UserInfoRecord* room = game ? const_cast<CGameInfo*>(game)->room.Slot(size_t(slot)) : nullptr;
    const ClubSetData* set = room ? game->GetDataTables().FindClubSet(room->clubSet.clubSetId) : nullptr;
    return set ? set->clubs[size_t(kind) % set->clubs.size()] : 0;
}

CCourseCollision& CGolfPlayer::CollisionWorld() const
{
    return m_world ? *m_world : World().collision;
}

int CGolfPlayer::CurrentSlot() const
{
    const RoundDocument* round = FindRound();
    // Falls back to slot 0 outside a round or for a slot number out of range, so Current() can
    // index m_slots without a check.
    return round && round->currentSlot < kSlots ? round->currentSlot : 0;
}

CCharacterModel* CGolfPlayer::Model(int slot)
{
    return slot >= 0 && size_t(slot) < m_models.size() ? m_models[size_t(slot)].get() : nullptr;
}

bool CGolfPlayer::SlotPlays(int slot) const
{
    // m_models can be shorter than kSlots, and an entry is null when its equipment could not be
    // set. Both cases are ruled out here before the player's record is asked whether he has left.
    RoundDocument* round = FindRound();
    if (!round || slot < 0 || size_t(slot) >= m_models.size() || !m_models[size_t(slot)])
        return false;
    const PlayerRoundRecord* player = round->GetPlayer(uint8_t(slot));
    return player && !player->HasLeft();
}

ClubKind CGolfPlayer::CurrentKind() const
{
    return World().clubs.GetCurrentClubKind();
}

std::string CGolfPlayer::ReadyMotionName() const
{
    // Prefix and suffix join into one motion name: 우드샷 and 준비 give 우드샷준비. With an empty prefix
    // only the suffix would remain, which is why Update tests the prefix first.
    return m_clubPrefix + (World().clubs.IsPowerShotArmed() ? "파워준비끝"_ko : "준비"_ko);
}

void CGolfPlayer::OnInit()
{
    TakeRoundOf(GetDocument());
    // Until a scene's sun lights them (OnStart), a white sun from above and behind the camera.
    m_lighting = {VLightKind::Directional, Vec3{0.3f, -1, 0.5f}.Normalized(), 0xFFFFFFFF, 0xFF606060};
    if (RoundDocument* round = FindRound(); round && !round->clubModels)
        round->clubModels = MakeSlot<CClubModels>();
    if (CWorldScene* scene = CWorldScene::Of(FindRound())) {
        // The golfers, club and trail outlive every hole, the award scene's too.
        scene->AddModel(SceneDrawClass::kRoundObject, nullptr, nullptr, kClubKey, nullptr, SceneModelFlag::kPersistent);
        scene->SetModelRange(kClubKey, kSceneRange);
        scene->AddModel(SceneDrawClass::kRoundObject, nullptr, nullptr, kTrailKey, nullptr,
                        SceneModelFlag::kPersistent);
        scene->SetModelFlag(kTrailKey, false);
    }
    if (CShadowManager* shadows = CShadowManager::Of(FindRound())) {
        shadows->AddGroup("char", kShadowSize16, "sun", SceneLight());
        shadows->AddGroup("club", 0, "sun", SceneLight());
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        m_slots[size_t(slot)] = {};
        m_keys[size_t(slot)] = FormatText("PLAYER_%d", slot);
        if (CWorldScene* scene = CWorldScene::Of(FindRound())) {
            // The entry is given the address of the slot's transform. m_slots is a fixed array
            // inside this actor and is reset by assignment, so that address holds for the actor's
            // whole life.
            scene->AddModel(SceneDrawClass::kRoundObject, nullptr, nullptr, m_keys[size_t(slot)],
                            &m_slots[size_t(slot)].transform, SceneModelFlag::kPersistent);
            scene->SetModelRange(m_keys[size_t(slot)], kSceneRange);
            scene->SetModelFlag(m_keys[size_t(slot)], false);
        }
    }
    m_trail = std::make_unique<CSwingLightTrail>("~swinglight01.jpg");
}

void CGolfPlayer::OnLoad()
{
    if (CPlayerIcons* icons = CPlayerIcons::Of(FindRound()))
        icons->Reload();
    m_models.clear();
    RoundDocument* round = FindRound();
    CGameInfo* game = FindGame();
    if (!round || !game)
        return;
    CWorldScene* scene = CWorldScene::Of(FindRound());
    for (int slot = 0; slot < round->playerCount && slot < kSlots; ++slot) {
        // An entry is added even for a slot whose player has left, so that index and slot stay
        // equal: with slot 1 gone, slot 2's character is still m_models[2].
        auto& model = m_models.emplace_back(std::make_unique<CCharacterModel>());
        const PlayerRoundRecord* player = round->GetPlayer(uint8_t(slot));
        UserInfoRecord* room = game->room.Slot(size_t(slot));
        CharacterEquip* equip = round->SlotEquip(uint8_t(slot));
        if (!player || player->HasLeft() || !room || !equip)
            continue;
        if (!model->SetEquip(*equip, &room->character.accessories, slot)) {
            // The null entry stays in the vector as the mark of a slot without a character;
            // SlotPlays then answers false and Update passes over it.
            model.reset();
            continue;
        }
        model->UpdateBounds();
        PlayerSlotMotion& motion = m_slots[size_t(slot)];
        motion.visible = true;
        PlayMotion(kEntranceMotion, 0, slot);
        // State and queue are set after PlayMotion, so the slot enters the hole ready and with
        // nothing queued, whatever it was doing before.
        motion.swingState = PlayerSlotMotion::kReady;
        motion.queuedMotion.clear();
        if (scene)
            scene->SetModel(m_keys[size_t(slot)], model->GetModel());
    }
    // Slots beyond the player count are hidden and their scene entries emptied; with two players
    // these are slots 2 and 3.
    for (int slot = round->playerCount; slot < kSlots; ++slot) {
        m_slots[size_t(slot)].visible = false;
        if (scene)
            scene->SetModel(m_keys[size_t(slot)], nullptr);
    }
    // Has to follow the loading loop, because the shadow casters are the bodies of the models made
    // there.
    if (round->gameMode == GameMode::Match)
        AddMatchShadows();
    MeasureStanceTable(-1);
    MeasureImpactTimes();
}

bool CGolfPlayer::OnLocalSide(int slot) const
{
    RoundDocument* round = FindRound();
    if (!round)
        return false;
    const uint8_t local = LocalPlayerSlot(Game(), *round, IsOnlineSession(Game()));
    if (slot == local)
        return true;
    const PlayerRoundRecord* own = round->GetPlayer(local);
    // With the local player in slot 0 and partner 2, slots 0 and 2 answer true, 1 and 3 false. The
    // kNoPartner test keeps that marker from being compared as if it were a slot.
    return own && own->partner != PlayerRoundRecord::kNoPartner && own->partner == slot;
}

void CGolfPlayer::AddMatchShadows()
{
    CShadowManager* shadows = CShadowManager::Of(FindRound());
    if (!shadows)
        return;
    const bool online = IsOnlineSession(Game());
    for (int slot = 0; slot < kSlots && slot < int(m_models.size()); ++slot) {
        VModel* body = m_models[size_t(slot)] ? m_models[size_t(slot)]->GetModel() : nullptr;
        // Offline every loaded body gets a group of its own; online a slot off the local side gets
        // none. The group's name is the slot's scene key, such as PLAYER_0.
        if (!body || (online && !OnLocalSide(slot)))
            continue;
        const std::string& group = m_keys[size_t(slot)];
        shadows->AddGroup(group, kShadowSize16, "sun", SceneLight());
        shadows->AddCaster(group, nullptr, body, false);
    }
}

void CGolfPlayer::OnStart(CTask&)
{
    m_leftFoot = m_rightFoot = nullptr;
    m_swingMotion.clear();
    m_clubPrefix.clear();
    m_trailOn = false;
    m_yaw = kPi;
    m_facing = {};
    TakeSunLighting();
}

void CGolfPlayer::TakeSunLighting()
{
    // Without a scene light the values from OnInit, or from an earlier sun, stay. Only direction
    // and ambient are copied, so the white colour set in OnInit is kept.
    if (SceneLight().kind != VLightKind::None) {
        m_lighting.vector = SceneLight().vector;
        m_lighting.ambient = SceneLight().ambient;
    }
}

void CGolfPlayer::OnReset()
{
    // A reset is a full reload: the characters are built anew and the entrance motion starts again
    // for each slot that loads.
    OnLoad();
}

void CGolfPlayer::OnRelease()
{
    // The club sets' models belong to this round's resources.
    if (CClubModels* models = Models(); models && !clubModels)
        models->ReleaseClubModels();
    ClearNodeEffects();
    m_textureImages.clear();
    // These pointers refer to image records of the kind the map above has just destroyed, so they
    // must not outlive it.
    for (PlayerSlotMotion& slot : m_slots)
        slot.pendingImage = slot.appliedImage = nullptr;
    // The scene lets go of the models before m_models is cleared, since clearing destroys the
    // characters that own them. The keyed entries themselves remain and can be filled again by
    // OnLoad.
    if (CWorldScene* scene = CWorldScene::Of(FindRound())) {
        for (const std::string& key : m_keys)
            scene->SetModel(key, nullptr);
        scene->SetModel(kClubKey, nullptr);
    }
    m_models.clear();
    m_clubModel = nullptr;
    m_trail.reset();
    m_leftFoot = m_rightFoot = m_headFrame = m_clubNearFrame = m_clubFarFrame = nullptr;
}

void CGolfPlayer::Update(float seconds)
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    UpdatePowerKey(seconds);

    PlayerSlotMotion& current = Current();
    // Detects the end of stepping. A step sets m_stepping for one update; the first update without
    // it finds m_wasStepping still true and plays the ready motion once. Code that keeps the
    // golfer stepping must therefore set m_stepping again before each update.
    if (current.swingState == PlayerSlotMotion::kReady || current.swingState == PlayerSlotMotion::kPowerArmed) {
        const uint32_t state = round->stateBits;
        // In these states the end of a step does not bring the ready motion back, so it cannot
        // replace what the golfer is showing.
        if (state == RS_TIME_OUT || state == RS_GAME_OVER || state == RS_DESPAIR_POSE)
            m_wasStepping = false;
        else if (m_wasStepping && !m_stepping && !m_clubPrefix.empty())
            PlayMotion(ReadyMotionName(), 0);
        m_wasStepping = m_stepping;
        m_stepping = false;
    }

    for (int slot = 0; slot < kSlots; ++slot) {
        PlayerSlotMotion& motion = m_slots[size_t(slot)];
        if (!motion.visible || !SlotPlays(slot))
            continue;
        motion.time += seconds;
        if (motion.alphaRate != 0)
            motion.alpha = std::clamp(motion.alpha + seconds * motion.alphaRate, 0.0f, 1.0f);
        // The clock has already moved, so the window is the stretch just passed: from 1.00 with a
        // step of 0.02 it is 1.00 to 1.02. Notes are fired before the motion's end is handled, so
        // those in its last stretch are not lost.
        FireMotionEvents(motion.motion, motion.time - seconds, motion.time, slot, false);
        UpdateMotionEnd(slot);
    }

    CClubSet& clubs = World().clubs;
    if (clubs.changeFlags & 1) {
        AttachNodeEffects(CurrentSlot(), true);
        ChooseReadyMotion();
        TakeStance();
        // The flags are added with an or, so requests already waiting for the slot survive the
        // club change.
        Current().flags |= PlayerSlotMotion::kPlace | PlayerSlotMotion::kClubPose;
    }

    if (m_trailOn && m_clubNearFrame && m_clubFarFrame) {
        m_trailNear = m_clubNearFrame->world.translation;
        m_trailFar = m_clubFarFrame->world.translation;
        if (m_trail) {
            // The trail is advanced before the new segment is added, so this step's time is not
            // applied to the segment that has just been made.
            m_trail->Update(seconds);
            m_trail->AddSegment(m_trailNear, m_trailFar);
        }
    }
}
