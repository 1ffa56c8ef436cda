/*
 * Keeps one loaded entry per caddie that the round needs and shows one of them at a time. Loading
 * builds the entries from the room's records, and a turn's set-up, a change of caddie or a result
 * pose picks the current one, sets the position and yaw, and lets ShowEntry pass them on to the
 * actor, scene, shadow, collision box and node effects. Messages drive nearly everything here and
 * go through OnMessage to small handlers. The current caddie may be null at any time, so the
 * handlers check it, and position and yaw are kept even then for the next caddie shown.
 */
#include "round/characters/golf_caddie.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "particles/fx_manager.h"
#include "particles/node_fx_list.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "round/characters/golf_player.h"
#include "round/data/bubble_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_random.h"
#include "round/data/scene_camera.h"
#include "round/effects/shot_effects.h"
#include "round/scene/model_actor.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "round/scoring/round_seats.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/widgets/ring_effect.h"
#include "task/actor_registry.h"
#include "task/session_query.h"
#include "task/task.h"

REGISTER_ACTOR(CGolfCaddie);

namespace {

// Names the single scene entry made in OnInit. Changing caddies only swaps the model under this
// key, so every call must use the same one.
const char* const kSceneKey = "캐디"_ko;
const char* const kRunMotion = "달리기"_ko;
constexpr ItemTypeId kLessonCaddie = 0x1C000001;
constexpr float kRingLift = 0.3f;
constexpr uint32_t kShadowSize16 = 0x10;

/// The room's record of the caddie that comes with the player of a slot.
OwnedCaddieRecord* RoomCaddie(CGameInfo* game, uint8_t slot)
{
    // The result points into the room itself, so a write through it changes the player's record
    // and not a copy.
    UserInfoRecord* room = game ? game->room.Slot(slot) : nullptr;
    return room ? &room->caddie : nullptr;
}

} // namespace

CaddieEntry::CaddieEntry() = default;
CaddieEntry::~CaddieEntry() = default;

CGolfCaddie::CGolfCaddie() = default;
CGolfCaddie::~CGolfCaddie()
{
    StopRunEffect();
    // The scene entry outlives the holes, but not the caddie that it draws.
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->RemoveDrawable(this);
}

CCourseCollision& CGolfCaddie::CollisionWorld() const
{
    // A world given through SetWorld takes precedence over the round's own.
    return m_world ? *m_world : World().collision;
}

void CGolfCaddie::OnInit()
{
    TakeRoundOf(GetDocument());
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        // Like the golfers, the caddie stands on every hole: its entry outlives the hole that the scene lets go.
        scene->AddModel(SceneDrawClass::kRoundObject, nullptr, this, kSceneKey, nullptr, SceneModelFlag::kPersistent);
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->AddGroup("caddie", kShadowSize16, "sun", SceneLight());
}

void CGolfCaddie::OnLoad()
{
    // Loading starts from nothing, which lets OnReset simply call it again. It leaves no current
    // caddie; OnStart or the next turn's set-up picks one.
    OnRelease();
    RoundDocument* round = FindRound();
    if (!round)
        return;
    // Before the ordinary phase the first slot always gets the lesson caddie. This overwrites the
    // room's record, so the loop below and every later lookup see it too.
    if (round->phase < RoundDocument::kOrdinaryPhase)
        if (OwnedCaddieRecord* lesson = RoomCaddie(FindGame(), 0)) {
            lesson->caddieId = kLessonCaddie;
            lesson->serial = UINT32_MAX;
        }
    for (uint8_t slot = 0; slot < round->playerCount; ++slot) {
        const PlayerRoundRecord* player = round->GetPlayer(slot);
        const OwnedCaddieRecord* caddie = RoomCaddie(FindGame(), slot);
        if (!player || player->HasLeft() || !caddie || caddie->caddieId == 0)
            continue;
        // Up to phase 5 caddies wear no costume, and players with the same caddie share one entry.
        // From phase 6 each player gets an entry of their own, even for the same caddie.
        CreateEntry(caddie->caddieId, round->phase > 5 ? caddie->costumeId : 0, round->phase <= 5);
    }
}

void CGolfCaddie::OnReset()
{
    OnLoad();
}

void CGolfCaddie::OnStart(CTask&)
{
    const RoundDocument* round = FindRound();
    const OwnedCaddieRecord* caddie = round ? RoomCaddie(FindGame(), round->currentSlot) : nullptr;
    // Only picks the entry and gives it a shadow; placing it and putting its model into the scene
    // is left to ShowEntry.
    m_current = caddie ? FindEntry(caddie->caddieId, caddie->costumeId) : nullptr;
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()); shadows && m_current)
        shadows->AddCaster("caddie", nullptr, m_current->actor->GetModel(), round && round->stateBits != RS_HOLE_SETUP);
    m_state = CADDIE_IDLE;
    m_startDelay = m_yaw = m_aimYaw = 0;
    m_dodging = m_trouble = false;
    m_tutorialCounter = 0;
    m_visible = true;
}

void CGolfCaddie::OnRelease()
{
    StopRunEffect();
    // Empties the whole shared list, not just this caddie's effects, so the owner number kept here
    // is void and is reset with it.
    CNodeFxList::Instance().Clear();
    m_nodeEffectOwner = CNodeFxList::kNoOwner;
    // The scene must let go of the model before the entries that own it are destroyed below. The
    // same goes for the current pointer, which points into them.
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModel(kSceneKey, nullptr);
    m_current = nullptr;
    m_entries.clear();
    m_ring.reset();
}

CaddieEntry* CGolfCaddie::FindEntry(ItemTypeId caddie, ItemTypeId costume)
{
    // The costume is compared with the owner's room record, not with the one the entry was made
    // with. An entry that has not been shown yet has no owner and is matched by caddie alone.
    for (const auto& entry : m_entries)
        if (entry->caddie && entry->caddie->id == caddie && (!entry->owner || entry->owner->costumeId == costume))
            return entry.get();
    return nullptr;
}

CaddieEntry* CGolfCaddie::CreateEntry(ItemTypeId caddieId, ItemTypeId costumeId, bool reuse)
{
    if (reuse)
        if (CaddieEntry* found = FindEntry(caddieId, costumeId))
            return found;
    const CaddieData* caddie = GetGameDataTables().FindCaddie(caddieId);
    if (!caddie) {
        Log("caddie %08x: no record", caddieId);
        return nullptr;
    }
    const std::string stem(caddie->modelName.View());
    const CaddieItemData* costume = costumeId ? GetGameDataTables().FindCaddieItem(costumeId) : nullptr;
    auto entry = std::make_unique<CaddieEntry>();
    entry->caddie = caddie;
    entry->costume = costumeId;
    // The costume's id alone decides on the "_ex" model; whether the costume has a record matters
    // only for the textures swapped below.
    entry->actor = std::make_unique<CModelActor>(
        FormatText(costumeId ? "*pet %s_ex.pet *shadow 1" : "*pet %s.pet *shadow 1", stem), FindRound(),
        Services().sounds);
    if (!entry->actor->GetModel()) {
        Log("caddie %s: no model", stem);
        return nullptr;
    }
    if (costume)
        SwapCostume(*entry, *costume);
    entry->actor->SetPosition({});
    entry->actor->SetName("center");
    entry->actor->UpdateLighting();

    VResourceManager& resources = Resources();
    // A file that can't be read becomes empty text, so a caddie without a talk or motion file is
    // still created.
    const auto text = [&](const std::string& file) {
        const std::optional<Bytes> bytes = resources.ReadFile(file);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    entry->talk = ParseCaddieTalk(text(stem + ".talk"), stem + ".talk");
    entry->motionLevels = ParseCaddieMotionLevels(text(stem + ".mot"), stem + ".mot");
    const VModel& model = *entry->actor->GetModel();
    if (const VMotion* run = model.FindMotion(kRunMotion)) {
        // Turns the motion's start into a frame number at 30 frames a second, rounded to the
        // nearest: 2.49 gives 74.7, plus 0.5 is 75.2, so frame 75. The note on exactly that frame
        // holds the run's parameters; without one the defaults stay.
        const int frame = int(run->start * 30 + 0.5f);
        const std::span<const VMotionNote> keys = model.FindKeyRange(frame, frame);
        if (!keys.empty())
            entry->run = ParseCaddieRunParameters(keys.front().text, stem);
    }
    entry->caddieViewAllowed = entry->run.caddieViewAllowed;
    // One ring serves all entries. The first entry that asks for a ring makes it with its own
    // texture, and it lasts until OnRelease.
    if (entry->run.hasRing && !m_ring) {
        m_ring = std::make_unique<CRingEffect>(entry->run.ringTexture);
        m_ring->SetPosition(m_position + Vec3{0, kRingLift, 0});
        m_ring->SetActive(true);
    }
    // The list holds pointers, so an entry's address stays good as the list grows; the current
    // caddie and the returned pointer rely on that.
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

void CGolfCaddie::SwapCostume(CaddieEntry& entry, const CaddieItemData& costume)
{
    // An empty texture name means that the costume leaves this part of the model as it is.
    if (!costume.faceTexture.View().empty())
        entry.actor->SwapTexture("face", costume.faceTexture.View());
    if (!costume.bodyTexture.View().empty())
        entry.actor->SwapTexture("body", costume.bodyTexture.View());
}

bool CGolfCaddie::IsMotionAllowed(const CaddieEntry& entry, std::string_view motion) const
{
    const auto level = entry.motionLevels.find(motion);
    // Levels count only online, and a motion that the file doesn't list is free to all. Online, a
    // motion of level 2 is refused to an owner of level 1, and an entry without an owner counts as
    // level 0.
    if (level == entry.motionLevels.end() || !IsOnlineSession(Game()))
        return true;
    return level->second <= int32_t(entry.owner ? entry.owner->level : 0);
}

CaddieHearing CGolfCaddie::Hearing() const
{
    CaddieHearing hearing;
    hearing.online = IsOnlineSession(Game());
    if (m_current && m_current->owner)
        hearing.ownerLevel = uint8_t(m_current->owner->level);
    return hearing;
}

void CGolfCaddie::PlayCaddieMotion(std::string_view name, bool moving)
{
    if (m_current && !name.empty() && IsMotionAllowed(*m_current, name))
        m_current->actor->PlayMotion(name, moving, 0, false);
}

void CGolfCaddie::ResetTalk()
{
    m_talk.Reset(Clock::NowMs());
}

void CGolfCaddie::Say(CaddieSituationCode code, bool force, std::optional<int> variant)
{
    RoundDocument* round = FindRound();
    if (!m_current || !round)
        return;
    const CaddieLine* line = m_talk.Say(code, force, variant, m_current->talk, Hearing(), round->random);
    if (!line)
        return;
    const VFrame* nub = m_current->actor->GetModel()->FindFrame("Bip01 HeadNub");
    // The bubble is given the address of this member rather than of a local, so the point outlives
    // the call. A model without the head frame falls back to the caddie's position.
    m_bubblePoint = nub ? nub->world.translation : m_position;
    Send<BM_SAY>(kBubbleActor, line->text, &m_bubblePoint);
}

// Expects the current entry, position and yaw to be set already, as it copies them to the actor.
// Without a current caddie it clears the scene's model and the shadow caster instead.
void CGolfCaddie::ShowEntry(const OwnedCaddieRecord* owner)
{
    CWorldScene* scene = CWorldScene::Of(FindRound());
    if (!m_current) {
        if (scene)
            scene->SetModel(kSceneKey, nullptr);
        if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
            shadows->AddCaster("caddie", nullptr, nullptr, false);
        return;
    }
    m_current->owner = owner;
    CModelActor& actor = *m_current->actor;
    actor.ResetState();
    actor.SetPosition(m_position);
    actor.SetYaw(m_yaw);
    actor.PlayMotion("기본"_ko, false, 0, false);
    actor.ApplyPose();
    actor.UpdateLighting();
    actor.SetLookAtHead(nullptr, true);
    // The effects of the caddie shown before go first; the number returned for the new ones is
    // what the next call removes.
    CNodeFxList::Instance().RemoveOwner(m_nodeEffectOwner);
    m_nodeEffectOwner = CNodeFxList::Instance().AttachFromModel(*actor.GetModel());
    const BoundingBox& box = actor.GetModel()->Bounds();
    CollisionWorld().caddieBox = box;
    if (m_current->run.hasRing && m_ring) {
        m_ring->SetPosition(m_position + Vec3{0, kRingLift, 0});
        m_ring->SetActive(true);
    }
    if (CFxManager* effects = Services().effects; effects && FindGame() && IsBreathCourse(FindGame()->round.course))
        if (const VCollisionItem* box = actor.GetModel()->FindCollisionItem("Breathe"); box && box->frame)
            effects->CreateEffect(FxAnchor::OnFrame(*box->frame, box->box.centre), "breath.seq", true);
    if (scene) {
        scene->SetModelFlag(kSceneKey, true);
        scene->SetModel(kSceneKey, actor.GetModel());
    }
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->AddCaster("caddie", nullptr, actor.GetModel(), true);
    m_trouble = false;
}

void CGolfCaddie::Reshow()
{
    // Undoes whatever the last shot left behind: hiding, a run, a dodge, the impatience timer and
    // the lines already said. It leaves the choice of caddie and its position alone.
    m_visible = true;
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->EnableGroup("caddie", true);
    m_state = CADDIE_IDLE;
    m_idleTimer = kIdleSeconds;
    m_startDelay = 0;
    m_dodging = false;
    StopRunEffect();
    ResetTalk();
}

void CGolfCaddie::TurnSetup()
{
    Reshow();
    const RoundDocument* round = FindRound();
    const OwnedCaddieRecord* owner = round ? RoomCaddie(FindGame(), round->currentSlot) : nullptr;
    m_current = owner ? FindEntry(owner->caddieId, owner->costumeId) : nullptr;
    // Placing comes before showing, because ShowEntry reads the position and yaw.
    if (m_current)
        PlaceNearBall();
    ShowEntry(owner);
}

void CGolfCaddie::ChangeOwnCaddie(ItemTypeId caddie, int32_t level)
{
    ResetTalk();
    OwnedCaddieRecord* own = RoomCaddie(FindGame(), 0);
    // Caddie 0 means going without one, and a caddie that can't be loaded ends the same way: the
    // record's id is set to 0, which OnLoad skips.
    CaddieEntry* entry = caddie && own ? CreateEntry(caddie, own->costumeId, true) : nullptr;
    if (!entry) {
        if (own)
            own->caddieId = 0;
        m_current = nullptr;
        if (CWorldScene* scene = CWorldScene::Of(FindRound()))
            scene->SetModel(kSceneKey, nullptr);
        return;
    }
    own->caddieId = caddie;
    // Kept within 0 to 3, so 7 becomes 3 and -1 becomes 0. The talk and the motions are later
    // checked against this level.
    own->level = uint8_t(std::clamp(level, 0, 3));
    m_current = entry;
    PlaceNearBall();
    ShowEntry(own);
}

void CGolfCaddie::ResultPose(const Vec3* spot, std::string_view motion)
{
    if (!spot)
        return;
    Reshow();
    RoundDocument* round = FindRound();
    CGameInfo* game = FindGame();
    if (!round || !game)
        return;
    const GameMode mode = round->gameMode;
    // In these modes the pose belongs to the player whose turn it is; in the others it is the
    // local player's own caddie that poses.
    const bool watched =
        mode == GameMode::Tournament || mode == GameMode::TeamTournament || mode == GameMode::GuildBattle;
    const uint8_t slot = watched ? round->currentSlot : LocalPlayerSlot(*game, *round, IsOnlineSession(*game));
    const OwnedCaddieRecord* owner = RoomCaddie(FindGame(), slot);
    m_current = owner ? FindEntry(owner->caddieId, owner->costumeId) : nullptr;
    m_position = *spot;
    m_yaw = 1.75f * kPi;
    ShowEntry(owner);
    if (m_current) {
        // Must follow ShowEntry, which puts the actor back into its base motion. It goes straight
        // to the actor, so the motion levels don't hold a result pose back.
        m_current->actor->PlayMotion(motion, false, 0, false);
        m_current->actor->ApplyPose();
    }
}

void CGolfCaddie::Draw()
{
    if (!m_visible || !m_current)
        return;
    const Vec3 eye = SceneCamera().translation;
    if ((eye - m_position).Length() > kDrawDistance)
        return;
    m_current->actor->Render();
    if (m_current->run.hasRing && m_ring)
        m_ring->Render();
}

void CGolfCaddie::LookAt(const ActorMessage& message)
{
    const auto [target, turnBody] = Unpack<CM_LOOK_AT>(message);
    if (m_current)
        m_current->actor->SetLookAtHead(target, turnBody);
}

void CGolfCaddie::ClearLookAt()
{
    if (m_current)
        m_current->actor->SetLookAtHead(nullptr, true);
}

void CGolfCaddie::UsePowerGauge()
{
    if (CWaveSoundTable* sounds = Services().sounds)
        sounds->PlayAt("caddie_XXX");
    RoundDocument* round = FindRound();
    PlayerRoundRecord* player = round ? round->GetPlayer(round->currentSlot) : nullptr;
    if (!player)
        return;
    // In a match the gauge belongs to the side, so that one is emptied; otherwise, or if the side
    // isn't found, it is the player's own.
    PlayerInfoRecord* side = round->gameMode == GameMode::Match ? round->GetPlayerInfo(player->team) : nullptr;
    (side ? side->powerGauge : player->powerGauge).Set(0);
}

void CGolfCaddie::SetShown(bool shown)
{
    m_visible = shown;
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->EnableGroup("caddie", shown);
}

void CGolfCaddie::SetRenderMode(uint32_t mode)
{
    if (m_current)
        m_current->actor->GetModel()->SetRenderMode(VRenderMode(mode));
}

void CGolfCaddie::CameraTurned(const float* angle)
{
    if (!angle)
        return;
    // A new aim lets the aim-line situations speak again and restarts their clock. The angle is a
    // change that is added up, unlike PM_SET_AIM, which sets the aim outright.
    m_talk.oncePerAim = false;
    m_talk.resetMs = Clock::NowMs();
    m_aimYaw += *angle;
}

void CGolfCaddie::SetYaw(const float* yaw)
{
    if (!yaw)
        return;
    m_yaw = *yaw;
    if (m_current)
        m_current->actor->SetYaw(m_yaw);
}

void CGolfCaddie::SwapCostumes(ItemTypeId caddieId, ItemTypeId costumeId)
{
    const CaddieItemData* costume = GetGameDataTables().FindCaddieItem(costumeId);
    if (!costume)
        return;
    // Matches on the owner's room record, so that record must already hold the new costume when
    // the message arrives.
    for (const auto& entry : m_entries)
        if (entry->owner && entry->owner->caddieId == caddieId && entry->owner->costumeId == costumeId)
            SwapCostume(*entry, *costume);
}

void CGolfCaddie::QueueIdleMotion(const ActorMessage& message)
{
    if (m_current && message.p1.IsText() && IsMotionAllowed(*m_current, message.p1.AsText()))
        m_current->actor->QueueMotion(message.p1.AsText(), false);
}

void CGolfCaddie::MoveTo(const Vec3* position)
{
    if (!position)
        return;
    // Stored even without a caddie, so that the next one shown stands here.
    m_position = *position;
    if (!m_current)
        return;
    m_current->actor->SetPosition(m_position);
    if (m_current->run.hasRing && m_ring)
        m_ring->SetPosition(m_position + Vec3{0, kRingLift, 0});
}

void CGolfCaddie::OnMessage(const ActorMessage& m)
{
    switch (m.code) {
    case CM_DODGE: Dodge(); break;
    case CM_SHOT_STRUCK: StartRun(Unpack<CM_SHOT_STRUCK>(m).object); break;
    case CM_TURN_SETUP: TurnSetup(); break;
    case CM_LOOK_AT: LookAt(m); break;
    case CM_CLEAR_LOOK_AT: ClearLookAt(); break;
    case CM_GET_POSITION: AnswerPosition(Unpack<CM_GET_POSITION>(m).position); break;
    case CM_USE_POWER_GAUGE: UsePowerGauge(); break;
    case CM_CHANGE_OWN_CADDIE:
        ChangeOwnCaddie(Unpack<CM_CHANGE_OWN_CADDIE>(m).caddie, Unpack<CM_CHANGE_OWN_CADDIE>(m).level);
        break;
    case CM_RESET_TALK: ResetTalk(); break;
    // A line asked for by message is forced, so it doesn't wait for the one being shown.
    case CM_SAY: Say(CaddieSituationCode(Unpack<CM_SAY>(m).situation), true); break;
    case CM_BUBBLE_CLOSED: m_talk.BubbleClosed(); break;
    case CM_SHOW: SetShown(true); break;
    case CM_HIDE: SetShown(false); break;
    case CM_SET_RENDER_MODE: SetRenderMode(Unpack<CM_SET_RENDER_MODE>(m).mode); break;
    case CM_SET_TUTORIAL_COUNTER: m_tutorialCounter = Unpack<CM_SET_TUTORIAL_COUNTER>(m).counter; break;
    case CM_GET_FACTS: AnswerFacts(Unpack<CM_GET_FACTS>(m).facts); break;
    case CM_CAMERA_TURNED: CameraTurned(Unpack<CM_CAMERA_TURNED>(m).angle); break;
    case CM_SET_TROUBLE: m_trouble = Unpack<CM_SET_TROUBLE>(m).trouble; break;
    case CM_SET_YAW: SetYaw(Unpack<CM_SET_YAW>(m).yaw); break;
    case CM_RESULT_POSE: ResultPose(Unpack<CM_RESULT_POSE>(m).position, Unpack<CM_RESULT_POSE>(m).motion); break;
    case CM_SWAP_COSTUME: SwapCostumes(Unpack<CM_SWAP_COSTUME>(m).caddie, Unpack<CM_SWAP_COSTUME>(m).costume); break;
    // A message without text becomes an empty name, which PlayCaddieMotion ignores.
    case PM_PLAY_MOTION: PlayCaddieMotion(m.p1.IsText() ? std::string_view(m.p1.AsText()) : "", false); break;
    case PM_SET_IDLE_MOTION: QueueIdleMotion(m); break;
    case PM_SET_AIM: SetAimYaw(m.p1.AsPointer<const float>()); break;
    case PM_SET_POSITION: MoveTo(m.p1.AsPointer<const Vec3>()); break;
    default: break;
    }
}

void CGolfCaddie::AnswerPosition(Vec3* position) const
{
    if (position)
        *position = m_position;
}

void CGolfCaddie::AnswerFacts(const CaddieFacts** facts) const
{
    if (facts)
        *facts = m_current;
}

void CGolfCaddie::SetAimYaw(const float* aim)
{
    if (aim)
        m_aimYaw = *aim;
}
