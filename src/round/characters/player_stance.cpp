// Where the golfers stand: the stance table that their ready motions and clubs give, the stance at the ball, and the
// directions from which a ball can be played.
#include "round/characters/golf_player.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/scan.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/shot/club_models.h"
#include "round/sim/course_collision.h"
#include "task/messages/actor_messages.h"

#include <cmath>

namespace {

// The stance table is measured first, from key texts in the ready motions and marker frames in the
// clubs. TakeStance then combines the table with m_stanceDistance, searches the ground through
// FindStance, and leaves facing, lean and flags in the members that the next render reads.
// CountStanceDirections asks the same kind of question for eight directions without changing the
// stance. This array is indexed by club kind, so its order must match that of StanceRow.
const char* const kReadyMotions[] = {"우드샷준비"_ko, "아이언샷준비"_ko, "샌드웻지샷준비"_ko, "퍼팅샷준비"_ko};

/// The first key text of a motion's first frame.
std::string_view FirstKeyText(const VModel& set, const VMotion& motion)
{
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not pick
    // the frame before: a start of 2.0 gives frame 60.
    const int frame = int(motion.start * 30 + 0.5f);
    const std::span<const VMotionNote> notes = set.FindKeyRange(frame, frame);
    return notes.empty() ? std::string_view() : std::string_view(notes.front().text);
}

/// The reference point of the ball in the world: the ball lowered by its radius.
Vec3 BallReference(const CBallState& ball)
{
    return ball.position - Vec3{0, ball.radius, 0};
}

} // namespace

// A negative `only` measures each slot that plays. When clubModels is already set, no club is
// released or loaded here and the existing ones are measured.
void CGolfPlayer::MeasureStanceTable(int only)
{
    CClubModels* models = clubModels ? nullptr : Models();
    if (models)
        models->ReleaseClubModels();
    for (int slot = 0; slot < kSlots; ++slot) {
        if ((only >= 0 && slot != only) || !SlotPlays(slot))
            continue;
        if (models)
            if (const UserInfoRecord* room = FindGame() ? FindGame()->room.Slot(size_t(slot)) : nullptr)
                models->LoadClubModel(room->clubSet.clubSetId, FindGame(), Resources());
        CCharacterModel& model = *Model(slot);
        for (size_t kind = 0; kind < 4; ++kind) {
            StanceOffset& entry = m_stanceTable[size_t(slot)][kind];
            // A slot without this ready motion keeps an all-zero entry, including a forward offset
            // of 0 and not kForwardOffset.
            entry = {};
            VModel* set = nullptr;
            const VMotion* motion = model.FindMotion(kReadyMotions[kind], false, &set);
            if (!motion || !set)
                continue;
            const std::string_view text = FirstKeyText(*set, *motion);
            ScanKeyValue(text, "*ball_dist", "%f", &entry.ballDistance);
            ScanKeyValue(text, "*grip_pos", "%f", &entry.grip);
            entry.height = 0;
            entry.forward = stance::kForwardOffset;

            VModel* club = ClubFor(uint8_t(slot), ClubKind(kind));
            const VFrame* ball = club ? club->FindFrame("Ball") : nullptr;
            const VFrame* target = club ? club->FindFrame("Ball_Target") : nullptr;
            if (ball && target) {
                // With an identity matrix the two frames' world positions are in the club's own
                // space, so their difference does not depend on where the club was last placed.
                club->SetWorldMatrix(nullptr, Matrix43::Identity());
                club->UpdateTransforms(nullptr);
                const float scale = CharacterScale(slot);
                const Vec3 offset = ball->world.translation - target->world.translation;
                // The club's offset is added to the motion's distance at the character's scale.
                // With a text distance of 1.2, an offset of x 0.1 and z -0.05 and a scale of 2,
                // the entry becomes 1.4 sideways and 0.3 forward.
                entry.ballDistance += scale * offset.x;
                entry.forward += scale * offset.z;
            }
        }
    }
}

void CGolfPlayer::TakeStance()
{
    RoundDocument* round = FindRound();
    const StanceOffset& offset = StanceFor(CurrentSlot(), CurrentKind());
    StanceOffset searched = offset;
    // Only the search uses m_stanceDistance; RenderCurrent places the body with the table's own
    // distance.
    searched.ballDistance = m_stanceDistance;
    const bool playOff = round && round->playOff != 0;
    const StanceResult stance = FindStance(CollisionWorld(), m_position, m_yaw, searched, playOff);
    m_facing = stance.facing;
    // A refused stance still gets a facing and the redraw flags, so the golfer is shown, but faint
    // through m_noStance.
    m_noStance = !stance.possible;
    m_lean = stance.lean;
    Send<PM_SET_SWING_READY>(kGolfRuleActor, stance.possible);
    Current().flags |= PlayerSlotMotion::kPlace | PlayerSlotMotion::kPose | PlayerSlotMotion::kFeet;
}

uint8_t CGolfPlayer::CountStanceDirections(const Vec3& ball)
{
    CCourseCollision& world = CollisionWorld();
    const CBallState& state = world.Ball();
    // The character zones are gathered around the last sample of the shot; without one, the ball's
    // present reference point takes its place.
    const BallSample* last = state.GetSample(state.sampleCount);
    StanceOffset offset = StanceFor(CurrentSlot(), CurrentKind());
    offset.ballDistance = m_stanceDistance;
    return ::CountStanceDirections(world, ball - Vec3{0, state.radius, 0}, m_yaw, offset,
                                   last ? last->position : BallReference(state));
}

void CGolfPlayer::PlaceFeetAndHead()
{
    PlayerSlotMotion& current = Current();
    // kPlace and kPose count as well, because posing the body again overwrites the adjusted
    // frames. On a slope rising 10 degrees to the golfer's right m_lean is about -0.17 radians,
    // which turns the feet against the body's tilt.
    if (current.flags & (PlayerSlotMotion::kPlace | PlayerSlotMotion::kPose | PlayerSlotMotion::kFeet))
        for (VFrame* foot : {m_leftFoot, m_rightFoot})
            if (foot)
                foot->ComputeMatrix(LeanFootMatrix(foot->world, m_lean), GetAppState().mainView);
    if (m_headFrame && (current.flags & (PlayerSlotMotion::kPlace | PlayerSlotMotion::kPose | PlayerSlotMotion::kHead)))
        m_headFrame->ComputeMatrix(TurnHeadMatrix(m_headFrame->world, m_headAngle), GetAppState().mainView);
}
