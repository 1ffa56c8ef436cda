// Placing and posing the golfers for the world scene, which draws them: the current player at the ball, with his
// stance, feet and club, or several players in the poses after a hole and on the podium.
#include "round/characters/golf_player.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "engine/core/images/dib.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "round/scoring/round_seats.h"
#include "round/sim/course_collision.h"
#include "round/widgets/player_icons.h"
#include "round/widgets/swing_light_trail.h"
#include "task/session_query.h"

#include <cmath>

namespace {

// Each frame Render takes one of two paths: RenderPoses goes over the visible slots, while
// RenderCurrent handles the current slot alone. Both pose the body before anything else, because
// the icon, the club and the shade read frame matrices from the posed model. RenderCurrent repeats
// the placing and posing only when the slot's flags ask for it, and drops most of those flags at
// the end. Body and club share one m_lighting, so a shade refreshed for either changes what the
// next model receives.
constexpr float kSinkDepth = 0.32f;

// The whole texture name must match exactly, including case; a null name counts as ground that
// does not give way.
bool SinksIn(const char* texture)
{
    return texture && (std::string_view(texture) == "igrass05.dds" || std::string_view(texture) == "igrass04_01.dds");
}

// Faint models top out at 64 of 255: alpha 0.5 gives 32 when faint and 127 (127.5 cut down)
// otherwise. Clamping first keeps the result within a byte.
uint8_t Opacity(float alpha, bool faint)
{
    return static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * (faint ? 64.0f : 255.0f));
}

} // namespace

void CGolfPlayer::Render()
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    const uint32_t state = round->stateBits;
    const GameMode mode = round->gameMode;
    const bool posesMode = mode == GameMode::Match || mode == GameMode::Ladder || mode == GameMode::ZelBattle;
    // Game over uses the poses in every mode. The hole-in pose and the score board use them in
    // these three modes only; in other modes those states still show the current player.
    if (state == RS_GAME_OVER || (posesMode && (state == RS_HOLE_IN_POSE || state == RS_SCORE_BOARD))) {
        RenderPoses();
        return;
    }
    if (m_shown)
        RenderCurrent();
}

void CGolfPlayer::PoseSlot(int slot)
{
    PlayerSlotMotion& state = m_slots[size_t(slot)];
    CCharacterModel* character = Model(slot);
    VModel* body = character ? character->GetModel() : nullptr;
    if (!body)
        return;
    VModel* set = character->GetLastMotionSet();
    const VPose* pose =
        set && state.motion ? &set->EvaluateMotion(state.motion->name, state.time - state.motion->start) : nullptr;
    body->SetWorldMatrix(pose, state.transform);
    body->UpdateTransforms(GetAppState().mainView);
    body->ComputeBounds(false);
}

void CGolfPlayer::RenderCurrent()
{
    RoundDocument* round = FindRound();
    const int slot = CurrentSlot();
    PlayerSlotMotion& state = m_slots[size_t(slot)];
    CCharacterModel* character = Model(slot);
    VModel* body = character ? character->GetModel() : nullptr;
    if (!body || !SlotPlays(slot))
        return;

    // m_facing may be tilted by the slope, so the stance offset is applied along its axes and not
    // along the world's.
    if (state.flags & PlayerSlotMotion::kPlace) {
        const StanceOffset& offset = StanceFor(slot, CurrentKind());
        Vec3 where = m_position + offset.In(m_facing);
        CCourseCollision& world = CollisionWorld();
        // After a time-out the golfer stands upright: up is the world's y axis, right is rebuilt
        // from up and forward, and the feet are set on the ground height at that spot.
        if (round->stateBits == RS_TIME_OUT) {
            const Vec3 forward = m_facing.zAxis;
            state.transform.yAxis = {0, 1, 0};
            state.transform.zAxis = forward;
            state.transform.xAxis = Vec3::Cross(state.transform.yAxis, forward);
            where = world.GetGroundHeight(where.x, where.y, where.z, true);
        } else {
            state.transform.xAxis = m_facing.xAxis;
            state.transform.yAxis = m_facing.yAxis;
            state.transform.zAxis = m_facing.zAxis;
        }
        // The texture is looked up at the final spot, before lowering it, so that the sinking
        // cannot influence the lookup.
        if (SinksIn(world.GetTextureNameAt(where)))
            where.y -= kSinkDepth;
        state.transform.translation = where;
    }
    if (state.flags & (PlayerSlotMotion::kPlace | PlayerSlotMotion::kPose))
        PoseSlot(slot);
    // This has to follow PoseSlot, since it bends the feet and head from their current world
    // matrices. The upright time-out stance needs no lean.
    if (round->stateBits != RS_TIME_OUT)
        PlaceFeetAndHead();
    PlaceIcon(slot);
    // A new pose moves the head, so the shade is due again. Body and club get separate flags
    // because Light clears just the one it is given.
    if (state.flags & (PlayerSlotMotion::kPlace | PlayerSlotMotion::kPose))
        state.flags |= PlayerSlotMotion::kBodyPose | PlayerSlotMotion::kClubPose;

    const VRenderView* view = GetAppState().mainView;
    const BoundingSphere& sphere = body->Sphere();
    const bool culled = view && !view->IsSphereVisible(sphere);
    // A body out of view skips its light and skin image, but loses neither: kBodyPose stays set
    // and the pending image still differs from the applied one, so both happen once it is visible.
    // The club is placed regardless, as its bounds are its own.
    if (!culled) {
        Light(*body, slot, PlayerSlotMotion::kBodyPose);
        ApplyPendingImage(slot);
    }
    PlaceClub(slot);
    if (m_trailOn && m_trail)
        m_trail->Draw();
    state.flags &= ~(PlayerSlotMotion::kPlace | PlayerSlotMotion::kFeet | PlayerSlotMotion::kHead);
}

void CGolfPlayer::PlaceIcon(int slot)
{
    CPlayerIcons* icons = CPlayerIcons::Of(FindRound());
    VRenderView* view = GetAppState().mainView;
    const VModel* body = Model(slot) ? Model(slot)->GetModel() : nullptr;
    if (!icons || !view || !body)
        return;
    if (const VFrame* head = body->FindFrame("Bip01 Head"))
        icons->SetPlayerScreenPos(slot, head->world.translation, *view);
}

void CGolfPlayer::PlaceClub(int slot)
{
    PlayerSlotMotion& state = m_slots[size_t(slot)];
    VModel* body = Model(slot) ? Model(slot)->GetModel() : nullptr;
    VModel* club = ClubFor(uint8_t(slot), CurrentKind());
    if (!body || !club || (state.flags & PlayerSlotMotion::kClubHidden))
        return;
    const float scale = CharacterScale(slot);
    Matrix43 hands;
    // A locked club ignores the hands and stays at the stored matrix, which is scaled below like
    // the other and so must be stored unscaled.
    if (state.flags & PlayerSlotMotion::kClubLocked) {
        hands = m_lockedClub;
    } else if (const VFrame* frame = body->FindFrame("club")) {
        hands = frame->world;
        // The frame's pivot is taken to world space, then shifted along the frame's first row.
        // Normalizing that row makes the grip a world distance, whatever scale the frame carries.
        hands.translation = frame->world.TransformPoint(frame->pivot) +
                            frame->world.xAxis.Normalized() * StanceFor(slot, CurrentKind()).grip;
    }
    // Only the axes are scaled; the translation is already a world position.
    hands.xAxis = hands.xAxis * scale;
    hands.yAxis = hands.yAxis * scale;
    hands.zAxis = hands.zAxis * scale;
    club->SetWorldMatrix(nullptr, hands);
    club->UpdateTransforms(GetAppState().mainView);
    // The scene culls by the bounds, which must follow the club into the hands.
    club->ComputeBounds(false);
    // On a change of club the shadow manager is handed the old model together with the new one, so
    // m_clubModel may be overwritten only afterwards.
    if (club != m_clubModel) {
        if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
            shadows->AddCaster("club", m_clubModel, club, true);
        m_clubModel = club;
    }
    Light(*club, slot, PlayerSlotMotion::kClubPose);
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModel("클럽"_ko, club);
}

// The shade is looked up once per new pose and not on each frame; the flag is cleared even when
// kShade is off. Light and alpha are applied on every call, so fading works without a new pose.
void CGolfPlayer::Light(VModel& model, int slot, uint32_t poseFlag)
{
    PlayerSlotMotion& state = m_slots[size_t(slot)];
    if (state.flags & poseFlag) {
        if (state.flags & PlayerSlotMotion::kShade)
            RefreshShade(slot);
        state.flags &= ~poseFlag;
    }
    model.ApplyLight(m_lighting);
    model.SetAlpha(Opacity(state.alpha, m_noStance || m_seeThrough));
}

void CGolfPlayer::RenderPoses()
{
    RoundDocument* round = FindRound();
    const CGameInfo* game = FindGame();
    for (int slot = 0; slot < kSlots; ++slot) {
        PlayerSlotMotion& state = m_slots[size_t(slot)];
        if (!state.visible || !SlotPlays(slot))
            continue;
        PoseSlot(slot);
        PlaceIcon(slot);
        VModel* body = Model(slot)->GetModel();
        body->ApplyLight(m_lighting);
        ApplyPendingImage(slot);
        // At game over the players pose without clubs.
        const bool clubState = round->stateBits == RS_HOLE_IN_POSE || round->stateBits == RS_SCORE_BOARD;
        bool clubHere = clubState && !(state.flags & PlayerSlotMotion::kClubHidden);
        // In a match one club at most is shown: that of the slot named by holeStartSlot in the
        // record of the local player's team. If the local player or that record is not found, no
        // club appears.
        if (clubHere && round->gameMode == GameMode::Match && game) {
            const PlayerRoundRecord* local = round->GetPlayer(LocalPlayerSlot(*game, *round, IsOnlineSession(*game)));
            const PlayerInfoRecord* side = local ? round->GetPlayerInfo(local->team) : nullptr;
            clubHere = side && side->holeStartSlot == slot;
        }
        if (clubHere)
            PlaceClub(slot);
    }
}

void CGolfPlayer::ApplyPendingImage(int slot)
{
    PlayerSlotMotion& state = m_slots[size_t(slot)];
    CCharacterModel* character = Model(slot);
    // Comparing the record pointers makes this cheap to call each frame; work is done only when
    // another image was requested.
    if (!character || state.pendingImage == state.appliedImage)
        return;
    state.appliedImage = state.pendingImage;
    SkinImageRecord* record = state.appliedImage;
    VModel* body = character->GetModel();
    if (!record || !body)
        return;
    // The first use of a record replaces the texture image and remembers the rectangle it took.
    // Later uses rewrite just that rectangle, so rect must be kept along with the uploaded flag.
    if (!record->uploaded) {
        VPixelRect rect;
        record->uploaded =
            body->ReplaceTextureImage(character->GetSkinTexture(), record->fileName, &record->image, &rect);
        record->rect = rect;
    } else if (record->image) {
        body->UpdateTextureRectByHandle(character->GetSkinTexture(), *record->image, record->rect);
    }
    character->ApplySkinImage();
}

// A negative slot means the current one. Without a head frame the previous lighting stays in
// force.
void CGolfPlayer::RefreshShade(int slot)
{
    if (slot < 0)
        slot = CurrentSlot();
    if (slot >= kSlots)
        return;
    VModel* body = Model(slot) ? Model(slot)->GetModel() : nullptr;
    const VFrame* head = body ? body->FindFrame("Head") : nullptr;
    if (!head)
        return;
    const float shade = CollisionWorld().GetShadowFraction(head->world.translation);
    // The scene's sun, or white before a scene has one.
    const auto channel = [shade](uint32_t colour, int shift) {
        // Each channel is scaled in place, so channels cannot spill into each other: a white sun
        // at shade 0.5 gives 127 per channel, a diffuse of 0xFF7F7F7F. At shade 0 only the fixed
        // ambient remains.
        return static_cast<uint32_t>(float(colour >> shift & 0xFF) * shade) << shift;
    };
    const uint32_t sun = SceneLight().kind != VLightKind::None ? SceneLight().diffuse : 0xFFFFFF;
    m_lighting.diffuse = 0xFF000000 | channel(sun, 16) | channel(sun, 8) | channel(sun, 0);
    m_lighting.ambient = 0xFF606060;
}
