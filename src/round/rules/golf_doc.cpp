/*
 * Builds a round's world, course, cues and scene, and works out what depends on them: the players'
 * shot stats, the camera behind the ball and the overhead view. The camera work is split in two.
 * Members of CGolfDoc gather facts from the game, the world and the input, and the free functions
 * PlaceShotCamera and TopViewCamera turn those facts into matrices without touching the document.
 * UpdateShotCamera stores the level aimFrame, and ComputeTopViewMatrix takes its forward direction
 * from it, so the overhead view follows the aim as of the last shot camera update.
 */
#include "round/rules/golf_doc.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "particles/fx_manager.h"
#include "round/course/course_cues.h"
#include "round/course/course_data.h"
#include "round/data/scene_camera.h"
#include "round/rules/golf_packets.h"
#include "round/rules/golf_rule.h"
#include "round/rules/round_reports.h"
#include "round/scene/world_scene.h"
#include "round/scoring/round_seats.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"
#include "task/session_query.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS_WITH(CGolfDoc, AppServices);

namespace {

constexpr uint32_t kSideColours[] = {0xff0000, 0x0060ff};
constexpr float kSameBrightness = 0.00001f;

// The camera behind the ball.
constexpr float kCameraDistance = 20, kCameraHeight = 5, kGreenCameraDistance = 15, kGreenCameraHeight = 7;
constexpr float kPastTheBall = 15, kPastTheBallBack = 20, kGreenRaise = 3;
constexpr float kShotCameraFieldOfView = Radians(55);

// The overhead view.
constexpr float kYardsToUnits = 3.2f;
constexpr float kWholeHoleMargin = 480;
constexpr float kAboveGroundAhead = 64;
constexpr float kNearPin = 16, kLeastReach = 32, kLargestMove = 32;
constexpr uint8_t kFarthestCategory = 4;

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

// Power is limited to 0 to 100 and lowered by 15, and whatever then exceeds 5 is taken from
// control and impact. Power 40, control 35 and impact 15 give power 25, an excess of 20, control
// 15 and impact 0. The excess must come from the lowered power, and control and impact are clamped
// after it is taken off. Power itself can end as low as -15.
ShotStats AdjustShotStats(ShotStats stats)
{
    stats.power = std::clamp(stats.power, 0, 100) - 15;
    const int32_t excess = std::max(stats.power - 5, 0);
    stats.control = std::clamp(stats.control - excess, 0, 30);
    stats.impact = std::clamp(stats.impact - excess, 0, 30);
    // Spin and curve don't pay for power and never fall below 1.
    stats.spin = std::clamp(stats.spin, 1, 30);
    stats.curve = std::clamp(stats.curve, 1, 30);
    return stats;
}

void DressForRound(CharacterEquip& equip, ItemTypeId character, const PartList& parts, uint8_t hairColour,
                   uint8_t shirtColour)
{
    // Set receives a copy, so the caller's list stays as it was. If the outfit is refused or turns
    // out invalid, the character falls back to the reset parts.
    PartList wanted = parts;
    if (!equip.Set(character, hairColour, shirtColour, wanted, CharacterEquip::kAnyLevel) || !equip.IsValid())
        equip.ResetParts();
}

CGolfDoc::CGolfDoc(const AppServices& services) : m_services(services)
{
    // The world comes first: the cues take its wind, and its collision then gets the cues as
    // listener.
    world = NewRoundWorld(*this);
    courseData = OwnedSlot<CCourseData>(new CCourseData(this, services.effects), DeleteCourseData);
    courseData->SetOwner(VResourceManager::Find());
    courseCues = MakeSlot<CCourseCues>(world->wind, this, services.sounds, services.effects);
    world->collision.SetListener(courseCues.get());
    worldScene = OwnedSlot<CWorldScene>(new CWorldScene(this, services), [](CWorldScene* scene) { delete scene; });
    if (CFxManager* effects = services.effects)
        worldScene->AddModel(SceneDrawClass::kLateEffect, nullptr, effects, "effects", nullptr,
                             SceneModelFlag::kPersistent);
    // These callbacks capture this document's address, so they may be called only while it lives
    // and must not be carried over to another.
    computePlayerStats = [this](uint8_t slot) { ComputePlayerStats(slot); };
    setBrightness = [this](float value) { SetBrightness(value); };
    computeTopView = [this](bool smallMovesOnly) { return ComputeTopViewMatrix(smallMovesOnly); };
    slotEquip = [this](uint8_t slot) { return GetSlotEquip(slot); };
}

CGolfDoc::~CGolfDoc()
{
    // The chat report is written first, while the round's data is still whole.
    if (CGameInfo* game = FindGame())
        WriteRoundChatReport(*this, *game);
    // The collision world lives on after the document, so it must drop the cues before they are
    // destroyed with the other members.
    world->collision.SetListener(nullptr);
}

void CGolfDoc::ResetSides()
{
    // The loop below takes one colour per side from an array of two, so there must be exactly two
    // records.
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
    activePlayerCount = static_cast<uint8_t>(
        std::count_if(players.begin(), players.end(), [](const auto& player) { return !player.HasLeft(); }));
}

void CGolfDoc::ClearShotEndRecords()
{
    shotEndRecords = {};
}

void CGolfDoc::PlaceShotEndRecordsAtTee()
{
    // The resting position is the ball's centre, so it lies one radius above the tee. Without a
    // current hole the tee counts as the origin.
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

// Null for a slot past the array, in which case SetSlotEquip does nothing.
CharacterEquip* CGolfDoc::GetSlotEquip(uint8_t slot)
{
    return slot < m_slotEquips.size() ? &m_slotEquips[slot] : nullptr;
}

void CGolfDoc::SetSlotEquip(uint8_t slot, ItemTypeId character, const PartList& parts, uint8_t hairColour,
                            uint8_t shirtColour)
{
    if (CharacterEquip* equip = GetSlotEquip(slot))
        DressForRound(*equip, character, parts, hairColour, shirtColour);
}

void CGolfDoc::ComputePlayerStats(uint8_t slot)
{
    CGameInfo* game = FindGame();
    PlayerRoundRecord* player = GetPlayer(slot);
    const UserInfoRecord* room = game ? game->room.Slot(slot) : nullptr;
    if (!player || !room)
        return;

    // The sources point into the room's slot instead of copying it, so they serve only within this
    // call.
    const StatSources sources{room->character.characterId,  &room->character.upgrades, &room->character.parts,
                              &room->character.accessories, room->clubSet.clubSetId,   &room->clubSet.upgrades,
                              room->caddie.caddieId,        room->stats.level};
    const CGameDataTables& tables = game->GetDataTables();
    const auto stat = [&](size_t kind) { return int32_t{tables.GetStatParts(kind, sources)}; };
    // The kinds 0 to 4 stand in the order power, control, impact, spin, curve. All five are
    // adjusted together because control and impact depend on power.
    const ShotStats stats = AdjustShotStats({stat(0), stat(1), stat(2), stat(3), stat(4)});
    player->statPower.Set(stats.power);
    player->statControl.Set(stats.control);
    player->statImpact.Set(stats.impact);
    player->statSpin.Set(stats.spin);
    player->statCurve.Set(stats.curve);
}

void CGolfDoc::SetBrightness(float value)
{
    // Setting the same factor again has to stop here, or the course's colours would be scaled a
    // second time.
    if (std::fabs(brightness - value) < kSameBrightness)
        return;
    brightness = value;
    // The course's colours are scaled as they stand, so successive changes compound; the sky's tint reads the factor
    // as it draws.
    if (courseData)
        courseData->ScaleLight(brightness);
    if (worldScene)
        worldScene->ApplyFog();
}

// Works from the facts alone. With a camera factor of 1, the player's own shot off the green is
// seen from 20 behind and at least 5 above the ball. Another player's shot on the green aims 15
// past the ball, from 35 back and at least 10 up.
ShotCamera PlaceShotCamera(const ShotCameraFacts& facts)
{
    ShotCamera camera;
    camera.distance = facts.onGreen ? kGreenCameraDistance : kCameraDistance;
    camera.height = facts.onGreen ? kGreenCameraHeight : kCameraHeight;
    Vec3 forward = Matrix43::Rotation(Axis::Y, facts.aimYaw).zAxis;
    // Flattened and brought back to length 1, so that distances along it are level and the tangent
    // of the pitch can be added to it directly.
    forward.y = 0;
    forward.Normalize();
    camera.target = facts.ball;
    if (!facts.ownTurn) {
        // Another player aims: the camera looks past his ball from farther back, a little to the side.
        camera.target = facts.ball + forward * kPastTheBall;
        camera.distance += kPastTheBallBack;
        if (facts.onGreen)
            camera.height += kGreenRaise;
        // Turned only after the target has been set: the target stays on the line of aim while the
        // camera swings around it.
        forward = Matrix43::Rotation(Axis::Y, facts.yawOffset).TransformVector(forward);
    }
    camera.distance *= facts.cameraFactor;
    camera.height *= facts.cameraFactor;

    Matrix43& frame = camera.aimFrame;
    frame = VLookAtMatrix(camera.target, camera.target + forward);
    frame.translation = camera.target - frame.zAxis * camera.distance;
    const std::optional<float> ground = facts.groundBelow ? facts.groundBelow(frame.translation) : std::nullopt;
    // The higher of two limits wins. With ground at 12, a clearance of 2, a target at 5 and a
    // height of 5, the camera stands at 14 rather than 10. Where no ground is found, the height
    // above the target decides.
    frame.translation.y =
        std::max(ground ? *ground + facts.clearance : frame.translation.y, camera.target.y + camera.height);

    // Only the view is tilted by the pitch; aimFrame stays level, and both share one position.
    camera.view = VLookAtMatrix(camera.target, camera.target + forward + Vec3{0, std::tan(facts.aimPitch), 0});
    camera.view.translation = frame.translation;
    return camera;
}

// Tilts the level frame the way PlaceShotCamera tilts its view, so a new pitch needs no new
// placement.
Matrix43 AimMatrix(const Matrix43& aimFrame, float aimPitch)
{
    const Vec3 origin = aimFrame.translation;
    return VLookAtMatrix(origin, origin + aimFrame.zAxis + Vec3{0, std::tan(aimPitch), 0});
}

// The frame, target, distance and height are stored and the field of view is set in every case;
// setView decides only whether the scene's camera moves.
void CGolfDoc::UpdateShotCamera(bool setView)
{
    ShotCameraFacts facts;
    facts.aimYaw = aimYaw;
    facts.yawOffset = shotCameraYawOffset;
    facts.aimPitch = aimPitch;
    facts.clearance = shotCameraClearance;
    const CBallState& ball = WorldOf(*this).ball;
    facts.ball = ball.position;
    facts.onGreen = ball.lie == kLieGreen;
    CGameInfo* game = FindGame();
    facts.ownTurn = game && round_packets::HoldsTurn(*game, this, true);
    // The factor keeps its default unless the seat, the character and a positive scale are all
    // there.
    if (game)
        if (const UserInfoRecord* seat = game->room.Slot(currentSlot))
            if (const CharacterData* character = game->GetDataTables().FindCharacter(seat->character.characterId);
                character && character->scale > 0)
                facts.cameraFactor = character->scale;
    // The triangle index stays negative when no ground was hit, which becomes an empty result so
    // that a meaningless height isn't used. The lambda holds the collision by reference and is
    // used up within this call.
    facts.groundBelow = [&collision = WorldOf(*this).collision](const Vec3& point) -> std::optional<float> {
        int triangle = -1;
        const Vec3 ground = collision.GetGroundHeight(point.x, point.y, point.z, false, &triangle);
        return triangle >= 0 ? std::optional<float>(ground.y) : std::nullopt;
    };

    const ShotCamera camera = PlaceShotCamera(facts);
    aimFrame = camera.aimFrame;
    shotCameraTarget = camera.target;
    shotCameraDistance = camera.distance;
    shotCameraHeight = camera.height;
    if (setView)
        SceneCamera() = camera.view;
    if (VRenderView* view = GetAppState().mainView)
        view->SetFieldOfView(kShotCameraFieldOfView);
}

// Looks straight down with the forward direction at the top of the picture. Forward must not
// itself be vertical, or the cross product gives no x axis. The whole hole takes precedence over
// the look ahead, and that over the views around the ball.
Matrix43 TopViewCamera(const TopViewFacts& facts, bool smallMovesOnly)
{
    const Vec3 forward = facts.forward.Normalized();
    const Vec3 down{0, -1, 0};
    Matrix43 view;
    view.xAxis = Vec3::Cross(forward, down);
    view.yAxis = forward;
    view.zAxis = down;

    const Vec3& ball = facts.ball;
    const float d = facts.pinDistance;
    if (facts.wholeHole) {
        // High enough that the hole's length and a margin fill the view's height.
        const float aspect = facts.width / facts.height;
        const float spread = std::tan(0.5f * facts.fieldOfView / (0.75f * aspect)) / aspect;
        // The length is measured along z. For 1000 units the margin makes 1480, half of that is
        // 740, and with a spread of 0.5 the camera rises 1480 above the higher of tee and pin.
        const float reach = (std::fabs(facts.pin.z - facts.tee.z) + kWholeHoleMargin) * 0.5f / spread;
        view.translation = {(facts.tee.x + facts.pin.x) * 0.5f, std::max(facts.tee.y, facts.pin.y) + reach,
                            (facts.tee.z + facts.pin.z) * 0.5f};
    } else if (facts.lookAhead) {
        // With no ground where the club would reach there is no height to stand at, so the camera
        // stays where it is.
        if (!facts.groundAhead)
            return facts.current;
        view.translation = ball + forward * facts.clubRange;
        view.translation.y = *facts.groundAhead + kAboveGroundAhead;
    } else if (facts.onGreen && facts.clubRange > d) {
        // The two formulas meet at a pin distance of 16, where both give 32 up and 6.4 ahead, so
        // the view doesn't jump there. At 20 it is 40 up and 8 ahead.
        view.translation = d < kNearPin ? ball + (forward * 0.2f + Vec3{0, 1.0f, 0}) * kLeastReach
                                        : ball + (forward * 0.4f + Vec3{0, 2.0f, 0}) * d;
    } else {
        // The farthest club category frames the club's range, the others the distance to the pin
        // but no less than 32. A reach of 100 puts the camera 50 ahead of the ball and 140 above
        // it.
        const float reach = facts.farCategory ? facts.clubRange : std::max(d, kLeastReach);
        view.translation = ball + (forward * 0.5f + Vec3{0, 1.4f, 0}) * reach;
    }

    const Vec3& now = facts.current.translation;
    // For small moves a view that would sink, or shift by more than 32 units, is refused as a
    // whole, its rotation included.
    if (smallMovesOnly && (view.translation.y < now.y || (view.translation - now).Length() > kLargestMove))
        return facts.current;
    return view;
}

Matrix43 CGolfDoc::ComputeTopViewMatrix(bool smallMovesOnly)
{
    TopViewFacts facts;
    facts.current = SceneCamera();
    facts.forward = aimFrame.zAxis;
    const CBallState& ball = WorldOf(*this).ball;
    facts.ball = ball.position;
    facts.onGreen = ball.lie == kLieGreen;
    const CClubSet& clubs = WorldOf(*this).clubs;
    // The club's distance is in yards and the scene in units: 200 yards become 640.
    facts.clubRange = clubs.GetClubDistance() * kYardsToUnits;
    facts.farCategory = clubs.distanceCategory == kFarthestCategory;
    if (const HoleEntry* hole = CurrentHole()) {
        facts.tee = hole->teePosition;
        facts.pin = hole->pinPosition;
        if (const PlayerRoundRecord* player = GetPlayer(currentSlot)) {
            // The distance is level, without the height difference, and starts from the ball
            // position in the player's record, not from the simulated ball.
            const Vec3 apart = hole->pinPosition - player->ballPosition;
            facts.pinDistance = std::hypot(apart.x, apart.z);
        }
    }
    if (const VRenderView* view = GetAppState().mainView) {
        facts.width = view->Width();
        facts.height = view->Height();
        facts.fieldOfView = view->FieldOfView();
    }
    if (const CInputMap* input = m_services.input) {
        // Either control key shows the whole hole at any time, while looking ahead takes the left
        // button and the player's own turn.
        facts.wholeHole = input->IsDown("LCONTROL") || input->IsDown("RCONTROL");
        const ButtonState left = input->GetMouseButton(0);
        facts.lookAhead = (left == kButtonPressed || left == kButtonHeld) && FindGame() &&
                          round_packets::HoldsTurn(*FindGame(), this, true);
    }
    // The ground is looked up only when TopViewCamera will use it. A miss leaves groundAhead
    // empty, which keeps the current view.
    if (facts.lookAhead && !facts.wholeHole) {
        const Vec3 ahead = facts.ball + facts.forward.Normalized() * facts.clubRange;
        int triangle = -1;
        const Vec3 ground = WorldOf(*this).collision.GetGroundHeight(ahead.x, ahead.y, ahead.z, false, &triangle);
        if (triangle >= 0)
            facts.groundAhead = ground.y;
    }
    return TopViewCamera(facts, smallMovesOnly);
}

// Gives the address of the mark inside the player's record, so the caller can read or change it in
// place. Slots from playerCount on give null even if a record exists for them.
uint8_t* CGolfDoc::FindChatBanMark(uint8_t slot)
{
    PlayerRoundRecord* player = slot < playerCount ? GetPlayer(slot) : nullptr;
    return player ? &player->chatBlocked : nullptr;
}

// Without a game there is no local player, and kNoPlayerSlot says so; callers must test for it
// before using the result as an index.
uint8_t CGolfDoc::GetOwnSlot() const
{
    const CGameInfo* game = FindGame();
    return game ? LocalPlayerSlot(*game, *this, IsOnlineSession(*game)) : kNoPlayerSlot;
}
