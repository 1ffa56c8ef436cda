/*
 * Answers the camera director's questions from the running game. The host keeps only the services
 * handed to it; the round, the world, the main view and the caddie are looked up again at each
 * call, so an answer holds for that moment only. Where a view, service, caddie or record is
 * absent, the methods that check for it give a neutral answer such as false, 0, empty or null, or
 * do nothing. Camera sets are the exception to this stateless pattern: each one holds a loaded
 * model until it is destroyed.
 */
#include "round/shot/camera_director_host.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "round/data/caddie_messages.h"
#include "round/data/round_document.h"
#include "round/scene/world_scene.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

#include <algorithm>
#include <vector>

namespace {

/// A camera set of the resource manager's models.
class CModelCameraSet : public ICameraSet {
public:
    // The model must not be null, since its motions are read at once; LoadCameraSet checks this
    // first. The set takes over the duty to release it.
    explicit CModelCameraSet(VModel* model) : m_model(model)
    {
        for (const VMotion& motion : model->Motions())
            m_motions.push_back({motion.name, motion.start, motion.end, motion.targetFrame, motion.next});
    }
    ~CModelCameraSet() override
    {
        // A set may be destroyed after the resource manager has gone, and then there is nothing to
        // give the model back to.
        if (HasResources())
            ReleaseModel(Resources(), m_model);
    }
    // A copy would hold the same model pointer and release it a second time.
    CModelCameraSet(const CModelCameraSet&) = delete;
    CModelCameraSet& operator=(const CModelCameraSet&) = delete;

    // The pointer returned leads into m_motions, which is filled only in the constructor, so it
    // stays valid as long as the set lives. Of two motions with the same name, the first is found.
    const CameraMotion* FindMotion(std::string_view name) const override
    {
        const auto found = std::find_if(m_motions.begin(), m_motions.end(),
                                        [name](const CameraMotion& motion) { return motion.name == name; });
        return found == m_motions.end() ? nullptr : &*found;
    }

    Matrix43 Pose(const CameraMotion& motion, float time) override
    {
        // Posing changes the model itself, so each call replaces the pose of the one before. The
        // frame is read only after the transforms are updated, and its matrix is returned by
        // value, so a later call does not alter a result already taken.
        m_model->SetWorldMatrix(&m_model->EvaluateMotion({}, time), Matrix43::Identity());
        m_model->UpdateTransforms(nullptr);
        const VFrame* frame = motion.frame.empty() ? nullptr : m_model->FindFrame(motion.frame);
        if (!frame)
            frame = m_model->RootFrame();
        return frame ? frame->world : Matrix43{};
    }

private:
    VModel* m_model;
    std::vector<CameraMotion> m_motions;
};

} // namespace

CameraViewKeys CAppCameraDirectorHost::ReadViewKeys() const
{
    CameraViewKeys keys;
    const CInputMap* input = m_services.input;
    if (!input)
        return keys;
    keys.upHeld = input->IsDown("상"_ko);
    keys.downHeld = input->IsDown("하"_ko);
    keys.leftHeld = input->IsDown("좌"_ko);
    keys.rightHeld = input->IsDown("우"_ko);
    keys.shiftHeld = input->IsDown("LSHIFT") || input->IsDown("RSHIFT");
    // Shift does not count here: holding it changes shiftHeld but never sets anyPressed.
    keys.anyPressed = input->IsPressed("상"_ko) || input->IsPressed("하"_ko) || input->IsPressed("좌"_ko) ||
                      input->IsPressed("우"_ko);
    return keys;
}

void CAppCameraDirectorHost::SetFieldOfView(float angle)
{
    if (VRenderView* view = GetAppState().mainView)
        view->SetFieldOfView(angle);
}

bool CAppCameraDirectorHost::IsLeavingView(const Vec3& centre, float radius) const
{
    const VRenderView* view = GetAppState().mainView;
    if (!view)
        return false;
    // The planes face outwards: a value plus the radius of 0 or more reaches outside.
    const auto& planes = view->FrustumPlanes();
    // With radius 2, a centre at distance -3 gives -1 and is inside that plane, while one at -1.5
    // gives 0.5 and counts as leaving. One such plane is enough.
    return std::any_of(planes.begin(), planes.end(),
                       [&](const Plane& plane) { return PlaneDistance(plane, centre) + radius >= 0; });
}

float CAppCameraDirectorHost::GetClearHeight(const Vec3& point, float clearance)
{
    return World().collision.GetClearHeight(point.x, point.y, point.z, clearance);
}

int CAppCameraDirectorHost::CountObjectContacts() const
{
    return World().collision.CountObjectContacts();
}

uint8_t CAppCameraDirectorHost::GetLie(const Vec3& point)
{
    return World().collision.GetLie(point);
}

bool CAppCameraDirectorHost::IsPutter() const
{
    return World().clubs.GetCurrentClubKind() == ClubKind::Putter;
}

bool CAppCameraDirectorHost::IsWood() const
{
    return World().clubs.GetCurrentClubKind() == ClubKind::Wood;
}

std::optional<CaddieSight> CAppCameraDirectorHost::FindCaddie() const
{
    const CWorldScene* scene = CWorldScene::Of(FindRound());
    const VModel* caddie = scene ? scene->FindModelValue("캐디"_ko) : nullptr;
    if (!caddie)
        return std::nullopt;
    // A caddie without the head frame still gives a position; only a missing model gives no sight
    // at all.
    CaddieSight sight{caddie->WorldMatrix().translation, std::nullopt};
    if (const VFrame* head = caddie->FindFrame("Head"))
        sight.head = head->world.translation;
    return sight;
}

bool CAppCameraDirectorHost::CaddieFollows()
{
    // The receiver answers by writing a pointer here. If nobody does, it stays null and the answer
    // is false.
    const CaddieFacts* facts = nullptr;
    Send<CM_GET_FACTS>(kCaddieActor, &facts);
    return facts && facts->caddieViewAllowed;
}

bool CAppCameraDirectorHost::IsOthersTournamentShot() const
{
    const RoundDocument& round = Round();
    const CGameInfo* game = round.FindGame();
    if (!game || !IsTournamentMode(round.gameMode))
        return false;
    // A slot without a record counts as another's shot: with two players and currentSlot 2, the
    // pointer is null and the result is true.
    const PlayerRoundRecord* player =
        round.currentSlot < round.players.size() ? &round.players[round.currentSlot] : nullptr;
    return !player || player->connectionId != game->user.info.userNumber;
}

void CAppCameraDirectorHost::PlayCue(std::string_view name, const Vec3* offset, int mode, std::string_view tag,
                                     float volume, float range)
{
    // The tag given here is the handle by which StopCue, IsCuePlaying and SetCueVolume find the
    // sound again.
    if (CWaveSoundTable* sounds = m_services.sounds)
        sounds->PlayAt(name, offset, mode, tag, {}, volume, range);
}

void CAppCameraDirectorHost::StopCue(std::string_view tag)
{
    if (CWaveSoundTable* sounds = m_services.sounds)
        sounds->Stop(tag);
}

bool CAppCameraDirectorHost::IsCuePlaying(std::string_view tag) const
{
    const CWaveSoundTable* sounds = m_services.sounds;
    return sounds && sounds->IsPlaying(tag);
}

void CAppCameraDirectorHost::SetCueVolume(std::string_view tag, float volume)
{
    if (CWaveSoundTable* sounds = m_services.sounds)
        sounds->SetSoundVolume(tag, volume);
}

uint32_t CAppCameraDirectorHost::SlotCharacterId(uint8_t slot) const
{
    const CGameInfo* game = Round().FindGame();
    // The slots of a round of up to four, in seat order.
    if (!game || slot >= game->room.slots.size())
        return 0;
    return game->room.slots[slot].character.characterId;
}

std::string CAppCameraDirectorHost::CharacterModelName(uint32_t characterId) const
{
    const CGameInfo* game = Round().FindGame();
    const CharacterData* data = game ? game->GetDataTables().FindCharacter(characterId) : nullptr;
    return data ? std::string(data->modelName.View()) : std::string{};
}

std::unique_ptr<ICameraSet> CAppCameraDirectorHost::LoadCameraSet(std::string_view fileName)
{
    if (!HasResources())
        return nullptr;
    // From here the model must reach a CModelCameraSet, whose destructor makes the matching
    // ReleaseModel call.
    VModel* model = LoadModel(Resources(), fileName);
    if (!model)
        return nullptr;
    return std::make_unique<CModelCameraSet>(model);
}
