// CAvatarView: loading a figure and fitting it into the view.
#include "app/app_state.h"
#include "app/options/options.h"
#include "avatar/avatar_view.h"
#include "avatar/character_model.h"
#include "avatar/events/motion_events.h"
#include "avatar/view/avatar_effects.h"
#include "avatar/view/lens.h"
#include "avatar/view/repertoire.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/tables/game_data_tables.h"
#include "particles/node_fx_list.h"

#include <algorithm>

namespace {

constexpr uint32_t kPersonLight = 0x969696;
constexpr uint32_t kItemLight = 0x646464;

/// A little from above and from the side.
constexpr OrbitCamera::Angles kPersonRest{.pitch = 6.2532f, .yaw = 0.33f};
/// These two are not to be looked at from below.
constexpr ItemTypeId kLevelViewCharacters[] = {CharacterId(5), CharacterId(6)};
constexpr float kLevelViewPitchOffset = Radians(-15);

// A person is scaled half of the way towards this share of the view's height, so that the tall stay taller.
constexpr float kIdealHeightShare = 0.75f;
constexpr float kSmallestScale = 0.5f;
constexpr float kLargestScale = 1.2f;

/// The other balls show their effects only in flight.
constexpr ItemTypeId kGlowingBalls[] = {MakeItemId(ItemType::Ball, 0x05), MakeItemId(ItemType::Ball, 0x80)};

constexpr ItemTypeId kSpecialTrophyBits = 0x3000000;
constexpr uint32_t kLastSpecialTrophy = 4;
constexpr ItemTypeId kMedalMask = 0xFF;

constexpr std::string_view kCentreBox = "center";

bool IsOneOf(ItemTypeId id, std::span<const ItemTypeId> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// In pixels, for a camera on the z axis at that distance. 0 if the model gives no measure.
float ProjectedHeight(const VModel& model, float distance)
{
    // Reads world positions, so the transforms must be up to date. Head and feet are each
    // projected at their own depth; the box is measured at a single distance.
    const VFrame* head = model.FindFrame("Bip01 Head");
    const VFrame* feet = model.FindFrame("Bip01 Footsteps");
    if (head && feet) {
        const auto screenY = [distance](const Vec3& point) { return point.y * PixelsPerUnit(distance + point.z); };
        return std::abs(screenY(head->world.translation) - screenY(feet->world.translation));
    }
    const VCollisionItem* centre = model.FindCollisionItem(kCentreBox);
    return centre ? (centre->box.bounds.max.y - centre->box.bounds.min.y) * PixelsPerUnit(distance) : 0;
}

// In a view 400 pixels high, a figure of 400 pixels gets 0.875 and ends at 350, while one of 600
// gets 0.75 and ends at 450. One of 200 would get 1.25 and is held at 1.2.
float FittingScale(float height, float viewHeight)
{
    // Also keeps the division below from meeting a zero.
    if (height <= 0)
        return 1;
    const float exactFit = kIdealHeightShare * viewHeight / height;
    return std::clamp((1 + exactFit) / 2, kSmallestScale, kLargestScale);
}

} // namespace

void CAvatarView::ReleaseFigure()
{
    // The effects are anchored to frames of the model, and the animation and timeline point into
    // models, so all of these go before the figure itself.
    m_effects->Clear();
    m_animation = nullptr;
    m_timeline = nullptr;
    m_nextPose = 0;
    m_faceSeconds.reset();
    // The patches were cut to the textures of the old model.
    m_textureSwaps.Clear();
    m_character.reset();
    m_item.reset();
}

// The old figure is released first, so a failure leaves the view empty. The new one is kept in a
// local until it has its equipment, and m_character never holds a half-loaded character.
bool CAvatarView::SetCharacter(CharacterEquip& equip, const AuxPartList* auxParts, std::string_view animation,
                               float maxDelay, int instance)
{
    ReleaseFigure();
    auto character = std::make_unique<CCharacterModel>();
    if (!character->SetEquip(equip, auxParts, instance))
        return false;
    // A worn part's own skin image is painted on only now.
    character->RefreshSkin(equip);

    // Kind, character and id have to be set before the camera is fitted and the poses are chosen,
    // since both depend on them.
    m_kind = AvatarKind::Character;
    m_character = std::move(character);
    m_characterId = equip.characterId;
    // Sets 0 for the others, as the offset of an earlier character would otherwise remain.
    m_camera.SetPitchOffset(IsOneOf(m_characterId, kLevelViewCharacters) ? kLevelViewPitchOffset : 0);
    FitCamera();
    // Comes after the fitting, which measures the figure without a motion. With no name given, the
    // character's cycle must hold at least one pose.
    PlayAnimation(animation.empty() ? GetPoses().front() : animation);
    // Comes last because it reads the length of the animation just started.
    BeginShow(RandomRange(-1, 0, maxDelay));
    return true;
}

// Items

bool CAvatarView::SetItem(ItemTypeId itemId)
{
    // As with a character, a failed load leaves nothing of the old figure.
    ReleaseFigure();
    const bool loaded = [&] {
        switch (ItemTypeOf(itemId)) {
        case ItemType::ClubSet: return LoadClubSet(itemId);
        case ItemType::Ball: return LoadBall(itemId);
        case ItemType::Caddie: return LoadCaddie(itemId);
        case ItemType::CaddieItem: return LoadCostume(itemId);
        case ItemType::Match: return LoadTrophy(itemId);
        default: return false;
        }
    }();
    if (!loaded)
        return false;

    FitCamera();
    // Balls and trophies have no poses and stand still.
    if (const PoseCycle poses = GetPoses(); !poses.empty())
        PlayAnimation(poses.front());
    BeginShow(0);
    return true;
}

bool CAvatarView::LoadItem(AvatarKind kind, std::string_view modelFile)
{
    // The kind changes even if the model then fails to load.
    m_kind = kind;
    // m_item owns the reference and gives it back to the manager when it is reset.
    m_item.reset(LoadModel(Resources(), modelFile));
    return m_item != nullptr;
}

bool CAvatarView::LoadClubSet(ItemTypeId id)
{
    const ClubSetData* clubSet = GetGameDataTables().FindClubSet(id);
    return clubSet && LoadItem(AvatarKind::ClubSet, FormatText("%s_ui.pet", clubSet->icon.View()));
}

bool CAvatarView::LoadBall(ItemTypeId id)
{
    const BallData* ball = GetGameDataTables().FindBall(id);
    if (!ball || !LoadItem(AvatarKind::Ball, FormatText("%s.pet", ball->modelName.View())))
        return false;

    const std::string_view effect = ball->effectFiles.front();
    const std::string_view frame = ball->effectFrames.front();
    // SetItem plays no animation for a ball, so the clearing in PlayAnimation does not take this
    // effect away again. A ball that names no frame shows it at the centre box.
    if (IsOneOf(id, kGlowingBalls))
        m_effects->Start(effect, {{FindEffectSlot(*m_item, frame.empty() ? kCentreBox : frame)}}, EffectGroup::Event);
    return true;
}

bool CAvatarView::LoadCaddie(ItemTypeId id)
{
    const CaddieData* caddie = GetGameDataTables().FindCaddie(id);
    return caddie && LoadItem(AvatarKind::Caddie, FormatText("%s.pet", caddie->modelName.View()));
}

bool CAvatarView::LoadCostume(ItemTypeId id)
{
    const CaddieItemData* costume = GetGameDataTables().FindCaddieItem(id);
    const CaddieData* caddie = GetGameDataTables().FindCaddie(CaddieOfItem(id));
    // The costume is painted on a separate "_ex" model of its caddie, so both records are needed.
    // The textures can be swapped only once that model is in m_item.
    if (!costume || !caddie || !LoadItem(AvatarKind::Caddie, FormatText("%s_ex.pet", caddie->modelName.View())))
        return false;

    if (!costume->faceTexture.Empty())
        SwapTexture("face", costume->faceTexture);
    if (!costume->bodyTexture.Empty())
        SwapTexture("body", costume->bodyTexture);
    return true;
}

bool CAvatarView::LoadTrophy(ItemTypeId id)
{
    // The second lowest byte picks the model, with 4 as the highest: 0x0200 in the low half of
    // such an id gives "s2.pet", and 0x0900 gives "s4.pet".
    if (id & kSpecialTrophyBits)
        return LoadItem(AvatarKind::Trophy, FormatText("s%d.pet", std::min(id >> 8 & 0xFF, kLastSpecialTrophy)));

    const MatchData* match = GetGameDataTables().FindMatch(id & ~kMedalMask);
    // The lowest byte is the index of the trophy's name, and the match is found by the id without
    // it. The index is checked against the list before use.
    const size_t medal = id & kMedalMask;
    return match && medal < match->trophyNames.size() &&
           LoadItem(AvatarKind::Trophy, FormatText("%s.pet", match->trophyNames[medal].View()));
}

// Fitting

void CAvatarView::FitCamera()
{
    VModel& model = *GetModel();
    // The figure is measured unscaled and without a motion. With an old scale left in m_world,
    // each new fitting would build on the last.
    m_world = {};
    model.SetWorldMatrix(nullptr, m_world);
    model.UpdateTransforms(nullptr);
    model.ComputeBounds(false);

    if (IsPerson()) {
        // Only persons are scaled; items keep the size of their model.
        m_world = m_world.Compose(FittingScale(ProjectedHeight(model, m_camera.GetZoom()), m_size.y));
        m_camera.SetRest(kPersonRest);
        m_notedYaw = kPersonRest.yaw;
    }
    m_camera.NoteRestZoom();
    m_light.diffuse = m_light.ambient = IsPerson() ? kPersonLight : kItemLight;
    // Must follow the scaling, which replaces m_world; this writes the translation into the
    // result.
    PlaceFigure();
}

void CAvatarView::PlaceFigure()
{
    // Lowers the figure by a distance in pixels, converted to units at the camera's distance: 200
    // pixels at 10 pixels per unit give -20.
    m_world.translation.y = -m_size.y * m_viewScale / PixelsPerUnit(m_camera.GetZoom());
    GetModel()->PlaceOnScreen(ShiftsModelItself() ? GetAppState().mainView : nullptr, m_centre.x, m_centre.y);
}

// What the device transforms does not follow the view's centre. A character's parts are always drawn in software.
bool CAvatarView::ShiftsModelItself() const
{
    return m_item && COptions::Instance().GetAppliedTnlMode() != kTnlSoftware;
}

void CAvatarView::BeginShow(float delay)
{
    UpdatePose();
    m_startDelay = delay;
    // With a delay of 0.5 and an animation from 2.0 to 5.0 this is 3.5. Without an animation it
    // equals the delay.
    m_firstEnd = delay + (m_animation ? m_animation->end - m_animation->start : 0);
    // The figure begins fully transparent, and the view's own value must agree with the model's.
    m_alpha = 0;
    GetModel()->SetAlpha(0);
}

// Effects that stay

void CAvatarView::AttachNodeEffects()
{
    // Removing the group first lets this be called again without doubling the effects.
    m_effects->Remove(EffectGroup::Node);
    const VModel* model = GetModel();
    if (!model)
        return;

    // Uses m_character unchecked; the test below calls it only for a character.
    const auto isWorn = [this](ItemTypeId id) { return m_character->HasPart(id) || m_character->HasAuxPart(id); };
    for (const VCollisionItem& item : model->CollisionItems()) {
        // A box without a frame gives the effect nothing to follow, and one on a hidden frame
        // shows none.
        if (!item.frame || item.frame->HasFlag(FrameFlag::kExcluded))
            continue;
        EventReader reader(item.box.extraText);
        for (std::string_view keyword; !(keyword = reader.NextKeyword()).empty();) {
            if (!keyword.starts_with("*fx"))
                continue;
            // Both forms are read: a quoted name after "*fx(" and a bare word after "*fx".
            const std::string_view file = keyword.ends_with('(') ? reader.NextArgument() : reader.NextPlainWord();
            // For an item the conditions are not read and the effect starts regardless, unlike in
            // *fx events. The search for the next keyword passes over them.
            if (IsEffectFileName(file) && (!m_character || reader.ReadConditions(isWorn)))
                m_effects->Start(file, FxAnchor::OnFrame(*item.frame, item.box.centre), EffectGroup::Node);
        }
    }
}

void CAvatarView::ShowHighRankEffect()
{
    if (!m_character)
        return;
    // A hand whose finger frame is missing is left out. The group of its own survives
    // AttachNodeEffects, but a PlayAnimation that does not keep effects removes it, so it has to
    // be shown again after that.
    for (const std::string_view finger : {"Bip01 R Finger1", "Bip01 L Finger1"})
        if (const VFrame* frame = GetModel()->FindFrame(finger))
            m_effects->Start("High-Rank.seq", FxAnchor::OnFrame(*frame), EffectGroup::HighRank);
}
